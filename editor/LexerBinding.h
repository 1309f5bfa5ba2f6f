#pragma once
// The tie between a QsciLexer and a shared highlighter object: which attribute
// each style number stands for, and the pushing of the attributes' colours
// and font styles into the lexer (which passes them on to its editor).

#include "settings/SynHighlighter.h"

#include <QFont>
#include <QPointer>
#include <QString>

#include <vector>

class QsciLexer;

struct TLexerStyleEntry {
    int Style = 0;
    TSynHighlighter* Highlighter = nullptr;
    TSynHighlighterAttributes* Attribute = nullptr; // nullptr for a scheme marker
    int MarkerScheme = -1;
};

// One row of a style table: a style number and the storage name of the attribute it draws with.
struct TStyleMapRow {
    int Style;
    const char* Attribute;
};

class TLexerBinding {
public:
    virtual ~TLexerBinding();

    // Connects to the highlighter's `changed` signal and applies the styles once.
    void InitBinding(QsciLexer* self, QObject* highlighter, std::vector<TLexerStyleEntry> entries,
                     const QFont& baseFont);
    void SetBaseFont(const QFont& baseFont);
    // Pushes colours and fonts of every style into the lexer.
    void ApplyStyles();

    const std::vector<TLexerStyleEntry>& Entries() const { return m_entries; }
    const TLexerStyleEntry* Entry(int style) const;
    QObject* Highlighter() const { return m_highlighter; }
    // "HTML Comment", "PHP marker", ...
    QString EntryDescription(int style) const;

    // The rows of a table whose attribute the highlighter has, as entries.
    static void AddEntries(std::vector<TLexerStyleEntry>& entries, TSynHighlighter* highlighter,
                           const TStyleMapRow* rows, std::size_t count);

private:
    QFont StyleFont(int styleBits) const;

    QsciLexer* m_self = nullptr;
    QPointer<QObject> m_highlighter;
    std::vector<TLexerStyleEntry> m_entries;
    QFont m_base;
};

// A font given in pixels, converted to points (Scintilla sizes fonts in points).
QFont PointSizedFont(const QFont& font);
