/*
 * A document window that puts a code editor and two blank pages in a stacked widget, with a tab
 * strip along the bottom choosing the page. SetFileName is the single place a name change goes
 * through: it sets the title, the highlighter, which tabs are enabled and the preview file path.
 * Closing runs closeEvent, then FormCloseQuery (ask, save or discard), then FormClose, which
 * reports back to the main form. All documents share one set of preview files the program wrote,
 * and only files in that set are ever deleted.
 */
#include "app/EditForm.h"

#include "app/TarnwickForm.h"
#include "editor/AutoCorrect.h"
#include "editor/SynEdit.h"
#include "platform/Prompts.h"
#include "settings/SyntaxModule.h"

#include <QCloseEvent>
#include <QSet>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include "app/ProgramRandom.h"
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
const QString kUntitled = QStringLiteral("Untitled");
const QString kWebPreview = QStringLiteral("Web Preview");

QString FilePart(const QString& path)
{
    return QFileInfo(path).fileName();
}

// "~" + seven random letters in the temporary folder.
QString NewPreviewFileName()
{
    // The result looks like "~qhxbtra.html" inside QDir::tempPath(); an untitled document has no
    // folder of its own.
    QString name = QStringLiteral("~");
    for (int i = 0; i < 7; ++i)
        name += QChar(u'a' + ProgramRandom().bounded(26));
    return QDir(QDir::tempPath()).filePath(name + QStringLiteral(".html"));
}

QString PreviewNameFor(const QString& fileName)
{
    const QFileInfo info(fileName);
    // A preview sits next to its source with a "~" prefix, e.g. "/site/index.html" gives
    // "/site/~index.html".
    return QDir(info.absolutePath()).filePath(QStringLiteral("~") + info.fileName());
}
} // namespace

