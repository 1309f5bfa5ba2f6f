#pragma once

// The main window's command table: every user command of the program is one QAction owned by
// the main window. Menus, toolbars, the task panel and the document context menu all hold the
// same QAction objects, so a command has one caption, shortcut, hint, state and handler.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAction;
class QActionGroup;
class QKeyEvent;
class QMainWindow;
class QMenu;
class QMenuBar;
class QToolBar;
class QToolButton;
class QWidget;

// One row of the command table.
struct TCommandSpec {
  const char* Name;      // objectName of the action, e.g. "FileNewAction"
  const char* Category;  // grouping label only
  const char* Caption;   // "&" marks the accelerator
  const char* Keys;      // Qt key sequence text; "" for none
  const char* Hint;      // "short|long", or one text for both, or "" for none
  const char* Handler;   // slot name on the handler object; "-" for none
  // flags
  bool StartsDisabled;
  bool Invisible;
  int GroupIndex;        // 0: no group; otherwise commands of one index form an exclusive group
  bool AutoCheck;
  bool StartsChecked;
};

class TCommandTable : public QObject {
  Q_OBJECT
public:
  // Creates one QAction per row of the table, children of `owner` and added to it (so every key
  // works from anywhere in the main window). Triggering an action calls the slot of `handlers`
  // named by the row. A row without a handler ("-", or a slot `handlers` lacks) makes a command
  // that is always disabled: it is disabled again at once whenever anything enables it.
  TCommandTable(QMainWindow* owner, QObject* handlers);

  // The rows of the table in order.
  static const QList<TCommandSpec>& Table();
  // The row of a command, or nullptr.
  static const TCommandSpec* Spec(const QString& name);

  QAction* Action(const QString& name) const;  // nullptr if unknown
  QList<QAction*> Actions() const;             // table order
  bool HasHandler(const QString& name) const;

  // The exclusive group of a group index (1: the selection modes), or nullptr.
  QActionGroup* Group(int groupIndex) const;

  struct Menus {
    QMenu* File = nullptr;
    QMenu* OpenRecent = nullptr;     // filled by the owner with the recent-file list
    QMenu* Edit = nullptr;
    QMenu* SelectionMode = nullptr;
    QMenu* View = nullptr;
    QMenu* Theme = nullptr;          // filled by the owner with the themes
    QMenu* Toolbars = nullptr;       // toolbar toggles added by BuildToolbars; owner adds the rest
    QMenu* Language = nullptr;       // "Export", separator; owner appends the language list
    QMenu* Search = nullptr;
    QMenu* Insert = nullptr;
    QMenu* PageStructure = nullptr;
    QMenu* Objects = nullptr;
    QMenu* Symbols = nullptr;
    QMenu* FormattedText = nullptr;
    QMenu* Format = nullptr;
    QMenu* ConvertCase = nullptr;
    QMenu* Wizards = nullptr;
    QMenu* FTP = nullptr;
    QMenu* Tools = nullptr;
    QMenu* Window = nullptr;         // owner appends the window list after the last separator
    QMenu* Help = nullptr;
    // View > Language > "Export": runs the handler slot LanguageExportItemClick when the handler
    // object has it, otherwise it is always disabled.
    QAction* LanguageExport = nullptr;
  };
  // Builds every menu and submenu of the menu bar, in order.
  Menus BuildMenuBar(QMenuBar* bar);
  const Menus& BuiltMenus() const { return m_menus; }

  // Builds the eight toolbars, docked at the top of the owner, in the order Edit, File, Help,
  // Format, Insert, Page, Objects, Wizards (the order of the stored toolbar layout). The Open
  // button drops down `recentMenu` (may be nullptr). When BuildMenuBar ran before, the eight
  // toggles and a separator are appended to View > Toolbars (see AddToolbarToggles).
  QList<QToolBar*> BuildToolbars(QMenu* recentMenu);
  QToolBar* Toolbar(const QString& objectName) const;  // nullptr before BuildToolbars

  // The two split buttons of the Insert toolbar and the Open split button (nullptr before
  // BuildToolbars).
  QToolButton* OpenButton() const { return m_openButton; }
  QToolButton* SymbolsButton() const { return m_symbolsButton; }
  QToolButton* FormattedTextButton() const { return m_formattedTextButton; }

  // Appends to `toolbarsMenu` the checkable items "&File", "&Edit", "&Help", "&Wizards",
  // "&Page Structure", "For&mat", "&Objects", "&Insert" for those of `bars` (found by objectName)
  // that exist; each toggles its bar, and the check marks follow the bars' visibility whenever
  // the menu is about to show. Returns the items added.
  QList<QAction*> AddToolbarToggles(QMenu* toolbarsMenu, const QList<QToolBar*>& bars);

  // Appends a checkable item `caption` to `menu` that shows or hides `target`; its check mark
  // follows target's visibility whenever the menu is about to show.
  QAction* AddVisibilityToggle(QMenu* menu, const QString& caption, QWidget* target);

  // Key precedence: an enabled command's key is handled by the command before `editor` sees it,
  // even where the editor binds that key itself (QScintilla claims Shift+Space, Ctrl+D, Ctrl+L,
  // Ctrl+U, ... for its own key table); the key of a disabled command still reaches the editor.
  // Call once for every document editor.
  void ClaimCommandKeys(QWidget* editor);
  // Removes, from the actions of `root` and of every object inside it, the shortcuts that a
  // command uses, so that the command's key is not ambiguous there (a QMdiSubWindow's system
  // menu binds Ctrl+F4 to its own close). Call once for every document sub-window. Returns the
  // number of shortcuts removed.
  int ReleaseClashingShortcuts(QWidget* root);
  // The enabled, visible command whose shortcut is the key of `event`, or nullptr.
  QAction* CommandForKey(const QKeyEvent* event) const;

  // The commands that need a document, and the window-arrangement commands.
  static QStringList DocumentCommandNames();
  static QStringList WindowCommandNames();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QAction* Act(const char* name) const;
  void AddItems(QWidget* menuOrBar, const QList<const char*>& names);
  QAction* MakeProxy(const char* objectName, const QString& caption, const QString& hint, QAction* target);

  QMainWindow* m_owner;
  QPointer<QObject> m_handlers;
  QList<QAction*> m_actions;
  QHash<QString, QAction*> m_byName;
  QHash<QString, bool> m_hasHandler;
  QHash<int, QActionGroup*> m_groups;
  Menus m_menus;
  QList<QToolBar*> m_toolbars;
  QToolButton* m_openButton = nullptr;
  QToolButton* m_symbolsButton = nullptr;
  QToolButton* m_formattedTextButton = nullptr;
};
