#pragma once
// One open document: a child window of the main window's frame holding the
// editor, the document's file name and its three pages (code, web preview,
// print preview) with the tab strip along the bottom.

#include <QMdiSubWindow>
#include <QString>
#include <QStringList>

class QStackedWidget;
class QTabBar;
class QMenu;
class QPoint;
class TSynEdit;
class TTarnwickForm;

class TEditForm : public QMdiSubWindow {
    Q_OBJECT
public:
    enum Page { CodePage = 0, WebPreviewPage = 1, PrintPreviewPage = 2 };

    explicit TEditForm(TTarnwickForm* mainForm);
    ~TEditForm() override;

    TSynEdit* SynEdit() const { return m_synEdit; }
    QStackedWidget* EditNotebook() const { return m_notebook; }
    QTabBar* EditTabSet() const { return m_tabSet; }

    QString FileName;
    QString PreviewFileName;
    bool CloseAsked = false;

    // "Untitled", or the file part of FileName.
    QString BaseCaption() const;

    void SetFileName(const QString& name);
    void ApplyFileType(const QString& extension);
    // Throws EFileError when the file cannot be read.
    void OpenFile(const QString& path);
    // False when nothing was saved (dialog cancelled or the write failed; the
    // failure has been reported to the user).
    bool SaveDocument();
    bool SaveDocumentAs();

    // Disabled tabs of the tab strip, by caption (only "Web Preview" is ever disabled).
    void SetDisabledTabs(const QStringList& captions);
    QStringList DisabledTabs() const { return m_disabledTabs; }
    // Selects tab `index`; a disabled tab selects the next enabled one after it, wrapping.
    void SelectTab(int index);
    int ActivePage() const;

    // Handlers of the document window.
    void FormShow();
    void FormActivate();
    bool FormCloseQuery();
    void FormClose();
    void SynEditChange();
    void EditNotebookPageChanged(int page);

    // The file-type table: the highlighter for an extension (with its dot).
    static QObject* HighlighterForExtension(const QString& extension);
    // True when the web preview is available for that highlighter.
    static bool WebPreviewAllowed(QObject* highlighter);

    // Records a preview file this program wrote; only such files are ever
    // deleted, so a user's own file of the same name is safe.
    static void NotePreviewWritten(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void EditTabSetChange(int index);
    void ShowPopupMenu(const QPoint& globalPos);
    void DeletePreviewFile();

    TTarnwickForm* m_main;
    TSynEdit* m_synEdit;
    QStackedWidget* m_notebook;
    QTabBar* m_tabSet;
    QMenu* m_popupMenu = nullptr;
    QStringList m_disabledTabs;
    bool m_shown = false;
    bool m_changingTab = false;
};
