/*
 * Small dialogs and windows built entirely in their constructors and left hidden until shown: a
 * go-to-line prompt, a tip-of-the-day box, a frameless splash and a plain dialog shell. Each
 * showEvent resets the visible state, so reopening one starts fresh. The go-to-line dialog parses
 * its text with ParseInteger and reports bad input itself. The tip box writes its checkbox
 * straight into the syntax module's settings and saves them at once.
 */
#include "app/Forms.h"

#include "platform/Prompts.h"
#include "settings/SyntaxModule.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include "app/ProgramRandom.h"
#include <QRegion>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

// ---------------------------------------------------------------- go to line

TGoToLineForm::TGoToLineForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("GoToLineForm"));
    setWindowTitle(QStringLiteral("Go to line number"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Line number:"), this);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("LineNumberEdit"));
    label->setBuddy(m_edit);
    row->addWidget(label);
    row->addWidget(m_edit, 1);
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* okay = buttons->addButton(QStringLiteral("Okay"), QDialogButtonBox::AcceptRole);
    okay->setObjectName(QStringLiteral("OkayButton"));
    okay->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The dialog starts hidden; the caller decides when to show it, and every show clears the
    // field (see FormShow).
    hide();
}

void TGoToLineForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormShow runs on every show, not just the first, so an old entry never reappears.
    FormShow();
}

void TGoToLineForm::FormShow()
{
    m_edit->clear();
    m_edit->setFocus();
}

bool TGoToLineForm::ParseInteger(const QString& text, int* value)
{
    // An optional sign comes first, then an optional hex prefix "$" or "0x" in either case, then
    // digits. For example "-$1F" becomes negative, base 16 and "1F", giving -31. A second sign, as
    // in "--5", fails the character check below.
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    int base = 10;
    if (t.startsWith(QLatin1Char('$'))) {
        base = 16;
        t.remove(0, 1);
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t.remove(0, 2);
    }
    // A prefix with nothing after it, such as "0x" or "-", is rejected here.
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (!(c.isDigit() || (base == 16 && QStringLiteral("abcdefABCDEF").contains(c))))
            return false;
    bool ok = false;
    // The parse uses 64 bits so that values just past the int range can be detected below rather
    // than wrapping. Text too long even for 64 bits makes ok false.
    const qint64 magnitude = t.toLongLong(&ok, base);
    if (!ok)
        return false;
    const qint64 v = negative ? -magnitude : magnitude;
    // The range check applies after the sign, so "-2147483648" is accepted while "2147483648" is
    // rejected.
    if (v < INT_MIN || v > INT_MAX)
        return false;
    *value = static_cast<int>(v);
    return true;
}

int TGoToLineForm::LineNumber()
{
    int value = 0;
    // On bad input the error is shown with this dialog as parent, and the caller receives -1.
    if (!ParseInteger(m_edit->text(), &value)) {
        ShowMessage(this, Prompts::Kind::Error, QStringLiteral("You didn't specify a valid line number"),
                    QMessageBox::Ok);
        return -1;
    }
    // A parsed value comes back unchanged, so zero and negative numbers also reach the caller.
    return value;
}

// ---------------------------------------------------------------- tip of the day

