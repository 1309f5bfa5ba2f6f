// libFuzzer target for the tag-case normaliser (not built by CTest).
//
// The input bytes are read twice: as Latin-1 text, and (when there is an even
// number of them) as raw UTF-16 code units, lone surrogates included. Each
// text goes through both directions and must come back the same length, the
// same before its first "<", stable on a second pass, and changed only where a
// character turned into its own upper- or lower-case form.
//
// Build and run (clang with its libFuzzer runtime, AddressSanitizer and UBSan),
// after the markup library and what it links have been built in BUILD:
//
//   Q=/usr/include/x86_64-linux-gnu/qt6 BUILD=/work/main/build-markup
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fPIC \
//     -I/work/main -isystem $Q -isystem $Q/QtCore -isystem $Q/QtGui -isystem $Q/QtWidgets \
//     tests/markup/fuzz_tagcase.cpp markup/CommonFuncs.cpp \
//     $BUILD/libtw_markup.a $BUILD/libtw_settings.a $BUILD/libtw_platform.a \
//     -lQt6Widgets -lQt6Gui -lQt6Core -o fuzz_tagcase
//   mkdir -p corpus && ./fuzz_tagcase -max_total_time=60 -max_len=4096 corpus
//
// CommonFuncs.cpp is compiled here with the sanitizers and comes before the
// libraries, so the library's own copy of it is never linked in; the
// libraries only supply what the colour routines of that file refer to.

#include "markup/CommonFuncs.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool ok)
{
    if (!ok)
        std::abort();
}

bool IsCaseOf(const QString& from, const QString& to, qsizetype k, bool upper)
{
    const char16_t a = from[k].unicode();
    const char16_t b = to[k].unicode();
    if (QChar::isSurrogate(a)) {
        // Part of a pair that changed as one character beyond the BMP.
        char32_t before, after;
        if (QChar::isHighSurrogate(a) && k + 1 < from.size()) {
            before = QChar::surrogateToUcs4(a, from[k + 1].unicode());
            after = QChar::surrogateToUcs4(b, to[k + 1].unicode());
        } else if (QChar::isLowSurrogate(a) && k > 0) {
            before = QChar::surrogateToUcs4(from[k - 1].unicode(), a);
            after = QChar::surrogateToUcs4(to[k - 1].unicode(), b);
        } else {
            return false;
        }
        return after == (upper ? QChar::toUpper(before) : QChar::toLower(before));
    }
    return b == (upper ? QChar::toUpper(a) : QChar::toLower(a));
}

void Check(const QString& text)
{
    const QString up = CommonFuncs.ChangeTagCase(text, true);
    const QString low = CommonFuncs.ChangeTagCase(text, false);
    Require(up.size() == text.size());
    Require(low.size() == text.size());

    const qsizetype lt = text.indexOf(u'<');
    const qsizetype head = lt < 0 ? text.size() : lt;
    Require(QStringView(up).left(head) == QStringView(text).left(head));
    Require(QStringView(low).left(head) == QStringView(text).left(head));

    Require(CommonFuncs.ChangeTagCase(up, true) == up);
    Require(CommonFuncs.ChangeTagCase(low, false) == low);

    for (qsizetype k = 0; k < text.size(); ++k) {
        if (up[k] != text[k])
            Require(IsCaseOf(text, up, k, true));
        if (low[k] != text[k])
            Require(IsCaseOf(text, low, k, false));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    Check(QString::fromLatin1(bytes, static_cast<qsizetype>(size)));
    if (size % 2 == 0) {
        QString units(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
        for (std::size_t k = 0; k < size / 2; ++k)
            units[static_cast<qsizetype>(k)] = QChar(static_cast<char16_t>(data[2 * k] | (data[2 * k + 1] << 8)));
        Check(units);
    }
    return 0;
}
