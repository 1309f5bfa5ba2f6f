// Start-up and shutdown of the main window: first-run question, toolbar
// layout, recent-file list, themes, status hints and the window task bar.

#include "AppFixture.h"
#include "app/WindowTaskBar.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QStackedWidget>
#include <QToolButton>
#include <QSettings>
#include <QStatusTipEvent>
#include <QToolBar>

namespace {
// The opening sentence of the first-run question only. AskedFirstRun matches it as a prefix, and
// the first test appends the rest of the question to check the whole text.
const QString kFirstRun = QStringLiteral("This seems to be the first time you're running Tarnwick 3.0.");

// True when any recorded message began with the first-run sentence, whatever its kind or buttons.
// An empty message list gives false.
bool AskedFirstRun(const ScriptedPrompts& p)
{
    for (const auto& m : p.messages)
        if (m.text.startsWith(kFirstRun))
            return true;
    return false;
}

// Returns an empty string when the file cannot be opened, so a missing file and an empty file read
// the same. The bytes are decoded as UTF-8.
QString ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Truncate makes an existing file hold exactly these bytes. The byte-for-byte comparison in
// recentListCapacityRules relies on that.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
} // namespace

// Each private slot is one test function, run by QTEST_MAIN. A slot ending in _data supplies the
// rows for the slot of the same name, which reads them with QFETCH.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void firstRunQuestionUntilTheLayoutIsSaved();
    void firstRunYesOpensOptions();
    void startSequenceAppliesSettings();
    void toolbarVisibilityIsRestored();
    void recentListCapacityRules_data();
    void recentListCapacityRules();
    void recentListOperations();
    void recentCaptions_data();
    void recentCaptions();
    void documentsOpenAtExitEnterTheRecentList();
    void unwritableRecentFileStillCloses();
    void themes();
    void statusHint();
    void windowTaskBar();
    void taskPanelPages();
    void windowsCreatedAtStart();
};

