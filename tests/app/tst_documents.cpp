// Document windows: file types, open and save, the modified marker and the
// save-changes question on every road that closes a document.

#include "AppFixture.h"
#include "app/WindowTaskBar.h"
#include "editor/HighlighterLexer.h"

#include <Qsci/qscilexer.h>

#include <QAction>
#include <QStackedWidget>
#include <QMdiArea>
#include <QTabBar>

namespace {
// The file is truncated, so rewriting a path with shorter bytes leaves no old tail. A failed
// QVERIFY here returns only from this helper, and the calling test goes on with the failure
// recorded.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// An unreadable or missing file yields an empty array, so a comparison against expected content
// fails instead of throwing.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A document offers the web preview only when that page of its tab set is enabled, which depends
// on the file type.
bool WebPreviewEnabled(TEditForm* doc)
{
    return doc->EditTabSet()->isTabEnabled(TEditForm::WebPreviewPage);
}

// The %1 is filled with the document's title without the modified star, or with Untitled for a
// document never saved.
const QString kQuestion = QStringLiteral("Do you want to save changes to %1?");
} // namespace

// Qt Test runs each private slot as a test function, calling init before and cleanup after every
// one, so each function starts with fresh folders, a fresh document directory and a newly started
// program.
class TestDocuments : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newDocument();
    void fileTypes_data();
    void fileTypes();
    void saveAsSwitchesTheFileType();
    void modifiedMarker();
    void saveFailureKeepsTheMarker();
    void openFailureLeavesNoWindow();
    void closeQuestion_data();
    void closeQuestion();
    void closeQuestionNotAskedWithoutChanges();
    void cancelledSaveDialogKeepsTheDocument();
    void closeAllAsksFromLastToFirst();
    void exitAsksEachDocumentOnce();
    void cancelledExitAsksAgainLater();
    void saveAll();
    void openSeveralFilesAndPreviewFileName();
    void typingIsAutoCorrected();
    void phpDocumentsDrawMarkersOnlyForPhpBlocks();

private:
    std::unique_ptr<AppFolders> m_folders;
    std::unique_ptr<RunningApp> m_app;
    // Every document path these functions build lives in this temporary directory, so it is
    // removed with the directory after each function.
    std::unique_ptr<QTemporaryDir> m_docs;
    // Joins a bare file name onto the temporary directory's path, giving the absolute path the
    // program reports as FileName.
    QString Doc(const QString& name) const { return m_docs->filePath(name); }
};

void TestDocuments::init()
{
    m_folders = std::make_unique<AppFolders>();
    // The settings are written before Start so they are already on disk when the program starts.
    m_folders->WriteQuietSettings();
    m_docs = std::make_unique<QTemporaryDir>();
    m_app = std::make_unique<RunningApp>();
    m_app->Start();
}

void TestDocuments::cleanup()
{
    // The program is destroyed first, so it is gone before the folders and the temporary documents
    // it used are deleted.
    m_app.reset();
    m_folders.reset();
    m_docs.reset();
}

void TestDocuments::newDocument()
{
    TEditForm* doc = m_app->NewDocument();
    QCOMPARE(doc->windowTitle(), QStringLiteral("Untitled"));
    // A fresh document gets the HTML highlighter, which is also why its web preview tab is
    // enabled.
    QCOMPARE(doc->SynEdit()->Highlighter(), m_app->main->Module()->SyntaxHTML);
    QVERIFY(WebPreviewEnabled(doc));
    QVERIFY(m_app->main->Action(QStringLiteral("FileSaveAction"))->isEnabled());
    QCOMPARE(m_app->main->WindowTaskBar()->ButtonOf(doc)->text(), QStringLiteral("Untitled"));
}

