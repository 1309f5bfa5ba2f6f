#pragma once
// The main window: the multi-document frame with its menus, toolbars, task
// panel, window task bar, status bar and the recent-file list; the handlers
// of every main-window command.

#include "app/RecentList.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

class QAction;
class QActionGroup;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStackedWidget;
class QToolBar;
class QToolButton;
class TCommandTable;
class TEditForm;
class TSyntaxModule;
class TWindowTaskBar;
class TSplashForm;
class TTipForm;
class TGoToLineForm;

class TTarnwickForm : public QMainWindow {
    Q_OBJECT
public:
    static const QString Title; // "Tarnwick 3.0"

    explicit TTarnwickForm(TSyntaxModule* module, QWidget* parent = nullptr);
    ~TTarnwickForm() override;

    // Start-up and shutdown.
    void FormCreate();
    void FormShow();
    void FormActivate();
    // Runs after every document agreed to close: closes them, stores the
    // toolbar layout and the recent list (a failed write is reported; the
    // program still closes).
    void FormClose();
    bool Activated = false;
    QString LanguageDirectory;

    // Recent files.
    TRecentList& RecentList() { return m_recent; }
    void AddRecentFile(const QString& path);
    void RemoveRecentFile(const QString& path);
    void LoadRecentFiles();
    bool SaveRecentFiles();
    static QString RecentFilesPath();

    // Toolbar layout under Options\Toolbars.
    void LoadToolbarLayout();
    void SaveToolbarLayout();
    QToolBar* Toolbar(const QString& objectName) const;
    QList<QToolBar*> Toolbars() const { return m_toolbars; }

    // Themes.
    static QStringList ThemeNames();
    QString CurrentTheme() const { return m_theme; }
    // Switches when the name is one of the themes (letter case ignored); else nothing happens.
    void ApplyTheme(const QString& name);

    // Window task bar.
    void AddTask(TEditForm* document, const QString& caption);
    void RemoveTask(TEditForm* document);
    void RefreshTaskCaptions();
    TWindowTaskBar* WindowTaskBar() const { return m_taskBar; }

    // Documents.
    TEditForm* ActiveDocument() const;
    // The frame's child-window list, first to last.
    QList<TEditForm*> Documents() const;
    QMdiArea* MdiArea() const { return m_mdi; }
    TEditForm* NewDocument();
    // Opens one file into a new document window; false when it could not be read.
    bool OpenDocument(const QString& path);
    static QString FileDialogFilter();
    QMenu* CreateDocumentPopupMenu(QWidget* parent);

    // Markup into the active document.
    void InsertTag(const QString& open, const QString& close = QString(), bool insertOnly = false);

    // Editor configuration and command states.
    void ApplyEditorSettings(TEditForm* document, bool applyDefault);
    void UpdateCommandStates(bool documents, bool windows);
    void CheckSelectionMode(int mode);

    TCommandTable* Commands() const { return m_commands; }
    QAction* Action(const QString& name) const;
    QDockWidget* TaskPanel() const { return m_taskPanel; }
    QStackedWidget* TaskPages() const { return m_taskPages; }
    QToolButton* TaskPanelButton() const { return m_taskButton; }
    QAction* CloseFileLink() const { return m_closeFileLink; }
    QLabel* StatusMessage() const { return m_statusMessage; }
    QMenu* RecentMenu() const { return m_recentMenu; }
    QMenu* ThemeMenu() const { return m_themeMenu; }
    TGoToLineForm* GoToLineForm() const { return m_goToLine; }
    TSyntaxModule* Module() const { return m_module; }