// The first session starts with no stored settings and answers No to the question. Only exiting
// writes the settings. A second session on the same folders must then start without asking.
void TestStartup::firstRunQuestionUntilTheLayoutIsSaved()
{
    // AppFolders outlives both RunningApp blocks, so the second session reads what the first one
    // saved.
    AppFolders folders;
    {
        RunningApp app;
        // ScriptedPrompts throws on a Yes/No question that has no queued answer, so the answer
        // must be queued before Start.
        app.prompts.messageAnswers.enqueue(QMessageBox::No);
        app.Start();
        QVERIFY(AskedFirstRun(app.prompts));
        // The first-run question is checked as the last message, so no other box may follow it
        // during Start.
        const auto& q = app.prompts.messages.last();
        QCOMPARE(q.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(q.text, kFirstRun + QStringLiteral("\r\nWould you like to open the Options dialog and set up your\r\npreferences?"));
        // Reading the settings created nothing.
        QVERIFY(!QFile::exists(folders.RegistryPath()));
        // Exit returns true when the session closed. The registry text read below exists only
        // after this.
        QVERIFY(app.Exit());
    }
    const QString stored = folders.RegistryText();
    QVERIFY(stored.contains(QStringLiteral("[HKEY_CURRENT_USER\\Software\\Kestrova\\Tarnwick 3.0\\Options\\Toolbars]")));
    // After a first run, every named toolbar, the task bar included, is stored as visible (dword
    // 1).
    for (const char* name : {"Edit", "File", "Help", "Format", "Insert", "Page", "Objects", "Wizard", "Taskbar"})
        QVERIFY2(stored.contains(QStringLiteral("\"%1\"=dword:00000001").arg(QLatin1String(name))), name);
    {
        RunningApp app;
        app.Start();
        // No answer is queued here. If the question were asked again, ScriptedPrompts would throw
        // instead of answering.
        QVERIFY(!AskedFirstRun(app.prompts));
    }
}

void TestStartup::firstRunYesOpensOptions()
{
    AppFolders folders;
    RunningApp app;
    // Yes makes Start show the Options dialog through Prompts::Exec. With no scripted dialog
    // answer, Exec records the dialog's name and returns Rejected.
    app.prompts.messageAnswers.enqueue(QMessageBox::Yes);
    app.Start();
    QVERIFY(app.prompts.dialogsShown.contains(QStringLiteral("OptionsForm")));
    // Tips are on by default and come before the question.
    QCOMPARE(app.prompts.dialogsShown.first(), QStringLiteral("TipForm"));
}

// The stored interface settings are written before Start so that the start sequence has something
// to apply: a hidden task panel and a theme name in lower case.
void TestStartup::startSequenceAppliesSettings()
{
    AppFolders folders;
    folders.WriteQuietSettings(QStringLiteral(
        "[HKEY_CURRENT_USER\\Software\\Kestrova\\Tarnwick 3.0\\Options\\Interface]\r\n"
        "\"ShowTaskPanel\"=dword:00000000\r\n\"Theme\"=\"xito\"\r\n\r\n"));
    RunningApp app;
    app.Start();
    // Activated being set shows that the main window went through its activation step during
    // Start.
    QVERIFY(app.main->Activated);
    QVERIFY(!app.main->TaskPanel()->isVisible());
    // With these stored settings, no tip, first-run question or other dialog runs.
    QVERIFY(app.prompts.dialogsShown.isEmpty());
    QVERIFY(!app.main->isMaximized());
    // A valid stored theme is switched to and written back with all settings.
    QCOMPARE(app.main->CurrentTheme(), QStringLiteral("Xito"));
    // The stored "xito" is matched without regard to case and written back under the theme's own
    // name, "Xito". An ExternalBrowser entry appearing as well shows that the whole settings set
    // was saved, not only the theme.
    QVERIFY(folders.RegistryText().contains(QStringLiteral("\"Theme\"=\"Xito\"")));
    QVERIFY(folders.RegistryText().contains(QStringLiteral("\"ExternalBrowser\"=\"\"")));
    // Document commands off, window commands on.
    QVERIFY(!app.main->Action(QStringLiteral("FileSaveAction"))->isEnabled());
    QVERIFY(!app.main->CloseFileLink()->isEnabled());
    QVERIFY(app.main->Action(QStringLiteral("WindowCascadeAction"))->isEnabled());
    QVERIFY(app.main->Action(QStringLiteral("FileNewAction"))->isEnabled());
}

// Hiding one toolbar before exit must store it as dword 0 and leave it hidden in the next session,
// while every other toolbar comes back visible.
void TestStartup::toolbarVisibilityIsRestored()
{
    AppFolders folders;
    folders.WriteQuietSettings();
    {
        RunningApp app;
        app.Start();
        for (QToolBar* bar : app.main->Toolbars())
            QVERIFY2(bar->isVisible(), qPrintable(bar->objectName()));
        app.main->Toolbar(QStringLiteral("FormatToolbar"))->hide();
        QVERIFY(app.Exit());
    }
    QVERIFY(folders.RegistryText().contains(QStringLiteral("\"Format\"=dword:00000000")));
    RunningApp app;
    app.Start();
    for (QToolBar* bar : app.main->Toolbars())
        QCOMPARE(bar->isVisible(), bar->objectName() != QStringLiteral("FormatToolbar"));
}

// Each row gives the stored capacity and how many entries the list should load from a file of
// nine. Twelve loads nine because the file holds only nine.
void TestStartup::recentListCapacityRules_data()
{
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("loaded");
    QTest::newRow("five of nine") << 5 << 5;
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("twelve") << 12 << 9;
}

void TestStartup::recentListCapacityRules()
{
    QFETCH(int, capacity);
    QFETCH(int, loaded);
    AppFolders folders;
    // The capacity is written as an eight-digit hexadecimal dword: 12 becomes 0000000c and 5
    // becomes 00000005.
    folders.WriteQuietSettings(QStringLiteral(
        "[HKEY_CURRENT_USER\\Software\\Kestrova\\Tarnwick 3.0\\Options\\Interface]\r\n\"RecentFileCount\"=dword:%1\r\n\r\n")
                                   .arg(capacity, 8, 16, QLatin1Char('0')));
    // Nine entries, MRU1 to MRU9, in the order they should load, page1 first.
    QByteArray ini = "[RecentFiles]\r\n";
    for (int k = 1; k <= 9; ++k)
        ini += QStringLiteral("MRU%1=/site/page%1.html\r\n").arg(k).toUtf8();
    WriteFile(folders.RecentPath(), ini);

    RunningApp app;
    app.Start();
    QCOMPARE(app.main->RecentList().Count(), loaded);
    if (loaded > 0)
        QCOMPARE(app.main->RecentList().Entries().first(), QStringLiteral("/site/page1.html"));
    // The menu is filled when it is about to show, so the signal is emitted by hand before its
    // actions are counted.
    app.main->RecentMenu()->aboutToShow();
    // The menu holds exactly one action per loaded entry and nothing else.
    QCOMPARE(app.main->RecentMenu()->actions().size(), loaded);
    if (capacity > 0)
        app.main->RecentList().Remove(QStringLiteral("/site/page2.html"));
    QVERIFY(app.Exit());

    const QString after = ReadFile(folders.RecentPath());
    // A zero capacity loads nothing and writes nothing back, so the file keeps the exact bytes
    // written above.
    if (capacity == 0) {
        QCOMPARE(after.toUtf8(), ini); // untouched
        return;
    }
    QSettings check(folders.RecentPath(), QSettings::IniFormat);
    check.beginGroup(QStringLiteral("RecentFiles"));
    // After page2 is removed, the remaining entries move up: page1 stays MRU1 and page3 becomes
    // MRU2.
    QCOMPARE(check.value(QStringLiteral("MRU1")).toString(), QStringLiteral("/site/page1.html"));
    QCOMPARE(check.value(QStringLiteral("MRU2")).toString(), QStringLiteral("/site/page3.html"));
    // Capacity 5 loaded page1 to page5. Without page2, four remain as MRU1 to MRU4 and MRU5 is
    // gone. Keys MRU6 to MRU9, beyond the capacity, are left as they were in the file.
    if (capacity == 5) {
        QCOMPARE(check.value(QStringLiteral("MRU4")).toString(), QStringLiteral("/site/page5.html"));
        QVERIFY(!check.contains(QStringLiteral("MRU5")));
        for (int k = 6; k <= 9; ++k)
            QCOMPARE(check.value(QStringLiteral("MRU%1").arg(k)).toString(), QStringLiteral("/site/page%1.html").arg(k));
    } else {
        // Capacity 12 loaded all nine entries. Without page2, eight remain, ending with page9 as
        // MRU8, and MRU9 is removed.
        QCOMPARE(check.value(QStringLiteral("MRU8")).toString(), QStringLiteral("/site/page9.html"));
        QVERIFY(!check.contains(QStringLiteral("MRU9")));
    }
}

// Works on a TRecentList directly, without a running application.
void TestStartup::recentListOperations()
{
    TRecentList list;
    list.SetCapacity(3);
    // Each Add puts its path on top, so after three adds the last one added is first.
    list.Add(QStringLiteral("/a/one.html"));
    list.Add(QStringLiteral("/a/two.html"));
    list.Add(QStringLiteral("/a/One.html")); // another file on this platform
    QCOMPARE(list.Entries(), QStringList({"/a/One.html", "/a/two.html", "/a/one.html"}));
    // Adding a path already in the list moves it to the top instead of adding a second copy.
    list.Add(QStringLiteral("/a/two.html"));
    QCOMPARE(list.Entries(), QStringList({"/a/two.html", "/a/One.html", "/a/one.html"}));
    // At capacity 3, a fourth path drops the bottom entry. The list becomes [four, two, One], so
    // "/a/one.html" leaves and "/a/One.html" becomes last.
    list.Add(QStringLiteral("/a/four.html"));
    QCOMPARE(list.Count(), 3);
    QCOMPARE(list.Entries().last(), QStringLiteral("/a/One.html"));
    // Lowering the capacity to 1 keeps only the top entry.
    list.SetCapacity(1);
    QCOMPARE(list.Entries(), QStringList({"/a/four.html"}));
    // Relative paths are made absolute against the current folder.
    list.SetCapacity(9);
    list.Add(QStringLiteral("rel/x.html"));
    QCOMPARE(list.Entries().first(), QDir::current().absoluteFilePath(QStringLiteral("rel/x.html")));
    // The list holds the absolute form of rel/x.html and four.html. Removing four.html leaves one
    // entry.
    list.Remove(QStringLiteral("/a/four.html"));
    QCOMPARE(list.Count(), 1);
    // /b.html goes on top of the absolute rel/x.html entry.
    list.Add(QStringLiteral("/b.html"));
    list.Add(QStringLiteral("/line\nbreak.html")); // cannot be stored in the list's file
    // The path with a line break was refused, so the count stays 2.
    QCOMPARE(list.Count(), 2);
    // MoveToTop takes an index: entry 1, the rel/x.html path, moves above /b.html.
    list.MoveToTop(1);
    QCOMPARE(list.Entries().first(), QDir::current().absoluteFilePath(QStringLiteral("rel/x.html")));
}

// Indices 0 to 8 take accelerators 1 to 9, and indices 9 to 34 take A to Z (34 is 9 + 25, so Z).
// From 35 on, the caption is the bare path. An ampersand in a path is doubled so the menu shows it
// instead of reading it as an accelerator.
void TestStartup::recentCaptions_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("caption");
    QTest::newRow("first") << 0 << "/s/index.html" << "&1 /s/index.html";
    QTest::newRow("ninth") << 8 << "/s/x" << "&9 /s/x";
    QTest::newRow("tenth is A") << 9 << "/s/x" << "&A /s/x";
    QTest::newRow("35th is Z") << 34 << "/s/x" << "&Z /s/x";
    QTest::newRow("36th bare") << 35 << "/s/x" << "/s/x";
    QTest::newRow("ampersand doubled") << 1 << "/R&D/a&b.html" << "&2 /R&&D/a&&b.html";
}

