// The tag-case normaliser: worked examples, texts that end anywhere inside a
// construct, the code-page rule for letters, and a randomized comparison with
// a plain reference scanner.

#include "markup/CommonFuncs.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// A deliberately plain second reading of the scanner, index by index with
// bounds checks everywhere; only the letters of the random alphabet below are
// given a case mapping.
QString ReferenceChangeTagCase(const QString& in, bool upper)
{
    // The copy is changed in place, one character for one, so its length never changes.
    QString t = in;
    const int n = t.size();
    // Every index goes through has, so a construct that runs past the end returns the text as
    // changed so far.
    auto has = [&](int i) { return i >= 0 && i < n; };
    // Returns the index of the first ch at or after from, or -1.
    auto nextOf = [&](QChar ch, int from) {
        for (int k = from; k < n; ++k)
            if (t[k] == ch)
                return k;
        return -1;
    };
    int i = 0;
    while (true) {
        // Text up to the next '<' is never touched, and no '<' left means done.
        const int lt = nextOf(u'<', i);
        if (lt < 0)
            return t;
        // "<!--" opens a comment, and its closing "-->" is searched for from lt + 2, so the dashes
        // of the opener count: "<!-->" is a complete comment and scanning resumes at lt + 5.
        if (has(lt + 3) && t[lt + 1] == u'!' && t[lt + 2] == u'-' && t[lt + 3] == u'-') {
            int end = -1;
            for (int k = lt + 2; k + 2 < n; ++k)
                if (t[k] == u'-' && t[k + 1] == u'-' && t[k + 2] == u'>') {
                    end = k;
                    break;
                }
            // An unclosed comment leaves the rest of the text unchanged.
            if (end < 0)
                return t;
            i = end + 3;
            continue;
        }
        // Inside a tag: step past '<' and scan until '>'.
        i = lt + 1;
        while (has(i) && t[i] != u'>') {
            // In each step a double-quoted string and then a single-quoted one are skipped whole,
            // so "X"'Y' is passed in one step and a '>' inside quotes does not end the tag.
            for (QChar q : {QChar(u'"'), QChar(u'\'')}) {
                if (!has(i))
                    return t;
                if (t[i] == q) {
                    const int e = nextOf(q, i + 1);
                    if (e < 0)
                        return t;
                    i = e + 1;
                }
            }
            if (!has(i))
                return t;
            // '=' starts a value. Spaces after it are skipped, then a quoted value is skipped
            // whole, or an unquoted one up to a space or '>', so values keep their case. A line
            // break does not end an unquoted value, so in "<A\nHREF=X\nTITLE=Y>" everything from X
            // to '>' is one value.
            if (t[i] == u'=') {
                ++i;
                while (has(i) && t[i] == u' ')
                    ++i;
                if (!has(i))
                    return t;
                if (t[i] == u'"' || t[i] == u'\'') {
                    const int e = nextOf(t[i], i + 1);
                    if (e < 0)
                        return t;
                    i = e + 1;
                } else {
                    while (has(i) && t[i] != u' ' && t[i] != u'>')
                        ++i;
                }
                if (!has(i))
                    return t;
            }
            // The character the scan stopped on is case-mapped, even when it is the space or '>'
            // after a value; mapping leaves those unchanged.
            t[i] = upper ? t[i].toUpper() : t[i].toLower();
            // i stays on '>' so the while loop ends there.
            if (t[i] != u'>')
                ++i;
        }
        if (!has(i))
            return t;
        // Steps past '>' to look for the next tag.
        ++i;
    }
}

// Builds a text of 0 to 40 characters from tag punctuation, ASCII letters in both cases, a line
// break and é/É, so short texts reach every construct and often end inside one.
QString RandomText(QRandomGenerator& rng)
{
    static const QString alphabet = QStringLiteral("<>!-=\"' aAbB\n\u00E9\u00C9");
    const int len = rng.bounded(0, 41);
    QString s;
    s.reserve(len);
    for (int k = 0; k < len; ++k)
        s.append(alphabet.at(rng.bounded(alphabet.size())));
    return s;
}

} // namespace