void TestDocuments::fileTypes_data()
{
    // An empty highlighter name means the document gets no highlighter at all, and preview says
    // whether the web preview tab stays enabled.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("highlighter");
    QTest::addColumn<bool>("preview");
    QTest::newRow("html") << "index.html" << "SyntaxHTML" << true;
    // The upper-case rows show that extensions are matched without regard to case.
    QTest::newRow("HTM upper") << "OLD.HTM" << "SyntaxHTML" << true;
    QTest::newRow("php mixed case") << "Page.PHP" << "MultiSyntax" << false;
    QTest::newRow("inc") << "lib.inc" << "MultiSyntax" << false;
    QTest::newRow("css") << "site.css" << "SyntaxCSS" << false;
    QTest::newRow("perl cgi") << "run.cgi" << "SyntaxPerl" << false;
    QTest::newRow("vbs") << "a.vbs" << "SyntaxVBScript" << false;
    QTest::newRow("js") << "app.js" << "SyntaxJavaScript" << false;
    QTest::newRow("xslt") << "t.xslt" << "SyntaxXML" << true;
    QTest::newRow("text") << "notes.txt" << "" << false;
    QTest::newRow("no extension") << "README" << "" << false;
}

void TestDocuments::fileTypes()
{
    QFETCH(QString, name);
    QFETCH(QString, highlighter);
    QFETCH(bool, preview);
    // The content ends in CRLF, and the later comparison checks that loading keeps it byte for
    // byte.
    WriteFile(Doc(name), "text\r\n");
    TEditForm* doc = m_app->OpenDocument(Doc(name));
    QCOMPARE(doc->FileName, Doc(name));
    QCOMPARE(doc->windowTitle(), name);
    TSyntaxModule* m = m_app->main->Module();
    // Stays null for the rows with an empty name, since plain text and files without an extension
    // get no highlighter.
    QObject* expected = nullptr;
    if (!highlighter.isEmpty()) {
        const QHash<QString, QObject*> byName = {
            {"SyntaxHTML", m->SyntaxHTML}, {"MultiSyntax", m->MultiSyntax}, {"SyntaxCSS", m->SyntaxCSS},
            {"SyntaxPerl", m->SyntaxPerl}, {"SyntaxVBScript", m->SyntaxVBScript},
            {"SyntaxJavaScript", m->SyntaxJavaScript}, {"SyntaxXML", m->SyntaxXML}};
        // value returns null for an unknown name, so the QVERIFY after it catches a misspelt entry
        // in the data table.
        expected = byName.value(highlighter);
        QVERIFY(expected);
    }
    QCOMPARE(doc->SynEdit()->Highlighter(), expected);
    QCOMPARE(WebPreviewEnabled(doc), preview);
    QCOMPARE(doc->SynEdit()->WholeText(), QStringLiteral("text\r\n"));
    // Selecting the disabled tab from the program lands on the next enabled one.
    doc->SelectTab(TEditForm::WebPreviewPage);
    // For site.css preview is false, so the request for the web preview lands on the print preview
    // page instead.
    QCOMPARE(doc->ActivePage(), preview ? int(TEditForm::WebPreviewPage) : int(TEditForm::PrintPreviewPage));
}

void TestDocuments::saveAsSwitchesTheFileType()
{
    TEditForm* doc = m_app->NewDocument();
    doc->SynEdit()->SetSelectedText(QStringLiteral("p { color: red }"));
    // The queued path is what the next save dialog returns.
    m_app->prompts.saveAnswers.enqueue(Doc(QStringLiteral("style.css")));
    m_app->main->FileSaveAsExecute();
    // One entry means the save dialog was shown exactly once, with an empty caption.
    QCOMPARE(m_app->prompts.saveCaptions, QStringList({QString()}));
    QCOMPARE(doc->FileName, Doc(QStringLiteral("style.css")));
    QCOMPARE(doc->windowTitle(), QStringLiteral("style.css"));
    QCOMPARE(doc->SynEdit()->Highlighter(), m_app->main->Module()->SyntaxCSS);
    QVERIFY(!WebPreviewEnabled(doc));
    // The text had no newline, yet the file ends in CRLF, because the document's text carries a
    // trailing line break.
    QCOMPARE(ReadFile(Doc(QStringLiteral("style.css"))), QByteArray("p { color: red }\r\n"));
    // The preview file sits beside the document in the same folder, with a tilde before the file
    // name.
    QCOMPARE(doc->PreviewFileName, Doc(QStringLiteral("~style.css")));
    // Cancelling Save As changes nothing.
    m_app->main->FileSaveAsExecute();
    QCOMPARE(doc->FileName, Doc(QStringLiteral("style.css")));
}