void TestStartup::recentCaptions()
{
    QFETCH(int, index);
    QFETCH(QString, path);
    QFETCH(QString, caption);
    QCOMPARE(TRecentList::Caption(index, path), caption);
}

// Documents still open when the application exits are added to the recent list as they close.
// Opening one from the recent menu takes it off the list.
void TestStartup::documentsOpenAtExitEnterTheRecentList()
{
    AppFolders folders;
    folders.WriteQuietSettings();
    QTemporaryDir docs;
    const QString first = docs.filePath(QStringLiteral("first.html"));
    const QString second = docs.filePath(QStringLiteral("second.css"));
    WriteFile(first, "<p>1</p>\r\n");
    WriteFile(second, "p {}\r\n");
    {
        RunningApp app;
        app.Start();
        // The recent-files file does not exist yet, so whatever is found after exit came from
        // closing documents.
        QVERIFY(!QFile::exists(folders.RecentPath()));
        app.OpenDocument(second);
        app.OpenDocument(first); // the active one: closed last, ends on top
        app.main->MdiArea()->setActiveSubWindow(app.main->Documents().first());
        QVERIFY(app.Exit());
    }
    // The file is read back with QSettings in INI form rather than as text, so key order and line
    // endings do not matter.
    QSettings check(folders.RecentPath(), QSettings::IniFormat);
    check.beginGroup(QStringLiteral("RecentFiles"));
    QCOMPARE(check.value(QStringLiteral("MRU1")).toString(), first);
    QCOMPARE(check.value(QStringLiteral("MRU2")).toString(), second);

    // Opening an entry from the menu removes it until the document closes again.
    RunningApp app;
    // The second session loads the list in the stored order, first above second.
    app.Start();
    QCOMPARE(app.main->RecentList().Entries(), QStringList({first, second}));
    app.main->RecentMenu()->aboutToShow();
    // Action 1 is the second entry, second.css. Triggering it opens that file as the active
    // document.
    app.main->RecentMenu()->actions().at(1)->trigger();
    QCOMPARE(app.main->ActiveDocument()->FileName, second);
    QCOMPARE(app.main->RecentList().Entries(), QStringList({first}));
}