TEditForm::TEditForm(TTarnwickForm* mainForm)
    : QMdiSubWindow(nullptr)
    , m_main(mainForm)
{
    setObjectName(QStringLiteral("EditForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(style()->standardIcon(QStyle::SP_FileIcon));

    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_notebook = new QStackedWidget(body);
    m_notebook->setObjectName(QStringLiteral("EditNotebook"));
    m_synEdit = new TSynEdit(m_notebook);
    m_synEdit->setObjectName(QStringLiteral("SynEdit"));
    // The editor's auto-correct companion ("teh" -> "the" and the like).
    new TSynAutoCorrect(m_synEdit);
    // Every document editor starts with the HTML highlighter.
    if (SyntaxModule)
        m_synEdit->SetHighlighter(SyntaxModule->SyntaxHTML);
    m_notebook->addWidget(m_synEdit);
    // The pages are added in the same order as the tabs and the Page enum, because
    // EditTabSetChange uses a tab index directly as a page index.
    for (const char* name : {"WebPreviewPage", "PrintPreviewPage"}) {
        auto* page = new QWidget(m_notebook);
        page->setObjectName(QString::fromLatin1(name));
        m_notebook->addWidget(page);
    }

    m_tabSet = new QTabBar(body);
    m_tabSet->setObjectName(QStringLiteral("EditTabSet"));
    m_tabSet->setShape(QTabBar::RoundedSouth);
    m_tabSet->setExpanding(false);
    m_tabSet->addTab(QStringLiteral("Code Editor"));
    m_tabSet->addTab(kWebPreview);
    m_tabSet->addTab(QStringLiteral("Print Preview"));

    layout->addWidget(m_notebook, 1);
    layout->addWidget(m_tabSet);
    setWidget(body);
    setWindowTitle(kUntitled);
    // Focusing the sub-window passes focus on to the editor.
    setFocusProxy(m_synEdit);
    // Keys of the main window's enabled commands go to the commands first.
    m_synEdit->SetCommandKeyFilter(
        [mainForm](const QKeyEvent* key) { return TSynEdit::EnabledActionOwnsKey(mainForm, key); });
    m_synEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_synEdit, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { ShowPopupMenu(m_synEdit->mapToGlobal(pos)); });

    // A tab click changes the stacked page, which then drives EditNotebookPageChanged, so the
    // command states follow the page in either case.
    connect(m_tabSet, &QTabBar::currentChanged, this, &TEditForm::EditTabSetChange);
    connect(m_notebook, &QStackedWidget::currentChanged, this, &TEditForm::EditNotebookPageChanged);
    connect(m_synEdit, &TSynEdit::OnChange, this, &TEditForm::SynEditChange);
}

TEditForm::~TEditForm() = default;

QString TEditForm::BaseCaption() const
{
    return FileName.isEmpty() ? kUntitled : FilePart(FileName);
}

void TEditForm::showEvent(QShowEvent* event)
{
    QMdiSubWindow::showEvent(event);
    // m_shown lets FormShow run on the first show only, not each time the window is shown again
    // after being hidden.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TEditForm::FormShow()
{
    // Each new showing starts without a recorded close answer, so the next close asks again.
    CloseAsked = false;
    setWindowTitle(BaseCaption());
}

namespace {
// Preview files written by this program and not deleted yet; documents on the
// same file share theirs.
QSet<QString>& WrittenPreviews()
{
    static QSet<QString> written;
    return written;
}
} // namespace

void TEditForm::NotePreviewWritten(const QString& path)
{
    // Paths are stored absolute so that relative and absolute spellings of one file match.
    WrittenPreviews().insert(QFileInfo(path).absoluteFilePath());
}

void TEditForm::DeletePreviewFile()
{
    if (PreviewFileName.isEmpty())
        return;
    const QString path = QFileInfo(PreviewFileName).absoluteFilePath();
    // The path is deleted only if it was recorded. Removing it from the set means a second
    // document on the same file later finds nothing to delete.
    if (WrittenPreviews().remove(path) && QFile::exists(path))
        QFile::remove(path);
}

void TEditForm::SetFileName(const QString& name)
{
    // Setting the same name again is a no-op, so the title marker, highlighter and preview path
    // stay untouched.
    if (name == FileName)
        return;
    FileName = name;
    // FileName is already new here, but PreviewFileName still holds the old preview, which is the
    // one removed.
    DeletePreviewFile();
    // A document with unsaved changes keeps its marker under the new name.
    const QString marker = windowTitle().endsWith(QLatin1Char('*')) ? QStringLiteral("*") : QString();
    if (!name.isEmpty()) {
        setWindowTitle(FilePart(name) + marker);
        // The extension keeps its dot, e.g. "page.HTM" gives ".HTM". A file with no suffix, such
        // as "Makefile", passes an empty string and gets no highlighter.
        ApplyFileType(QFileInfo(name).suffix().isEmpty() ? QString()
                                                         : QStringLiteral(".") + QFileInfo(name).suffix());
        PreviewFileName = PreviewNameFor(name);
    } else {
        setWindowTitle(kUntitled + marker);
        PreviewFileName = NewPreviewFileName();
    }
}

QObject* TEditForm::HighlighterForExtension(const QString& extension)
{
    TSyntaxModule* m = SyntaxModule;
    if (!m)
        return nullptr;
    // The comparison ignores case because the extension is upper-cased first: ".Php" matches
    // ".PHP".
    const QString ext = extension.toUpper();
    if (ext == u".HTML" || ext == u".HTM")
        return m->SyntaxHTML;
    if (ext == u".CSS")
        return m->SyntaxCSS;
    if (ext == u".PHP" || ext == u".PHTML" || ext == u".PHP3" || ext == u".INC")
        return m->MultiSyntax;
    if (ext == u".PL" || ext == u".CGI" || ext == u".PM")
        return m->SyntaxPerl;
    if (ext == u".VBS")
        return m->SyntaxVBScript;
    if (ext == u".JS")
        return m->SyntaxJavaScript;
    if (ext == u".XML" || ext == u".XSD" || ext == u".XSL" || ext == u".XSLT" || ext == u".DTD")
        return m->SyntaxXML;
    // An extension missing from the table gives nullptr, and that also disables the web preview.
    return nullptr;
}

bool TEditForm::WebPreviewAllowed(QObject* highlighter)
{
    return SyntaxModule && highlighter
        && (highlighter == SyntaxModule->SyntaxHTML || highlighter == SyntaxModule->SyntaxXML);
}

void TEditForm::ApplyFileType(const QString& extension)
{
    m_synEdit->SetHighlighter(nullptr);
    QObject* h = HighlighterForExtension(extension);
    m_synEdit->SetHighlighter(h);
    // Only the HTML and XML highlighters keep Web Preview enabled; every other type, including
    // none, disables that tab.
    SetDisabledTabs(WebPreviewAllowed(h) ? QStringList() : QStringList{kWebPreview});
}

void TEditForm::SetDisabledTabs(const QStringList& captions)
{
    m_disabledTabs = captions;
    // Tabs are matched by caption, so the captions passed in must equal the strings given to
    // addTab.
    for (int i = 0; i < m_tabSet->count(); ++i)
        m_tabSet->setTabEnabled(i, !captions.contains(m_tabSet->tabText(i)));
    m_tabSet->update();
}

void TEditForm::SelectTab(int index)
{
    const int n = m_tabSet->count();
    if (index < 0 || index >= n)
        return;
    // The search walks forward and wraps. With "Web Preview" disabled, index 1 tries 1, then picks
    // 2 (Print Preview). If every tab is disabled, the current tab stays as it was.
    for (int step = 0; step < n; ++step) {
        const int i = (index + step) % n;
        if (!m_disabledTabs.contains(m_tabSet->tabText(i))) {
            m_tabSet->setCurrentIndex(i);
            return;
        }
    }
}

int TEditForm::ActivePage() const
{
    return m_notebook->currentIndex();
}

void TEditForm::EditTabSetChange(int index)
{
    // An out-of-range index, such as -1 when the tab bar has no current tab, is ignored.
    if (index >= 0 && index < m_notebook->count())
        m_notebook->setCurrentIndex(index);
}

void TEditForm::EditNotebookPageChanged(int page)
{
    // The first argument is true only on the code page, so commands that edit text are enabled
    // only while the editor is showing.
    if (page == CodePage)
        m_main->UpdateCommandStates(true, true);
    else
        m_main->UpdateCommandStates(false, true);
}

void TEditForm::OpenFile(const QString& path)
{
    // The name is set before loading, so the highlighter and title are in place when the text
    // arrives. The file then leaves the recent list while it is open.
    SetFileName(path);
    m_synEdit->LoadFromFile(path);
    m_main->RemoveRecentFile(path);
}

bool TEditForm::SaveDocument()
{
    // An untitled document goes through SaveDocumentAs, which sets a name and calls back here; a
    // cancelled dialog returns false without recursing.
    if (FileName.isEmpty())
        return SaveDocumentAs();
    try {
        m_synEdit->SaveToFile(FileName);
    } catch (const std::exception& e) {
        ShowMessage(m_main, Prompts::Kind::Error, QString::fromUtf8(e.what()));
        return false;
    }
    // The modified flag and the "*" marker are cleared only after the write succeeded.
    m_synEdit->SetModified(false);
    setWindowTitle(FilePart(FileName));
    return true;
}

bool TEditForm::SaveDocumentAs()
{
    const QString chosen = Prompts::Current().SaveFile(m_main, QStringLiteral("Save As"), FileName,
                                                       TTarnwickForm::FileDialogFilter());
    if (chosen.isEmpty())
        return false;
    SetFileName(chosen);
    return SaveDocument();
}

void TEditForm::SynEditChange()
{
    // The "*" is added once, however many edits follow, and the task panel captions are refreshed
    // to match.
    if (!windowTitle().endsWith(QLatin1Char('*')))
        setWindowTitle(windowTitle() + QLatin1Char('*'));
    m_main->RefreshTaskCaptions();
}

bool TEditForm::FormCloseQuery()
{
    // Once a close has been agreed, later queries for the same close pass without asking again.
    if (CloseAsked)
        return true;
    if (!m_synEdit->IsModified()) {
        DeletePreviewFile();
        CloseAsked = true;
        return true;
    }
    const QMessageBox::StandardButton answer = ShowMessage(
        m_main, Prompts::Kind::Confirmation,
        QStringLiteral("Do you want to save changes to ") + BaseCaption() + QStringLiteral("?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Yes) {
        // A failed save, or a cancelled save dialog, keeps the document open so
        // that its text is never lost.
        if (!SaveDocument())
            return false;
        CloseAsked = true;
        DeletePreviewFile();
        return true;
    }
    if (answer == QMessageBox::No) {
        CloseAsked = true;
        DeletePreviewFile();
        return true;
    }
    // Cancel, or closing the message box, leaves CloseAsked false and keeps the document open.
    return false;
}

void TEditForm::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // FormClose runs before the base handler accepts the close, while the main form still lists
    // this document as a task.
    FormClose();
    QMdiSubWindow::closeEvent(event);
}

void TEditForm::FormClose()
{
    // Only a named document goes back into the recent-file list, the mirror of OpenFile removing
    // it.
    if (!FileName.isEmpty())
        m_main->AddRecentFile(FileName);
    m_main->UpdateCommandStates(false, false);
    m_main->RemoveTask(this);
}

void TEditForm::FormActivate()
{
    m_main->CheckSelectionMode(m_synEdit->SelectionMode());
    // Activation syncs the main window's selection-mode check and command states to this document
    // and its current page.
    m_main->UpdateCommandStates(ActivePage() == CodePage, true);
}

void TEditForm::ShowPopupMenu(const QPoint& globalPos)
{
    // The context menu is built once, on first request, and reused for later popups.
    if (!m_popupMenu)
        m_popupMenu = m_main->CreateDocumentPopupMenu(this);
    m_popupMenu->popup(globalPos);
}
