/*
 * Wraps QsciScintilla as an editor addressed by 1-based lines, columns and linear character
 * positions, where each line break counts as the two characters CR LF. The buffer holds UTF-8 with
 * CR LF breaks but no final break: WholeText, SaveToFile and TextRange add one after the last
 * line, and m_singleEmptyLine tells a document of one empty line from an empty one. Edits are seen
 * only through Scintilla's before-insert and before-delete notifications in OnModified, which
 * records inserted ranges. ChangeGuard counts nested user actions; when the outermost one ends,
 * EndUserAction turns lone CR or LF into CR LF, refits the gutter and emits OnChange, while
 * SilentEdit lets whole-text replacement bypass both undo and OnChange. Keys go through the
 * editor's own table to ExecuteCommand, printable text goes to Scintilla, and the widget paints
 * the caret on top of Scintilla's drawing with its own blink timer.
 */
#include "editor/SynEdit.h"

#include "editor/AutoCorrect.h"
#include "editor/Encoding.h"
#include "platform/AtomicFile.h"

#include "editor/HighlighterLexer.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

#include <Qsci/qscilexer.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using B = QsciScintillaBase;

namespace {

// Scintilla margin 0 shows line numbers and margin 1 the bookmark symbols; ApplyGutter gives
// margins 2 to 4 a width of zero.
constexpr int kNumberMargin = 0;
constexpr int kBookmarkMargin = 1;
constexpr int kBookmarkMarginWidth = 14;
constexpr int kGutterLeftOffset = 4;
constexpr int kGutterRightOffset = 4;
// One bit per bookmark marker 0..9, so 0x3FF selects exactly those ten; it serves both as the
// bookmark margin's mask and as the SCI_MARKERNEXT mask that tells whether any bookmark is set.
constexpr int kBookmarkMask = 0x3FF; // markers 0..9
const char* const kDesignFontName = "Lucida Sans Typewriter";
const char* const kGutterFontName = "Terminal";
// Converts a pixel size at 96 dpi into points; the design size of 13 pixels becomes 9.75 points,
// which rounds to 10 for the integer size.
constexpr qreal kPixelsToPoints = 72.0 / 96.0;

// Turns an errno value into the C library's message, decoded from the local 8-bit encoding, for
// the text of EFileError.
QString SystemReason(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// An empty name or a family that is not installed falls back to the system's fixed-pitch font;
// QFontInfo resolves that font to the family actually used, so the name can be handed to
// Scintilla.
QString FixedFamilyFor(const QString& wanted)
{
    if (!wanted.isEmpty() && QFontDatabase::hasFamily(wanted))
        return wanted;
    // The platform's monospaced face, by its real name rather than an alias.
    return QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
}

// Number of decimal digits, at least 1, so 0 and negative values give 1; for 1000 the loop divides
// to 100, 10 and 1, giving 4.
int DigitsOf(long n)
{
    int d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

} // namespace

// Counts one user action: OnChange is raised once when the outermost action ends.
class ChangeGuard {
public:
    // Nested guards share one counter: a command run from keyPressEvent creates a second guard,
    // and only the destructor that brings the depth back to zero calls EndUserAction, so one key
    // press raises at most one OnChange.
    explicit ChangeGuard(TSynEdit* e) : m_e(e) { ++m_e->m_actionDepth; }
    ~ChangeGuard()
    {
        if (--m_e->m_actionDepth == 0)
            m_e->EndUserAction();
    }
    // Not copyable, so each increment is matched by exactly one decrement.
    ChangeGuard(const ChangeGuard&) = delete;
    ChangeGuard& operator=(const ChangeGuard&) = delete;

private:
    TSynEdit* m_e;
};

// Changes the text without recording them for undo and without OnChange,
// also in a read-only editor.
class SilentEdit {
public:
    // m_silent makes OnModified ignore the edits; read-only is lifted so the text can be replaced
    // even in a read-only editor, and undo collection is stopped so the replaced text leaves no
    // undo steps.
    explicit SilentEdit(TSynEdit* e) : m_e(e)
    {
        ++m_e->m_silent;
        // Remembered so the destructor restores read-only only if it was set on entry.
        m_readOnly = m_e->Sci(B::SCI_GETREADONLY) != 0;
        if (m_readOnly)
            m_e->Sci(B::SCI_SETREADONLY, 0);
        m_e->Sci(B::SCI_SETUNDOCOLLECTION, 0);
    }
    // Undo collection is switched back on whatever it was before; the counter is decremented last
    // so that notifications raised while restoring are still ignored.
    ~SilentEdit()
    {
        m_e->Sci(B::SCI_SETUNDOCOLLECTION, 1);
        if (m_readOnly)
            m_e->Sci(B::SCI_SETREADONLY, 1);
        --m_e->m_silent;
    }
    SilentEdit(const SilentEdit&) = delete;
    SilentEdit& operator=(const SilentEdit&) = delete;

private:
    TSynEdit* m_e;
    bool m_readOnly = false;
};

// ---------------------------------------------------------------------------
// Key table

const QVector<TSynEditKeyBinding>& TSynEdit::KeyBindings()
{
    // Built once, on the first call; each entry binds a key combination to a command and carries
    // the command's name as text.
    static const QVector<TSynEditKeyBinding> table = [] {
        const auto N = Qt::NoModifier;
        const auto S = Qt::ShiftModifier;
        const auto C = Qt::ControlModifier;
        const auto A = Qt::AltModifier;
        // Short helper so each table row reads as modifiers plus key.
        auto k = [](Qt::KeyboardModifiers m, Qt::Key key) { return QKeyCombination(m, key); };
        // Some commands have several keys: Backspace with or without Shift deletes the previous
        // character, Ctrl+M also breaks the line, and Ctrl+Insert, Shift+Delete and Shift+Insert
        // duplicate Ctrl+C, Ctrl+X and Ctrl+V.
        QVector<TSynEditKeyBinding> t = {
            {k(N, Qt::Key_Up), ecUp, "ecUp"},
            {k(S, Qt::Key_Up), ecSelUp, "ecSelUp"},
            {k(C, Qt::Key_Up), ecScrollUp, "ecScrollUp"},
            {k(N, Qt::Key_Down), ecDown, "ecDown"},
            {k(S, Qt::Key_Down), ecSelDown, "ecSelDown"},
            {k(C, Qt::Key_Down), ecScrollDown, "ecScrollDown"},
            {k(N, Qt::Key_Left), ecLeft, "ecLeft"},
            {k(S, Qt::Key_Left), ecSelLeft, "ecSelLeft"},
            {k(C, Qt::Key_Left), ecWordLeft, "ecWordLeft"},
            {k(C | S, Qt::Key_Left), ecSelWordLeft, "ecSelWordLeft"},
            {k(N, Qt::Key_Right), ecRight, "ecRight"},
            {k(S, Qt::Key_Right), ecSelRight, "ecSelRight"},
            {k(C, Qt::Key_Right), ecWordRight, "ecWordRight"},
            {k(C | S, Qt::Key_Right), ecSelWordRight, "ecSelWordRight"},
            {k(N, Qt::Key_PageDown), ecPageDown, "ecPageDown"},
            {k(S, Qt::Key_PageDown), ecSelPageDown, "ecSelPageDown"},
            {k(C, Qt::Key_PageDown), ecPageBottom, "ecPageBottom"},
            {k(C | S, Qt::Key_PageDown), ecSelPageBottom, "ecSelPageBottom"},
            {k(N, Qt::Key_PageUp), ecPageUp, "ecPageUp"},
            {k(S, Qt::Key_PageUp), ecSelPageUp, "ecSelPageUp"},
            {k(C, Qt::Key_PageUp), ecPageTop, "ecPageTop"},
            {k(C | S, Qt::Key_PageUp), ecSelPageTop, "ecSelPageTop"},
            {k(N, Qt::Key_Home), ecLineStart, "ecLineStart"},
            {k(S, Qt::Key_Home), ecSelLineStart, "ecSelLineStart"},
            {k(C, Qt::Key_Home), ecEditorTop, "ecEditorTop"},
            {k(C | S, Qt::Key_Home), ecSelEditorTop, "ecSelEditorTop"},
            {k(N, Qt::Key_End), ecLineEnd, "ecLineEnd"},
            {k(S, Qt::Key_End), ecSelLineEnd, "ecSelLineEnd"},
            {k(C, Qt::Key_End), ecEditorBottom, "ecEditorBottom"},
            {k(C | S, Qt::Key_End), ecSelEditorBottom, "ecSelEditorBottom"},
            {k(N, Qt::Key_Insert), ecToggleMode, "ecToggleMode"},
            {k(C, Qt::Key_Insert), ecCopy, "ecCopy"},
            {k(S, Qt::Key_Delete), ecCut, "ecCut"},
            {k(S, Qt::Key_Insert), ecPaste, "ecPaste"},
            {k(N, Qt::Key_Delete), ecDeleteChar, "ecDeleteChar"},
            {k(N, Qt::Key_Backspace), ecDeleteLastChar, "ecDeleteLastChar"},
            {k(S, Qt::Key_Backspace), ecDeleteLastChar, "ecDeleteLastChar"},
            {k(C, Qt::Key_Backspace), ecDeleteLastWord, "ecDeleteLastWord"},
            {k(A, Qt::Key_Backspace), ecUndo, "ecUndo"},
            {k(A | S, Qt::Key_Backspace), ecRedo, "ecRedo"},
            {k(N, Qt::Key_Return), ecLineBreak, "ecLineBreak"},
            {k(S, Qt::Key_Return), ecLineBreak, "ecLineBreak"},
            {k(N, Qt::Key_Tab), ecTab, "ecTab"},
            {k(S, Qt::Key_Tab), ecShiftTab, "ecShiftTab"},
            {k(C, Qt::Key_F1), ecContextHelp, "ecContextHelp"},
            {k(C, Qt::Key_A), ecSelectAll, "ecSelectAll"},
            {k(C, Qt::Key_C), ecCopy, "ecCopy"},
            {k(C, Qt::Key_V), ecPaste, "ecPaste"},
            {k(C, Qt::Key_X), ecCut, "ecCut"},
            {k(C | S, Qt::Key_I), ecBlockIndent, "ecBlockIndent"},
            {k(C | S, Qt::Key_U), ecBlockUnindent, "ecBlockUnindent"},
            {k(C, Qt::Key_M), ecLineBreak, "ecLineBreak"},
            {k(C, Qt::Key_N), ecInsertLine, "ecInsertLine"},
            {k(C, Qt::Key_T), ecDeleteWord, "ecDeleteWord"},
            {k(C, Qt::Key_Y), ecDeleteLine, "ecDeleteLine"},
            {k(C | S, Qt::Key_Y), ecDeleteEOL, "ecDeleteEOL"},
            {k(C, Qt::Key_Z), ecUndo, "ecUndo"},
            {k(C | S, Qt::Key_Z), ecRedo, "ecRedo"},
        };
        // Names of the marker commands, indexed by the bookmark number.
        static const char* const gotoNames[] = {"ecGotoMarker0", "ecGotoMarker1", "ecGotoMarker2", "ecGotoMarker3",
                                                "ecGotoMarker4", "ecGotoMarker5", "ecGotoMarker6", "ecGotoMarker7",
                                                "ecGotoMarker8", "ecGotoMarker9"};
        static const char* const setNames[] = {"ecSetMarker0", "ecSetMarker1", "ecSetMarker2", "ecSetMarker3",
                                               "ecSetMarker4", "ecSetMarker5", "ecSetMarker6", "ecSetMarker7",
                                               "ecSetMarker8", "ecSetMarker9"};
        // Ctrl plus a digit goes to that bookmark and Ctrl+Shift plus a digit sets it; this relies
        // on Qt::Key_0..Key_9 and on ecGotoMarker0..9 and ecSetMarker0..9 each being consecutive,
        // so digit i maps to command 0 plus i.
        for (int i = 0; i < 10; ++i)
            t.append({k(C, Qt::Key(Qt::Key_0 + i)), TSynEditorCommand(ecGotoMarker0 + i), gotoNames[i]});
        for (int i = 0; i < 10; ++i)
            t.append({k(C | S, Qt::Key(Qt::Key_0 + i)), TSynEditorCommand(ecSetMarker0 + i), setNames[i]});
        // Appended after the marker rows; should a combination appear twice, the later row wins in
        // CommandForKey's map, because QHash::insert replaces an existing key.
        t.append({k(C | S, Qt::Key_N), ecNormalSelect, "ecNormalSelect"});
        t.append({k(C | S, Qt::Key_C), ecColumnSelect, "ecColumnSelect"});
        t.append({k(C | S, Qt::Key_L), ecLineSelect, "ecLineSelect"});
        t.append({k(C | S, Qt::Key_B), ecMatchBracket, "ecMatchBracket"});
        return t;
    }();
    return table;
}

TSynEditorCommand TSynEdit::CommandForKey(const QKeyEvent* e)
{
    // Built once from KeyBindings, keyed by the combined integer of modifiers and key, so each
    // lookup is one hash probe.
    static const QHash<int, TSynEditorCommand> map = [] {
        QHash<int, TSynEditorCommand> m;
        for (const auto& b : KeyBindings())
            m.insert(b.key.toCombined(), b.command);
        return m;
    }();
    // Only these four modifiers take part, so for instance the keypad flag is dropped and keypad
    // arrows match the plain bindings.
    Qt::KeyboardModifiers mods =
        e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    int key = e->key();
    // Shift+Tab arrives as Key_Backtab; it is turned back into Tab with Shift so it finds the
    // ecShiftTab row.
    if (key == Qt::Key_Backtab) {
        key = Qt::Key_Tab;
        mods |= Qt::ShiftModifier;
    }
    // The keypad Enter key acts as Return.
    if (key == Qt::Key_Enter)
        key = Qt::Key_Return;
    // Only Ctrl+Shift combinations are repaired, since those are the ones bound to digits (setting
    // bookmarks).
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        // With Shift held the digit row reports its symbols; map them back.
        static const char shifted[] = ")!@#$%^&*(";
        // Limits the lookup to ASCII codes; key 0 is excluded and the test of *hit rejects a match
        // on the string's terminator.
        if (key > 0 && key < 128) {
            const char* hit = std::strchr(shifted, char(key));
            if (hit && *hit)
                key = Qt::Key_0 + int(hit - shifted);
        }
        // X11 and Wayland key codes of the digit row ("1" is 10 ... "0" is 19).
        const quint32 code = e->nativeScanCode();
        // Applied only when the key is not already a digit.
        if (code >= 10 && code <= 19 && (key < Qt::Key_0 || key > Qt::Key_9))
            key = Qt::Key_0 + int((code - 9) % 10);
    }
    // Plain or Shift-modified letters are text to type, never commands, even if a row for them
    // existed.
    if (key >= Qt::Key_A && key <= Qt::Key_Z && (mods & Qt::ControlModifier) == 0 && (mods & Qt::AltModifier) == 0)
        return ecNone; // typing keys
    // Combinations not in the table give ecNone, so the key falls through to typing or is ignored.
    return map.value(QKeyCombination(mods, Qt::Key(key)).toCombined(), ecNone);
}

// Collects the window's own actions and every QAction below it, and answers true if any enabled
// one has a shortcut exactly matching the key; an action found in both lists is just checked
// twice.
bool TSynEdit::EnabledActionOwnsKey(const QWidget* window, const QKeyEvent* key)
{
    if (!window)
        return false;
    const Qt::KeyboardModifiers mods =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Built from the same four modifiers as CommandForKey, but without the Backtab and Enter
    // rewrites.
    const QKeySequence seq(QKeyCombination(mods, Qt::Key(key->key())));
    const QList<QAction*> actions = window->findChildren<QAction*>();
    QList<QAction*> all = window->actions();
    all += actions;
    for (const QAction* a : all) {
        if (!a->isEnabled())
            continue;
        for (const QKeySequence& s : a->shortcuts())
            if (s.matches(seq) == QKeySequence::ExactMatch)
                return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Construction and configuration

TSynEdit::TSynEdit(QWidget* parent) : QsciScintilla(parent)
{
    setObjectName(QStringLiteral("SynEdit"));
    m_encoding = TextEncoding::kUtf8;
    m_fontName = QString::fromLatin1(kDesignFontName);
    // Starts at the 13-pixel design size, 9.75 points, with the integer size rounded to 10.
    m_fontPointsF = 13 * kPixelsToPoints;
    m_fontPoints = qRound(m_fontPointsF);
    m_gutterColor = palette().color(QPalette::Button);

    // In UTF-8 mode Scintilla positions are byte offsets; the methods below convert between them
    // and character counts.
    setUtf8(true);
    setEolMode(QsciScintilla::EolWindows);
    setEolVisibility(false);
    // The UTF-32 line character index lets SCI_INDEXPOSITIONFROMLINE and SCI_LINEFROMINDEXPOSITION
    // translate between lines and character positions; EndUserAction rebuilds it when it falls
    // behind.
    Sci(SCI_ALLOCATELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF32);
    // Pasted text has its line endings converted to the document's CR LF.
    Sci(SCI_SETPASTECONVERTENDINGS, 1);
    Sci(SCI_SETMULTIPLESELECTION, 0);
    // Lets the caret and rectangular selections stand beyond a line's end; SciPos carries that
    // extra distance as virt.
    Sci(SCI_SETVIRTUALSPACEOPTIONS, SCVS_USERACCESSIBLE | SCVS_RECTANGULARSELECTION);
    // Scintilla's caret is hidden because PaintCaret draws the editor's own caret shapes.
    Sci(SCI_SETCARETSTYLE, CARETSTYLE_INVISIBLE);
    // The horizontal scroll range starts at 1 pixel and grows with the widest line drawn.
    Sci(SCI_SETSCROLLWIDTHTRACKING, 1);
    Sci(SCI_SETSCROLLWIDTH, 1);
    // The key table is the editor's own (keyPressEvent); none of Scintilla's.
    Sci(SCI_CLEARALLCMDKEYS);
    // Edits are seen through the "before" notifications only: QScintilla's
    // delivery of the others costs time in proportion to the position of the
    // change (about 75 ms near the end of a 20 MB document).
    Sci(SCI_SETMODEVENTMASK, SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE);

    // An indentation width of 0 makes indentation follow the tab width, so BlockIndent's steps of
    // m_tabWidth line up with it.
    setAutoIndent(true);
    setBackspaceUnindents(true);
    setIndentationsUseTabs(false);
    setIndentationWidth(0);
    setTabIndents(true);
    setTabWidth(m_tabWidth);

    // Markers 0..9 get an image showing their digit, matching the bookmark numbers.
    for (int i = 0; i < 10; ++i)
        markerDefine(BookmarkImage(i), i);

    // Runs after the markers exist so the first ApplyGutter can already look for them.
    ApplyConfiguration();

    // Only the first five of SCN_MODIFIED's arguments are used.
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char* text, int length, int linesAdded, int, int, int, int, int) {
                OnModified(position, type, text, length, linesAdded);
            });
    // Every UI update, such as a caret move or a scroll, asks for a caret repaint;
    // ScheduleCaretRefresh folds several into one.
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) { ScheduleCaretRefresh(); });
    // Dragging the scroll thumb shows which lines will come into view.
    connect(verticalScrollBar(), &QScrollBar::sliderMoved, this, &TSynEdit::ShowScrollHint);

    // Started by RefreshCaret while the editor has focus; each timeout flips the caret's
    // visibility.
    m_blinkTimer = new QTimer(this);
    connect(m_blinkTimer, &QTimer::timeout, this, &TSynEdit::BlinkCaret);
}

