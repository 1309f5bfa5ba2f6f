/*
 * Converts between the bytes of a file and the editor's UTF-8 text. IsValidUtf8 decides whether
 * the bytes can be taken as UTF-8. Otherwise Windows1252ToUtf8 maps each byte through kHigh and
 * AppendUtf8, and Utf8ToWindows1252 reverses the mapping through UnicodeToWindows1252, stopping at
 * the first code point that has no byte. Both directions read the same kHigh table, so the mapping
 * of bytes 0x80..0x9F stays symmetric. NormalizeLineBreaks and HasLoneLineBreak work on CR and LF
 * bytes regardless of the encoding.
 */
#include "editor/Encoding.h"

#include <array>
#include <cstring>

namespace TextEncoding {

namespace {

// Bytes 0x80..0x9F of Windows-1252. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same
// number, so that they load and save back unchanged.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

// Picks the sequence length from the code point's size. For example, U+00E9 becomes 0xC0|(0xE9>>6)
// = 0xC3 followed by 0x80|(0xE9&0x3F) = 0xA9. Windows1252ToUtf8 only passes values up to 0xFFFF,
// so from there at most three bytes are written.
inline void AppendUtf8(QByteArray& out, char32_t cp)
{
    if (cp < 0x80) {
        out.append(char(cp));
    } else if (cp < 0x800) {
        out.append(char(0xC0 | (cp >> 6)));
        out.append(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.append(char(0xE0 | (cp >> 12)));
        out.append(char(0x80 | ((cp >> 6) & 0x3F)));
        out.append(char(0x80 | (cp & 0x3F)));
    } else {
        out.append(char(0xF0 | (cp >> 18)));
        out.append(char(0x80 | ((cp >> 12) & 0x3F)));
        out.append(char(0x80 | ((cp >> 6) & 0x3F)));
        out.append(char(0x80 | (cp & 0x3F)));
    }
}

} // namespace

bool IsValidUtf8(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        // Fast path over runs of ASCII, eight bytes at a time.
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ull)
                break;
            p += 8;
        }
        if (p >= end)
            break;
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int need;
        // Narrowing the second byte's range is what rejects overlong forms, surrogates and values
        // above U+10FFFF: E0 needs A0..BF, F0 needs 90..BF, ED stops at 9F and F4 stops at 8F.
        // Lead bytes C0, C1 and F5..FF, and bare continuation bytes 80..BF, fall into the final
        // else branch.
        unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            need = 1;
        } else if (c == 0xE0) {
            need = 2;
            lo = 0xA0;
        } else if (c >= 0xE1 && c <= 0xEC) {
            need = 2;
        } else if (c == 0xED) {
            need = 2;
            hi = 0x9F; // no UTF-16 surrogates
        } else if (c >= 0xEE && c <= 0xEF) {
            need = 2;
        } else if (c == 0xF0) {
            need = 3;
            lo = 0x90;
        } else if (c >= 0xF1 && c <= 0xF3) {
            need = 3;
        } else if (c == 0xF4) {
            need = 3;
            hi = 0x8F; // nothing above U+10FFFF
        } else {
            return false;
        }
        // The sequence fails when fewer than need bytes follow the lead; a lone C3 as the last
        // byte gives end - p = 1 with need = 1.
        if (end - p <= need)
            return false;
        if (p[1] < lo || p[1] > hi)
            return false;
        // Only the second byte has a narrowed range; every later byte just has to have the form
        // 10xxxxxx.
        for (int i = 2; i <= need; ++i)
            if ((p[i] & 0xC0) != 0x80)
                return false;
        p += need + 1;
    }
    return true;
}

bool HasUtf8Bom(QByteArrayView bytes)
{
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF
        && static_cast<unsigned char>(bytes[1]) == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF;
}

// Bytes outside 0x80..0x9F keep their own value as the code point, so 0xE9 gives U+00E9.
char32_t Windows1252ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHigh[byte - 0x80];
    return byte;
}

// A linear search over the 32 entries. A code point in 0x80..0x9F only comes back as a byte when
// it is one of the five C1 controls stored in kHigh; every other value in that range returns -1.
int UnicodeToWindows1252(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return int(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp)
            return 0x80 + i;
    return -1;
}

QByteArray Windows1252ToUtf8(QByteArrayView bytes)
{
    QByteArray out;
    // The reserve allows one eighth extra for multi-byte sequences; QByteArray grows further if
    // more is needed.
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80)
            out.append(ch);
        else
            AppendUtf8(out, Windows1252ToUnicode(b));
    }
    return out;
}

// Lead bytes of the form 10xxxxxx or 0xF8 and above return false. Continuation bytes are masked
// with 0x3F and their top bits are not examined. On failure, out holds the bytes converted before
// the failing character.
bool Utf8ToWindows1252(QByteArrayView utf8, QByteArray* out)
{
    out->clear();
    out->reserve(utf8.size());
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            out->append(char(c));
            ++p;
            continue;
        }
        char32_t cp;
        int extra;
        if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            return false;
        }
        // A multi-byte sequence cut off by the end of the input returns false.
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i)
            cp = (cp << 6) | (p[i] & 0x3F);
        p += extra + 1;
        const int b = UnicodeToWindows1252(cp);
        if (b < 0)
            return false;
        out->append(char(b));
    }
    return true;
}

// For example, "a\rb\nc\r\n" becomes "a\r\nb\r\nc\r\n", and a CR as the last byte also becomes CR
// LF. Empty input gives empty output. The reserve leaves room for about one added byte in every
// 32.
QByteArray NormalizeLineBreaks(QByteArrayView bytes)
{
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 32 + 2);
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (p < end) {
        // Copy the run up to the next CR or LF in one piece.
        const char* q = p;
        while (q < end && *q != '\r' && *q != '\n')
            ++q;
        out.append(p, q - p);
        if (q == end)
            break;
        out.append("\r\n", 2);
        // A CR LF pair is consumed as a unit so it produces one CR LF rather than two.
        if (*q == '\r' && q + 1 < end && q[1] == '\n')
            q += 2;
        else
            q += 1;
        p = q;
    }
    return out;
}

// Returns at the first lone break and skips each CR LF pair through ++i; "a\r\n\r" is true because
// of its final CR, while "a\r\n" is false.
bool HasLoneLineBreak(QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c == '\r') {
            if (i + 1 >= n || bytes[i + 1] != '\n')
                return true;
            ++i;
        } else if (c == '\n') {
            return true;
        }
    }
    return false;
}

} // namespace TextEncoding
