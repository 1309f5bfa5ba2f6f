/*
 * Builds and runs the main window: an MDI frame for editor documents, menus and toolbars from the
 * command table, a dockable task panel, a window task bar and a status line. The constructor
 * builds the frame. The first show loads settings, theme, toolbar layout and recent files. The
 * first activation applies the window options, closes the splash and shows tips and the first-run
 * question. Closing asks every document, then saves toolbar visibility to the registry and the
 * recent list to an INI file beside the program; document activation passes through
 * SubWindowActivated and TaskButtonClicked, which keep the task bar's checked button matched to
 * the frame's active child.
 */
#include "app/TarnwickForm.h"

#include "app/CommandTable.h"
#include "app/EditForm.h"
#include "app/Forms.h"
#include "app/Themes.h"
#include "app/WindowTaskBar.h"
#include "editor/SynEdit.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "settings/SyntaxModule.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include "app/ProgramRandom.h"
#include <QStackedWidget>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// Global pointer to the live main window; only the same instance's destructor clears it.
TTarnwickForm* TarnwickForm = nullptr;

const QString TTarnwickForm::Title = QStringLiteral("Tarnwick 3.0");

namespace {
const QString kToolbarsKey = QStringLiteral("Software\\Kestrova\\Tarnwick 3.0\\Options\\Toolbars");
const QString kOptionsKey = QStringLiteral("Software\\Kestrova\\Tarnwick 3.0\\Options");

// Registry value name and toolbar object name, in the stored order.
struct ToolbarSlot {
    const char* Value;
    const char* Toolbar;
};
// Values are read and written in this order; each entry pairs a registry value name with a toolbar
// object name.
constexpr ToolbarSlot kToolbarSlots[] = {
    {"Edit", "EditToolbar"},     {"File", "FileToolbar"},       {"Help", "HelpToolbar"},
    {"Format", "FormatToolbar"}, {"Insert", "InsertToolbar"},   {"Page", "PageToolbar"},
    {"Objects", "ObjectsToolbar"}, {"Wizard", "WizardsToolbar"},
};
} // namespace

TTarnwickForm::TTarnwickForm(TSyntaxModule* module, QWidget* parent)
    : QMainWindow(parent)
    , m_module(module)
{
    setObjectName(QStringLiteral("TarnwickForm"));
    setWindowTitle(Title);
    // The global is set before BuildFrame runs, so it is already valid while the frame is being
    // built.
    TarnwickForm = this;
    BuildFrame();
    FormCreate();
}

TTarnwickForm::~TTarnwickForm()
{
    // Another instance may have replaced the global, so it is cleared only while it still points
    // here.
    if (TarnwickForm == this)
        TarnwickForm = nullptr;
}

// ------------------------------------------------------------------ building

void TTarnwickForm::BuildFrame()
{
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MdiArea"));
    // StackingOrder makes the frame's window lists follow activation, which Documents and
    // ActiveDocument rely on.
    m_mdi->setActivationOrder(QMdiArea::StackingOrder);
    setCentralWidget(m_mdi);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &TTarnwickForm::SubWindowActivated);

    m_commands = new TCommandTable(this, this);
    const TCommandTable::Menus menus = m_commands->BuildMenuBar(menuBar());
    m_recentMenu = menus.OpenRecent;
    m_themeMenu = menus.Theme;
    m_windowMenu = menus.Window;
    // The recent and window menus are refilled each time they open, so they match the current
    // lists.
    connect(m_recentMenu, &QMenu::aboutToShow, this, &TTarnwickForm::RebuildRecentMenus);
    connect(m_windowMenu, &QMenu::aboutToShow, this, &TTarnwickForm::RebuildWindowMenu);

    // The toolbars also receive the recent-files menu; m_toolbars is the list that Toolbar
    // searches by object name.
    m_toolbars = m_commands->BuildToolbars(m_recentMenu);
    // Three rows in the top dock: File, Edit, Help / Format, Insert / Page, Objects, Wizards.
    for (const char* first : {"FormatToolbar", "PageToolbar"})
        if (QToolBar* bar = Toolbar(QString::fromLatin1(first)))
            insertToolBarBreak(bar);

    BuildTaskPanel();
    // The task panel must exist before its toggle is made, because the toggle is tied to that dock
    // widget.
    m_commands->AddVisibilityToggle(menus.Toolbars, QStringLiteral("&Task Panel"), m_taskPanel);

    m_taskBar = new TWindowTaskBar(this);
    addToolBar(Qt::BottomToolBarArea, m_taskBar);
    // The task bar starts hidden; LoadToolbarLayout later sets its toggle from the registry.
    m_taskBar->hide();
    // The toggle is kept because its checked state is what SaveToolbarLayout stores and
    // LoadToolbarLayout restores.
    m_taskBarToggle = m_commands->AddVisibilityToggle(menus.Toolbars, QStringLiteral("Window Task&bar"), m_taskBar);

    BuildThemeMenu();
    BuildStatusBar();

    m_goToLine = new TGoToLineForm(this);
    RegisterWindow(m_goToLine);

    // The default theme is applied directly, without the change signal, and the signal is
    // connected only afterwards, so this default is not saved as a setting; FormShow applies the
    // stored theme later through ApplyTheme.
    SetTheme(this, QStringLiteral("Office 2003"));
    m_theme = QStringLiteral("Office 2003");
    connect(this, &TTarnwickForm::ThemeSwitcherThemeChange, this, &TTarnwickForm::OnThemeChange);
}

