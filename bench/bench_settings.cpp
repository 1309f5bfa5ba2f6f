// Times the settings module's LoadSettings and SaveSettings against a settings
// file in a temporary config folder; prints the median of many runs.

#include "settings/SyntaxModule.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Times each run separately in milliseconds and returns the upper middle of the sorted times
// (element 25 of 50), so a few slow runs don't move the figure. runs must be at least 1, since
// with none there is no element to return.
double MedianMs(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    times.reserve(runs);
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("registry.reg"));
    constexpr int runs = 50;

    RegistryStore store(path);
    TSyntaxModule module(store);
    // Loads once before any timing, so the store already holds the file and the save loops start
    // from loaded values.
    module.LoadSettings();

    int flip = 0;
    const double saveChanged = MedianMs(runs, [&] {
        // ++flip % 2 yields 1, 0, 1, ..., so FontSize alternates between 11 and 10 and each run
        // differs from the one before it.
        module.FontSize = 10 + (++flip % 2); // a real change: the file is rewritten
        module.SaveSettings();
    });
    const double saveUnchanged = MedianMs(runs, [&] { module.SaveSettings(); });
    const double loadWarm = MedianMs(runs, [&] { module.LoadSettings(); });
    // Each run builds a new store and module on the same path, so unlike loadWarm the time
    // includes reading the file.
    const double loadCold = MedianMs(runs, [&] {
        RegistryStore fresh(path); // reads and parses the file
        TSyntaxModule m(fresh);
        m.LoadSettings();
    });

    // writeCount comes from the first store only, which the save loops used; the stores created in
    // the cold-load loop are not counted.
    std::printf("settings file: %lld bytes, %llu writes\n", static_cast<long long>(QFileInfo(path).size()),
                static_cast<unsigned long long>(store.writeCount()));
    std::printf("SaveSettings (values changed, file rewritten):  %.3f ms median of %d\n", saveChanged, runs);
    std::printf("SaveSettings (nothing changed, no rewrite):     %.3f ms median of %d\n", saveUnchanged, runs);
    std::printf("LoadSettings (file already read):               %.3f ms median of %d\n", loadWarm, runs);
    std::printf("LoadSettings (new store, file read and parsed): %.3f ms median of %d\n", loadCold, runs);
    return 0;
}
