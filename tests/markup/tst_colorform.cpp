// The web-safe colour picker: its controls, the level texts, the snapping of a
// written colour text to the track bars, bar moves, swatch clicks and the
// buttons. The real dialog, offscreen.

#include "markup/ColorForm.h"
#include "markup/ColorPickPanel.h"
#include "markup/CommonFuncs.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

namespace {

// Reads the preview from the centre pixel of the label's pixmap, so the check does not depend on
// anything drawn near the edges; a label with no pixmap gives an invalid QColor, which matches no
// real colour.
QColor PreviewColor(const TColorForm& form)
{
    const QImage image = form.ColorImage()->pixmap().toImage();
    if (image.isNull())
        return QColor();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Bar positions in red, green, blue order, the same order as the two-digit pairs of a #RRGGBB
// text.
QList<int> Bars(const TColorForm& form)
{
    return {form.RedTrackBar()->value(), form.GreenTrackBar()->value(), form.BlueTrackBar()->value()};
}

// Searches the swatches one by one for the one whose colour prints as the given text and returns
// null when none does. ColorToHtml prints upper-case digits, so the text must be upper case to be
// found.
TColorPickPanel* SwatchOf(const TColorForm& form, const QString& text)
{
    for (TColorPickPanel* s : form.Swatches())
        if (CommonFuncs.ColorToHtml(s->Color()) == text)
            return s;
    return nullptr;
}

} // namespace

// Each slot builds its own TColorForm, so no state carries over from one test function to the
// next.
class TstColorForm : public QObject {
    Q_OBJECT
private slots:
    void controls();
    void swatches();
    void levels_data();
    void levels();
    void writeColorCode_data();
    void writeColorCode();
    void barMovesRebuildText();
    void swatchClickSetsCode_data();
    void swatchClickSetsCode();
    void focusAndButtons();
};

// A new form holds the text #FFFFFF and shows a white preview, yet all three bars start at 0; the
// bars and the text are not synced when the form is built.
void TstColorForm::controls()
{
    TColorForm form;
    QCOMPARE(form.objectName(), QStringLiteral("ColorForm"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Insert color"));
    QCOMPARE(form.ColorCode(), QStringLiteral("#FFFFFF"));
    QCOMPARE(form.findChild<QLabel*>("CodePanel"), form.CodePanel());
    QCOMPARE(form.findChild<QLabel*>("ColorImage"), form.ColorImage());
    QCOMPARE(PreviewColor(form), QColor(Qt::white));
    // Each bar has six positions, one for each web-safe level from 00 to FF.
    for (const char* name : {"RedTrackBar", "GreenTrackBar", "BlueTrackBar"}) {
        auto* bar = form.findChild<QSlider*>(name);
        QVERIFY2(bar, name);
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 5);
        QCOMPARE(bar->pageStep(), 1);
        QCOMPARE(bar->value(), 0);
    }
    QCOMPARE(form.findChild<QLabel*>("RegularColorsLabel")->text(), QStringLiteral("Regular colors:"));
    QCOMPARE(form.findChild<QLabel*>("OtherColorsLabel")->text(), QStringLiteral("Other colors:"));
    QCOMPARE(form.OkayButton()->text(), QStringLiteral("Okay"));
    QCOMPARE(form.CancelButton()->text(), QStringLiteral("Cancel"));
    QVERIFY(form.OkayButton()->isDefault());
}

// The order is the form's own: six hues of five steps each, then five runs of four colours whose
// components rise together one level at a time, then six greys from black to white.
void TstColorForm::swatches()
{
    const QStringList expected = QStringLiteral(
        "#330000 #660000 #990000 #CC0000 #FF0000 #000033 #000066 #000099 #0000CC #0000FF "
        "#003300 #006600 #009900 #00CC00 #00FF00 #330033 #660066 #990099 #CC00CC #FF00FF "
        "#333300 #666600 #999900 #CCCC00 #FFFF00 #003333 #006666 #009999 #00CCCC #00FFFF "
        "#003366 #336699 #6699CC #99CCFF #663300 #996633 #CC9966 #FFCC99 #330066 #663399 "
        "#9966CC #CC99FF #336600 #669933 #99CC66 #CCFF99 #006633 #339966 #66CC99 #99FFCC "
        "#000000 #333333 #666666 #999999 #CCCCCC #FFFFFF").split(u' ');
    TColorForm form;
    // 56 = 6 hues × 5 steps + 5 runs × 4 + 6 greys.
    QCOMPARE(form.Swatches().size(), 56);
    QStringList actual;
    for (TColorPickPanel* s : form.Swatches()) {
        actual << CommonFuncs.ColorToHtml(s->Color());
        // No swatch here opens the colour dialog and all start enabled, so a click on one only
        // raises OnClick.
        QVERIFY(!s->UseColorDialog());
        QVERIFY(s->Enabled());
    }
    QCOMPARE(actual, expected);
    QCOMPARE(form.findChildren<TColorPickPanel*>().size(), 56);
}

// Level n prints as the hex value of n × 51, so level 3 gives 153 = 0x99 and level 5 gives 255 =
// 0xFF.
void TstColorForm::levels_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "00";
    QTest::newRow("1") << 1 << "33";
    QTest::newRow("2") << 2 << "66";
    QTest::newRow("3") << 3 << "99";
    QTest::newRow("4") << 4 << "CC";
    QTest::newRow("5") << 5 << "FF";
}

void TstColorForm::levels()
{
    QFETCH(int, level);
    QFETCH(QString, text);
    // Both directions are checked in each row, so 0..5 and the six upper-case texts must map one
    // to one.
    QCOMPARE(TColorForm::LevelToText(level), text);
    QCOMPARE(TColorForm::TextToLevel(text), level);
    // Other indexes give "00"; other texts, lower-case ones included, give 0.
    QCOMPARE(TColorForm::LevelToText(6), QStringLiteral("00"));
    QCOMPARE(TColorForm::LevelToText(-1), QStringLiteral("00"));
    // Adding a character gives a three-character text, which is never a level, so it reads as 0
    // even when the first two characters form a valid pair.
    QCOMPARE(TColorForm::TextToLevel(text.toLower() + u'x'), 0);
    // The match is case-sensitive, so "cc" and "ff" are not levels.
    QCOMPARE(TColorForm::TextToLevel(QStringLiteral("cc")), 0);
    QCOMPARE(TColorForm::TextToLevel(QStringLiteral("ff")), 0);
    QCOMPARE(TColorForm::TextToLevel(QStringLiteral("12")), 0);
    // An empty text also reads as level 0, the same as "00", so the result cannot tell an
    // unreadable pair from a real zero.
    QCOMPARE(TColorForm::TextToLevel(QString()), 0);
}

// The rows show the snapping rule. A written pair that is a level moves its bar to that level. A
// pair that is not a level is kept as written only if its bar already stands at 0. Otherwise the
// bar moves to 0 and the pair is rewritten as 00.
void TstColorForm::writeColorCode_data()
{
    QTest::addColumn<QString>("before"); // web-safe text that places the bars first
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QList<int>>("bars");

    QTest::newRow("web-safe") << "#000000" << "#336699" << "#336699" << QList<int>{1, 2, 3};
    QTest::newRow("all bars 0, not web-safe") << "#000000" << "#123456" << "#123456" << QList<int>{0, 0, 0};
    // Red stands at 3 and "12" reads as level 0, so the red bar moves and its pair becomes 00;
    // green and blue already stand at 0, so 34 and 56 stay, giving #003456.
    QTest::newRow("red bar 3") << "#990000" << "#123456" << "#003456" << QList<int>{0, 0, 0};
    // All three bars leave 5, so every pair is rewritten as 00.
    QTest::newRow("all bars 5") << "#FFFFFF" << "#123456" << "#000000" << QList<int>{0, 0, 0};
    QTest::newRow("mixed") << "#33CC00" << "#12CC56" << "#00CC56" << QList<int>{0, 4, 0};
    QTest::newRow("lower case, bar at 0") << "#000000" << "#cc0000" << "#cc0000" << QList<int>{0, 0, 0};
    // "cc" is not a level, and the red bar leaves 4, so the pair becomes 00.
    QTest::newRow("lower case, bar elsewhere") << "#CC0000" << "#cc0000" << "#000000" << QList<int>{0, 0, 0};
    // Every pair is a level, so the text stays as written whatever the bars held before.
    QTest::newRow("web-safe from elsewhere") << "#FF33CC" << "#00FF66" << "#00FF66" << QList<int>{0, 5, 2};
    QTest::newRow("white") << "#000000" << "#FFFFFF" << "#FFFFFF" << QList<int>{5, 5, 5};
}

void TstColorForm::writeColorCode()
{
    QFETCH(QString, before);
    QFETCH(QString, written);
    QFETCH(QString, result);
    QFETCH(QList<int>, bars);

    TColorForm form;
    // The first write is web-safe, so the form keeps it exactly and moves each bar to the level of
    // its pair.
    form.SetColorCode(before);
    QCOMPARE(form.ColorCode(), before);
    QCOMPARE(Bars(form), (QList<int>{TColorForm::TextToLevel(before.mid(1, 2)), TColorForm::TextToLevel(before.mid(3, 2)),
                                     TColorForm::TextToLevel(before.mid(5, 2))}));

    // The second write is checked three ways: the stored text, the code label and the preview. All
    // three must follow the snapped result, not the written text.
    form.SetColorCode(written);
    QCOMPARE(form.ColorCode(), result);
    QCOMPARE(form.CodePanel()->text(), result);
    QCOMPARE(Bars(form), bars);
    QCOMPARE(PreviewColor(form), ColorToQColor(CommonFuncs.HtmlToColor(result)));
}

void TstColorForm::barMovesRebuildText()
{
    TColorForm form;
    form.SetColorCode(QStringLiteral("#336699"));
    QCOMPARE(Bars(form), (QList<int>{1, 2, 3}));

    // triggerAction moves the bar as a user action would; only the green pair changes, from 66 to
    // FF.
    form.GreenTrackBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    QCOMPARE(form.ColorCode(), QStringLiteral("#33FF99"));
    QCOMPARE(PreviewColor(form), QColor(0x33, 0xFF, 0x99));

    // Keys on a focused bar move it as a user would.
    form.show();
    // Key clicks need a shown, exposed window. Right moves red from level 1 to 2 (33 to 66), and
    // Home sends blue to 0 (99 to 00).
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.RedTrackBar()->setFocus();
    QTest::keyClick(form.RedTrackBar(), Qt::Key_Right);
    QCOMPARE(form.ColorCode(), QStringLiteral("#66FF99"));
    QTest::keyClick(form.BlueTrackBar(), Qt::Key_Home);
    QCOMPARE(form.ColorCode(), QStringLiteral("#66FF00"));
    QCOMPARE(Bars(form), (QList<int>{2, 5, 0}));

    // A bar move keeps the other components as they are written, even
    // when they are not levels.
    form.SetColorCode(QStringLiteral("#0012AB"));
    // From bars 2, 5, 0, the pairs 00 and AB are kept, and only green, which must leave 5, is
    // rewritten.
    QCOMPARE(form.ColorCode(), QStringLiteral("#0000AB")); // green stood at 5 and snapped
    // The same write gives a different result the second time, because the outcome depends on
    // where the bars stood beforehand.
    form.SetColorCode(QStringLiteral("#0012AB"));
    QCOMPARE(form.ColorCode(), QStringLiteral("#0012AB")); // now every bar stands at 0
    // One step takes red from 0 to 1, so only its pair is rewritten, as 33; 12 and AB stay as
    // written.
    form.RedTrackBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(form.ColorCode(), QStringLiteral("#3312AB"));
}

// The bar positions are the levels of each pair, so #996633 gives 3, 2, 1.
void TstColorForm::swatchClickSetsCode_data()
{
    QTest::addColumn<QString>("swatch");
    QTest::addColumn<QList<int>>("bars");
    QTest::newRow("regular") << "#660000" << QList<int>{2, 0, 0};
    QTest::newRow("other") << "#996633" << QList<int>{3, 2, 1};
    QTest::newRow("grey") << "#CCCCCC" << QList<int>{4, 4, 4};
    QTest::newRow("black") << "#000000" << QList<int>{0, 0, 0};
}

void TstColorForm::swatchClickSetsCode()
{
    QFETCH(QString, swatch);
    QFETCH(QList<int>, bars);
    TColorForm form;
    // A non-web-safe start text with all bars at 0 makes sure that the click, not the start state,
    // sets every pair.
    form.SetColorCode(QStringLiteral("#123456"));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    TColorPickPanel* panel = SwatchOf(form, swatch);
    QVERIFY(panel);
    // After the click the form's text, bars and preview must all show the swatch's colour.
    QTest::mouseClick(panel, Qt::LeftButton);
    QCOMPARE(form.ColorCode(), swatch);
    QCOMPARE(Bars(form), bars);
    QCOMPARE(PreviewColor(form), ColorToQColor(CommonFuncs.HtmlToColor(swatch)));
    QVERIFY(form.isVisible()); // a swatch only chooses; it does not close the dialog
}

// Each show must put the focus on Okay. Okay and Return accept the dialog; Cancel and Escape
// reject it and leave the text as it was.
void TstColorForm::focusAndButtons()
{
    TColorForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // focusWidget returns QWidget*, so the button pointer is cast to the same type for QCOMPARE.
    QCOMPARE(form.focusWidget(), static_cast<QWidget*>(form.OkayButton()));
    QTest::mouseClick(form.OkayButton(), Qt::LeftButton);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QVERIFY(!form.isVisible());

    // Shown again, it keeps its text; focus goes back to "Okay" even after
    // the user moved it.
    form.SetColorCode(QStringLiteral("#FF0000"));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.focusWidget(), static_cast<QWidget*>(form.OkayButton()));
    form.BlueTrackBar()->setFocus();
    // The focus was just moved to a bar, so the next show must bring it back to Okay.
    QTest::mouseClick(form.CancelButton(), Qt::LeftButton);
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QCOMPARE(form.ColorCode(), QStringLiteral("#FF0000"));

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.focusWidget(), static_cast<QWidget*>(form.OkayButton()));
    // Escape rejects the QDialog, which hides it, so the dialog must be shown again before the
    // next key.
    QTest::keyClick(&form, Qt::Key_Escape);
    QCOMPARE(form.result(), int(QDialog::Rejected));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Return goes to the widget that has focus, which is Okay after a show, so the dialog is
    // accepted.
    QTest::keyClick(form.focusWidget(), Qt::Key_Return);
    QCOMPARE(form.result(), int(QDialog::Accepted));
}

QTEST_MAIN(TstColorForm)
#include "tst_colorform.moc"
