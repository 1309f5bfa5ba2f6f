/*
 * Builds the insert-colour dialog: 56 clickable swatches and three six-step sliders for red, green
 * and blue, all feeding one "#RRGGBB" code shown in a label beside a preview patch. A swatch click
 * turns its colour into HTML text and hands it to SetColorCode, which paints the preview, stores
 * the text and moves the sliders to match. Each slider move rebuilds the code by replacing only
 * its own two hex digits, then calls SetColorCode again. The code label is the single state that
 * all handlers read and write. Okay and Cancel close the dialog through accept and reject.
 */
#include "markup/ColorForm.h"

#include "markup/ColorPickPanel.h"
#include "markup/CommonFuncs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

TColorForm* ColorForm = nullptr;

namespace {

// Every two-digit component of these swatch codes is one of the kLevels pairs, so each swatch
// matches an exact slider step.
const char* const kRegular[3][10] = {
    {"#330000", "#660000", "#990000", "#CC0000", "#FF0000", "#000033", "#000066", "#000099", "#0000CC", "#0000FF"},
    {"#003300", "#006600", "#009900", "#00CC00", "#00FF00", "#330033", "#660066", "#990099", "#CC00CC", "#FF00FF"},
    {"#333300", "#666600", "#999900", "#CCCC00", "#FFFF00", "#003333", "#006666", "#009999", "#00CCCC", "#00FFFF"},
};
const char* const kOther[2][10] = {
    {"#003366", "#336699", "#6699CC", "#99CCFF", "#663300", "#996633", "#CC9966", "#FFCC99", "#330066", "#663399"},
    {"#9966CC", "#CC99FF", "#336600", "#669933", "#99CC66", "#CCFF99", "#006633", "#339966", "#66CC99", "#99FFCC"},
};
const char* const kGreys[6] = {"#000000", "#333333", "#666666", "#999999", "#CCCCCC", "#FFFFFF"};

// Slider position i stands for kLevels[i]. For example, position 3 gives "99" and position 5 gives
// "FF".
const char* const kLevels[6] = {"00", "33", "66", "99", "CC", "FF"};

// A range of 0..5 with single steps gives one position per kLevels entry. Each bar starts at 0.
QSlider* MakeTrackBar(QWidget* parent, const char* name)
{
    auto* bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(QLatin1String(name));
    bar->setRange(0, 5);
    bar->setPageStep(1);
    bar->setSingleStep(1);
    bar->setValue(0);
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setTickInterval(1);
    return bar;
}

} // namespace

