// The main window's commands that act on the active document: InsertTag and
// the markup commands built on it, case conversion, selection modes, edit,
// window and syntax commands, go to line; editor configuration and command
// states.

#include "app/CommandTable.h"
#include "app/EditForm.h"
#include "app/Forms.h"
#include "app/TarnwickForm.h"
#include "editor/SynEdit.h"
#include "markup/CommonFuncs.h"
#include "platform/Prompts.h"
#include "settings/SyntaxModule.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

// ------------------------------------------------------------------ InsertTag

void TTarnwickForm::InsertTag(const QString& open, const QString& close, bool insertOnly)
{
    // Three cases, each acting on the active document and doing nothing without one. With
    // insertOnly, the selection is replaced by open+close. An empty selection gets both tags with
    // the caret placed between them. A selection is wrapped and stays selected. Tag case follows
    // the module's InsertCase setting, where non-zero means upper case.
    TEditForm* doc = ActiveDocument();
    if (!doc)
        return;
    TSynEdit* e = doc->SynEdit();
    const bool upper = m_module->InsertCase != 0;
    if (insertOnly) {
        // Selected text is replaced, not wrapped; the entity commands pass an empty close, so only
        // open is written.
        e->SetSelectedText(CommonFuncs.ChangeTagCase(open + close, upper));
        return;
    }
    const QString selected = e->SelectedText();
    if (selected.isEmpty()) {
        e->SetSelectedText(CommonFuncs.ChangeTagCase(open + close, upper));
        // Both selection ends move back by close's length from the position reported after
        // insertion; with the caret after '<b></b>', it moves 4 back, between the tags.
        const int p = e->SelectionStart();
        e->SetSelectionStart(p - static_cast<int>(close.size()));
        e->SetSelectionEnd(p - static_cast<int>(close.size()));
        return;
    }
    const int s = e->SelectionStart();
    const int n = static_cast<int>(selected.size());
    // Only the tags go through ChangeTagCase; the user's text is inserted unchanged.
    e->SetSelectedText(CommonFuncs.ChangeTagCase(open, upper) + selected + CommonFuncs.ChangeTagCase(close, upper));
    // Reselects the original text inside the new tags: 'hi' selected at 10 with '<b>' becomes
    // '<b>hi</b>' with the selection 13 to 15, using the lengths of open and selected as passed
    // in.
    e->SetSelectionStart(s + static_cast<int>(open.size()));
    e->SetSelectionEnd(s + static_cast<int>(open.size()) + n);
}