TSynEdit::~TSynEdit() = default;

void TSynEdit::ApplyConfiguration()
{
    // Reapplied on each configuration pass, including the one SetHighlighter runs after installing
    // a lexer.
    Sci(SCI_SETMODEVENTMASK, SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE);
    ApplyFonts();
    ApplyGutter();
    ApplyScrollBars();
    // Reapplied for the same reason, so the widget's own caret stays the only one drawn.
    Sci(SCI_SETCARETSTYLE, CARETSTYLE_INVISIBLE);
}

// Thin wrappers over SendScintilla: Sci for integer arguments and SciText for a string parameter.
long TSynEdit::Sci(unsigned int msg, unsigned long w, long l) const
{
    return SendScintilla(msg, w, l);
}

long TSynEdit::SciText(unsigned int msg, unsigned long w, const char* text) const
{
    return SendScintilla(msg, static_cast<uintptr_t>(w), text);
}

QFont TSynEdit::EditorFont() const
{
    // The family is resolved first, so a missing face falls back to the system fixed-pitch font;
    // the fractional size keeps the 9.75-point design size exact.
    QFont f(FixedFamilyFor(m_fontName));
    f.setPointSizeF(m_fontPointsF);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    return f;
}

void TSynEdit::ApplyFonts()
{
    const QFont f = EditorFont();
    // With a highlighter lexer the lexer owns the styles, so the font goes through
    // SetLexerBaseFont instead of STYLE_DEFAULT.
    if (m_ownLexer) {
        SetLexerBaseFont(m_ownLexer, f);
        ApplyGutter();
        return;
    }
    const QByteArray family = f.family().toUtf8();
    SciText(SCI_STYLESETFONT, STYLE_DEFAULT, family.constData());
    // Sizes are given in hundredths of a point; 9.75 points becomes 975.
    Sci(SCI_STYLESETSIZEFRACTIONAL, STYLE_DEFAULT, long(qRound(m_fontPointsF * int(SC_FONT_SIZE_MULTIPLIER))));
    // Copies STYLE_DEFAULT into every style, so all text takes the new font.
    Sci(SCI_STYLECLEARALL);
    // The gutter's automatic width is measured in text, so it is refitted after a font change.
    ApplyGutter();
}

void TSynEdit::SetFontName(const QString& name)
{
    m_fontName = name;
    ApplyFonts();
    RefreshCaret();
}

void TSynEdit::SetFontSize(int points)
{
    // Non-positive sizes are ignored; an integer size replaces the fractional design size in both
    // fields.
    if (points <= 0)
        return;
    m_fontPoints = points;
    m_fontPointsF = points;
    ApplyFonts();
    RefreshCaret();
}

int TSynEdit::GutterDigits() const
{
    // The highest number the gutter shows is the last line, or one less when counting from zero;
    // 100 lines need 3 digits normally and 2 with a zero start, and m_gutterDigitCount sets the
    // minimum.
    const long highest = std::max<long>(1, LineCount()) - (m_gutterZeroStart ? 1 : 0);
    return std::max(std::max(1, m_gutterDigitCount), DigitsOf(std::max<long>(0, highest)));
}

int TSynEdit::GutterPixelWidth() const
{
    // Sums all five margins, giving the x at which text begins; the caret and mouse drags use it
    // to stay out of the gutter.
    int w = 0;
    for (int m = 0; m < 5; ++m)
        w += int(Sci(SCI_GETMARGINWIDTHN, m));
    return w;
}

