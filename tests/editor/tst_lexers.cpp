// The lexers that draw documents with the shared highlighter styles, on real
// QScintilla editors.

#include "editor/HighlighterLexer.h"
#include "editor/LexerTokenisers.h"
#include "platform/RegistryStore.h"
#include "settings/SyntaxModule.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QRandomGenerator>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using B = QsciScintillaBase;

namespace {

// An editor showing a text through a lexer of one highlighter object.
struct TLexedEditor {
    // A real QScintilla widget. Every query below goes through SendScintilla and works in byte
    // positions.
    QsciScintilla Editor;
    // Stays null when CreateHighlighterLexer has no lexer for the object. The constructor then
    // sets the text without a lexer, which is why the tests check Lexer before using it.
    QsciLexer* Lexer = nullptr;

    // Builds the editor, attaches the lexer made for the highlighter object and styles the whole
    // text at once, so StyleAt is valid as soon as construction ends.
    TLexedEditor(QObject* highlighter, const QByteArray& text)
    {
        // UTF-8 mode is set before any text goes in, so multi-byte characters are held as their
        // UTF-8 bytes, as the byte checks in regions and randomEdits assume.
        Editor.setUtf8(true);
        // The lexer gets a monospaced 10-point base font and the editor as its third argument.
        Lexer = CreateHighlighterLexer(highlighter, QFont(QStringLiteral("DejaVu Sans Mono"), 10), &Editor);
        if (Lexer)
            Editor.setLexer(Lexer);
        SetText(text);
    }
    void SetText(const QByteArray& text)
    {
        // SCI_SETTEXT reads a zero-terminated string, so a sample must not contain a zero byte.
        // The control bytes \x01 and \x02 used by some rows are fine.
        Editor.SendScintilla(B::SCI_SETTEXT, text.constData());
        ColouriseAll();
    }
    // Start 0 and end -1 restyle the whole document, up to its end.
    void ColouriseAll() { Editor.SendScintilla(B::SCI_COLOURISE, 0UL, -1L); }
    // Styles what is not styled yet, as Scintilla asks when it paints after an edit.
    void ColouriseRest()
    {
        // After an edit, Scintilla keeps styling valid only up to this position. Styling from here
        // to the end is what a repaint would request.
        const long endStyled = Editor.SendScintilla(B::SCI_GETENDSTYLED);
        Editor.SendScintilla(B::SCI_COLOURISE, static_cast<unsigned long>(endStyled), -1L);
    }
    QByteArray Text() const
    {
        // SCI_GETTEXT copies one byte fewer than the count it is given and adds a terminating
        // zero. The buffer is therefore one longer than the text, and the zero is cut off
        // afterwards: for "abc", n is 3 and the buffer is 4.
        const long n = Editor.SendScintilla(B::SCI_GETLENGTH);
        QByteArray bytes(n + 1, '\0');
        Editor.SendScintilla(B::SCI_GETTEXT, static_cast<unsigned long>(n + 1), bytes.data());
        bytes.truncate(n);
        return bytes;
    }
    // One style number per byte of the document.
    int StyleAt(int pos) const { return int(Editor.SendScintilla(B::SCI_GETSTYLEAT, static_cast<unsigned long>(pos))); }
    // The styles of every byte in order, for comparing two editors' styling as a whole.
    QVector<int> Styles() const
    {
        const int n = int(Editor.SendScintilla(B::SCI_GETLENGTH));
        QVector<int> styles(n);
        for (int i = 0; i < n; ++i)
            styles[i] = StyleAt(i);
        return styles;
    }
    // Maps the style at a position back to its highlighter attribute or marker scheme, through the
    // lexer.
    TLexerStyleSource SourceAt(int pos) const { return LexerStyleSource(Lexer, StyleAt(pos)); }
};

// Names a style's source the way the tokens rows write it: language, then attribute storage name,
// as in "PHP Variable". Marker styles give "marker", and styles without an attribute give
// "unmapped".
QString SourceName(const TLexerStyleSource& s)
{
    if (s.MarkerScheme >= 0)
        return QStringLiteral("marker");
    if (!s.Attribute)
        return QStringLiteral("unmapped");
    return s.Highlighter->LanguageName() + QLatin1Char(' ') + s.Attribute->StorageName();
}

// Expected regions written as "H:html text|M:<?php|P: php text|M:?>": H an
// HTML style, P a PHP style, M the marker style, X an XML style.
void ParseRegions(const QByteArray& layout, QByteArray& text, QByteArray& classes)
{
    // Each piece is a class letter, a colon and its text. For "H:ab|M:<?php", text becomes
    // "ab<?php" and classes becomes "HHMMMMM". The text inside a piece cannot contain '|'.
    for (const QByteArray& piece : layout.split('|')) {
        // A piece shorter than two bytes, or one without the colon, fails the calling test with
        // the piece as the message.
        QVERIFY2(piece.size() >= 2 && piece[1] == ':', piece.constData());
        const QByteArray part = piece.mid(2);
        text += part;
        classes += QByteArray(part.size(), piece[0]);
    }
}

// One letter per byte, for comparing with the classes from ParseRegions. A marker takes precedence
// over an attribute. A missing attribute, or a language other than HTML, PHP or XML, gives '?',
// which no layout uses, so it always fails the comparison.
char ClassOf(const TLexerStyleSource& s)
{
    if (s.MarkerScheme >= 0)
        return 'M';
    if (!s.Attribute)
        return '?';
    const QString& language = s.Highlighter->LanguageName();
    return language == QLatin1String("HTML") ? 'H' : language == QLatin1String("PHP") ? 'P'
         : language == QLatin1String("XML")  ? 'X' : '?';
}

// QScintilla hands Scintilla the Qt font weight, negated.
bool EditorBold(const QsciScintilla& editor, int style)
{
    // qAbs accepts the weight with either sign. DemiBold or heavier counts as bold; normal weight
    // does not.
    return qAbs(editor.SendScintilla(B::SCI_STYLEGETWEIGHT, static_cast<unsigned long>(style))) >= QFont::DemiBold;
}

// 0x00BBGGRR as Scintilla reports colours.
long Bgr(const QColor& c)
{
    // Example: QColor(0xE1, 0xEF, 0xFF) gives 0xFFEFE1, the value markerStyle expects back from
    // SCI_STYLEGETBACK.
    return long(c.red()) | (long(c.green()) << 8) | (long(c.blue()) << 16);
}

} // namespace

// Every test function works on a fresh TSyntaxModule, built by init over a registry file in a
// temporary folder. Highlighters are looked up in that module by object name and handed to
// TLexedEditor.
class TstLexers : public QObject {
    Q_OBJECT

private:
    // Holds the registry file for the whole run; each init opens the same path again.
    QTemporaryDir m_dir;
    std::unique_ptr<RegistryStore> m_store;
    // Built from *m_store, so it must be destroyed before the store. Both init and cleanup reset
    // it first.
    std::unique_ptr<TSyntaxModule> m_module;