// The markup commands below pass both tags, so they wrap the selection or put the caret between
// the tags.
void TTarnwickForm::FormatBoldExecute() { InsertTag(QStringLiteral("<b>"), QStringLiteral("</b>")); }
void TTarnwickForm::FormatItalicsExecute() { InsertTag(QStringLiteral("<i>"), QStringLiteral("</i>")); }
void TTarnwickForm::FormatUnderlineExecute() { InsertTag(QStringLiteral("<u>"), QStringLiteral("</u>")); }
void TTarnwickForm::FormatStrikethroughExecute() { InsertTag(QStringLiteral("<s>"), QStringLiteral("</s>")); }
void TTarnwickForm::FormatSuperscriptExecute() { InsertTag(QStringLiteral("<sup>"), QStringLiteral("</sup>")); }
void TTarnwickForm::FormatSubscriptExecute() { InsertTag(QStringLiteral("<sub>"), QStringLiteral("</sub>")); }
void TTarnwickForm::FormatAlignLeftExecute() { InsertTag(QStringLiteral("<p align=\"left\">"), QStringLiteral("</p>")); }
void TTarnwickForm::FormatAlignCenterExecute() { InsertTag(QStringLiteral("<center>"), QStringLiteral("</center>")); }
void TTarnwickForm::FormatAlignRightExecute() { InsertTag(QStringLiteral("<p align=\"right\">"), QStringLiteral("</p>")); }
void TTarnwickForm::FormatJustifyExecute() { InsertTag(QStringLiteral("<p align=\"justify\">"), QStringLiteral("</p>")); }
void TTarnwickForm::FormattedTextHeading1Execute() { InsertTag(QStringLiteral("<h1>"), QStringLiteral("</h1>")); }
void TTarnwickForm::FormattedTextHeading2Execute() { InsertTag(QStringLiteral("<h2>"), QStringLiteral("</h2>")); }
void TTarnwickForm::FormattedTextHeading3Execute() { InsertTag(QStringLiteral("<h3>"), QStringLiteral("</h3>")); }
void TTarnwickForm::FormattedTextHeading4Execute() { InsertTag(QStringLiteral("<h4>"), QStringLiteral("</h4>")); }
void TTarnwickForm::FormattedTextHeading5Execute() { InsertTag(QStringLiteral("<h5>"), QStringLiteral("</h5>")); }
void TTarnwickForm::FormattedTextHeading6Execute() { InsertTag(QStringLiteral("<h6>"), QStringLiteral("</h6>")); }
void TTarnwickForm::FormattedTextAddressExecute() { InsertTag(QStringLiteral("<address>"), QStringLiteral("</address>")); }
void TTarnwickForm::FormattedTextBlockQuoteExecute() { InsertTag(QStringLiteral("<blockquote>"), QStringLiteral("</blockquote>")); }
void TTarnwickForm::FormattedTextCitationExecute() { InsertTag(QStringLiteral("<cite>"), QStringLiteral("</cite>")); }
void TTarnwickForm::FormattedTextCodeExecute() { InsertTag(QStringLiteral("<code>"), QStringLiteral("</code>")); }
void TTarnwickForm::FormattedTextMarqueeExecute() { InsertTag(QStringLiteral("<marquee>"), QStringLiteral("</marquee>")); }
void TTarnwickForm::FormattedTextPreformattedTextExecute() { InsertTag(QStringLiteral("<pre>"), QStringLiteral("</pre>")); }
void TTarnwickForm::FormattedTextTypewriterTextExecute() { InsertTag(QStringLiteral("<tt>"), QStringLiteral("</tt>")); }
void TTarnwickForm::InsertLineBreakExecute() { InsertTag(QStringLiteral("<br>"), QString(), true); }
void TTarnwickForm::InsertListItemExecute() { InsertTag(QStringLiteral("<li>"), QStringLiteral("</li>")); }
// The spaces inside the markers leave the caret between them, so typed text is padded from both
// markers.
void TTarnwickForm::InsertCommentExecute() { InsertTag(QStringLiteral("<!-- "), QStringLiteral(" -->")); }
// The entity commands use insertOnly with an empty close: any selection is replaced by the entity.
void TTarnwickForm::SymbolsQuoteExecute() { InsertTag(QStringLiteral("&quot;"), QString(), true); }
void TTarnwickForm::SymbolsAmpersandExecute() { InsertTag(QStringLiteral("&amp;"), QString(), true); }
void TTarnwickForm::SymbolsLessThanExecute() { InsertTag(QStringLiteral("&lt;"), QString(), true); }
void TTarnwickForm::SymbolsGreaterThanExecute() { InsertTag(QStringLiteral("&gt;"), QString(), true); }
void TTarnwickForm::SymbolsPoundSterlingExecute() { InsertTag(QStringLiteral("&pound;"), QString(), true); }
void TTarnwickForm::SymbolsCopyrightExecute() { InsertTag(QStringLiteral("&copy;"), QString(), true); }
void TTarnwickForm::SymbolsTrademarkExecute() { InsertTag(QStringLiteral("&trade;"), QString(), true); }
void TTarnwickForm::SymbolsRegisteredTrademarkExecute() { InsertTag(QStringLiteral("&reg;"), QString(), true); }
void TTarnwickForm::SymbolsDegreeExecute() { InsertTag(QStringLiteral("&deg;"), QString(), true); }
void TTarnwickForm::SymbolsPlusMinusExecute() { InsertTag(QStringLiteral("&plusmn;"), QString(), true); }
void TTarnwickForm::SymbolsQuarterExecute() { InsertTag(QStringLiteral("&frac14;"), QString(), true); }
void TTarnwickForm::SymbolsHalfExecute() { InsertTag(QStringLiteral("&frac12;"), QString(), true); }
void TTarnwickForm::SymbolsThreeQuartersExecute() { InsertTag(QStringLiteral("&frac34;"), QString(), true); }
void TTarnwickForm::SymbolsNonBreakingSpaceExecute() { InsertTag(QStringLiteral("&nbsp;"), QString(), true); }

