#pragma once
// A small swatch showing one colour. Clicking it raises OnClick, or first runs
// the system colour dialog when the swatch is set up for that.

#include "settings/SynHighlighter.h" // TColor

#include <QWidget>

class TColorPickPanel : public QWidget {
    Q_OBJECT
public:
    explicit TColorPickPanel(QWidget* parent = nullptr);

    // The colour shown, in the colour value encoding (system colours allowed).
    TColor Color() const { return m_color; }
    void SetColor(TColor color);

    // The swatch's own enabled flag (default true). The widget keeps receiving
    // mouse input either way; the flag governs drawing and clicks only.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool on);

    // With both on, a click runs the system colour dialog (through the Prompts
    // seam, custom-colour area open) on the swatch's colour first.
    bool UseColorDialog() const { return m_useColorDialog; }
    void SetUseColorDialog(bool on) { m_useColorDialog = on; }
    // Whether a system colour dialog is attached to the swatch (default none).
    bool ColorDialog() const { return m_colorDialog; }
    void SetColorDialog(bool attached) { m_colorDialog = attached; }

    // True while the mouse is over the swatch.
    bool Hovered() const { return m_hover; }

    // What a mouse click (or Space / Enter while focused) does.
    void Click();

    QSize sizeHint() const override { return QSize(21, 21); }

signals:
    void OnClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    TColor m_color = 0;
    bool m_enabled = true;
    bool m_useColorDialog = false;
    bool m_colorDialog = false;
    bool m_hover = false;
    bool m_pressed = false;
};
