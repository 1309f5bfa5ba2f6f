/*
 * Builds the seven shared language highlighters with their default styles and moves all user
 * preferences between the module's fields and the registry store. CreateHighlighters runs in both
 * constructors. It fills each highlighter with its attributes in storage-name order and joins HTML
 * and PHP in the multi-highlighter. LoadSettings reads the styles per language, then the plain
 * options grouped by subkey under the options key. SaveSettings writes the same values in the same
 * layout inside one store batch. Creation, load and save all leave the registry editor's current
 * key on the product key.
 */
#include "settings/SyntaxModule.h"

// Not assigned anywhere in this file, so it stays null until a module is assigned to it.
TSyntaxModule* SyntaxModule = nullptr;

// The key that CreateHighlighters, LoadSettings and SaveValues leave the registry editor on when
// they finish.
const QString TSyntaxModule::ProductKey = QStringLiteral("Software\\Kestrova\\Tarnwick 3.0");

namespace {

// #RRGGBB as a colour value (0x00BBGGRR).
constexpr TColor Rgb(std::uint32_t rrggbb)
{
    // Swaps the red and blue bytes. Rgb(0xFF8000) gives 0x000080FF: red 0xFF moves to the low
    // byte, green 0x80 stays in the middle and blue 0x00 goes to the third byte.
    return ((rrggbb & 0xFFu) << 16) | (rrggbb & 0xFF00u) | ((rrggbb >> 16) & 0xFFu);
}

// Computed at compile time. Every result has a zero top byte, which ColorToQColor needs to treat
// the value as plain RGB rather than as clNone or a system colour.
constexpr TColor Black = Rgb(0x000000), White = Rgb(0xFFFFFF), Gray = Rgb(0x808080), Navy = Rgb(0x000080),
                 Maroon = Rgb(0x800000), Green = Rgb(0x008000), Purple = Rgb(0x800080), Olive = Rgb(0x808000),
                 Red = Rgb(0xFF0000), Blue = Rgb(0x0000FF), Yellow = Rgb(0xFFFF00), Silver = Rgb(0xC0C0C0),
                 Sky = Rgb(0x0080FF), Violet = Rgb(0x8000FF), Orange = Rgb(0xFF8000);

// Style values for the default tables below; Bold | Italic gives 3.
constexpr int Plain = 0, Bold = fsBold, Italic = fsItalic;

// One row of a language's default style table. It uses plain C strings so the tables can be
// brace-initialised, and AddAll converts them as Latin-1.
struct AttrDef {
    const char* storage;
    const char* caption;
    TColor fg;
    TColor bg;
    int style;
};

// Adds rows one at a time. AddAttribute sorts them, so row order comes from the storage names, not
// from table order. No update bracket is open, so each row raises `changed` once.
void AddAll(TSynHighlighter* h, std::initializer_list<AttrDef> defs)
{
    for (const AttrDef& d : defs)
        h->AddAttribute(QString::fromLatin1(d.storage), QString::fromLatin1(d.caption), d.fg, d.bg, d.style);
}

// Root of all stored preferences. Styles live under Syntax\<language name>\<storage name>, and
// options under the General, Interface, Editor and Extra subkeys.
const QString OptionsKey = QStringLiteral("Software\\Kestrova\\Tarnwick 3.0\\Options");

} // namespace

TSyntaxModule::TSyntaxModule(QObject* parent) : QObject(parent)
{
    RegistryEditor = new TRegistryEdit();
    // The editor must exist before CreateHighlighters, which sets its root and key at the end.
    CreateHighlighters();
}

TSyntaxModule::TSyntaxModule(RegistryStore& store, QObject* parent) : QObject(parent)
{
    RegistryEditor = new TRegistryEdit(&store);
    CreateHighlighters();
}

TSyntaxModule::~TSyntaxModule()
{
    // The highlighters and the multi-highlighter are created with this object as Qt parent and are
    // destroyed with it. The editor is created without a parent, so it is deleted here.
    delete RegistryEditor;
}