    // qFatal ends the whole test run, not just the current function, when an object name is wrong.
    QObject* Highlighter(const QString& name) const
    {
        QObject* h = m_module->findChild<QObject*>(name);
        if (!h)
            qFatal("no highlighter %s", qPrintable(name));
        return h;
    }

private slots:
    void init()
    {
        // Fresh default styles for every test function.
        m_module.reset();
        // The old module was destroyed above, before the store it was built from is replaced here.
        // The new store opens the same registry path.
        m_store = std::make_unique<RegistryStore>(m_dir.filePath(QStringLiteral("registry.reg")));
        m_module = std::make_unique<TSyntaxModule>(*m_store);
    }
    void cleanup()
    {
        // The module goes before the store, for the same reason as in init.
        m_module.reset();
        m_store.reset();
    }

    // Only "<?php", in any case, opens a PHP block in MultiSyntax; "<?" and "<?=" stay HTML. "?>"
    // outside a block is HTML text, and "?>" ends a block even inside a PHP string. An
    // unterminated block runs to the end of the text. SyntaxHTML alone never switches to PHP, and
    // SyntaxXML styles the whole text as XML, "<?php ?>" included.
    void regions_data()
    {
        QTest::addColumn<QString>("highlighter");
        QTest::addColumn<QByteArray>("layout");
        QTest::newRow("php block") << "MultiSyntax" << QByteArray("H:x|M:<?php|P: echo 1; |M:?>|H:y");
        QTest::newRow("upper-case start") << "MultiSyntax" << QByteArray("M:<?PHP|P: $a |M:?>");
        QTest::newRow("mixed-case start") << "MultiSyntax" << QByteArray("M:<?pHp|P: $a |M:?>");
        QTest::newRow("bare <? stays html") << "MultiSyntax" << QByteArray("H:<? echo 1; ?>");
        QTest::newRow("<?= stays html") << "MultiSyntax" << QByteArray("H:<?= 1 ?>");
        QTest::newRow("html again after end") << "MultiSyntax" << QByteArray("M:<?php|P: |M:?>|H:<b>x</b>");
        QTest::newRow("block over lines")
            << "MultiSyntax" << QByteArray("H:<p>\r\n|M:<?php|P:\r\n$b = 2;\r\n|M:?>|H:\r\n</p>\r\n");
        QTest::newRow("two blocks")
            << "MultiSyntax" << QByteArray("M:<?php|P: $a |M:?>|H: and |M:<?php|P: $b |M:?>|H:.");
        QTest::newRow("unterminated block")
            << "MultiSyntax" << QByteArray("H:<p>|M:<?php|P: $x;\r\necho 2;\r\n");
        QTest::newRow("block in attribute value")
            << "MultiSyntax" << QByteArray("H:<a href=\"|M:<?php|P: echo $u; |M:?>|H:\">link</a>");
        QTest::newRow("end marker outside block") << "MultiSyntax" << QByteArray("H:a ?> b");
        QTest::newRow("end marker inside php string ends block")
            << "MultiSyntax" << QByteArray("M:<?php|P: $s = '|M:?>|H:';");
        QTest::newRow("utf-8 text")
            << "MultiSyntax" << QByteArray("H:<p>\xC3\xA9</p>|M:<?php|P: $\xC3\xA9 = '\xE2\x82\xAC'; |M:?>|H:\xC3\xB1");
        QTest::newRow("plain html has no php") << "SyntaxHTML" << QByteArray("H:x<?php echo 1; ?>y");
        QTest::newRow("xml") << "SyntaxXML" << QByteArray("X:<?xml version=\"1.0\"?><r>&amp;<?php ?></r>");
    }
    // Sets the text, reads it back unchanged and compares every byte's class with the class letter
    // from the layout.
    void regions()
    {
        QFETCH(QString, highlighter);
        QFETCH(QByteArray, layout);
        QByteArray text, classes;
        ParseRegions(layout, text, classes);
        TLexedEditor doc(Highlighter(highlighter), text);
        // All highlighters named in these rows have a lexer, unlike the objects in noLexer.
        QVERIFY(doc.Lexer);
        // Reading the text back shows that SCI_SETTEXT kept every byte, the multi-byte characters
        // included.
        QCOMPARE(doc.Text(), text);
        QByteArray actual;
        for (int i = 0; i < text.size(); ++i)
            actual += ClassOf(doc.SourceAt(i));
        QCOMPARE(actual, classes);
        // Every byte of a multi-byte character has the style of its first byte.
        for (int i = 1; i < text.size(); ++i) {
            // A byte of the form 10xxxxxx continues a UTF-8 character. In "\xC3\xA9", the byte
            // 0xA9 must share the style of 0xC3.
            if ((uchar(text[i]) & 0xC0) == 0x80)
                QCOMPARE(doc.StyleAt(i), doc.StyleAt(i - 1));
        }
    }

    // The scheme's own expressions and case sensitivity decide the regions.
    void schemeRules_data()
    {
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<QByteArray>("layout");
        QTest::newRow("case-sensitive, matching case") << true << QByteArray("H:a|M:<?php|P: $v |M:?>|H:b");
        QTest::newRow("case-sensitive, other case") << true << QByteArray("H:a<?PHP $v ?>b");
        QTest::newRow("case-insensitive, other case") << false << QByteArray("H:a|M:<?PHP|P: $v |M:?>|H:b");
    }
    // Builds a multi-syntax highlighter around the module's HTML highlighter with a single PHP
    // scheme set up here. The regions therefore come only from this scheme's start and end
    // expressions and its case flag.
    void schemeRules()
    {
        QFETCH(bool, caseSensitive);
        QFETCH(QByteArray, layout);
        // multi is declared before doc, so doc and its lexer are destroyed first.
        TSynMultiSyn multi(m_module->SyntaxHTML);
        TSynScheme scheme;
        scheme.SchemeName = QStringLiteral("PHP");
        // Backslashes escape '<', '?' and '>' in the expression. The end expression matches "?>".
        scheme.StartExpr = QStringLiteral("\\<\\?php");
        scheme.EndExpr = QStringLiteral("\\?\\>");
        scheme.CaseSensitive = caseSensitive;
        scheme.Highlighter = m_module->SyntaxPHP;
        // Colour values are 0x00BBGGRR, so 0x000000FF is red. clNone as the background falls back
        // to the palette's Base colour, as checked below.
        scheme.MarkerForeground = 0x000000FF;
        scheme.MarkerBackground = clNone;
        scheme.MarkerStyle = fsItalic;
        multi.AddScheme(scheme);
        QByteArray text, classes;
        ParseRegions(layout, text, classes);
        TLexedEditor doc(&multi, text);
        QByteArray actual;
        for (int i = 0; i < text.size(); ++i)
            actual += ClassOf(doc.SourceAt(i));
        QCOMPARE(actual, classes);
        // Index 0 is the first and only scheme added.
        const int marker = LexerMarkerStyle(doc.Lexer, 0);
        QCOMPARE(doc.Lexer->color(marker), QColor(0xFF, 0, 0));
        QCOMPARE(doc.Lexer->paper(marker), QApplication::palette().color(QPalette::Base));
        QVERIFY(doc.Lexer->font(marker).italic());
        QVERIFY(!doc.Lexer->font(marker).bold());
    }

