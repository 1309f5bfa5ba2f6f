// The settings module: first-run defaults, loading and saving every setting
// and every highlighter style, the style reading rules, damaged stores and
// failing saves.

#include "settings/SyntaxModule.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <variant>

namespace {

constexpr auto HKCU = RegistryRoot::CurrentUser;
// Root of the module's keys. After loads and saves, the editor's RegKey is expected to point back
// here.
const QString kProduct = QStringLiteral("Software\\Kestrova\\Tarnwick 3.0");
const QString kOptions = kProduct + QStringLiteral("\\Options");

using Member = std::variant<bool TSyntaxModule::*, int TSyntaxModule::*, QString TSyntaxModule::*>;
// One setting: the subkey under Options, the value name, which is also the field name, and a
// pointer to the field of matching type.
struct Setting {
    const char* key; // below Options
    const char* name;
    Member member;
};

// Every setting field with its key; XMLParseBraces lives in the XML highlighter.
const QList<Setting>& Settings()
{
    // Built once on first call. The order follows the General, Interface, Editor and Extra
    // subkeys, which lets the save-order checks in the failing-save test reason about which values
    // come before which.
    static const QList<Setting> list = {
        {"General", "ShowFullScreen", &TSyntaxModule::ShowFullScreen},
        {"General", "ShowSplash", &TSyntaxModule::ShowSplash},
        {"General", "ShowTips", &TSyntaxModule::ShowTips},
        {"General", "ShowWarnings", &TSyntaxModule::ShowWarnings},
        {"General", "WebSafeColor", &TSyntaxModule::WebSafeColor},
        {"General", "WebSafeFont", &TSyntaxModule::WebSafeFont},
        {"General", "ExternalBrowser", &TSyntaxModule::ExternalBrowser},
        {"Interface", "Theme", &TSyntaxModule::Theme},
        {"Interface", "RecentFileCount", &TSyntaxModule::RecentFileCount},
        {"Interface", "ShowTaskPanel", &TSyntaxModule::ShowTaskPanel},
        {"Editor", "FontName", &TSyntaxModule::FontName},
        {"Editor", "FontSize", &TSyntaxModule::FontSize},
        {"Editor", "InsertCursor", &TSyntaxModule::InsertCursor},
        {"Editor", "OverwriteCursor", &TSyntaxModule::OverwriteCursor},
        {"Editor", "VertScrollbars", &TSyntaxModule::VertScrollbars},
        {"Editor", "HorzScrollbars", &TSyntaxModule::HorzScrollbars},
        {"Editor", "DefaultHigh", &TSyntaxModule::DefaultHigh},
        {"Editor", "ShowGutter", &TSyntaxModule::ShowGutter},
        {"Editor", "AutoSize", &TSyntaxModule::AutoSize},
        {"Editor", "GutterSize", &TSyntaxModule::GutterSize},
        {"Editor", "SetColor", &TSyntaxModule::SetColor},
        {"Editor", "GutterColor", &TSyntaxModule::GutterColor},
        {"Editor", "ZeroStart", &TSyntaxModule::ZeroStart},
        {"Editor", "LineNumbers", &TSyntaxModule::LineNumbers},
        {"Editor", "MinDigits", &TSyntaxModule::MinDigits},
        {"Editor", "HomeKey", &TSyntaxModule::HomeKey},
        {"Editor", "SmartTag", &TSyntaxModule::SmartTag},
        {"Editor", "TabWidth", &TSyntaxModule::TabWidth},
        {"Editor", "CloseBrackets", &TSyntaxModule::CloseBrackets},
        {"Extra", "CloseOnInsert", &TSyntaxModule::CloseOnInsert},
        {"Extra", "InsertCase", &TSyntaxModule::InsertCase},
    };
    return list;
}

// Reads a setting by name as a QVariant. XMLParseBraces is highlighter state, not a module field,
// so it is read from SyntaxXML. Other names go through std::visit, which dereferences whichever
// member pointer the variant holds, so the QVariant type is bool, int or QString. An unknown name
// returns an invalid QVariant, which equals no expected value, so a misspelt row fails instead of
// passing.
QVariant Field(const TSyntaxModule& m, const QString& name)
{
    if (name == "XMLParseBraces")
        return m.SyntaxXML->ParseBraces();
    for (const Setting& s : Settings()) {
        if (name == QLatin1String(s.name))
            return std::visit([&m](auto member) { return QVariant::fromValue(m.*member); }, s.member);
    }
    return QVariant();
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    // An unopenable file yields an empty array. The damaged-store test then fails on comparison
    // instead of crashing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Colours, backgrounds and styles of all attributes of one highlighter, in index order. The
// defaulted == compares the three lists element by element.
struct StyleSnapshot {
    QList<TColor> fg, bg;
    QList<int> style;
    bool operator==(const StyleSnapshot&) const = default;
};

StyleSnapshot Styles(const TSynHighlighter* h)
{
    StyleSnapshot s;
    for (int i = 0; i < h->AttrCount(); ++i) {
        s.fg << h->Attribute(i)->Foreground();
        s.bg << h->Attribute(i)->Background();
        s.style << h->Attribute(i)->Style();
    }
    return s;
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_serial = 0;
    QString NewPath() { return m_dir.filePath(QStringLiteral("c%1/registry.reg").arg(++m_serial)); }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void fieldsAreEmptyBeforeTheFirstLoad()
    {
        RegistryStore store(NewPath());
        TSyntaxModule m(store);
        for (const Setting& s : Settings()) {
            const QVariant v = Field(m, s.name);
            // Each field's zero value has a different QVariant type depending on the member, so
            // any of false, 0 or an empty string is accepted.
            QVERIFY2(v == QVariant(false) || v == QVariant(0) || v == QVariant(QString()), s.name);
        }
        QCOMPARE(m.RegistryEditor->RootKey(), rkCurrentUser);
        QCOMPARE(m.RegistryEditor->RegKey(), kProduct);
    }

    void firstRunGivesTheDefaults_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("expected");
        // Expected values after LoadSettings on a store that holds nothing.
        const QList<QPair<const char*, QVariant>> rows = {
            {"ShowFullScreen", true}, {"ShowSplash", true}, {"ShowTips", true}, {"ShowWarnings", true},
            {"WebSafeColor", true}, {"WebSafeFont", true}, {"ExternalBrowser", QString()},
            {"Theme", QString("Office2003")}, {"RecentFileCount", 9}, {"ShowTaskPanel", true},
            {"FontName", QString("Lucida Sans Typewriter")}, {"FontSize", 10}, {"InsertCursor", 0},
            {"OverwriteCursor", 2}, {"VertScrollbars", true}, {"HorzScrollbars", true}, {"DefaultHigh", 1},
            {"ShowGutter", true}, {"AutoSize", true}, {"GutterSize", 30}, {"SetColor", false},
            {"GutterColor", int(0xFF00000F)}, {"ZeroStart", false}, {"LineNumbers", true}, {"MinDigits", 4},
            {"HomeKey", true}, {"SmartTag", true}, {"TabWidth", 2}, {"CloseBrackets", true},
            {"CloseOnInsert", false}, {"InsertCase", 0}, {"XMLParseBraces", true},
        };
        for (const auto& [name, value] : rows)
            QTest::newRow(name) << QString::fromLatin1(name) << value;
    }

    void firstRunGivesTheDefaults()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, expected);
        const QString path = NewPath();
        RegistryStore store(path);
        TSyntaxModule m(store);
        // Set to false first, so that reading true afterwards proves LoadSettings applied the
        // default rather than leaving the field alone.
        m.SyntaxXML->SetParseBraces(false);
        const StyleSnapshot before = Styles(m.SyntaxCSS);
        m.LoadSettings();
        QCOMPARE(Field(m, name), expected);
        QCOMPARE(m.GutterColor, -16777201);
        QCOMPARE(Styles(m.SyntaxCSS), before);
        // A first-run load writes nothing. Neither the key nor even the store's directory appears.
        QVERIFY(!m.RegistryEditor->KeyExists(kOptions));
        QVERIFY(!QFileInfo::exists(QFileInfo(path).absolutePath()));
        QCOMPARE(m.RegistryEditor->RegKey(), kProduct);
        QVERIFY(m.LoadErrors.isEmpty());
    }

    // A save on defaults stores every setting and every attribute style. The checks confirm
    // exactly the expected value names exist per key, with no extras.
    void saveWritesEveryValueInOneWrite()
    {
        const QString path = NewPath();
        RegistryStore store(path);
        TSyntaxModule m(store);
        m.LoadSettings();
        QVERIFY(!store.keyExists(HKCU, kOptions));
        m.SaveSettings();
        // The whole save reaches the file as one write, not one write per value.
        QCOMPARE(store.writeCount(), 1u);
        QCOMPARE(m.RegistryEditor->RegKey(), kProduct);

        RegistryStore reader(path);
        QVERIFY(reader.keyExists(HKCU, kOptions));
        QMap<QString, int> perKey;
        for (const Setting& s : Settings()) {
            const QString key = kOptions + "\\" + s.key;
            const auto v = reader.value(HKCU, key, s.name);
            QVERIFY2(v.has_value(), s.name);
            const QVariant field = Field(m, s.name);
            // QString fields are stored as String values. Bool and int fields are stored as
            // DWORDs, and bools compare through toInt as 0 or 1.
            if (field.typeId() == QMetaType::QString) {
                QCOMPARE(v->kind, RegistryValue::Kind::String);
                QCOMPARE(v->text, field.toString());
            } else {
                QCOMPARE(v->kind, RegistryValue::Kind::DWord);
                // Casting the unsigned DWORD to int restores negative fields, e.g. 0xFF00000F back
                // to -16777201.
                QCOMPARE(int(v->dword), field.toInt());
            }
            ++perKey[s.key];
        }
        // XMLParseBraces has no Settings() entry, so its value and its count under Extra are added
        // by hand.
        QCOMPARE(reader.value(HKCU, kOptions + "\\Extra", "XMLParseBraces")->dword, 1u);
        ++perKey["Extra"];
        // Comparing counts per key proves no key holds values beyond those listed.
        for (auto it = perKey.begin(); it != perKey.end(); ++it)
            QCOMPARE(reader.valueNames(HKCU, kOptions + "\\" + it.key()).size(), it.value());

        // The expected order puts "Perl" before "PHP", i.e. case-insensitive alphabetical order.
        QCOMPARE(reader.subKeys(HKCU, kOptions + "\\Syntax"),
                 (QStringList{"CSS", "HTML", "JavaScript", "Perl", "PHP", "VBScript", "XML"}));
        int attributes = 0;
        for (const TSynHighlighter* h : m.Highlighters()) {
            const QString languageKey = kOptions + "\\Syntax\\" + h->LanguageName();
            // Each attribute gets its own subkey named by StorageName, so the subkey count equals
            // AttrCount.
            QCOMPARE(reader.subKeys(HKCU, languageKey).size(), h->AttrCount());
            for (int i = 0; i < h->AttrCount(); ++i) {
                const TSynHighlighterAttributes* a = h->Attribute(i);
                const QString key = languageKey + "\\" + a->StorageName();
                QCOMPARE(reader.valueNames(HKCU, key), (QStringList{"Background", "Foreground", "Style"}));
                QCOMPARE(reader.value(HKCU, key, "Background")->dword, a->Background());
                QCOMPARE(reader.value(HKCU, key, "Foreground")->dword, a->Foreground());
                QCOMPARE(int(reader.value(HKCU, key, "Style")->dword), a->Style());
                ++attributes;
            }
        }
        // One term per highlighter, 66 attributes in all. CSS contributes 7: Comment, Identifier,
        // Key, Number, Space, String and Symbol.
        QCOMPARE(attributes, 7 + 10 + 9 + 11 + 9 + 7 + 13);
    }

    void saveThenLoadRoundTrips()
    {
        const QString path = NewPath();
        RegistryStore store(path);
        TSyntaxModule a(store);
        // Loaded first so that every field not changed below holds its default before the save.
        a.LoadSettings();
        a.ShowSplash = false;
        // Quotes and a percent placeholder must survive the round trip verbatim.
        a.ExternalBrowser = "/usr/bin/firefox \"%1\"";
        a.Theme = "Whidbey";
        a.FontSize = 14;
        a.GutterColor = 0x00123456;
        a.InsertCase = 1;
        a.CloseOnInsert = true;
        a.SyntaxXML->SetParseBraces(false);
        a.SyntaxPHP->AttributeByName("Variable")->SetStyle(fsBold | fsUnderline | fsStrikeOut);
        a.SyntaxHTML->Attribute(0)->SetBackground(clNone);
        a.SyntaxCSS->AttributeByName("Key")->SetForeground(0xFF000005u);
        a.SaveSettings();

        // A new store and module on the same file, so everything compared below came from disk.
        RegistryStore otherStore(path);
        TSyntaxModule b(otherStore);
        b.LoadSettings();
        for (const Setting& s : Settings())
            QCOMPARE(Field(b, s.name), Field(a, s.name));
        QCOMPARE(b.SyntaxXML->ParseBraces(), false);
        // All seven highlighters are compared, styles included.
        for (int i = 0; i < 7; ++i)
            QVERIFY(Styles(b.Highlighters()[i]) == Styles(a.Highlighters()[i]));

        // A load between an in-memory change and a save drops the change.
        b.Theme = "Unsaved";
        b.SyntaxCSS->Attribute(0)->SetForeground(0x00ABCDEF);
        // LoadSettings overwrites fields and styles from the store, so the unsaved edits above are
        // lost.
        b.LoadSettings();
        QCOMPARE(b.Theme, QStringLiteral("Whidbey"));
        QCOMPARE(b.SyntaxCSS->Attribute(0)->Foreground(), a.SyntaxCSS->Attribute(0)->Foreground());
    }

    void readerRulesThroughTheModule_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored"); // dword:<n>, string:<t>, expand:<t>, removed
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("bool DWORD 5 is true") << "Editor" << "SetColor" << "dword:5" << QVariant(true);
        QTest::newRow("bool stored as string \"1\" gives its default")
            << "Editor" << "SetColor" << "string:1" << QVariant(false);
        QTest::newRow("removed string reads empty") << "Editor" << "FontName" << "removed" << QVariant(QString());
        QTest::newRow("string stored as DWORD gives its default")
            << "Interface" << "Theme" << "dword:1" << QVariant(QString("Office2003"));
        QTest::newRow("expand-string read unexpanded")
            << "General" << "ExternalBrowser" << "expand:%HOME%/bin/b" << QVariant(QString("%HOME%/bin/b"));
        QTest::newRow("InsertCase 2 kept") << "Extra" << "InsertCase" << "dword:2" << QVariant(2);
        QTest::newRow("DefaultHigh 7 kept") << "Editor" << "DefaultHigh" << "dword:7" << QVariant(7);
        QTest::newRow("InsertCursor 9 kept") << "Editor" << "InsertCursor" << "dword:9" << QVariant(9);
        QTest::newRow("XMLParseBraces 0") << "Extra" << "XMLParseBraces" << "dword:0" << QVariant(false);
    }

    void readerRulesThroughTheModule()
    {
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(QString, stored);
        QFETCH(QVariant, expected);

        const QString path = NewPath();
        RegistryStore store(path);
        {
            // Saving from a scoped writer fills the store with every default value, so each row
            // below changes exactly one value.
            TSyntaxModule writer(store);
            writer.LoadSettings();
            writer.SaveSettings();
        }
        const QString fullKey = kOptions + "\\" + key;
        // Everything after the first colon: "expand:%HOME%/bin/b" gives "%HOME%/bin/b". For
        // "removed" the result is empty and unused.
        const QString data = stored.section(':', 1);
        if (stored.startsWith("dword:"))
            QVERIFY(store.setValue(HKCU, fullKey, name, RegistryValue::DWord(data.toUInt())));
        else if (stored.startsWith("string:"))
            QVERIFY(store.setValue(HKCU, fullKey, name, RegistryValue::String(data)));
        else if (stored.startsWith("expand:"))
            QVERIFY(store.setValue(HKCU, fullKey, name, RegistryValue::ExpandString(data)));
        else
            QVERIFY(store.deleteValue(HKCU, fullKey, name));

        TSyntaxModule m(store);
        m.LoadSettings();
        QCOMPARE(Field(m, name), expected);
    }

    void missingStyleSubkeyStopsTheLanguage()
    {
        const QString path = NewPath();
        RegistryStore store(path);
        TSyntaxModule writer(store);
        // No LoadSettings call, so the highlighters still hold the styles they were constructed
        // with. Those styles are still all written.
        writer.SaveSettings(); // design-time styles, fields still empty
        // Every stored CSS and HTML foreground becomes 0x00123456, then CSS "Number" goes.
        for (const TSynHighlighter* h : {writer.SyntaxCSS, writer.SyntaxHTML}) {
            for (int i = 0; i < h->AttrCount(); ++i) {
                QVERIFY(store.setValue(HKCU, kOptions + "\\Syntax\\" + h->LanguageName() + "\\"
                                                 + h->Attribute(i)->StorageName(),
                                       "Foreground", RegistryValue::DWord(0x00123456)));
            }
        }
        // Number is CSS attribute 3, after Comment, Identifier and Key.
        QVERIFY(store.deleteKey(HKCU, kOptions + "\\Syntax\\CSS\\Number"));

        TSyntaxModule m(store);
        const StyleSnapshot cssBefore = Styles(m.SyntaxCSS);
        m.LoadSettings();
        // Loading a language stops at the first attribute whose key is missing. Indices 0–2 take
        // the stored 0x00123456, while Number (index 3) and everything after it keep their
        // constructed foreground.
        const QStringList loaded = {"Comment", "Identifier", "Key"};
        for (int i = 0; i < m.SyntaxCSS->AttrCount(); ++i) {
            const TSynHighlighterAttributes* a = m.SyntaxCSS->Attribute(i);
            if (loaded.contains(a->StorageName()))
                QCOMPARE(a->Foreground(), TColor(0x00123456));
            else
                QCOMPARE(a->Foreground(), cssBefore.fg[i]); // Number, Space, String, Symbol
        }
        // Confirms the index the trace above relies on.
        QCOMPARE(m.SyntaxCSS->Attribute(3)->StorageName(), QStringLiteral("Number"));
        // The next language loads as usual.
        for (int i = 0; i < m.SyntaxHTML->AttrCount(); ++i)
            QCOMPARE(m.SyntaxHTML->Attribute(i)->Foreground(), TColor(0x00123456));
    }

    void missingLanguageKeyKeepsItsStyles()
    {
        RegistryStore store(NewPath());
        TSyntaxModule writer(store);
        writer.SaveSettings();
        // With the whole Perl key gone, the load touches no Perl attribute. That includes the
        // in-memory colour set below.
        QVERIFY(store.deleteKey(HKCU, kOptions + "\\Syntax\\Perl"));
        TSyntaxModule m(store);
        m.SyntaxPerl->Attribute(0)->SetForeground(0x00010203);
        const StyleSnapshot before = Styles(m.SyntaxPerl);
        m.LoadSettings();
        QVERIFY(Styles(m.SyntaxPerl) == before);
    }

    void styleValues_data()
    {
        QTest::addColumn<QString>("stored"); // "Style=<n>" or "Background=absent" etc.
        QTest::addColumn<int>("expectedStyle");
        QTest::addColumn<TColor>("expectedBackground");
        // 19 is 0x13 and 240 is 0xF0. The expectations show that bits beyond the style flags are
        // dropped: 240 loads as no style at all.
        QTest::newRow("19 is bold and italic") << "Style=19" << int(fsBold | fsItalic) << TColor(0x00FFFFFF);
        QTest::newRow("strike-out only") << "Style=8" << int(fsStrikeOut) << TColor(0x00FFFFFF);
        QTest::newRow("higher bits ignored") << "Style=240" << 0 << TColor(0x00FFFFFF);
        // When a value is missing, the constructed value is kept: italic on white background.
        QTest::newRow("absent Style keeps it") << "Style=absent" << int(fsItalic) << TColor(0x00FFFFFF);
        QTest::newRow("absent Background keeps it") << "Background=absent" << int(fsItalic) << TColor(0x00FFFFFF);
        // 4278190085 is 0xFF000005 and 536870911 is 0x1FFFFFFF. The rows expect clWindow and
        // clNone respectively.
        QTest::newRow("system colour") << "Background=4278190085" << int(fsItalic) << TColor(clWindow);
        QTest::newRow("no colour") << "Background=536870911" << int(fsItalic) << TColor(clNone);
    }

    void styleValues()
    {
        QFETCH(QString, stored);
        QFETCH(int, expectedStyle);
        QFETCH(TColor, expectedBackground);
        RegistryStore store(NewPath());
        TSyntaxModule writer(store);
        writer.SaveSettings();
        const QString key = kOptions + "\\Syntax\\CSS\\Comment"; // design-time: gray on white, italic
        // For "Style=19", name is "Style" and value is "19".
        const QString name = stored.section('=', 0, 0);
        const QString value = stored.section('=', 1);
        if (value == "absent")
            QVERIFY(store.deleteValue(HKCU, key, name));
        else
            QVERIFY(store.setValue(HKCU, key, name, RegistryValue::DWord(value.toUInt())));
        TSyntaxModule m(store);
        m.LoadSettings();
        const TSynHighlighterAttributes* a = m.SyntaxCSS->AttributeByName("Comment");
        QCOMPARE(a->Style(), expectedStyle);
        QCOMPARE(a->Background(), expectedBackground);
    }

    void wrongTypeStyleValueIsSkipped()
    {
        RegistryStore store(NewPath());
        TSyntaxModule writer(store);
        writer.SaveSettings();
        const QString key = kOptions + "\\Syntax\\XML\\Comment";
        // A String where a DWORD colour belongs. The load records an error and carries on instead
        // of aborting.
        QVERIFY(store.setValue(HKCU, key, "Background", RegistryValue::String("silver")));
        QVERIFY(store.setValue(HKCU, key, "Style", RegistryValue::DWord(fsUnderline)));
        QVERIFY(store.setValue(HKCU, kOptions + "\\Syntax\\XML\\Text", "Style", RegistryValue::DWord(0)));
        QVERIFY(store.setValue(HKCU, kOptions + "\\Interface", "Theme", RegistryValue::String("Whidbey")));

        TSyntaxModule m(store);
        m.LoadSettings();
        // The type error is the only entry, so the other three values loaded cleanly.
        QCOMPARE(m.LoadErrors, QStringList{"Invalid data type for 'Background'"});
        const TSynHighlighterAttributes* comment = m.SyntaxXML->AttributeByName("Comment");
        QCOMPARE(comment->Background(), TColor(0x00C0C0C0)); // kept
        QCOMPARE(comment->Style(), int(fsUnderline));         // the rest of the attribute loads
        QCOMPARE(m.SyntaxXML->AttributeByName("Text")->Style(), 0); // and later attributes
        QCOMPARE(m.Theme, QStringLiteral("Whidbey"));                 // and the settings
    }

    void damagedStoreGivesDefaults()
    {
        const QString path = NewPath();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        // The explicit length keeps the embedded NUL. The content is a header cut off mid-key
        // followed by non-text bytes.
        const QByteArray garbage("Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\Software\\Kestrova\n\x00\x01",
                                 66);
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(garbage);
        }
        RegistryStore store(path);
        TSyntaxModule m(store);
        m.LoadSettings();
        // The unreadable file gives the same values as a first run.
        QCOMPARE(m.Theme, QStringLiteral("Office2003"));
        QCOMPARE(m.RecentFileCount, 9);
        QVERIFY(!m.RegistryEditor->KeyExists(kOptions));
        // The damaged file is moved aside exactly once under a "damaged-" name, byte for byte, so
        // the next save does not overwrite it.
        const QStringList aside = QDir(QFileInfo(path).absolutePath()).entryList({"registry.reg.damaged-*"});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(ReadAll(QFileInfo(path).absolutePath() + "/" + aside[0]), garbage);
        // Saving writes a good file again.
        m.SaveSettings();
        RegistryStore reader(path);
        QCOMPARE(reader.value(HKCU, kOptions + "\\Interface", "Theme")->text, QStringLiteral("Office2003"));
    }

    void refusedValueStopsTheSaveAndKeepsEarlierValues()
    {
        const QString path = NewPath();
        RegistryStore store(path);
        TSyntaxModule m(store);
        m.LoadSettings();
        m.ShowSplash = false;
        // 0xD800 is a lone UTF-16 high surrogate.
        m.ExternalBrowser = QString("/opt/b") + QChar(0xD800); // text the store cannot hold
        m.Theme = "Whidbey";
        try {
            m.SaveSettings();
            QFAIL("SaveSettings should have failed");
        } catch (const ERegistryException& e) {
            QCOMPARE(e.Message(), QStringLiteral("Failed to set data for 'ExternalBrowser'"));
        }
        // The save still reaches the file in one write, holding everything stored before the
        // refused value.
        QCOMPARE(store.writeCount(), 1u);
        // The in-memory settings are unchanged.
        QCOMPARE(m.Theme, QStringLiteral("Whidbey"));
        QCOMPARE(m.ShowSplash, false);

        RegistryStore reader(path);
        // The saved values show the save order. Styles come first (XML Whitespace exists), then
        // General in list order: ShowSplash and WebSafeFont precede ExternalBrowser. Interface,
        // after the refused value, is never written.
        QCOMPARE(reader.value(HKCU, kOptions + "\\General", "ShowSplash")->dword, 0u);
        QCOMPARE(reader.value(HKCU, kOptions + "\\General", "WebSafeFont")->dword, 1u);
        QVERIFY(reader.keyExists(HKCU, kOptions + "\\Syntax\\XML\\Whitespace"));
        QVERIFY(!reader.value(HKCU, kOptions + "\\General", "ExternalBrowser").has_value());
        QVERIFY(!reader.keyExists(HKCU, kOptions + "\\Interface"));
    }

    void failingFileWriteStopsTheSave()
    {
        const QString blocker = m_dir.filePath("blocker");
        {
            QFile f(blocker);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        RegistryStore store(blocker + "/cfg/registry.reg");
        TSyntaxModule m(store);
        m.LoadSettings();
        m.Theme = "Whidbey";
        try {
            m.SaveSettings();
            QFAIL("SaveSettings should have failed");
        } catch (const ERegistryException& e) {
            // Nothing could be stored, beginning with the first value of the save.
            QCOMPARE(e.Message(), QStringLiteral("Failed to set data for 'Background'"));
        }
        QCOMPARE(m.Theme, QStringLiteral("Whidbey"));
        QVERIFY(!m.RegistryEditor->KeyExists(kOptions));
        // The batch is closed even though the save failed, so later writes are not left queued.
        QCOMPARE(store.updateDepth(), 0);
    }

    void loadRaisesChangedOncePerHighlighter()
    {
        RegistryStore store(NewPath());
        TSyntaxModule writer(store);
        // Every attribute differs from its constructed style, so the first load changes each
        // highlighter.
        for (TSynHighlighter* h : writer.Highlighters()) {
            for (int i = 0; i < h->AttrCount(); ++i)
                h->Attribute(i)->SetStyle(fsUnderline);
        }
        writer.SaveSettings();
        TSyntaxModule m(store);
        QSignalSpy css(m.SyntaxCSS, &TSynHighlighter::changed);
        QSignalSpy multi(m.MultiSyntax, &TSynMultiSyn::changed);
        m.LoadSettings();
        QCOMPARE(css.count(), 1);
        // Each highlighter raises changed once per load, not once per attribute.
        QCOMPARE(multi.count(), 2); // HTML and PHP
        // Values equal to the current ones raise no signal.
        m.LoadSettings();           // nothing differs now
        QCOMPARE(css.count(), 1);
    }

    void defaultStoreFollowsTheConfigFolder()
    {
        QTemporaryDir home;
        // A default-constructed module places its store file under the folder named by this
        // variable.
        qputenv("TARNWICK_CONFIG_HOME", home.path().toUtf8());
        {
            TSyntaxModule m;
            m.LoadSettings();
            QCOMPARE(m.RegistryEditor->Store()->filePath(), home.filePath("registry.reg"));
            m.SaveSettings();
        }
        QVERIFY(QFileInfo::exists(home.filePath("registry.reg")));
        // Cleared so the variable does not leak into anything else run in this process.
        qunsetenv("TARNWICK_CONFIG_HOME");
    }
};

// The .moc include is needed because the Q_OBJECT class lives in this .cpp.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
