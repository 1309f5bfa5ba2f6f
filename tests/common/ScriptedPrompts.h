#pragma once
// Prompts answered by script: each call takes the next queued answer of its
// kind and records what was asked. An unexpected prompt fails loudly.

#include "platform/Prompts.h"

#include <QDialog>
#include <QQueue>
#include <QStringList>
#include <functional>
#include <stdexcept>

class ScriptedPrompts : public Prompts {
public:
    struct Asked {
        Kind kind;
        QString text;
        QMessageBox::StandardButtons buttons;
    };

    ScriptedPrompts() { Prompts::Install(this); }
    ~ScriptedPrompts() override { Prompts::Install(nullptr); }

    QQueue<QMessageBox::StandardButton> messageAnswers;
    QQueue<QStringList> openAnswers;
    QQueue<QString> saveAnswers;
    QQueue<QColor> colorAnswers;
    // Each runs against the dialog and returns its result (Accepted / Rejected).
    QQueue<std::function<int(QDialog*)>> dialogAnswers;

    QList<Asked> messages;
    QStringList saveCaptions;     // the file name proposed to each save dialog
    QStringList dialogsShown;     // objectName of each dialog shown
    QList<QColor> colorInitials;  // the colour each colour dialog opened on
    QList<bool> colorFullOpen;
    int beeps = 0;

    QMessageBox::StandardButton Message(QWidget*, Kind kind, const QString& text,
                                        QMessageBox::StandardButtons buttons) override
    {
        messages.append({kind, text, buttons});
        if (messageAnswers.isEmpty()) {
            // An unscripted information or error box is just acknowledged.
            if (buttons == QMessageBox::Ok || buttons == QMessageBox::NoButton)
                return QMessageBox::Ok;
            throw std::runtime_error("unscripted question: " + text.toStdString());
        }
        return messageAnswers.dequeue();
    }
    QStringList OpenFiles(QWidget*, const QString&, const QString&, const QString&) override
    {
        return openAnswers.isEmpty() ? QStringList() : openAnswers.dequeue();
    }
    QString OpenFile(QWidget*, const QString&, const QString&, const QString&) override
    {
        return openAnswers.isEmpty() ? QString() : openAnswers.dequeue().value(0);
    }
    QString SaveFile(QWidget*, const QString&, const QString& fileName, const QString&) override
    {
        saveCaptions.append(fileName);
        return saveAnswers.isEmpty() ? QString() : saveAnswers.dequeue();
    }
    QColor Color(QWidget*, const QColor& initial, bool fullOpen) override
    {
        colorInitials << initial;
        colorFullOpen << fullOpen;
        return colorAnswers.isEmpty() ? QColor() : colorAnswers.dequeue();
    }
    bool Font(QWidget*, QFont*) override { return false; }
    int Exec(QDialog* dialog) override
    {
        dialogsShown.append(dialog->objectName());
        if (dialogAnswers.isEmpty())
            return QDialog::Rejected;
        return dialogAnswers.dequeue()(dialog);
    }
    void Beep() override { ++beeps; }

    QStringList messageTexts() const
    {
        QStringList out;
        for (const auto& m : messages)
            out << m.text;
        return out;
    }
};
