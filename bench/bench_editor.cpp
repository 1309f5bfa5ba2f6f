// Editor figures on a generated 20 MB HTML document: open (LoadFromFile),
// first paint, peak memory, position conversions and an edit near the end of
// the text, whole-text read and save.
//
// Usage: bench_editor [megabytes]   (default 20; runs offscreen without a display)

#include "editor/SynEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

namespace {

// ru_maxrss is a high-water mark, so every later reading includes the generated text buffer even
// after it has been freed.
double PeakMegabytes()
{
    struct rusage ru {};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss / 1024.0; // kilobytes on Linux
}

// Each pass adds a four-line block with numbered ids, escaped non-ASCII bytes, an entity and a
// link. It stops once the size reaches the target, so the result can exceed it by one block plus
// the closing tags.
QByteArray GenerateHtml(qint64 bytes)
{
    QByteArray out;
    out.reserve(bytes + 4096);
    out += "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>Bench</title>\r\n</head>\r\n<body>\r\n";
    qint64 n = 0;
    while (out.size() < bytes) {
        ++n;
        out += "  <div class=\"row\" id=\"r" + QByteArray::number(n) + "\">\r\n";
        out += "    <p>Caf\xC3\xA9 cr\xC3\xA8me \xE2\x82\xAC" + QByteArray::number(n % 997)
            + " &amp; <a href=\"page" + QByteArray::number(n % 50) + ".html\">link</a> text text text</p>\r\n";
        out += "    <span style=\"color: #3366CC\">item " + QByteArray::number(n) + "</span><br>\r\n";
        out += "  </div>\r\n";
    }
    out += "</body>\r\n</html>\r\n";
    return out;
}

// Total nanoseconds / 1000 / count: 20000 calls in 40 ms give 2 µs per call. Each call gets its
// index, so it can vary its position.
template <typename F>
double MicrosPerOp(int count, F&& op)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < count; ++i)
        op(i);
    return double(t.nsecsElapsed()) / 1000.0 / count;
}

// The same open in a peer editor, when it is installed: from process start to
// a window titled with the file, on a private X server; and its peak memory.
void MeasurePeer(const QString& path)
{
    // findExecutable returns an empty string for a program not on the PATH; any missing tool ends
    // the measurement with a message.
    const QString peer = QStandardPaths::findExecutable(QStringLiteral("geany"));
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (peer.isEmpty()) {
        std::printf("peer editor: geany is not installed (Debian package geany); not measured\n");
        return;
    }
    if (xvfb.isEmpty() || xdotool.isEmpty()) {
        std::printf("peer editor: needs Xvfb and xdotool (Debian packages xvfb, xdotool); not measured\n");
        return;
    }
    // Display number from the process id, e.g. pid 12345 gives 90 + 45 = 135. Numbers whose X
    // socket already exists are skipped.
    int number = 90 + int(QCoreApplication::applicationPid() % 100);
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
        ++number;
    const QString display = QStringLiteral(":%1").arg(number);
    QProcess server;
    server.start(xvfb, {display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    QElapsedTimer wait;
    wait.start();
    // Waits for the new server's socket for at most 10 seconds, polling every 20 ms.
    while (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) && wait.elapsed() < 10000)
        QThread::msleep(20);
    // Only the peer editor and the window search see the private display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    QTemporaryDir config;
    QProcess editor;
    editor.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    // A temporary configuration folder, with no session and no plugins, so the open does not
    // depend on earlier use of the peer editor.
    editor.start(peer, {"--new-instance", "--no-session", "--no-plugins", "--no-msgwin", "-c", config.path(), path});
    bool shown = false;
    // Polls until a window with the file name appears, 120 s pass, or the editor exits. The timing
    // includes each search process, so it is accurate only to about one poll.
    while (!shown && t.elapsed() < 120000 && editor.state() != QProcess::NotRunning) {
        QProcess search;
        search.setProcessEnvironment(env);
        search.start(xdotool, {"search", "--name", QFileInfo(path).fileName()});
        search.waitForFinished(5000);
        // Found only when the search exits with 0 and prints at least one window id.
        shown = search.exitCode() == 0 && !search.readAllStandardOutput().trimmed().isEmpty();
        if (!shown)
            QThread::msleep(10);
    }
    const double ms = t.nsecsElapsed() / 1e6;
    double peakMb = 0;
    // The peak resident memory (VmHWM, in kB) is read from /proc while the process still runs; if
    // it has already exited, the file is missing and the figure stays 0.
    QFile status(QStringLiteral("/proc/%1/status").arg(editor.processId()));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                peakMb = line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    if (shown)
        std::printf("peer editor geany: process start to window with the file: %.1f ms; peak memory %.1f MB\n", ms,
                    peakMb);
    else
        std::printf("peer editor geany: no window with the file after %.1f ms\n", ms);
    // Both processes are killed either way, the editor first, so neither outlives the benchmark.
    editor.kill();
    editor.waitForFinished(5000);
    server.kill();
    server.waitForFinished(5000);
}

} // namespace

