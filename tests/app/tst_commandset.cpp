// Commands on the active document: InsertTag and the markup commands, case
// conversion, keys against the editor, go to line, editor configuration and
// command states.

#include "AppFixture.h"
#include "app/CommandTable.h"
#include "app/Forms.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QToolButton>
#include <QSignalSpy>
#include <QTabBar>

class TestCommandSet : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void insertTag_data();
    void insertTag();
    void markupCommandsTable_data();
    void markupCommandsTable();
    void noActiveDocumentDoesNothing();
    void caseConversion();
    void keys();
    void previewPageDisablesDocumentCommands();
    void goToLine_data();
    void goToLine();
    void lineNumberConversion_data();
    void lineNumberConversion();
    void applyEditorSettings();
    void syntaxCommands();
    void selectionModes();
    void editCommandsWithFocusElsewhere();
    void windowCommands();

private:
    // Dereferences the active document without a check, so it is only valid while a document is
    // open; noActiveDocumentDoesNothing never calls it after closing its document.
    TSynEdit* Editor() { return m_app->main->ActiveDocument()->SynEdit(); }
    std::unique_ptr<AppFolders> m_folders;
    std::unique_ptr<RunningApp> m_app;
};

// Runs before each test. The folders come first because constructing AppFolders points
// TARNWICK_CONFIG_HOME and TARNWICK_PROGRAM_FOLDER at fresh temporary folders. The quiet settings
// are written before Start so start-up finds them and shows no splash or tips. After init exactly
// one document is open; windowCommands counts on this when it expects three after two more.
void TestCommandSet::init()
{
    m_folders = std::make_unique<AppFolders>();
    m_folders->WriteQuietSettings();
    m_app = std::make_unique<RunningApp>();
    m_app->Start();
    m_app->NewDocument();
}

// Resets the application before the folders, so the program is torn down while its config and
// program folders still exist.
void TestCommandSet::cleanup()
{
    m_app.reset();
    m_folders.reset();
}

// Selection positions count from 1, and a line break takes two positions. Each row gives the text
// and selection before InsertTag, and the text and selection expected afterwards.
void TestCommandSet::insertTag_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart"); // linear positions; equal: nothing selected
    QTest::addColumn<int>("selEnd");
    QTest::addColumn<int>("insertCase");
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("close");
    QTest::addColumn<bool>("insertOnly");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("afterStart");
    QTest::addColumn<int>("afterEnd");

    // With nothing selected both tags go in at the caret, and the caret ends up between them. For
    // "ab" with the caret at 2 (between a and b), the caret lands at 2 + 3 = 5, just after "<b>".
    QTest::newRow("bold, nothing selected") << "ab" << 2 << 2 << 0 << "<b>" << "</b>" << false
                                            << "a<b></b>b\r\n" << 5 << 5;
    // InsertCase 1 puts the tag in upper case, and the selection stays on the wrapped text.
    // Positions 1 to 6 cover all five letters of "Hello", so they become 1 + 3 = 4 to 6 + 3 = 9.
    QTest::newRow("bold upper, selection") << "Hello" << 1 << 6 << 1 << "<b>" << "</b>" << false
                                           << "<B>Hello</B>\r\n" << 4 << 9;
    // Only the tag and attribute names are raised; the quoted value stays "left". The open tag is
    // 16 characters long, so the selection moves to 17 to 22.
    QTest::newRow("align left upper keeps the value") << "Hello" << 1 << 6 << 1 << "<p align=\"left\">" << "</p>"
                                                      << false << "<P ALIGN=\"left\">Hello</P>\r\n" << 17 << 22;
    // Markup already inside the selection keeps its case; only the inserted tags follow
    // InsertCase.
    QTest::newRow("selected markup not normalised") << "<i>x</i>" << 1 << 9 << 1 << "<b>" << "</b>" << false
                                                    << "<B><i>x</i></B>\r\n" << 4 << 12;
    // Positions 2 to 8 cover "ne", the two-position line break and "tw". Both ends shift by the
    // three characters of "<b>", giving 5 and 11.
    QTest::newRow("two-line selection") << "one\r\ntwo" << 2 << 8 << 0 << "<b>" << "</b>" << false
                                        << "o<b>ne\r\ntw</b>o\r\n" << 5 << 11;
    // With insertOnly the selection (3 to 7, "word") is replaced and close is ignored. The caret
    // goes after the inserted text at 3 + 6 = 9 with nothing selected.
    QTest::newRow("insert replaces the selection") << "a word b" << 3 << 7 << 0 << "&copy;" << "" << true
                                                   << "a &copy; b\r\n" << 9 << 9;
    // On an empty text the caret sits between the two spaces, at 1 + 5 = 6, ready for the comment
    // body.
    QTest::newRow("comment, caret between the spaces") << "" << 1 << 1 << 0 << "<!-- " << " -->" << false
                                                       << "<!--  -->\r\n" << 6 << 6;
    // The row name notwithstanding, InsertCase 1 still raises an inserted tag: "<br>" becomes
    // "<BR>", and the caret ends at 2 + 4 = 6.
    QTest::newRow("insert upper entity unchanged") << "x" << 2 << 2 << 1 << "<br>" << "" << true << "x<BR>\r\n" << 6 << 6;
}

