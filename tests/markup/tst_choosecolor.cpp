// The colour choice behind every colour swatch of the tag dialogs: the web-safe
// picker or the system colour dialog, as the "WebSafeColor" setting says, with
// both controls changing only when the user confirms.

#include "markup/ColorForm.h"
#include "markup/ColorPickPanel.h"
#include "markup/CommonFuncs.h"
#include "settings/SyntaxModule.h"

#include "common/ScriptedPrompts.h"

#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Finds the picker swatch whose colour, written as an HTML code, equals text; returns null if
// there is none.
TColorPickPanel* SwatchOf(TColorForm* form, const QString& text)
{
    for (TColorPickPanel* s : form->Swatches())
        if (CommonFuncs.ColorToHtml(s->Color()) == text)
            return s;
    return nullptr;
}

} // namespace

// Tests CommonFuncs.ChooseColor on a swatch and a caption label. ScriptedPrompts answers the
// picker form or the system colour dialog and records what was shown.
class TstChooseColor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void webSafeConfirmed();
    void webSafeCancelled();
    void webSafeSnapsUnlistedColour();
    void webSafeWithoutSharedPicker();
    void systemDialogConfirmed();
    void systemDialogCancelled();

private:
    // Directory given to the settings through TARNWICK_CONFIG_HOME.
    QTemporaryDir m_config;
    std::unique_ptr<TSyntaxModule> m_settings;
    std::unique_ptr<TColorForm> m_form;
    QWidget* m_owner = nullptr;
    TColorPickPanel* m_swatch = nullptr;
    QLabel* m_code = nullptr;
};

// The variable is set before the settings object is made and loaded, and the object is then
// published through the global SyntaxModule.
void TstChooseColor::initTestCase()
{
    QVERIFY(m_config.isValid());
    qputenv("TARNWICK_CONFIG_HOME", m_config.path().toLocal8Bit());
    m_settings = std::make_unique<TSyntaxModule>();
    m_settings->LoadSettings();
    SyntaxModule = m_settings.get();
    // A fresh configuration chooses with the web-safe picker.
    QVERIFY(SyntaxModule->WebSafeColor);
}

void TstChooseColor::cleanupTestCase()
{
    // The global is cleared before the object it points to is destroyed.
    SyntaxModule = nullptr;
    m_settings.reset();
}

// Each test gets a fresh picker as the global ColorForm, plus a swatch and caption showing
// #336699. WebSafeColor is set back to true because the system-dialog tests turn it off.
void TstChooseColor::init()
{
    m_form = std::make_unique<TColorForm>();
    ColorForm = m_form.get();
    m_owner = new QWidget;
    m_swatch = new TColorPickPanel(m_owner);
    m_code = new QLabel(m_owner);
    m_swatch->SetColor(CommonFuncs.HtmlToColor(QStringLiteral("#336699")));
    m_code->setText(QStringLiteral("#336699"));
    SyntaxModule->WebSafeColor = true;
}

void TstChooseColor::cleanup()
{
    // Deleting the owner also deletes the swatch and label it parents.
    delete m_owner;
    m_owner = nullptr;
    ColorForm = nullptr;
    m_form.reset();
}

void TstChooseColor::webSafeConfirmed()
{
    ScriptedPrompts prompts;
    QString codeWhenShown;
    // The script records the code the form shows, clicks the #CC9966 swatch, moves blue to its
    // maximum, which gives #CC99FF, and confirms.
    prompts.dialogAnswers.enqueue([&](QDialog* dialog) {
        auto* form = qobject_cast<TColorForm*>(dialog);
        if (!form)
            return int(QDialog::Rejected);
        codeWhenShown = form->ColorCode();
        QTest::mouseClick(SwatchOf(form, QStringLiteral("#CC9966")), Qt::LeftButton);
        form->BlueTrackBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        return int(QDialog::Accepted);
    });

    CommonFuncs.ChooseColor(m_swatch, m_code);

    QCOMPARE(prompts.dialogsShown, QStringList{QStringLiteral("ColorForm")});
    QCOMPARE(codeWhenShown, QStringLiteral("#336699")); // written before showing
    QCOMPARE(m_code->text(), QStringLiteral("#CC99FF"));
    QCOMPARE(m_swatch->Color(), CommonFuncs.HtmlToColor(QStringLiteral("#CC99FF")));
    // No system colour dialog was opened.
    QVERIFY(prompts.colorInitials.isEmpty());
}