const QStringList& TTipForm::Tips()
{
    // The list is built once, on first use, and has 16 entries. Tip indices run from 0 to 15.
    static const QStringList tips = {
        QStringLiteral("For tutorials on how to use Tarnwick, open the Help menu, click Tutorials."),
        QStringLiteral("The quickest way to start a web site is to use the ZoruvAzoz Urozed. Open the Wizards menu and click ZoruvAzoz Urozed 2.0, or press Ctrl+Alt+N to run it."),
        QStringLiteral("Next to a number of menu options is a keyboard shortcut. Use these instead of navigating via the menus for quicker access."),
        QStringLiteral("If you're not sure about what a button is for, open the Help file and click on the \"Buttons\" topic."),
        QStringLiteral("For a detailed explanation of how to use forms, check out the forms tutorial in the tutorials."),
        QStringLiteral("Don't understand something? Try looking for an explanation in the Help file."),
        QStringLiteral("Want to know how to get started in Tarnwick? Check out the Basic Tutorial for a step-by-step guide to making web pages in Tarnwick 3.0."),
        QStringLiteral("Make use of the tools menu! Put your frequently used image editor, HTML reference, or browser there."),
        QStringLiteral("The button with the picture of the open door on it is an exit button. Use it as a shortcut to quit."),
        QStringLiteral("You can change the syntax coloring of the current document by opening the View menu and clicking on the syntax you want."),
        QStringLiteral("You can set Tarnwick to open fullscreen by opening the options dialog and checking the \"Show fullscreen on startup\" option."),
        QStringLiteral("If you don't know what a button on one of the toolbars is for, hold the mouse over the button for a couple of seconds, and a hint will show up showing the button's function."),
        QStringLiteral("All Tarnwick 3.0's options are set via the Tools menu, under Options."),
        QStringLiteral("There are three ways to select text. Normal selection works the way most people are used to; Column selection selects columns of text, making it easy to select a rectangular block of text that doesn't reach the end of the line; and Line selection, which only selects whole lines."),
        QStringLiteral("To create a hyperlink from something you have written, select it, and click the hyperlink button or press F6. This will open the hyperlink dialog with your text in it. If you change the text, your change will be made to the original text."),
        QStringLiteral("Bookmarks are useful for inserting reference points in your document as you work. Type <Ctrl>+<Shift>+<N>, where N is a number from 1 to 9, to set or unset a bookmark. Then type <Ctrl>+<N>, where N is the number of the bookmark you set, to go to that bookmark."),
    };
    return tips;
}

TTipForm::TTipForm(TSyntaxModule* module, QWidget* parent)
    : QDialog(parent)
    , m_module(module)
{
    setObjectName(QStringLiteral("TipForm"));
    setWindowTitle(QStringLiteral("Tip of the day"));
    auto* layout = new QVBoxLayout(this);
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    auto* panelLayout = new QHBoxLayout(panel);
    auto* bulb = new QLabel(panel);
    bulb->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(40, 40));
    bulb->setAlignment(Qt::AlignTop);
    auto* textColumn = new QVBoxLayout;
    auto* heading = new QLabel(QStringLiteral("Did you know?"), panel);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    m_tip = new QLabel(panel);
    m_tip->setObjectName(QStringLiteral("TipLabel"));
    m_tip->setWordWrap(true);
    // Plain text format keeps characters such as "<Ctrl>" in the bookmark tip from being read as
    // markup.
    m_tip->setTextFormat(Qt::PlainText);
    m_tip->setMinimumSize(320, 90);
    m_tip->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    textColumn->addWidget(heading);
    textColumn->addWidget(m_tip, 1);
    panelLayout->addWidget(bulb);
    panelLayout->addLayout(textColumn, 1);
    layout->addWidget(panel, 1);

    auto* bottom = new QHBoxLayout;
    m_show = new QCheckBox(QStringLiteral("Show tips on startup"), this);
    m_show->setObjectName(QStringLiteral("ShowCheckBox"));
    // The checkbox starts checked on each construction; it is not read back from
    // m_module->ShowTips.
    m_show->setChecked(true);
    auto* next = new QPushButton(QStringLiteral("Next Tip"), this);
    next->setObjectName(QStringLiteral("NextButton"));
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("CloseButton"));
    m_close->setDefault(true);
    bottom->addWidget(m_show);
    bottom->addStretch(1);
    bottom->addWidget(next);
    bottom->addWidget(m_close);
    layout->addLayout(bottom);

    connect(next, &QPushButton::clicked, this, &TTipForm::NextButtonClick);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    // clicked fires only on user action, so setChecked in the constructor does not trigger a save.
    connect(m_show, &QCheckBox::clicked, this, &TTipForm::ShowCheckBoxClick);
    hide();
}

void TTipForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TTipForm::FormShow()
{
    // Each showing starts at an index drawn from ProgramRandom bounded by the number of tips, then
    // Close takes focus so Enter dismisses the box.
    TipIndex = static_cast<int>(ProgramRandom().bounded(Tips().size()));
    m_tip->setText(Tips().at(TipIndex));
    m_close->setFocus();
}

void TTipForm::NextButtonClick()
{
    // Next Tip steps forward and wraps, e.g. index 15 goes to 0 with 16 tips.
    TipIndex = (TipIndex + 1) % Tips().size();
    m_tip->setText(Tips().at(TipIndex));
}

void TTipForm::ShowCheckBoxClick()
{
    // The new value is written to the module and saved immediately. A failed save is reported, and
    // the checkbox keeps its new state.
    m_module->ShowTips = m_show->isChecked();
    try {
        m_module->SaveSettings();
    } catch (const std::exception& e) {
        ShowMessage(this, Prompts::Kind::Error, QString::fromUtf8(e.what()));
    }
}

// ---------------------------------------------------------------- splash

TSplashForm::TSplashForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    setFixedSize(385, 192);
    setCursor(Qt::WaitCursor);
    // The outline: a rectangle with rounded corners, as nine strips.
    static const int strips[9][4] = {{5, 0, 379, 1},   {3, 1, 381, 2},     {2, 2, 382, 3},
                                     {1, 3, 383, 5},   {0, 5, 384, 187},   {1, 187, 383, 189},
                                     {2, 189, 382, 190}, {3, 190, 381, 191}, {5, 191, 379, 192}};
    QRegion region;
    // The strips use exclusive end corners, so one is subtracted to build QRect's inclusive
    // corners. For example {0, 5, 384, 187} covers x 0 to 383 and y 5 to 186. Narrower strips at
    // the top and bottom cut the corners, and the mask makes the area outside the union
    // transparent to drawing and clicks.
    for (const auto& r : strips)
        region += QRect(QPoint(r[0], r[1]), QPoint(r[2] - 1, r[3] - 1));
    setMask(region);
    hide();
}

void TSplashForm::showEvent(QShowEvent* event)
{
    // Centred on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QWidget::showEvent(event);
}

void TSplashForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0x1F, 0x3A, 0x68));
    g.setColorAt(1, QColor(0x0B, 0x14, 0x2A));
    // A vertical gradient fills the whole widget, top colour to bottom colour, before the text is
    // drawn over it.
    p.fillRect(rect(), g);
    p.setPen(QColor(0xF2, 0xC1, 0x4E));
    QFont f = font();
    f.setPointSize(26);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 40, width(), 60), Qt::AlignCenter, QStringLiteral("Tarnwick 3.0"));
    f.setPointSize(10);
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(0xDD, 0xE6, 0xF5));
    p.drawText(QRect(0, 110, width(), 24), Qt::AlignCenter, QStringLiteral("Kestrova"));
    p.drawText(QRect(0, 150, width(), 24), Qt::AlignCenter, QStringLiteral("Loading..."));
}

void TSplashForm::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragFrom = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void TSplashForm::mouseMoveEvent(QMouseEvent* event)
{
    // Moving while the left button is held keeps that offset, so the frameless splash can be
    // dragged without jumping.
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - m_dragFrom);
}

// ---------------------------------------------------------------- shells

TFormShell::TFormShell(const QString& className, const QString& instanceName, const QString& caption,
                       QWidget* parent)
    : QDialog(parent)
    , m_className(className)
{
    // The dialog is identified by the instance name as its objectName, while the class name is
    // kept separately in m_className.
    setObjectName(instanceName);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so it dismisses the shell through reject().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    hide();
}