// Besides the text and selection, this checks that the editor signalled a change and that the
// document title gained the '*' marker. It then checks that a single Undo restores the original
// text, which comes back with CRLF appended unless it was empty.
void TestCommandSet::insertTag()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selEnd);
    QFETCH(int, insertCase);
    QFETCH(QString, open);
    QFETCH(QString, close);
    QFETCH(bool, insertOnly);
    QFETCH(QString, result);
    QFETCH(int, afterStart);
    QFETCH(int, afterEnd);

    TSynEdit* e = Editor();
    e->SetWholeText(text);
    e->SetSelectionStart(selStart);
    e->SetSelectionEnd(selEnd);
    m_app->main->Module()->InsertCase = insertCase;
    QSignalSpy changes(e, &TSynEdit::OnChange);
    m_app->main->InsertTag(open, close, insertOnly);
    QCOMPARE(e->WholeText(), result);
    QCOMPARE(e->SelectionStart(), afterStart);
    QCOMPARE(e->SelectionEnd(), afterEnd);
    QVERIFY(changes.count() >= 1);
    QVERIFY(m_app->main->ActiveDocument()->windowTitle().endsWith(QLatin1Char('*')));
    // One undo step takes the whole insertion back.
    e->Undo();
    QCOMPARE(e->WholeText(), text.isEmpty() ? QString() : text + QStringLiteral("\r\n"));
}

void TestCommandSet::markupCommandsTable_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("result");
    QTest::newRow("italic") << "FormatItalicsAction" << "<i>w</i>";
    QTest::newRow("strike") << "FormatStrikethroughAction" << "<s>w</s>";
    QTest::newRow("center") << "FormatAlignCenterAction" << "<center>w</center>";
    QTest::newRow("justify") << "FormatJustifyAction" << "<p align=\"justify\">w</p>";
    QTest::newRow("h6") << "TextHeading6Action" << "<h6>w</h6>";
    QTest::newRow("marquee") << "TextMarqueeAction" << "<marquee>w</marquee>";
    QTest::newRow("list item") << "InsertListItemAction" << "<li>w</li>";
    QTest::newRow("break replaces") << "InsertBreakAction" << "<br>";
    QTest::newRow("three quarters") << "SymbolsThreeQuartersAction" << "&frac34;";
    QTest::newRow("pound") << "SymbolsPoundAction" << "&pound;";
}

// Each command wraps the selected "w" in its tags. For the break and symbol rows the command only
// inserts, so its text replaces the "w".
void TestCommandSet::markupCommandsTable()
{
    QFETCH(QString, action);
    QFETCH(QString, result);
    TSynEdit* e = Editor();
    e->SetWholeText(QStringLiteral("w"));
    e->SetSelectionStart(1);
    e->SetSelectionEnd(2);
    m_app->main->Action(action)->trigger();
    QCOMPARE(e->WholeText(), result + QStringLiteral("\r\n"));
}

