#pragma once
// Small windows of the shell: go to line, tip of the day, splash, and the
// frame used for dialogs whose content is not built yet.

#include <QDialog>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TSyntaxModule;

class TGoToLineForm : public QDialog {
    Q_OBJECT
public:
    explicit TGoToLineForm(QWidget* parent = nullptr);
    // The line typed, or -1 after telling the user it is not a number.
    int LineNumber();
    // The conversion alone: optional sign, decimal or "$" hexadecimal.
    static bool ParseInteger(const QString& text, int* value);
    QLineEdit* LineNumberEdit() const { return m_edit; }
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* m_edit;
};

class TTipForm : public QDialog {
    Q_OBJECT
public:
    TTipForm(TSyntaxModule* module, QWidget* parent = nullptr);
    static const QStringList& Tips();
    int TipIndex = 0;
    QLabel* TipLabel() const { return m_tip; }
    QCheckBox* ShowCheckBox() const { return m_show; }
    void FormShow();
    void NextButtonClick();
    void ShowCheckBoxClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TSyntaxModule* m_module;
    QLabel* m_tip;
    QCheckBox* m_show;
    QPushButton* m_close;
};

class TSplashForm : public QWidget {
    Q_OBJECT
public:
    explicit TSplashForm(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPoint m_dragFrom;
};

// A named dialog with its caption and a Close button, standing for a window
// that is created at start but whose content comes with its own feature.
class TFormShell : public QDialog {
    Q_OBJECT
public:
    TFormShell(const QString& className, const QString& instanceName, const QString& caption,
               QWidget* parent = nullptr);
    const QString& ClassName() const { return m_className; }

private:
    QString m_className;
};