// ------------------------------------------------------------------ case conversion

void TTarnwickForm::ConvertCaseToUppercaseExecute()
{
    // Converts tag case across the whole document, not just the selection, by replacing the
    // editor's whole text.
    if (TEditForm* doc = ActiveDocument())
        doc->SynEdit()->SetWholeText(CommonFuncs.UpperTagCase(doc->SynEdit()->WholeText()));
}

void TTarnwickForm::ConverCaseToLowercaseExecute()
{
    if (TEditForm* doc = ActiveDocument())
        doc->SynEdit()->SetWholeText(CommonFuncs.LowerTagCase(doc->SynEdit()->WholeText()));
}

// ------------------------------------------------------------------ selection modes

void TTarnwickForm::CheckSelectionMode(int mode)
{
    // Indexed by mode: 0 normal, 1 line, 2 column, which differs from the menu's order. Checking
    // one action of the exclusive group built for these commands unchecks the other two; a mode
    // outside 0 to 2 changes nothing.
    static const char* names[] = {"SelectionNormalAction", "SelectionLineAction", "SelectionColumnAction"};
    if (mode >= 0 && mode < 3)
        if (QAction* a = Action(QString::fromLatin1(names[mode])))
            a->setChecked(true);
}

// Only the active document's editor changes; the check mark is handled by the action group.
void TTarnwickForm::SelectionModeNormalExecute()
{
    if (TEditForm* doc = ActiveDocument())
        doc->SynEdit()->SetSelectionMode(smNormal);
}

void TTarnwickForm::SelectionModeColumnsExecute()
{
    if (TEditForm* doc = ActiveDocument())
        doc->SynEdit()->SetSelectionMode(smColumn);
}

void TTarnwickForm::SelectionModeLinesExecute()
{
    if (TEditForm* doc = ActiveDocument())
        doc->SynEdit()->SetSelectionMode(smLine);
}

// ------------------------------------------------------------------ edit commands

#define TW_EDIT_COMMAND(handler, call)                                                                             \
    void TTarnwickForm::handler()                                                                                  \
    {                                                                                                              \
        if (TEditForm* doc = ActiveDocument())                                                                     \
            doc->SynEdit()->call();                                                                                \
    }
// Each line defines a handler that forwards to the same-named editor method on the active document
// and does nothing when none is open.
TW_EDIT_COMMAND(EditUndoExecute, Undo)
TW_EDIT_COMMAND(EditRedoExecute, Redo)
TW_EDIT_COMMAND(EditCutExecute, Cut)
TW_EDIT_COMMAND(EditCopyExecute, Copy)
TW_EDIT_COMMAND(EditPasteExecute, Paste)
TW_EDIT_COMMAND(EditDeleteExecute, DeleteSelection)
TW_EDIT_COMMAND(EditSelectAllExecute, SelectAll)
#undef TW_EDIT_COMMAND

// ------------------------------------------------------------------ window commands

namespace {
// Collects windows in creation order, leaving out minimised and hidden ones, so tiling follows the
// order the windows were created.
QList<QMdiSubWindow*> Visible(QMdiArea* mdi)
{
    QList<QMdiSubWindow*> out;
    for (QMdiSubWindow* w : mdi->subWindowList(QMdiArea::CreationOrder))
        if (!w->isMinimized() && w->isVisible())
            out.append(w);
    return out;
}

// Tiles the windows that are not minimised in one row or one column; the
// space left at the bottom is kept for minimised windows' icons.
void Tile(QMdiArea* mdi, bool horizontal)
{
    const QList<QMdiSubWindow*> windows = Visible(mdi);
    if (windows.isEmpty())
        return;
    // Works in the viewport's coordinates; 32 pixels come off the bottom when any window, hidden
    // or not, is minimised.
    QRect area = mdi->viewport()->rect();
    bool anyMinimized = false;
    for (QMdiSubWindow* w : mdi->subWindowList())
        anyMinimized = anyMinimized || w->isMinimized();
    if (anyMinimized)
        area.setBottom(area.bottom() - 32);
    const int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* w = windows.at(i);
        // A maximised window is restored first, otherwise it would keep filling the area.
        if (w->isMaximized())
            w->showNormal();
        if (horizontal) {
            // Integer division leaves the remainder to the last window: 700 pixels over 3 windows
            // gives 233, 233 and 234. The vertical case splits widths the same way.
            const int h = area.height() / n;
            w->setGeometry(area.left(), area.top() + i * h, area.width(), i == n - 1 ? area.height() - i * h : h);
        } else {
            const int wd = area.width() / n;
            w->setGeometry(area.left() + i * wd, area.top(), i == n - 1 ? area.width() - i * wd : wd, area.height());
        }
    }
}
} // namespace