void TSyntaxModule::CreateHighlighters()
{
    setObjectName(QStringLiteral("SyntaxModule"));

    // The filter is a description and a semicolon-separated pattern list joined by '|'.
    SyntaxCSS = new TSynHighlighter(QStringLiteral("CSS"), QStringLiteral("Cascading Stylesheets (*.css)|*.css"), this);
    SyntaxCSS->setObjectName(QStringLiteral("SyntaxCSS"));
    // Storage names are the registry subkey names used by LoadStyles and SaveStyles; captions are
    // only shown. If a storage name changes, its old subkey is no longer found. Loading then stops
    // at that row, and it and all later rows keep their defaults.
    AddAll(SyntaxCSS, {
        {"Comment", "Comment", Gray, White, Italic},
        {"Identifier", "Identifier", Navy, White, Plain},
        {"Key", "Keyword", Maroon, White, Plain},
        {"Number", "Number", Green, White, Plain},
        {"Space", "Whitespace", Black, White, Plain},
        {"String", "String", Sky, White, Plain},
        {"Symbol", "Symbol", Purple, White, Plain},
    });

    SyntaxHTML = new TSynHighlighter(QStringLiteral("HTML"),
                                     QStringLiteral("HTML Document (*.htm,*.html)|*.htm;*.html"), this);
    SyntaxHTML->setObjectName(QStringLiteral("SyntaxHTML"));
    AddAll(SyntaxHTML, {
        {"Asp", "ASP", Black, Yellow, Bold},
        {"Comment", "Comment", Gray, White, Plain},
        {"Escape ampersand", "Escape ampersand", Green, White, Bold},
        {"Identifier", "Identifier", Navy, White, Plain},
        {"Reserved word", "Reserved word", Violet, White, Plain},
        {"Space", "Whitespace", Black, White, Plain},
        {"Symbol", "Symbol", Maroon, White, Plain},
        {"Text", "Normal text", Black, White, Plain},
        {"Unknown word", "Unknown word", Red, White, Bold},
        {"Value", "Value", Sky, White, Plain},
    });

    SyntaxJavaScript = new TSynHighlighter(QStringLiteral("JavaScript"),
                                           QStringLiteral("Javascript Files (*.js)|*.js"), this);
    SyntaxJavaScript->setObjectName(QStringLiteral("SyntaxJavaScript"));
    AddAll(SyntaxJavaScript, {
        {"Comment", "Comment", Gray, White, Italic},
        {"Event", "Event", Olive, White, Plain},
        {"Identifier", "Identifier", Black, White, Plain},
        {"Non-reserved keyword", "Non-reserved keyword", Navy, White, Plain},
        {"Number", "Number", Orange, White, Plain},
        {"Reserved word", "Reserved word", Violet, White, Bold},
        {"Space", "Space", Black, White, Plain},
        {"String", "String", Sky, White, Plain},
        {"Symbol", "Symbol", Maroon, White, Plain},
    });

    SyntaxPerl = new TSynHighlighter(QStringLiteral("Perl"),
                                     QStringLiteral("Perl Files (*.pl,*.pm,*.cgi)|*.pl;*.pm;*.cgi"), this);
    SyntaxPerl->setObjectName(QStringLiteral("SyntaxPerl"));
    AddAll(SyntaxPerl, {
        {"Comment", "Comment", Gray, White, Italic},
        {"Identifier", "Identifier", Black, White, Plain},
        {"Illegal char", "Illegal character", Red, White, Bold},
        {"Number", "Number", Orange, White, Plain},
        {"Operator", "Operator", Blue, White, Plain},
        {"Pragma", "Pragma", Green, White, Bold},
        {"Reserved word", "Reserved word", Violet, White, Bold},
        {"Space", "Whitespace", Black, White, Plain},
        {"String", "String", Sky, White, Plain},
        {"Symbol", "Symbol", Maroon, White, Plain},
        {"Variable", "Variable", Olive, White, Bold},
    });

    SyntaxPHP = new TSynHighlighter(
        QStringLiteral("PHP"),
        QStringLiteral("PHP Files (*.php,*.php3,*.phtml,*.inc)|*.php;*.php3;*.phtml;*.inc"), this);
    SyntaxPHP->setObjectName(QStringLiteral("SyntaxPHP"));
    AddAll(SyntaxPHP, {
        {"Comment", "Comment", Gray, White, Italic},
        {"Identifier", "Identifier", Black, White, Plain},
        {"Invalid symbol", "Invalid symbol", White, Red, Bold},
        {"Number", "Number", Red, White, Plain},
        {"Reserved word", "Reserved word", Violet, White, Bold},
        {"Space", "Whitespace", Black, White, Plain},
        {"String", "String", Sky, White, Plain},
        {"Symbol", "Symbol", Maroon, White, Plain},
        {"Variable", "Variable", Orange, White, Plain},
    });

    SyntaxVBScript = new TSynHighlighter(QStringLiteral("VBScript"),
                                         QStringLiteral("VBScript Files (*.vbs)|*.vbs"), this);
    SyntaxVBScript->setObjectName(QStringLiteral("SyntaxVBScript"));
    AddAll(SyntaxVBScript, {
        {"Comment", "Comment", Green, White, Italic},
        {"Identifier", "Identifier", Navy, White, Plain},
        {"Number", "Number", Black, White, Plain},
        {"Reserved word", "Reserved word", Navy, White, Bold},
        {"Space", "Whitespace", Navy, White, Plain},
        {"String", "String", Sky, White, Plain},
        {"Symbol", "Symbol", Maroon, White, Plain},
    });

    SyntaxXML = new TSynHighlighter(
        QStringLiteral("XML"),
        QStringLiteral("XML Document (*.xml,*.xsd,*.xsl,*.xslt,*.dtd)|*.xml;*.xsd;*.xsl;*.xslt;*.dtd"), this);
    SyntaxXML->setObjectName(QStringLiteral("SyntaxXML"));
    AddAll(SyntaxXML, {
        {"Attribute Name", "Attribute name", Maroon, White, Plain},
        {"Attribute Value", "Attribute value", Navy, White, Bold},
        {"CDATA Section", "CDATA section", Olive, White, Italic},
        {"Comment", "Comment", Gray, Silver, Bold | Italic},
        {"DOCTYPE Section", "DOCTYPE section", Blue, White, Italic},
        {"Element Name", "Element name", Maroon, White, Bold},
        {"Entity Reference", "Entity reference", Blue, White, Bold},
        {"Namespace Attribute Name", "Namespace attribute name", Red, White, Plain},
        {"Namespace Attribute Value", "Namespace attribute value", Red, White, Bold},
        {"Processing Instruction", "Processing instruction", Blue, White, Plain},
        {"Symbol", "Symbol", Blue, White, Plain},
        {"Text", "Text", Black, White, Bold},
        {"Whitespace", "Whitespace", Black, White, Plain},
    });
    // Replaced during LoadSettings by the XMLParseBraces value in the Extra subkey, with true as
    // fallback.
    SyntaxXML->SetParseBraces(true);

    // HTML is the default highlighter. The PHP scheme added below hands the text between its start
    // and end expressions to SyntaxPHP. Style changes in either highlighter therefore reach
    // MultiSyntax's `changed`.
    MultiSyntax = new TSynMultiSyn(SyntaxHTML, this);
    MultiSyntax->setObjectName(QStringLiteral("MultiSyntax"));
    TSynScheme php;
    php.SchemeName = QStringLiteral("PHP");
    // Both expressions escape their special characters with backslashes. CaseSensitive false lets
    // the start tag match in any letter case.
    php.StartExpr = QStringLiteral("\\<\\?php");
    php.EndExpr = QStringLiteral("\\?\\>");
    php.CaseSensitive = false;
    php.Highlighter = SyntaxPHP;
    php.MarkerForeground = Blue;
    php.MarkerBackground = 0x00FFEFE1u;
    php.MarkerStyle = fsBold;
    // AddScheme connects SyntaxPHP's `changed` and emits `changed` once.
    MultiSyntax->AddScheme(php);

    // Sets the editor to the product key under the current user, the same key LoadSettings and
    // SaveValues end on.
    RegistryEditor->SetRootKey(rkCurrentUser);
    RegistryEditor->SetRegKey(ProductKey);
}