void TstChooseColor::webSafeCancelled()
{
    ScriptedPrompts prompts;
    // Changes the form's code and then cancels, so neither control may change.
    prompts.dialogAnswers.enqueue([](QDialog* dialog) {
        auto* form = qobject_cast<TColorForm*>(dialog);
        if (form)
            form->SetColorCode(QStringLiteral("#FF0000"));
        return int(QDialog::Rejected);
    });

    CommonFuncs.ChooseColor(m_swatch, m_code);

    QCOMPARE(prompts.dialogsShown.size(), 1);
    QCOMPARE(m_code->text(), QStringLiteral("#336699"));
    QCOMPARE(m_swatch->Color(), CommonFuncs.HtmlToColor(QStringLiteral("#336699")));
    // The picker keeps its state for the next showing.
    QCOMPARE(ColorForm->ColorCode(), QStringLiteral("#FF0000"));
}

void TstChooseColor::webSafeSnapsUnlistedColour()
{
    // The picker's bars still stand where an earlier choice left them, so a
    // caption that is not web-safe snaps as the picker's rules say.
    ColorForm->SetColorCode(QStringLiteral("#990000"));
    m_code->setText(QStringLiteral("#123456"));
    m_swatch->SetColor(CommonFuncs.HtmlToColor(QStringLiteral("#123456")));
    ScriptedPrompts prompts;
    prompts.dialogAnswers.enqueue([](QDialog*) { return int(QDialog::Accepted); });

    CommonFuncs.ChooseColor(m_swatch, m_code);

    // The caption and swatch take the snapped colour, not the one they had.
    QCOMPARE(m_code->text(), QStringLiteral("#003456"));
    QCOMPARE(m_swatch->Color(), CommonFuncs.HtmlToColor(QStringLiteral("#003456")));
}

// With no shared picker, a form is still shown, starting from the caption's #336699. Green at its
// minimum then gives #330099.
void TstChooseColor::webSafeWithoutSharedPicker()
{
    ColorForm = nullptr;
    ScriptedPrompts prompts;
    prompts.dialogAnswers.enqueue([](QDialog* dialog) {
        auto* form = qobject_cast<TColorForm*>(dialog);
        if (!form || form->ColorCode() != QStringLiteral("#336699"))
            return int(QDialog::Rejected);
        form->GreenTrackBar()->triggerAction(QAbstractSlider::SliderToMinimum);
        return int(QDialog::Accepted);
    });

    CommonFuncs.ChooseColor(m_swatch, m_code);

    QCOMPARE(prompts.dialogsShown, QStringList{QStringLiteral("ColorForm")});
    QCOMPARE(m_code->text(), QStringLiteral("#330099"));
    QCOMPARE(m_swatch->Color(), CommonFuncs.HtmlToColor(QStringLiteral("#330099")));
}

// With WebSafeColor off, the system dialog opens fully, starting from the swatch's colour, and no
// picker form is shown.
void TstChooseColor::systemDialogConfirmed()
{
    SyntaxModule->WebSafeColor = false;
    ScriptedPrompts prompts;
    prompts.colorAnswers.enqueue(QColor(0x12, 0x34, 0x5A));

    CommonFuncs.ChooseColor(m_swatch, m_code);

    QCOMPARE(prompts.colorInitials, QList<QColor>{QColor(0x33, 0x66, 0x99)});
    QCOMPARE(prompts.colorFullOpen, QList<bool>{true});
    QVERIFY(prompts.dialogsShown.isEmpty());
    // QColor(0x12, 0x34, 0x5A) is stored as 0x005A3412, with red in the low byte and blue in the
    // third.
    QCOMPARE(m_swatch->Color(), TColor(0x005A3412u));
    QCOMPARE(m_code->text(), QStringLiteral("#12345A"));
}

// With no queued answer, the system dialog counts as cancelled.
void TstChooseColor::systemDialogCancelled()
{
    SyntaxModule->WebSafeColor = false;
    ScriptedPrompts prompts; // no answer: cancelled

    CommonFuncs.ChooseColor(m_swatch, m_code);

    QCOMPARE(prompts.colorInitials.size(), 1);
    QCOMPARE(m_swatch->Color(), CommonFuncs.HtmlToColor(QStringLiteral("#336699")));
    QCOMPARE(m_code->text(), QStringLiteral("#336699"));
}

QTEST_MAIN(TstChooseColor)
#include "tst_choosecolor.moc"
