#pragma once
// The container lexer: styles HTML, PHP, XML and the PHP-in-HTML highlighter
// with our own tokenisers (editor/LexerTokenisers.h) instead of a Scintilla
// lexer. Scintilla asks for styling from the first line that changed; the
// state at the start of each line is kept as Scintilla's line state of the
// line before it, so styling restarts exactly there. Text is read straight
// from Scintilla's buffer and styles are set in large chunks.

#include "editor/HighlighterLexer.h"
#include "editor/LexerBinding.h"
#include "editor/LexerTokenisers.h"

#include <Qsci/qscilexercustom.h>

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <vector>

class TContainerLexer final : public QsciLexerCustom, public TLexerBinding {
    Q_OBJECT
public:
    TContainerLexer(const QByteArray& language, std::unique_ptr<TRegionStyler> styler, bool caseSensitive,
                    QObject* parent);
    ~TContainerLexer() override;

    const char* language() const override { return m_language.constData(); }
    QString description(int style) const override { return EntryDescription(style); }
    bool caseSensitive() const override { return m_caseSensitive; }
    void styleText(int start, int end) override;

    TLexerStyledRange LastStyled() const { return m_lastStyled; }

private:
    QByteArray m_language;
    std::unique_ptr<TRegionStyler> m_styler;
    bool m_caseSensitive;
    std::vector<char> m_styles;
    std::vector<std::uint32_t> m_lineStates;
    TLexerStyledRange m_lastStyled;
};