int main(int argc, char** argv)
{
    // Falls back to offscreen only when no display and no explicit platform are set; this must
    // happen before QApplication chooses its platform.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A non-numeric or zero argument gives 0 from atoi and is raised to 1 MB.
    const int megabytes = argc > 1 ? std::max(1, atoi(argv[1])) : 20;

    QTemporaryDir dir;
    const QString path = dir.filePath("big.html");
    {
        const QByteArray html = GenerateHtml(qint64(megabytes) * 1024 * 1024);
        QFile f(path);
        // A failed open or a short write ends the run with exit code 1.
        if (!f.open(QIODevice::WriteOnly) || f.write(html) != html.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    // The real file size, which is slightly over the request because the generator stops at a
    // block boundary.
    const double fileMb = QFileInfo(path).size() / 1048576.0;
    std::printf("document: %.1f MB generated HTML\n", fileMb);
    std::printf("peak memory before open: %.1f MB\n", PeakMegabytes());

    TSynEdit edit;
    edit.resize(900, 700);
    QElapsedTimer t;
    t.start();
    edit.LoadFromFile(path);
    const double loadMs = t.nsecsElapsed() / 1e6;
    std::printf("LoadFromFile: %.1f ms (%d lines, %s)\n", loadMs, edit.LineCount(), qPrintable(edit.Encoding()));
    std::printf("peak memory after open: %.1f MB\n", PeakMegabytes());

    t.restart();
    // Showing, forcing a repaint and draining events are timed together as the first paint.
    edit.show();
    edit.repaint();
    QCoreApplication::processEvents();
    std::printf("show and first paint: %.1f ms\n", t.nsecsElapsed() / 1e6);

    // Near the end of the text.
    const int end = int(edit.WholeText().toUcs4().size());
    // The count above is in UCS-4 code units. Positions cycle through near to near + 3999, so they
    // stay inside the text, and TextRange can reach 64 characters back.
    const int near = end - 5000;
    const int n = 20000;
    edit.SetSelectionStart(near);
    // Writing each result into a volatile sink keeps the timed reads from being optimised away.
    volatile int sink = 0;
    std::printf("SelectionStart get near the end: %.2f us/op\n",
                MicrosPerOp(n, [&](int) { sink = sink + edit.SelectionStart(); }));
    std::printf("SelectionStart set near the end: %.2f us/op\n",
                MicrosPerOp(n, [&](int i) { edit.SetSelectionStart(near + (i % 4000)); }));
    std::printf("SelectionStart then SelectionEnd near the end: %.2f us/op\n", MicrosPerOp(n, [&](int i) {
                    edit.SetSelectionStart(near + (i % 4000));
                    edit.SetSelectionEnd(near + (i % 4000) + 3);
                }));
    std::printf("CaretLine/CaretColumn get near the end: %.2f us/op\n",
                MicrosPerOp(n, [&](int) { sink = sink + edit.CaretLine() + edit.CaretColumn(); }));
    std::printf("TextRange of 64 characters before the caret: %.2f us/op\n",
                MicrosPerOp(n, [&](int i) { sink = sink + int(edit.TextRange(near + (i % 4000) - 64, near + (i % 4000)).size()); }));
    const int edits = 2000;
    // Fewer runs than the read tests; each one puts the selection start at a new position and
    // replaces the selection with one character.
    std::printf("SelectedText set near the end: %.2f us/op\n", MicrosPerOp(edits, [&](int i) {
                    edit.SetSelectionStart(near + (i % 4000));
                    edit.SetSelectedText(QStringLiteral("x"));
                }));
    t.restart();
    // Measured after the edits, so the text includes their inserted characters.
    const QString whole = edit.WholeText();
    std::printf("WholeText get: %.1f ms (%lld characters)\n", t.nsecsElapsed() / 1e6, qlonglong(whole.size()));

    t.restart();
    edit.SaveToFile(dir.filePath("saved.html"));
    std::printf("SaveToFile: %.1f ms\n", t.nsecsElapsed() / 1e6);
    std::printf("peak memory at the end: %.1f MB\n", PeakMegabytes());

    // Runs last, so its X server and editor process do not disturb the figures above.
    MeasurePeer(path);
    (void)sink;
    return 0;
}
