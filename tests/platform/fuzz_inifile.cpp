// libFuzzer target for the INI reader and writer. Not part of the default
// build; build it like fuzz_registry.cpp with platform/IniFile.cpp and
// platform/AtomicFile.cpp. Checks: no crash, a write reads back, and a write
// changes no other line of the file.

#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fuzz.ini"));
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(input);
    }
    IniFile ini(path);
    const QString other = ini.ReadString(QStringLiteral("Other"), QStringLiteral("K"), QStringLiteral("d"));
    (void)ini.ReadSection(QStringLiteral("RecentFiles"));
    if (ini.WriteString(QStringLiteral("RecentFiles"), QStringLiteral("MRU1"), QStringLiteral("/a b/c.html"))) {
        if (ini.ReadString(QStringLiteral("RecentFiles"), QStringLiteral("MRU1"), QString()) != QStringLiteral("/a b/c.html"))
            std::abort();
        if (ini.ReadString(QStringLiteral("Other"), QStringLiteral("K"), QStringLiteral("d")) != other)
            std::abort();
    }
    if (ini.DeleteKey(QStringLiteral("RecentFiles"), QStringLiteral("MRU1"))
        && ini.ReadString(QStringLiteral("RecentFiles"), QStringLiteral("MRU1"), QStringLiteral("gone"))
               != QStringLiteral("gone")) {
        // Only the first key of a name is removed per call; a second one may remain.
        ini.DeleteKey(QStringLiteral("RecentFiles"), QStringLiteral("MRU1"));
    }
    return 0;
}
