// The colour swatch: click rules (enabled flag, the system colour dialog
// answered by script, cancel) and how it draws in each state.

#include "markup/ColorPickPanel.h"
#include "markup/CommonFuncs.h"

#include "common/ScriptedPrompts.h"

#include <QApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Also records what each colour dialog was opened with.
QImage Picture(TColorPickPanel& swatch)
{
    // grab renders the widget into an image even when it is not shown, so each drawn state can be
    // checked pixel by pixel at 21×21.
    return swatch.grab().toImage();
}

QColor Center(const QImage& image)
{
    // The centre pixel, (10,10) in a 21×21 image, lies inside every frame, so it always shows the
    // fill.
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

// Each slot builds its own swatch. Where a slot creates a ScriptedPrompts, colorAnswers queues
// what the colour dialog returns, and colorInitials and colorFullOpen record each opening.
class TstColorPickPanel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void defaults();
    void clickRaisesOnClick_data();
    void clickRaisesOnClick();
    void disabledIgnoresClicks();
    void colorDialogConfirmed();
    void colorDialogCancelled();
    void drawing();

private:
    // Kept so that tests can compare pixels against the same role colours the swatch draws with.
    QPalette m_palette;
};

void TstColorPickPanel::initTestCase()
{
    // Distinct frame and face colours make the drawing checkable.
    m_palette = QApplication::palette();
    // initTestCase runs once before the other slots, so every test draws with these three colours,
    // which differ so that the face, the light frame and the dark frame can be told apart.
    m_palette.setColor(QPalette::Button, QColor(0xD4, 0xD0, 0xC8));
    m_palette.setColor(QPalette::Light, QColor(0xFE, 0xFE, 0xFE));
    m_palette.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x80));
    QApplication::setPalette(m_palette);
}

void TstColorPickPanel::defaults()
{
    TColorPickPanel swatch;
    QCOMPARE(swatch.size(), QSize(21, 21));
    QCOMPARE(swatch.sizeHint(), QSize(21, 21));
    QVERIFY(swatch.Enabled());
    QVERIFY(!swatch.UseColorDialog());
    QVERIFY(!swatch.ColorDialog());
    // The policy is tested by flag because policies combine flags; the swatch needs Tab focus so
    // that key clicks reach it.
    QVERIFY(swatch.focusPolicy() & Qt::TabFocus);
}

// The dialog opens only when both flags are set; with either flag alone the swatch acts as a plain
// one.
void TstColorPickPanel::clickRaisesOnClick_data()
{
    QTest::addColumn<bool>("useColorDialog");
    QTest::addColumn<bool>("colorDialog");
    QTest::newRow("plain") << false << false;
    QTest::newRow("dialog flag without dialog") << true << false;
    QTest::newRow("dialog without flag") << false << true;
}

