/*
 * Implements the swatch as a framed colour box drawn in paintEvent. A click comes from a
 * left-button release inside the swatch or from Space, Return or Enter while it has focus, and
 * every such click goes through Click. Click emits OnClick directly, or, when both UseColorDialog
 * and ColorDialog are set, first asks Prompts for a colour and emits only if one was chosen. The
 * hover and press flags come from the mouse events; they affect only drawing and the release test.
 */
#include "markup/ColorPickPanel.h"

#include "markup/CommonFuncs.h"
#include "platform/Prompts.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TColorPickPanel::TColorPickPanel(QWidget* parent)
    : QWidget(parent)
{
    // It starts at the 21x21 size that sizeHint also reports. StrongFocus lets Tab and clicks give
    // it focus, so keyPressEvent receives Space and Enter.
    resize(21, 21);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

void TColorPickPanel::SetColor(TColor color)
{
    // An unchanged colour skips the repaint.
    if (m_color == color)
        return;
    m_color = color;
    update();
}

void TColorPickPanel::SetEnabled(bool on)
{
    if (m_enabled == on)
        return;
    m_enabled = on;
    update();
}

void TColorPickPanel::Click()
{
    if (m_enabled) {
        if (m_useColorDialog && m_colorDialog) {
            // A cancelled dialog gives an invalid colour, so the swatch keeps its colour and no
            // OnClick is raised.
            const QColor chosen = Prompts::Current().Color(window(), ColorToQColor(m_color), true);
            if (chosen.isValid()) {
                m_color = QColorToColor(chosen);
                update();
                emit OnClick();
            }
        } else {
            emit OnClick();
        }
    }
    update();
}

void TColorPickPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    const QColor light = ResolveSystemColor(20); // button highlight
    const QColor dark = ResolveSystemColor(16);  // button shadow

    auto frame = [&p](const QRect& box, const QColor& topLeft, const QColor& bottomRight) {
        p.setPen(topLeft);
        p.drawLine(box.topLeft(), box.topRight());
        p.drawLine(box.topLeft(), box.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(box.bottomLeft(), box.bottomRight());
        p.drawLine(box.topRight(), box.bottomRight());
    };

    frame(r, light, dark);
    QRect inside = r.adjusted(1, 1, -1, -1);
    if (!m_enabled) {
        p.fillRect(inside, ResolveSystemColor(15)); // button face
        return;
    }
    // The hover frame is drawn only when the inner box is wider and taller than 2 pixels. The
    // colour area then shrinks by one more pixel on each side.
    if (m_hover && inside.width() > 2 && inside.height() > 2) {
        frame(inside, light, dark);
        inside = inside.adjusted(1, 1, -1, -1);
    }
    const QColor fill = ColorToQColor(m_color);
    // A colour that does not convert to a valid QColor falls back to a system colour.
    p.fillRect(inside, fill.isValid() ? fill : ResolveSystemColor(5));
    if (hasFocus() && inside.width() > 4 && inside.height() > 4) {
        // A dotted focus mark in a contrasting shade.
        QPen pen(fill.isValid() && fill.lightness() < 128 ? Qt::white : Qt::black);
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.drawRect(inside.adjusted(1, 1, -2, -2));
    }
}

void TColorPickPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TColorPickPanel::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a release that follows this widget's own left press counts, and only inside the swatch,
    // so dragging off before letting go cancels the click.
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        event->accept();
        if (rect().contains(event->position().toPoint()))
            Click();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void TColorPickPanel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Any modifier other than the keypad flag passes the key on without a click. Enter on the
        // number pad still clicks.
        if (event->modifiers() & ~Qt::KeypadModifier)
            break;
        event->accept();
        Click();
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void TColorPickPanel::enterEvent(QEnterEvent* event)
{
    m_hover = true;
    update();
    QWidget::enterEvent(event);
}

void TColorPickPanel::leaveEvent(QEvent* event)
{
    m_hover = false;
    update();
    QWidget::leaveEvent(event);
}
