// Markup commands on a large document: Bold on a selection near the end of a
// generated 20 MB HTML document, through the real main window, and the undo
// of it. Prints milliseconds per operation.

#include "app/Application.h"
#include "app/EditForm.h"
#include "app/TarnwickForm.h"
#include "editor/SynEdit.h"
#include "settings/SyntaxModule.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// Appends whole rows until the size reaches the target, so the text can go over it by up to one
// row plus the closing tags.
QByteArray GeneratePage(qint64 bytes)
{
    QByteArray out = "<html>\r\n<head><title>Bench</title></head>\r\n<body>\r\n";
    const QByteArray row = "<p class=\"row\">Some <b>bold</b> text &amp; a <a href=\"x.html\">link</a></p>\r\n";
    out.reserve(bytes + row.size());
    while (out.size() < bytes)
        out += row;
    out += "</body>\r\n</html>\r\n";
    return out;
}

// Takes a copy, so sorting leaves the caller's vector alone; with 15 runs it returns index 7, the
// true middle.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is built, so the run needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config, program, docs;
    // The environment variables named for the configuration home and the program folder point at
    // empty temporary directories.
    qputenv("TARNWICK_CONFIG_HOME", config.path().toUtf8());
    qputenv("TARNWICK_PROGRAM_FOLDER", program.path().toUtf8());
    {
        QFile reg(config.filePath("registry.reg"));
        if (!reg.open(QIODevice::WriteOnly))
            return 1;
        // Seeds the registry file with ShowSplash, ShowTips and ShowFullScreen set to zero under
        // Options\General.
        reg.write("Windows Registry Editor Version 5.00\r\n\r\n"
                  "[HKEY_CURRENT_USER\\Software\\Kestrova\\Tarnwick 3.0\\Options\\General]\r\n"
                  "\"ShowSplash\"=dword:00000000\r\n\"ShowTips\"=dword:00000000\r\n\"ShowFullScreen\"=dword:00000000\r\n");
    }
    const QString path = docs.filePath("big.html");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(GeneratePage(20 * 1024 * 1024));
    }

    PrepareApplication();
    QApplication app(argc, argv);
    TApplicationObjects objects;
    TTarnwickForm* main = objects.MainForm();
    main->resize(1000, 700);
    main->show();
    main->FormActivate();

    QElapsedTimer t;
    t.start();
    // Opens the file the same way a click in the recent-file list does; processEvents lets queued
    // work finish inside the timed span.
    main->RecentListClick(path);
    QApplication::processEvents();
    std::printf("open 20 MB document through the main window: %.1f ms\n", t.nsecsElapsed() / 1e6);
    TSynEdit* e = main->ActiveDocument()->SynEdit();

    std::vector<double> bold, undo;
    for (int i = 0; i < 15; ++i) {
        const int lines = e->LineCount();
        e->SetCaretLine(lines - 3 - i);
        e->SetCaretColumn(1);
        // The offset of column 1; the selection covers its characters 3 to 40, 37 in all.
        const int start = e->SelectionStart();
        e->SetSelectionStart(start + 3);
        e->SetSelectionEnd(start + 40);
        t.restart();
        main->FormatBoldExecute();
        bold.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        // The undo puts the text back, so every run starts from the same document.
        e->Undo();
        undo.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("Bold on a selection near the end: median %.3f ms (15 runs)\n", Median(bold));
    std::printf("undo of it: median %.3f ms\n", Median(undo));

    main->ActiveDocument()->CloseAsked = true;
    return 0;
}