TColorForm::TColorForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ColorForm"));
    setWindowTitle(QStringLiteral("Insert color"));

    auto* top = new QVBoxLayout(this);
    auto* palettes = new QHBoxLayout;
    top->addLayout(palettes);

    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    palettes->addLayout(grid);

    // Swatches are numbered in creation order: regular colours ColorPanel1–30, other colours
    // 31–50, greys 51–56.
    int serial = 0;
    auto makeSwatch = [this, &serial](const char* text) {
        auto* swatch = new TColorPickPanel(this);
        swatch->setObjectName(QStringLiteral("ColorPanel%1").arg(++serial));
        swatch->setFixedSize(21, 21);
        swatch->SetColor(CommonFuncs.HtmlToColor(QLatin1String(text)));
        swatch->SetUseColorDialog(false);
        connect(swatch, &TColorPickPanel::OnClick, this, [this, swatch] { ColorPanelClick(swatch); });
        m_swatches.append(swatch);
        return swatch;
    };

    auto* regularLabel = new QLabel(QStringLiteral("Regular colors:"), this);
    regularLabel->setObjectName(QStringLiteral("RegularColorsLabel"));
    grid->addWidget(regularLabel, 0, 0, 1, 10);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 10; ++col)
            grid->addWidget(makeSwatch(kRegular[row][col]), 1 + row, col);

    auto* otherLabel = new QLabel(QStringLiteral("Other colors:"), this);
    otherLabel->setObjectName(QStringLiteral("OtherColorsLabel"));
    grid->addWidget(otherLabel, 4, 0, 1, 10);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 10; ++col)
            grid->addWidget(makeSwatch(kOther[row][col]), 5 + row, col);

    // The greys stand in a column of their own beside both groups.
    auto* greys = new QVBoxLayout;
    greys->setSpacing(2);
    // A gap the height of the label lines the first grey up with the first row of regular
    // swatches.
    greys->addSpacing(regularLabel->sizeHint().height());
    for (const char* grey : kGreys)
        greys->addWidget(makeSwatch(grey));
    greys->addStretch();
    palettes->addSpacing(8);
    palettes->addLayout(greys);

    auto* mixer = new QHBoxLayout;
    top->addLayout(mixer);
    auto* bars = new QVBoxLayout;
    mixer->addLayout(bars, 1);
    m_red = MakeTrackBar(this, "RedTrackBar");
    m_green = MakeTrackBar(this, "GreenTrackBar");
    m_blue = MakeTrackBar(this, "BlueTrackBar");
    m_red->setAccessibleName(QStringLiteral("Red"));
    m_green->setAccessibleName(QStringLiteral("Green"));
    m_blue->setAccessibleName(QStringLiteral("Blue"));
    bars->addWidget(m_red);
    bars->addWidget(m_green);
    bars->addWidget(m_blue);

    auto* show = new QVBoxLayout;
    mixer->addLayout(show);
    m_colorImage = new QLabel(this);
    m_colorImage->setObjectName(QStringLiteral("ColorImage"));
    m_colorImage->setFixedSize(64, 40);
    m_colorImage->setFrameShape(QFrame::Panel);
    m_colorImage->setFrameShadow(QFrame::Sunken);
    m_colorImage->setLineWidth(1);
    show->addWidget(m_colorImage);
    m_codePanel = new QLabel(QStringLiteral("#FFFFFF"), this);
    m_codePanel->setObjectName(QStringLiteral("CodePanel"));
    m_codePanel->setAlignment(Qt::AlignCenter);
    m_codePanel->setFrameShape(QFrame::Panel);
    m_codePanel->setFrameShadow(QFrame::Sunken);
    m_codePanel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    show->addWidget(m_codePanel);
    // The first preview is taken from the label's starting text.
    ShowPreview(CommonFuncs.HtmlToColor(m_codePanel->text()));

    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    m_okay = new QPushButton(QStringLiteral("Okay"), this);
    m_okay->setObjectName(QStringLiteral("OkayButton"));
    m_okay->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(m_okay);
    buttons->addWidget(m_cancel);
    connect(m_okay, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Every actual change of a bar's position (by the user, or while a written
    // colour text moves the bars) rebuilds the colour text.
    connect(m_red, &QSlider::valueChanged, this, &TColorForm::RedTrackBarChange);
    connect(m_green, &QSlider::valueChanged, this, &TColorForm::GreenTrackBarChange);
    connect(m_blue, &QSlider::valueChanged, this, &TColorForm::BlueTrackBarChange);

    setSizeGripEnabled(false);
    // The fixed-size constraint pins the dialog to its layout's size hint, so it cannot be
    // resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QString TColorForm::ColorCode() const
{
    return m_codePanel->text();
}

void TColorForm::SetColorCode(const QString& text)
{
    // The preview and label are set before the bars because each bar handler reads ColorCode() and
    // must see the new text. Example: with all bars at 0, "#336699" moves red to 1.
    // RedTrackBarChange then rebuilds "#33" + "6699", the same text, and green (2) and blue (3)
    // repeat this in turn.
    ShowPreview(CommonFuncs.HtmlToColor(text));
    m_codePanel->setText(text);
    // Each setValue that changes a position re-enters here with the rebuilt
    // text before the next bar is set.
    m_red->setValue(TextToLevel(text.mid(1, 2)));
    m_green->setValue(TextToLevel(text.mid(3, 2)));
    m_blue->setValue(TextToLevel(text.mid(5, 2)));
}

QString TColorForm::LevelToText(int level)
{
    // A level outside the slider's 0..5 range falls back to "00".
    if (level < 0 || level > 5)
        return QStringLiteral("00");
    return QLatin1String(kLevels[level]);
}

// This is an exact, case-sensitive match against kLevels. Any other pair, such as "cc" or "80",
// gives level 0.
int TColorForm::TextToLevel(const QString& text)
{
    for (int i = 0; i < 6; ++i)
        if (text == QLatin1String(kLevels[i]))
            return i;
    return 0;
}

void TColorForm::ShowPreview(TColor color)
{
    // The size is raised to at least 1×1 so the pixmap is never null, even when the contents area
    // has no size.
    QPixmap picture(m_colorImage->contentsRect().size().expandedTo(QSize(1, 1)));
    picture.fill(ColorToQColor(color));
    m_colorImage->setPixmap(picture);
}

void TColorForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Okay takes the focus on every showing, not only the first.
    m_okay->setFocus(Qt::OtherFocusReason);
}

void TColorForm::ColorPanelClick(TColorPickPanel* swatch)
{
    SetColorCode(CommonFuncs.ColorToHtml(swatch->Color()));
}

void TColorForm::RedTrackBarChange()
{
    const QString c = ColorCode();
    // mid(3, 4) keeps the green and blue digits. For example, "#336699" with red at 5 becomes
    // "#FF6699".
    SetColorCode(QLatin1Char('#') + LevelToText(m_red->value()) + c.mid(3, 4));
}

void TColorForm::GreenTrackBarChange()
{
    const QString c = ColorCode();
    // The new green pair goes between the kept "#RR" and the kept blue pair.
    SetColorCode(c.left(3) + LevelToText(m_green->value()) + c.mid(5, 2));
}

void TColorForm::BlueTrackBarChange()
{
    const QString c = ColorCode();
    // left(5) keeps "#RRGG", and the blue pair is appended.
    SetColorCode(c.left(5) + LevelToText(m_blue->value()));
}