void TTarnwickForm::BuildStatusBar()
{
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(true);
    // The message panel takes all spare width (stretch 1) and shows the program title when there
    // is no hint.
    m_statusMessage = new QLabel(Title, bar);
    m_statusMessage->setObjectName(QStringLiteral("StatusMessagePanel"));
    bar->addWidget(m_statusMessage, 1);
    // Two right-aligned permanent panels start at "0", followed by one narrow empty panel.
    for (int i = 0; i < 2; ++i) {
        auto* zero = new QLabel(QStringLiteral("0"), bar);
        zero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        zero->setMinimumWidth(50);
        bar->addPermanentWidget(zero);
    }
    auto* narrow = new QLabel(bar);
    narrow->setMinimumWidth(16);
    bar->addPermanentWidget(narrow);
    setStatusBar(bar);
}

void TTarnwickForm::BuildTaskPanel()
{
    m_taskPanel = new QDockWidget(QStringLiteral("Task Panel"), this);
    m_taskPanel->setObjectName(QStringLiteral("TaskPanel"));
    auto* body = new QWidget(m_taskPanel);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QToolBar(body);
    header->setObjectName(QStringLiteral("TaskPanelToolbar"));
    m_taskButton = new QToolButton(header);
    m_taskButton->setObjectName(QStringLiteral("TaskPanelDropDown"));
    // InstantPopup makes a click anywhere on the button open the page menu.
    m_taskButton->setPopupMode(QToolButton::InstantPopup);
    m_taskButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* pagesMenu = new QMenu(m_taskButton);
    for (const char* name : {"TaskPanelCommonAction", "TaskPanelWizardsAction", "TaskPanelEditorsAction"})
        if (QAction* a = Action(QString::fromLatin1(name)))
            pagesMenu->addAction(a);
    m_taskButton->setMenu(pagesMenu);
    m_taskButton->setText(QStringLiteral("Common Tasks"));
    header->addWidget(m_taskButton);
    // The window filters the header's events, so TaskPanelToolbarResize runs whenever the header
    // is resized.
    header->installEventFilter(this);
    layout->addWidget(header);

    m_taskPages = new QStackedWidget(body);
    m_taskPages->setObjectName(QStringLiteral("TaskNotebook"));
    // Each page is one widget in the stack with a bold caption; pages are added as 0 common, 1
    // wizards and 2 editors, which are the indices SelectTaskPage uses.
    auto addPage = [this](const QString& title) {
        auto* page = new QWidget(m_taskPages);
        auto* v = new QVBoxLayout(page);
        auto* caption = new QLabel(QStringLiteral("<b>") + title + QStringLiteral("</b>"), page);
        v->addWidget(caption);
        m_taskPages->addWidget(page);
        return v;
    };
    // A link is a flat, underlined tool button around an action; a null handler leaves it
    // disabled, and otherwise triggering it calls the named method by name at run time, so a
    // misspelt name fails only when clicked.
    auto addLink = [this](QVBoxLayout* v, const QString& text, const char* handler) {
        auto* link = new QAction(text, m_taskPanel);
        auto* button = new QToolButton(m_taskPanel);
        button->setDefaultAction(link);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QToolButton { color: palette(link); text-decoration: underline; }"
                                             "QToolButton:disabled { color: palette(mid); }"));
        v->addWidget(button);
        if (handler)
            connect(link, &QAction::triggered, this, [this, handler] { QMetaObject::invokeMethod(this, handler); });
        else
            link->setEnabled(false);
        return link;
    };
    auto addSeparator = [](QVBoxLayout* v) {
        auto* line = new QFrame;
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        v->addWidget(line);
    };

    QVBoxLayout* common = addPage(QStringLiteral("Common Tasks"));
    addLink(common, QStringLiteral("New file"), "FileNewExecute");
    // Offered only when the command table has a handler for the template action; otherwise the
    // link stays disabled.
    addLink(common, QStringLiteral("New from Template"),
            m_commands->HasHandler(QStringLiteral("FileNewTemplateAction")) ? "FileNewFromTemplateExecute" : nullptr);
    addLink(common, QStringLiteral("Open file..."), "FileOpenExecute");
    m_closeFileLink = addLink(common, QStringLiteral("Close file"), "FileCloseExecute");
    // Starts disabled because no document is open; the pointer is kept so its state can be changed
    // later.
    m_closeFileLink->setEnabled(false);
    common->addStretch(1);

    QVBoxLayout* wizards = addPage(QStringLiteral("Run Wizards"));
    addLink(wizards, QStringLiteral("ZoruvAzoz Urozed"),
            m_commands->HasHandler(QStringLiteral("WizardsQuickPageAction")) ? "WizardsQuickPageActionExecute" : nullptr);
    addSeparator(wizards);
    // These links get no handler and so stay disabled.
    addLink(wizards, QStringLiteral("AutoForm Wizard"), nullptr);
    addLink(wizards, QStringLiteral("Table Wizard"), nullptr);
    addLink(wizards, QStringLiteral("List Wizard"), nullptr);
    addSeparator(wizards);
    addLink(wizards, QStringLiteral("PHP Class Wizard"),
            m_commands->HasHandler(QStringLiteral("WizardsPHPClassAction")) ? "WizardsPHPClassActionExecute" : nullptr);
    wizards->addStretch(1);

    QVBoxLayout* editors = addPage(QStringLiteral("Editors"));
    addLink(editors, QStringLiteral("Script Editor"), nullptr);
    addLink(editors, QStringLiteral("Stylesheet Editor"), nullptr);
    addLink(editors, QStringLiteral("Form Editor"), nullptr);
    editors->addStretch(1);

    layout->addWidget(m_taskPages, 1);
    m_taskPanel->setWidget(body);
    // Docked on the right; FormActivate sets whether it is visible.
    addDockWidget(Qt::RightDockWidgetArea, m_taskPanel);
}