class TstTagCase : public QObject {
    Q_OBJECT
private slots:
    void changeTagCase_data();
    void changeTagCase();
    void lowerAndUpperShorthands();
    void randomTextsAgreeWithReference();
    void largeTextKeepsLengthAndShares();
};

// Each row gives a text, a direction and the expected result; changeTagCase also checks the length
// and that a second run changes nothing.
void TstTagCase::changeTagCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QString>("expected");

    auto row = [](const char* name, const QString& text, bool upper, const QString& expected) {
        QTest::newRow(name) << text << upper << expected;
    };

    // Worked examples.
    row("no tag", "Some Plain TEXT", true, "Some Plain TEXT");
    row("only < is last", "Some TEXT <", false, "Some TEXT <");
    row("img lower",
        R"(<IMG SRC="Photo One.GIF" ALT='My Pic' WIDTH=100 Border = "2">Some TEXT</IMG>)", false,
        R"(<img src="Photo One.GIF" alt='My Pic' width=100 border = "2">Some TEXT</img>)");
    row("anchor upper", R"(<a href="x.html">Link</a>)", true, R"(<A HREF="x.html">Link</A>)");
    row("comment then tag", "<!-- Note Text --><B>", false, "<!-- Note Text --><b>");
    row("unterminated comment", "<B>X</B><!-- Note <I>Y</I>", false, "<b>X</b><!-- Note <I>Y</I>");
    row("unterminated quote", R"(<A TITLE="X>Text</B> <I>)", false, R"(<a title="X>Text</B> <I>)");
    row("unterminated quote upper", R"(<a title="x>Text)", true, R"(<A TITLE="x>Text)");
    // '?' and '!' are ordinary tag characters, so these are case-changed like tags, apart from
    // quoted strings.
    row("processing instruction", R"(<?PHP ECHO "Hi" ?>)", false, R"(<?php echo "Hi" ?>)");
    row("doctype", R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01//EN">)", false,
        R"(<!doctype html public "-//W3C//DTD HTML 4.01//EN">)");
    row("unquoted values", "<td align=center valign=top>", true, "<TD ALIGN=center VALIGN=top>");

    // Structure.
    row("text between tags", "<P>Hello WORLD</P>", false, "<p>Hello WORLD</p>");
    // The dashes of the opener also close it, so the comment ends at the first '>'.
    row("shortest comment", "<!--><B>", false, "<!--><b>");
    row("comment with three dashes", "<!---><B>", false, "<!---><b>");
    row("tags inside comment", "<!-- <B> --><I>", false, "<!-- <B> --><i>");
    row("quote holds >", R"(<A TITLE="a>B" HREF=X>Y</A>)", false, R"(<a title="a>B" href=X>Y</a>)");
    row("single quoted string", "<A 'Q>X' B>", false, "<a 'Q>X' b>");
    row("char after quoted string", R"(<A "x"B>)", false, R"(<a "x"b>)");
    row("double then single quote", R"(<A "X"'Y'Z>)", false, R"(<a "X"'Y'z>)");
    // '=' followed at once by '>' gives an empty value and ends the tag.
    row("empty unquoted value", "<A B=>C</A>", false, "<a b=>C</a>");
    row("spaces before quoted value", "<A B=   'C D'>", false, "<a b=   'C D'>");
    // A tab does not end an unquoted value, so "X\tY" is kept as written.
    row("value ends at space only", "<A B=X\tY>", false, "<a b=X\tY>");
    row("line break inside tag", "<A\nHREF=X\nTITLE=Y>", false, "<a\nhref=X\nTITLE=Y>");
    row("line break before attribute", "<A\nHREF=X TITLE\n=Y>", false, "<a\nhref=X title\n=Y>");
    // "<!-" without a second dash opens no comment, so it is scanned as a tag.
    row("comment start too short", "<!-X>", false, "<!-x>");
    row("two tags", "<B>One</B> <I>Two</I>", false, "<b>One</b> <i>Two</i>");

    // Texts that end inside a construct: everything up to the end is handled,
    // nothing beyond it.
    row("empty", "", true, "");
    row("only <", "<", true, "<");
    row("ends inside tag", "<DIV CLASS", false, "<div class");
    row("ends inside quote", R"(<DIV TITLE="Ab)", false, R"(<div title="Ab)");
    row("ends inside single quote", "<DIV 'Ab", false, "<div 'Ab");
    row("ends inside unquoted value", "<DIV ID=AbC", false, "<div id=AbC");
    row("ends inside comment", "<B><!-- X", false, "<b><!-- X");
    row("ends inside comment end", "<B><!-- X --", false, "<b><!-- X --");
    row("ends right after =", "<DIV ID=", false, "<div id=");
    row("ends in spaces after =", "<DIV ID=   ", false, "<div id=   ");
    row("ends after closing quote", R"(<DIV ID="X")", false, R"(<div id="X")");
    row("ends after quoted string", R"(<DIV "X")", false, R"(<div "X")");
    // "<!-" at the very end is too short to open a comment, so it is scanned as a tag that runs to
    // the end.
    row("ends with <!-", "<B><!-", false, "<b><!-");

    // Letters of the Windows-1252 code page.
    row("accented lower", QString::fromUtf8("<ÉCOLE ÀÑ=\"É\">Éa"), false, QString::fromUtf8("<école àñ=\"É\">Éa"));
    // Only tag and attribute names change; the quoted "É" and the text after '>' keep their case.
    row("accented upper", QString::fromUtf8("<école àñ=é>é"), true, QString::fromUtf8("<ÉCOLE ÀÑ=é>é"));
    row("y diaeresis upper", QString::fromUtf8("<ÿ>"), true, QString::fromUtf8("<Ÿ>"));
    row("y diaeresis lower", QString::fromUtf8("<Ÿ>"), false, QString::fromUtf8("<ÿ>"));
    row("caron and ligature upper", QString::fromUtf8("<š œ ž>"), true, QString::fromUtf8("<Š Œ Ž>"));
    row("caron and ligature lower", QString::fromUtf8("<Š Œ Ž>"), false, QString::fromUtf8("<š œ ž>"));
    // µ, ß and ƒ stay as they are when upper-cased, while ÿ, š, œ and ž change.
    row("micro sign stays", QString::fromUtf8("<aµ>"), true, QString::fromUtf8("<Aµ>"));
    row("sharp s stays", QString::fromUtf8("<straße>"), true, QString::fromUtf8("<STRAßE>"));
    row("florin stays", QString::fromUtf8("<ƒ>"), true, QString::fromUtf8("<ƒ>"));
    row("signs stay", QString::fromUtf8("<×÷ª º €>"), true, QString::fromUtf8("<×÷ª º €>"));
    // Characters outside the code page can only come from UTF-8 documents.
    row("greek upper", QString::fromUtf8("<αβ>"), true, QString::fromUtf8("<ΑΒ>"));
    // Characters outside the code page follow plain Unicode case mapping, so ı becomes I.
    row("cyrillic lower", QString::fromUtf8("<ДИВ>"), false, QString::fromUtf8("<див>"));
    row("dotless i upper", QString::fromUtf8("<ı>"), true, QString::fromUtf8("<I>"));
    // Supplementary letters are mapped as whole surrogate pairs, so the length in QChars stays the
    // same.
    row("beyond the BMP upper", QString::fromUtf8("<\U00010428x>"), true, QString::fromUtf8("<\U00010400X>"));
    row("beyond the BMP lower", QString::fromUtf8("<\U00010400X>"), false, QString::fromUtf8("<\U00010428x>"));
    // A lone high surrogate is left as it is, and the scan goes on with the next character.
    row("lone surrogate stays", QStringView(u"<\xD801" u"A>").toString(), false, QStringView(u"<\xD801" u"a>").toString());
}