void TstColorPickPanel::clickRaisesOnClick()
{
    QFETCH(bool, useColorDialog);
    QFETCH(bool, colorDialog);
    ScriptedPrompts prompts;
    TColorPickPanel swatch;
    // TColor keeps red in the low byte, so 0x00336699 is the colour #996633.
    swatch.SetColor(0x00336699u);
    swatch.SetUseColorDialog(useColorDialog);
    swatch.SetColorDialog(colorDialog);
    swatch.show();
    QVERIFY(QTest::qWaitForWindowExposed(&swatch));
    QSignalSpy spy(&swatch, &TColorPickPanel::OnClick);

    QTest::mouseClick(&swatch, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    // Space and Return count as clicks, just like a left mouse click; a right click does not.
    QTest::keyClick(&swatch, Qt::Key_Space);
    QCOMPARE(spy.count(), 2);
    QTest::keyClick(&swatch, Qt::Key_Return);
    QCOMPARE(spy.count(), 3);
    QTest::mouseClick(&swatch, Qt::RightButton);
    QCOMPARE(spy.count(), 3);
    // A press that is released outside the swatch is no click.
    QTest::mousePress(&swatch, Qt::LeftButton);
    // (40,40) lies outside the 21×21 swatch.
    QTest::mouseRelease(&swatch, Qt::LeftButton, {}, QPoint(40, 40));
    QCOMPARE(spy.count(), 3);

    // No row opened the dialog, and the colour is unchanged.
    QVERIFY(prompts.colorInitials.isEmpty());
    QCOMPARE(swatch.Color(), TColor(0x00336699u));
}

void TstColorPickPanel::disabledIgnoresClicks()
{
    ScriptedPrompts prompts;
    // The answer is queued to show that while the swatch is disabled nothing reaches the dialog.
    prompts.colorAnswers.enqueue(QColor(1, 2, 3));
    TColorPickPanel swatch;
    swatch.SetColor(0x000000FFu);
    swatch.SetUseColorDialog(true);
    swatch.SetColorDialog(true);
    // SetEnabled sets the swatch's own flag, not QWidget's enabled state, as the later check
    // shows.
    swatch.SetEnabled(false);
    swatch.show();
    QVERIFY(QTest::qWaitForWindowExposed(&swatch));
    QSignalSpy spy(&swatch, &TColorPickPanel::OnClick);

    QTest::mouseClick(&swatch, Qt::LeftButton);
    QTest::keyClick(&swatch, Qt::Key_Space);
    QCOMPARE(spy.count(), 0);
    QVERIFY(prompts.colorInitials.isEmpty());
    QCOMPARE(swatch.Color(), TColor(0x000000FFu));
    // The widget itself stays enabled: it still takes the mouse.
    QVERIFY(swatch.isEnabled());

    // Once re-enabled, the same click opens the dialog once and raises OnClick.
    swatch.SetEnabled(true);
    QTest::mouseClick(&swatch, Qt::LeftButton);
    QCOMPARE(prompts.colorInitials.size(), 1);
    QCOMPARE(spy.count(), 1);
}

void TstColorPickPanel::colorDialogConfirmed()
{
    ScriptedPrompts prompts;
    // The answer #0A141E is stored as the TColor 0x001E140A, with red in the low byte.
    prompts.colorAnswers.enqueue(QColor(0x0A, 0x14, 0x1E));
    TColorPickPanel swatch;
    swatch.SetColor(0x00FF8000u);
    swatch.SetUseColorDialog(true);
    swatch.SetColorDialog(true);
    swatch.show();
    QVERIFY(QTest::qWaitForWindowExposed(&swatch));

    TColor colorSeenByOnClick = 0;
    // Reading the colour inside an OnClick handler shows that the swatch stores the dialog's
    // answer before it raises the signal.
    connect(&swatch, &TColorPickPanel::OnClick, &swatch, [&] { colorSeenByOnClick = swatch.Color(); });
    QSignalSpy spy(&swatch, &TColorPickPanel::OnClick);
    QTest::mouseClick(&swatch, Qt::LeftButton);

    // The dialog opens on the current colour, 0x00FF8000 read as #0080FF, and is asked to open
    // fully.
    QCOMPARE(prompts.colorInitials, QList<QColor>{QColor(0x00, 0x80, 0xFF)});
    QCOMPARE(prompts.colorFullOpen, QList<bool>{true});
    QCOMPARE(swatch.Color(), TColor(0x001E140Au));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(colorSeenByOnClick, TColor(0x001E140Au)); // the owner learns of the new colour
    QCOMPARE(Center(Picture(swatch)), QColor(0x0A, 0x14, 0x1E));

    // A system colour opens the dialog on its resolved value.
    swatch.SetColor(clBtnFace);
    prompts.colorAnswers.enqueue(QColor(0, 0, 0));
    QTest::keyClick(&swatch, Qt::Key_Space);
    // The dialog opens on the Button colour of the palette set in initTestCase, not on the raw
    // system value; the answer, black, then replaces the system colour with plain 0.
    QCOMPARE(prompts.colorInitials.last(), m_palette.color(QPalette::Button));
    QCOMPARE(swatch.Color(), TColor(0));
}

void TstColorPickPanel::colorDialogCancelled()
{
    // A cancelled dialog is still opened once, raises no OnClick and keeps the old colour.
    ScriptedPrompts prompts; // no scripted answer: the dialog is cancelled
    TColorPickPanel swatch;
    swatch.SetColor(0x00FF8000u);
    swatch.SetUseColorDialog(true);
    swatch.SetColorDialog(true);
    swatch.show();
    QVERIFY(QTest::qWaitForWindowExposed(&swatch));
    QSignalSpy spy(&swatch, &TColorPickPanel::OnClick);
    QTest::mouseClick(&swatch, Qt::LeftButton);
    QCOMPARE(prompts.colorInitials.size(), 1);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(swatch.Color(), TColor(0x00FF8000u));
}

void TstColorPickPanel::drawing()
{
    TColorPickPanel swatch;
    swatch.SetColor(0x00FF8000u);
    // 0x00FF8000 read with red in the low byte is RGB 00, 80, FF.
    const QColor own(0x00, 0x80, 0xFF);
    const QColor face = m_palette.color(QPalette::Button);
    const QColor light = m_palette.color(QPalette::Light);
    const QColor dark = m_palette.color(QPalette::Dark);

    QImage image = Picture(swatch);
    QCOMPARE(image.size(), QSize(21, 21));
    // The outer frame is light on its top and left edges and dark on its bottom and right edges.
    QCOMPARE(image.pixelColor(0, 0), light);     // one-pixel 3-D frame
    QCOMPARE(image.pixelColor(20, 20), dark);
    QCOMPARE(image.pixelColor(10, 0), light);
    QCOMPARE(image.pixelColor(0, 10), light);
    QCOMPARE(image.pixelColor(10, 20), dark);
    QCOMPARE(image.pixelColor(20, 10), dark);
    QCOMPARE(image.pixelColor(1, 1), own);       // filled right inside the frame
    QCOMPARE(Center(image), own);

    // Under the mouse an inner frame makes it look raised.
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    // A synthetic enter event sets the hover state without a real mouse. The raised look adds an
    // inner frame at pixels 1 and 19, so the fill starts at pixel 2.
    QApplication::sendEvent(&swatch, &enter);
    QVERIFY(swatch.Hovered());
    image = Picture(swatch);
    QCOMPARE(image.pixelColor(1, 1), light);
    QCOMPARE(image.pixelColor(19, 19), dark);
    QCOMPARE(image.pixelColor(2, 2), own);
    QCOMPARE(Center(image), own);

    // Disabled: plain frame, button face instead of its colour, even under the mouse.
    swatch.SetEnabled(false);
    // While disabled, the swatch draws only the outer frame and fills with the button face, even
    // though it is still hovered.
    image = Picture(swatch);
    QCOMPARE(image.pixelColor(0, 0), light);
    QCOMPARE(image.pixelColor(20, 20), dark);
    QCOMPARE(image.pixelColor(1, 1), face);
    QCOMPARE(Center(image), face);
    QCOMPARE(swatch.Color(), TColor(0x00FF8000u)); // its colour is kept

    QEvent leave(QEvent::Leave);
    // The leave event alone clears the hover; once re-enabled, the fill is back at pixel 1 with no
    // inner frame.
    QApplication::sendEvent(&swatch, &leave);
    swatch.SetEnabled(true);
    QVERIFY(!swatch.Hovered());
    image = Picture(swatch);
    QCOMPARE(image.pixelColor(1, 1), own);
}

QTEST_MAIN(TstColorPickPanel)
#include "tst_colorpickpanel.moc"