QVector<TSynHighlighter*> TSyntaxModule::Highlighters() const
{
    // Load and save go through the languages in this order, so LoadErrors entries follow it too.
    // MultiSyntax has no entry, so neither load nor save touches it.
    return {SyntaxCSS, SyntaxHTML, SyntaxJavaScript, SyntaxPerl, SyntaxPHP, SyntaxVBScript, SyntaxXML};
}

// ----- loading -------------------------------------------------------------

void TSyntaxModule::LoadStyles(TSynHighlighter* h)
{
    // For the XML highlighter this is the options key followed by \Syntax\XML.
    const QString languageKey = OptionsKey + QStringLiteral("\\Syntax\\") + h->LanguageName();
    // Returns before BeginUpdate, so a language with nothing stored raises no signal.
    if (!RegistryEditor->KeyExists(languageKey))
        return; // the language keeps all its current styles

    // A value of a wrong type is reported and skipped; the load goes on.
    auto read = [this](const QString& name, auto apply) {
        try {
            if (const auto v = RegistryEditor->ReadIntegerChecked(name))
                apply(*v);
        } catch (const ERegistryException& e) {
            LoadErrors.append(e.Message());
        }
    };

    // The bracket makes the highlighter raise `changed` at most once for the whole language, and
    // not at all when no value differs.
    h->BeginUpdate();
    for (int i = 0; i < h->AttrCount(); ++i) {
        TSynHighlighterAttributes* a = h->Attribute(i);
        const QString attributeKey = languageKey + QLatin1Char('\\') + a->StorageName();
        // A missing subkey stops the language: it and all later attributes keep their styles.
        if (!RegistryEditor->KeyExists(attributeKey))
            break;
        // Reads below are relative to the editor's current key, which moves to each attribute
        // subkey in turn. LoadSettings moves it off again before reading options.
        RegistryEditor->SetRegKey(attributeKey);
        // Colours are stored as signed integers and cast back. A system colour such as clBtnFace
        // (0xFF00000F) comes back unchanged through its negative stored form.
        read(QStringLiteral("Background"), [a](int v) { a->SetBackground(static_cast<TColor>(v)); });
        read(QStringLiteral("Foreground"), [a](int v) { a->SetForeground(static_cast<TColor>(v)); });
        // Stored bits above the four style flags are dropped, so a stored 31 loads as 15.
        read(QStringLiteral("Style"), [a](int v) { a->SetStyle(v & (fsBold | fsItalic | fsUnderline | fsStrikeOut)); });
    }
    // Also runs when the loop stopped early at a missing subkey. Any changes made before that
    // point are still signalled.
    h->EndUpdate();
}

