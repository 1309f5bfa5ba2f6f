// Throughput of the tag-case normaliser over a generated 50 MB HTML text, in
// both directions (the whole-document "To Uppercase" / "To Lowercase" case).
// Figures are megabytes of text (one byte per character, as the file holds
// it) per second, best of several passes.

#include "markup/CommonFuncs.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QString>

#include <algorithm>
#include <cstdio>

namespace {

QString GeneratePage(qsizetype target)
{
    static const char* const words[] = {"Lorem", "ipsum", "dolor", "sit", "amet", "Consectetur",
                                        "adipiscing", "ELIT", "sed", "do", "eiusmod", "tempor"};
    static const char* const blocks[] = {
        "<TABLE WIDTH=\"100%\" BORDER=0 CELLPADDING=2>\r\n<TR>\r\n<TD ALIGN=center VALIGN=top>",
        "</TD>\r\n</TR>\r\n</TABLE>\r\n",
        "<P CLASS='Body'>",
        "</P>\r\n",
        "<A HREF=\"pages/Index.HTML\" TITLE=\"Go Home\">",
        "</A>",
        "<IMG SRC=\"Images/Photo One.GIF\" ALT='My Pic' WIDTH=100 HEIGHT = \"80\">",
        "<!-- Section Note: <B>keep</B> -->\r\n",
        "<BR>\r\n",
        "<FONT FACE=\"Verdana, Arial\" SIZE=2 COLOR=#336699>",
        "</FONT>",
        "<?PHP ECHO \"Hello\"; ?>",
    };
    QRandomGenerator rng(7u);
    QString page;
    page.reserve(target + 256);
    page += QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\r\n<HTML>\r\n<HEAD>"
                           "<TITLE>Benchmark Page</TITLE></HEAD>\r\n<BODY BGCOLOR=#FFFFFF>\r\n");
    while (page.size() < target) {
        page += QLatin1String(blocks[rng.bounded(int(std::size(blocks)))]);
        const int n = rng.bounded(3, 25);
        for (int k = 0; k < n; ++k) {
            page += QLatin1String(words[rng.bounded(int(std::size(words)))]);
            page += QLatin1Char(k + 1 == n ? '.' : ' ');
        }
    }
    page += QStringLiteral("\r\n</BODY>\r\n</HTML>\r\n");
    return page;
}

double Measure(const QString& text, bool upper, int passes, qsizetype* changed)
{
    double best = 1e30;
    for (int pass = 0; pass < passes; ++pass) {
        QElapsedTimer timer;
        timer.start();
        const QString out = CommonFuncs.ChangeTagCase(text, upper);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        best = std::min(best, seconds);
        if (pass == 0) {
            qsizetype diff = 0;
            for (qsizetype k = 0; k < text.size(); ++k)
                diff += out.at(k) != text.at(k);
            *changed = diff;
        }
    }
    return best;
}

} // namespace

int main()
{
    const qsizetype size = 50 * 1000 * 1000;
    const QString page = GeneratePage(size);
    const double megabytes = double(page.size()) / 1e6;
    std::printf("tag case: %.1f MB generated HTML text (%lld characters)\n", megabytes,
                static_cast<long long>(page.size()));

    // The page is written in upper case: lowering it changes every name, and
    // raising the lowered page changes them back; raising the page itself
    // finds nothing to change and returns the same data uncopied.
    qsizetype changedLow = 0, changedUp = 0, changedNone = 0;
    const double low = Measure(page, false, 5, &changedLow);
    const QString lowered = CommonFuncs.ChangeTagCase(page, false);
    const double up = Measure(lowered, true, 5, &changedUp);
    const double none = Measure(page, true, 5, &changedNone);
    std::printf("  lower case: %8.1f ms  %8.1f MB/s  (%lld characters changed)\n", low * 1e3, megabytes / low,
                static_cast<long long>(changedLow));
    std::printf("  upper case: %8.1f ms  %8.1f MB/s  (%lld characters changed)\n", up * 1e3, megabytes / up,
                static_cast<long long>(changedUp));
    std::printf("  upper case, already upper: %8.1f ms  %8.1f MB/s  (%lld characters changed)\n", none * 1e3,
                megabytes / none, static_cast<long long>(changedNone));

    // A text without any tag: the scan is a single search for "<".
    const QString plain = QString(QStringLiteral("Plain prose without markup. ")).repeated(size / 28);
    qsizetype changedPlain = 0;
    const double prose = Measure(plain, true, 5, &changedPlain);
    std::printf("  no markup:  %8.1f ms  %8.1f MB/s\n", prose * 1e3, double(plain.size()) / 1e6 / prose);
    return 0;
}