void TSynEdit::ApplyGutter()
{
    // Gutter font "Terminal" 8 pixels high, or a monospaced face of that size.
    const QByteArray family = FixedFamilyFor(QString::fromLatin1(kGutterFontName)).toUtf8();
    // Line numbers use the gutter font at 8 pixels, which is 6 points or 600 in hundredths.
    SciText(SCI_STYLESETFONT, STYLE_LINENUMBER, family.constData());
    Sci(SCI_STYLESETSIZEFRACTIONAL, STYLE_LINENUMBER, long(qRound(8 * kPixelsToPoints * int(SC_FONT_SIZE_MULTIPLIER))));
    SendScintilla(SCI_STYLESETBACK, STYLE_LINENUMBER, m_gutterColor);
    SendScintilla(SCI_STYLESETFORE, STYLE_LINENUMBER, palette().color(QPalette::ButtonText));

    // Scintilla's own number margin counts from 1, so with a zero start the margin becomes a blank
    // symbol margin and PaintLineNumbers draws the numbers.
    const bool nativeNumbers = m_gutterShowLineNumbers && !m_gutterZeroStart;
    Sci(SCI_SETMARGINTYPEN, kNumberMargin, nativeNumbers ? SC_MARGIN_NUMBER : SC_MARGIN_SYMBOL);
    // A mask of 0 keeps markers out of the number margin.
    Sci(SCI_SETMARGINMASKN, kNumberMargin, 0);
    // Remembered so AddLine and EndUserAction can refit the gutter only when the digit count
    // changes.
    m_gutterDigitsApplied = GutterDigits();
    int numberWidth = 0;
    if (m_gutterVisible) {
        if (m_gutterAutoSize) {
            numberWidth = kGutterLeftOffset + kGutterRightOffset;
            if (m_gutterShowLineNumbers) {
                // Automatic width is the drawn width of as many nines as digits are needed (3
                // digits measure "999"), plus both offsets.
                const QByteArray nines(m_gutterDigitsApplied, '9');
                numberWidth += int(SciText(SCI_TEXTWIDTH, STYLE_LINENUMBER, nines.constData()));
            }
        } else {
            // A fixed width is taken as set, negative values as 0.
            numberWidth = std::max(0, m_gutterWidth);
        }
    }
    Sci(SCI_SETMARGINWIDTHN, kNumberMargin, numberWidth);

    Sci(SCI_SETMARGINTYPEN, kBookmarkMargin, SC_MARGIN_SYMBOL);
    Sci(SCI_SETMARGINMASKN, kBookmarkMargin, kBookmarkMask);
    Sci(SCI_SETMARGINSENSITIVEN, kBookmarkMargin, 0);
    m_bookmarkMarginShown = Sci(SCI_MARKERNEXT, 0, kBookmarkMask) >= 0;
    Sci(SCI_SETMARGINWIDTHN, kBookmarkMargin, m_gutterVisible && m_bookmarkMarginShown ? kBookmarkMarginWidth : 0);
    for (int m = 2; m < 5; ++m)
        Sci(SCI_SETMARGINWIDTHN, m, 0);
    // Two pixels of blank space between the gutter and the text.
    Sci(SCI_SETMARGINLEFT, 0, 2);
    viewport()->update();
}

void TSynEdit::UpdateBookmarkMargin()
{
    // Refits the gutter only when bookmarks appear or all disappear, since only then does the
    // bookmark margin's width change.
    const bool any = Sci(SCI_MARKERNEXT, 0, kBookmarkMask) >= 0;
    if (any != m_bookmarkMarginShown)
        ApplyGutter();
}

// Each gutter setter stores its value and reapplies the whole gutter.
void TSynEdit::SetGutterVisible(bool on) { m_gutterVisible = on; ApplyGutter(); }
void TSynEdit::SetGutterAutoSize(bool on) { m_gutterAutoSize = on; ApplyGutter(); }
void TSynEdit::SetGutterWidth(int pixels) { m_gutterWidth = std::max(0, pixels); ApplyGutter(); }
void TSynEdit::SetGutterColor(const QColor& color) { m_gutterColor = color; ApplyGutter(); }
void TSynEdit::SetGutterZeroStart(bool on) { m_gutterZeroStart = on; ApplyGutter(); }
void TSynEdit::SetGutterShowLineNumbers(bool on) { m_gutterShowLineNumbers = on; ApplyGutter(); }
// At least one digit is always reserved.
void TSynEdit::SetGutterDigitCount(int digits) { m_gutterDigitCount = std::max(1, digits); ApplyGutter(); }

void TSynEdit::ApplyScrollBars()
{
    // Bit 0 of m_scrollBars switches the horizontal bar and bit 1 the vertical one.
    Sci(SCI_SETHSCROLLBAR, (m_scrollBars & 1) ? 1 : 0);
    Sci(SCI_SETVSCROLLBAR, (m_scrollBars & 2) ? 1 : 0);
}

void TSynEdit::SetScrollBars(int value)
{
    // Only 0 to 3 are meaningful; anything else leaves the setting as it is.
    if (value < 0 || value > 3)
        return;
    m_scrollBars = value;
    ApplyScrollBars();
}

void TSynEdit::SetTabWidth(int columns)
{
    // At least 1, since SmartTab divides by the tab width and BlockIndent steps by it.
    if (columns < 1)
        columns = 1;
    m_tabWidth = columns;
    setTabWidth(columns);
}

void TSynEdit::SetHighlighter(QObject* highlighter)
{
    // Setting the same highlighter again does nothing, so the lexer is not rebuilt.
    if (highlighter == m_highlighter.data())
        return;
    m_highlighter = highlighter;
    QsciLexer* old = m_ownLexer;
    // The new lexer is installed before the old one is deleted, so the editor never points at a
    // deleted lexer; a null highlighter leaves no lexer and ApplyFonts sets the fonts directly.
    m_ownLexer = highlighter ? CreateHighlighterLexer(highlighter, EditorFont(), this) : nullptr;
    setLexer(m_ownLexer);
    delete old;
    ApplyConfiguration();
    RefreshCaret();
}

QImage TSynEdit::BookmarkImage(int number) const
{
    // A 12-pixel rounded box with the bookmark's digit centred in bold.
    QImage img(12, 12, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x20, 0x40, 0x80));
    p.setBrush(QColor(0xF0, 0xE0, 0x70));
    p.drawRoundedRect(QRectF(0.5, 0.5, 11, 11), 2, 2);
    QFont f(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, 12, 12), Qt::AlignCenter, QString::number(number));
    return img;
}

// ---------------------------------------------------------------------------
// Positions

int TSynEdit::SciLineCount() const
{
    // Scintilla's count, which is 1 even for an empty buffer; LineCount gives the editor's own
    // count.
    return int(Sci(SCI_GETLINECOUNT));
}

long TSynEdit::LineStartByte(int line0) const
{
    return Sci(SCI_POSITIONFROMLINE, line0);
}

long TSynEdit::LineEndByte(int line0) const
{
    return Sci(SCI_GETLINEENDPOSITION, line0);
}

long TSynEdit::LineStartIndex(int line0) const
{
    // Character (UTF-32) index of the line's first character; asking for the line after the last
    // gives the number of characters in the buffer.
    return Sci(SCI_INDEXPOSITIONFROMLINE, line0, SC_LINECHARACTERINDEX_UTF32);
}

// Characters, not bytes, between two byte positions; an empty or reversed range gives 0.
long TSynEdit::Count(long fromByte, long toByte) const
{
    if (toByte <= fromByte)
        return 0;
    return Sci(SCI_COUNTCHARACTERS, fromByte, toByte);
}

// Characters on the line without its break; lines outside the document give 0.
int TSynEdit::LineLength(int line0) const
{
    const int lines = SciLineCount();
    if (line0 < 0 || line0 >= lines)
        return 0;
    if (line0 == lines - 1)
        return int(Count(LineStartByte(line0), Sci(SCI_GETLENGTH)));
    // CR and LF are single bytes and single characters, so the byte length of the break can be
    // subtracted from a character distance; for "aé" followed by CR LF the starts differ by 4
    // characters and the break is 2, giving 2.
    const long breakChars = LineStartByte(line0 + 1) - LineEndByte(line0); // CR and LF are one byte each
    return int(LineStartIndex(line0 + 1) - LineStartIndex(line0) - breakChars);
}

TSynEdit::Point TSynEdit::PointOfPosition(int position) const
{
    // The line is the first for which (characters before it + its length + 2)
    // is not less than the position; the column is the rest.
    if (position < 1)
        position = 1;
    const int lines = SciLineCount();
    int line0 = int(Sci(SCI_LINEFROMINDEXPOSITION, position - 1, SC_LINECHARACTERINDEX_UTF32));
    if (line0 < 0)
        line0 = 0;
    if (line0 >= lines)
        line0 = lines - 1;
    const long before = LineStartIndex(line0);
    const int len = LineLength(line0);
    long column = position - before;
    // A position beyond the text lands on the last line; columns len + 1 and len + 2 stand for the
    // final CR LF that WholeText adds, and anything further is clamped to len + 1.
    if (line0 == lines - 1 && column > len + 2)
        column = len + 1; // past the end of the text: its end
    return {line0 + 1, int(column)};
}

// The line is clamped to the document and the column to 1..len + 1, so a point in virtual space
// maps to the line end; on a 3-character line starting at index 4, column 10 gives 4 + 4 = 8.
int TSynEdit::PositionOfPoint(const Point& p) const
{
    const int lines = SciLineCount();
    const int line0 = std::clamp(p.line, 1, lines) - 1;
    const int len = LineLength(line0);
    return int(LineStartIndex(line0)) + std::min(std::max(1, p.column), len + 1);
}

// Unlike PositionOfPoint, columns beyond the line end are kept as virtual space: on a 3-character
// line, column 6 gives the line's end byte with virt 2.
TSynEdit::SciPos TSynEdit::SciOfPoint(const Point& p) const
{
    const int lines = SciLineCount();
    const int line0 = std::clamp(p.line, 1, lines) - 1;
    const int len = LineLength(line0);
    const long col0 = std::max(1, p.column) - 1;
    const long chars = std::min<long>(col0, len);
    const long start = LineStartByte(line0);
    SciPos s;
    // SCI_POSITIONRELATIVE moves by characters, so multi-byte UTF-8 characters are stepped over
    // whole.
    s.pos = chars == 0 ? start : Sci(SCI_POSITIONRELATIVE, start, chars);
    s.virt = col0 - chars;
    return s;
}

TSynEdit::Point TSynEdit::PointOfSci(const SciPos& s) const
{
    const int line0 = int(Sci(SCI_LINEFROMPOSITION, s.pos));
    // Characters from the line start plus the virtual space, made 1-based.
    return {line0 + 1, int(Count(LineStartByte(line0), s.pos) + 1 + s.virt)};
}

int TSynEdit::PositionOfByte(long bytePos) const
{
    const int line0 = int(Sci(SCI_LINEFROMPOSITION, bytePos));
    // Virtual space is not part of a byte position, so it does not count here.
    return int(LineStartIndex(line0) + Count(LineStartByte(line0), bytePos) + 1);
}

long TSynEdit::ByteAtPosition(int position, long* virt) const
{
    // The byte of the character with this linear position (line breaks
    // included), clamped to the document.
    if (virt)
        *virt = 0;
    const long length = Sci(SCI_GETLENGTH);
    const long index = std::max(0, position - 1);
    // Characters in the whole buffer, line breaks included.
    const long total = LineStartIndex(SciLineCount());
    // Positions at or past the buffer's end map to its end.
    if (index >= total)
        return length;
    const int line0 = int(Sci(SCI_LINEFROMINDEXPOSITION, index, SC_LINECHARACTERINDEX_UTF32));
    const long offset = index - LineStartIndex(line0);
    const int len = LineLength(line0);
    const long start = LineStartByte(line0);
    // Offsets up to len are in the line's text or at its end.
    if (offset <= len)
        return offset == 0 ? start : Sci(SCI_POSITIONRELATIVE, start, offset);
    // An offset inside the line break counts bytes past the line's end, so len + 1 lands between
    // CR and LF; it is capped at the buffer's length.
    return std::min(LineEndByte(line0) + (offset - len), length);
}

QByteArray TSynEdit::BytesRange(long fromByte, long toByte) const
{
    const long length = Sci(SCI_GETLENGTH);
    // Both ends are clamped into the buffer, and the end is never before the start.
    fromByte = std::clamp(fromByte, 0L, length);
    toByte = std::clamp(toByte, fromByte, length);
    if (toByte == fromByte)
        return {};
    // SCI_GETTEXTRANGE writes a terminating NUL, so one more byte is allocated and then chopped
    // off.
    QByteArray buf(int(toByte - fromByte) + 1, '\0');
    SendScintilla(SCI_GETTEXTRANGE, fromByte, toByte, buf.data());
    buf.chop(1);
    return buf;
}

void TSynEdit::SelectionSci(SciPos* anchor, SciPos* caret) const
{
    // A rectangular selection keeps its anchor and caret in separate properties from the ordinary
    // selections.
    if (Sci(SCI_SELECTIONISRECTANGLE)) {
        anchor->pos = Sci(SCI_GETRECTANGULARSELECTIONANCHOR);
        anchor->virt = Sci(SCI_GETRECTANGULARSELECTIONANCHORVIRTUALSPACE);
        caret->pos = Sci(SCI_GETRECTANGULARSELECTIONCARET);
        caret->virt = Sci(SCI_GETRECTANGULARSELECTIONCARETVIRTUALSPACE);
        return;
    }
    // Otherwise the main selection; with multiple selection switched off it is the only one.
    const long main = Sci(SCI_GETMAINSELECTION);
    anchor->pos = Sci(SCI_GETSELECTIONNANCHOR, main);
    anchor->virt = Sci(SCI_GETSELECTIONNANCHORVIRTUALSPACE, main);
    caret->pos = Sci(SCI_GETSELECTIONNCARET, main);
    caret->virt = Sci(SCI_GETSELECTIONNCARETVIRTUALSPACE, main);
}