void TTarnwickForm::BuildThemeMenu()
{
    m_themeGroup = new QActionGroup(this);
    // Being exclusive, the group keeps at most one theme checked.
    m_themeGroup->setExclusive(true);
    for (const QString& name : ThemeNames()) {
        QAction* item = m_themeMenu->addAction(name);
        item->setCheckable(true);
        item->setData(name);
        m_themeGroup->addAction(item);
        // Each item applies its own name; ApplyTheme's signal then stores the choice in the
        // settings.
        connect(item, &QAction::triggered, this, [this, name] { ApplyTheme(name); });
    }
    // Check marks are set from m_theme each time the menu opens, so a theme applied by other means
    // shows correctly.
    connect(m_themeMenu, &QMenu::aboutToShow, this, [this] {
        for (QAction* a : m_themeGroup->actions())
            a->setChecked(a->data().toString() == m_theme);
    });
}

QAction* TTarnwickForm::Action(const QString& name) const
{
    // Returns null before the command table exists.
    return m_commands ? m_commands->Action(name) : nullptr;
}

QToolBar* TTarnwickForm::Toolbar(const QString& objectName) const
{
    for (QToolBar* t : m_toolbars)
        if (t->objectName() == objectName)
            return t;
    return nullptr;
}

// ------------------------------------------------------------------ start-up