void TestDocuments::modifiedMarker()
{
    WriteFile(Doc(QStringLiteral("index.html")), "<p>x</p>\n");
    TEditForm* doc = m_app->OpenDocument(Doc(QStringLiteral("index.html")));
    QAction* button = m_app->main->WindowTaskBar()->ButtonOf(doc);
    QCOMPARE(button->text(), QStringLiteral("index.html"));
    doc->SynEdit()->SetSelectedText(QStringLiteral("a"));
    // The first edit appends a star to both the window title and its task bar button.
    QCOMPARE(doc->windowTitle(), QStringLiteral("index.html*"));
    QCOMPARE(button->text(), QStringLiteral("index.html*"));
    doc->SynEdit()->SetSelectedText(QStringLiteral("b"));
    // A second edit does not add a second star.
    QCOMPARE(doc->windowTitle(), QStringLiteral("index.html*"));
    m_app->main->FileSaveExecute();
    QCOMPARE(doc->windowTitle(), QStringLiteral("index.html"));
    QCOMPARE(button->text(), QStringLiteral("index.html"));
    // Both inserts land at the caret in turn, giving ab before the old text, and the LF line break
    // read from disk is written back as CRLF.
    QCOMPARE(ReadFile(Doc(QStringLiteral("index.html"))), QByteArray("ab<p>x</p>\r\n"));
    // After opening, editing and undoing every edit the marker stays, but
    // closing asks nothing.
    m_app->main->FileCloseExecute();
    doc = m_app->OpenDocument(Doc(QStringLiteral("index.html")));
    doc->SynEdit()->SetSelectedText(QStringLiteral("c"));
    doc->SynEdit()->SetSelectedText(QStringLiteral("d"));
    // Undoes every edit until the undo stack is empty, returning the text to what was loaded.
    while (doc->SynEdit()->CanUndo())
        doc->SynEdit()->Undo();
    QCOMPARE(doc->windowTitle(), QStringLiteral("index.html*"));
    // The title keeps its star while IsModified is false, and the silent close below shows the
    // question follows IsModified, not the title.
    QVERIFY(!doc->SynEdit()->IsModified());
    m_app->main->FileCloseExecute();
    QVERIFY(m_app->prompts.messages.isEmpty());
    QVERIFY(m_app->main->Documents().isEmpty());
}

void TestDocuments::saveFailureKeepsTheMarker()
{
    // A plain file named blocker makes blocker/page.html impossible to create, because its parent
    // is a file and not a folder.
    WriteFile(Doc(QStringLiteral("blocker")), "x");
    TEditForm* doc = m_app->NewDocument();
    doc->SynEdit()->SetSelectedText(QStringLiteral("text"));
    m_app->prompts.saveAnswers.enqueue(Doc(QStringLiteral("blocker/page.html")));
    m_app->main->FileSaveExecute();
    QCOMPARE(m_app->prompts.messages.size(), 1);
    QVERIFY(m_app->prompts.messages.first().text.startsWith(
        QStringLiteral("Cannot create file \"%1\".").arg(Doc(QStringLiteral("blocker/page.html")))));
    // Even though the write failed, the document has already taken the chosen path as its name and
    // keeps its star.
    QCOMPARE(doc->FileName, Doc(QStringLiteral("blocker/page.html")));
    QCOMPARE(doc->windowTitle(), QStringLiteral("page.html*"));
    QVERIFY(doc->SynEdit()->IsModified());

    // Within the close question's Yes, the close is abandoned.
    m_app->prompts.messageAnswers.enqueue(QMessageBox::Yes);
    // Yes tries to save to the path that cannot be written, so the document stays open and
    // CloseAsked is cleared for a later close.
    m_app->main->FileCloseExecute();
    QCOMPARE(m_app->main->Documents().size(), 1);
    QVERIFY(!doc->CloseAsked);
}

