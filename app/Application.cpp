/*
 * Builds the program's long-lived objects at start-up. PrepareApplication sets process-wide names
 * and the browser sandbox switch. The TApplicationObjects constructor then creates the settings
 * module, the main window that receives it, and the dialogs from a name table, registering each
 * with the main window. The module and the colour dialog are also published through the globals
 * SyntaxModule and ColorForm, which the destructor clears during teardown.
 */
#include "app/Application.h"

#include "app/Forms.h"
#include "app/TarnwickForm.h"
#include "markup/ColorForm.h"
#include "markup/CommonFuncs.h"
#include "settings/SyntaxModule.h"

#include <QApplication>
#include <unistd.h>

// Must run before any web view exists, since the sandbox switch is read from the environment when
// the browser engine starts.
void PrepareApplication()
{
    // The browser engine refuses to start as root unless its sandbox is off.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication::setApplicationName(QStringLiteral("Tarnwick 3.0"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tarnwick 3.0"));
    QApplication::setOrganizationName(QStringLiteral("Kestrova"));
}

TApplicationObjects::TApplicationObjects()
{
    // The module exists before the main window's constructor needs it; nothing
    // is read from the store until the main window is shown.
    m_module = std::make_unique<TSyntaxModule>();
    // Published before the main window is built, so code run from its constructor can already
    // reach the module through the global.
    SyntaxModule = m_module.get();
    m_main = std::make_unique<TTarnwickForm>(m_module.get());
    TTarnwickForm* main = m_main.get();

    // Class selects how a window is made; Instance and Caption are used only for rows built as a
    // generic TFormShell.
    struct Shell {
        const char* Class;
        const char* Instance;
        const char* Caption;
    };
    // The windows after the main window and the settings module, in creation order.
    static const Shell kWindows[] = {
        {"TSplashForm", "SplashForm", ""},
        {"THyperlinkForm", "HyperlinkForm", "Insert hyperlink"},
        {"TOptionsForm", "OptionsForm", "Options"},
        {"TAboutForm", "AboutForm", "About Tarnwick 3.0"},
        {"TTipForm", "TipForm", "Tip of the day"},
        {"TBookmarkForm", "BookmarkForm", "Insert bookmark"},
        {"TGoToLineForm", "GoToLineForm", "Go to line number"},
        {"TImageForm", "ImageForm", "Insert image"},
        {"TColorForm", "ColorForm", "Insert color"},
        {"TBasicTagsForm", "BasicTagsForm", "Insert basic tags"},
        {"TBodyTagsForm", "BodyTagsForm", "Insert body tags"},
        {"TTemplateForm", "TemplateForm", "New from template"},
        {"TDocTypeForm", "DocTypeForm", "Insert document type"},
        {"TBgSoundForm", "BgSoundForm", "Insert background sound"},
        {"TSoundForm", "SoundForm", "Insert a sound"},
        {"THorizontalLineForm", "HorizontalLineForm", "Insert horizontal line"},
        {"TMETATagForm", "METATagForm", "Insert META tag"},
        {"TFontForm", "FontForm", "Font"},
        {"TAppletForm", "AppletForm", "Insert Java Applet"},
        {"TParmForm", "ParmForm", "Add Parameter"},
        {"TSymbolForm", "SymbolForm", "Insert other symbol"},
        {"TQuickPageForm", "QuickPageForm", "ZoruvAzoz Urozed"},
        {"TAddPageForm", "AddPageForm", "Add Page"},
        {"TPHPClassForm", "PHPClassForm", "PHP Class Wizard"},
        {"TPHPVariableForm", "PHPVariableForm", "Add"},
        {"TPHPFunctionForm", "PHPFunctionForm", "Add Function"},
        {"TUpdateForm", "UpdateForm", "Download update"},
        {"TDownloadForm", "DownloadForm", "Download Update"},
        {"TFTPConnectionsForm", "FTPConnectionsForm", "FTP Connections"},
        {"TUploadForm", "UploadForm", "Upload"},
    };
    // Three class names get dedicated types, GoToLine is skipped, and every other row becomes a
    // TFormShell with the row's instance name and caption.
    for (const Shell& w : kWindows) {
        const QString cls = QString::fromLatin1(w.Class);
        if (cls == u"TSplashForm")
            main->RegisterWindow(new TSplashForm(main));
        else if (cls == u"TTipForm")
            main->RegisterWindow(new TTipForm(m_module.get(), main));
        else if (cls == u"TGoToLineForm")
            continue; // the main window made its own at construction
        else if (cls == u"TColorForm") {
            auto* form = new TColorForm(main);
            ColorForm = form;
            main->RegisterWindow(form);
        } else
            main->RegisterWindow(new TFormShell(cls, QString::fromLatin1(w.Instance), QString::fromUtf8(w.Caption), main));
    }
}

TApplicationObjects::~TApplicationObjects()
{
    // Deleting the main window also deletes its Qt children, so a colour dialog parented to it
    // would leave the global dangling after the reset.
    if (ColorForm && ColorForm->parent() == m_main.get())
        ColorForm = nullptr;
    m_main.reset();
    // Cleared only if it still points to this object's module; m_module itself is destroyed after
    // this body.
    if (SyntaxModule == m_module.get())
        SyntaxModule = nullptr;
}