void TTarnwickForm::WindowCascadeExecute()
{
    // Uses the area's built-in cascade, while tiling is done by hand.
    m_mdi->cascadeSubWindows();
}

void TTarnwickForm::WindowTileHorzExecute()
{
    Tile(m_mdi, true);
}

void TTarnwickForm::WindowTileVertExecute()
{
    Tile(m_mdi, false);
}

void TTarnwickForm::WindowMinimizeAllExecute()
{
    // The frame activates another child as each one goes down; that must not
    // bring a minimised one back up.
    const QList<TEditForm*> docs = Documents();
    m_suppressActivationHook = true;
    // Minimises from the last document to the first.
    for (int i = docs.size() - 1; i >= 0; --i)
        docs.at(i)->showMinimized();
    m_suppressActivationHook = false;
}

void TTarnwickForm::WindowArrangeIconsExecute()
{
    // Lays out minimised windows left to right along the viewport's bottom edge, in creation
    // order. When the next one would pass the right edge and the row is not empty, a new row
    // starts one window height higher. With a width of 400 and 160-pixel icons, the third starts a
    // new row. Each window is moved so its bottom edge sits on y.
    const QRect area = m_mdi->viewport()->rect();
    int x = 0;
    int y = area.bottom();
    for (QMdiSubWindow* w : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
        if (!w->isMinimized())
            continue;
        const QSize s = w->size();
        if (x + s.width() > area.width() && x > 0) {
            x = 0;
            y -= s.height();
        }
        w->move(x, y - s.height() + 1);
        x += s.width();
    }
}

// ------------------------------------------------------------------ syntax commands

void TTarnwickForm::SetSyntax(QObject* highlighter)
{
    // Does nothing without an active document. The web preview tab is disabled for highlighters
    // that TEditForm::WebPreviewAllowed rejects; an empty list enables every tab again.
    TEditForm* doc = ActiveDocument();
    if (!doc)
        return;
    doc->SynEdit()->SetHighlighter(highlighter);
    doc->SetDisabledTabs(TEditForm::WebPreviewAllowed(highlighter) ? QStringList()
                                                                   : QStringList{QStringLiteral("Web Preview")});
}

void TTarnwickForm::ViewCSSSyntaxExecute() { SetSyntax(m_module->SyntaxCSS); }
void TTarnwickForm::ViewHTMLSyntaxExecute() { SetSyntax(m_module->SyntaxHTML); }
void TTarnwickForm::ViewJavaScriptSyntaxExecute() { SetSyntax(m_module->SyntaxJavaScript); }
void TTarnwickForm::ViewPerlSyntaxExecute() { SetSyntax(m_module->SyntaxPerl); }
// PHP uses the module's MultiSyntax highlighter rather than a single-language one.
void TTarnwickForm::ViewPHPSyntaxExecute() { SetSyntax(m_module->MultiSyntax); }
void TTarnwickForm::ViewVBScriptSyntaxExecute() { SetSyntax(m_module->SyntaxVBScript); }
void TTarnwickForm::ViewXMLSyntaxExecute() { SetSyntax(m_module->SyntaxXML); }

// ------------------------------------------------------------------ go to line

