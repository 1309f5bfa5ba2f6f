/*
 * Implements the default Qt dialogs and the switch between them and an installed replacement.
 * Current returns the object Install last set, or a file-static default when none is set.
 * ShowMessage goes through Current, so an installed subclass answers its calls instead of a user.
 */
#include "platform/Prompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>

namespace {
Prompts g_default;
Prompts* g_current = nullptr;

// The application's display name when one is set, else a fixed fallback title.
QString Title()
{
    const QString name = QApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Tarnwick 3.0") : name;
}
} // namespace

QMessageBox::StandardButton Prompts::Message(QWidget* parent, Kind kind, const QString& text,
                                             QMessageBox::StandardButtons buttons)
{
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (kind) {
    case Kind::Information: icon = QMessageBox::Information; break;
    case Kind::Warning: icon = QMessageBox::Warning; break;
    case Kind::Error: icon = QMessageBox::Critical; break;
    case Kind::Confirmation: icon = QMessageBox::Question; break;
    }
    // The Kind only picks the icon; every box gets the same title.
    QMessageBox box(icon, Title(), text, buttons, parent);
    const int r = box.exec();
    // With standard buttons, QMessageBox::exec returns the pressed button's value, so the cast
    // maps it directly.
    return static_cast<QMessageBox::StandardButton>(r);
}

QStringList Prompts::OpenFiles(QWidget* parent, const QString& caption, const QString& dir,
                               const QString& filter)
{
    return QFileDialog::getOpenFileNames(parent, caption, dir, filter);
}

QString Prompts::OpenFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString Prompts::SaveFile(QWidget* parent, const QString& caption, const QString& fileName,
                          const QString& filter)
{
    // QFileDialog asks before overwriting unless told otherwise.
    return QFileDialog::getSaveFileName(parent, caption, fileName, filter);
}

QColor Prompts::Color(QWidget* parent, const QColor& initial, bool fullOpen)
{
    QColorDialog dlg(initial, parent);
    // Qt's dialog always shows its custom-colour area; fullOpen is kept for callers' intent.
    Q_UNUSED(fullOpen);
    if (dlg.exec() != QDialog::Accepted)
        return QColor();
    return dlg.selectedColor();
}

// font must not be null; it is changed only when the user accepts and keeps its value on cancel.
bool Prompts::Font(QWidget* parent, QFont* font)
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, *font, parent);
    if (ok)
        *font = f;
    return ok;
}

// dialog must not be null.
int Prompts::Exec(QDialog* dialog)
{
    return dialog->exec();
}

void Prompts::Beep()
{
    QApplication::beep();
}

Prompts& Prompts::Current()
{
    return g_current ? *g_current : g_default;
}

// The pointer is not owned and must stay valid until it is replaced or reset with nullptr, since
// Current keeps handing it out.
void Prompts::Install(Prompts* p)
{
    g_current = p;
}

QMessageBox::StandardButton ShowMessage(QWidget* parent, Prompts::Kind kind, const QString& text,
                                        QMessageBox::StandardButtons buttons)
{
    return Prompts::Current().Message(parent, kind, text, buttons);
}