void TestDocuments::openFailureLeavesNoWindow()
{
    WriteFile(Doc(QStringLiteral("b.html")), "b\r\n");
    // Both files come from one open dialog, and the first of them does not exist.
    m_app->prompts.openAnswers.enqueue({Doc(QStringLiteral("missing.html")), Doc(QStringLiteral("b.html"))});
    m_app->main->FileOpenExecute();
    QCOMPARE(m_app->prompts.messages.size(), 1);
    QVERIFY(m_app->prompts.messages.first().text.startsWith(
        QStringLiteral("Cannot open file \"%1\".").arg(Doc(QStringLiteral("missing.html")))));
    // Lets the events posted during the failed open be handled before the window lists are
    // checked.
    QApplication::processEvents();
    // No empty window is left that a later save could write over the file,
    // and the files after it are not opened.
    QVERIFY(m_app->main->Documents().isEmpty());
    QVERIFY(m_app->main->WindowTaskBar()->Tasks().isEmpty());
    // An empty recent list shows that b.html, listed after the missing file, was never opened.
    QVERIFY(m_app->main->RecentList().Entries().isEmpty());
}

void TestDocuments::closeQuestion_data()
{
    // The button is stored as an int because that is the column's type; closeQuestion casts it
    // back.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QByteArray>("onDisk");
    // Only Yes writes the edited text; No and Cancel leave the original bytes on disk.
    QTest::newRow("yes saves") << int(QMessageBox::Yes) << true << QByteArray("changed\r\n");
    QTest::newRow("no discards") << int(QMessageBox::No) << true << QByteArray("original\r\n");
    QTest::newRow("cancel keeps") << int(QMessageBox::Cancel) << false << QByteArray("original\r\n");
}

void TestDocuments::closeQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(QByteArray, onDisk);
    const QString path = Doc(QStringLiteral("page.html"));
    WriteFile(path, "original\r\n");
    TEditForm* doc = m_app->OpenDocument(path);
    // Replacing the whole text is not an edit; the inserted and deleted "x" is.
    doc->SynEdit()->SetWholeText(QStringLiteral("changed"));
    QVERIFY(!doc->SynEdit()->IsModified());
    // With the caret after the first character, inserting x gives cxhanged; deleting characters 1
    // to 2 restores changed, yet the document now counts as modified.
    doc->SynEdit()->SetSelectionStart(1);
    doc->SynEdit()->SetSelectedText(QStringLiteral("x"));
    doc->SynEdit()->SetSelectionStart(1);
    doc->SynEdit()->SetSelectionEnd(2);
    doc->SynEdit()->SetSelectedText(QString());
    QVERIFY(doc->SynEdit()->IsModified());

    m_app->prompts.messageAnswers.enqueue(static_cast<QMessageBox::StandardButton>(answer));
    m_app->main->FileCloseExecute();
    QCOMPARE(m_app->prompts.messages.size(), 1);
    QCOMPARE(m_app->prompts.messages.first().text, kQuestion.arg(QStringLiteral("page.html")));
    // The question offers exactly Yes, No and Cancel.
    QCOMPARE(m_app->prompts.messages.first().buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(m_app->main->Documents().isEmpty(), closed);
    QCOMPARE(ReadFile(path), onDisk);
    // A document enters the recent list only when it actually closes.
    QCOMPARE(m_app->main->RecentList().Entries().contains(path), closed);
    if (!closed) {
        // Asked again at the next close.
        m_app->prompts.messageAnswers.enqueue(QMessageBox::No);
        // The cancelled question was not remembered, so the second close asks again, bringing the
        // count to two.
        m_app->main->FileCloseExecute();
        QCOMPARE(m_app->prompts.messages.size(), 2);
        QVERIFY(m_app->main->Documents().isEmpty());
    }
    // Closing the last document disables both command groups.
    QVERIFY(!m_app->main->Action(QStringLiteral("FileSaveAction"))->isEnabled());
    QVERIFY(!m_app->main->Action(QStringLiteral("WindowCascadeAction"))->isEnabled());
}