void TSynEdit::SetSciSelectionMode(int sciMode)
{
    // SCI_SETSELECTIONMODE also switches "moving extends the selection"; a
    // second call switches that back off.
    if (Sci(SCI_GETSELECTIONMODE) != sciMode || Sci(SCI_GETMOVEEXTENDSSELECTION)) {
        Sci(SCI_SETSELECTIONMODE, sciMode);
        if (Sci(SCI_GETMOVEEXTENDSSELECTION))
            Sci(SCI_SETSELECTIONMODE, sciMode);
    }
}

void TSynEdit::SetSelectionSci(const SciPos& anchor, const SciPos& caret, bool scroll)
{
    // Column mode always sets a rectangle, whatever Scintilla's mode was.
    if (m_selectionMode == smColumn) {
        SetSciSelectionMode(SC_SEL_RECTANGLE);
        Sci(SCI_SETRECTANGULARSELECTIONANCHOR, anchor.pos);
        Sci(SCI_SETRECTANGULARSELECTIONCARET, caret.pos);
        Sci(SCI_SETRECTANGULARSELECTIONANCHORVIRTUALSPACE, anchor.virt);
        Sci(SCI_SETRECTANGULARSELECTIONCARETVIRTUALSPACE, caret.virt);
    } else {
        SetSciSelectionMode(SC_SEL_STREAM);
        // SCI_SETSELECTION takes the caret first and then the anchor.
        Sci(SCI_SETSELECTION, caret.pos, anchor.pos);
        Sci(SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0, anchor.virt);
        Sci(SCI_SETSELECTIONNCARETVIRTUALSPACE, 0, caret.virt);
        // Line mode becomes SC_SEL_LINES only for a non-empty selection, so an empty one stays a
        // plain caret.
        if (m_selectionMode == smLine && (anchor.pos != caret.pos || anchor.virt != caret.virt))
            SetSciSelectionMode(SC_SEL_LINES);
    }
    // Makes later up and down moves keep this horizontal position.
    Sci(SCI_CHOOSECARETX);
    if (scroll)
        Sci(SCI_SCROLLCARET);
    // The caret repaint is queued rather than done at once, so several changes in one action draw
    // once.
    ScheduleCaretRefresh();
}

// ---------------------------------------------------------------------------
// Text model

QByteArray TSynEdit::DocumentBytes() const
{
    const long length = Sci(SCI_GETLENGTH);
    if (length <= 0)
        return {};
    const char* p = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return QByteArray(p, length);
}

QByteArray TSynEdit::ToDocumentText(const QString& text) const
{
    // Lone CR or LF are rewritten to CR LF only when present, so ordinary text is not copied
    // again.
    QByteArray utf8 = text.toUtf8();
    if (TextEncoding::HasLoneLineBreak(utf8))
        utf8 = TextEncoding::NormalizeLineBreaks(utf8);
    return utf8;
}

// Used by loading and all whole-text setters; the silent scope closes before AfterWholeReplace so
// that the gutter and caret work runs with normal state.
void TSynEdit::ReplaceAllSilently(const QByteArray& utf8Text, bool singleEmptyLine)
{
    {
        SilentEdit silent(this);
        Sci(SCI_CLEARALL);
        // A marker number of -1 deletes every marker, so replacing the text drops all bookmarks.
        Sci(SCI_MARKERDELETEALL, static_cast<unsigned long>(-1));
        if (!utf8Text.isEmpty()) {
            // Reserves room for the whole text at once before it is appended.
            Sci(SCI_ALLOCATE, static_cast<unsigned long>(utf8Text.size() + 1));
            SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(utf8Text.size()),
                          static_cast<void*>(const_cast<char*>(utf8Text.constData())));
        }
        // The new text starts with no undo history, so undo cannot bring back the previous
        // document.
        Sci(SCI_EMPTYUNDOBUFFER);
    }
    // The single-empty-line flag holds only for an empty buffer whose caller asked for one empty
    // line.
    m_singleEmptyLine = utf8Text.isEmpty() && singleEmptyLine;
    AfterWholeReplace();
}

void TSynEdit::AfterWholeReplace()
{
    // Puts the caret at the document start, scrolls to the top left and refits the gutter for the
    // new line count.
    SetSciSelectionMode(m_selectionMode == smColumn ? SC_SEL_RECTANGLE : SC_SEL_STREAM);
    Sci(SCI_SETEMPTYSELECTION, 0);
    Sci(SCI_SETFIRSTVISIBLELINE, 0);
    Sci(SCI_SETXOFFSET, 0);
    Sci(SCI_CHOOSECARETX);
    ApplyGutter();
    ScheduleCaretRefresh();
}

QString TSynEdit::WholeText() const
{
    const long length = Sci(SCI_GETLENGTH);
    // An empty buffer is either no lines (empty text) or one empty line (one break).
    if (length <= 0)
        return m_singleEmptyLine ? QStringLiteral("\r\n") : QString();
    const char* p = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    QString out = QString::fromUtf8(p, length);
    // A non-empty buffer always gets a break after its last line: "a", CR LF, "b" becomes "a", CR
    // LF, "b", CR LF.
    out += QLatin1String("\r\n");
    return out;
}

void TSynEdit::SetWholeText(const QString& text)
{
    QByteArray utf8 = ToDocumentText(text);
    bool single = false;
    // One trailing break is taken off, matching WholeText; a text of just CR LF becomes an empty
    // buffer flagged as one empty line, while an empty text has no lines.
    if (utf8.endsWith("\r\n")) {
        utf8.chop(2);
        single = utf8.isEmpty();
    }
    ReplaceAllSilently(utf8, single);
}

int TSynEdit::LineCount() const
{
    // An empty buffer has 0 lines, or 1 if flagged, although Scintilla would report 1 either way.
    if (Sci(SCI_GETLENGTH) == 0)
        return m_singleEmptyLine ? 1 : 0;
    return SciLineCount();
}

QString TSynEdit::LineText(int line) const
{
    if (line < 1 || line > LineCount())
        return {};
    const int line0 = line - 1;
    // The text between the line's start and the start of its break, so no CR LF is included.
    return QString::fromUtf8(BytesRange(LineStartByte(line0), LineEndByte(line0)));
}

QStringList TSynEdit::Lines() const
{
    if (LineCount() == 0)
        return {};
    // Splitting on CR LF gives one entry per line; for a single empty line the buffer is empty and
    // the split gives one empty string.
    return QString::fromUtf8(DocumentBytes()).split(QStringLiteral("\r\n"));
}

void TSynEdit::ClearLines()
{
    ReplaceAllSilently(QByteArray(), false);
}

void TSynEdit::AddLine(const QString& line)
{
    QByteArray utf8 = ToDocumentText(line);
    const int before = LineCount();
    // Adding an empty line to a document with no lines only sets the flag, since the buffer stays
    // empty.
    if (before == 0 && utf8.isEmpty()) {
        m_singleEmptyLine = true;
        return;
    }
    // Each line after the first is joined with CR LF; with a flagged single empty line, adding "x"
    // makes the buffer CR LF then "x", two lines.
    if (before > 0)
        utf8.prepend("\r\n");
    {
        SilentEdit silent(this);
        SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()),
                      static_cast<void*>(const_cast<char*>(utf8.constData())));
    }
    m_singleEmptyLine = false;
    // Refits the gutter only when the digit count changes, for instance when the 10th line is
    // added.
    if (GutterDigits() != m_gutterDigitsApplied)
        ApplyGutter();
}

void TSynEdit::SetLines(const QStringList& lines)
{
    const QByteArray utf8 = ToDocumentText(lines.join(QStringLiteral("\r\n")));
    // An empty list gives no lines; a list of one empty string gives one empty line; ["a", ""]
    // gives "a" plus CR LF, two lines.
    ReplaceAllSilently(utf8, lines.size() == 1 && lines.first().isEmpty());
}

QString TSynEdit::TextRange(int fromPosition, int toPosition) const
{
    // Consistent with WholeText().mid(from - 1, to - from).
    fromPosition = std::max(1, fromPosition);
    if (toPosition <= fromPosition)
        return {};
    // Characters held in the buffer; the trailing break that WholeText adds takes the next two
    // indices.
    const long docChars = LineStartIndex(SciLineCount());
    QString out;
    if (fromPosition - 1 < docChars) {
        const long a = ByteAtPosition(fromPosition, nullptr);
        // An end at or past the buffer's text takes everything up to the buffer's end.
        const long b = toPosition - 1 >= docChars ? Sci(SCI_GETLENGTH) : ByteAtPosition(toPosition, nullptr);
        out = QString::fromUtf8(BytesRange(a, b));
    }
    if (LineCount() > 0) {
        // The line break after the last line.
        const QString tail = QStringLiteral("\r\n");
        // The part of the range that falls on the virtual final break; with 4 buffer characters,
        // positions 4 to 7 take the buffer's last character and then CR LF.
        const long from = std::max<long>(fromPosition - 1, docChars);
        const long to = std::min<long>(toPosition - 1, docChars + 2);
        if (to > from)
            out += tail.mid(int(from - docChars), int(to - from));
    }
    return out;
}

// ---------------------------------------------------------------------------
// Caret and selection

int TSynEdit::CaretLine() const
{
    SciPos a, c;
    SelectionSci(&a, &c);
    return PointOfSci(c).line;
}

void TSynEdit::SetCaretLine(int line)
{
    SciPos a, c;
    SelectionSci(&a, &c);
    Point p = PointOfSci(c);
    // The line is clamped to the document while the column is kept; past the new line's end it
    // becomes virtual space.
    p.line = std::clamp(line, 1, std::max(1, LineCount()));
    const SciPos s = SciOfPoint(p);
    SetSelectionSci(s, s, true);
}

int TSynEdit::CaretColumn() const
{
    SciPos a, c;
    SelectionSci(&a, &c);
    return PointOfSci(c).column;
}

void TSynEdit::SetCaretColumn(int column)
{
    SciPos a, c;
    SelectionSci(&a, &c);
    Point p = PointOfSci(c);
    // Columns below 1 become 1; a column past the line's end places the caret in virtual space.
    p.column = std::max(1, column);
    const SciPos s = SciOfPoint(p);
    SetSelectionSci(s, s, true);
}

QString TSynEdit::CurrentLineText() const
{
    return LineText(CaretLine());
}

int TSynEdit::SelectionStart() const
{
    SciPos a, c;
    SelectionSci(&a, &c);
    // Linear positions of both ends, so virtual space beyond a line's end is not counted.
    return std::min(PositionOfByte(a.pos), PositionOfByte(c.pos));
}

int TSynEdit::SelectionEnd() const
{
    SciPos a, c;
    SelectionSci(&a, &c);
    return std::max(PositionOfByte(a.pos), PositionOfByte(c.pos));
}

void TSynEdit::SetSelectionStart(int position)
{
    // Collapses the selection to an empty one at the position, scrolling it into view.
    const SciPos s = SciOfPoint(PointOfPosition(position));
    SetSelectionSci(s, s, true);
}

void TSynEdit::SetSelectionEnd(int position)
{
    // The selection's start point stays and carries the caret; the end moves.
    SciPos a, c;
    SelectionSci(&a, &c);
    // The end that comes first in the text; on equal positions the one with less virtual space.
    const bool anchorFirst = a.pos < c.pos || (a.pos == c.pos && a.virt <= c.virt);
    const SciPos start = anchorFirst ? a : c;
    const SciPos end = SciOfPoint(PointOfPosition(position));
    // The new end becomes the anchor and the kept start the caret, without scrolling.
    SetSelectionSci(end, start, false);
}

bool TSynEdit::SelectionAvailable() const
{
    return Sci(SCI_GETSELECTIONEMPTY) == 0;
}

