/*
 * Locates the program's folder and the temporary folder, both returned with exactly one trailing
 * slash by WithSlash.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString WithSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

QString ProgramFolder()
{
    // A set environment variable wins; it is made absolute and cleaned, so a relative value
    // resolves against the current directory.
    const QString moved = qEnvironmentVariable("TARNWICK_PROGRAM_FOLDER");
    if (!moved.isEmpty())
        return WithSlash(QDir::cleanPath(QDir(moved).absolutePath()));
    if (QCoreApplication::instance())
        return WithSlash(QCoreApplication::applicationDirPath());
    // Without an application object (command-line tools, early start-up).
    return WithSlash(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2));
}

QString TempFolder()
{
    return WithSlash(QDir::tempPath());
}
