#pragma once
// The settings module: every user preference as a field named after its
// registry value, the shared highlighters and the registry component.
// LoadSettings / SaveSettings move everything between it and the store.

#include "settings/RegistryEdit.h"
#include "settings/SynHighlighter.h"

#include <QObject>
#include <QString>
#include <QStringList>

class TSyntaxModule : public QObject {
    Q_OBJECT
public:
    explicit TSyntaxModule(QObject* parent = nullptr);
    // A module on another store than RegistryStore::Default() (tests, tools).
    explicit TSyntaxModule(RegistryStore& store, QObject* parent = nullptr);
    ~TSyntaxModule() override;

    // Product key below HKEY_CURRENT_USER.
    static const QString ProductKey; // "Software\\Kestrova\\Tarnwick 3.0"

    void LoadSettings();
    // Throws ERegistryException ("Failed to set data for '%s'") on a failing write;
    // values written before the failure stay written.
    void SaveSettings();

    // Shared highlighters, in declaration order.
    TSynHighlighter* SyntaxCSS;
    TSynHighlighter* SyntaxHTML;
    TSynHighlighter* SyntaxJavaScript;
    TSynHighlighter* SyntaxPerl;
    TSynHighlighter* SyntaxPHP;
    TSynHighlighter* SyntaxVBScript;
    TSynHighlighter* SyntaxXML;
    TRegistryEdit* RegistryEditor;
    TSynMultiSyn* MultiSyntax;

    // The seven language highlighters in registry order (CSS .. XML).
    QVector<TSynHighlighter*> Highlighters() const;

    // General
    bool ShowFullScreen = false;
    bool ShowSplash = false;
    bool ShowTips = false;
    bool ShowWarnings = false;
    bool WebSafeColor = false;
    bool WebSafeFont = false;
    QString ExternalBrowser;
    // Interface
    QString Theme;
    int RecentFileCount = 0;
    bool ShowTaskPanel = false;
    // Editor
    QString FontName;
    int FontSize = 0;
    int InsertCursor = 0;
    int OverwriteCursor = 0;
    bool VertScrollbars = false;
    bool HorzScrollbars = false;
    int DefaultHigh = 0;
    bool ShowGutter = false;
    bool AutoSize = false;
    int GutterSize = 0;
    bool SetColor = false;
    int GutterColor = 0;
    bool ZeroStart = false;
    bool LineNumbers = false;
    int MinDigits = 0;
    bool HomeKey = false;
    bool SmartTag = false;
    int TabWidth = 0;
    bool CloseBrackets = false;
    // Extra
    bool CloseOnInsert = false;
    int InsertCase = 0;
    // XMLParseBraces lives in SyntaxXML->ParseBraces().

    // Style values of a wrong type met by the last LoadSettings, each as
    // "Invalid data type for '<value name>'". Such a value is skipped: its
    // property keeps its current value and the load goes on.
    QStringList LoadErrors;

private:
    void CreateHighlighters();
    void LoadStyles(TSynHighlighter* h);
    void SaveStyles(TSynHighlighter* h);
    void SaveValues();
};

// The application's one settings module (set by the program at start; tests set their own).
extern TSyntaxModule* SyntaxModule;
