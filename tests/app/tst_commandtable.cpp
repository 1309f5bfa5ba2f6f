/*
 * Checks TCommandTable against a stub handler object in place of the main window: the table builds
 * 122 commands from a static spec table and ties each to a same-named parameterless slot on that
 * object. init builds the table, then the menu bar, then the toolbars, passing the Open Recent
 * menu from the menu bar to the toolbars. THandlers records each slot call, so tests see which
 * handler ran and how often. TKeySink records the keys that reach the focused widget, showing
 * whether a command took the key first. The tests expect commands without a handler to stay
 * disabled even when asked to enable, and menus, toolbars and split buttons to share the same
 * command objects.
 */
#include <QAction>
#include <QActionGroup>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <Qsci/qsciscintilla.h>

#include "app/CommandTable.h"

namespace {

// Stands in for the main window's handler slots; records every call.
class THandlers : public QObject {
  Q_OBJECT
public:
  // Names of the slots called, in order; tests compare the whole list to check both which handler
  // ran and how often.
  QStringList Calls;
  QAction* Watched = nullptr;  // its checked state is recorded at each call
  // One entry per recorded call while Watched is set, holding Watched's checked state at that
  // moment; autoCheckGroup uses it to see the state as the handler saw it.
  QList<bool> WatchedChecked;

  void Record(const char* name) {
    Calls << QString::fromLatin1(name);
    if (Watched)
      WatchedChecked << Watched->isChecked();
  }

public slots:
  void FileNewExecute() { Record("FileNewExecute"); }
  void FileOpenExecute() { Record("FileOpenExecute"); }
  void FileCloseExecute() { Record("FileCloseExecute"); }
  void SymbolsNonBreakingSpaceExecute() { Record("SymbolsNonBreakingSpaceExecute"); }
  void SymbolsOtherSymbolsExecute() { Record("SymbolsOtherSymbolsExecute"); }
  void InsertLineBreakExecute() { Record("InsertLineBreakExecute"); }
  void FormattedTextTypewriterTextExecute() { Record("FormattedTextTypewriterTextExecute"); }
  void SelectionModeNormalExecute() { Record("SelectionModeNormalExecute"); }
  void SelectionModeColumnsExecute() { Record("SelectionModeColumnsExecute"); }
  void SelectionModeLinesExecute() { Record("SelectionModeLinesExecute"); }
  void FormatAlignLeftExecute() { Record("FormatAlignLeftExecute"); }
  void WindowCascadeExecute() { Record("WindowCascadeExecute"); }
  // Not a table command: the Language menu's Export item calls it.
  void LanguageExportItemClick() { Record("LanguageExportItemClick"); }
  // A slot with arguments is not a command handler.
  void FormatBoldExecute(int) { Record("FormatBoldExecute"); }
};

// Records the keys (other than lone modifiers) that reach it, as the focused document editor would.
class TKeySink : public QWidget {
public:
  // Holds only real keys, because QTest::keyClick also sends presses for each modifier, which
  // keyPressEvent drops.
  QList<QKeyCombination> Keys;

protected:
  void keyPressEvent(QKeyEvent* e) override {
    switch (e->key()) {
      case Qt::Key_Control:
      case Qt::Key_Shift:
      case Qt::Key_Alt:
      case Qt::Key_Meta:
        return;
      default:
        Keys << e->keyCombination();
    }
  }
};

// The 18 commands whose spec row names "-" as handler; tableShape compares this list with the
// table as sets.
const QStringList kWithoutHandler = {
    "FilePrintQuickAction",  "FilePrintAdvancedAction", "HelpContentsAction",      "HelpTopicsAction",
    "PageFramesAction",      "PageBaseFontAction",      "SearchFindAction",        "SearchReplaceAction",
    "SearchAgainAction",     "ToolsConfigureAction",    "ViewExternalAction",      "WizardsAutoFormAction",
    "WizardsTableAction",    "WizardsListAction",       "WizardsScriptAction",     "WizardsStylesheetAction",
    "WizardsFormAction",     "WizardsAutoScriptAction"};

// Item names of a menu or toolbar: command names, "-" for separators, ">title" for submenus.
QStringList ItemNames(const QWidget* w) {
  // Builds one name per item of w, in order. Menus and toolbars can then be compared as a single
  // space-joined string.
  QStringList out;
  for (QAction* a : w->actions()) {
    if (a->isSeparator())
      out << "-";
    else if (a->menu())
      out << ">" + a->menu()->title();
    else
      out << a->objectName();
  }
  return out;
}

}  // namespace

// Each test gets a fresh window, stub handlers and command table from init, and cleanup deletes
// the window and the handlers.
class TestCommandTable : public QObject {
  Q_OBJECT