QString TSynEdit::SelectedText() const
{
    if (!SelectionAvailable())
        return {};
    // The first call, with no buffer, asks for the size; the buffer gets that many bytes and the
    // last is dropped.
    const long size = SendScintilla(SCI_GETSELTEXT, 0UL, static_cast<void*>(nullptr));
    if (size <= 1)
        return {};
    QByteArray buf(int(size), '\0');
    SendScintilla(SCI_GETSELTEXT, 0UL, static_cast<void*>(buf.data()));
    buf.chop(1);
    return QString::fromUtf8(buf);
}

void TSynEdit::SetSelectedText(const QString& text)
{
    // The whole replacement is one undo step and raises at most one OnChange.
    ChangeGuard guard(this);
    const QByteArray utf8 = ToDocumentText(text);
    Sci(SCI_BEGINUNDOACTION);
    if (SelectionAvailable()) {
        // Removing the selection first lets a rectangular selection be replaced by plain text at
        // the caret.
        SciText(SCI_REPLACESEL, 0, "");
    }
    // Insert at the real caret position: the caret's column past the line end
    // counts as the line end, as it does for SelectionStart.
    const long caret = Sci(SCI_GETCURRENTPOS);
    // Insertion goes through a stream selection; column mode is restored afterwards.
    SetSciSelectionMode(SC_SEL_STREAM);
    Sci(SCI_SETEMPTYSELECTION, caret);
    if (!utf8.isEmpty())
        SendScintilla(SCI_ADDTEXT, static_cast<unsigned long>(utf8.size()),
                      static_cast<void*>(const_cast<char*>(utf8.constData())));
    Sci(SCI_ENDUNDOACTION);
    if (m_selectionMode == smColumn)
        SetSciSelectionMode(SC_SEL_RECTANGLE);
    Sci(SCI_CHOOSECARETX);
    Sci(SCI_SCROLLCARET);
}

void TSynEdit::SetSelectionMode(TSynSelectionMode mode)
{
    // Values outside the three modes are ignored.
    if (mode != smNormal && mode != smLine && mode != smColumn)
        return;
    const bool changed = mode != m_selectionMode;
    SciPos a, c;
    SelectionSci(&a, &c);
    m_selectionMode = mode;
    // The same anchor and caret are reapplied, so the current selection is reshaped to the new
    // mode.
    SetSelectionSci(a, c, false);
    if (changed)
        emit SelectionModeChanged(mode);
}

// ---------------------------------------------------------------------------
// Files

void TSynEdit::LoadFromFile(const QString& path)
{
    auto fail = [&](const QString& reason) {
        throw EFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason));
    };
    // A directory is reported with the system's message for EISDIR rather than whatever opening it
    // would give.
    if (QFileInfo(path).isDir())
        fail(SystemReason(EISDIR));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fail(file.errorString());
    file.close();

    // Validity is checked on the bytes after any BOM; valid text loses its BOM but keeps the flag
    // so saving writes it again.
    bool bom = TextEncoding::HasUtf8Bom(bytes);
    QString encoding = TextEncoding::kUtf8;
    if (TextEncoding::IsValidUtf8(QByteArrayView(bytes).sliced(bom ? 3 : 0))) {
        if (bom)
            bytes.remove(0, 3);
    } else {
        // Text that is not valid UTF-8 is read as Windows-1252 and converted; such a file never
        // keeps a BOM.
        encoding = TextEncoding::kWindows1252;
        bom = false;
        bytes = TextEncoding::Windows1252ToUtf8(bytes);
    }
    if (TextEncoding::HasLoneLineBreak(bytes))
        bytes = TextEncoding::NormalizeLineBreaks(bytes);
    bool single = false;
    // One trailing break is removed as in SetWholeText: a file of just CR LF loads as one empty
    // line, an empty file as no lines.
    if (bytes.endsWith("\r\n")) {
        bytes.chop(2);
        single = bytes.isEmpty();
    }
    ReplaceAllSilently(bytes, single);
    // Encoding and BOM flag change only after the text is in, so a failed read leaves the editor
    // as it was.
    m_encoding = encoding;
    m_hasBom = bom;
}

void TSynEdit::SaveToFile(const QString& path)
{
    const long length = Sci(SCI_GETLENGTH);
    // An empty buffer writes from an empty literal.
    const char* data =
        length > 0 ? static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER)) : "";
    const QByteArrayView text(data, length);
    // A document with lines gets a break after its last line, so a single empty line is saved as
    // CR LF and a document with no lines as an empty file.
    const QByteArrayView lineBreak = LineCount() > 0 ? QByteArrayView("\r\n", 2) : QByteArrayView();
    int err = 0;
    if (m_encoding == TextEncoding::kWindows1252) {
        QByteArray bytes;
        if (TextEncoding::Utf8ToWindows1252(text, &bytes)) {
            // The writer takes the pieces in order and returns an errno value, 0 on success.
            err = WriteFileAtomically(path, {bytes, lineBreak});
        } else {
            // A character the code page cannot hold: write UTF-8 rather than
            // lose it, and keep the document in UTF-8 from now on.
            err = WriteFileAtomically(path, {text, lineBreak});
            // The encoding switches to UTF-8 only once the write has succeeded.
            if (err == 0) {
                m_encoding = TextEncoding::kUtf8;
                m_hasBom = false;
            }
        }
    } else {
        // The BOM is written only if the file was loaded with one.
        const QByteArrayView bom = m_hasBom ? QByteArrayView("\xEF\xBB\xBF", 3) : QByteArrayView();
        err = WriteFileAtomically(path, {bom, text, lineBreak});
    }
    if (err != 0)
        throw EFileError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, SystemReason(err)));
}

// ---------------------------------------------------------------------------
// Editing operations

void TSynEdit::OnModified(int position, int type, const char* /*text*/, int length, int /*linesAdded*/)
{
    // Only the "before" notifications are asked for (see the constructor):
    // each edit is seen once, before it is made.
    if (!(type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE)) || m_silent > 0)
        return;
    // Any real edit ends the special one-empty-line state; the buffer itself now speaks for the
    // lines.
    m_singleEmptyLine = false;
    m_modified = true;
    m_changePending = true;
    // Each action records at most 64 insertions for the line-break check in EndUserAction; empty
    // insertions are skipped.
    if ((type & SC_MOD_BEFOREINSERT) && length > 0 && m_insertedRanges.size() < 64)
        m_insertedRanges.append({long(position), long(length)});
    if (m_actionDepth == 0) {
        // An edit outside any action of ours: report it once control returns.
        QMetaObject::invokeMethod(
            this, [this] {
                // Checked again when the queued call runs: if an action of ours has begun
                // meanwhile, its guard reports instead.
                if (m_actionDepth == 0)
                    EndUserAction();
            },
            Qt::QueuedConnection);
    }
}

void TSynEdit::EndUserAction()
{
    if (!m_insertedRanges.isEmpty()) {
        // Text that came in with a lone CR or LF: every break becomes CR LF.
        // An insertion that completes a CR LF pair with a neighbour leaves
        // Scintilla's character index behind; it is then rebuilt.
        bool lone = false, joined = false;
        for (const auto& r : std::as_const(m_insertedRanges)) {
            // The inserted bytes with one neighbour before and two after.
            const long from = std::max(0L, r.first - 1);
            const QByteArray w = BytesRange(from, r.first + r.second + 2);
            const int first = int(r.first - from);
            const int last = std::min(int(w.size()) - 1, first + int(r.second) - 1);
            // The neighbours on both sides are scanned too: inserting between a CR and its LF
            // leaves the CR without an LF after it and the LF without a CR before it.
            for (int i = std::max(0, first - 1); i <= std::min(int(w.size()) - 1, last + 1) && !lone; ++i) {
                const char c = w.at(i);
                if (c == '\r' && i <= last) {
                    // A CR is lone when nothing follows it or the next byte is not LF.
                    lone = i + 1 >= w.size() || w.at(i + 1) != '\n';
                    // A CR inserted last that meets an existing LF, or an LF inserted first after
                    // an existing CR, forms a pair across the insertion boundary.
                    joined = joined || (i == last && !lone);
                } else if (c == '\n' && i >= first) {
                    lone = i == 0 || w.at(i - 1) != '\r';
                    joined = joined || (i == first && !lone);
                }
            }
            // One lone break is enough, because the conversion below covers the whole document.
            if (lone)
                break;
        }
        m_insertedRanges.clear();
        if (lone) {
            // The raised depth stops OnModified from queueing another EndUserAction for the
            // conversion's own edits; those edits still set m_changePending, so OnChange follows.
            ++m_actionDepth;
            Sci(SCI_CONVERTEOLS, SC_EOL_CRLF);
            --m_actionDepth;
            // Drops the ranges the conversion itself recorded.
            m_insertedRanges.clear();
        }
        if (lone || joined) {
            // Releasing and reallocating rebuilds the UTF-32 index from scratch.
            Sci(SCI_RELEASELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF32);
            Sci(SCI_ALLOCATELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF32);
        }
    }
    if (m_changePending) {
        m_changePending = false;
        // Refits the gutter only when the digit count of the line numbers changed.
        if (GutterDigits() != m_gutterDigitsApplied)
            ApplyGutter();
        emit OnChange();
    }
}

bool TSynEdit::CanUndo() const { return Sci(SCI_CANUNDO) != 0; }
bool TSynEdit::CanRedo() const { return Sci(SCI_CANREDO) != 0; }

void TSynEdit::Undo()
{
    if (!CanUndo())
        return;
    ChangeGuard guard(this);
    Sci(SCI_UNDO);
    // Undoing the last recorded step clears the modified flag.
    if (!CanUndo())
        m_modified = false; // the undo history is empty again
    ScheduleCaretRefresh();
}

void TSynEdit::Redo()
{
    if (!CanRedo())
        return;
    ChangeGuard guard(this);
    Sci(SCI_REDO);
    ScheduleCaretRefresh();
}

// QsciScintilla's own undo and redo slots are routed to the guarded versions, so they raise
// OnChange too.
void TSynEdit::undo() { Undo(); }
void TSynEdit::redo() { Redo(); }

void TSynEdit::Cut()
{
    // The guard is set even without a selection; with no edit nothing is pending and no OnChange
    // follows.
    ChangeGuard guard(this);
    if (SelectionAvailable())
        Sci(SCI_CUT);
}

void TSynEdit::Copy()
{
    if (SelectionAvailable())
        Sci(SCI_COPY);
}

void TSynEdit::Paste()
{
    ChangeGuard guard(this);
    Sci(SCI_PASTE);
    Sci(SCI_SCROLLCARET);
}

void TSynEdit::DeleteSelection()
{
    if (!SelectionAvailable())
        return;
    ChangeGuard guard(this);
    Sci(SCI_CLEAR);
}

void TSynEdit::SelectAll()
{
    // Only Scintilla's mode switches to stream; m_selectionMode stays column.
    if (m_selectionMode == smColumn)
        SetSciSelectionMode(SC_SEL_STREAM);
    Sci(SCI_SETSELECTION, Sci(SCI_GETLENGTH), 0);
    ScheduleCaretRefresh();
}

void TSynEdit::SetModified(bool modified)
{
    // Clearing the flag also marks Scintilla's save point.
    m_modified = modified;
    if (!modified)
        Sci(SCI_SETSAVEPOINT);
}

int TSynEdit::FindText(const QString& text, bool wholeWord)
{
    if (text.isEmpty())
        return 0;
    // The search text is normalized to CR LF, so line breaks in it can match the document's.
    const QByteArray utf8 = ToDocumentText(text);
    Sci(SCI_SETTARGETSTART, 0);
    Sci(SCI_SETTARGETEND, Sci(SCI_GETLENGTH));
    // Without SCFIND_WHOLEWORD the search is a case-sensitive literal match over the whole
    // document.
    Sci(SCI_SETSEARCHFLAGS, wholeWord ? SCFIND_WHOLEWORD : 0);
    const long found = SendScintilla(SCI_SEARCHINTARGET, static_cast<uintptr_t>(utf8.size()), utf8.constData());
    // Returns 1 with the first match selected, or 0 when there is none or the text is empty.
    if (found < 0)
        return 0;
    const SciPos a{Sci(SCI_GETTARGETSTART), 0};
    const SciPos c{Sci(SCI_GETTARGETEND), 0};
    const TSynSelectionMode mode = m_selectionMode;
    // The match is selected as a stream even in line or column mode; the mode is then put back
    // without emitting SelectionModeChanged.
    m_selectionMode = smNormal; // a match is a stream of characters
    SetSelectionSci(a, c, true);
    m_selectionMode = mode;
    return 1;
}