void TTarnwickForm::SearchGoToLineExecute()
{
    TEditForm* doc = ActiveDocument();
    if (!doc)
        return;
    // FormShow runs before each showing; nothing happens when the dialog is cancelled or its
    // LineNumber is -1.
    m_goToLine->FormShow();
    if (Prompts::Current().Exec(m_goToLine) != QDialog::Accepted)
        return;
    if (m_goToLine->LineNumber() == -1)
        return;
    const int line = m_goToLine->LineNumber();
    TSynEdit* e = doc->SynEdit();
    // Goes to the start of the chosen line and returns focus to the editor.
    e->SetCaretLine(line);
    e->SetCaretColumn(1);
    e->setFocus();
}

// ------------------------------------------------------------------ editor configuration

namespace {
// Maps stored caret codes 0 to 3 to a shape; any other code returns false and the caller leaves
// that caret as it is.
bool CaretShape(int code, TSynEditCaretType* shape)
{
    switch (code) {
    case 0: *shape = ctHorizontalLine; return true;
    case 1: *shape = ctVerticalLine; return true;
    case 2: *shape = ctBlock; return true;
    case 3: *shape = ctHalfBlock; return true;
    default: return false;
    }
}
} // namespace

// Codes 0 to 6 follow the order of the View menu's syntax commands; any other code gives nullptr
// and no default highlighter is applied.
static QObject* DefaultHighlighterFor(TSyntaxModule* m, int code)
{
    switch (code) {
    case 0: return m->SyntaxCSS;
    case 1: return m->SyntaxHTML;
    case 2: return m->SyntaxJavaScript;
    case 3: return m->SyntaxPerl;
    case 4: return m->MultiSyntax;
    case 5: return m->SyntaxVBScript;
    case 6: return m->SyntaxXML;
    default: return nullptr;
    }
}

// Copies the module's editor settings onto one document's editor; with applyDefault false, the
// document's current highlighter is kept.
void TTarnwickForm::ApplyEditorSettings(TEditForm* document, bool applyDefault)
{
    TSynEdit* e = document->SynEdit();
    const TSyntaxModule* m = m_module;
    e->SetFontName(m->FontName);
    e->SetFontSize(m->FontSize);
    TSynEditCaretType shape;
    if (CaretShape(m->InsertCursor, &shape))
        e->SetInsertCaret(shape);
    if (CaretShape(m->OverwriteCursor, &shape))
        e->SetOverwriteCaret(shape);
    // A bit mask: 1 for horizontal, 2 for vertical, so both give 3 and neither 0.
    e->SetScrollBars((m->HorzScrollbars ? 1 : 0) + (m->VertScrollbars ? 2 : 0));
    if (applyDefault)
        if (QObject* h = DefaultHighlighterFor(m_module, m->DefaultHigh))
            e->SetHighlighter(h);
    e->SetGutterVisible(m->ShowGutter);
    e->SetGutterAutoSize(m->AutoSize);
    e->SetGutterWidth(m->GutterSize);
    // The stored gutter colour is used only when SetColor is on; otherwise the gutter takes
    // clBtnFace.
    e->SetGutterColor(ColorToQColor(m->SetColor ? static_cast<TColor>(m->GutterColor) : clBtnFace));
    e->SetGutterZeroStart(m->ZeroStart);
    e->SetGutterShowLineNumbers(m->LineNumbers);
    e->SetGutterDigitCount(m->MinDigits);
    // Written only when it differs from the editor's current value.
    if (e->EnhanceHomeKey() != m->HomeKey)
        e->SetEnhanceHomeKey(m->HomeKey);
    e->SetTabWidth(m->TabWidth);
}

// documents switches every command named by DocumentCommandNames plus the close-file link, and
// windows switches those named by WindowCommandNames; names without an action are skipped. A
// command with no bound handler stays disabled whatever is passed, because the command table
// re-disables it.
void TTarnwickForm::UpdateCommandStates(bool documents, bool windows)
{
    for (const QString& name : TCommandTable::DocumentCommandNames())
        if (QAction* a = Action(name))
            a->setEnabled(documents);
    if (m_closeFileLink)
        m_closeFileLink->setEnabled(documents);
    for (const QString& name : TCommandTable::WindowCommandNames())
        if (QAction* a = Action(name))
            a->setEnabled(windows);
}
