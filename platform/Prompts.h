#pragma once
// The one seam through which the program shows message boxes, common dialogs
// and its own modal dialogs. The default implementation uses Qt's dialogs;
// tests install a scripted implementation that answers without a user.

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

class Prompts {
public:
    enum class Kind { Information, Warning, Error, Confirmation };

    virtual ~Prompts() = default;

    // A message box with the given buttons; returns the button pressed
    // (QMessageBox::Cancel or NoButton when dismissed).
    virtual QMessageBox::StandardButton Message(QWidget* parent, Kind kind, const QString& text,
                                                QMessageBox::StandardButtons buttons);
    // Open dialog with multiple selection; empty when cancelled.
    virtual QStringList OpenFiles(QWidget* parent, const QString& caption, const QString& dir,
                                  const QString& filter);
    // Open dialog for one file; empty when cancelled.
    virtual QString OpenFile(QWidget* parent, const QString& caption, const QString& dir,
                             const QString& filter);
    // Save dialog that asks before overwriting; empty when cancelled.
    virtual QString SaveFile(QWidget* parent, const QString& caption, const QString& fileName,
                             const QString& filter);
    // Colour dialog opened on `initial`; invalid colour when cancelled.
    virtual QColor Color(QWidget* parent, const QColor& initial, bool fullOpen);
    // Font dialog; false when cancelled.
    virtual bool Font(QWidget* parent, QFont* font);
    // Shows one of the program's own dialogs modally; returns QDialog::Accepted or Rejected.
    virtual int Exec(QDialog* dialog);
    // An audible signal.
    virtual void Beep();

    // The prompts in force (the Qt dialogs unless a test installed others).
    static Prompts& Current();
    // Installs `p` (not owned); nullptr restores the default.
    static void Install(Prompts* p);
};

// Shorthands on Prompts::Current().
QMessageBox::StandardButton ShowMessage(QWidget* parent, Prompts::Kind kind, const QString& text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok);
