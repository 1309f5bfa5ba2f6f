/*
 * Implements the shared helpers. ChangeTagCase walks the text tag by tag and maps each character
 * through precomputed case tables; it writes into its copy of the input only once a character
 * actually changes. ColorToHtml and HtmlToColor convert between colour values and #RRGGBB text,
 * with red in the low byte of the value. ChooseColor takes a swatch and its caption label through
 * either the global web-safe picker or the system colour dialog, both shown via Prompts. The case
 * tables are built on the first tag-case call and shared after that.
 */
#include "markup/CommonFuncs.h"

#include "markup/ColorForm.h"
#include "markup/ColorPickPanel.h"
#include "platform/Prompts.h"
#include "settings/SyntaxModule.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QStringView>

#include <array>
#include <memory>

TCommonFuncs CommonFuncs;

namespace {

// Characters of the Windows-1252 repertoire: ASCII, Latin-1 from 0xA0, the 27
// characters Windows-1252 puts at 0x80-0x9F, and the five C1 controls its
// undefined bytes load as.
bool InWindows1252(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return true;
    switch (c) {
    case 0x20AC: case 0x201A: case 0x0192: case 0x201E: case 0x2026: case 0x2020:
    case 0x2021: case 0x02C6: case 0x2030: case 0x0160: case 0x2039: case 0x0152:
    case 0x017D: case 0x2018: case 0x2019: case 0x201C: case 0x201D: case 0x2022:
    case 0x2013: case 0x2014: case 0x02DC: case 0x2122: case 0x0161: case 0x203A:
    case 0x0153: case 0x017E: case 0x0178:
    case 0x0081: case 0x008D: case 0x008F: case 0x0090: case 0x009D:
        return true;
    default:
        return false;
    }
}

// One mapping for every UTF-16 unit, built once: the tag scanner then costs
// one table load per character it changes.
struct CaseTables {
    std::array<char16_t, 0x10000> upper;
    std::array<char16_t, 0x10000> lower;

    CaseTables()
    {
        for (unsigned u = 0; u < 0x10000; ++u) {
            const char16_t c = static_cast<char16_t>(u);
            // Surrogate units map to themselves here; ChangeTagCase handles valid pairs itself.
            if (QChar::isSurrogate(u)) {
                upper[u] = lower[u] = c;
                continue;
            }
            upper[u] = Allowed(c, QChar::toUpper(c));
            lower[u] = Allowed(c, QChar::toLower(c));
        }
    }

    // Returns `from` in two cases: when the mapping needs two UTF-16 units, or when it would take
    // a Windows-1252 character out of that repertoire. For example, a Latin-1 letter whose mapping
    // is a Greek letter stays as it is.
    static char16_t Allowed(char16_t from, char32_t to)
    {
        if (to > 0xFFFF)
            return from;
        const char16_t m = static_cast<char16_t>(to);
        if (InWindows1252(from) && !InWindows1252(m))
            return from;
        return m;
    }
};

const char16_t* CaseTable(bool upper)
{
    // A function-local static, so it is initialised once, even under concurrent first calls. The
    // two 65536-entry tables of 2-byte units take 256 KiB, kept on the heap.
    static const std::unique_ptr<CaseTables> tables = std::make_unique<CaseTables>();
    return upper ? tables->upper.data() : tables->lower.data();
}

inline qsizetype Find(const char16_t* s, qsizetype n, qsizetype from, char16_t ch)
{
    // Returns the absolute index of `ch`, or -1 when `from` is past the end or `ch` does not
    // occur.
    if (from >= n)
        return -1;
    const qsizetype at = QStringView(s + from, n - from).indexOf(QChar(ch));
    return at < 0 ? -1 : from + at;
}

inline qsizetype FindCommentEnd(const char16_t* s, qsizetype n, qsizetype from)
{
    if (from >= n)
        return -1;
    return QStringView(s, n).indexOf(QStringView(u"-->"), from);
}

} // namespace

