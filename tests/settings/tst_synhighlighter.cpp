// The shared highlighters: the design-time style tables, the fixed attribute
// order, change notifications and the PHP-in-HTML scheme.

#include "settings/SyntaxModule.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// "#RRGGBB" as a colour value (0x00BBGGRR).
TColor Colour(const char* hash)
{
    // Skips the leading '#' and parses the rest as base-16; a malformed string gives 0, because
    // QByteArray::toUInt returns 0 when conversion fails.
    const uint rgb = QByteArray(hash + 1).toUInt(nullptr, 16);
    // Swaps the red and blue bytes so the result has blue in the high byte; for example "#0080FF"
    // parses to 0x0080FF and becomes 0x00FF8000.
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

// Turns the style column of the tables into flag bits by substring search, so "plain" gives 0 and
// "bold, italic" gives fsBold | fsItalic.
int StyleBits(const QString& text)
{
    int bits = 0;
    if (text.contains("bold"))
        bits |= fsBold;
    if (text.contains("italic"))
        bits |= fsItalic;
    return bits;
}

} // namespace

class TestSynHighlighter : public QObject {
    Q_OBJECT

private:
    // Holds the registry file for the whole run; QTemporaryDir removes it when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    // Created in initTestCase and deleted in cleanupTestCase; the module is built on this store.
    RegistryStore* m_store = nullptr;
    TSyntaxModule* m_module = nullptr;

private slots:
    // Runs once before all tests, so every test shares one module and its highlighters, and a test
    // that changes an attribute must put it back.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The store file is inside the temporary directory, so each run starts from a store that
        // did not exist before.
        m_store = new RegistryStore(m_dir.filePath("registry.reg"));
        m_module = new TSyntaxModule(*m_store);
    }

    void cleanupTestCase()
    {
        // The module is deleted before the store because it was constructed from a reference to
        // the store.
        delete m_module;
        delete m_store;
    }

    // One row per highlighter, in the order Highlighters() returns them, with the attribute count
    // and the file filter written as "description|patterns".
    void roster_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("filter");
        QTest::newRow("CSS") << 0 << "SyntaxCSS" << "CSS" << 7 << "Cascading Stylesheets (*.css)|*.css";
        QTest::newRow("HTML") << 1 << "SyntaxHTML" << "HTML" << 10 << "HTML Document (*.htm,*.html)|*.htm;*.html";
        QTest::newRow("JavaScript") << 2 << "SyntaxJavaScript" << "JavaScript" << 9 << "Javascript Files (*.js)|*.js";
        QTest::newRow("Perl") << 3 << "SyntaxPerl" << "Perl" << 11 << "Perl Files (*.pl,*.pm,*.cgi)|*.pl;*.pm;*.cgi";
        QTest::newRow("PHP") << 4 << "SyntaxPHP" << "PHP" << 9
                             << "PHP Files (*.php,*.php3,*.phtml,*.inc)|*.php;*.php3;*.phtml;*.inc";
        QTest::newRow("VBScript") << 5 << "SyntaxVBScript" << "VBScript" << 7 << "VBScript Files (*.vbs)|*.vbs";
        QTest::newRow("XML") << 6 << "SyntaxXML" << "XML" << 13
                             << "XML Document (*.xml,*.xsd,*.xsl,*.xslt,*.dtd)|*.xml;*.xsd;*.xsl;*.xslt;*.dtd";
    }

    void roster()
    {
        QFETCH(int, index);
        QFETCH(QString, object);
        QFETCH(QString, language);
        QFETCH(int, count);
        QFETCH(QString, filter);
        // The index comes from the data row, so the module must supply at least the seven
        // highlighters listed there.
        TSynHighlighter* h = m_module->Highlighters().at(index);
        QCOMPARE(h->objectName(), object);
        QCOMPARE(h->LanguageName(), language);
        QCOMPARE(h->AttrCount(), count);
        QCOMPARE(h->DefaultFilter(), filter);
        // Attribute answers null for any index outside 0..count-1 instead of failing, at both the
        // low end and the high end.
        QVERIFY(h->Attribute(-1) == nullptr);
        QVERIFY(h->Attribute(count) == nullptr);
        // Requires storage names to rise strictly under case-insensitive comparison, so two
        // attributes whose names differ only in case would also fail here.
        for (int i = 1; i < count; ++i)
            QVERIFY(h->Attribute(i - 1)->StorageName().compare(h->Attribute(i)->StorageName(), Qt::CaseInsensitive) < 0);
    }

    // Each inner list follows the roster order of languages and is sorted by storage name, so
    // entry r of language l must be Attribute(r) of highlighter l; the list lengths 7, 10, 9, 11,
    // 9, 7 and 13 match the roster counts.
    void designTimeStyles_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("storage");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<TColor>("fg");
        QTest::addColumn<TColor>("bg");
        QTest::addColumn<int>("style");
        // Colours are written as "#RRGGBB" and converted by Colour, and styles are written as
        // words and converted by StyleBits.
        struct Row { const char* storage; const char* caption; const char* fg; const char* bg; const char* style; };
        const QList<QList<Row>> tables = {
            {{"Comment", "Comment", "#808080", "#FFFFFF", "italic"},
             {"Identifier", "Identifier", "#000080", "#FFFFFF", "plain"},
             {"Key", "Keyword", "#800000", "#FFFFFF", "plain"},
             {"Number", "Number", "#008000", "#FFFFFF", "plain"},
             {"Space", "Whitespace", "#000000", "#FFFFFF", "plain"},
             {"String", "String", "#0080FF", "#FFFFFF", "plain"},
             {"Symbol", "Symbol", "#800080", "#FFFFFF", "plain"}},
            {{"Asp", "ASP", "#000000", "#FFFF00", "bold"},
             {"Comment", "Comment", "#808080", "#FFFFFF", "plain"},
             {"Escape ampersand", "Escape ampersand", "#008000", "#FFFFFF", "bold"},
             {"Identifier", "Identifier", "#000080", "#FFFFFF", "plain"},
             {"Reserved word", "Reserved word", "#8000FF", "#FFFFFF", "plain"},
             {"Space", "Whitespace", "#000000", "#FFFFFF", "plain"},
             {"Symbol", "Symbol", "#800000", "#FFFFFF", "plain"},
             {"Text", "Normal text", "#000000", "#FFFFFF", "plain"},
             {"Unknown word", "Unknown word", "#FF0000", "#FFFFFF", "bold"},
             {"Value", "Value", "#0080FF", "#FFFFFF", "plain"}},
            {{"Comment", "Comment", "#808080", "#FFFFFF", "italic"},
             {"Event", "Event", "#808000", "#FFFFFF", "plain"},
             {"Identifier", "Identifier", "#000000", "#FFFFFF", "plain"},
             {"Non-reserved keyword", "Non-reserved keyword", "#000080", "#FFFFFF", "plain"},
             {"Number", "Number", "#FF8000", "#FFFFFF", "plain"},
             {"Reserved word", "Reserved word", "#8000FF", "#FFFFFF", "bold"},
             {"Space", "Space", "#000000", "#FFFFFF", "plain"},
             {"String", "String", "#0080FF", "#FFFFFF", "plain"},
             {"Symbol", "Symbol", "#800000", "#FFFFFF", "plain"}},
            {{"Comment", "Comment", "#808080", "#FFFFFF", "italic"},
             {"Identifier", "Identifier", "#000000", "#FFFFFF", "plain"},
             {"Illegal char", "Illegal character", "#FF0000", "#FFFFFF", "bold"},
             {"Number", "Number", "#FF8000", "#FFFFFF", "plain"},
             {"Operator", "Operator", "#0000FF", "#FFFFFF", "plain"},
             {"Pragma", "Pragma", "#008000", "#FFFFFF", "bold"},
             {"Reserved word", "Reserved word", "#8000FF", "#FFFFFF", "bold"},
             {"Space", "Whitespace", "#000000", "#FFFFFF", "plain"},
             {"String", "String", "#0080FF", "#FFFFFF", "plain"},
             {"Symbol", "Symbol", "#800000", "#FFFFFF", "plain"},
             {"Variable", "Variable", "#808000", "#FFFFFF", "bold"}},
            {{"Comment", "Comment", "#808080", "#FFFFFF", "italic"},
             {"Identifier", "Identifier", "#000000", "#FFFFFF", "plain"},
             {"Invalid symbol", "Invalid symbol", "#FFFFFF", "#FF0000", "bold"},
             {"Number", "Number", "#FF0000", "#FFFFFF", "plain"},
             {"Reserved word", "Reserved word", "#8000FF", "#FFFFFF", "bold"},
             {"Space", "Whitespace", "#000000", "#FFFFFF", "plain"},
             {"String", "String", "#0080FF", "#FFFFFF", "plain"},
             {"Symbol", "Symbol", "#800000", "#FFFFFF", "plain"},
             {"Variable", "Variable", "#FF8000", "#FFFFFF", "plain"}},
            {{"Comment", "Comment", "#008000", "#FFFFFF", "italic"},
             {"Identifier", "Identifier", "#000080", "#FFFFFF", "plain"},
             {"Number", "Number", "#000000", "#FFFFFF", "plain"},
             {"Reserved word", "Reserved word", "#000080", "#FFFFFF", "bold"},
             {"Space", "Whitespace", "#000080", "#FFFFFF", "plain"},
             {"String", "String", "#0080FF", "#FFFFFF", "plain"},
             {"Symbol", "Symbol", "#800000", "#FFFFFF", "plain"}},
            {{"Attribute Name", "Attribute name", "#800000", "#FFFFFF", "plain"},
             {"Attribute Value", "Attribute value", "#000080", "#FFFFFF", "bold"},
             {"CDATA Section", "CDATA section", "#808000", "#FFFFFF", "italic"},
             {"Comment", "Comment", "#808080", "#C0C0C0", "bold, italic"},
             {"DOCTYPE Section", "DOCTYPE section", "#0000FF", "#FFFFFF", "italic"},
             {"Element Name", "Element name", "#800000", "#FFFFFF", "bold"},
             {"Entity Reference", "Entity reference", "#0000FF", "#FFFFFF", "bold"},
             {"Namespace Attribute Name", "Namespace attribute name", "#FF0000", "#FFFFFF", "plain"},
             {"Namespace Attribute Value", "Namespace attribute value", "#FF0000", "#FFFFFF", "bold"},
             {"Processing Instruction", "Processing instruction", "#0000FF", "#FFFFFF", "plain"},
             {"Symbol", "Symbol", "#0000FF", "#FFFFFF", "plain"},
             {"Text", "Text", "#000000", "#FFFFFF", "bold"},
             {"Whitespace", "Whitespace", "#000000", "#FFFFFF", "plain"}},
        };
        // Parallel to tables and used only for row labels.
        const char* names[] = {"CSS", "HTML", "JavaScript", "Perl", "PHP", "VBScript", "XML"};
        for (int l = 0; l < tables.size(); ++l) {
            for (int r = 0; r < tables[l].size(); ++r) {
                const Row& row = tables[l][r];
                // Labels are one-based, for example "CSS 1 Comment", while the row value passed to
                // the test stays zero-based.
                QTest::addRow("%s %d %s", names[l], r + 1, row.storage)
                    << l << r << row.storage << row.caption << Colour(row.fg) << Colour(row.bg) << StyleBits(row.style);
            }
        }
    }

    void designTimeStyles()
    {
        QFETCH(int, language);
        QFETCH(int, row);
        QFETCH(QString, storage);
        QFETCH(QString, caption);
        QFETCH(TColor, fg);
        QFETCH(TColor, bg);
        QFETCH(int, style);
        // Caption can differ from StorageName (for example "Key" and "Keyword"), so both are
        // compared.
        const TSynHighlighterAttributes* a = m_module->Highlighters().at(language)->Attribute(row);
        QVERIFY(a);
        QCOMPARE(a->StorageName(), storage);
        QCOMPARE(a->Caption(), caption);
        QCOMPARE(a->Foreground(), fg);
        QCOMPARE(a->Background(), bg);
        QCOMPARE(a->Style(), style);
    }

    // Names are added out of order and in mixed case; each AddAttribute emits changed once, which
    // gives six signals.
    void addAttributeKeepsAlphabeticalOrder()
    {
        TSynHighlighter h("Test", "Test (*.t)|*.t");
        QSignalSpy spy(&h, &TSynHighlighter::changed);
        for (const char* name : {"zeta", "Beta", "alpha", "ALPHA2", "Gamma", "beta b"})
            h.AddAttribute(name, name, 0, 0, 0);
        QStringList order;
        for (int i = 0; i < h.AttrCount(); ++i)
            order << h.Attribute(i)->StorageName();
        // A name sorts before any longer name it is a prefix of, so "alpha" precedes "ALPHA2" and
        // "Beta" precedes "beta b".
        QCOMPARE(order, (QStringList{"alpha", "ALPHA2", "Beta", "beta b", "Gamma", "zeta"}));
        // Lookup by name ignores case, so "GAMMA" finds "Gamma", which sits at index 4 of the
        // sorted list.
        QCOMPARE(h.AttributeByName("GAMMA"), h.Attribute(4));
        QVERIFY(h.AttributeByName("delta") == nullptr);
        QCOMPARE(spy.count(), 6);
    }

    void settersRaiseChanged()
    {
        TSynHighlighter h("Test", QString());
        h.AddAttribute("Key", "Keyword", 0x000080, 0xFFFFFF, fsStrikeOut);
        TSynHighlighterAttributes* a = h.Attribute(0);
        // The spy is attached after AddAttribute, so the signal from adding the attribute is not
        // counted.
        QSignalSpy spy(&h, &TSynHighlighter::changed);
        // A setter that is given the current value emits nothing.
        a->SetForeground(0x000080); // unchanged
        QCOMPARE(spy.count(), 0);
        a->SetForeground(0x0000FF);
        a->SetBackground(clNone);
        QCOMPARE(spy.count(), 2);
        // Toggling bold keeps the other bits: 8 -> 9 -> 8.
        a->SetStyle(a->Style() | fsBold);
        QCOMPARE(a->Style(), 9);
        a->SetStyle(a->Style() & ~fsBold);
        QCOMPARE(a->Style(), 8);
        QCOMPARE(spy.count(), 4);
        // 8 | 16 is 24; the setter masks off bit 16, which leaves 8, equal to the current style,
        // so no signal is emitted either.
        a->SetStyle(8 | 16); // bits above strike-out are not styles
        QCOMPARE(a->Style(), 8);
        QCOMPARE(spy.count(), 4);

        // BeginUpdate and EndUpdate nest; changes made inside are held back until the outermost
        // EndUpdate, which emits once for all three setters (4 to 5).
        h.BeginUpdate();
        a->SetForeground(1);
        a->SetBackground(2);
        h.BeginUpdate();
        a->SetStyle(0);
        h.EndUpdate();
        QCOMPARE(spy.count(), 4);
        h.EndUpdate();
        QCOMPARE(spy.count(), 5);
        // An update block with no change in it emits nothing.
        h.BeginUpdate();
        h.EndUpdate();
        QCOMPARE(spy.count(), 5);
    }

    // Changes to the HTML and PHP highlighters reach MultiSyntax's changed signal while a change
    // to CSS does not, so three setters give two signals.
    void multiSyntaxForwardsChanges()
    {
        QSignalSpy spy(m_module->MultiSyntax, &TSynMultiSyn::changed);
        TSynHighlighterAttributes* html = m_module->SyntaxHTML->AttributeByName("Text");
        TSynHighlighterAttributes* php = m_module->SyntaxPHP->AttributeByName("Variable");
        TSynHighlighterAttributes* css = m_module->SyntaxCSS->AttributeByName("Key");
        const TColor oldHtml = html->Foreground(), oldPhp = php->Foreground(), oldCss = css->Foreground();
        html->SetForeground(0x00010101);
        php->SetForeground(0x00020202);
        css->SetForeground(0x00030303);
        QCOMPARE(spy.count(), 2);
        // The old colours are restored because the module is shared with the other tests; these
        // calls emit further signals after the count has been checked.
        html->SetForeground(oldHtml);
        php->SetForeground(oldPhp);
        css->SetForeground(oldCss);
    }

    void phpInHtmlScheme()
    {
        const TSynMultiSyn* multi = m_module->MultiSyntax;
        QCOMPARE(multi->objectName(), QStringLiteral("MultiSyntax"));
        // HTML highlights everything outside a scheme's start and end markers.
        QCOMPARE(multi->DefaultHighlighter(), m_module->SyntaxHTML);
        QCOMPARE(multi->Schemes().size(), 1);
        const TSynScheme& s = multi->Schemes().first();
        QCOMPARE(s.SchemeName, QStringLiteral("PHP"));
        QCOMPARE(s.StartExpr, QStringLiteral("\\<\\?php"));
        QCOMPARE(s.EndExpr, QStringLiteral("\\?\\>"));
        QCOMPARE(s.CaseSensitive, false);
        QCOMPARE(s.Highlighter, m_module->SyntaxPHP);
        QCOMPARE(s.MarkerForeground, Colour("#0000FF"));
        // Compared as a raw colour value rather than through Colour.
        QCOMPARE(s.MarkerBackground, TColor(0x00FFEFE1));
        QCOMPARE(s.MarkerStyle, int(fsBold));
        // Checked alongside the scheme even though XML is not part of it.
        QCOMPARE(m_module->SyntaxXML->ParseBraces(), true);

        // Case-insensitive matching here follows CaseSensitive being false; the end expression is
        // built without options.
        const QRegularExpression start(s.StartExpr, QRegularExpression::CaseInsensitiveOption);
        const QRegularExpression end(s.EndExpr);
        QVERIFY(start.match("<?php echo 1; ?>").hasMatch());
        QVERIFY(start.match("<?PHP echo 1; ?>").hasMatch());
        // A bare "<?" and "<?=" do not start the PHP scheme; only the full "<?php" tag does, in
        // any case.
        QVERIFY(!start.match("<? echo 1; ?>").hasMatch());
        QVERIFY(!start.match("<?= 1 ?>").hasMatch());
        // In "<?php echo 1; ?>" the "?>" starts at offset 14, after "<?php" (0-4), the space,
        // "echo" (6-9), a space, "1", ";" and a space.
        QCOMPARE(end.match("<?php echo 1; ?>").capturedStart(), 14);
    }
};

// Builds a QCoreApplication rather than a GUI application, so the highlighters are tested without
// a display.
QTEST_GUILESS_MAIN(TestSynHighlighter)
#include "tst_synhighlighter.moc"