void TSyntaxModule::LoadSettings()
{
    // Cleared first, so the list holds only this load's messages.
    LoadErrors.clear();
    // Styles load before options. Each LoadStyles may leave the editor on an attribute subkey, and
    // the SetRegKey calls below replace it.
    for (TSynHighlighter* h : Highlighters())
        LoadStyles(h);

    TRegistryEdit& r = *RegistryEditor;
    r.SetRegKey(OptionsKey + QStringLiteral("\\General"));
    // Each read passes a fallback as its second argument. These fallbacks differ from the field
    // initialisers in the header; ShowSplash, for example, starts false but loads as true when
    // nothing is stored.
    ShowFullScreen = r.ReadBool(QStringLiteral("ShowFullScreen"), true);
    ShowSplash = r.ReadBool(QStringLiteral("ShowSplash"), true);
    ShowTips = r.ReadBool(QStringLiteral("ShowTips"), true);
    ShowWarnings = r.ReadBool(QStringLiteral("ShowWarnings"), true);
    WebSafeColor = r.ReadBool(QStringLiteral("WebSafeColor"), true);
    WebSafeFont = r.ReadBool(QStringLiteral("WebSafeFont"), true);
    ExternalBrowser = r.ReadString(QStringLiteral("ExternalBrowser"), QString());

    r.SetRegKey(OptionsKey + QStringLiteral("\\Interface"));
    Theme = r.ReadString(QStringLiteral("Theme"), QStringLiteral("Office2003"));
    RecentFileCount = r.ReadInteger(QStringLiteral("RecentFileCount"), 9);
    ShowTaskPanel = r.ReadBool(QStringLiteral("ShowTaskPanel"), true);

    r.SetRegKey(OptionsKey + QStringLiteral("\\Editor"));
    FontName = r.ReadString(QStringLiteral("FontName"), QStringLiteral("Lucida Sans Typewriter"));
    FontSize = r.ReadInteger(QStringLiteral("FontSize"), 10);
    InsertCursor = r.ReadInteger(QStringLiteral("InsertCursor"), 0);
    OverwriteCursor = r.ReadInteger(QStringLiteral("OverwriteCursor"), 2);
    VertScrollbars = r.ReadBool(QStringLiteral("VertScrollbars"), true);
    HorzScrollbars = r.ReadBool(QStringLiteral("HorzScrollbars"), true);
    DefaultHigh = r.ReadInteger(QStringLiteral("DefaultHigh"), 1);
    ShowGutter = r.ReadBool(QStringLiteral("ShowGutter"), true);
    AutoSize = r.ReadBool(QStringLiteral("AutoSize"), true);
    GutterSize = r.ReadInteger(QStringLiteral("GutterSize"), 30);
    SetColor = r.ReadBool(QStringLiteral("SetColor"), false);
    // Falls back to the system button face value, kept as an int the same way as the style
    // colours.
    GutterColor = r.ReadInteger(QStringLiteral("GutterColor"), static_cast<int>(clBtnFace));
    ZeroStart = r.ReadBool(QStringLiteral("ZeroStart"), false);
    LineNumbers = r.ReadBool(QStringLiteral("LineNumbers"), true);
    MinDigits = r.ReadInteger(QStringLiteral("MinDigits"), 4);
    HomeKey = r.ReadBool(QStringLiteral("HomeKey"), true);
    SmartTag = r.ReadBool(QStringLiteral("SmartTag"), true);
    TabWidth = r.ReadInteger(QStringLiteral("TabWidth"), 2);
    CloseBrackets = r.ReadBool(QStringLiteral("CloseBrackets"), true);

    r.SetRegKey(OptionsKey + QStringLiteral("\\Extra"));
    CloseOnInsert = r.ReadBool(QStringLiteral("CloseOnInsert"), false);
    InsertCase = r.ReadInteger(QStringLiteral("InsertCase"), 0);
    // This option has no field of its own and is applied straight to the XML highlighter.
    SyntaxXML->SetParseBraces(r.ReadBool(QStringLiteral("XMLParseBraces"), true));

    // Sets the key back to the product key after the last group of options.
    r.SetRegKey(ProductKey);
}