void TestDocuments::closeQuestionNotAskedWithoutChanges()
{
    // An untouched new document closes without any question.
    m_app->NewDocument();
    m_app->main->FileCloseExecute();
    QVERIFY(m_app->prompts.messages.isEmpty());
    QVERIFY(m_app->main->Documents().isEmpty());
    // An untitled document with changes is asked about by the name Untitled.
    TEditForm* doc = m_app->NewDocument();
    doc->SynEdit()->SetSelectedText(QStringLiteral("x"));
    m_app->prompts.messageAnswers.enqueue(QMessageBox::No);
    m_app->main->FileCloseExecute();
    QCOMPARE(m_app->prompts.messageTexts(), QStringList({kQuestion.arg(QStringLiteral("Untitled"))}));
}

void TestDocuments::cancelledSaveDialogKeepsTheDocument()
{
    TEditForm* doc = m_app->NewDocument();
    doc->SynEdit()->SetSelectedText(QStringLiteral("precious"));
    m_app->prompts.messageAnswers.enqueue(QMessageBox::Yes);
    m_app->main->FileCloseExecute(); // the save dialog is cancelled (no answer queued)
    QCOMPARE(m_app->prompts.saveCaptions.size(), 1);
    QCOMPARE(m_app->main->Documents().size(), 1);
    QCOMPARE(doc->SynEdit()->WholeText(), QStringLiteral("precious\r\n"));
}

void TestDocuments::closeAllAsksFromLastToFirst()
{
    QStringList names = {QStringLiteral("a.html"), QStringLiteral("b.html"), QStringLiteral("c.html")};
    for (const QString& n : names) {
        WriteFile(Doc(n), "x\r\n");
        // Each document gets an edit, so every one of them is asked about on close.
        m_app->OpenDocument(Doc(n))->SynEdit()->SetSelectedText(QStringLiteral("y"));
    }
    // The frame lists the most recently activated first: c, b, a.
    QCOMPARE(m_app->main->Documents().first()->FileName, Doc(QStringLiteral("c.html")));
    // Answers are taken in asking order, a, b, c: a is closed unsaved, b is kept by Cancel, and c
    // is still asked and closed.
    m_app->prompts.messageAnswers.enqueue(QMessageBox::No);
    m_app->prompts.messageAnswers.enqueue(QMessageBox::Cancel);
    m_app->prompts.messageAnswers.enqueue(QMessageBox::No);
    m_app->main->FileCloseAllExecute();
    // Cancel on b does not stop the loop; the question still reaches c.
    QCOMPARE(m_app->prompts.messageTexts(),
             QStringList({kQuestion.arg("a.html"), kQuestion.arg("b.html"), kQuestion.arg("c.html")}));
    // Lets pending window closes finish before the remaining documents are counted.
    QApplication::processEvents();
    QCOMPARE(m_app->main->Documents().size(), 1);
    QCOMPARE(m_app->main->Documents().first()->FileName, Doc(QStringLiteral("b.html")));
}

void TestDocuments::exitAsksEachDocumentOnce()
{
    TEditForm* one = m_app->NewDocument();
    one->SynEdit()->SetSelectedText(QStringLiteral("1"));
    WriteFile(Doc(QStringLiteral("two.html")), "2\r\n");
    TEditForm* two = m_app->OpenDocument(Doc(QStringLiteral("two.html")));
    two->SynEdit()->SetSelectedText(QStringLiteral("2"));
    m_app->prompts.messageAnswers.enqueue(QMessageBox::Yes); // two.html, first in the frame's list
    m_app->prompts.messageAnswers.enqueue(QMessageBox::No);  // Untitled
    // Exit succeeds because neither answer was Cancel.
    QVERIFY(m_app->Exit());
    QCOMPARE(m_app->prompts.messageTexts(), QStringList({kQuestion.arg("two.html"), kQuestion.arg("Untitled")}));
    // The 2 typed at the start of the loaded 2 line gives 22, saved with CRLF.
    QCOMPARE(ReadFile(Doc(QStringLiteral("two.html"))), QByteArray("22\r\n"));
}

