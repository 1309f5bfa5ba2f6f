#pragma once
// A program under test: its own config and program folders, scripted prompts,
// and the real main window with every start-up object.

#include "app/Application.h"
#include "app/EditForm.h"
#include "app/TarnwickForm.h"
#include "common/ScriptedPrompts.h"
#include "editor/SynEdit.h"
#include "platform/RegistryStore.h"
#include "settings/SyntaxModule.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

struct AppFolders {
    QTemporaryDir config;
    QTemporaryDir program;
    AppFolders()
    {
        qputenv("TARNWICK_CONFIG_HOME", config.path().toUtf8());
        qputenv("TARNWICK_PROGRAM_FOLDER", program.path().toUtf8());
    }
    QString RegistryPath() const { return config.filePath(QStringLiteral("registry.reg")); }
    QString RecentPath() const { return program.filePath(QStringLiteral("RecentFiles.ini")); }
    QString RegistryText() const
    {
        QFile f(RegistryPath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Writes the store file with the given key blocks below the product key.
    void WriteRegistry(const QString& blocks) const
    {
        QFile f(RegistryPath());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("Windows Registry Editor Version 5.00\r\n\r\n");
        f.write(blocks.toUtf8());
    }
    // Settings that keep start-up quiet: no splash, no tips, not maximised.
    void WriteQuietSettings(const QString& extra = QString()) const
    {
        WriteRegistry(QStringLiteral("[HKEY_CURRENT_USER\\Software\\Kestrova\\Tarnwick 3.0\\Options\\General]\r\n"
                                     "\"ShowSplash\"=dword:00000000\r\n"
                                     "\"ShowTips\"=dword:00000000\r\n"
                                     "\"ShowFullScreen\"=dword:00000000\r\n\r\n")
                      + extra);
    }
};

struct RunningApp {
    ScriptedPrompts prompts;
    std::unique_ptr<TApplicationObjects> objects;
    TTarnwickForm* main = nullptr;

    // Creates the objects and shows the main window (start-up and first activation).
    void Start()
    {
        objects = std::make_unique<TApplicationObjects>();
        main = objects->MainForm();
        main->resize(1000, 700);
        main->show();
        main->FormActivate();
    }
    // Closes the main window as the user would; true when it closed.
    bool Exit()
    {
        const bool closed = main->close();
        if (closed) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            objects.reset();
            main = nullptr;
        }
        return closed;
    }
    ~RunningApp()
    {
        if (objects) {
            // Leave without questions.
            for (TEditForm* d : main->Documents())
                d->CloseAsked = true;
            objects.reset();
        }
    }
    TEditForm* NewDocument()
    {
        main->FileNewExecute();
        return main->ActiveDocument();
    }
    TEditForm* OpenDocument(const QString& path)
    {
        prompts.openAnswers.enqueue({path});
        main->FileOpenExecute();
        return main->ActiveDocument();
    }
};
