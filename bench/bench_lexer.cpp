// Styling speed of the container lexer: a generated 20 MB HTML+PHP document
// styled completely (SCI_COLOURISE 0, -1), again with every line state already
// set, and after one edit in the middle (a page's worth and the whole rest).

#include "editor/HighlighterLexer.h"
#include "platform/RegistryStore.h"
#include "settings/SyntaxModule.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

using B = QsciScintillaBase;

namespace {

// A page with style and script blocks, then repeated blocks of about a dozen lines mixing HTML,
// PHP code, line and block comments, a heredoc, quoted strings with markup, an HTML comment and a
// short open tag. It stops once the size reaches the target.
QByteArray PhpDocument(qsizetype bytes)
{
    QByteArray doc;
    doc.reserve(bytes + 4096);
    doc += "<!DOCTYPE html>\r\n<html>\r\n<head><title>Bench</title>\r\n<style>p { color: red; }</style>\r\n"
           "<script>if (a < b) { x(); }</script>\r\n</head>\r\n<body>\r\n";
    for (int i = 0; doc.size() < bytes; ++i) {
        const QByteArray n = QByteArray::number(i);
        doc += "<div class=\"row\" id=\"r" + n + "\">\r\n";
        doc += "  <p>Item " + n + " &amp; more text here <b>bold</b> <a href=\"page.php?id=" + n +
               "\">link</a> caf\xC3\xA9</p>\r\n";
        doc += "  <?php\r\n";
        doc += "  // comment " + n + "\r\n";
        doc += "  $total = $total + $items[" + n + "] * 1.5; /* note */\r\n";
        doc += "  echo \"<td>\" . htmlspecialchars($name) . '</td>';\r\n";
        doc += "  if ($x > 10) { $y = foo($x, 'str'); } else { $y = <<<EOT\r\n  text $x\r\n  EOT;\r\n  }\r\n";
        doc += "  ?>\r\n";
        doc += "  <!-- comment -->\r\n";
        doc += "  <td width=50%><?php echo $v; ?></td><? short ?>\r\n";
        doc += "</div>\r\n";
    }
    doc += "</body>\r\n</html>\r\n";
    return doc;
}

// XML with an internal DTD entity, a namespace prefix, CDATA sections and comments, in repeated
// two-line blocks.
QByteArray XmlDocument(qsizetype bytes)
{
    QByteArray doc = "<?xml version=\"1.0\"?>\r\n<!DOCTYPE r [<!ENTITY e \"x\">]>\r\n<r xmlns:a=\"urn:a\">\r\n";
    doc.reserve(bytes + 4096);
    for (int i = 0; doc.size() < bytes; ++i) {
        const QByteArray n = QByteArray::number(i);
        doc += "  <a:item id=\"" + n + "\" kind='x'>text &amp; more &e; <![CDATA[raw <data>]]></a:item>\r\n";
        doc += "  <!-- note " + n + " -->\r\n";
    }
    doc += "</r>\r\n";
    return doc;
}

double Ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// A fresh editor for each run, so every first styling starts from an unstyled document.
void Run(const char* name, QObject* highlighter, const QByteArray& text)
{
    QsciScintilla editor;
    editor.setUtf8(true);
    // The lexer is created with the editor as its parent and is freed with it when Run returns.
    QsciLexer* lexer = CreateHighlighterLexer(highlighter, QFont(QStringLiteral("DejaVu Sans Mono"), 10), &editor);
    editor.setLexer(lexer);
    editor.SendScintilla(B::SCI_SETTEXT, text.constData());
    const long length = editor.SendScintilla(B::SCI_GETLENGTH);
    const long lines = editor.SendScintilla(B::SCI_GETLINECOUNT);
    const double mb = double(length) / (1024.0 * 1024.0);

    QElapsedTimer t;
    t.start();
    // Styles the whole document: position 0 up to the end (-1). If the styled end is short of the
    // length, a warning is printed.
    editor.SendScintilla(B::SCI_COLOURISE, 0UL, -1L);
    const double first = Ms(t);
    if (editor.SendScintilla(B::SCI_GETENDSTYLED) != length)
        std::printf("  (styling did not reach the end!)\n");

    t.restart();
    // The same full request again, with every line state already set from the first pass.
    editor.SendScintilla(B::SCI_COLOURISE, 0UL, -1L);
    const double again = Ms(t);

    // One keystroke in the middle, then a screen page styled (what a paint asks for).
    const long middle = editor.SendScintilla(B::SCI_POSITIONFROMLINE, static_cast<unsigned long>(lines / 2));
    // One character inserted at the first position of the middle line, as a keystroke would.
    editor.SendScintilla(B::SCI_INSERTTEXT, static_cast<uintptr_t>(middle), "x");
    t.restart();
    const long endStyled = editor.SendScintilla(B::SCI_GETENDSTYLED);
    // Styles from where valid styling now ends up to 6000 bytes past the edit, about one screen
    // page.
    editor.SendScintilla(B::SCI_COLOURISE, static_cast<unsigned long>(endStyled), middle + 6000L);
    const double page = Ms(t);
    // The rest of the document after that edit.
    t.restart();
    // Then from the new styled end to the end of the document.
    editor.SendScintilla(B::SCI_COLOURISE, static_cast<unsigned long>(editor.SendScintilla(B::SCI_GETENDSTYLED)),
                         -1L);
    const double rest = Ms(t);

    // MB/s is size over seconds: 20 MB in 400 ms gives 50 MB/s.
    std::printf("%-22s %7.1f MB %8ld lines | full %7.1f ms (%6.1f MB/s) | again %7.1f ms | "
                "edit+page %6.3f ms | rest %6.1f ms\n",
                name, mb, lines, first, mb / (first / 1000.0), again, page, rest);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // A registry file in a temporary folder, so the syntax module starts from a fresh store.
    RegistryStore store(dir.filePath(QStringLiteral("registry.reg")));
    TSyntaxModule module(store);

    const QByteArray php = PhpDocument(20 * 1024 * 1024);
    const QByteArray xml = XmlDocument(20 * 1024 * 1024);
    for (int round = 0; round < 2; ++round) {
        // Two rounds of each case; the PHP page is also styled with plain HTML syntax to compare
        // the two highlighters on the same text.
        Run("PHP in HTML", module.MultiSyntax, php);
        Run("HTML", module.SyntaxHTML, php);
        Run("XML", module.SyntaxXML, xml);
    }
    return 0;
}
