#pragma once
// The web-safe colour picker: 56 swatches, one track bar per component (the
// six web-safe levels), a preview and the colour text. The colour text is the
// dialog's whole state; callers write ColorCode, show the dialog modally
// (Prompts::Current().Exec) and read ColorCode after OK.

#include "settings/SynHighlighter.h" // TColor

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QSlider;
class TColorPickPanel;

class TColorForm : public QDialog {
    Q_OBJECT
public:
    explicit TColorForm(QWidget* parent = nullptr);

    // The caption of CodePanel.
    QString ColorCode() const;
    // Shows the colour of `text`, makes it the caption and moves the track bars
    // to its components. A bar that moves rebuilds the text with its own level
    // and writes it back before the next bar is set, so a component that is not
    // an upper-case level snaps to "00" unless its bar already stood at 0.
    void SetColorCode(const QString& text);

    // Level index 0..5 to "00", "33", "66", "99", "CC", "FF"; others give "00".
    static QString LevelToText(int level);
    // The exact level text to its index; anything else (even "cc") gives 0.
    static int TextToLevel(const QString& text);

    // Fills the whole preview with `color`.
    void ShowPreview(TColor color);

    QSlider* RedTrackBar() const { return m_red; }
    QSlider* GreenTrackBar() const { return m_green; }
    QSlider* BlueTrackBar() const { return m_blue; }
    QLabel* CodePanel() const { return m_codePanel; }
    QLabel* ColorImage() const { return m_colorImage; }
    QPushButton* OkayButton() const { return m_okay; }
    QPushButton* CancelButton() const { return m_cancel; }
    // The swatches in reading order: the three regular rows, the two other
    // rows, then the greys from top to bottom.
    const QList<TColorPickPanel*>& Swatches() const { return m_swatches; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ColorPanelClick(TColorPickPanel* swatch);
    void RedTrackBarChange();
    void GreenTrackBarChange();
    void BlueTrackBarChange();

    QSlider* m_red = nullptr;
    QSlider* m_green = nullptr;
    QSlider* m_blue = nullptr;
    QLabel* m_codePanel = nullptr;
    QLabel* m_colorImage = nullptr;
    QPushButton* m_okay = nullptr;
    QPushButton* m_cancel = nullptr;
    QList<TColorPickPanel*> m_swatches;
};

// The one picker of the program, created by the main window at start (tests
// set their own). CommonFuncs.ChooseColor shows this instance.
extern TColorForm* ColorForm;