  QMainWindow* m_window = nullptr;
  THandlers* m_handlers = nullptr;
  TCommandTable* m_table = nullptr;
  TCommandTable::Menus m_menus;
  QList<QToolBar*> m_bars;
  QMenu* m_recent = nullptr;

private slots:
  // The order matters: the menu bar must exist before the toolbars, because BuildToolbars takes
  // its Open Recent menu for the Open split button.
  void init() {
    m_window = new QMainWindow;
    m_handlers = new THandlers;
    m_table = new TCommandTable(m_window, m_handlers);
    m_menus = m_table->BuildMenuBar(m_window->menuBar());
    m_recent = m_menus.OpenRecent;
    m_bars = m_table->BuildToolbars(m_recent);
  }
  void cleanup() {
    delete m_window;
    delete m_handlers;
    m_window = nullptr;
    m_handlers = nullptr;
  }

  // The keys column is the shortcut list in portable text joined by "; ", empty when there is
  // none. Without a hint the tooltip is the caption minus its '&' ("&Tip of the Day" gives "Tip of
  // the Day").
  void rows_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("statusTip");
    QTest::newRow("new") << "FileNewAction" << "&New" << "Ctrl+N" << "New" << "Create a new document";
    QTest::newRow("save as") << "FileSaveAsAction" << "Save &As..." << "F12" << "Save As"
                             << "Save the current document under another name";
    QTest::newRow("close") << "FileCloseAction" << "&Close" << "Ctrl+F4" << "Close" << "Close the current document";
    QTest::newRow("exit") << "FileExitAction" << "E&xit" << "Alt+F4" << "Exit" << "Exit Tarnwick";
    QTest::newRow("redo") << "EditRedoAction" << "&Redo" << "Ctrl+Shift+Z" << "Redo" << "Redo the last undo action";
    QTest::newRow("font") << "FormatFontAction" << "&Font.." << "" << "Font" << "Choose a font";
    QTest::newRow("lowercase") << "CaseLowerAction" << "To &Lowercase" << "" << "Convert To Lowercase"
                               << "Convert the HTML tags to small letters";
    QTest::newRow("help topics, same") << "HelpTopicsAction" << "Help &Topics" << "" << "Help Topics" << "Help Topics";
    QTest::newRow("autoscript, same") << "WizardsAutoScriptAction" << "AutoScript Wizard" << ""
                                      << "Run the AutoScript Wizard" << "Run the AutoScript Wizard";
    // Without a hint the tooltip falls back to the caption and the status bar stays empty.
    QTest::newRow("tip, no hint") << "HelpTipAction" << "&Tip of the Day" << "" << "Tip of the Day" << "";
    QTest::newRow("nbsp") << "SymbolsNbspAction" << "&Non-Breaking Space" << "Shift+Space" << "Non-breaking Space"
                          << "Insert the non-breaking space code";
    QTest::newRow("line break") << "InsertBreakAction" << "&Line Break" << "Ctrl+Return; Ctrl+Enter"
                                << "Line Break" << "Insert a line break";
    QTest::newRow("list item") << "InsertListItemAction" << "List &Item" << "Ctrl+Alt+L" << "List Item"
                               << "Insert a list item";
    QTest::newRow("bookmark") << "ObjectsBookmarkAction" << "&Bookmark" << "Ctrl+F6" << "Bookmark"
                              << "Insert a bookmark";
    QTest::newRow("frames") << "PageFramesAction" << "&Frames" << "Alt+F2" << "Frames" << "Insert frames and framesets";
    QTest::newRow("quick page") << "WizardsQuickPageAction" << "&ZoruvAzoz Urozed" << "Ctrl+Alt+N"
                                << "ZoruvAzoz Urozed" << "Run the ZoruvAzoz urozed version 2.0";
    QTest::newRow("xml") << "ViewXMLAction" << "&XML Syntax" << "" << "XML Syntax"
                         << "Change to syntax highlighiting to XML";
    QTest::newRow("task panel") << "TaskPanelEditorsAction" << "Editors" << "" << "Editors" << "";
  }
  // Each command must use a window-wide shortcut context, be owned by the window and be added to
  // the window's actions, so its keys work while its menu is closed.
  void rows() {
    QFETCH(QString, name);
    QAction* a = m_table->Action(name);
    QVERIFY(a);
    QCOMPARE(a->objectName(), name);
    QTEST(a->text(), "caption");
    QTEST(QKeySequence::listToString(a->shortcuts(), QKeySequence::PortableText), "keys");
    QTEST(a->toolTip(), "toolTip");
    QTEST(a->statusTip(), "statusTip");
    QCOMPARE(a->shortcutContext(), Qt::WindowShortcut);
    QCOMPARE(a->parent(), m_window);
    QVERIFY(m_window->actions().contains(a));
  }

  // Actions() must keep the spec table's order and names one for one: 122 of them, all distinct,
  // from FileNewAction to FTPUploadAction. An unknown name yields nullptr.
  void tableShape() {
    const QList<QAction*> actions = m_table->Actions();
    QCOMPARE(actions.size(), 122);
    QCOMPARE(TCommandTable::Table().size(), 122);
    QSet<QString> names;
    for (int i = 0; i < actions.size(); ++i) {
      QCOMPARE(actions[i]->objectName(), QString::fromLatin1(TCommandTable::Table()[i].Name));
      names.insert(actions[i]->objectName());
    }
    QCOMPARE(names.size(), 122);
    QCOMPARE(actions.first()->objectName(), QString("FileNewAction"));
    QCOMPARE(actions.last()->objectName(), QString("FTPUploadAction"));
    QCOMPARE(m_table->Action("NoSuchAction"), nullptr);

    QStringList withoutHandler;
    for (const TCommandSpec& row : TCommandTable::Table())
      if (QByteArray(row.Handler) == "-")
        withoutHandler << row.Name;
    QCOMPARE(QSet<QString>(withoutHandler.begin(), withoutHandler.end()),
             QSet<QString>(kWithoutHandler.begin(), kWithoutHandler.end()));
  }

  // Neither setEnabled(true) nor setDisabled(false) may turn these on. WizardsAutoScriptAction is
  // also the one hidden command, so 121 of the 122 are visible.
  void commandsWithoutHandlerStayDisabled() {
    for (const QString& name : kWithoutHandler) {
      QAction* a = m_table->Action(name);
      QVERIFY2(!m_table->HasHandler(name), qPrintable(name));
      QVERIFY2(!a->isEnabled(), qPrintable(name));
      a->setEnabled(true);
      QVERIFY2(!a->isEnabled(), qPrintable(name));
      a->setDisabled(false);
      QVERIFY2(!a->isEnabled(), qPrintable(name));
    }
    QVERIFY(!m_table->Action("WizardsAutoScriptAction")->isVisible());
    int visible = 0;
    for (QAction* a : m_table->Actions())
      visible += a->isVisible() ? 1 : 0;
    QCOMPARE(visible, 121);
  }

  // A command starts enabled when it has a handler and is not a window command. With THandlers'
  // slots that leaves the 11 listed: the 13 slots minus WindowCascadeExecute (a window command)
  // and LanguageExportItemClick (not a table command).
  void initialStatesFollowHandlers() {
    const QStringList windows = TCommandTable::WindowCommandNames();
    QStringList enabled;
    for (QAction* a : m_table->Actions()) {
      const QString name = a->objectName();
      const bool expected = m_table->HasHandler(name) && !windows.contains(name);
      QVERIFY2(a->isEnabled() == expected, qPrintable(name));
      if (a->isEnabled())
        enabled << name;
    }
    enabled.sort();
    QCOMPARE(enabled, QStringList({"FileCloseAction", "FileNewAction", "FileOpenAction", "FormatAlignLeftAction", "InsertBreakAction", "SelectionColumnAction",
                                   "SelectionLineAction", "SelectionNormalAction", "SymbolsNbspAction",
                                   "SymbolsOtherAction", "TextTypewriterAction"}));
    // A handler with the wrong signature, a missing slot, and a window command with its slot.
    QVERIFY(!m_table->HasHandler("FormatBoldAction"));
    QVERIFY(!m_table->HasHandler("FileSaveAction"));
    QVERIFY(m_table->HasHandler("WindowCascadeAction"));
    QAction* cascade = m_table->Action("WindowCascadeAction");
    QVERIFY(!cascade->isEnabled());
    cascade->setEnabled(true);
    QVERIFY(cascade->isEnabled());
    cascade->trigger();
    QCOMPARE(m_handlers->Calls, QStringList{"WindowCascadeExecute"});
    // Commands whose slot is missing do nothing even when the program asks for them.
    m_table->Action("FileSaveAction")->setEnabled(true);
    QVERIFY(!m_table->Action("FileSaveAction")->isEnabled());
    m_table->Action("FormatBoldAction")->trigger();
    QCOMPARE(m_handlers->Calls, QStringList{"WindowCascadeExecute"});
  }

  // With a null handler object, every command and the Language Export item start disabled and
  // cannot be enabled.
  void noHandlerObject() {
    QMainWindow window;
    TCommandTable table(&window, nullptr);
    const TCommandTable::Menus menus = table.BuildMenuBar(window.menuBar());
    for (QAction* a : table.Actions()) {
      QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
      a->setEnabled(true);
      QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    }
    QVERIFY(!menus.LanguageExport->isEnabled());
  }

  // The keypad Enter carries KeypadModifier and must still reach the line-break command through
  // its second shortcut.
  void runs_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("slot");
    QTest::newRow("Ctrl+N") << "FileNewAction" << int(Qt::Key_N) << int(Qt::ControlModifier) << "FileNewExecute";
    QTest::newRow("Ctrl+O") << "FileOpenAction" << int(Qt::Key_O) << int(Qt::ControlModifier) << "FileOpenExecute";
    QTest::newRow("Shift+Space") << "SymbolsNbspAction" << int(Qt::Key_Space) << int(Qt::ShiftModifier)
                                 << "SymbolsNonBreakingSpaceExecute";
    QTest::newRow("Ctrl+Return") << "InsertBreakAction" << int(Qt::Key_Return) << int(Qt::ControlModifier)
                                 << "InsertLineBreakExecute";
    QTest::newRow("Ctrl+Enter (keypad)") << "InsertBreakAction" << int(Qt::Key_Enter)
                                         << int(Qt::ControlModifier | Qt::KeypadModifier) << "InsertLineBreakExecute";
  }
  // The window must be active for window shortcuts to fire. Enabled, a trigger and a key each run
  // the slot once, and the key never reaches the sink. Disabled, neither runs, and the key goes to
  // the sink once. Enabled again, the key works: three calls in all.
  void runs() {
    QFETCH(QString, name);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, slot);
    auto* sink = new TKeySink;
    sink->setFocusPolicy(Qt::StrongFocus);
    m_window->setCentralWidget(sink);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    sink->setFocus();

    QAction* a = m_table->Action(name);
    a->trigger();
    QCOMPARE(m_handlers->Calls, QStringList{slot});
    QTest::keyClick(sink, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_handlers->Calls, QStringList({slot, slot}));
    QVERIFY(sink->Keys.isEmpty());  // the command took the key before the focused widget

    // Disabled: neither trigger nor key runs it, and the key reaches the focused widget.
    a->setEnabled(false);
    a->trigger();
    QTest::keyClick(sink, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_handlers->Calls.size(), 2);
    QCOMPARE(sink->Keys.size(), 1);
    QCOMPARE(sink->Keys.first().key(), Qt::Key(key));

    a->setEnabled(true);
    QTest::keyClick(sink, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_handlers->Calls.size(), 3);
  }

  // The real editor binds some of the commands' keys itself; the command wins while enabled.
  void editorKeys_data() {
    // text is what the editor holds before the key; textAfterEditorKey is the result of the
    // editor's own binding once the command is disabled. Shift+Space types a space, Ctrl+L removes
    // the line, and Ctrl+N leaves "abc" as it was.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("textAfterEditorKey");
    QTest::newRow("Shift+Space") << "SymbolsNbspAction" << int(Qt::Key_Space) << int(Qt::ShiftModifier)
                                 << "SymbolsNonBreakingSpaceExecute" << "" << " ";
    QTest::newRow("Ctrl+L (editor: cut line)") << "FormatAlignLeftAction" << int(Qt::Key_L)
                                               << int(Qt::ControlModifier) << "FormatAlignLeftExecute" << "abc"
                                               << "";
    QTest::newRow("Ctrl+N") << "FileNewAction" << int(Qt::Key_N) << int(Qt::ControlModifier) << "FileNewExecute"
                            << "abc" << "abc";
  }
  // ClaimCommandKeys is called on the editor before any key is sent, so the enabled command, not
  // the editor's binding, gets the key and the text is untouched.
  void editorKeys() {
    QFETCH(QString, name);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, slot);
    QFETCH(QString, text);
    auto* editor = new QsciScintilla;
    editor->setText(text);
    m_window->setCentralWidget(editor);
    m_table->ClaimCommandKeys(editor);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    editor->setFocus();

    QTest::keyClick(editor, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_handlers->Calls, QStringList{slot});
    QCOMPARE(editor->text(), text);

    // Disabled, the key belongs to the editor again.
    m_table->Action(name)->setEnabled(false);
    QTest::keyClick(editor, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_handlers->Calls.size(), 1);
    QTEST(editor->text(), "textAfterEditorKey");
  }

  // A document sub-window binds Ctrl+F4 itself; after release the key closes through the command.
  void subWindowKeys() {
    auto* area = new QMdiArea;
    m_window->setCentralWidget(area);
    auto* editor = new QsciScintilla;
    QMdiSubWindow* sub = area->addSubWindow(editor);
    auto boundToCtrlF4 = [sub] {
      QSet<QAction*> bound;
      for (QAction* a : sub->findChildren<QAction*>())
        if (a->shortcuts().contains(QKeySequence("Ctrl+F4")))
          bound.insert(a);
      return int(bound.size());
    };
    const int clashing = boundToCtrlF4();
    QCOMPARE(m_table->ReleaseClashingShortcuts(sub), clashing);
    QCOMPARE(boundToCtrlF4(), 0);
    QCOMPARE(m_table->ReleaseClashingShortcuts(sub), 0);
    m_table->ClaimCommandKeys(editor);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    sub->show();
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_F4, Qt::ControlModifier);
    QCOMPARE(m_handlers->Calls, QStringList{"FileCloseExecute"});
    QCOMPARE(area->subWindowList().size(), 1);
    QCOMPARE(m_table->Action("FileCloseAction")->shortcut(), QKeySequence("Ctrl+F4"));
  }

  // The first three keys belong to no command. As the row name says, Ctrl+S belongs to a command
  // whose slot is missing, so that command cannot be enabled.
  void keysWithoutCommandPassOn_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Ctrl+F") << int(Qt::Key_F) << int(Qt::ControlModifier);
    QTest::newRow("F3") << int(Qt::Key_F3) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+P") << int(Qt::Key_P) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+S (slot missing)") << int(Qt::Key_S) << int(Qt::ControlModifier);
  }
  // Every document command is asked to enable first. Those lacking a slot still refuse, so each
  // key reaches the sink once and no slot runs.
  void keysWithoutCommandPassOn() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    auto* sink = new TKeySink;
    sink->setFocusPolicy(Qt::StrongFocus);
    m_window->setCentralWidget(sink);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    sink->setFocus();
    for (const QString& name : TCommandTable::DocumentCommandNames())
      m_table->Action(name)->setEnabled(true);
    QTest::keyClick(sink, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(m_handlers->Calls.isEmpty());
    QCOMPARE(sink->Keys.size(), 1);
  }

  // Group 1 is exclusive and holds the three selection modes in that order, with normal checked at
  // start. The new mode is checked before its handler runs (WatchedChecked is true). Choosing the
  // checked mode again keeps it checked and still calls the slot. Ctrl+Shift+L sent to the window
  // picks line mode.
  void autoCheckGroup() {
    QAction* normal = m_table->Action("SelectionNormalAction");
    QAction* column = m_table->Action("SelectionColumnAction");
    QAction* line = m_table->Action("SelectionLineAction");
    QActionGroup* group = m_table->Group(1);
    QVERIFY(group);
    QVERIFY(group->isExclusive());
    QCOMPARE(group->actions(), QList<QAction*>({normal, column, line}));
    for (QAction* a : {normal, column, line})
      QVERIFY(a->isCheckable());
    QVERIFY(normal->isChecked());
    QVERIFY(!column->isChecked());
    QVERIFY(!m_table->Action("FileNewAction")->isCheckable());

    m_handlers->Watched = column;
    column->trigger();
    QCOMPARE(m_handlers->Calls, QStringList{"SelectionModeColumnsExecute"});
    QCOMPARE(m_handlers->WatchedChecked, QList<bool>{true});  // checked before the handler ran
    QVERIFY(!normal->isChecked());
    QCOMPARE(group->checkedAction(), column);

    column->trigger();  // choosing the checked mode again keeps it
    QVERIFY(column->isChecked());
    QCOMPARE(m_handlers->Calls.size(), 2);

    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QTest::keyClick(m_window, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_handlers->Calls.last(), QString("SelectionModeLinesExecute"));
    QCOMPARE(group->checkedAction(), line);
  }

  // The eleven top-level menus in their fixed order. Theme and Open Recent start empty. Menu items
  // are the command objects themselves, so enabled and checked state is shared with shortcuts and
  // toolbars.
  void menuBar() {
    QStringList titles;
    for (QAction* a : m_window->menuBar()->actions())
      titles << a->text();
    QCOMPARE(titles, QStringList({"&File", "&Edit", "&View", "&Search", "&Insert", "F&ormat", "Wi&zards", "FT&P",
                                  "&Tools", "&Window", "&Help"}));
    QCOMPARE(m_menus.File->title(), QString("&File"));
    QCOMPARE(m_menus.Help->title(), QString("&Help"));
    QCOMPARE(m_menus.Theme->title(), QString("&Theme"));
    QVERIFY(m_menus.Theme->actions().isEmpty());
    QVERIFY(m_menus.OpenRecent->actions().isEmpty());
    // Every item is the command object itself.
    QVERIFY(m_menus.File->actions().contains(m_table->Action("FileNewAction")));
    QVERIFY(m_menus.SelectionMode->actions().contains(m_table->Action("SelectionNormalAction")));
  }

  // Each items string is ItemNames joined by spaces, so a space inside a submenu title is written
  // as "&nbsp;" and turned back into a space before comparing. Language, Tools and Window end with
  // a separator.
  void menuItems_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("items");
    QTest::newRow("File") << "&File"
                          << "FileNewAction FileNewTemplateAction FileOpenAction >Open&nbsp;&Recent - FileSaveAction "
                             "FileSaveAsAction FileSaveAllAction - FileCloseAction FileCloseAllAction - "
                             "FilePrintAdvancedAction FilePrintPreviewAction FilePrinterSetupAction "
                             "FilePageSetupAction - FileExitAction";
    QTest::newRow("Edit") << "&Edit"
                          << "EditUndoAction EditRedoAction - EditCutAction EditCopyAction EditPasteAction "
                             "EditDeleteAction - EditSelectAllAction >Selection&nbsp;&Mode";
    QTest::newRow("Selection Mode") << "Selection &Mode"
                                    << "SelectionNormalAction SelectionColumnAction SelectionLineAction";
    QTest::newRow("View") << "&View"
                          << ">&Theme >T&oolbars >&Language - ViewCSSAction ViewHTMLAction ViewJScriptAction "
                             "ViewPerlAction ViewPHPAction ViewVBScriptAction ViewXMLAction - ViewInternalAction "
                             "ViewExternalAction";
    QTest::newRow("Language") << "&Language" << "LanguageExportItem -";
    QTest::newRow("Search") << "&Search"
                            << "SearchFindAction SearchReplaceAction SearchAgainAction - SearchGoToAction";
    QTest::newRow("Insert") << "&Insert"
                            << ">&Page&nbsp;Structure >&Objects >&Symbols >&Formatted&nbsp;Text - InsertBreakAction "
                               "InsertListItemAction InsertColorAction InsertCommentAction - InsertTagAction";
    QTest::newRow("Page Structure") << "&Page Structure"
                                    << "PageBasicAction PageBodyAction PageFramesAction - PageDocTypeAction "
                                       "PageBaseFontAction PageBgSoundAction";
    QTest::newRow("Objects") << "&Objects"
                             << "ObjectsHyperlinkAction ObjectsBookmarkAction ObjectsImageAction ObjectsMediaAction "
                                "ObjectsLineAction ObjectsMetaAction ObjectsAppletAction";
    QTest::newRow("Symbols") << "&Symbols"
                             << "SymbolsQuoteAction SymbolsAmpersandAction SymbolsLessThanAction "
                                "SymbolsGreaterThanAction SymbolsPoundAction SymbolsCopyrightAction "
                                "SymbolsTrademarkAction SymbolsRegisteredAction SymbolsDegreeAction "
                                "SymbolsPlusMinusAction SymbolsQuarterAction SymbolsHalfAction "
                                "SymbolsThreeQuartersAction - SymbolsNbspAction SymbolsOtherAction";
    QTest::newRow("Formatted Text") << "&Formatted Text"
                                    << "TextHeading1Action TextHeading2Action TextHeading3Action TextHeading4Action "
                                       "TextHeading5Action TextHeading6Action - TextAddressAction "
                                       "TextBlockQuoteAction TextCitationAction TextCodeAction TextMarqueeAction "
                                       "TextPreformattedAction TextTypewriterAction";
    QTest::newRow("Format") << "F&ormat"
                            << "FormatFontAction - FormatBoldAction FormatItalicsAction FormatUnderlineAction - "
                               "FormatStrikethroughAction FormatSuperscriptAction FormatSubscriptAction - "
                               "FormatAlignLeftAction FormatAlignCenterAction FormatAlignRightAction "
                               "FormatJustifyAction - >C&onvert&nbsp;Case";
    QTest::newRow("Convert Case") << "C&onvert Case" << "CaseUpperAction CaseLowerAction";
    QTest::newRow("Wizards") << "Wi&zards"
                             << "WizardsQuickPageAction - WizardsAutoFormAction WizardsTableAction WizardsListAction "
                                "- WizardsScriptAction WizardsStylesheetAction WizardsFormAction - "
                                "WizardsPHPClassAction";
    QTest::newRow("FTP") << "FT&P" << "FTPConnectionsAction FTPUploadAction";
    QTest::newRow("Tools") << "&Tools" << "ToolsOptionsAction ToolsConfigureAction -";
    QTest::newRow("Window") << "&Window"
                            << "WindowCascadeAction WindowTileHorzAction WindowTileVertAction WindowMinimizeAction "
                               "WindowArrangeAction -";
    QTest::newRow("Help") << "&Help"
                          << "HelpContentsAction HelpTopicsAction HelpTipAction - HelpCheckUpdateAction - "
                             "HelpAboutAction";
  }
  // findChildren searches nested submenus too, so any submenu can be found by title; if several
  // menus share a title, the last one found is used.
  void menuItems() {
    QFETCH(QString, menu);
    QFETCH(QString, items);
    QMenu* found = nullptr;
    for (QMenu* m : m_window->menuBar()->findChildren<QMenu*>())
      if (m->title() == menu)
        found = m;
    QVERIFY(found);
    QCOMPARE(ItemNames(found).join(' '), items.replace("&nbsp;", " "));
  }

  // The Export item is not a table command, but it is enabled and calls LanguageExportItemClick
  // because THandlers has that slot.
  void languageExport() {
    QAction* exportItem = m_menus.LanguageExport;
    QCOMPARE(exportItem->text(), QString("Export"));
    QVERIFY(exportItem->isEnabled());
    exportItem->trigger();
    QCOMPARE(m_handlers->Calls, QStringList{"LanguageExportItemClick"});
  }

  // Eight toolbars, all in the top area and all found again by name. The Wizards, Page and Objects
  // toolbars mirror their menus item for item. The Insert toolbar ends with the two split-button
  // items.
  void toolbars() {
    QStringList names, titles;
    for (QToolBar* bar : m_bars) {
      names << bar->objectName();
      titles << bar->windowTitle();
      QCOMPARE(m_window->toolBarArea(bar), Qt::TopToolBarArea);
      QCOMPARE(m_table->Toolbar(bar->objectName()), bar);
    }
    QCOMPARE(names, QStringList({"EditToolbar", "FileToolbar", "HelpToolbar", "FormatToolbar", "InsertToolbar",
                                 "PageToolbar", "ObjectsToolbar", "WizardsToolbar"}));
    QCOMPARE(titles, QStringList({"Edit", "File", "Help", "Format", "Insert", "Page", "Objects", "Wizards"}));

    QCOMPARE(ItemNames(m_table->Toolbar("FileToolbar")).join(' '),
             QString("FileNewAction FileSaveAction FileOpenAction FileCloseAction - FilePrintQuickAction "
                     "FilePrintPreviewAction - FileExitAction"));
    QCOMPARE(ItemNames(m_table->Toolbar("EditToolbar")).join(' '),
             QString("EditUndoAction EditRedoAction - EditCutAction EditCopyAction EditPasteAction EditDeleteAction"));
    QCOMPARE(ItemNames(m_table->Toolbar("HelpToolbar")).join(' '), QString("HelpContentsAction HelpAboutAction"));
    QCOMPARE(ItemNames(m_table->Toolbar("FormatToolbar")).join(' '),
             QString("FormatFontAction - FormatBoldAction FormatItalicsAction FormatUnderlineAction - "
                     "FormatAlignLeftAction FormatAlignCenterAction FormatAlignRightAction FormatJustifyAction"));
    QCOMPARE(ItemNames(m_table->Toolbar("WizardsToolbar")), ItemNames(m_menus.Wizards));
    QCOMPARE(ItemNames(m_table->Toolbar("PageToolbar")), ItemNames(m_menus.PageStructure));
    QCOMPARE(ItemNames(m_table->Toolbar("ObjectsToolbar")), ItemNames(m_menus.Objects));
    QCOMPARE(ItemNames(m_table->Toolbar("InsertToolbar")).join(' '),
             QString("InsertBreakAction InsertListItemAction InsertColorAction InsertCommentAction InsertTagAction "
                     "- InsertSymbolsItem InsertFormattedTextItem"));

    // Buttons carry the short hint; a command without an image still shows its caption.
    QToolBar* file = m_table->Toolbar("FileToolbar");
    auto* newButton = qobject_cast<QToolButton*>(file->widgetForAction(m_table->Action("FileNewAction")));
    QVERIFY(newButton);
    QCOMPARE(newButton->toolTip(), QString("New"));
    QToolBar* insert = m_table->Toolbar("InsertToolbar");
    auto* commentButton = qobject_cast<QToolButton*>(insert->widgetForAction(m_table->Action("InsertCommentAction")));
    QVERIFY(commentButton);
    QVERIFY(!commentButton->icon().isNull());
    QToolBar* wizards = m_table->Toolbar("WizardsToolbar");
    auto* tableButton = qobject_cast<QToolButton*>(wizards->widgetForAction(m_table->Action("WizardsTableAction")));
    QVERIFY(tableButton);
    QVERIFY(tableButton->icon().isNull());
    QCOMPARE(tableButton->text(), QString("Table Wizard"));
    QVERIFY(tableButton->sizeHint().width() > tableButton->fontMetrics().horizontalAdvance("Table Wizard"));

    // The Open split button drops down the recent-file list.
    QToolButton* open = m_table->OpenButton();
    QVERIFY(open);
    QCOMPARE(open->defaultAction(), m_table->Action("FileOpenAction"));
    QCOMPARE(open->popupMode(), QToolButton::MenuButtonPopup);
    QCOMPARE(open->menu(), m_recent);
  }

  // The Insert toolbar must hold exactly two split buttons, Symbols and Formatted Text. Their
  // drop-down menus list the same items as the matching Insert submenus.
  void insertSplitButtons() {
    QToolBar* insert = m_table->Toolbar("InsertToolbar");
    QList<QToolButton*> split;
    for (QToolButton* b : insert->findChildren<QToolButton*>())
      if (b->popupMode() == QToolButton::MenuButtonPopup && b->menu())
        split << b;
    QCOMPARE(split.size(), 2);

    QToolButton* symbols = m_table->SymbolsButton();
    QToolButton* formatted = m_table->FormattedTextButton();
    QVERIFY(split.contains(symbols));
    QVERIFY(split.contains(formatted));
    QCOMPARE(symbols->defaultAction()->text(), QString("&Symbols..."));
    QCOMPARE(symbols->toolTip(), QString("Symbols"));
    QCOMPARE(formatted->defaultAction()->text(), QString("&Formatted Text"));
    QCOMPARE(formatted->toolTip(), QString("Formatted Text"));
    QCOMPARE(formatted->defaultAction()->statusTip(), QString("Insert formatted text"));
    QCOMPARE(ItemNames(symbols->menu()), ItemNames(m_menus.Symbols));
    QCOMPARE(ItemNames(formatted->menu()), ItemNames(m_menus.FormattedText));
    QCOMPARE(symbols->menu()->actions().first(), m_table->Action("SymbolsQuoteAction"));

    // Clicking runs the command behind the button, once.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // The click lands 4 pixels from the left edge, on the button part rather than the arrow, so it
    // runs the button's default command instead of opening the menu.
    QTest::mouseClick(symbols, Qt::LeftButton, Qt::NoModifier, QPoint(4, symbols->height() / 2));
    QCOMPARE(m_handlers->Calls, QStringList{"SymbolsOtherSymbolsExecute"});
    QTest::mouseClick(formatted, Qt::LeftButton, Qt::NoModifier, QPoint(4, formatted->height() / 2));
    QCOMPARE(m_handlers->Calls, QStringList({"SymbolsOtherSymbolsExecute", "FormattedTextTypewriterTextExecute"}));

    // The buttons follow the state of their commands.
    m_table->Action("SymbolsOtherAction")->setEnabled(false);
    QVERIFY(!symbols->isEnabled());
    symbols->defaultAction()->trigger();
    QCOMPARE(m_handlers->Calls.size(), 2);
    m_table->Action("SymbolsOtherAction")->setEnabled(true);
    QVERIFY(symbols->isEnabled());
  }

  // Eight checkable toolbar items, listed in a different order from the toolbars themselves,
  // followed by a separator (9 items). Checked states are refreshed from toolbar visibility only
  // when the menu's aboutToShow is emitted, so hiding a toolbar directly shows up only after that.
  // Item 4 is Page Structure.
  void toolbarToggles() {
    QMenu* menu = m_menus.Toolbars;
    QList<QAction*> items = menu->actions();
    QCOMPARE(items.size(), 9);
    QStringList captions;
    for (int i = 0; i < 8; ++i) {
      QVERIFY(items[i]->isCheckable());
      QVERIFY(items[i]->isChecked());
      captions << items[i]->text();
    }
    QVERIFY(items[8]->isSeparator());
    QCOMPARE(captions, QStringList({"&File", "&Edit", "&Help", "&Wizards", "&Page Structure", "For&mat", "&Objects",
                                    "&Insert"}));

    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QToolBar* page = m_table->Toolbar("PageToolbar");
    QVERIFY(page->isVisible());
    page->hide();
    emit menu->aboutToShow();
    QVERIFY(!items[4]->isChecked());
    QVERIFY(items[5]->isChecked());
    items[4]->trigger();
    QVERIFY(page->isVisible());
    QVERIFY(items[4]->isChecked());
    items[0]->trigger();
    QVERIFY(!m_table->Toolbar("FileToolbar")->isVisible());
    emit menu->aboutToShow();
    QVERIFY(!items[0]->isChecked());

    // A toggle of any widget, as the panels use.
    auto* panel = new QWidget(m_window);
    panel->show();
    QAction* toggle = m_table->AddVisibilityToggle(menu, "&Task Panel", panel);
    QCOMPARE(menu->actions().last(), toggle);
    QVERIFY(toggle->isChecked());
    toggle->trigger();
    QVERIFY(panel->isHidden());
    panel->show();
    emit menu->aboutToShow();
    QVERIFY(toggle->isChecked());
  }

  // 92 distinct document commands, 5 window commands and the 25 listed others add up to all 122
  // commands. The two groups do not overlap.
  void commandGroups() {
    const QStringList docs = TCommandTable::DocumentCommandNames();
    const QStringList windows = TCommandTable::WindowCommandNames();
    QCOMPARE(docs.size(), 92);
    QCOMPARE(QSet<QString>(docs.begin(), docs.end()).size(), 92);
    QCOMPARE(windows, QStringList({"WindowCascadeAction", "WindowTileHorzAction", "WindowTileVertAction",
                                   "WindowMinimizeAction", "WindowArrangeAction"}));
    for (const QString& name : docs + windows)
      QVERIFY2(m_table->Action(name), qPrintable(name));
    for (const QString& name : windows)
      QVERIFY(!docs.contains(name));

    // Everything outside the two groups keeps its state: these commands.
    QStringList others;
    for (QAction* a : m_table->Actions())
      if (!docs.contains(a->objectName()) && !windows.contains(a->objectName()))
        others << a->objectName();
    others.sort();
    QStringList expected = {"FileNewAction", "FileNewTemplateAction", "FileOpenAction", "FilePageSetupAction",
                            "FilePrinterSetupAction", "FileExitAction", "HelpTipAction", "HelpCheckUpdateAction",
                            "HelpAboutAction", "ToolsOptionsAction", "WizardsQuickPageAction",
                            "FTPConnectionsAction", "TaskPanelCommonAction", "TaskPanelWizardsAction",
                            "TaskPanelEditorsAction", "HelpContentsAction", "HelpTopicsAction",
                            "ToolsConfigureAction", "WizardsAutoScriptAction", "WizardsAutoFormAction",
                            "WizardsTableAction", "WizardsListAction", "WizardsScriptAction",
                            "WizardsStylesheetAction", "WizardsFormAction"};
    expected.sort();
    QCOMPARE(others, expected);
  }
};

// Creates the application object and runs every private slot of TestCommandTable as a test.
QTEST_MAIN(TestCommandTable)
#include "tst_commandtable.moc"