void TTarnwickForm::FormCreate()
{
    Activated = false;
    // The language folder path ends in a slash, so file names can be appended directly.
    LanguageDirectory = QDir(ProgramFolder()).filePath(QStringLiteral("Languages")) + QLatin1Char('/');
}

void TTarnwickForm::showEvent(QShowEvent* event)
{
    // Only the first show runs FormShow; later shows, such as after a hide, skip it.
    if (!m_shown) {
        m_shown = true;
        FormShow();
        // Without a window manager the frame may never be told it is active.
        QTimer::singleShot(300, this, [this] {
            if (!Activated)
                FormActivate();
        });
    }
    QMainWindow::showEvent(event);
}

void TTarnwickForm::changeEvent(QEvent* event)
{
    // Activation changes before the first show are ignored; the call is queued, so it runs after
    // the activation event is handled.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_shown)
        QTimer::singleShot(0, this, &TTarnwickForm::FormActivate);
    QMainWindow::changeEvent(event);
}

void TTarnwickForm::FormShow()
{
    // The generator that picks tips and preview names is seeded from the clock.
    ProgramRandom().seed(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));
    // Settings load first, because every later step reads them.
    m_module->LoadSettings();
    ApplyTheme(m_module->Theme);
    // The capacity is set before LoadRecentFiles, because Load reads only keys up to the capacity.
    m_recent.SetCapacity(m_module->RecentFileCount);
    LoadToolbarLayout();
    if (m_module->ShowSplash) {
        if (auto* splash = qobject_cast<TSplashForm*>(Window(QStringLiteral("SplashForm")))) {
            splash->show();
            // The splash is painted at once, and pending events other than user input are
            // processed, so it is on screen before the one-second pause blocks the thread.
            splash->repaint();
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            QThread::msleep(1000);
        }
    }
    LoadRecentFiles();
}

void TTarnwickForm::FormActivate()
{
    // Both the timer and the activation event can call this; only the first call does anything.
    if (Activated)
        return;
    Activated = true;
    UpdateCommandStates(false, true);
    if (m_module->ShowFullScreen)
        showMaximized();
    // Task panel visibility comes from settings here, not when the panel is built.
    m_taskPanel->setVisible(m_module->ShowTaskPanel);
    if (QWidget* splash = Window(QStringLiteral("SplashForm")); splash && splash->isVisible()) {
        // Waits half a second on this thread before the splash closes.
        QThread::msleep(500);
        splash->close();
    }
    if (m_module->ShowTips)
        if (auto* tips = qobject_cast<QDialog*>(Window(QStringLiteral("TipForm"))))
            Prompts::Current().Exec(tips);
    // Runs last, after the tips dialog has closed.
    ShowFirstRunQuestion();
}

