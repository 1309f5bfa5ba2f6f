#pragma once
// TSynAutoCorrect: replaces mistyped words as a word is ended by a key (space,
// Enter, Tab, an arrow key or a punctuation key). The word before the caret
// (the characters back to the previous space or control character) is compared,
// ignoring letter case, with the left side of each pair in turn; at the first
// match it becomes the right side in the capitalisation of the typed word, as
// one undoable edit, and a beep sounds. Mouse clicks correct nothing.

#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

class QKeyEvent;
class TSynEdit;

class TSynAutoCorrect : public QObject {
    Q_OBJECT
public:
    // Attaches to `editor` (its parent), enabled, with the pairs
    // "teh,the", "hmtl,html", "htlm,html".
    explicit TSynAutoCorrect(TSynEdit* editor);
    ~TSynAutoCorrect() override;

    TSynEdit* Editor() const { return m_editor; }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool on) { m_enabled = on; }

    // Pairs written as "typed,replacement".
    QStringList ReplaceItems() const;
    void SetReplaceItems(const QStringList& items);
    void Add(const QString& typed, const QString& replacement);

    // True for the keys that end a word.
    static bool IsWordEndKey(const QKeyEvent* key);
    // The replacement in the capitalisation of the typed word: all capitals,
    // all small letters or a capital initial; any other mix keeps the
    // replacement as written.
    static QString MatchCase(const QString& typed, const QString& replacement);

    // Corrects the word before the caret; true when it replaced one.
    bool CorrectWordBeforeCaret();

    // Called by the editor for each key press it handles.
    void KeyPressed(const QKeyEvent* key);

private:
    QPointer<TSynEdit> m_editor;
    bool m_enabled = true;
    QVector<QPair<QString, QString>> m_pairs;
    int m_longest = 0;
};