    // The windows created at start, by instance name.
    QWidget* Window(const QString& instanceName) const { return m_windows.value(instanceName); }
    void RegisterWindow(QWidget* w) { m_windows.insert(w->objectName(), w); }

public slots:
    // File
    void FileNewExecute();
    void FileOpenExecute();
    void RecentListClick(const QString& path);
    void FileSaveExecute();
    void FileSaveAsExecute();
    void FileSaveAllExecute();
    void FileCloseExecute();
    void FileCloseAllExecute();
    void FileExitExecute();
    // Edit
    void EditUndoExecute();
    void EditRedoExecute();
    void EditCutExecute();
    void EditCopyExecute();
    void EditPasteExecute();
    void EditDeleteExecute();
    void EditSelectAllExecute();
    void SelectionModeNormalExecute();
    void SelectionModeColumnsExecute();
    void SelectionModeLinesExecute();
    // Case
    void ConvertCaseToUppercaseExecute();
    void ConverCaseToLowercaseExecute();
    // Format
    void FormatBoldExecute();
    void FormatItalicsExecute();
    void FormatUnderlineExecute();
    void FormatStrikethroughExecute();
    void FormatSuperscriptExecute();
    void FormatSubscriptExecute();
    void FormatAlignLeftExecute();
    void FormatAlignCenterExecute();
    void FormatAlignRightExecute();
    void FormatJustifyExecute();
    void FormattedTextHeading1Execute();
    void FormattedTextHeading2Execute();
    void FormattedTextHeading3Execute();
    void FormattedTextHeading4Execute();
    void FormattedTextHeading5Execute();
    void FormattedTextHeading6Execute();
    void FormattedTextAddressExecute();
    void FormattedTextBlockQuoteExecute();
    void FormattedTextCitationExecute();
    void FormattedTextCodeExecute();
    void FormattedTextMarqueeExecute();
    void FormattedTextPreformattedTextExecute();
    void FormattedTextTypewriterTextExecute();
    // Insert
    void InsertLineBreakExecute();
    void InsertListItemExecute();
    void InsertCommentExecute();
    void SymbolsQuoteExecute();
    void SymbolsAmpersandExecute();
    void SymbolsLessThanExecute();
    void SymbolsGreaterThanExecute();
    void SymbolsPoundSterlingExecute();
    void SymbolsCopyrightExecute();
    void SymbolsTrademarkExecute();
    void SymbolsRegisteredTrademarkExecute();
    void SymbolsDegreeExecute();
    void SymbolsPlusMinusExecute();
    void SymbolsQuarterExecute();
    void SymbolsHalfExecute();
    void SymbolsThreeQuartersExecute();
    void SymbolsNonBreakingSpaceExecute();
    // Window
    void WindowCascadeExecute();
    void WindowTileHorzExecute();
    void WindowTileVertExecute();
    void WindowMinimizeAllExecute();
    void WindowArrangeIconsExecute();
    // View
    void ViewCSSSyntaxExecute();
    void ViewHTMLSyntaxExecute();
    void ViewJavaScriptSyntaxExecute();
    void ViewPerlSyntaxExecute();
    void ViewPHPSyntaxExecute();
    void ViewVBScriptSyntaxExecute();
    void ViewXMLSyntaxExecute();
    // Search
    void SearchGoToLineExecute();
    // Help
    void HelpTipActionExecute();
    // Task panel
    void TaskPanelCommonActionExecute();
    void TaskPanelWizardsActionExecute();
    void TaskPanelEditorsActionExecute();

signals:
    void ThemeSwitcherThemeChange(const QString& theme);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildFrame();
    void BuildStatusBar();
    void BuildTaskPanel();
    void BuildThemeMenu();
    void RebuildRecentMenus();
    void RebuildWindowMenu();
    void ApplicationEventsHint(const QString& hint);
    void TaskPanelToolbarResize();
    void SelectTaskPage(int page);
    void OnThemeChange(const QString& theme);
    void SubWindowActivated(QMdiSubWindow* window);
    void TaskButtonClicked(TEditForm* document);
    void SetSyntax(QObject* highlighter);
    // Asks every document, in the frame's order; false at the first refusal.
    bool CloseQueryDocuments();
    bool ShowFirstRunQuestion();

    TSyntaxModule* m_module;
    TCommandTable* m_commands = nullptr;
    QMdiArea* m_mdi = nullptr;
    QList<QToolBar*> m_toolbars;
    QDockWidget* m_taskPanel = nullptr;
    QStackedWidget* m_taskPages = nullptr;
    QToolButton* m_taskButton = nullptr;
    QAction* m_closeFileLink = nullptr;
    TWindowTaskBar* m_taskBar = nullptr;
    QAction* m_taskBarToggle = nullptr;
    QLabel* m_statusMessage = nullptr;
    QMenu* m_recentMenu = nullptr;
    QMenu* m_themeMenu = nullptr;
    QMenu* m_windowMenu = nullptr;
    QActionGroup* m_themeGroup = nullptr;
    QList<QAction*> m_windowListActions;
    TGoToLineForm* m_goToLine = nullptr;
    QHash<QString, QWidget*> m_windows;
    TRecentList m_recent;
    QString m_theme;
    bool m_shown = false;
    bool m_suppressActivationHook = false;
    QPointer<QMdiSubWindow> m_lastActivated;
};

// The one main window of the program.
extern TTarnwickForm* TarnwickForm;