// ---------------------------------------------------------------------------
// Bookmarks

void TSynEdit::SetBookmark(int number)
{
    // Only bookmark numbers 0 to 9 exist.
    if (number < 0 || number > 9)
        return;
    SciPos a, c;
    SelectionSci(&a, &c);
    const int line0 = int(Sci(SCI_LINEFROMPOSITION, c.pos));
    // Setting a bookmark on a line that already has it removes it; otherwise the number is deleted
    // from any other line first, so each bookmark sits on at most one line.
    if (Sci(SCI_MARKERGET, line0) & (1 << number)) {
        Sci(SCI_MARKERDELETE, line0, number);
    } else {
        Sci(SCI_MARKERDELETEALL, number);
        Sci(SCI_MARKERADD, line0, number);
        // The caret's column is kept so GotoBookmark can return to it; the line itself follows
        // edits through the marker.
        m_bookmarkColumn[number] = PointOfSci(c).column;
    }
    UpdateBookmarkMargin();
}

bool TSynEdit::GotoBookmark(int number)
{
    const int line = BookmarkLine(number);
    if (line <= 0)
        return false;
    // A stored column past the line's current end lands in virtual space.
    const SciPos s = SciOfPoint({line, std::max(1, m_bookmarkColumn[number])});
    SetSelectionSci(s, s, true);
    return true;
}

int TSynEdit::BookmarkLine(int number) const
{
    if (number < 0 || number > 9)
        return 0;
    // The first line carrying that marker, as a 1-based number, or 0 when the bookmark is not set.
    const long line0 = Sci(SCI_MARKERNEXT, 0, 1 << number);
    return line0 < 0 ? 0 : int(line0 + 1);
}

// ---------------------------------------------------------------------------
// Commands

void TSynEdit::MoveCommand(unsigned int plainMsg, unsigned int extendMsg, unsigned int rectMsg, bool extend)
{
    if (!extend) {
        // A plain move in normal or line mode first leaves any line or rectangle mode, so the move
        // collapses the selection.
        if (Sci(SCI_GETSELECTIONMODE) != SC_SEL_STREAM && m_selectionMode != smColumn)
            SetSciSelectionMode(SC_SEL_STREAM);
        Sci(plainMsg);
        // Column mode is restored after the move, ready for the next extension.
        if (m_selectionMode == smColumn)
            SetSciSelectionMode(SC_SEL_RECTANGLE);
        return;
    }
    switch (m_selectionMode) {
    case smNormal:
        SetSciSelectionMode(SC_SEL_STREAM);
        Sci(extendMsg);
        break;
    case smLine:
        // Line mode extends as a stream and switches to whole lines once the selection is not
        // empty.
        Sci(extendMsg);
        if (Sci(SCI_GETSELECTIONEMPTY) == 0)
            SetSciSelectionMode(SC_SEL_LINES);
        break;
    case smColumn:
        if (rectMsg) {
            // Moves that have a rectangular form extend the block directly.
            Sci(rectMsg);
        } else {
            // No rectangular form of this move: move the caret alone, then
            // span the block from the old anchor to it.
            SciPos a, c;
            SelectionSci(&a, &c);
            SetSciSelectionMode(SC_SEL_STREAM);
            // The caret is placed alone with its virtual space on both ends, so the plain move
            // starts exactly where the block's caret was.
            Sci(SCI_SETEMPTYSELECTION, c.pos);
            Sci(SCI_SETSELECTIONNCARETVIRTUALSPACE, 0, c.virt);
            Sci(SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0, c.virt);
            Sci(plainMsg);
            SciPos n, dummy;
            SelectionSci(&dummy, &n);
            SetSelectionSci(a, n, true);
        }
        break;
    }
}

void TSynEdit::PageEdgeCommand(bool bottom, bool extend)
{
    // The caret goes to the top or bottom line of the page in view, keeping its column.
    const int lines = SciLineCount();
    // The document line shown at the top, so folded or wrapped lines do not shift the target.
    const long first = Sci(SCI_DOCLINEFROMVISIBLE, Sci(SCI_GETFIRSTVISIBLELINE));
    const long onScreen = std::max(1L, Sci(SCI_LINESONSCREEN));
    // The bottom of the page is capped at the document's last line.
    const int target = int(bottom ? std::min<long>(first + onScreen - 1, lines - 1) : first);
    SciPos a, c;
    SelectionSci(&a, &c);
    // The visual column, with tabs expanded and virtual space added.
    const long column = Sci(SCI_GETCOLUMN, c.pos) + c.virt;
    SciPos n;
    n.pos = Sci(SCI_FINDCOLUMN, target, column);
    // SCI_FINDCOLUMN stops at a short line's end; the rest becomes virtual space, so column 20 on
    // a 12-column line gives the line end and virt 8.
    n.virt = std::max(0L, column - Sci(SCI_GETCOLUMN, n.pos));
    // Extending keeps the old anchor; otherwise the selection collapses to the new caret.
    SetSelectionSci(extend ? a : n, n, false);
}

void TSynEdit::SmartTab()
{
    // Several lines selected: indent them. Otherwise spaces up to the column
    // under the next word start of the line above, or to the next tab stop.
    SciPos a, c;
    SelectionSci(&a, &c);
    if (Sci(SCI_LINEFROMPOSITION, a.pos) != Sci(SCI_LINEFROMPOSITION, c.pos)) {
        BlockIndent(true);
        return;
    }
    const int line0 = int(Sci(SCI_LINEFROMPOSITION, c.pos));
    const long column = Sci(SCI_GETCOLUMN, c.pos) + c.virt;
    long target = -1;
    if (line0 > 0) {
        const QString above = LineText(line0); // the line above, 1-based index line0
        // Expand tabs to columns.
        QString expanded;
        for (const QChar ch : above) {
            if (ch == QLatin1Char('\t')) {
                // A tab pads to the next multiple of the tab width: with width 4, a tab after "ab"
                // adds two spaces.
                const int pad = m_tabWidth - int(expanded.size() % m_tabWidth);
                expanded += QString(pad, QLatin1Char(' '));
            } else {
                expanded += ch;
            }
        }
        // From the caret's column, skip the rest of the word above and then its spaces; above "int
        // x", column 0 skips to 3 and then to 5.
        long i = column;
        while (i < expanded.size() && !expanded.at(i).isSpace())
            ++i;
        while (i < expanded.size() && expanded.at(i).isSpace())
            ++i;
        // A target is used only if it lies past the caret and before the end of the line above.
        if (i < expanded.size() && i > column)
            target = i;
    }
    if (target < 0)
        target = (column / m_tabWidth + 1) * m_tabWidth;
    const QByteArray spaces(int(target - column), ' ');
    Sci(SCI_BEGINUNDOACTION);
    if (SelectionAvailable())
        SciText(SCI_REPLACESEL, 0, "");
    const long caret = Sci(SCI_GETCURRENTPOS);
    // The caret's virtual space, filled with real spaces below so the inserted text starts where
    // the caret is shown.
    const long virt = Sci(SCI_GETSELECTIONNCARETVIRTUALSPACE, 0);
    // Fill the virtual space the caret stands in, then the tab's spaces.
    const QByteArray fill = QByteArray(int(virt), ' ') + spaces;
    Sci(SCI_SETEMPTYSELECTION, caret);
    SendScintilla(SCI_ADDTEXT, static_cast<unsigned long>(fill.size()), static_cast<void*>(const_cast<char*>(fill.constData())));
    Sci(SCI_ENDUNDOACTION);
    Sci(SCI_CHOOSECARETX);
}

void TSynEdit::BlockIndent(bool indent)
{
    SciPos a, c;
    SelectionSci(&a, &c);
    // Ordered ends of the selection in bytes; all lines from the first to the last are shifted.
    const long from = std::min(a.pos, c.pos), to = std::max(a.pos, c.pos);
    const int first = int(Sci(SCI_LINEFROMPOSITION, from));
    int last = int(Sci(SCI_LINEFROMPOSITION, to));
    if (last > first && to == LineStartByte(last))
        --last; // a selection ending at a line's start leaves that line alone
    // Ends of the selection standing in a line's indentation keep their
    // distance to its first character; the others move with the text anyway.
    const int anchorLine = int(Sci(SCI_LINEFROMPOSITION, a.pos));
    const int caretLine = int(Sci(SCI_LINEFROMPOSITION, c.pos));
    // A zero or negative offset means that end lies in the line's indentation.
    const long anchorOffset = a.pos - Sci(SCI_GETLINEINDENTPOSITION, anchorLine);
    const long caretOffset = c.pos - Sci(SCI_GETLINEINDENTPOSITION, caretLine);
    Sci(SCI_BEGINUNDOACTION);
    for (int line = first; line <= last; ++line) {
        const long now = Sci(SCI_GETLINEINDENTATION, line);
        // Indentation grows by one tab width, or shrinks by one but never below 0; lines already
        // at the result are left untouched.
        const long next = indent ? now + m_tabWidth : std::max(0L, now - m_tabWidth);
        if (next != now)
            Sci(SCI_SETLINEINDENTATION, line, next);
    }
    Sci(SCI_ENDUNDOACTION);
    SciPos na, nc;
    SelectionSci(&na, &nc);
    // An end inside the indentation keeps its byte distance to the first character, clamped at the
    // line start: unindenting a line from 4 spaces to 0 puts an end 4 bytes before the text at the
    // line's start.
    if (anchorOffset <= 0)
        na.pos = std::max(LineStartByte(anchorLine), Sci(SCI_GETLINEINDENTPOSITION, anchorLine) + anchorOffset);
    if (caretOffset <= 0)
        nc.pos = std::max(LineStartByte(caretLine), Sci(SCI_GETLINEINDENTPOSITION, caretLine) + caretOffset);
    // The selection is restored without scrolling.
    SetSelectionSci(na, nc, false);
}

// Removes spaces and tabs at the end of a 0-based line in one target replacement.
void TSynEdit::TrimTrailingSpaces(int line0)
{
    const long start = LineStartByte(line0);
    long end = LineEndByte(line0);
    long trimmed = end;
    while (trimmed > start) {
        const int ch = int(Sci(SCI_GETCHARAT, trimmed - 1));
        if (ch != ' ' && ch != '\t')
            break;
        --trimmed;
    }
    if (trimmed < end) {
        Sci(SCI_SETTARGETSTART, trimmed);
        Sci(SCI_SETTARGETEND, end);
        SciText(SCI_REPLACETARGET, 0, "");
    }
}

void TSynEdit::InsertLineBreak()
{
    // Trailing spaces of the text left on the line are removed with the break.
    Sci(SCI_BEGINUNDOACTION);
    if (SelectionAvailable())
        SciText(SCI_REPLACESEL, 0, "");
    SetSciSelectionMode(SC_SEL_STREAM);
    const long caret = Sci(SCI_GETCURRENTPOS);
    const int line0 = int(Sci(SCI_LINEFROMPOSITION, caret));
    const long start = LineStartByte(line0);
    // Only blanks before the caret are removed; the text after it moves to the new line.
    long cut = caret;
    while (cut > start) {
        const int ch = int(Sci(SCI_GETCHARAT, cut - 1));
        if (ch != ' ' && ch != '\t')
            break;
        --cut;
    }
    if (cut < caret) {
        Sci(SCI_SETTARGETSTART, cut);
        Sci(SCI_SETTARGETEND, caret);
        SciText(SCI_REPLACETARGET, 0, "");
        // The caret goes back to where the blanks began, so the break is inserted there.
        Sci(SCI_SETEMPTYSELECTION, cut);
    }
    Sci(SCI_NEWLINE);
    Sci(SCI_ENDUNDOACTION);
    if (m_selectionMode == smColumn)
        SetSciSelectionMode(SC_SEL_RECTANGLE);
}