    // Each row names a highlighter, a text, a token and the expected "Language Attribute" of the
    // token's first byte. The test finds the token with indexOf, so its first occurrence in the
    // text must be the intended one.
    void tokens_data()
    {
        QTest::addColumn<QString>("highlighter");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("token");
        QTest::addColumn<QString>("expected");

        auto row = [](const char* name, const char* h, const QByteArray& text, const QByteArray& token,
                      const char* expected) {
            QTest::newRow(name) << QString::fromLatin1(h) << text << token << QString::fromLatin1(expected);
        };
        // PHP inside HTML
        row("php keyword", "MultiSyntax", "<?php echo $x; ?>", "echo", "PHP Reserved word");
        row("php keyword any case", "MultiSyntax", "<?php ECHO $x; ?>", "ECHO", "PHP Reserved word");
        row("php variable", "MultiSyntax", "<?php echo $x_1; ?>", "$x_1", "PHP Variable");
        row("php number", "MultiSyntax", "<?php $a = 0x1F; ?>", "0x1F", "PHP Number");
        row("php float", "MultiSyntax", "<?php $a = 1.5e3; ?>", "1.5e3", "PHP Number");
        row("php string", "MultiSyntax", "<?php $s = 'it\\'s'; ?>", "'it\\'s'", "PHP String");
        row("php double-quoted", "MultiSyntax", "<?php $s = \"a $b\"; ?>", "\"a $b\"", "PHP String");
        row("php line comment", "MultiSyntax", "<?php // note\r\n$a; ?>", "// note", "PHP Comment");
        row("php hash comment", "MultiSyntax", "<?php # note\r\n$a; ?>", "# note", "PHP Comment");
        // The token is on the comment's second line, so the comment state must carry over the line
        // break.
        row("php block comment", "MultiSyntax", "<?php /* a\r\nb */ $a; ?>", "b */", "PHP Comment");
        row("php identifier", "MultiSyntax", "<?php foo(); ?>", "foo", "PHP Identifier");
        row("php symbol", "MultiSyntax", "<?php foo(); ?>", "();", "PHP Symbol");
        row("php space", "MultiSyntax", "<?php   foo(); ?>", "   ", "PHP Space");
        row("php invalid", "MultiSyntax", "<?php \x01 ?>", "\x01", "PHP Invalid symbol");
        // The body line between the heredoc opener and "EOT;" is string. The next row shows that
        // code after the terminator is PHP again.
        row("php heredoc", "MultiSyntax", "<?php $h = <<<EOT\r\nbody text\r\nEOT;\r\n?>", "body text",
            "PHP String");
        row("php after heredoc", "MultiSyntax", "<?php $h = <<<EOT\r\nbody\r\nEOT;\r\n$z = 1; ?>", "$z",
            "PHP Variable");
        // In a nowdoc, whose label is quoted, a variable is still part of the string.
        row("php nowdoc", "MultiSyntax", "<?php $h = <<<'EOT'\r\n$no\r\nEOT;\r\n?>", "$no", "PHP String");
        // HTML (in a PHP document and alone)
        row("html element", "MultiSyntax", "<p class=\"c\">a &amp; b</p>", "p", "HTML Reserved word");
        row("html element any case", "SyntaxHTML", "<TABLE></TABLE>", "TABLE", "HTML Reserved word");
        row("html attribute", "SyntaxHTML", "<p class=\"c\">a &amp; b</p>", "class", "HTML Identifier");
        row("html value", "SyntaxHTML", "<p class=\"c\">a &amp; b</p>", "\"c\"", "HTML Value");
        row("html unquoted value", "SyntaxHTML", "<td width=50%>", "50%", "HTML Value");
        row("html entity", "SyntaxHTML", "<p class=\"c\">a &amp; b</p>", "&amp;", "HTML Escape ampersand");
        row("html numeric entity", "SyntaxHTML", "x &#x20AC; y", "&#x20AC;", "HTML Escape ampersand");
        row("html text", "SyntaxHTML", "<p class=\"c\">word &amp; b</p>", "word", "HTML Text");
        // An ampersand that does not start an entity stays text.
        row("html bare ampersand", "SyntaxHTML", "a & b", "&", "HTML Text");
        row("html symbol", "SyntaxHTML", "<p class=\"c\">a</p>", "</", "HTML Symbol");
        row("html space", "SyntaxHTML", "<p>a  b</p>", "  ", "HTML Space");
        row("html unknown element", "SyntaxHTML", "<blah>x</blah>", "blah", "HTML Unknown word");
        row("html comment", "SyntaxHTML", "<!-- a\r\nb -->x", "b -->", "HTML Comment");
        row("html asp", "SyntaxHTML", "<% Response.Write(1) %>", "<% Response.Write(1) %>", "HTML Asp");
        row("html doctype", "SyntaxHTML", "<!DOCTYPE html>", "DOCTYPE", "HTML Reserved word");
        // Inside a script element, "a<b" is text rather than the start of a tag. After </script>,
        // tags are recognised again.
        row("html script content", "SyntaxHTML", "<script>if (a<b) x();</script><p>", "a<b", "HTML Text");
        row("html after script", "SyntaxHTML", "<script>if (a<b) x();</script><p>", "p", "HTML Reserved word");
        // XML
        row("xml element", "SyntaxXML", "<root a='1'/>", "root", "XML Element Name");
        row("xml attribute", "SyntaxXML", "<root a='1'/>", "a", "XML Attribute Name");
        row("xml value", "SyntaxXML", "<root a='1'/>", "'1'", "XML Attribute Value");
        row("xml symbol", "SyntaxXML", "<root a='1'/>", "/>", "XML Symbol");
        row("xml namespace name", "SyntaxXML", "<r xmlns:x=\"urn:x\"/>", "xmlns:x", "XML Namespace Attribute Name");
        row("xml namespace value", "SyntaxXML", "<r xmlns:x=\"urn:x\"/>", "\"urn:x\"", "XML Namespace Attribute Value");
        row("xml pi", "SyntaxXML", "<?xml version=\"1.0\"?><r/>", "<?xml version=\"1.0\"?>", "XML Processing Instruction");
        row("xml doctype", "SyntaxXML", "<!DOCTYPE r [<!ENTITY e \"x>\">]><r/>", "<!DOCTYPE r [<!ENTITY e \"x>\">]>",
            "XML DOCTYPE Section");
        row("xml cdata", "SyntaxXML", "<r><![CDATA[<x>]]></r>", "<![CDATA[<x>]]>", "XML CDATA Section");
        row("xml comment", "SyntaxXML", "<r><!-- c --></r>", "<!-- c -->", "XML Comment");
        row("xml entity", "SyntaxXML", "<r>t &amp; u</r>", "&amp;", "XML Entity Reference");
        row("xml text", "SyntaxXML", "<r>t &amp; u</r>", "t", "XML Text");
        row("xml whitespace", "SyntaxXML", "<r>  </r>", "  ", "XML Whitespace");
        // Scintilla's lexers
        row("css selector", "SyntaxCSS", "body { color: red; }", "body", "CSS Identifier");
        row("css property", "SyntaxCSS", "body { color: red; }", "color", "CSS Key");
        // Under SyntaxCSS, a property value is expected to map to the Number attribute.
        row("css value", "SyntaxCSS", "body { color: red; }", "red", "CSS Number");
        row("css symbol", "SyntaxCSS", "body { color: red; }", "{", "CSS Symbol");
        row("css comment", "SyntaxCSS", "/* c */ p { }", "/* c */", "CSS Comment");
        row("css string", "SyntaxCSS", "p { content: \"s\"; }", "\"s\"", "CSS String");
        row("js reserved", "SyntaxJavaScript", "function foo() { return 10; }", "function", "JavaScript Reserved word");
        row("js identifier", "SyntaxJavaScript", "function foo() { return 10; }", "foo", "JavaScript Identifier");
        row("js number", "SyntaxJavaScript", "function foo() { return 10; }", "10", "JavaScript Number");
        row("js builtin", "SyntaxJavaScript", "alert('s');", "alert", "JavaScript Non-reserved keyword");
        row("js string", "SyntaxJavaScript", "alert('s');", "'s'", "JavaScript String");
        row("js event", "SyntaxJavaScript", "window.onload = f;", "onload", "JavaScript Event");
        row("js comment", "SyntaxJavaScript", "x = 1; // c", "// c", "JavaScript Comment");
        row("js symbol", "SyntaxJavaScript", "x = 1; // c", "=", "JavaScript Symbol");
        row("js template literal", "SyntaxJavaScript", "x = `t`;", "`t`", "JavaScript String");
        // Lines beginning with '#' do not hide the code between "#if 0" and "#endif"; x there is
        // still an identifier.
        row("js hash line", "SyntaxJavaScript", "#if 0\r\nx = 1;\r\n#endif\r\n", "x", "JavaScript Identifier");
        row("perl keyword", "SyntaxPerl", "my $x = 5; # c\r\n", "my", "Perl Reserved word");
        row("perl scalar", "SyntaxPerl", "my $x = 5; # c\r\n", "$x", "Perl Variable");
        row("perl array", "SyntaxPerl", "my @list = (1);\r\n", "@list", "Perl Variable");
        row("perl number", "SyntaxPerl", "my $x = 5; # c\r\n", "5", "Perl Number");
        row("perl comment", "SyntaxPerl", "my $x = 5; # c\r\n", "# c", "Perl Comment");
        row("perl operator", "SyntaxPerl", "my $x = 5; # c\r\n", "=", "Perl Operator");
        row("perl string", "SyntaxPerl", "print \"s\";\r\n", "\"s\"", "Perl String");
        row("perl prototype", "SyntaxPerl", "sub max($$) { }\r\n", "($$)", "Perl Pragma");
        row("perl glob", "SyntaxPerl", "*glob = \\&f;\r\n", "*glob", "Perl Symbol");
        row("vbs keyword", "SyntaxVBScript", "Dim x\r\nx = \"s\" ' c\r\n", "Dim", "VBScript Reserved word");
        row("vbs identifier", "SyntaxVBScript", "Dim x\r\nx = \"s\" ' c\r\n", "x", "VBScript Identifier");
        row("vbs string", "SyntaxVBScript", "Dim x\r\nx = \"s\" ' c\r\n", "\"s\"", "VBScript String");
        row("vbs comment", "SyntaxVBScript", "Dim x\r\nx = \"s\" ' c\r\n", "' c", "VBScript Comment");
        row("vbs number", "SyntaxVBScript", "x = 12\r\n", "12", "VBScript Number");
        row("vbs symbol", "SyntaxVBScript", "x = 12\r\n", "=", "VBScript Symbol");
    }
    // Every byte of the token must carry the style of its first byte, so the token is one run. The
    // style of that first byte must map to the expected name.
    void tokens()
    {
        QFETCH(QString, highlighter);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, token);
        QFETCH(QString, expected);
        TLexedEditor doc(Highlighter(highlighter), text);
        QVERIFY(doc.Lexer);
        // indexOf gives the first occurrence. A result of -1 means the token is missing from the
        // text and fails the test.
        const int at = text.indexOf(token);
        QVERIFY(at >= 0);
        for (int i = at; i < at + token.size(); ++i) {
            QCOMPARE(doc.StyleAt(i), doc.StyleAt(at));
        }
        QCOMPARE(SourceName(doc.SourceAt(at)), expected);
    }

    // Each sample is meant to exercise many styles of its highlighter. The languages column lists
    // every language whose attributes the lexer may map to; MultiSyntax has two.
    void everyStyleMapped_data()
    {
        QTest::addColumn<QString>("highlighter");
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QByteArray>("sample");
        QTest::newRow("CSS") << "SyntaxCSS" << QStringList{"CSS"}
                             << QByteArray("@media print { body, .a > #b:hover::before, a[href] { color: red "
                                           "!important; content: 'x' \"y\"; -moz-x: 1; } } /* c */ zz { q: 1 }");
        QTest::newRow("HTML") << "SyntaxHTML" << QStringList{"HTML"}
                              << QByteArray("<!DOCTYPE html>\r\n<p a=1 b='2' c=\"3\">t &amp; u</p><x>"
                                            "<!-- c --><% asp %><script>a<b</script>");
        QTest::newRow("JavaScript") << "SyntaxJavaScript" << QStringList{"JavaScript"}
                                    << QByteArray("/** d */ // c\r\nfunction f(a) { var s = \"x\" + 'y' + `z`; "
                                                  "alert(1.5); window.onclick = /re/g; }\r\n#if 0\r\nq\r\n#endif\r\n");
        QTest::newRow("Perl") << "SyntaxPerl" << QStringList{"Perl"}
                              << QByteArray("use strict;\r\nmy ($s, @a, %h) = (1, 'x', \"y $s\");\r\n"
                                            "sub m($$) { return `ls` =~ s/a/b/r; }\r\n*g = \\&m; $x = qq{a} . q(b);\r\n"
                                            "print <<EOT;\r\nhere\r\nEOT\r\n=pod\r\n\r\ntext\r\n\r\n=cut\r\n__END__\r\nd\r\n");
        QTest::newRow("PHP") << "SyntaxPHP" << QStringList{"PHP"}
                             << QByteArray("echo $a + 1; // c\r\n$s = 'x' . \"y\"; foo(); \x02 /* d */");
        QTest::newRow("VBScript") << "SyntaxVBScript" << QStringList{"VBScript"}
                                  << QByteArray("Dim x ' c\r\nx = \"s\" & #1/1/2000# + 12\r\n\"open\r\n");
        QTest::newRow("XML") << "SyntaxXML" << QStringList{"XML"}
                             << QByteArray("<?xml version=\"1.0\"?>\r\n<!DOCTYPE r>\r\n<r xmlns:a=\"u\" b='1'>"
                                           "t &amp; <![CDATA[c]]><!-- c --></r>\r\n");
        QTest::newRow("PHP in HTML") << "MultiSyntax" << QStringList{"HTML", "PHP"}
                                     << QByteArray("<p a=\"1\">&amp; <?php echo $v; /* c */ 'x' 1 foo(); \x02 ?>"
                                                   "<x><!-- c --><% a %>");
    }
    // Checks the mapping in both directions. Every listed style maps to an attribute of an allowed
    // language, or to a marker, and draws with that attribute's colours and font. Every described
    // style is listed, every attribute has a style, and every style used in the sample is a listed
    // one.
    void everyStyleMapped()
    {
        QFETCH(QString, highlighter);
        QFETCH(QStringList, languages);
        QFETCH(QByteArray, sample);
        TLexedEditor doc(Highlighter(highlighter), sample);
        QVERIFY(doc.Lexer);

        const QList<int> styles = LexerStyleNumbers(doc.Lexer);
        QVERIFY(!styles.isEmpty());
        QSet<TSynHighlighterAttributes*> covered;
        for (int s : styles) {
            const TLexerStyleSource src = LexerStyleSource(doc.Lexer, s);
            // IsValid rejects a style number that the lexer lists but cannot map.
            QVERIFY2(src.IsValid(), qPrintable(QString::number(s)));
            QVERIFY2(!doc.Lexer->description(s).isEmpty(), qPrintable(QString::number(s)));
            // Scintilla reserves STYLE_DEFAULT to STYLE_LASTPREDEFINED for its own styles, so
            // lexer styles must lie outside that range.
            QVERIFY(s < B::STYLE_DEFAULT || s > B::STYLE_LASTPREDEFINED);
            if (src.Attribute) {
                QVERIFY(languages.contains(src.Highlighter->LanguageName()));
                covered.insert(src.Attribute);
                // The editor draws the style with the attribute's colours and font style.
                const QColor fg = ResolveColorValue(src.Attribute->Foreground(), false);
                const QColor bg = ResolveColorValue(src.Attribute->Background(), true);
                QCOMPARE(doc.Lexer->color(s), fg);
                QCOMPARE(doc.Lexer->paper(s), bg);
                // Scintilla reports colours as 0x00BBGGRR, hence Bgr.
                QCOMPARE(doc.Editor.SendScintilla(B::SCI_STYLEGETFORE, static_cast<unsigned long>(s)), Bgr(fg));
                QCOMPARE(doc.Editor.SendScintilla(B::SCI_STYLEGETBACK, static_cast<unsigned long>(s)), Bgr(bg));
                QCOMPARE(doc.Lexer->font(s).bold(), bool(src.Attribute->Style() & fsBold));
                QCOMPARE(doc.Lexer->font(s).italic(), bool(src.Attribute->Style() & fsItalic));
                QCOMPARE(EditorBold(doc.Editor, s), bool(src.Attribute->Style() & fsBold));
                QCOMPARE(bool(doc.Editor.SendScintilla(B::SCI_STYLEGETITALIC, static_cast<unsigned long>(s))),
                         bool(src.Attribute->Style() & fsItalic));
            }
        }
        // Every style the lexer describes (all it can produce) is mapped.
        for (int s = 0; s <= B::STYLE_MAX; ++s) {
            if (s >= B::STYLE_DEFAULT && s <= B::STYLE_LASTPREDEFINED)
                continue;
            // A non-empty description marks a style that the lexer can produce.
            if (!doc.Lexer->description(s).isEmpty())
                QVERIFY2(styles.contains(s), qPrintable(QString::number(s)));
        }
        // Every attribute of every language involved has a style.
        for (const QString& language : languages) {
            // If more than one highlighter has the language name, the last one found is used.
            TSynHighlighter* h = nullptr;
            for (TSynHighlighter* candidate : m_module->Highlighters()) {
                if (candidate->LanguageName() == language)
                    h = candidate;
            }
            QVERIFY(h);
            for (int i = 0; i < h->AttrCount(); ++i)
                QVERIFY2(covered.contains(h->Attribute(i)),
                         qPrintable(language + QLatin1Char(' ') + h->Attribute(i)->StorageName()));
        }
        // Every style the sample is drawn with is one of them.
        QSet<int> used;
        // doc.Styles covers every byte of the sample.
        for (int style : doc.Styles()) {
            used.insert(style);
            QVERIFY2(styles.contains(style), qPrintable(QString::number(style)));
        }
        // At least five distinct styles show that the sample really drew varied tokens.
        QVERIFY(used.size() >= 5);
        // The PHP markers in the MultiSyntax sample must be drawn with the marker style of scheme
        // 0.
        if (highlighter == QLatin1String("MultiSyntax"))
            QVERIFY(used.contains(LexerMarkerStyle(doc.Lexer, 0)));
    }

    // In "<?php echo 1; ?>", bytes 0 to 4 are "<?php" and byte 5 is the space after it. Both bytes
    // of "?>" have the marker style as well. The marker is blue on E1EFFF in bold.
    void markerStyle()
    {
        const QByteArray text("<?php echo 1; ?>");
        TLexedEditor doc(Highlighter(QStringLiteral("MultiSyntax")), text);
        const int marker = LexerMarkerStyle(doc.Lexer, 0);
        QVERIFY(marker >= 0);
        QCOMPARE(doc.StyleAt(0), marker);
        QCOMPARE(doc.StyleAt(4), marker);
        QCOMPARE(doc.StyleAt(text.indexOf("?>")), marker);
        QCOMPARE(doc.StyleAt(text.indexOf("?>") + 1), marker);
        QVERIFY(doc.StyleAt(5) != marker);
        QCOMPARE(doc.Lexer->color(marker), QColor(0x00, 0x00, 0xFF));
        QCOMPARE(doc.Lexer->paper(marker), QColor(0xE1, 0xEF, 0xFF));
        QVERIFY(doc.Lexer->font(marker).bold());
        QVERIFY(!doc.Lexer->font(marker).italic());
        // Blue (0, 0, 0xFF) in BGR order is 0xFF0000; (E1, EF, FF) on the next line becomes
        // 0xFFEFE1.
        QCOMPARE(doc.Editor.SendScintilla(B::SCI_STYLEGETFORE, static_cast<unsigned long>(marker)), 0xFF0000L);
        QCOMPARE(doc.Editor.SendScintilla(B::SCI_STYLEGETBACK, static_cast<unsigned long>(marker)), 0xFFEFE1L);
        QVERIFY(EditorBold(doc.Editor, marker));
        // The keyword right after the marker maps to PHP, so the marker covers only the
        // delimiters.
        QCOMPARE(SourceName(doc.SourceAt(text.indexOf("echo"))), QStringLiteral("PHP Reserved word"));
    }

    // Each row names the highlighter the editors use and the highlighter whose attribute is
    // changed; the PHP and HTML rows change an inner highlighter of MultiSyntax. It also gives the
    // attribute's name and a text whose token has that attribute.
    void styleChangeReachesEveryEditor_data()
    {
        QTest::addColumn<QString>("lexerOf");
        QTest::addColumn<QString>("changed");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("token");
        QTest::newRow("php variable in php document")
            << "MultiSyntax" << "SyntaxPHP" << "Variable" << QByteArray("<?php $v = 1; ?>") << QByteArray("$v");
        QTest::newRow("html element in php document")
            << "MultiSyntax" << "SyntaxHTML" << "Reserved word" << QByteArray("<p>x</p>") << QByteArray("p");
        QTest::newRow("html element in html document")
            << "SyntaxHTML" << "SyntaxHTML" << "Reserved word" << QByteArray("<p>x</p>") << QByteArray("p");
        QTest::newRow("css comment") << "SyntaxCSS" << "SyntaxCSS" << "Comment" << QByteArray("/* c */ p {}")
                                     << QByteArray("/* c */");
        QTest::newRow("vbscript keyword") << "SyntaxVBScript" << "SyntaxVBScript" << "Reserved word"
                                          << QByteArray("Dim x\r\n") << QByteArray("Dim");
        QTest::newRow("xml element") << "SyntaxXML" << "SyntaxXML" << "Element Name" << QByteArray("<r/>")
                                     << QByteArray("r");
    }
    // Two editors share one highlighter object. Changing an attribute must reach both lexers and
    // both editors' Scintilla styles, with no recolouring call in between.
    void styleChangeReachesEveryEditor()
    {
        QFETCH(QString, lexerOf);
        QFETCH(QString, changed);
        QFETCH(QString, attribute);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, token);
        TLexedEditor one(Highlighter(lexerOf), text);
        TLexedEditor two(Highlighter(lexerOf), text);
        const int at = text.indexOf(token);
        // Both editors get the same style number at the token, since they were built alike.
        const int style = one.StyleAt(at);
        QCOMPARE(two.StyleAt(at), style);
        auto* h = qobject_cast<TSynHighlighter*>(Highlighter(changed));
        QVERIFY(h);
        TSynHighlighterAttributes* a = h->AttributeByName(attribute);
        QVERIFY(a);
        // Confirms that the token's style comes from the very attribute that will be changed.
        QCOMPARE(one.SourceAt(at).Attribute, a);

        a->SetForeground(0x0000FF00); // green
        a->SetBackground(0x00402010); // #102040
        // Underline with italic but no bold, to check that each flag is passed on separately.
        a->SetStyle(fsUnderline | fsItalic);
        for (TLexedEditor* doc : {&one, &two}) {
            // The same style number in both editors now draws green on #102040.
            QCOMPARE(doc->Lexer->color(style), QColor(0, 255, 0));
            QCOMPARE(doc->Lexer->paper(style), QColor(0x10, 0x20, 0x40));
            QVERIFY(doc->Lexer->font(style).underline());
            QVERIFY(doc->Lexer->font(style).italic());
            QVERIFY(!doc->Lexer->font(style).bold());
            QCOMPARE(doc->Editor.SendScintilla(B::SCI_STYLEGETFORE, static_cast<unsigned long>(style)), 0x00FF00L);
            // 0x00402010 is already in 0x00BBGGRR form, so Scintilla returns 0x402010 unchanged.
            QCOMPARE(doc->Editor.SendScintilla(B::SCI_STYLEGETBACK, static_cast<unsigned long>(style)), 0x402010L);
            QVERIFY(doc->Editor.SendScintilla(B::SCI_STYLEGETUNDERLINE, static_cast<unsigned long>(style)));
            QVERIFY(doc->Editor.SendScintilla(B::SCI_STYLEGETITALIC, static_cast<unsigned long>(style)));
            QVERIFY(!EditorBold(doc->Editor, style));
        }
        // Setting only fsBold replaces the previous style bits. Bold must then appear both in the
        // lexer font and as a heavy weight in Scintilla.
        a->SetStyle(fsBold);
        for (TLexedEditor* doc : {&one, &two}) {
            QVERIFY(doc->Lexer->font(style).bold());
            QVERIFY(EditorBold(doc->Editor, style));
        }
        // "No colour" gives the editor's default colours.
        a->SetForeground(clNone);
        // clWindow as the background resolves to the palette's Base, the same colour as "no
        // colour" for a background.
        a->SetBackground(clWindow);
        for (TLexedEditor* doc : {&one, &two}) {
            QCOMPARE(doc->Lexer->color(style), QApplication::palette().color(QPalette::Text));
            QCOMPARE(doc->Lexer->paper(style), QApplication::palette().color(QPalette::Base));
        }
    }

    // The change is on screen: the text is painted in the new colour at once.
    void styleChangeRepaints()
    {
        // A large bold font makes the variable's glyphs cover many pixels.
        TLexedEditor doc(Highlighter(QStringLiteral("MultiSyntax")), "<?php $variable; ?>");
        SetLexerBaseFont(doc.Lexer, QFont(QStringLiteral("DejaVu Sans Mono"), 28, QFont::Bold));
        doc.Editor.resize(700, 120);
        doc.Editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&doc.Editor));
        // Counts pixels whose RGB matches the colour exactly. The mask drops the alpha byte, and
        // anti-aliased edges in other shades are not counted.
        auto pixelsOf = [&](QRgb colour) {
            const QImage image = doc.Editor.grab().toImage().convertToFormat(QImage::Format_RGB32);
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    count += (line[x] & 0xFFFFFF) == (colour & 0xFFFFFF);
            }
            return count;
        };
        const QRgb green = qRgb(0, 0xC0, 0);
        // Before the change no pixel has this green, so any found afterwards come from the new
        // colour.
        QCOMPARE(pixelsOf(green), 0);
        auto* php = qobject_cast<TSynHighlighter*>(Highlighter(QStringLiteral("SyntaxPHP")));
        // 0x0000C000 in 0x00BBGGRR form is the same green as qRgb(0, 0xC0, 0). Nothing here asks
        // the editor to repaint or recolour before the next grab.
        php->AttributeByName(QStringLiteral("Variable"))->SetForeground(0x0000C000);
        QVERIFY(pixelsOf(green) > 20);
    }

    // Each row edits at the first occurrence of 'at', removing 'remove' bytes and then inserting
    // 'insert'. The first occurrence of the probe in the edited text must get the expected
    // attribute. Each edit moves a boundary: an end or start marker, a comment or string opener,
    // or a heredoc end.
    void incremental_data()
    {
        QTest::addColumn<QString>("highlighter");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("at");
        QTest::addColumn<int>("remove");
        QTest::addColumn<QByteArray>("insert");
        QTest::addColumn<QByteArray>("probe");
        QTest::addColumn<QString>("expected");
        QTest::newRow("end marker inserted")
            << "MultiSyntax" << QByteArray("<p>a</p>\r\n<?php\r\n$a = 1;\r\n$b = 2;\r\n$c = 3;\r\n?>\r\n<p>x</p>\r\n")
            << QByteArray("$b") << 0 << QByteArray("?>") << QByteArray("$c") << "HTML Text";
        // Removing the two bytes of "?>" leaves the block open, so $b after it becomes PHP.
        QTest::newRow("end marker removed")
            << "MultiSyntax" << QByteArray("<p>top</p>\r\n<?php\r\n$a;\r\n?>\r\n$b = 2;\r\n<p>x</p>\r\n")
            << QByteArray("?>") << 2 << QByteArray() << QByteArray("$b") << "PHP Variable";
        QTest::newRow("start marker inserted")
            << "MultiSyntax" << QByteArray("<p>a</p>\r\n<p>b</p>\r\n$c\r\n") << QByteArray("<p>b") << 0
            << QByteArray("<?php ") << QByteArray("$c") << "PHP Variable";
        // Deleting the 'p' of "php" leaves "<?hp", which opens no block, so $c reads as HTML.
        QTest::newRow("start marker broken")
            << "MultiSyntax" << QByteArray("<p>a</p>\r\n<?php\r\n$c;\r\n?>\r\n") << QByteArray("php") << 1
            << QByteArray() << QByteArray("$c") << "HTML Identifier";
        QTest::newRow("block comment opened")
            << "MultiSyntax" << QByteArray("<p>a</p>\r\n<?php\r\n$a = 1;\r\n$b = 2;\r\n$c = 3; ?>\r\n")
            << QByteArray("$b") << 0 << QByteArray("/* ") << QByteArray("$c") << "PHP Comment";
        QTest::newRow("string opened")
            << "MultiSyntax" << QByteArray("<p>a</p>\r\n<?php\r\n$a = 1;\r\n$b = 2;\r\n$c = 3; ?>\r\n")
            << QByteArray("$b") << 0 << QByteArray("\"") << QByteArray("$c") << "PHP String";
        QTest::newRow("heredoc body edited")
            << "MultiSyntax"
            << QByteArray("<p>x</p>\r\n<?php\r\n$h = <<<EOT\r\nline one\r\nline two\r\nEOT;\r\n$z = 1;\r\n?>\r\n")
            << QByteArray("two") << 0 << QByteArray("2") << QByteArray("$z") << "PHP Variable";
        // Deleting "EOT" keeps only ';', so the heredoc never closes and $z stays inside the
        // string.
        QTest::newRow("heredoc end removed")
            << "MultiSyntax"
            << QByteArray("<p>x</p>\r\n<?php\r\n$h = <<<EOT\r\nline one\r\nline two\r\nEOT;\r\n$z = 1;\r\n?>\r\n")
            << QByteArray("EOT;") << 3 << QByteArray() << QByteArray("$z") << "PHP String";
        QTest::newRow("html comment opened")
            << "SyntaxHTML" << QByteArray("<p>a</p>\r\n<p>b</p>\r\n<em>c</em>\r\n") << QByteArray("<p>b") << 0
            << QByteArray("<!-- ") << QByteArray("em") << "HTML Comment";
        QTest::newRow("html value opened")
            << "SyntaxHTML" << QByteArray("<p>\r\n<a title=x>\r\nzz\r\n</a>\r\n") << QByteArray("x>") << 0
            << QByteArray("\"") << QByteArray("zz") << "HTML Value";
        QTest::newRow("xml comment opened")
            << "SyntaxXML" << QByteArray("<r>\r\n<a/>\r\n<b/>\r\n</r>\r\n") << QByteArray("<a/>") << 0
            << QByteArray("<!--") << QByteArray("b") << "XML Comment";
    }
    void incremental()
    {
        QFETCH(QString, highlighter);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, at);
        QFETCH(int, remove);
        QFETCH(QByteArray, insert);
        QFETCH(QByteArray, probe);
        QFETCH(QString, expected);

        TLexedEditor doc(Highlighter(highlighter), text);
        const int pos = text.indexOf(at);
        // pos must be above 0, so that the later check that restyling started after the top of the
        // document means something.
        QVERIFY(pos > 0);
        if (remove > 0)
            doc.Editor.SendScintilla(B::SCI_DELETERANGE, static_cast<unsigned long>(pos), long(remove));
        if (!insert.isEmpty())
            doc.Editor.SendScintilla(B::SCI_INSERTTEXT, static_cast<uintptr_t>(pos), insert.constData());
        // The edit must have invalidated styling at or before the edit position; otherwise
        // ColouriseRest would not restyle it.
        QVERIFY(doc.Editor.SendScintilla(B::SCI_GETENDSTYLED) <= pos);
        doc.ColouriseRest();

        // Restyling started at the edited line (or the line opening a heredoc), not at the top.
        const TLexerStyledRange range = LexerLastStyledRange(doc.Lexer);
        // LexerLastStyledRange reports the span the lexer styled in its last run. It must begin
        // after the top of the document and no later than the edit, and reach the end.
        QVERIFY(range.Start > 0);
        QVERIFY(range.Start <= pos);
        QCOMPARE(long(range.End), doc.Editor.SendScintilla(B::SCI_GETLENGTH));

        // The same styles as a document that held the new text from the start.
        const QByteArray edited = doc.Text();
        // A second editor, given the edited text from the start, is the reference.
        TLexedEditor fresh(Highlighter(highlighter), edited);
        // Equal style vectors mean the incremental restyle and a full styling agree on every byte.
        QCOMPARE(doc.Styles(), fresh.Styles());
        // The probe is looked up in the edited text, whose positions differ from the original
        // after the edit.
        QCOMPARE(SourceName(doc.SourceAt(edited.indexOf(probe))), expected);
    }

    // Many random edits: styling after each one, restarted where Scintilla asks,
    // always equals styling the whole text anew.
    void randomEdits_data()
    {
        QTest::addColumn<QString>("highlighter");
        QTest::newRow("php in html") << "MultiSyntax";
        QTest::newRow("html") << "SyntaxHTML";
        QTest::newRow("xml") << "SyntaxXML";
    }
    // The text and the edits come from a generator with a fixed seed, so a failing round can be
    // reproduced by its number.
    void randomEdits()
    {
        QFETCH(QString, highlighter);
        // The pieces mix markers and openers of every construct handled, including halves of pairs
        // and a lone "\r", so the edits create and break boundaries in many ways.
        const QByteArray pieces[] = {"<?php ", "?>", "/*", "*/", "\"", "'", "<<<EOT\r\n", "EOT;\r\n", "<<<'N'\r\n",
                                     "N\r\n", "<!--", "-->", "<%", "%>", "\r\n", "<p a=", ">", "<script>",
                                     "</script>", "<![CDATA[", "]]>", "<!DOCTYPE [", "]>", "$v ", "x", "&amp;",
                                     "\xC3\xA9", "# c\r\n", "<?", "<r xmlns:a='", "\r"};
        QRandomGenerator rng(20240611);
        QByteArray text;
        // 300 pieces picked at random make up the starting text.
        for (int i = 0; i < 300; ++i)
            text += pieces[rng.bounded(int(std::size(pieces)))];
        TLexedEditor doc(Highlighter(highlighter), text);
        // fresh is reused each round as the reference, restyled from scratch by SetText.
        TLexedEditor fresh(Highlighter(highlighter), QByteArray());
        for (int round = 0; round < 150; ++round) {
            const int length = int(doc.Editor.SendScintilla(B::SCI_GETLENGTH));
            // bounded(length) lies in 0..length-1, so pos is a byte inside the text. An empty text
            // takes its insertion at 0.
            int pos = length ? rng.bounded(length) : 0;
            // Keep multi-byte characters whole.
            const QByteArray current = doc.Text();
            // Moving back over 10xxxxxx bytes puts pos at the start of a character.
            while (pos > 0 && (uchar(current[pos]) & 0xC0) == 0x80)
                --pos;
            // About one edit in three is a deletion, and only when there is text.
            if (rng.bounded(3) == 0 && length > 0) {
                // bounded(6) gives 0 to 5, so 1 to 6 bytes are deleted, capped at the end of the
                // text. The end is then moved past any continuation bytes so that no character is
                // cut.
                int end = std::min(length, pos + 1 + rng.bounded(6));
                while (end < length && (uchar(current[end]) & 0xC0) == 0x80)
                    ++end;
                doc.Editor.SendScintilla(B::SCI_DELETERANGE, static_cast<unsigned long>(pos), long(end - pos));
            } else {
                const QByteArray& piece = pieces[rng.bounded(int(std::size(pieces)))];
                doc.Editor.SendScintilla(B::SCI_INSERTTEXT, static_cast<uintptr_t>(pos), piece.constData());
            }
            // Only the part Scintilla marks as unstyled is restyled, as a repaint would do.
            doc.ColouriseRest();
            fresh.SetText(doc.Text());
            // The round number in the message tells how many edits led to the difference.
            QVERIFY2(doc.Styles() == fresh.Styles(), qPrintable(QStringLiteral("round %1").arg(round)));
        }
    }

    // SetLexerBaseFont gives every style the base font's family and size, while bold, italic and
    // underline still come from each style's attribute.
    void baseFont()
    {
        TLexedEditor doc(Highlighter(QStringLiteral("MultiSyntax")), "<?php /* c */ $v; ?><p>");
        const QFont font(QStringLiteral("DejaVu Serif"), 17);
        SetLexerBaseFont(doc.Lexer, font);
        for (int s : LexerStyleNumbers(doc.Lexer)) {
            const QFont f = doc.Lexer->font(s);
            QCOMPARE(f.family(), font.family());
            QCOMPARE(f.pointSize(), 17);
            const TLexerStyleSource src = LexerStyleSource(doc.Lexer, s);
            // Styles without an attribute are the marker styles here, which are bold, as
            // markerStyle shows.
            const int bits = src.Attribute ? src.Attribute->Style() : fsBold;
            QCOMPARE(f.bold(), bool(bits & fsBold));
            QCOMPARE(f.italic(), bool(bits & fsItalic));
            QCOMPARE(f.underline(), bool(bits & fsUnderline));
            // Scintilla reports the size in whole points.
            QCOMPARE(doc.Editor.SendScintilla(B::SCI_STYLEGETSIZE, static_cast<unsigned long>(s)), 17L);
        }
        // The comment style is italic, so changing the base font must not remove an attribute's
        // italic.
        const int comment = doc.StyleAt(QByteArray("<?php /* c */").indexOf("/*"));
        QVERIFY(doc.Lexer->font(comment).italic());

        // A font given in pixels is sized in points for the screen.
        QFont pixels(QStringLiteral("DejaVu Sans Mono"));
        pixels.setPixelSize(13);
        SetLexerBaseFont(doc.Lexer, pixels);
        const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
        // Points are pixels times 72 over the screen's logical dots per inch: at 96 dpi, 13 pixels
        // give 9.75 points.
        QVERIFY(qAbs(doc.Lexer->font(comment).pointSizeF() - 13 * 72.0 / dpi) < 0.01);
    }

    // Plain values are 0x00BBGGRR, so 0x00FFEFE1 is (E1, EF, FF). Values with the top byte set are
    // the system colours the row names give, mapped to palette roles. "No colour" falls back to
    // Text for a foreground and Base for a background, and an unknown system colour used as a
    // background gives Base.
    void colourValues_data()
    {
        QTest::addColumn<uint>("value");
        QTest::addColumn<bool>("background");
        QTest::addColumn<QColor>("expected");
        const QPalette p = QApplication::palette();
        QTest::newRow("rgb") << 0x00FFEFE1u << false << QColor(0xE1, 0xEF, 0xFF);
        QTest::newRow("red") << 0x000000FFu << true << QColor(0xFF, 0, 0);
        QTest::newRow("window") << uint(clWindow) << true << p.color(QPalette::Base);
        QTest::newRow("button face") << uint(clBtnFace) << true << p.color(QPalette::Button);
        QTest::newRow("window text") << 0xFF000008u << false << p.color(QPalette::Text);
        QTest::newRow("highlight") << 0xFF00000Du << true << p.color(QPalette::Highlight);
        QTest::newRow("none foreground") << uint(clNone) << false << p.color(QPalette::Text);
        QTest::newRow("none background") << uint(clNone) << true << p.color(QPalette::Base);
        QTest::newRow("unknown system colour") << 0xFF0000F0u << true << p.color(QPalette::Base);
    }
    void colourValues()
    {
        QFETCH(uint, value);
        QFETCH(bool, background);
        QFETCH(QColor, expected);
        QCOMPARE(ResolveColorValue(value, background), expected);
    }

    // CreateHighlighterLexer returns null for a null object, for an object that is not a
    // highlighter, and for a highlighter whose language has no lexer, Pascal here.
    void noLexer()
    {
        QCOMPARE(CreateHighlighterLexer(nullptr, QFont(), nullptr), nullptr);
        QObject other;
        QCOMPARE(CreateHighlighterLexer(&other, QFont(), nullptr), nullptr);
        TSynHighlighter pascal(QStringLiteral("Pascal"), QString());
        QCOMPARE(CreateHighlighterLexer(&pascal, QFont(), nullptr), nullptr);
        // The lexers report the object they were made for.
        QObject* multi = Highlighter(QStringLiteral("MultiSyntax"));
        // With no parent given, the unique_ptr owns the lexer and deletes it when the function
        // ends.
        std::unique_ptr<QsciLexer> lexer(CreateHighlighterLexer(multi, QFont(), nullptr));
        QCOMPARE(LexerHighlighter(lexer.get()), multi);
        // Scheme index 1 gives -1 here, while index 0 is the marker style used in the other tests.
        QCOMPARE(LexerMarkerStyle(lexer.get(), 1), -1);
    }
};

// Creates the application object and runs every private slot of TstLexers, with init before and
// cleanup after each test function runs.
QTEST_MAIN(TstLexers)
#include "tst_lexers.moc"