// After the only document is closed, commands called directly must return quietly: no text to
// change and no Go To Line dialog shown.
void TestCommandSet::noActiveDocumentDoesNothing()
{
    m_app->main->ActiveDocument()->close();
    QVERIFY(!m_app->main->ActiveDocument());
    m_app->main->InsertTag(QStringLiteral("<b>"), QStringLiteral("</b>"), false);
    m_app->main->ConvertCaseToUppercaseExecute();
    m_app->main->SearchGoToLineExecute();
    QVERIFY(m_app->prompts.dialogsShown.isEmpty());
}

// The selection covers only part of the first tag, yet the expected result converts every tag and
// attribute name in the text. Attribute values and element text keep their case. The selection is
// dropped with the caret at 1, the document stays unmodified with no '*', and Undo does not bring
// the old case back.
void TestCommandSet::caseConversion()
{
    TSynEdit* e = Editor();
    e->SetWholeText(QStringLiteral("<a href=\"x.html\">Link</a>\r\n<td align=center>"));
    e->SetSelectionStart(3);
    e->SetSelectionEnd(8);
    m_app->main->Action(QStringLiteral("CaseUpperAction"))->trigger();
    QCOMPARE(e->WholeText(), QStringLiteral("<A HREF=\"x.html\">Link</A>\r\n<TD ALIGN=center>\r\n"));
    QCOMPARE(e->SelectedText(), QString());
    QCOMPARE(e->SelectionStart(), 1);
    QVERIFY(!e->IsModified());
    QVERIFY(!m_app->main->ActiveDocument()->windowTitle().endsWith(QLatin1Char('*')));
    e->Undo();
    QCOMPARE(e->WholeText(), QStringLiteral("<A HREF=\"x.html\">Link</A>\r\n<TD ALIGN=center>\r\n"));
    m_app->main->Action(QStringLiteral("CaseLowerAction"))->trigger();
    QCOMPARE(e->WholeText(), QStringLiteral("<a href=\"x.html\">Link</a>\r\n<td align=center>\r\n"));
}