// Exit must still succeed when RecentFiles.ini cannot be written. The failure is reported as a
// message naming the path.
void TestStartup::unwritableRecentFileStillCloses()
{
    AppFolders folders;
    folders.WriteQuietSettings();
    // The program folder is a path below a regular file: nothing can be written there.
    const QString blocker = folders.config.filePath(QStringLiteral("blocker"));
    WriteFile(blocker, "x");
    // The environment variable moves the program folder, where RecentFiles.ini is written, to a
    // path that cannot be created.
    qputenv("TARNWICK_PROGRAM_FOLDER", (blocker + QStringLiteral("/sub")).toUtf8());
    RunningApp app;
    app.Start();
    // Adding an entry gives the exit something to write.
    app.main->AddRecentFile(QStringLiteral("/tmp/some.html"));
    QVERIFY(app.Exit());
    // No answer is queued, so the error box must be one that ScriptedPrompts simply acknowledges
    // (OK only, or no buttons). It is the last message recorded.
    QCOMPARE(app.prompts.messageTexts().last(),
             QStringLiteral("Unable to write to %1/sub/RecentFiles.ini").arg(blocker));
}

// ThemeNames lists seven themes in this order. ApplyTheme accepts a name in any case and records
// the canonical name in both the window and the module, then saves it. It ignores unknown names
// without saving.
void TestStartup::themes()
{
    AppFolders folders;
    folders.WriteQuietSettings();
    RunningApp app;
    app.Start();
    QCOMPARE(app.main->ThemeNames(), QStringList({"Default", "Office XP", "Xito", "Aluminum", "Office 2003", "Office K", "Dream"}));
    // The stored default "Office2003" is not a theme name: nothing switched, nothing saved.
    QCOMPARE(app.main->CurrentTheme(), QStringLiteral("Office 2003"));
    QVERIFY(!folders.RegistryText().contains(QStringLiteral("Options\\Interface")));
    // The style sheet in force at start is kept, to show later that the start theme is one of the
    // seven looks.
    const QString office = app.main->styleSheet();

    // An unknown name leaves the current theme and the stored settings unchanged.
    app.main->ApplyTheme(QStringLiteral("nonsense"));
    QCOMPARE(app.main->CurrentTheme(), QStringLiteral("Office 2003"));
    QVERIFY(!folders.RegistryText().contains(QStringLiteral("Options\\Interface")));

    QStringList looks;
    for (const QString& name : app.main->ThemeNames()) {
        // Names are passed in upper case to show that the match ignores case.
        app.main->ApplyTheme(name.toUpper());
        QCOMPARE(app.main->CurrentTheme(), name);
        QCOMPARE(app.main->Module()->Theme, name);
        QVERIFY(folders.RegistryText().contains(QStringLiteral("\"Theme\"=\"%1\"").arg(name)));
        // Each theme must give a style sheet that no earlier theme gave, so no two themes look the
        // same.
        QVERIFY2(!looks.contains(app.main->styleSheet()), qPrintable(name));
        looks << app.main->styleSheet();
    }
    QVERIFY(looks.contains(office));
}