void TstTagCase::changeTagCase()
{
    QFETCH(QString, text);
    QFETCH(bool, upper);
    QFETCH(QString, expected);
    const QString out = CommonFuncs.ChangeTagCase(text, upper);
    QCOMPARE(out, expected);
    // Every change swaps one character for one, so the length always holds.
    QCOMPARE(out.size(), text.size());
    // Case changes never move the scan: running it again changes nothing.
    QCOMPARE(CommonFuncs.ChangeTagCase(out, upper), out);
}

void TstTagCase::lowerAndUpperShorthands()
{
    const QString text = R"(<Td Align=Center>Cell</Td>)";
    QCOMPARE(CommonFuncs.LowerTagCase(text), QStringLiteral(R"(<td align=Center>Cell</td>)"));
    QCOMPARE(CommonFuncs.UpperTagCase(text), QStringLiteral(R"(<TD ALIGN=Center>Cell</TD>)"));
}

void TstTagCase::randomTextsAgreeWithReference()
{
    // The fixed seed makes the 4000 rounds the same on every run.
    QRandomGenerator rng(20240611u);
    for (int round = 0; round < 4000; ++round) {
        const QString text = RandomText(rng);
        const QString up = CommonFuncs.ChangeTagCase(text, true);
        const QString low = CommonFuncs.ChangeTagCase(text, false);

        QCOMPARE(up.size(), text.size());
        QCOMPARE(low.size(), text.size());
        // Both directions must match the reference scanner exactly.
        QCOMPARE(up, ReferenceChangeTagCase(text, true));
        QCOMPARE(low, ReferenceChangeTagCase(text, false));

        // Nothing before the first "<" ever changes.
        const qsizetype lt = text.indexOf(u'<');
        // head is the length of the text before the first '<', or the whole text when there is
        // none.
        const qsizetype head = lt < 0 ? text.size() : lt;
        QCOMPARE(QStringView(up).left(head), QStringView(text).left(head));
        QCOMPARE(QStringView(low).left(head), QStringView(text).left(head));

        // The scan depends on structure only, never on letter case.
        QCOMPARE(CommonFuncs.ChangeTagCase(up, true), up);
        QCOMPARE(CommonFuncs.ChangeTagCase(up, false), low);
        QCOMPARE(CommonFuncs.ChangeTagCase(low, true), up);

        // Only letters change, and only in case.
        for (qsizetype k = 0; k < text.size(); ++k) {
            // Any changed position must hold a letter and its upper-case form, so the scanner
            // cannot alter anything but case.
            if (up[k] != text[k]) {
                QVERIFY2(text[k].isLetter(), qPrintable(text));
                QCOMPARE(up[k], text[k].toUpper());
            }
        }
    }
}