// ----- saving --------------------------------------------------------------

void TSyntaxModule::SaveStyles(TSynHighlighter* h)
{
    const QString languageKey = OptionsKey + QStringLiteral("\\Syntax\\") + h->LanguageName();
    // OpenKey is asked to create the key. When it fails, the language and all its attributes are
    // skipped, and saving goes on with the next language.
    if (!RegistryEditor->OpenKey(languageKey, true))
        return; // nothing is written for this language
    for (int i = 0; i < h->AttrCount(); ++i) {
        const TSynHighlighterAttributes* a = h->Attribute(i);
        // Unlike loading, each attribute subkey is opened with creation allowed before its three
        // values are written.
        if (!RegistryEditor->OpenKey(languageKey + QLatin1Char('\\') + a->StorageName(), true))
            break; // writing stops for this language
        RegistryEditor->WriteInteger(QStringLiteral("Background"), static_cast<int>(a->Background()));
        RegistryEditor->WriteInteger(QStringLiteral("Foreground"), static_cast<int>(a->Foreground()));
        // Only the four flag bits are written, matching what SetStyle keeps.
        RegistryEditor->WriteInteger(QStringLiteral("Style"), a->Style() & (fsBold | fsItalic | fsUnderline | fsStrikeOut));
    }
}

void TSyntaxModule::SaveValues()
{
    // Styles are written before options. Each SaveStyles leaves the editor on an opened key, and
    // the SetRegKey calls below replace it.
    for (TSynHighlighter* h : Highlighters())
        SaveStyles(h);

    TRegistryEdit& r = *RegistryEditor;
    r.SetRegKey(OptionsKey + QStringLiteral("\\General"));
    r.WriteBool(QStringLiteral("ShowFullScreen"), ShowFullScreen);
    r.WriteBool(QStringLiteral("ShowSplash"), ShowSplash);
    r.WriteBool(QStringLiteral("ShowTips"), ShowTips);
    r.WriteBool(QStringLiteral("ShowWarnings"), ShowWarnings);
    r.WriteBool(QStringLiteral("WebSafeColor"), WebSafeColor);
    r.WriteBool(QStringLiteral("WebSafeFont"), WebSafeFont);
    r.WriteString(QStringLiteral("ExternalBrowser"), ExternalBrowser);

    r.SetRegKey(OptionsKey + QStringLiteral("\\Interface"));
    r.WriteString(QStringLiteral("Theme"), Theme);
    r.WriteInteger(QStringLiteral("RecentFileCount"), RecentFileCount);
    r.WriteBool(QStringLiteral("ShowTaskPanel"), ShowTaskPanel);

    r.SetRegKey(OptionsKey + QStringLiteral("\\Editor"));
    r.WriteString(QStringLiteral("FontName"), FontName);
    r.WriteInteger(QStringLiteral("FontSize"), FontSize);
    r.WriteInteger(QStringLiteral("InsertCursor"), InsertCursor);
    r.WriteInteger(QStringLiteral("OverwriteCursor"), OverwriteCursor);
    r.WriteBool(QStringLiteral("VertScrollbars"), VertScrollbars);
    r.WriteBool(QStringLiteral("HorzScrollbars"), HorzScrollbars);
    r.WriteInteger(QStringLiteral("DefaultHigh"), DefaultHigh);
    r.WriteBool(QStringLiteral("ShowGutter"), ShowGutter);
    r.WriteBool(QStringLiteral("AutoSize"), AutoSize);
    r.WriteInteger(QStringLiteral("GutterSize"), GutterSize);
    r.WriteBool(QStringLiteral("SetColor"), SetColor);
    r.WriteInteger(QStringLiteral("GutterColor"), GutterColor);
    r.WriteBool(QStringLiteral("ZeroStart"), ZeroStart);
    r.WriteBool(QStringLiteral("LineNumbers"), LineNumbers);
    r.WriteInteger(QStringLiteral("MinDigits"), MinDigits);
    r.WriteBool(QStringLiteral("HomeKey"), HomeKey);
    r.WriteBool(QStringLiteral("SmartTag"), SmartTag);
    r.WriteInteger(QStringLiteral("TabWidth"), TabWidth);
    r.WriteBool(QStringLiteral("CloseBrackets"), CloseBrackets);

    r.SetRegKey(OptionsKey + QStringLiteral("\\Extra"));
    r.WriteBool(QStringLiteral("CloseOnInsert"), CloseOnInsert);
    r.WriteInteger(QStringLiteral("InsertCase"), InsertCase);
    // Taken from the XML highlighter, the only place this option is held.
    r.WriteBool(QStringLiteral("XMLParseBraces"), SyntaxXML->ParseBraces());

    // Sets the key back to the product key, matching the end of LoadSettings.
    r.SetRegKey(ProductKey);
}

void TSyntaxModule::SaveSettings()
{
    // One batch: the store's file is written once, at the end. When a value is
    // refused, the values before it are still written and the error goes on to
    // the caller; a failing write of the file itself raises its own error.
    RegistryEditor->BeginUpdate();
    try {
        SaveValues();
    } catch (...) {
        // Closing the batch in the handler keeps BeginUpdate and EndUpdate paired. Without it, a
        // failed save would leave the editor inside a batch for every later write.
        RegistryEditor->EndUpdate();
        throw;
    }
    RegistryEditor->EndUpdate();
}
