// Colour values and colour texts: #RRGGBB in both directions, system colours
// resolved through the application palette, malformed texts.

#include "markup/CommonFuncs.h"

#include <QApplication>
#include <QPalette>
#include <QRandomGenerator>
#include <QtTest>

// The slots check TColor and #RRGGBB conversions, system-colour resolution and QColor conversions.
class TstColorText : public QObject {
    Q_OBJECT
private slots:
    void colorToHtml_data();
    void colorToHtml();
    void htmlToColor_data();
    void htmlToColor();
    void roundTrip();
    void systemColors_data();
    void systemColors();
    void unknownSystemColorsAreBlack();
    void qcolorConversions();
};

void TstColorText::colorToHtml_data()
{
    QTest::addColumn<uint>("value");
    QTest::addColumn<QString>("text");
    // TColor keeps red in the low byte and blue in the third, so the bytes print reversed:
    // 0x00FF8000 becomes #0080FF.
    QTest::newRow("orange-blue") << 0x00FF8000u << "#0080FF";
    QTest::newRow("brown") << 0x00336699u << "#996633";
    QTest::newRow("black") << 0x00000000u << "#000000";
    QTest::newRow("white") << 0x00FFFFFFu << "#FFFFFF";
    QTest::newRow("upper-case digits") << 0x00ABCDEFu << "#EFCDAB";
    // clNone has no RGB of its own and prints as white.
    QTest::newRow("no colour") << uint(clNone) << "#FFFFFF";
}

void TstColorText::colorToHtml()
{
    QFETCH(uint, value);
    QFETCH(QString, text);
    QCOMPARE(CommonFuncs.ColorToHtml(value), text);
}

void TstColorText::htmlToColor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("value");
    QTest::newRow("#0080FF") << "#0080FF" << 0x00FF8000u;
    QTest::newRow("#996633") << "#996633" << 0x00336699u;
    QTest::newRow("lower-case digits") << "#0080ff" << 0x00FF8000u;
    // The first character is skipped, and only the six after it are read.
    QTest::newRow("first character not looked at") << "x0080FF" << 0x00FF8000u;
    QTest::newRow("only seven characters read") << "#0080FF99" << 0x00FF8000u;
    // Malformed texts read as black, never beyond their end.
    QTest::newRow("empty") << "" << 0u;
    // Five digits are too few, so the whole text reads as black rather than as a partial value.
    QTest::newRow("too short") << "#0080F" << 0u;
    QTest::newRow("hash only") << "#" << 0u;
    QTest::newRow("not hexadecimal") << "#00G0FF" << 0u;
    QTest::newRow("spaces") << "# 80 FF" << 0u;
}

void TstColorText::htmlToColor()
{
    QFETCH(QString, text);
    QFETCH(uint, value);
    QCOMPARE(CommonFuncs.HtmlToColor(text), TColor(value));
}

void TstColorText::roundTrip()
{
    // The fixed seed gives the same 2000 values on every run. bounded(0x01000000) stays within
    // plain 24-bit RGB values, which excludes clNone and system colours, since those print as RGB
    // and read back as something else.
    QRandomGenerator rng(99u);
    for (int k = 0; k < 2000; ++k) {
        const TColor v = rng.bounded(0x01000000u);
        const QString text = CommonFuncs.ColorToHtml(v);
        QCOMPARE(text.size(), 7);
        QCOMPARE(CommonFuncs.HtmlToColor(text), v);
    }
}

void TstColorText::systemColors_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("role");
    // The index is the low part of a system-colour value; each row names the palette role it must
    // resolve to.
    QTest::newRow("window background") << 5 << int(QPalette::Base);
    QTest::newRow("window text") << 8 << int(QPalette::Text);
    QTest::newRow("highlight") << 13 << int(QPalette::Highlight);
    QTest::newRow("highlight text") << 14 << int(QPalette::HighlightedText);
    QTest::newRow("button face") << 15 << int(QPalette::Button);
    QTest::newRow("button shadow") << 16 << int(QPalette::Dark);
    QTest::newRow("button text") << 18 << int(QPalette::ButtonText);
    QTest::newRow("button highlight") << 20 << int(QPalette::Light);
    QTest::newRow("3-D dark shadow") << 21 << int(QPalette::Shadow);
    QTest::newRow("3-D light") << 22 << int(QPalette::Midlight);
    QTest::newRow("info text") << 23 << int(QPalette::ToolTipText);
    QTest::newRow("info background") << 24 << int(QPalette::ToolTipBase);
}

void TstColorText::systemColors()
{
    QFETCH(int, index);
    QFETCH(int, role);
    // A palette whose every role has a colour of its own.
    const QPalette saved = QApplication::palette();
    QPalette pal;
    for (int r = 0; r < int(QPalette::NColorRoles); ++r)
        if (r != int(QPalette::NoRole))
            pal.setColor(QPalette::ColorRole(r), QColor(10 + r, 100 + 3 * r, 250 - r));
    QApplication::setPalette(pal);

    const QColor expected = pal.color(QPalette::Active, QPalette::ColorRole(role));
    QCOMPARE(ResolveSystemColor(index), expected);
    // The high byte 0xFF marks a value as a system colour, and the low bits carry the index.
    const TColor system = 0xFF000000u | TColor(index);
    // ColorToHtml resolves the system colour through the palette first, and QColor::name is
    // upper-cased to match its digits.
    QCOMPARE(CommonFuncs.ColorToHtml(system), expected.name(QColor::HexRgb).toUpper());
    QCOMPARE(ColorToQColor(system), expected);

    QApplication::setPalette(saved);
}

void TstColorText::unknownSystemColorsAreBlack()
{
    // Indexes past the known ones, and negative ones, resolve to black, as does index 0x63 = 99
    // when printed.
    QCOMPARE(ResolveSystemColor(25), QColor(0, 0, 0));
    QCOMPARE(ResolveSystemColor(31), QColor(0, 0, 0));
    QCOMPARE(ResolveSystemColor(-1), QColor(0, 0, 0));
    QCOMPARE(CommonFuncs.ColorToHtml(0xFF000063u), QStringLiteral("#000000"));
}

void TstColorText::qcolorConversions()
{
    QCOMPARE(ColorToQColor(0x00FF8000u), QColor(0x00, 0x80, 0xFF));
    QCOMPARE(QColorToColor(QColor(0x00, 0x80, 0xFF)), TColor(0x00FF8000u));
    // Alpha is dropped: the top byte of the result stays zero.
    QCOMPARE(QColorToColor(QColor(0x12, 0x34, 0x56, 0x10)), TColor(0x00563412u));
    // clNone gives an invalid QColor, while ColorToHtml prints it as white.
    QVERIFY(!ColorToQColor(clNone).isValid());
}

QTEST_MAIN(TstColorText)
#include "tst_colortext.moc"