QString TCommonFuncs::ChangeTagCase(const QString& text, bool upper) const
{
    const char16_t* map = CaseTable(upper);
    QString result = text; // shares the data until the first character changes
    const qsizetype n = text.size();
    const char16_t* s = reinterpret_cast<const char16_t*>(text.constData());
    // w stays null until the first change. result.data() then detaches the copy once, and later
    // writes go through that pointer while s keeps reading the unchanged input.
    char16_t* w = nullptr;

    qsizetype i = 0;
    for (;;) {
        const qsizetype lt = Find(s, n, i, u'<');
        // Text after the last tag never changes.
        if (lt < 0)
            return result;

        if (lt + 3 < n && s[lt + 1] == u'!' && s[lt + 2] == u'-' && s[lt + 3] == u'-') {
            // A comment: its end may share the opening dashes, so "<!-->" is whole.
            const qsizetype end = FindCommentEnd(s, n, lt + 2);
            if (end < 0)
                return result;
            // Resumes after "-->", so nothing inside a comment changes case. An unclosed comment
            // leaves the rest of the text unchanged.
            i = end + 3;
            continue;
        }

        i = lt + 1;
        // Scans the tag body up to its closing '>'. An unterminated tag or quote returns the
        // result with the changes made so far.
        while (i < n && s[i] != u'>') {
            // A quoted string inside the tag is skipped whole, so a '>' within the quotes does not
            // end the tag.
            if (s[i] == u'"') {
                const qsizetype q = Find(s, n, i + 1, u'"');
                if (q < 0)
                    return result;
                i = q + 1;
                if (i >= n)
                    return result;
            }
            if (s[i] == u'\'') {
                const qsizetype q = Find(s, n, i + 1, u'\'');
                if (q < 0)
                    return result;
                i = q + 1;
                if (i >= n)
                    return result;
            }
            // After '=' and any spaces, the value is skipped: either a quoted string or everything
            // up to a space or '>'. For example, in <a href=x.HTM>, "x.HTM" keeps its case while
            // "a" and "href" change.
            if (s[i] == u'=') {
                ++i;
                while (i < n && s[i] == u' ')
                    ++i;
                if (i >= n)
                    return result;
                if (s[i] == u'"' || s[i] == u'\'') {
                    const qsizetype q = Find(s, n, i + 1, s[i]);
                    if (q < 0)
                        return result;
                    i = q + 1;
                } else {
                    while (i < n && s[i] != u' ' && s[i] != u'>')
                        ++i;
                }
                if (i >= n)
                    return result;
            }

            const char16_t c = s[i];
            if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
                // A character beyond the BMP: it changes only to another such
                // character, so the length stays.
                const char32_t cp = QChar::surrogateToUcs4(c, s[i + 1]);
                const char32_t m = upper ? QChar::toUpper(cp) : QChar::toLower(cp);
                if (m != cp && m > 0xFFFF) {
                    if (!w)
                        w = reinterpret_cast<char16_t*>(result.data());
                    w[i] = QChar::highSurrogate(m);
                    w[i + 1] = QChar::lowSurrogate(m);
                }
                i += 2;
                continue;
            }
            // Every other unit goes through the table, so the repertoire rule of Allowed applies.
            const char16_t m = map[c];
            if (m != c) {
                if (!w)
                    w = reinterpret_cast<char16_t*>(result.data());
                w[i] = m;
            }
            // When the scan reaches '>' after a skipped value, as in <a b=c>, i stays on it so the
            // while condition ends the tag.
            if (c != u'>')
                ++i;
        }
        if (i >= n)
            return result;
        ++i; // past the ">" that ends the tag
    }
}

QString TCommonFuncs::ColorToHtml(TColor color) const
{
    TColor v = color;
    // A value with all top-byte bits set is a system colour; its low byte is the index passed to
    // ResolveSystemColor, so 0xFF00000F resolves index 15.
    if ((v & 0xFF000000u) == 0xFF000000u)
        v = QColorToColor(ResolveSystemColor(static_cast<int>(v & 0xFFu)));
    v &= 0x00FFFFFFu;
    static const char digits[] = "0123456789ABCDEF";
    // Red is the low byte and blue the third byte, so 0x00336699 gives #996633.
    const unsigned r = v & 0xFFu, g = (v >> 8) & 0xFFu, b = (v >> 16) & 0xFFu;
    QString out(7, Qt::Uninitialized);
    QChar* d = out.data();
    d[0] = u'#';
    d[1] = QLatin1Char(digits[r >> 4]);
    d[2] = QLatin1Char(digits[r & 15]);
    d[3] = QLatin1Char(digits[g >> 4]);
    d[4] = QLatin1Char(digits[g & 15]);
    d[5] = QLatin1Char(digits[b >> 4]);
    d[6] = QLatin1Char(digits[b & 15]);
    return out;
}

TColor TCommonFuncs::HtmlToColor(const QString& text) const
{
    if (text.size() < 7)
        return 0;
    // Blue, green, red pairs (characters 6-7, 4-5, 2-3) as one hexadecimal number.
    static const int order[6] = {5, 6, 3, 4, 1, 2};
    TColor value = 0;
    for (int pos : order) {
        const char16_t c = text.at(pos).unicode();
        int d;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        else if (c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else
            return 0;
        value = (value << 4) | static_cast<TColor>(d);
    }
    return value;
}

void TCommonFuncs::ChooseColor(TColorPickPanel* swatch, QLabel* codePanel) const
{
    if (!swatch || !codePanel)
        return;
    // Without a settings module the stored default (web-safe picker) applies.
    const bool webSafe = SyntaxModule ? SyntaxModule->WebSafeColor : true;

    if (webSafe) {
        TColorForm* form = ColorForm;
        // ownForm deletes the stand-alone picker on every return path.
        std::unique_ptr<TColorForm> ownForm;
        if (!form) {
            // The program creates the shared picker at start; should it be
            // missing, a picker of this one choice serves.
            ownForm = std::make_unique<TColorForm>(swatch->window());
            form = ownForm.get();
        }
        // The picker receives the label's current text, which SetColorCode may normalise. Only on
        // Accepted is its text copied back, and the swatch colour is then derived from that text.
        form->SetColorCode(codePanel->text());
        if (Prompts::Current().Exec(form) != QDialog::Accepted)
            return;
        const QString code = form->ColorCode();
        swatch->SetColor(HtmlToColor(code));
        codePanel->setText(code);
        return;
    }

    // Malformed label text reads as 0, so the dialog opens on black.
    const QColor initial = ColorToQColor(HtmlToColor(codePanel->text()));
    const QColor chosen = Prompts::Current().Color(swatch->window(), initial, true);
    if (!chosen.isValid())
        return;
    swatch->SetColor(QColorToColor(chosen));
    // The caption is rebuilt from the stored value, so it always has upper-case digits.
    codePanel->setText(ColorToHtml(swatch->Color()));
}