// A status tip event sent to the main window shows the tip in the status label. The status tip of
// HelpTipAction is expected to bring back the plain caption that the main window also carries as
// its title.
void TestStartup::statusHint()
{
    AppFolders folders;
    folders.WriteQuietSettings();
    RunningApp app;
    app.Start();
    QAction* bold = app.main->Action(QStringLiteral("FormatBoldAction"));
    QStatusTipEvent hover(bold->statusTip());
    QApplication::sendEvent(app.main, &hover);
    QCOMPARE(app.main->StatusMessage()->text(), QStringLiteral("Bold text"));
    QStatusTipEvent none(app.main->Action(QStringLiteral("HelpTipAction"))->statusTip());
    QApplication::sendEvent(app.main, &none);
    QCOMPARE(app.main->StatusMessage()->text(), QStringLiteral("Tarnwick 3.0"));
}

// The window task bar is hidden while no document is open and shown from the first one on. Its
// checked button follows the active document.
void TestStartup::windowTaskBar()
{
    AppFolders folders;
    folders.WriteQuietSettings();
    RunningApp app;
    app.Start();
    TWindowTaskBar* bar = app.main->WindowTaskBar();
    QVERIFY(bar->isHidden());
    TEditForm* one = app.NewDocument();
    QVERIFY(bar->isVisible());
    TEditForm* two = app.NewDocument();
    QCOMPARE(bar->Tasks().size(), 2);
    // The document created last is active, so only its button is checked.
    QVERIFY(bar->ButtonOf(two)->isChecked());
    QVERIFY(!bar->ButtonOf(one)->isChecked());

    // A click on a minimised document's button maximises and activates it.
    one->showMinimized();
    bar->ButtonOf(one)->trigger();
    QVERIFY(one->isMaximized());
    QVERIFY(bar->ButtonOf(one)->isChecked());
    QCOMPARE(app.main->MdiArea()->activeSubWindow(), one);

    // Any other activation of a minimised document maximises it too.
    two->showMinimized();
    app.main->MdiArea()->setActiveSubWindow(two);
    QVERIFY(two->isMaximized());
    QVERIFY(bar->ButtonOf(two)->isChecked());

    // Captions follow the documents.
    two->SynEdit()->SetSelectedText(QStringLiteral("x"));
    // Editing the text marks two as modified, and its button caption gains a trailing asterisk.
    QCOMPARE(bar->ButtonOf(two)->text(), QStringLiteral("Untitled*"));

    // Two holds an unsaved edit, and ScriptedPrompts throws on any unscripted question, so both
    // documents get CloseAsked set before they are closed.
    one->CloseAsked = two->CloseAsked = true;
    one->close();
    // One document remains open, so the bar stays visible until the last one closes.
    QVERIFY(bar->isVisible());
    two->close();
    QVERIFY(bar->isHidden());
    // A new document after the bar was hidden brings the bar back.
    app.NewDocument();
    QVERIFY(bar->isVisible());
}