void TSynEdit::InsertEmptyLine()
{
    // A line break at the caret; the caret stays where it is.
    SciPos a, c;
    SelectionSci(&a, &c);
    SetSciSelectionMode(SC_SEL_STREAM);
    Sci(SCI_SETEMPTYSELECTION, c.pos);
    // The break is inserted at the caret position, and the caret is set back there so it stays
    // before the break with its virtual space.
    SciText(SCI_INSERTTEXT, static_cast<unsigned long>(c.pos), "\r\n");
    Sci(SCI_SETEMPTYSELECTION, c.pos);
    Sci(SCI_SETSELECTIONNCARETVIRTUALSPACE, 0, c.virt);
    Sci(SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0, c.virt);
    if (m_selectionMode == smColumn)
        SetSciSelectionMode(SC_SEL_RECTANGLE);
}

void TSynEdit::DeleteWordAtCaret()
{
    SciPos a, c;
    SelectionSci(&a, &c);
    // Word bounds around the caret, counting only word characters.
    const long start = Sci(SCI_WORDSTARTPOSITION, c.pos, 1);
    const long end = Sci(SCI_WORDENDPOSITION, c.pos, 1);
    // When the caret is not on a word or stands in virtual space, Scintilla deletes from the caret
    // to the start of the next word.
    if (end <= start || c.virt > 0) {
        // Not on a word: delete up to the start of the next one.
        Sci(SCI_SETEMPTYSELECTION, c.pos);
        Sci(SCI_DELWORDRIGHT);
        return;
    }
    // Deleting the word and placing the caret at its start form one undo step.
    Sci(SCI_BEGINUNDOACTION);
    Sci(SCI_SETTARGETSTART, start);
    Sci(SCI_SETTARGETEND, end);
    SciText(SCI_REPLACETARGET, 0, "");
    Sci(SCI_SETEMPTYSELECTION, start);
    Sci(SCI_ENDUNDOACTION);
}

void TSynEdit::MatchBracket()
{
    SciPos a, c;
    SelectionSci(&a, &c);
    long from = c.pos;
    // The bracket after the caret is tried first, then the one before it.
    long match = Sci(SCI_BRACEMATCH, from, 0);
    if (match < 0 && from > 0) {
        from = Sci(SCI_POSITIONBEFORE, c.pos);
        match = Sci(SCI_BRACEMATCH, from, 0);
    }
    if (match < 0)
        return;
    // The caret moves to the matching bracket with nothing selected.
    const SciPos s{match, 0};
    SetSelectionSci(s, s, true);
}

QString TSynEdit::WordAtCaret() const
{
    const long caret = Sci(SCI_GETCURRENTPOS);
    // The word around the caret, empty when the caret is not on one.
    return QString::fromUtf8(BytesRange(Sci(SCI_WORDSTARTPOSITION, caret, 1), Sci(SCI_WORDENDPOSITION, caret, 1)));
}

void TSynEdit::ExecuteCommand(TSynEditorCommand command)
{
    ChangeGuard guard(this);
    // With the enhanced Home key, Home goes to the line's first non-blank character instead of its
    // first column.
    const unsigned home = m_enhanceHomeKey ? SCI_VCHOME : SCI_HOME;
    const unsigned homeExtend = m_enhanceHomeKey ? SCI_VCHOMEEXTEND : SCI_HOMEEXTEND;
    const unsigned homeRect = m_enhanceHomeKey ? SCI_VCHOMERECTEXTEND : SCI_HOMERECTEXTEND;
    switch (command) {
    case ecNone: break;
    case ecUp: MoveCommand(SCI_LINEUP, SCI_LINEUPEXTEND, SCI_LINEUPRECTEXTEND, false); break;
    case ecSelUp: MoveCommand(SCI_LINEUP, SCI_LINEUPEXTEND, SCI_LINEUPRECTEXTEND, true); break;
    case ecDown: MoveCommand(SCI_LINEDOWN, SCI_LINEDOWNEXTEND, SCI_LINEDOWNRECTEXTEND, false); break;
    case ecSelDown: MoveCommand(SCI_LINEDOWN, SCI_LINEDOWNEXTEND, SCI_LINEDOWNRECTEXTEND, true); break;
    case ecScrollUp: Sci(SCI_LINESCROLLUP); break;
    case ecScrollDown: Sci(SCI_LINESCROLLDOWN); break;
    case ecLeft: MoveCommand(SCI_CHARLEFT, SCI_CHARLEFTEXTEND, SCI_CHARLEFTRECTEXTEND, false); break;
    case ecSelLeft: MoveCommand(SCI_CHARLEFT, SCI_CHARLEFTEXTEND, SCI_CHARLEFTRECTEXTEND, true); break;
    case ecRight: MoveCommand(SCI_CHARRIGHT, SCI_CHARRIGHTEXTEND, SCI_CHARRIGHTRECTEXTEND, false); break;
    case ecSelRight: MoveCommand(SCI_CHARRIGHT, SCI_CHARRIGHTEXTEND, SCI_CHARRIGHTRECTEXTEND, true); break;
    case ecWordLeft: MoveCommand(SCI_WORDLEFT, SCI_WORDLEFTEXTEND, 0, false); break;
    case ecSelWordLeft: MoveCommand(SCI_WORDLEFT, SCI_WORDLEFTEXTEND, 0, true); break;
    case ecWordRight: MoveCommand(SCI_WORDRIGHT, SCI_WORDRIGHTEXTEND, 0, false); break;
    case ecSelWordRight: MoveCommand(SCI_WORDRIGHT, SCI_WORDRIGHTEXTEND, 0, true); break;
    case ecPageDown: MoveCommand(SCI_PAGEDOWN, SCI_PAGEDOWNEXTEND, SCI_PAGEDOWNRECTEXTEND, false); break;
    case ecSelPageDown: MoveCommand(SCI_PAGEDOWN, SCI_PAGEDOWNEXTEND, SCI_PAGEDOWNRECTEXTEND, true); break;
    case ecPageUp: MoveCommand(SCI_PAGEUP, SCI_PAGEUPEXTEND, SCI_PAGEUPRECTEXTEND, false); break;
    case ecSelPageUp: MoveCommand(SCI_PAGEUP, SCI_PAGEUPEXTEND, SCI_PAGEUPRECTEXTEND, true); break;
    case ecPageBottom: PageEdgeCommand(true, false); break;
    case ecSelPageBottom: PageEdgeCommand(true, true); break;
    case ecPageTop: PageEdgeCommand(false, false); break;
    case ecSelPageTop: PageEdgeCommand(false, true); break;
    case ecLineStart: MoveCommand(home, homeExtend, homeRect, false); break;
    case ecSelLineStart: MoveCommand(home, homeExtend, homeRect, true); break;
    case ecLineEnd: MoveCommand(SCI_LINEEND, SCI_LINEENDEXTEND, SCI_LINEENDRECTEXTEND, false); break;
    case ecSelLineEnd: MoveCommand(SCI_LINEEND, SCI_LINEENDEXTEND, SCI_LINEENDRECTEXTEND, true); break;
    case ecEditorTop: MoveCommand(SCI_DOCUMENTSTART, SCI_DOCUMENTSTARTEXTEND, 0, false); break;
    case ecSelEditorTop: MoveCommand(SCI_DOCUMENTSTART, SCI_DOCUMENTSTARTEXTEND, 0, true); break;
    case ecEditorBottom: MoveCommand(SCI_DOCUMENTEND, SCI_DOCUMENTENDEXTEND, 0, false); break;
    case ecSelEditorBottom: MoveCommand(SCI_DOCUMENTEND, SCI_DOCUMENTENDEXTEND, 0, true); break;
    case ecToggleMode: SetOverwriteMode(!OverwriteMode()); break;
    case ecCopy: Copy(); break;
    case ecCut: Cut(); break;
    case ecPaste: Paste(); break;
    case ecDeleteChar: Sci(SCI_CLEAR); break;
    case ecDeleteLastChar: Sci(SCI_DELETEBACK); break;
    case ecDeleteLastWord: Sci(SCI_DELWORDLEFT); break;
    case ecUndo: Undo(); break;
    case ecRedo: Redo(); break;
    case ecLineBreak: InsertLineBreak(); break;
    case ecTab: SmartTab(); break;
    case ecShiftTab: Sci(SCI_BACKTAB); break;
    case ecContextHelp: emit OnContextHelp(WordAtCaret()); break;
    case ecSelectAll: SelectAll(); break;
    case ecBlockIndent: BlockIndent(true); break;
    case ecBlockUnindent: BlockIndent(false); break;
    case ecInsertLine: InsertEmptyLine(); break;
    case ecDeleteWord: DeleteWordAtCaret(); break;
    case ecDeleteLine: Sci(SCI_LINEDELETE); break;
    case ecDeleteEOL: Sci(SCI_DELLINERIGHT); break;
    case ecNormalSelect: SetSelectionMode(smNormal); break;
    case ecColumnSelect: SetSelectionMode(smColumn); break;
    case ecLineSelect: SetSelectionMode(smLine); break;
    case ecMatchBracket: MatchBracket(); break;
    default:
        if (command >= ecGotoMarker0 && command <= ecGotoMarker9)
            GotoBookmark(command - ecGotoMarker0);
        else if (command >= ecSetMarker0 && command <= ecSetMarker9)
            SetBookmark(command - ecSetMarker0);
        break;
    }
    // These jumps scroll the caret into view explicitly.
    if (command == ecEditorTop || command == ecEditorBottom || command == ecSelEditorTop
        || command == ecSelEditorBottom || command == ecPageTop || command == ecPageBottom)
        Sci(SCI_SCROLLCARET);
    // Any command shows the caret at once, restarting its visible half of the blink.
    m_blinkOn = true;
    ScheduleCaretRefresh();
}

// ---------------------------------------------------------------------------
// Keys and events

void TSynEdit::SetAutoCorrect(TSynAutoCorrect* autoCorrect)
{
    m_autoCorrect = autoCorrect;
}

TSynAutoCorrect* TSynEdit::AutoCorrect() const
{
    return m_autoCorrect;
}

static bool IsTypingKey(const QKeyEvent* e)
{
    // Keys with Ctrl, Alt or Meta never type.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = e->text();
    if (text.isEmpty())
        return false;
    // Surrogates are accepted so characters outside the Basic Multilingual Plane count as typing.
    for (const QChar ch : text)
        if (!ch.isPrint() && !ch.isSurrogate())
            return false;
    return true;
}

bool TSynEdit::event(QEvent* e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        auto* ke = static_cast<QKeyEvent*>(e);
        // A key that an enabled command owns goes to that command.
        if (m_commandKeyFilter && m_commandKeyFilter(ke)) {
            e->ignore();
            return false;
        }
        // Accepting the override claims editor commands and typed keys from the window's
        // shortcuts, so they reach keyPressEvent.
        if (CommandForKey(ke) != ecNone || IsTypingKey(ke)) {
            e->accept();
            return true;
        }
        e->ignore();
        return false;
    }
    return QsciScintilla::event(e);
}

bool TSynEdit::HandleTypedText(QKeyEvent* e)
{
    if (!IsTypingKey(e))
        return false;
    // In a read-only editor a typing key is consumed but inserts nothing.
    if (isReadOnly())
        return true;
    QString text = e->text();
    if (text.size() == 1) {
        QChar key = text.at(0);
        // The character is read back after OnKeyPress; a null character swallows the key, and
        // another one is typed in its place.
        emit OnKeyPress(key);
        if (key.isNull())
            return true;
        text = QString(key);
    }
    // A fresh event with key 0 and no modifiers makes Scintilla insert the text only, without
    // acting on the key.
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QsciScintillaBase::keyPressEvent(&typed);
    return true;
}

void TSynEdit::keyPressEvent(QKeyEvent* e)
{
    ChangeGuard guard(this);
    // The completion pop-ups see every key first.
    if (m_keyPreview && m_keyPreview(e)) {
        e->accept();
        return;
    }
    if (m_autoCorrect && !isReadOnly())
        m_autoCorrect->KeyPressed(e);
    const TSynEditorCommand command = CommandForKey(e);
    if (command != ecNone) {
        ExecuteCommand(command);
        e->accept();
        return;
    }
    if (HandleTypedText(e)) {
        e->accept();
        m_blinkOn = true;
        ScheduleCaretRefresh();
        return;
    }
    e->ignore();
}