// The main window must be active, because the command keys work only in the focused window.
void TestCommandSet::keys()
{
    TTarnwickForm* main = m_app->main;
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    TSynEdit* e = Editor();
    e->setFocus();
    e->SetWholeText(QStringLiteral("word"));
    e->SetSelectionStart(1);
    e->SetSelectionEnd(5);
    QTest::keyClick(e, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(e->WholeText(), QStringLiteral("<b>word</b>\r\n"));
    QCOMPARE(e->SelectedText(), QStringLiteral("word"));

    // "<b>word</b>" is 11 characters, so position 12 is the end of the line, where Shift+Space
    // adds the non-breaking space entity.
    e->SetSelectionStart(12);
    QTest::keyClick(e, Qt::Key_Space, Qt::ShiftModifier);
    QCOMPARE(e->WholeText(), QStringLiteral("<b>word</b>&nbsp;\r\n"));

    // No find or print commands exist: their keys change nothing.
    const QString before = e->WholeText();
    const int documents = main->Documents().size();
    QTest::keyClick(e, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_F3);
    QTest::keyClick(e, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(e->WholeText(), before);
    QCOMPARE(main->Documents().size(), documents);
    QVERIFY(m_app->prompts.messages.isEmpty());

    // Ctrl+N belongs to File New, not to the editor's insert-line key.
    QTest::keyClick(e, Qt::Key_N, Qt::ControlModifier);
    // File New made a new active document, so Editor() now returns that document's editor.
    QCOMPARE(main->Documents().size(), documents + 1);

    // Ctrl+D is the Delete command's key while the command is enabled.
    TSynEdit* fresh = Editor();
    fresh->setFocus();
    fresh->SetWholeText(QStringLiteral("abc"));
    fresh->SetSelectionStart(1);
    fresh->SetSelectionEnd(2);
    // Positions 1 to 2 select "a", so the Delete command leaves "bc".
    QTest::keyClick(fresh, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(fresh->WholeText(), QStringLiteral("bc\r\n"));

    // The key of a disabled command reaches the editor: Ctrl+N inserts a line there.
    main->Action(QStringLiteral("FileNewAction"))->setEnabled(false);
    // With File New disabled, no document is added and the editor's own binding inserts a line,
    // taking the line count to 2.
    QTest::keyClick(fresh, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(main->Documents().size(), documents + 1);
    QCOMPARE(fresh->LineCount(), 2);
}

// Switching the document to its preview page must disable every document command while window
// commands and File New stay on. Returning to the code page turns the document commands back on.
void TestCommandSet::previewPageDisablesDocumentCommands()
{
    TEditForm* doc = m_app->main->ActiveDocument();
    doc->SelectTab(TEditForm::WebPreviewPage);
    QCOMPARE(doc->ActivePage(), int(TEditForm::WebPreviewPage));
    for (const QString& name : TCommandTable::DocumentCommandNames())
        QVERIFY2(!m_app->main->Action(name)->isEnabled(), qPrintable(name));
    QVERIFY(m_app->main->Action(QStringLiteral("WindowTileVertAction"))->isEnabled());
    QVERIFY(m_app->main->Action(QStringLiteral("FileNewAction"))->isEnabled());
    doc->SelectTab(TEditForm::CodePage);
    QVERIFY(m_app->main->Action(QStringLiteral("FormatBoldAction"))->isEnabled());
    // Commands without a handler never come on.
    QVERIFY(!m_app->main->Action(QStringLiteral("SearchFindAction"))->isEnabled());
    QVERIFY(!m_app->main->Action(QStringLiteral("FilePrintAdvancedAction"))->isEnabled());
}

void TestCommandSet::goToLine_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("errors");
    QTest::newRow("third") << "3" << true << 3 << 0;
    QTest::newRow("zero") << "0" << true << 1 << 0;
    QTest::newRow("negative") << "-7" << true << 1 << 0;
    QTest::newRow("beyond the end") << "99" << true << 5 << 0;
    QTest::newRow("hexadecimal") << "$4" << true << 4 << 0;
    QTest::newRow("letters") << "abc" << true << 2 << 1;
    QTest::newRow("minus one") << "-1" << true << 2 << 0;
    QTest::newRow("cancelled") << "4" << false << 2 << 0;
}

void TestCommandSet::goToLine()
{
    QFETCH(QString, typed);
    QFETCH(bool, accept);
    QFETCH(int, line);
    QFETCH(int, errors);
    TSynEdit* e = Editor();
    e->SetWholeText(QStringLiteral("l1\r\nline2\r\nl3\r\nl4\r\nl5"));
    e->SetCaretLine(2);
    e->SetCaretColumn(3);
    // The answer runs when the dialog opens. It checks that the LineNumberEdit field starts empty,
    // types the row's text, and accepts or rejects; typed and accept are captured by reference and
    // are still alive because the command runs before the test returns.
    m_app->prompts.dialogAnswers.enqueue([&](QDialog* d) {
        auto* edit = d->findChild<QLineEdit*>(QStringLiteral("LineNumberEdit"));
        Q_ASSERT(edit && edit->text().isEmpty());
        edit->setText(typed);
        return accept ? QDialog::Accepted : QDialog::Rejected;
    });
    m_app->main->Action(QStringLiteral("SearchGoToAction"))->trigger();
    QCOMPARE(m_app->prompts.dialogsShown, QStringList({QStringLiteral("GoToLineForm")}));
    QCOMPARE(e->CaretLine(), line);
    QCOMPARE(m_app->prompts.messages.size(), errors);
    if (errors)
        QCOMPARE(m_app->prompts.messages.first().text, QStringLiteral("You didn't specify a valid line number"));
    // A move sends the caret to column 1 of the target line; when the line stays at 2 the column
    // stays at 3.
    QCOMPARE(e->CaretColumn(), line == 2 ? 3 : 1);
}

// An optional sign may precede an optional '$' hex prefix, so "-$10" is -16 and "$1F" is 31. Empty
// text, a lone sign, a lone '$', trailing letters and values beyond int range (99999999999 exceeds
// 2147483647) are all refused.
void TestCommandSet::lineNumberConversion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "42" << true << 42;
    QTest::newRow("plus") << "+5" << true << 5;
    QTest::newRow("hex") << "$1F" << true << 31;
    QTest::newRow("negative hex") << "-$10" << true << -16;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("dollar only") << "$" << false << 0;
    QTest::newRow("trailing letters") << "12ab" << false << 0;
    QTest::newRow("too big") << "99999999999" << false << 0;
}

void TestCommandSet::lineNumberConversion()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    int got = 0;
    QCOMPARE(TGoToLineForm::ParseInteger(text, &got), ok);
    if (ok)
        QCOMPARE(got, value);
}

// InsertCursor 3 maps to ctHalfBlock and OverwriteCursor 1 to ctVerticalLine. An out-of-range 7
// leaves the last caret shape in place rather than resetting it.
void TestCommandSet::applyEditorSettings()
{
    TSyntaxModule* m = m_app->main->Module();
    TEditForm* doc = m_app->main->ActiveDocument();
    TSynEdit* e = doc->SynEdit();
    QCOMPARE(e->InsertCaret(), ctHorizontalLine);
    m->InsertCursor = 3;
    m->OverwriteCursor = 1;
    m->TabWidth = 5;
    m_app->main->ApplyEditorSettings(doc, false);
    QCOMPARE(e->InsertCaret(), ctHalfBlock);
    QCOMPARE(e->OverwriteCaret(), ctVerticalLine);
    QCOMPARE(e->TabWidth(), 5);
    m->InsertCursor = 7;
    m_app->main->ApplyEditorSettings(doc, false);
    QCOMPARE(e->InsertCaret(), ctHalfBlock);

    // A new document with the PHP default keeps its "Web Preview" tab.
    m->DefaultHigh = 4;
    TEditForm* php = m_app->NewDocument();
    QCOMPARE(php->SynEdit()->Highlighter(), m->MultiSyntax);
    QVERIFY(php->EditTabSet()->isTabEnabled(TEditForm::WebPreviewPage));
    m->DefaultHigh = 7;
    TEditForm* plain = m_app->NewDocument();
    QCOMPARE(plain->SynEdit()->Highlighter(), m->SyntaxHTML);

    // The gutter takes the button-face colour unless "SetColor" is on.
    m->GutterColor = 0x000000FF;
    m->SetColor = false;
    m_app->main->ApplyEditorSettings(plain, false);
    QCOMPARE(plain->SynEdit()->GutterColor(), plain->palette().color(QPalette::Button));
    m->SetColor = true;
    m_app->main->ApplyEditorSettings(plain, false);
    QCOMPARE(plain->SynEdit()->GutterColor(), QColor(255, 0, 0));

    // With only the vertical bar on, ScrollBars reports 2, and HomeKey off turns off
    // EnhanceHomeKey.
    m->HorzScrollbars = false;
    m->VertScrollbars = true;
    m->HomeKey = false;
    m_app->main->ApplyEditorSettings(plain, false);
    QCOMPARE(plain->SynEdit()->ScrollBars(), 2);
    QVERIFY(!plain->SynEdit()->EnhanceHomeKey());
}

// Each View syntax command swaps the active document's highlighter. Of these rows, only HTML and
// XML leave the preview tab enabled.
void TestCommandSet::syntaxCommands()
{
    TEditForm* doc = m_app->main->ActiveDocument();
    TSyntaxModule* m = m_app->main->Module();
    const struct {
        const char* action;
        QObject* highlighter;
        bool preview;
    } rows[] = {
        {"ViewCSSAction", m->SyntaxCSS, false},          {"ViewHTMLAction", m->SyntaxHTML, true},
        {"ViewJScriptAction", m->SyntaxJavaScript, false}, {"ViewPerlAction", m->SyntaxPerl, false},
        {"ViewPHPAction", m->MultiSyntax, false},        {"ViewVBScriptAction", m->SyntaxVBScript, false},
        {"ViewXMLAction", m->SyntaxXML, true},
    };
    for (const auto& row : rows) {
        m_app->main->Action(QString::fromLatin1(row.action))->trigger();
        QCOMPARE(doc->SynEdit()->Highlighter(), row.highlighter);
        QCOMPARE(doc->EditTabSet()->isTabEnabled(TEditForm::WebPreviewPage), row.preview);
    }
}

// The checked selection-mode command follows the active document. A new document starts in normal
// mode, and reactivating the first document re-checks its column mode even after the other
// document chose line mode.
void TestCommandSet::selectionModes()
{
    TEditForm* doc = m_app->main->ActiveDocument();
    m_app->main->Action(QStringLiteral("SelectionColumnAction"))->trigger();
    QCOMPARE(int(doc->SynEdit()->SelectionMode()), int(smColumn));
    QVERIFY(m_app->main->Action(QStringLiteral("SelectionColumnAction"))->isChecked());
    QVERIFY(!m_app->main->Action(QStringLiteral("SelectionNormalAction"))->isChecked());
    // Activating another document checks its own mode.
    TEditForm* other = m_app->NewDocument();
    QCOMPARE(int(other->SynEdit()->SelectionMode()), int(smNormal));
    QVERIFY(m_app->main->Action(QStringLiteral("SelectionNormalAction"))->isChecked());
    m_app->main->Action(QStringLiteral("SelectionLineAction"))->trigger();
    m_app->main->MdiArea()->setActiveSubWindow(doc);
    QVERIFY(m_app->main->Action(QStringLiteral("SelectionColumnAction"))->isChecked());
}

// With focus on the task panel button the edit commands still act on the active document's editor.
// Undo takes back only the second paste, and Redo restores it. Deleting positions 1 to 7 ("hello
// ") then leaves "worldhello world".
void TestCommandSet::editCommandsWithFocusElsewhere()
{
    TSynEdit* e = Editor();
    e->SetWholeText(QStringLiteral("hello world"));
    m_app->main->TaskPanelButton()->setFocus();
    m_app->main->Action(QStringLiteral("EditSelectAllAction"))->trigger();
    QCOMPARE(e->SelectedText(), QStringLiteral("hello world"));
    m_app->main->Action(QStringLiteral("EditCutAction"))->trigger();
    QCOMPARE(e->WholeText(), QString());
    m_app->main->Action(QStringLiteral("EditPasteAction"))->trigger();
    m_app->main->Action(QStringLiteral("EditPasteAction"))->trigger();
    QCOMPARE(e->WholeText(), QStringLiteral("hello worldhello world\r\n"));
    m_app->main->Action(QStringLiteral("EditUndoAction"))->trigger();
    QCOMPARE(e->WholeText(), QStringLiteral("hello world\r\n"));
    m_app->main->Action(QStringLiteral("EditRedoAction"))->trigger();
    e->SetSelectionStart(1);
    e->SetSelectionEnd(7);
    m_app->main->Action(QStringLiteral("EditDeleteAction"))->trigger();
    QCOMPARE(e->WholeText(), QStringLiteral("worldhello world\r\n"));
}

// Tiling three windows gives each one the full width (horizontal) or full height (vertical), and
// at most a third of the other dimension plus 2 pixels of slack. Arrange lines up minimised
// windows along the bottom edge, each at its own x position.
void TestCommandSet::windowCommands()
{
    TTarnwickForm* main = m_app->main;
    m_app->NewDocument();
    m_app->NewDocument();
    const QList<TEditForm*> docs = main->Documents();
    QCOMPARE(docs.size(), 3);
    const QRect area = main->MdiArea()->viewport()->rect();

    main->Action(QStringLiteral("WindowTileHorzAction"))->trigger();
    for (TEditForm* d : docs) {
        QCOMPARE(d->width(), area.width()); // one above the other, full width
        QVERIFY(d->height() <= area.height() / 3 + 2);
    }
    main->Action(QStringLiteral("WindowTileVertAction"))->trigger();
    for (TEditForm* d : docs) {
        QCOMPARE(d->height(), area.height()); // side by side, full height
        QVERIFY(d->width() <= area.width() / 3 + 2);
    }
    main->Action(QStringLiteral("WindowCascadeAction"))->trigger();
    QVERIFY(docs.at(0)->pos() != docs.at(1)->pos());

    main->Action(QStringLiteral("WindowMinimizeAction"))->trigger();
    for (TEditForm* d : docs)
        QVERIFY(d->isMinimized());
    main->Action(QStringLiteral("WindowArrangeAction"))->trigger();
    QSet<int> xs;
    for (TEditForm* d : docs) {
        QVERIFY(d->geometry().bottom() <= area.bottom());
        QVERIFY(d->geometry().bottom() >= area.bottom() - d->height());
        xs.insert(d->x());
    }
    QCOMPARE(xs.size(), 3); // side by side along the bottom
}

QTEST_MAIN(TestCommandSet)
#include "tst_commandset.moc"