void TestDocuments::cancelledExitAsksAgainLater()
{
    TEditForm* one = m_app->NewDocument();
    one->SynEdit()->SetSelectedText(QStringLiteral("1"));
    TEditForm* two = m_app->NewDocument();
    two->SynEdit()->SetSelectedText(QStringLiteral("2"));
    m_app->prompts.messageAnswers.enqueue(QMessageBox::No);     // the first asked
    m_app->prompts.messageAnswers.enqueue(QMessageBox::Cancel); // the second: the program stays
    // QWidget::close returns false when the close is refused, here by the Cancel given to the
    // second document.
    QVERIFY(!m_app->main->close());
    QCOMPARE(m_app->prompts.messages.size(), 2);
    // Edits made afterwards are asked about at the next close.
    for (TEditForm* d : {one, two})
        QVERIFY(!d->CloseAsked);
    m_app->prompts.messageAnswers.enqueue(QMessageBox::Cancel);
    // The third question is answered Cancel, so both documents remain open.
    m_app->main->FileCloseExecute();
    QCOMPARE(m_app->prompts.messages.size(), 3);
    QCOMPARE(m_app->main->Documents().size(), 2);
}

void TestDocuments::saveAll()
{
    WriteFile(Doc(QStringLiteral("named.html")), "n\r\n");
    TEditForm* named = m_app->OpenDocument(Doc(QStringLiteral("named.html")));
    named->SynEdit()->SetSelectedText(QStringLiteral("N"));
    TEditForm* untitled = m_app->NewDocument();
    untitled->SynEdit()->SetSelectedText(QStringLiteral("U"));
    // Only one save answer is queued, for the untitled document; the named one saves to its own
    // path without a dialog.
    m_app->prompts.saveAnswers.enqueue(Doc(QStringLiteral("new.html")));
    m_app->main->FileSaveAllExecute();
    QCOMPARE(m_app->prompts.saveCaptions.size(), 1); // only the untitled one asks
    // N typed before the loaded n gives Nn, written with CRLF.
    QCOMPARE(ReadFile(Doc(QStringLiteral("named.html"))), QByteArray("Nn\r\n"));
    QCOMPARE(ReadFile(Doc(QStringLiteral("new.html"))), QByteArray("U\r\n"));
    // After saving all, no task bar button keeps the modified star.
    for (const auto& task : m_app->main->WindowTaskBar()->Tasks())
        QVERIFY(!task.Button->text().endsWith(QLatin1Char('*')));
}

void TestDocuments::openSeveralFilesAndPreviewFileName()
{
    WriteFile(Doc(QStringLiteral("one.html")), "1\r\n");
    WriteFile(Doc(QStringLiteral("one.css")), "2\r\n");
    m_app->prompts.openAnswers.enqueue({Doc(QStringLiteral("one.html")), Doc(QStringLiteral("one.css"))});
    m_app->main->FileOpenExecute();
    QCOMPARE(m_app->main->Documents().size(), 2);
    // The frame lists the most recently activated document first, so the HTML file, opened before
    // the CSS file, is last.
    TEditForm* html = m_app->main->Documents().last();
    QCOMPARE(html->PreviewFileName, Doc(QStringLiteral("~one.html")));
    // A preview file the program wrote is deleted when the document closes;
    // a user's own file of that name is never touched.
    WriteFile(html->PreviewFileName, "preview");
    // Registers the file as written by the program; only registered preview files are deleted when
    // their document closes.
    TEditForm::NotePreviewWritten(html->PreviewFileName);
    html->close();
    QVERIFY(!QFile::exists(Doc(QStringLiteral("~one.html"))));
    // This file is written without registering it, so closing the CSS document must leave its
    // content mine untouched.
    WriteFile(Doc(QStringLiteral("~one.css")), "mine");
    TEditForm* css = m_app->main->Documents().first();
    QCOMPARE(css->PreviewFileName, Doc(QStringLiteral("~one.css")));
    css->close();
    QCOMPARE(ReadFile(Doc(QStringLiteral("~one.css"))), QByteArray("mine"));
}