// The task panel starts visible, with the Common Tasks page named on its button. The Editors
// action shows page 2 and the Wizards action page 1, and the button text follows the page.
void TestStartup::taskPanelPages()
{
    AppFolders folders;
    folders.WriteQuietSettings();
    RunningApp app;
    app.Start();
    QVERIFY(app.main->TaskPanel()->isVisible());
    QCOMPARE(app.main->TaskPanelButton()->text(), QStringLiteral("Common Tasks"));
    app.main->Action(QStringLiteral("TaskPanelEditorsAction"))->trigger();
    QCOMPARE(app.main->TaskPages()->currentIndex(), 2);
    QCOMPARE(app.main->TaskPanelButton()->text(), QStringLiteral("Editors"));
    app.main->Action(QStringLiteral("TaskPanelWizardsAction"))->trigger();
    QCOMPARE(app.main->TaskPages()->currentIndex(), 1);
    // The "Close file" link follows the document commands.
    app.NewDocument();
    // The link is enabled once a document is open. Triggered, it closes the document, leaving none
    // and the link disabled again.
    QVERIFY(app.main->CloseFileLink()->isEnabled());
    app.main->CloseFileLink()->trigger();
    QVERIFY(app.main->Documents().isEmpty());
    QVERIFY(!app.main->CloseFileLink()->isEnabled());
}

// Each listed form exists after Start and is hidden. Its caption is compared when one is given;
// the splash form has none to compare.
void TestStartup::windowsCreatedAtStart()
{
    AppFolders folders;
    folders.WriteQuietSettings();
    RunningApp app;
    app.Start();
    const QList<QPair<QString, QString>> windows = {
        {"SplashForm", ""}, {"HyperlinkForm", "Insert hyperlink"}, {"OptionsForm", "Options"},
        {"AboutForm", "About Tarnwick 3.0"}, {"TipForm", "Tip of the day"}, {"BookmarkForm", "Insert bookmark"},
        {"GoToLineForm", "Go to line number"}, {"ImageForm", "Insert image"}, {"ColorForm", "Insert color"},
        {"BasicTagsForm", "Insert basic tags"}, {"BodyTagsForm", "Insert body tags"},
        {"TemplateForm", "New from template"}, {"DocTypeForm", "Insert document type"},
        {"BgSoundForm", "Insert background sound"}, {"SoundForm", "Insert a sound"},
        {"HorizontalLineForm", "Insert horizontal line"}, {"METATagForm", "Insert META tag"}, {"FontForm", "Font"},
        {"AppletForm", "Insert Java Applet"}, {"ParmForm", "Add Parameter"}, {"SymbolForm", "Insert other symbol"},
        {"QuickPageForm", "ZoruvAzoz Urozed"}, {"AddPageForm", "Add Page"}, {"PHPClassForm", "PHP Class Wizard"},
        {"PHPVariableForm", "Add"}, {"PHPFunctionForm", "Add Function"}, {"UpdateForm", "Download update"},
        {"DownloadForm", "Download Update"}, {"FTPConnectionsForm", "FTP Connections"}, {"UploadForm", "Upload"},
    };
    // The count guards the list against entries being dropped or duplicated by accident.
    QCOMPARE(windows.size(), 30); // with the main window and the settings module: 32
    for (const auto& [name, caption] : windows) {
        // Window looks a form up by object name. A null result fails with that name as the
        // message.
        QWidget* w = app.main->Window(name);
        QVERIFY2(w, qPrintable(name));
        QVERIFY2(!w->isVisible(), qPrintable(name));
        if (!caption.isEmpty())
            QCOMPARE(w->windowTitle(), caption);
    }
    QCOMPARE(app.main->windowTitle(), QStringLiteral("Tarnwick 3.0"));
}

// Creates the application object and runs every private slot of TestStartup.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
