/*
 * Corrects the word just typed before the caret in a TSynEdit, using pairs of a typed form and a
 * replacement that are matched without regard to letter case. KeyPressed is the entry point. When
 * auto-correct is enabled and IsWordEndKey accepts the key, CorrectWordBeforeCaret runs: it reads
 * at most m_longest + 1 characters before the caret on the caret's line, isolates the last word
 * and swaps it through Scintilla's target for the MatchCase result. SetReplaceItems and Add keep
 * m_pairs and m_longest in step, and m_longest bounds how far back the scan reaches. The
 * constructor seeds three pairs and registers the object with its editor.
 */
#include "editor/AutoCorrect.h"

#include "editor/SynEdit.h"
#include "platform/Prompts.h"

#include <QKeyEvent>

TSynAutoCorrect::TSynAutoCorrect(TSynEdit* editor)
    : QObject(editor), m_editor(editor)
{
    setObjectName(QStringLiteral("SynAutoCorrect"));
    // The defaults go through SetReplaceItems, so m_longest is already set before the first key
    // press.
    SetReplaceItems({QStringLiteral("teh,the"), QStringLiteral("hmtl,html"), QStringLiteral("htlm,html")});
    if (editor)
        editor->SetAutoCorrect(this);
}

// The editor holds a guarded pointer that clears itself.
TSynAutoCorrect::~TSynAutoCorrect() = default;

QStringList TSynAutoCorrect::ReplaceItems() const
{
    QStringList out;
    for (const auto& p : m_pairs)
        out << p.first + QLatin1Char(',') + p.second;
    return out;
}

// Clears all pairs and rebuilds m_longest from scratch. Items with no comma, or with the comma
// first, are dropped. Only the first comma splits an item, so "a,b,c" maps "a" to "b,c", and "x,"
// maps "x" to an empty replacement that deletes the word.
void TSynAutoCorrect::SetReplaceItems(const QStringList& items)
{
    m_pairs.clear();
    m_longest = 0;
    for (const QString& item : items) {
        const int comma = item.indexOf(QLatin1Char(','));
        if (comma <= 0)
            continue;
        Add(item.left(comma), item.mid(comma + 1));
    }
}

void TSynAutoCorrect::Add(const QString& typed, const QString& replacement)
{
    if (typed.isEmpty())
        return;
    m_pairs.append({typed, replacement});
    // The length is taken in code points, the same unit as the backward character count in
    // CorrectWordBeforeCaret; "teh" gives 3, whatever its UTF-16 length.
    m_longest = std::max(m_longest, int(typed.toUcs4().size()));
}

bool TSynAutoCorrect::IsWordEndKey(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        break;
    }
    // The keys in the switch return before this check, so Ctrl+Right still ends a word, while Ctrl
    // with a punctuation key does not.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key->text();
    if (text.size() != 1)
        return false;
    const QChar ch = text.at(0);
    return ch.isPunct() || ch.isSymbol();
}

// Non-letters are ignored when deciding all-capitals or all-small. "TEH" gives "THE", "teh" gives
// "the" and "Teh" gives "The", while "tEh" keeps the replacement as written. "1Teh" also keeps it,
// because its first character is not a capital.
QString TSynAutoCorrect::MatchCase(const QString& typed, const QString& replacement)
{
    bool anyLetter = false, allUpper = true, allLower = true;
    for (const QChar ch : typed) {
        if (!ch.isLetter())
            continue;
        anyLetter = true;
        if (ch.isLower())
            allUpper = false;
        if (ch.isUpper())
            allLower = false;
    }
    if (!anyLetter)
        return replacement;
    if (allUpper)
        return replacement.toUpper();
    if (allLower)
        return replacement.toLower();
    // A capital initial followed by small letters only.
    bool capitalised = typed.at(0).isUpper();
    for (int i = 1; capitalised && i < typed.size(); ++i)
        if (typed.at(i).isUpper())
            capitalised = false;
    // The rest of the replacement is forced to small letters, so "Hmtl" with the pair "hmtl,html"
    // gives "Html".
    if (capitalised && !replacement.isEmpty())
        return replacement.left(1).toUpper() + replacement.mid(1).toLower();
    return replacement;
}

bool TSynAutoCorrect::CorrectWordBeforeCaret()
{
    TSynEdit* ed = m_editor;
    if (!ed || m_pairs.isEmpty() || ed->isReadOnly())
        return false;
    using B = QsciScintillaBase;
    // Only a plain caret: no selection and not past the line's end.
    if (ed->Sci(B::SCI_GETSELECTIONS) != 1 || ed->Sci(B::SCI_GETSELECTIONEMPTY) == 0)
        return false;
    if (ed->Sci(B::SCI_GETSELECTIONNCARETVIRTUALSPACE, 0) > 0)
        return false;
    const long caret = ed->Sci(B::SCI_GETCURRENTPOS);
    const int line0 = int(ed->Sci(B::SCI_LINEFROMPOSITION, caret));
    const long lineStart = ed->LineStartByte(line0);
    // Only the longest left side plus one character can matter.
    const long before = ed->Count(lineStart, caret);
    // The extra character lets the word loop below see the separator in front of a word of the
    // longest length. With m_longest 4 and the caret 10 characters into the line, back is 5; with
    // the caret 2 characters in, back is 2 and the window starts at the line start.
    const long back = std::min<long>(before, m_longest + 1);
    const long from = back > 0 ? ed->Sci(B::SCI_POSITIONRELATIVE, caret, -back) : caret;
    const QByteArray bytes = ed->BytesRange(from, caret);
    // The window ends at the caret, so decoding covers whole characters only, as long as from
    // lands on a character start.
    const QString tail = QString::fromUtf8(bytes);
    // The word: back to the previous space or control character.
    int start = tail.size();
    while (start > 0) {
        const QChar ch = tail.at(start - 1);
        if (ch == QLatin1Char(' ') || ch.category() == QChar::Other_Control)
            break;
        --start;
    }
    // When the window reached the line start (back == before), a word beginning at the line start
    // is still accepted.
    if (start == 0 && back < before)
        return false; // the word is longer than any left side
    const QString word = tail.mid(start);
    if (word.isEmpty())
        return false;
    // The first matching pair wins, so when two pairs share a left side, the one added earlier
    // applies.
    for (const auto& pair : m_pairs) {
        if (word.compare(pair.first, Qt::CaseInsensitive) != 0)
            continue;
        const QByteArray replacement = MatchCase(word, pair.second).toUtf8();
        // Scintilla positions count bytes, so the word's start is found from its UTF-8 length, not
        // its character count.
        const long wordStart = caret - word.toUtf8().size();
        // The undo bracket makes the replacement and the caret move a single undo step.
        ed->Sci(B::SCI_BEGINUNDOACTION);
        ed->Sci(B::SCI_SETTARGETSTART, wordStart);
        ed->Sci(B::SCI_SETTARGETEND, caret);
        ed->SendScintilla(B::SCI_REPLACETARGET, static_cast<unsigned long>(replacement.size()),
                          static_cast<void*>(const_cast<char*>(replacement.constData())));
        ed->Sci(B::SCI_GOTOPOS, wordStart + replacement.size());
        ed->Sci(B::SCI_ENDUNDOACTION);
        Prompts::Current().Beep();
        return true;
    }
    return false;
}

void TSynAutoCorrect::KeyPressed(const QKeyEvent* key)
{
    if (m_enabled && IsWordEndKey(key))
        CorrectWordBeforeCaret();
}