void TestDocuments::typingIsAutoCorrected()
{
    TEditForm* doc = m_app->NewDocument();
    doc->SynEdit()->setFocus();
    // On each space the misspelt word before it is replaced, teh by the and hmtl by html, and each
    // correction beeps once.
    QTest::keyClicks(doc->SynEdit(), QStringLiteral("teh hmtl "));
    QCOMPARE(doc->SynEdit()->WholeText(), QStringLiteral("the html \r\n"));
    QCOMPARE(m_app->prompts.beeps, 2);
    // Typed corrections are edits too, so the title shows the modified star.
    QCOMPARE(doc->windowTitle(), QStringLiteral("Untitled*"));
}

void TestDocuments::phpDocumentsDrawMarkersOnlyForPhpBlocks()
{
    // "<?php" (any case) and "?>" are markers around PHP; a bare "<?" stays HTML.
    WriteFile(Doc(QStringLiteral("Page.PHP")), "<?php echo 1; ?>\r\n<? echo 1; ?>\r\n<?PHP $x ?>\r\n");
    TEditForm* doc = m_app->OpenDocument(Doc(QStringLiteral("Page.PHP")));
    TSynEdit* e = doc->SynEdit();
    TSyntaxModule* m = m_app->main->Module();
    QCOMPARE(e->Highlighter(), m->MultiSyntax);
    // Styles the whole range, start 0 to end -1, so every position has a final style before it is
    // read.
    e->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
    auto sourceAt = [&](int position) {
        // Positions here are 1-based, while Scintilla counts from 0, hence the minus one.
        const int style = int(e->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(position - 1)));
        return LexerStyleSource(e->lexer(), style);
    };
    const int line2 = 19, line3 = 34; // linear positions of the line starts
    QCOMPARE(sourceAt(1).MarkerScheme, 0);              // "<?php"
    // <?php and its space take 6 characters, so position 7 is the e of echo.
    QCOMPARE(sourceAt(7).Highlighter, m->SyntaxPHP);    // "echo"
    // <?php echo 1; takes 14 characters, so position 15 is the question mark of ?>.
    QCOMPARE(sourceAt(15).MarkerScheme, 0);             // "?>"
    // Covers positions 19 to 31, the 13 characters of the bare <? line, leaving out its CRLF; none
    // of them may be styled as PHP or as a marker.
    for (int p = line2; p < line3 - 2; ++p) {
        QVERIFY2(sourceAt(p).Highlighter == m->SyntaxHTML, qPrintable(QString::number(p)));
        QCOMPARE(sourceAt(p).MarkerScheme, -1);
    }
    QCOMPARE(sourceAt(line3).MarkerScheme, 0);          // "<?PHP"
    // <?PHP and its space take 6 characters, so position 40 is the $ of $x, which is styled as a
    // variable.
    QCOMPARE(sourceAt(line3 + 6).Attribute->StorageName(), QStringLiteral("Variable"));
    // The marker style is bold blue on #E1EFFF.
    const int marker = LexerMarkerStyle(e->lexer());
    QCOMPARE(e->lexer()->color(marker), QColor(0, 0, 255));
    QCOMPARE(e->lexer()->paper(marker), QColor(0xE1, 0xEF, 0xFF));
    QVERIFY(e->lexer()->font(marker).bold());
}

QTEST_MAIN(TestDocuments)
#include "tst_documents.moc"