void TstTagCase::largeTextKeepsLengthAndShares()
{
    QString chunk = QStringLiteral(R"(<P CLASS="Intro">Some Text <A HREF=Index.HTML>Home</A><!-- Note <B> --></P>)"
                                   "\r\n");
    QString big;
    // Every copy ends outside any tag, quote or comment, so each one must come out the same: this
    // checks that no scan state leaks from one copy into the next.
    for (int k = 0; k < 2000; ++k)
        big += chunk;
    const QString low = CommonFuncs.LowerTagCase(big);
    QCOMPARE(low.size(), big.size());
    QCOMPARE(low.left(chunk.size()),
             QStringLiteral(R"(<p class="Intro">Some Text <a href=Index.HTML>Home</a><!-- Note <B> --></p>)"
                            "\r\n"));
    // The result must be 2000 copies of the lowered first chunk.
    QCOMPARE(low, QString(low.left(chunk.size())).repeated(2000));

    // A text with nothing to change comes back as the same data, uncopied.
    const QString plain = QStringLiteral("no tags at all").repeated(1000);
    const QString same = CommonFuncs.UpperTagCase(plain);
    QCOMPARE(same, plain);
    // Equal constData shows that the result shares the input's buffer when no character changed.
    QVERIFY(same.constData() == plain.constData());
}

QTEST_GUILESS_MAIN(TstTagCase)
#include "tst_tagcase.moc"