bool TTarnwickForm::ShowFirstRunQuestion()
{
    // A missing options key is taken to mean a first run; the return value is true only when the
    // question was asked.
    if (m_module->RegistryEditor->KeyExists(kOptionsKey))
        return false;
    const QString text = QStringLiteral("This seems to be the first time you're running Tarnwick 3.0.\r\n"
                                        "Would you like to open the Options dialog and set up your\r\n"
                                        "preferences?");
    if (ShowMessage(this, Prompts::Kind::Confirmation, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        if (auto* options = qobject_cast<QDialog*>(Window(QStringLiteral("OptionsForm"))))
            Prompts::Current().Exec(options);
    // Returns true whether or not the user chose Yes.
    return true;
}

// ------------------------------------------------------------------ shutdown

bool TTarnwickForm::CloseQueryDocuments()
{
    // Stops at the first document that refuses; the documents after it are not asked.
    for (TEditForm* doc : Documents())
        if (!doc->FormCloseQuery())
            return false;
    return true;
}

void TTarnwickForm::closeEvent(QCloseEvent* event)
{
    if (!CloseQueryDocuments()) {
        // The program stays: documents already agreed must be asked again at
        // the next close, or later edits would go unasked.
        for (TEditForm* doc : Documents())
            doc->CloseAsked = false;
        event->ignore();
        return;
    }
    // Runs only once every document has agreed to close.
    FormClose();
    event->accept();
}

void TTarnwickForm::FormClose()
{
    const QList<TEditForm*> docs = Documents();
    // Closes from the end of Documents, so the least recently activated document closes first.
    for (int i = docs.size() - 1; i >= 0; --i)
        docs.at(i)->close();
    // The toolbar layout is saved after the documents close; a failed recent-list write only shows
    // an error and the close goes on.
    SaveToolbarLayout();
    if (!SaveRecentFiles())
        ShowMessage(this, Prompts::Kind::Error, QStringLiteral("Unable to write to %1").arg(RecentFilesPath()));
}

void TTarnwickForm::FileExitExecute()
{
    close();
}

// ------------------------------------------------------------------ recent files

QString TTarnwickForm::RecentFilesPath()
{
    return QDir(ProgramFolder()).filePath(QStringLiteral("RecentFiles.ini"));
}

void TTarnwickForm::AddRecentFile(const QString& path)
{
    m_recent.Add(path);
}

void TTarnwickForm::RemoveRecentFile(const QString& path)
{
    m_recent.Remove(path);
}

void TTarnwickForm::LoadRecentFiles()
{
    m_recent.Load(RecentFilesPath());
}

bool TTarnwickForm::SaveRecentFiles()
{
    return m_recent.Save(RecentFilesPath());
}

void TTarnwickForm::RebuildRecentMenus()
{
    m_recentMenu->clear();
    const QStringList entries = m_recent.Entries();
    for (int i = 0; i < entries.size(); ++i) {
        QAction* item = m_recentMenu->addAction(TRecentList::Caption(i, entries.at(i)));
        const QString path = entries.at(i);
        connect(item, &QAction::triggered, this, [this, path] {
            // The index is looked up again at click time, because the list may have changed since
            // the menu was built; if the path is gone, MoveToTop ignores the -1.
            const int at = m_recent.Entries().indexOf(path);
            m_recent.MoveToTop(at);
            RecentListClick(path);
        });
    }
}

// ------------------------------------------------------------------ toolbars

void TTarnwickForm::LoadToolbarLayout()
{
    TRegistryEdit* reg = m_module->RegistryEditor;
    reg->SetRegKey(kToolbarsKey);
    for (const ToolbarSlot& slot : kToolbarSlots) {
        // A missing value counts as visible.
        const bool visible = reg->ReadBool(QString::fromLatin1(slot.Value), true);
        if (QToolBar* bar = Toolbar(QString::fromLatin1(slot.Toolbar)))
            bar->setVisible(visible);
    }
    // The task bar's shown state follows this toggle, which defaults to checked.
    m_taskBarToggle->setChecked(reg->ReadBool(QStringLiteral("Taskbar"), true));
    // The shared registry editor is put back on the product key after the read.
    reg->SetRegKey(TSyntaxModule::ProductKey);
}

void TTarnwickForm::SaveToolbarLayout()
{
    TRegistryEdit* reg = m_module->RegistryEditor;
    reg->SetRegKey(kToolbarsKey);
    QString error;
    // Writes are grouped between BeginUpdate and EndUpdate; EndUpdate runs even when a write
    // threw, and the first error seen is the one shown.
    reg->BeginUpdate();
    try {
        for (const ToolbarSlot& slot : kToolbarSlots) {
            QToolBar* bar = Toolbar(QString::fromLatin1(slot.Toolbar));
            // A missing toolbar is stored as hidden; isHidden reads the toolbar's own state,
            // whatever the main window's state is.
            reg->WriteBool(QString::fromLatin1(slot.Value), bar && !bar->isHidden());
        }
        reg->WriteBool(QStringLiteral("Taskbar"), m_taskBarToggle->isChecked());
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    try {
        reg->EndUpdate();
    } catch (const std::exception& e) {
        if (error.isEmpty())
            error = QString::fromUtf8(e.what());
    }
    reg->SetRegKey(TSyntaxModule::ProductKey);
    if (!error.isEmpty())
        ShowMessage(this, Prompts::Kind::Error, error);
}

// ------------------------------------------------------------------ themes

QStringList TTarnwickForm::ThemeNames()
{
    return AvailableThemes();
}

void TTarnwickForm::ApplyTheme(const QString& name)
{
    // Names match without regard to case and the listed spelling is kept, so "office 2003" stores
    // the name as listed; if several names match, the last one wins.
    QString found;
    for (const QString& t : ThemeNames())
        if (t.compare(name, Qt::CaseInsensitive) == 0)
            found = t;
    // An unknown name changes nothing and emits nothing.
    if (found.isEmpty())
        return;
    m_theme = found;
    SetTheme(this, found);
    // The signal reaches OnThemeChange, which stores the theme and saves the settings.
    emit ThemeSwitcherThemeChange(found);
}

void TTarnwickForm::OnThemeChange(const QString& theme)
{
    m_module->Theme = theme;
    try {
        // A failed save is reported, but the theme stays applied.
        m_module->SaveSettings();
    } catch (const std::exception& e) {
        ShowMessage(this, Prompts::Kind::Error, QString::fromUtf8(e.what()));
    }
}

// ------------------------------------------------------------------ status hint, task panel

bool TTarnwickForm::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        // Status tips from menus and toolbars go to the message panel rather than the default
        // status bar handling; an empty tip puts the title back.
        ApplicationEventsHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

bool TTarnwickForm::eventFilter(QObject* watched, QEvent* event)
{
    // Only resizes of the task panel header are acted on.
    if (event->type() == QEvent::Resize && m_taskButton && watched == m_taskButton->parentWidget())
        TaskPanelToolbarResize();
    return QMainWindow::eventFilter(watched, event);
}

void TTarnwickForm::ApplicationEventsHint(const QString& hint)
{
    m_statusMessage->setText(hint.isEmpty() ? Title : hint);
}

void TTarnwickForm::TaskPanelToolbarResize()
{
    if (!m_taskButton || !m_taskButton->parentWidget())
        return;
    const int width = m_taskButton->parentWidget()->width();
    // The button is 8 pixels narrower than the header and the page menu is as wide as the header:
    // a 200-pixel header gives a 192-pixel button and a 200-pixel menu.
    m_taskButton->setMinimumWidth(qMax(0, width - 8));
    if (QMenu* menu = m_taskButton->menu())
        menu->setMinimumWidth(width);
}

void TTarnwickForm::SelectTaskPage(int page)
{
    // Indices 0 to 2 match the order in which BuildTaskPanel adds the pages.
    static const char* names[] = {"TaskPanelCommonAction", "TaskPanelWizardsAction", "TaskPanelEditorsAction"};
    if (QAction* a = Action(QString::fromLatin1(names[page])))
        m_taskButton->setText(a->text());
    m_taskPages->setCurrentIndex(page);
}

void TTarnwickForm::TaskPanelCommonActionExecute() { SelectTaskPage(0); }
void TTarnwickForm::TaskPanelWizardsActionExecute() { SelectTaskPage(1); }
void TTarnwickForm::TaskPanelEditorsActionExecute() { SelectTaskPage(2); }

void TTarnwickForm::HelpTipActionExecute()
{
    if (auto* tips = qobject_cast<QDialog*>(Window(QStringLiteral("TipForm"))))
        Prompts::Current().Exec(tips);
}

// ------------------------------------------------------------------ window task bar

void TTarnwickForm::AddTask(TEditForm* document, const QString& caption)
{
    // The closure captures the document, so each button activates its own window.
    m_taskBar->AddTask(document, caption, [this, document] { TaskButtonClicked(document); });
}

void TTarnwickForm::RemoveTask(TEditForm* document)
{
    m_taskBar->RemoveTask(document);
}

void TTarnwickForm::RefreshTaskCaptions()
{
    m_taskBar->RefreshCaptions();
}

void TTarnwickForm::TaskButtonClicked(TEditForm* document)
{
    // The flag keeps SubWindowActivated from re-entering while the frame is told to activate the
    // document.
    m_suppressActivationHook = true;
    m_taskBar->CheckTask(document);
    m_mdi->setActiveSubWindow(document);
    document->raise();
    document->setFocus();
    // A minimised document comes back maximised.
    if (document->isMinimized())
        document->showMaximized();
    m_suppressActivationHook = false;
    // The document's own activation step runs after the flag is cleared.
    document->FormActivate();
}

void TTarnwickForm::SubWindowActivated(QMdiSubWindow* window)
{
    if (m_suppressActivationHook || !window)
        return;
    // The frame reports its active child again when the main window itself is
    // activated; that is not a new activation of the document.
    if (window == m_lastActivated)
        return;
    // Remembered so that the repeat report that comes with main-window activation is skipped.
    m_lastActivated = window;
    if (auto* doc = qobject_cast<TEditForm*>(window))
        TaskButtonClicked(doc);
}

// ------------------------------------------------------------------ documents

TEditForm* TTarnwickForm::ActiveDocument() const
{
    if (auto* doc = qobject_cast<TEditForm*>(m_mdi->activeSubWindow()))
        return doc;
    // The frame has no active child while the main window itself is inactive.
    const QList<TEditForm*> docs = Documents();
    // Falls back to the most recently activated document, or null when none is open.
    return docs.isEmpty() ? nullptr : docs.first();
}

QList<TEditForm*> TTarnwickForm::Documents() const
{
    // Most recently activated first, as the frame lists its children.
    QList<TEditForm*> out;
    const QList<QMdiSubWindow*> stack = m_mdi->subWindowList(QMdiArea::StackingOrder);
    // StackingOrder lists the most recently activated window last, so walking it backwards gives
    // most recent first; subwindows that are not TEditForm are skipped.
    for (auto it = stack.crbegin(); it != stack.crend(); ++it)
        if (auto* doc = qobject_cast<TEditForm*>(*it))
            out.append(doc);
    return out;
}

QString TTarnwickForm::FileDialogFilter()
{
    // Each entry shows its patterns in the label, and the trailing parentheses hold the
    // space-separated patterns that the file dialog matches.
    return QStringLiteral(
        "All Supported Files (*.htm;*.html;*.php;*.php3;*.phtml;*.inc;*.pl;*.pm;*.cgi;*.vbs;*.js;*.css;*.xml;*.xsd;*.xsl;*.xslt;*.dtd) "
        "(*.htm *.html *.php *.php3 *.phtml *.inc *.pl *.pm *.cgi *.vbs *.js *.css *.xml *.xsd *.xsl *.xslt *.dtd);;"
        "HTML Files (*.htm;*.html) (*.htm *.html);;"
        "PHP Files (*.php;*.php3;*.phtml;*.inc) (*.php *.php3 *.phtml *.inc);;"
        "Perl Files (*.pl;*.pm;*.cgi) (*.pl *.pm *.cgi);;"
        "VBScript Files (*.vbs) (*.vbs);;"
        "JavaScript Files (*.js) (*.js);;"
        "Cascaded Stylesheet Files (*.css) (*.css);;"
        "XML Files (*.xml;*.xsd;*.xsl;*.xslt;*.dtd) (*.xml *.xsd *.xsl *.xslt *.dtd);;"
        "Text Files (*.txt) (*.txt);;"
        "All Files (*.*) (*)");
}

TEditForm* TTarnwickForm::NewDocument()
{
    auto* doc = new TEditForm(this);
    m_mdi->addSubWindow(doc);
    // A new window fits in the frame, so its tab strip is in sight.
    const QSize area = m_mdi->viewport()->size();
    // An 800x600 viewport gives a 600x450 window; a viewport of 200 or less wide, or 150 or less
    // high, leaves the default size.
    if (area.width() > 200 && area.height() > 150)
        doc->resize(area.width() * 3 / 4, area.height() * 3 / 4);
    // The child window's own system menu must not take Ctrl+F4 from File Close.
    m_commands->ReleaseClashingShortcuts(doc);
    return doc;
}

void TTarnwickForm::FileNewExecute()
{
    TEditForm* doc = NewDocument();
    ApplyEditorSettings(doc, true);
    doc->show();
    // The task button starts with the window's current title.
    AddTask(doc, doc->windowTitle());
}

bool TTarnwickForm::OpenDocument(const QString& path)
{
    TEditForm* doc = NewDocument();
    // The window is shown before the file is read.
    doc->show();
    try {
        doc->OpenFile(path);
    } catch (const std::exception& e) {
        ShowMessage(this, Prompts::Kind::Error, QString::fromUtf8(e.what()));
        // Nothing was read: the window goes, so that no later Save can write
        // an empty text over the user's file.
        doc->FileName.clear();
        // Marked as already asked, so this close does not prompt to save.
        doc->CloseAsked = true;
        doc->close();
        // False makes FileOpenExecute stop opening the rest of the selection.
        return false;
    }
    ApplyEditorSettings(doc, false);
    AddTask(doc, doc->windowTitle());
    return true;
}

void TTarnwickForm::FileOpenExecute()
{
    const QStringList files = Prompts::Current().OpenFiles(this, QStringLiteral("Open"), QString(), FileDialogFilter());
    for (const QString& path : files)
        if (!OpenDocument(path))
            break;
}

void TTarnwickForm::RecentListClick(const QString& path)
{
    OpenDocument(path);
}

void TTarnwickForm::FileSaveExecute()
{
    if (TEditForm* doc = ActiveDocument()) {
        doc->SaveDocument();
        // Captions are refreshed because saving can change the document's title.
        RefreshTaskCaptions();
    }
}

void TTarnwickForm::FileSaveAsExecute()
{
    if (TEditForm* doc = ActiveDocument()) {
        doc->SaveDocumentAs();
        // After Save As the file name and title may differ, so the task captions are rebuilt.
        RefreshTaskCaptions();
    }
}

void TTarnwickForm::FileSaveAllExecute()
{
    const QList<TEditForm*> docs = Documents();
    // Saves from the end of Documents, so the least recently activated document saves first.
    for (int i = docs.size() - 1; i >= 0; --i)
        docs.at(i)->SaveDocument();
    RefreshTaskCaptions();
}

void TTarnwickForm::FileCloseExecute()
{
    if (TEditForm* doc = ActiveDocument())
        doc->close();
}

void TTarnwickForm::FileCloseAllExecute()
{
    const QList<TEditForm*> docs = Documents();
    // Closes in the same least-recent-first order as FormClose.
    for (int i = docs.size() - 1; i >= 0; --i)
        docs.at(i)->close();
}

QMenu* TTarnwickForm::CreateDocumentPopupMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("PopupMenu"));
    // Actions missing from the command table are skipped without a gap in the menu.
    auto add = [this, menu](const char* name) {
        if (QAction* a = Action(QString::fromLatin1(name)))
            menu->addAction(a);
    };
    add("EditUndoAction");
    add("EditRedoAction");
    menu->addSeparator();
    add("EditCutAction");
    add("EditCopyAction");
    add("EditPasteAction");
    add("EditDeleteAction");
    menu->addSeparator();
    add("EditSelectAllAction");
    QMenu* modes = menu->addMenu(QStringLiteral("Selection &Mode"));
    for (const char* name : {"SelectionNormalAction", "SelectionColumnAction", "SelectionLineAction"})
        if (QAction* a = Action(QString::fromLatin1(name)))
            modes->addAction(a);
    menu->addSeparator();
    add("ToolsOptionsAction");
    return menu;
}

void TTarnwickForm::RebuildWindowMenu()
{
    // Only the list items added here are removed and deleted; the menu's fixed items stay.
    for (QAction* a : m_windowListActions) {
        m_windowMenu->removeAction(a);
        delete a;
    }
    m_windowListActions.clear();
    const QList<QMdiSubWindow*> windows = m_mdi->subWindowList(QMdiArea::CreationOrder);
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* w = windows.at(i);
        QString title = w->windowTitle();
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The first nine windows, in creation order, get mnemonics 1 to 9 and later windows get no
        // number; any "&" in a title is doubled so it shows literally.
        QAction* item = new QAction((i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QString()) + title, m_windowMenu);
        item->setCheckable(true);
        // Only the frame's active child is shown checked.
        item->setChecked(w == m_mdi->activeSubWindow());
        connect(item, &QAction::triggered, this, [this, w] { m_mdi->setActiveSubWindow(w); });
        m_windowMenu->addAction(item);
        m_windowListActions.append(item);
    }
}