void TSynEdit::inputMethodEvent(QInputMethodEvent* e)
{
    ChangeGuard guard(this);
    const QString commit = e->commitString();
    // A single committed printable character goes through OnKeyPress like a typed key;
    // compositions and replacements pass unchanged.
    if (commit.size() == 1 && e->preeditString().isEmpty() && e->replacementLength() == 0 && !isReadOnly()
        && commit.at(0).isPrint()) {
        QChar key = commit.at(0);
        emit OnKeyPress(key);
        if (key.isNull()) {
            e->accept();
            return;
        }
        // A character changed by OnKeyPress is committed in a new event in place of the original.
        if (key != commit.at(0)) {
            QInputMethodEvent replaced(QString(), {});
            replaced.setCommitString(QString(key));
            QsciScintillaBase::inputMethodEvent(&replaced);
            e->accept();
            return;
        }
    }
    QsciScintillaBase::inputMethodEvent(e);
}

TSynEdit::SciPos TSynEdit::SciAtPoint(const QPoint& point) const
{
    // The character boundary nearest the point; past a line's end the
    // columns of virtual space up to the point.
    SciPos s;
    s.pos = Sci(SCI_POSITIONFROMPOINT, static_cast<unsigned long>(std::max(0, point.x())), std::max(0, point.y()));
    const int line0 = int(Sci(SCI_LINEFROMPOSITION, s.pos));
    if (s.pos == LineEndByte(line0)) {
        // Virtual columns are counted in space widths, rounding to the nearest: with 8-pixel
        // spaces, 13 pixels past the end gives (13 + 4) / 8 = 2.
        const int spaceWidth = std::max(1, int(SciText(SCI_TEXTWIDTH, STYLE_DEFAULT, " ")));
        const int beyond = point.x() - int(Sci(SCI_POINTXFROMPOSITION, 0, s.pos));
        s.virt = std::max(0, (beyond + spaceWidth / 2) / spaceWidth);
    }
    return s;
}

void TSynEdit::mousePressEvent(QMouseEvent* e)
{
    ChangeGuard guard(this);
    // Scintilla handles the press first; the drag start is judged from the state it leaves.
    QsciScintillaBase::mousePressEvent(e);
    // In line and column mode a drag that starts here selects lines or a block.
    m_mouseDrag = false;
    // A drag is tracked only in line or column mode, with the left button, when the press left no
    // selection and was outside the gutter.
    if (m_selectionMode != smNormal && e->button() == Qt::LeftButton && !SelectionAvailable()
        && e->position().x() >= GutterPixelWidth()) {
        m_dragAnchor = SciAtPoint(e->position().toPoint());
        m_mouseDrag = true;
    }
    m_blinkOn = true;
    ScheduleCaretRefresh();
}

void TSynEdit::mouseMoveEvent(QMouseEvent* e)
{
    ChangeGuard guard(this);
    QsciScintillaBase::mouseMoveEvent(e);
    if (m_mouseDrag && (e->buttons() & Qt::LeftButton)) {
        const SciPos c = SciAtPoint(e->position().toPoint());
        // The selection is rebuilt from the recorded anchor, virtual space included, only once the
        // mouse has moved to another place.
        if (c.pos != m_dragAnchor.pos || c.virt != m_dragAnchor.virt)
            SetSelectionSci(m_dragAnchor, c, false);
    }
}

void TSynEdit::mouseReleaseEvent(QMouseEvent* e)
{
    ChangeGuard guard(this);
    QsciScintillaBase::mouseReleaseEvent(e);
    if (m_mouseDrag) {
        const SciPos c = SciAtPoint(e->position().toPoint());
        if (c.pos != m_dragAnchor.pos || c.virt != m_dragAnchor.virt)
            SetSelectionSci(m_dragAnchor, c, false);
        // The release sets the final selection and ends the drag.
        m_mouseDrag = false;
    }
}

void TSynEdit::dropEvent(QDropEvent* e)
{
    ChangeGuard guard(this);
    // The guard makes a drop that moves or inserts text raise one OnChange.
    QsciScintillaBase::dropEvent(e);
}

QByteArray TSynEdit::fromMimeData(const QMimeData* source, bool& rectangular) const
{
    // Text only, with every line break as CR LF.
    QByteArray text = QsciScintillaBase::fromMimeData(source, rectangular);
    if (TextEncoding::HasLoneLineBreak(text))
        text = TextEncoding::NormalizeLineBreaks(text);
    return text;
}

// ---------------------------------------------------------------------------
// Caret

bool TSynEdit::OverwriteMode() const
{
    return Sci(SCI_GETOVERTYPE) != 0;
}

void TSynEdit::SetOverwriteMode(bool on)
{
    Sci(SCI_SETOVERTYPE, on ? 1 : 0);
    m_blinkOn = true;
    RefreshCaret();
}

void TSynEdit::SetInsertCaret(TSynEditCaretType type)
{
    // Values outside the caret types are ignored.
    if (type < ctVerticalLine || type > ctBlock)
        return;
    m_insertCaret = type;
    RefreshCaret();
}

void TSynEdit::SetOverwriteCaret(TSynEditCaretType type)
{
    if (type < ctVerticalLine || type > ctBlock)
        return;
    m_overwriteCaret = type;
    RefreshCaret();
}

QRect TSynEdit::CaretRect() const
{
    SciPos a, c;
    SelectionSci(&a, &c);
    const int line0 = int(Sci(SCI_LINEFROMPOSITION, c.pos));
    const int height = int(Sci(SCI_TEXTHEIGHT, line0));
    // The width of a space in the default style, at least 1, gives the size of a virtual column.
    const int spaceWidth = std::max(1, int(SciText(SCI_TEXTWIDTH, STYLE_DEFAULT, " ")));
    const int x = int(Sci(SCI_POINTXFROMPOSITION, 0, c.pos)) + int(c.virt) * spaceWidth;
    const int y = int(Sci(SCI_POINTYFROMPOSITION, 0, c.pos));
    // A caret outside the viewport's height has no rectangle, so nothing is drawn.
    if (y + height < 0 || y > viewport()->height())
        return {};
    int width = spaceWidth;
    // On a real character the caret is as wide as that character; at a line end or in virtual
    // space it is one space wide.
    if (c.virt == 0 && c.pos < LineEndByte(line0)) {
        const long next = Sci(SCI_POSITIONAFTER, c.pos);
        const int w = int(Sci(SCI_POINTXFROMPOSITION, 0, next)) - x;
        if (w > 0)
            width = w;
    }
    // Nothing in the gutter.
    const int textLeft = GutterPixelWidth();
    // A caret scrolled under the gutter is not drawn.
    if (x < textLeft)
        return {};
    // Insert and overwrite mode each have their own caret shape.
    switch (OverwriteMode() ? m_overwriteCaret : m_insertCaret) {
    case ctVerticalLine: return QRect(x, y, 2, height);
    case ctHorizontalLine: return QRect(x, y + height - 2, width, 2);
    case ctHalfBlock: return QRect(x, y + height / 2, width, height - height / 2);
    case ctBlock: return QRect(x, y, width, height);
    }
    return {};
}

void TSynEdit::ScheduleCaretRefresh()
{
    // Requests made before the queued refresh runs are folded into that one call.
    if (m_caretRefreshQueued)
        return;
    m_caretRefreshQueued = true;
    QMetaObject::invokeMethod(
        this, [this] {
            m_caretRefreshQueued = false;
            RefreshCaret();
        },
        Qt::QueuedConnection);
}

void TSynEdit::RefreshCaret()
{
    // Only the areas of the old and the new caret are repainted, and only when the rectangle
    // changed.
    const QRect now = hasFocus() && m_blinkOn ? CaretRect() : QRect();
    if (now != m_paintedCaret) {
        if (!m_paintedCaret.isEmpty())
            viewport()->update(m_paintedCaret);
        if (!now.isEmpty())
            viewport()->update(now);
    }
    if (hasFocus()) {
        // Each timer tick flips visibility, so half the flash time per tick gives one full blink
        // per flash time; a flash time of 0 keeps the caret steady.
        const int flash = QApplication::cursorFlashTime();
        if (flash > 0) {
            if (!m_blinkTimer->isActive())
                m_blinkTimer->start(flash / 2);
        } else {
            m_blinkTimer->stop();
            m_blinkOn = true;
        }
    }
}

void TSynEdit::BlinkCaret()
{
    // Without focus or blinking the timer stops and the caret is left in its shown state.
    if (!hasFocus() || QApplication::cursorFlashTime() <= 0) {
        m_blinkTimer->stop();
        m_blinkOn = true;
    } else {
        m_blinkOn = !m_blinkOn;
    }
    RefreshCaret();
}

void TSynEdit::focusInEvent(QFocusEvent* e)
{
    QsciScintillaBase::focusInEvent(e);
    m_blinkOn = true;
    RefreshCaret();
}

void TSynEdit::focusOutEvent(QFocusEvent* e)
{
    QsciScintillaBase::focusOutEvent(e);
    // The caret area is repainted so the caret disappears while the editor has no focus.
    m_blinkTimer->stop();
    m_blinkOn = true;
    if (!m_paintedCaret.isEmpty())
        viewport()->update(m_paintedCaret);
}

void TSynEdit::PaintCaret(QPainter& painter)
{
    const QRect r = hasFocus() && m_blinkOn ? CaretRect() : QRect();
    // What is drawn now is recorded, so the next refresh knows which area to repaint to erase it.
    m_paintedCaret = r;
    if (r.isEmpty())
        return;
    painter.save();
    // Filling white in difference mode inverts the pixels beneath, so the caret shows on any
    // background.
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.fillRect(r, Qt::white);
    painter.restore();
}

void TSynEdit::PaintLineNumbers(QPainter& painter, const QRect& area)
{
    const int width = int(Sci(SCI_GETMARGINWIDTHN, kNumberMargin));
    // Nothing to paint when the number margin is hidden or the repainted area lies right of it.
    if (width <= 0 || area.left() >= width)
        return;
    painter.save();
    painter.setClipRect(QRect(0, 0, width, viewport()->height()).intersected(area));
    QFont f(FixedFamilyFor(QString::fromLatin1(kGutterFontName)));
    f.setPixelSize(8);
    painter.setFont(f);
    painter.setPen(palette().color(QPalette::ButtonText));
    const int lines = std::max(1, SciLineCount());
    const long firstVisible = Sci(SCI_GETFIRSTVISIBLELINE);
    // Two extra lines cover lines only partly in view at the top and bottom.
    const long onScreen = Sci(SCI_LINESONSCREEN) + 2;
    for (long v = firstVisible; v < firstVisible + onScreen; ++v) {
        const long line0 = Sci(SCI_DOCLINEFROMVISIBLE, v);
        if (line0 >= lines)
            break;
        const int y = int(Sci(SCI_POINTYFROMPOSITION, 0, LineStartByte(int(line0))));
        const int h = int(Sci(SCI_TEXTHEIGHT, line0));
        // Called only for zero-based numbering, but the offset is still applied here.
        const QString number = QString::number(line0 + (m_gutterZeroStart ? 0 : 1));
        painter.drawText(QRect(0, y, width - kGutterRightOffset, h), Qt::AlignRight | Qt::AlignVCenter, number);
    }
    painter.restore();
}

void TSynEdit::paintEvent(QPaintEvent* e)
{
    // Scintilla draws first; the zero-based line numbers and the caret are painted over it.
    QsciScintillaBase::paintEvent(e);
    QPainter painter(viewport());
    if (m_gutterVisible && m_gutterShowLineNumbers && m_gutterZeroStart)
        PaintLineNumbers(painter, e->rect());
    PaintCaret(painter);
}

void TSynEdit::ShowScrollHint(int value)
{
    // Dragging the thumb shows the lines that will be in view, top to bottom.
    const long top = Sci(SCI_DOCLINEFROMVISIBLE, value) + 1;
    const long bottom = std::min<long>(top + Sci(SCI_LINESONSCREEN) - 1, std::max(1, LineCount()));
    QToolTip::showText(QCursor::pos(), QStringLiteral("%1 - %2").arg(top).arg(bottom), verticalScrollBar());
}
