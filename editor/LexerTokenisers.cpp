/*
 * Byte-level tokenisers for HTML, PHP and XML write one style number per byte of text[from, to)
 * and return an 8-bit state that the next call resumes from. In that state the low 4 bits hold a
 * mode and the high bits hold flags: the raw-text kind and tag kind for HTML, and namespace or
 * DOCTYPE flags for XML. The PHP tokeniser also keeps a heredoc identifier as a member, so its
 * NeedsEarlierLines makes the caller restart at the line that opened the heredoc.
 * TRegionStyler::Style cuts the text into lines and runs a default tokeniser, switching to a
 * scheme's tokeniser between the matches of the scheme's start and end patterns. For each line it
 * records one 32-bit state that packs both tokeniser states, an in-scheme bit and the scheme
 * index. CreateTokeniser picks a tokeniser by language name.
 */
#include "editor/LexerTokenisers.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace {

using u8 = unsigned char;

// Bytes of 0x80 and above are never space, so multi-byte UTF-8 sequences stay inside words.
inline bool IsSpace(u8 c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}
// ASCII letters only; the callers that allow non-ASCII names accept bytes of 0x80 and above on
// their own.
inline bool IsAlpha(u8 c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline bool IsDigit(u8 c)
{
    return c >= '0' && c <= '9';
}
inline bool IsHexDigit(u8 c)
{
    // OR-ing 0x20 folds capitals onto small letters: 'C' (0x43) becomes 'c' (0x63) and passes,
    // while digits are accepted by IsDigit first.
    return IsDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f');
}
inline u8 Lower(u8 c)
{
    // Only ASCII capitals change and higher bytes pass unchanged, so word lists are matched
    // case-insensitively for ASCII only.
    return (c >= 'A' && c <= 'Z') ? u8(c | 0x20) : c;
}
// Element and attribute names: letters, digits, - _ : . and every non-ASCII byte.
inline bool IsMarkupNameChar(u8 c)
{
    return IsAlpha(c) || IsDigit(c) || c == '-' || c == '_' || c == ':' || c == '.' || c >= 0x80;
}
inline bool IsMarkupNameStart(u8 c)
{
    // A name may not begin with a digit, '-' or '.', though IsMarkupNameChar accepts them later in
    // the name.
    return IsAlpha(c) || c == '_' || c == ':' || c >= 0x80;
}
inline bool IsIdStart(u8 c)
{
    // IsIdChar adds digits, so "a1" is one identifier but "1a" does not start one.
    return IsAlpha(c) || c == '_' || c >= 0x80;
}
inline bool IsIdChar(u8 c)
{
    return IsIdStart(c) || IsDigit(c);
}

// The style number is written as one byte per position; an empty or reversed range writes nothing.
inline void Fill(char* styles, std::size_t from, std::size_t to, int style)
{
    if (to > from)
        std::memset(styles + from, style, to - from);
}

// Returns the first non-space position at or after i, or `to` when the range ends first.
inline std::size_t SkipSpaces(const char* text, std::size_t i, std::size_t to)
{
    while (i < to && IsSpace(u8(text[i])))
        ++i;
    return i;
}

// Position of `needle` in text[from, to), or `to`.
std::size_t Find(const char* text, std::size_t from, std::size_t to, std::string_view needle)
{
    // A range shorter than the needle cannot hold it; this check also keeps `to - from` from
    // wrapping when `to` is below `from`.
    if (to <= from || to - from < needle.size())
        return to;
    const char* hay = text + from;
    const std::size_t n = to - from;
    // memmem compares raw bytes, so a NUL in the text does not stop the search; the hit is turned
    // back into a position counted from `text`.
    const char* hit = static_cast<const char*>(memmem(hay, n, needle.data(), needle.size()));
    return hit ? std::size_t(hit - text) : to;
}

// Lower-cased copy of a short word; false when it is too long to be in a word list.
bool LowerWord(const char* text, std::size_t length, char* out, std::size_t capacity)
{
    // The word must fit together with its terminating NUL: with capacity 8 at most 7 bytes are
    // copied, so "doctype" fits and "doctypes" returns false.
    if (length >= capacity)
        return false;
    for (std::size_t i = 0; i < length; ++i)
        out[i] = char(Lower(u8(text[i])));
    out[length] = 0;
    return true;
}

// A word list sorted once, for binary search.
template <std::size_t N>
class TWordList {
public:
    // The words are copied into a fixed array and sorted once, so the source list may be in any
    // order.
    explicit TWordList(const std::string_view (&words)[N])
    {
        std::copy(std::begin(words), std::end(words), m_words.begin());
        std::sort(m_words.begin(), m_words.end());
    }
    // The comparison is exact and case-sensitive; callers lower-case the word with LowerWord
    // first.
    bool Contains(std::string_view word) const { return std::binary_search(m_words.begin(), m_words.end(), word); }

private:
    std::array<std::string_view, N> m_words;
};

// A character reference: &name; &#123; &#x1F; ; returns its end or 0.
std::size_t EntityEnd(const char* text, std::size_t i, std::size_t to)
{
    // j starts just after the '&'; a '&' at the very end of the range is no reference.
    std::size_t j = i + 1;
    if (j >= to)
        return 0;
    // A numeric reference needs at least one digit of its kind after "#" or "#x": "&#;" and "&#x;"
    // return 0 because j did not move past `digits`.
    if (text[j] == '#') {
        ++j;
        std::size_t digits = j;
        if (j < to && (text[j] == 'x' || text[j] == 'X')) {
            digits = ++j;
            while (j < to && IsHexDigit(u8(text[j])))
                ++j;
        } else {
            while (j < to && IsDigit(u8(text[j])))
                ++j;
        }
        if (j == digits)
            return 0;
    } else {
        // A named reference starts with a letter and continues with letters and digits; the loop
        // reads at most 40 name bytes.
        if (!IsAlpha(u8(text[j])))
            return 0;
        while (j < to && (IsAlpha(u8(text[j])) || IsDigit(u8(text[j]))) && j - i <= 40)
            ++j;
    }
    // Only a closing ';' makes a reference: "&amp;" at i returns i + 5, while "&amp " returns 0
    // and the '&' is styled as text.
    return (j < to && text[j] == ';') ? j + 1 : 0;
}

// ---------------------------------------------------------------------------
// HTML

constexpr std::string_view HtmlElements[] = {
    "a", "abbr", "acronym", "address", "applet", "area", "article", "aside", "audio", "b", "base", "basefont",
    "bdi", "bdo", "bgsound", "big", "blink", "blockquote", "body", "br", "button", "canvas", "caption", "center",
    "cite", "code", "col", "colgroup", "data", "datalist", "dd", "del", "details", "dfn", "dialog", "dir", "div",
    "dl", "dt", "em", "embed", "fieldset", "figcaption", "figure", "font", "footer", "form", "frame", "frameset",
    "h1", "h2", "h3", "h4", "h5", "h6", "head", "header", "hgroup", "hr", "html", "i", "iframe", "ilayer", "img",
    "input", "ins", "isindex", "kbd", "keygen", "label", "layer", "legend", "li", "link", "listing", "main", "map",
    "mark", "marquee", "math", "menu", "menuitem", "meta", "meter", "multicol", "nav", "nobr", "noembed",
    "noframes", "nolayer", "noscript", "object", "ol", "optgroup", "option", "output", "p", "param", "picture",
    "plaintext", "pre", "progress", "q", "rp", "rt", "ruby", "s", "samp", "script", "section", "select", "slot",
    "small", "source", "spacer", "span", "strike", "strong", "style", "sub", "summary", "sup", "svg", "table",
    "tbody", "td", "template", "textarea", "tfoot", "th", "thead", "time", "title", "tr", "track", "tt", "u",
    "ul", "var", "video", "wbr", "xmp",
};

// The mode occupies the low 4 bits of the HTML state byte.
enum HtmlMode : u8 {
    hText = 0,
    hTagOpen = 1,  // after "<", "</", "<!" or "<?": the element name comes next
    hTagAttr = 2,  // inside a tag, after its name
    hTagValue = 3, // after "=" inside a tag
    hValueDQ = 4,
    hValueSQ = 5,
    hComment = 6,
    hAsp = 7,
    hRaw = 8, // content of <script> or <style>, up to its end tag
};
// The raw kind is kept in bits 4-5 of the state; 0 means the text is not inside script or style.
constexpr u8 HtmlRawScript = 1, HtmlRawStyle = 2;
constexpr u8 HtmlClosing = 0x40; // the tag is an end tag
constexpr u8 HtmlDecl = 0x80;    // the tag began with "<!" or "<?"

// An 8-byte buffer takes names of up to 7 bytes, enough for "script"; longer names return 0
// without a comparison.
u8 RawKindOf(const char* name, std::size_t length)
{
    char buf[8];
    if (!LowerWord(name, length, buf, sizeof buf))
        return 0;
    if (std::strcmp(buf, "script") == 0)
        return HtmlRawScript;
    if (std::strcmp(buf, "style") == 0)
        return HtmlRawStyle;
    return 0;
}

// In raw text: the position of the "</script" (or "</style") that ends it, or `to`.
std::size_t FindRawEnd(const char* text, std::size_t from, std::size_t to, u8 kind)
{
    // The end tag is matched case-insensitively and must be followed by a non-name byte or the
    // range end, so "</SCRIPT>" closes a script and "</scripts" does not.
    const std::string_view name = kind == HtmlRawScript ? "script" : "style";
    std::size_t i = from;
    while (i < to) {
        const void* hit = std::memchr(text + i, '<', to - i);
        if (!hit)
            return to;
        i = std::size_t(static_cast<const char*>(hit) - text);
        // The whole name must fit before `to`, so the comparison never reads past the range.
        if (i + 1 < to && text[i + 1] == '/' && i + 2 + name.size() <= to) {
            bool same = true;
            for (std::size_t k = 0; k < name.size() && same; ++k)
                same = Lower(u8(text[i + 2 + k])) == u8(name[k]);
            const std::size_t after = i + 2 + name.size();
            if (same && (after == to || !IsMarkupNameChar(u8(text[after]))))
                return i;
        }
        // Stepping one past a '<' that did not match keeps the memchr search moving forward.
        ++i;
    }
    return to;
}

// Text outside tags: white space and words.
std::size_t LexPlain(const char* text, std::size_t i, std::size_t to, char* styles, int spaceStyle, int textStyle)
{
    // Alternating runs: white space takes spaceStyle and every other run takes textStyle; the
    // return value is always `to`.
    while (i < to) {
        std::size_t j = i + 1;
        if (IsSpace(u8(text[i]))) {
            while (j < to && IsSpace(u8(text[j])))
                ++j;
            Fill(styles, i, j, spaceStyle);
        } else {
            while (j < to && !IsSpace(u8(text[j])))
                ++j;
            Fill(styles, i, j, textStyle);
        }
        i = j;
    }
    return i;
}

// ---------------------------------------------------------------------------
// PHP

constexpr std::string_view PhpKeywords[] = {
    "__class__", "__dir__", "__file__", "__function__", "__halt_compiler", "__line__", "__method__",
    "__namespace__", "__trait__", "abstract", "and", "array", "as", "break", "callable", "case", "catch", "class",
    "clone", "const", "continue", "declare", "default", "die", "do", "echo", "else", "elseif", "empty",
    "enddeclare", "endfor", "endforeach", "endif", "endswitch", "endwhile", "enum", "eval", "exit", "extends",
    "false", "final", "finally", "fn", "for", "foreach", "function", "global", "goto", "if", "implements",
    "include", "include_once", "instanceof", "insteadof", "interface", "isset", "list", "match", "namespace",
    "new", "null", "or", "parent", "print", "private", "protected", "public", "readonly", "require",
    "require_once", "return", "self", "static", "switch", "throw", "trait", "true", "try", "unset", "use", "var",
    "while", "xor", "yield", "__compiler_halt_offset__", "stdclass",
};

enum PhpMode : u8 {
    pCode = 0,
    pComment = 1, // /* ... */
    pDQ = 2,      // "..."
    pSQ = 3,      // '...'
    pBacktick = 4,
    pHeredoc = 5,
    pNowdoc = 6,
};

// A quoted string body from i: returns the end (after the closing quote) and
// whether the quote was found. A backslash escapes the next byte.
std::size_t ScanQuoted(const char* text, std::size_t i, std::size_t to, char quote, bool& closed)
{
    while (i < to) {
        const char c = text[i];
        if (c == '\\') {
            i += 2;
            continue;
        }
        if (c == quote) {
            closed = true;
            return i + 1;
        }
        ++i;
    }
    closed = false;
    return to;
}

bool IsPhpSymbol(u8 c)
{
    switch (c) {
    case '(': case ')': case '[': case ']': case '{': case '}': case ';': case ',': case '.': case '+':
    case '-': case '*': case '/': case '%': case '=': case '<': case '>': case '!': case '&': case '|':
    case '^': case '~': case '?': case ':': case '@': case '\\': case '$': case '#':
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------
// XML

enum XmlMode : u8 {
    xText = 0,
    xTagOpen = 1,
    xTagAttr = 2,
    xTagValue = 3,
    xValueDQ = 4,
    xValueSQ = 5,
    xComment = 6,
    xCData = 7,
    xDoctype = 8,
    xPI = 9,
};
constexpr u8 XmlNs = 0x10;       // the current attribute declares a namespace
constexpr u8 XmlSubset = 0x20;   // inside the [ ... ] internal subset of a DOCTYPE
constexpr u8 XmlQuoteDQ = 0x40;  // inside "..." in a DOCTYPE
constexpr u8 XmlQuoteSQ = 0x80;  // inside '...' in a DOCTYPE

bool IsNamespaceAttribute(const char* name, std::size_t length)
{
    if (length < 5 || std::memcmp(name, "xmlns", 5) != 0)
        return false;
    return length == 5 || name[5] == ':';
}

} // namespace

// ---------------------------------------------------------------------------

bool THtmlTokeniser::IsKnownElement(const char* name, std::size_t length)
{
    static const TWordList list(HtmlElements);
    char buf[16];
    return LowerWord(name, length, buf, sizeof buf) && list.Contains(std::string_view(buf, length));
}

std::uint8_t THtmlTokeniser::Lex(const char* text, std::size_t from, std::size_t to, std::uint8_t state,
                                 char* styles)
{
    using namespace LexStyle;
    // The state unpacks as the mode in bits 0-3, the raw kind in bits 4-5, the end-tag flag 0x40
    // and the declaration flag 0x80; the return statement packs the same layout.
    u8 mode = state & 0x0F;
    u8 raw = (state >> 4) & 3;
    bool closing = state & HtmlClosing;
    bool decl = state & HtmlDecl;
    std::size_t i = from;

    // Called at a tag's '>'. After an opening <script> or <style> tag, raw text begins. After any
    // other tag, including their end tags, plain text resumes and the raw kind is cleared.
    auto leaveTag = [&] {
        mode = (raw && !closing) ? hRaw : hText;
        if (mode == hText)
            raw = 0;
        closing = decl = false;
    };

    while (i < to) {
        const u8 c = u8(text[i]);
        switch (mode) {
        case hText: {
            if (c == '<') {
                const u8 n1 = i + 1 < to ? u8(text[i + 1]) : 0;
                // The four bytes of "<!--" are styled as comment and the scan continues in
                // hComment, which looks for "-->".
                if (n1 == '!' && i + 3 < to && text[i + 2] == '-' && text[i + 3] == '-') {
                    Fill(styles, i, i + 4, HtmlComment);
                    i += 4;
                    mode = hComment;
                } else if (n1 == '%') {
                    Fill(styles, i, i + 2, HtmlAsp);
                    i += 2;
                    mode = hAsp;
                } else if (IsAlpha(n1) || n1 == '/' || n1 == '!' || n1 == '?') {
                    styles[i++] = HtmlSymbol;
                    closing = decl = false;
                    raw = 0;
                    if (n1 == '/') {
                        styles[i++] = HtmlSymbol;
                        closing = true;
                    } else if (n1 == '!' || n1 == '?') {
                        styles[i++] = HtmlSymbol;
                        decl = true;
                    }
                    mode = hTagOpen;
                } else {
                    // Any other '<', as in "a < b", is plain text.
                    styles[i++] = HtmlText;
                }
            } else if (c == '&') {
                if (const std::size_t e = EntityEnd(text, i, to)) {
                    Fill(styles, i, e, HtmlEscape);
                    i = e;
                } else {
                    styles[i++] = HtmlText;
                }
            } else if (IsSpace(c)) {
                std::size_t j = i + 1;
                while (j < to && IsSpace(u8(text[j])))
                    ++j;
                Fill(styles, i, j, HtmlSpace);
                i = j;
            } else {
                // A text word stops at '<', '&' or white space, so the next pass can handle each
                // of them.
                std::size_t j = i + 1;
                while (j < to) {
                    const u8 d = u8(text[j]);
                    if (d == '<' || d == '&' || IsSpace(d))
                        break;
                    ++j;
                }
                Fill(styles, i, j, HtmlText);
                i = j;
            }
            break;
        }
        case hTagOpen: {
            if (IsSpace(c)) {
                const std::size_t j = SkipSpaces(text, i + 1, to);
                Fill(styles, i, j, HtmlSpace);
                i = j;
            } else if (IsMarkupNameChar(c)) {
                std::size_t j = i + 1;
                while (j < to && IsMarkupNameChar(u8(text[j])))
                    ++j;
                bool known;
                // After "<!" or "<?" only DOCTYPE and XML count as known names, compared
                // lower-cased, so "<!DOCTYPE" and "<?xml" take the reserved style.
                if (decl) {
                    char buf[8];
                    known = LowerWord(text + i, j - i, buf, sizeof buf)
                            && (std::strcmp(buf, "doctype") == 0 || std::strcmp(buf, "xml") == 0);
                } else {
                    known = IsKnownElement(text + i, j - i);
                }
                Fill(styles, i, j, known ? HtmlReserved : HtmlUnknown);
                // Only an opening tag that is not a declaration can start raw text; "</script>"
                // leaves raw at 0.
                if (!closing && !decl)
                    raw = RawKindOf(text + i, j - i);
                i = j;
                mode = hTagAttr;
            } else {
                mode = hTagAttr; // no name: look at the character again as tag content
            }
            break;
        }
        case hTagAttr: {
            if (IsSpace(c)) {
                const std::size_t j = SkipSpaces(text, i + 1, to);
                Fill(styles, i, j, HtmlSpace);
                i = j;
            } else if (c == '>') {
                styles[i++] = HtmlSymbol;
                leaveTag();
            } else if (c == '=') {
                styles[i++] = HtmlSymbol;
                mode = hTagValue;
            } else if (c == '"' || c == '\'') {
                styles[i++] = HtmlValue;
                mode = c == '"' ? hValueDQ : hValueSQ;
            } else if (c == '<') {
                // A tag left open: the "<" starts over as text.
                mode = hText;
                raw = 0;
                closing = decl = false;
            } else if (c == '/' || c == '?') {
                styles[i++] = HtmlSymbol;
            } else {
                std::size_t j = i + 1;
                while (j < to) {
                    const u8 d = u8(text[j]);
                    if (IsSpace(d) || d == '=' || d == '>' || d == '<' || d == '"' || d == '\'' || d == '/')
                        break;
                    // Stopping before "?>" keeps a processing-instruction end from being swallowed
                    // into an attribute name.
                    if (d == '?' && j + 1 < to && text[j + 1] == '>')
                        break;
                    ++j;
                }
                Fill(styles, i, j, HtmlIdentifier);
                i = j;
            }
            break;
        }
        case hTagValue: {
            if (IsSpace(c)) {
                const std::size_t j = SkipSpaces(text, i + 1, to);
                Fill(styles, i, j, HtmlSpace);
                i = j;
            } else if (c == '"' || c == '\'') {
                styles[i++] = HtmlValue;
                mode = c == '"' ? hValueDQ : hValueSQ;
            } else if (c == '>') {
                // A '>' right after '=' has no value: hTagAttr sees the same '>' again and closes
                // the tag.
                mode = hTagAttr;
            } else {
                // An unquoted value runs to white space or '>': in "<td width=50>", the bytes "50"
                // take the value style.
                std::size_t j = i + 1;
                while (j < to && !IsSpace(u8(text[j])) && text[j] != '>')
                    ++j;
                Fill(styles, i, j, HtmlValue);
                i = j;
                mode = hTagAttr;
            }
            break;
        }
        case hValueDQ:
        case hValueSQ: {
            const char quote = mode == hValueDQ ? '"' : '\'';
            // When the closing quote is on a later line, everything up to `to` is value and the
            // mode stays in the state for the next call.
            const void* hit = std::memchr(text + i, quote, to - i);
            const std::size_t j = hit ? std::size_t(static_cast<const char*>(hit) - text) + 1 : to;
            Fill(styles, i, j, HtmlValue);
            i = j;
            if (hit)
                mode = hTagAttr;
            break;
        }
        case hComment: {
            // A comment not closed in this range keeps hComment, so the next line continues it.
            const std::size_t e = Find(text, i, to, "-->");
            const std::size_t j = e < to ? e + 3 : to;
            Fill(styles, i, j, HtmlComment);
            i = j;
            if (e < to)
                mode = hText;
            break;
        }
        case hAsp: {
            const std::size_t e = Find(text, i, to, "%>");
            const std::size_t j = e < to ? e + 2 : to;
            Fill(styles, i, j, HtmlAsp);
            i = j;
            if (e < to)
                mode = hText;
            break;
        }
        case hRaw: {
            // When the state carries no raw kind, the end of a script is searched for.
            const std::size_t e = FindRawEnd(text, i, to, raw ? raw : HtmlRawScript);
            // Raw content is styled as plain words and spaces up to the end tag: for
            // "x=1;</script>", "x=1;" is styled as text and styling stops at the '<'.
            i = LexPlain(text, i, e, styles, HtmlSpace, HtmlText);
            // The end tag itself is left to hText, which styles it as a closing tag on the next
            // pass.
            if (e < to) {
                mode = hText;
                raw = 0;
            }
            break;
        }
        // A mode value outside the enum restarts as text without using up a byte.
        default:
            mode = hText;
            break;
        }
    }
    // For example, inside a quoted value of an opening <script> tag the state is hValueDQ 4 | (1
    // << 4) = 0x14.
    return u8(mode | (raw << 4) | (closing ? HtmlClosing : 0) | (decl ? HtmlDecl : 0));
}

// ---------------------------------------------------------------------------

bool TPhpTokeniser::IsKeyword(const char* word, std::size_t length)
{
    // A 32-byte buffer allows keywords of up to 31 bytes; because the comparison is lower-cased,
    // "ECHO" and "True" are reserved words.
    static const TWordList list(PhpKeywords);
    char buf[32];
    return LowerWord(word, length, buf, sizeof buf) && list.Contains(std::string_view(buf, length));
}

// The heredoc and nowdoc modes depend on m_heredocId, which the 8-bit state cannot carry, so the
// caller must restart from the line where "<<<" set it.
bool TPhpTokeniser::NeedsEarlierLines(std::uint8_t state) const
{
    const u8 mode = state & 0x0F;
    return mode == pHeredoc || mode == pNowdoc;
}

std::uint8_t TPhpTokeniser::Lex(const char* text, std::size_t from, std::size_t to, std::uint8_t state,
                                char* styles)
{
    using namespace LexStyle;
    u8 mode = state & 0x0F;
    std::size_t i = from;

    // A heredoc or nowdoc body line: it ends the string when its first word
    // (after blanks) is the identifier.
    if (mode == pHeredoc || mode == pNowdoc) {
        const std::size_t j = [&] {
            std::size_t k = i;
            while (k < to && (text[k] == ' ' || text[k] == '\t'))
                ++k;
            return k;
        }();
        const std::size_t n = m_heredocId.size();
        // With no identifier stored, the string ends at once. Otherwise, with identifier EOT, the
        // line "  EOT;" ends it: the two blanks take PhpSpace, "EOT" takes PhpString and ";" is
        // lexed as code, while "EOTX" does not end it.
        const bool ends = n == 0
                          || (j + n <= to && std::memcmp(text + j, m_heredocId.data(), n) == 0
                              && (j + n == to || !IsIdChar(u8(text[j + n]))));
        // A body line is string from `from` to `to`, and the unchanged mode carries the string on
        // to the next line.
        if (!ends) {
            Fill(styles, i, to, PhpString);
            return mode;
        }
        Fill(styles, i, j, PhpSpace);
        Fill(styles, j, j + n, PhpString);
        i = j + n;
        mode = pCode;
        m_heredocId.clear();
    }

    while (i < to) {
        const u8 c = u8(text[i]);
        switch (mode) {
        case pComment: {
            const std::size_t e = Find(text, i, to, "*/");
            const std::size_t j = e < to ? e + 2 : to;
            Fill(styles, i, j, PhpComment);
            i = j;
            if (e < to)
                mode = pCode;
            break;
        }
        case pDQ:
        case pSQ:
        case pBacktick: {
            const char quote = mode == pDQ ? '"' : mode == pSQ ? '\'' : '`';
            bool closed = false;
            // ScanQuoted steps two bytes at a backslash and can return a position past `to` when
            // the backslash is the range's last byte, so the result is clamped.
            const std::size_t j = std::min(ScanQuoted(text, i, to, quote, closed), to);
            Fill(styles, i, j, PhpString);
            i = j;
            if (closed)
                mode = pCode;
            break;
        }
        // This case is reached only on the opening line, after the "<<<ID" token has set the mode.
        case pHeredoc:
        case pNowdoc:
            // The rest of the line that opened the string.
            Fill(styles, i, to, PhpString);
            i = to;
            break;
        default: {
            const u8 n1 = i + 1 < to ? u8(text[i + 1]) : 0;
            if (IsSpace(c)) {
                const std::size_t j = SkipSpaces(text, i + 1, to);
                Fill(styles, i, j, PhpSpace);
                i = j;
            } else if (c == '$' && (IsIdStart(n1) || n1 == '$')) {
                std::size_t j = i + 1;
                while (j < to && text[j] == '$')
                    ++j;
                if (j < to && IsIdStart(u8(text[j]))) {
                    while (j < to && IsIdChar(u8(text[j])))
                        ++j;
                    Fill(styles, i, j, PhpVariable);
                } else {
                    Fill(styles, i, j, PhpSymbol);
                }
                i = j;
            } else if (IsIdStart(c)) {
                std::size_t j = i + 1;
                while (j < to && IsIdChar(u8(text[j])))
                    ++j;
                // Whether a word is reserved is decided case-insensitively by IsKeyword.
                Fill(styles, i, j, IsKeyword(text + i, j - i) ? PhpReserved : PhpIdentifier);
                i = j;
            } else if (IsDigit(c) || (c == '.' && IsDigit(n1))) {
                std::size_t j = i;
                // The "0x" and "0b" prefixes take hex or binary digits with '_' separators, as in
                // "0x1F_FF"; no fraction or exponent is read after them.
                if (c == '0' && (n1 == 'x' || n1 == 'X')) {
                    j += 2;
                    while (j < to && (IsHexDigit(u8(text[j])) || text[j] == '_'))
                        ++j;
                } else if (c == '0' && (n1 == 'b' || n1 == 'B')) {
                    j += 2;
                    while (j < to && (text[j] == '0' || text[j] == '1' || text[j] == '_'))
                        ++j;
                } else {
                    while (j < to && (IsDigit(u8(text[j])) || text[j] == '_'))
                        ++j;
                    // A '.' is a decimal point unless another '.' follows it, so in "1..2" only
                    // "1" is styled as a number here.
                    if (j < to && text[j] == '.' && (j + 1 >= to || text[j + 1] != '.')) {
                        ++j;
                        while (j < to && (IsDigit(u8(text[j])) || text[j] == '_'))
                            ++j;
                    }
                    // The exponent is taken only when a digit follows "e", "e+" or "e-": "3.14e-2"
                    // is one number, while in "2e" the "e" is left for the identifier branch.
                    if (j < to && (text[j] == 'e' || text[j] == 'E')) {
                        std::size_t k = j + 1;
                        if (k < to && (text[k] == '+' || text[k] == '-'))
                            ++k;
                        if (k < to && IsDigit(u8(text[k]))) {
                            j = k;
                            while (j < to && IsDigit(u8(text[j])))
                                ++j;
                        }
                    }
                }
                Fill(styles, i, j, PhpNumber);
                i = j;
            } else if ((c == '#' && n1 != '[') || (c == '/' && n1 == '/')) {
                Fill(styles, i, to, PhpComment);
                i = to;
            } else if (c == '/' && n1 == '*') {
                Fill(styles, i, i + 2, PhpComment);
                i += 2;
                mode = pComment;
            } else if (c == '"' || c == '\'' || c == '`') {
                // Only the opening quote is styled here; the quoted-string case scans the body on
                // the next pass.
                styles[i++] = PhpString;
                mode = c == '"' ? pDQ : c == '\'' ? pSQ : pBacktick;
            } else if (c == '<' && n1 == '<' && i + 2 < to && text[i + 2] == '<') {
                // Heredoc <<<ID, <<<"ID" or nowdoc <<<'ID'.
                std::size_t j = i + 3;
                while (j < to && (text[j] == ' ' || text[j] == '\t'))
                    ++j;
                // An optional quote may come before the identifier: '"' still gives a heredoc,
                // '\'' gives a nowdoc.
                char quote = 0;
                if (j < to && (text[j] == '"' || text[j] == '\''))
                    quote = text[j++];
                const std::size_t idStart = j;
                if (j < to && IsIdStart(u8(text[j]))) {
                    while (j < to && IsIdChar(u8(text[j])))
                        ++j;
                }
                const std::size_t idEnd = j;
                // A quoted identifier needs its closing quote of the same kind, so "<<<'EOT"
                // without it is not a heredoc.
                const bool closedQuote = !quote || (j < to && text[j] == quote);
                if (idEnd > idStart && closedQuote) {
                    if (quote)
                        ++j;
                    // The identifier is stored for the body lines; the pHeredoc/pNowdoc case
                    // styles the rest of this line as string.
                    m_heredocId.assign(text + idStart, idEnd - idStart);
                    Fill(styles, i, j, PhpString);
                    i = j;
                    mode = quote == '\'' ? pNowdoc : pHeredoc;
                } else {
                    // "<<<" without a valid identifier, as in "<<< 5", is styled as three symbol
                    // bytes.
                    Fill(styles, i, i + 3, PhpSymbol);
                    i += 3;
                }
            } else if (IsPhpSymbol(c)) {
                std::size_t j = i + 1;
                while (j < to && IsPhpSymbol(u8(text[j])) && text[j] != '$' && text[j] != '#'
                       && !(text[j] == '/' && j + 1 < to && (text[j + 1] == '/' || text[j + 1] == '*')))
                    ++j;
                Fill(styles, i, j, PhpSymbol);
                i = j;
            } else {
                // Control characters and stray bytes that have no meaning in PHP code.
                styles[i++] = PhpInvalid;
            }
            break;
        }
        }
    }
    // Only the mode goes into the state; the upper four bits stay zero.
    return mode;
}

// ---------------------------------------------------------------------------

std::uint8_t TXmlTokeniser::Lex(const char* text, std::size_t from, std::size_t to, std::uint8_t state,
                                char* styles)
{
    using namespace LexStyle;
    // The mode is in bits 0-3 and the flags in bits 4-7: XmlNs for the current attribute, or the
    // DOCTYPE subset and quote flags.
    u8 mode = state & 0x0F;
    u8 flags = state & 0xF0;
    std::size_t i = from;

    while (i < to) {
        const u8 c = u8(text[i]);
        switch (mode) {
        case xText: {
            if (c == '<') {
                const u8 n1 = i + 1 < to ? u8(text[i + 1]) : 0;
                if (n1 == '!' && i + 3 < to && text[i + 2] == '-' && text[i + 3] == '-') {
                    Fill(styles, i, i + 4, XmlComment);
                    i += 4;
                    mode = xComment;
                } else if (n1 == '!' && to - i >= 9 && std::memcmp(text + i, "<![CDATA[", 9) == 0) {
                    Fill(styles, i, i + 9, XmlCData);
                    i += 9;
                    mode = xCData;
                } else if (n1 == '!') {
                    Fill(styles, i, i + 2, XmlDoctype);
                    i += 2;
                    mode = xDoctype;
                    flags = 0;
                } else if (n1 == '?') {
                    Fill(styles, i, i + 2, XmlPI);
                    i += 2;
                    mode = xPI;
                } else if (n1 == '/' || IsMarkupNameStart(n1)) {
                    styles[i++] = XmlSymbol;
                    if (n1 == '/')
                        styles[i++] = XmlSymbol;
                    mode = xTagOpen;
                    flags = 0;
                } else {
                    styles[i++] = XmlText;
                }
            } else if (c == '&') {
                if (const std::size_t e = EntityEnd(text, i, to)) {
                    Fill(styles, i, e, XmlEntity);
                    i = e;
                } else {
                    styles[i++] = XmlText;
                }
            } else if (IsSpace(c)) {
                const std::size_t j = SkipSpaces(text, i + 1, to);
                Fill(styles, i, j, XmlSpace);
                i = j;
            } else {
                std::size_t j = i + 1;
                while (j < to && text[j] != '<' && text[j] != '&' && !IsSpace(u8(text[j])))
                    ++j;
                Fill(styles, i, j, XmlText);
                i = j;
            }
            break;
        }
        case xTagOpen: {
            if (IsSpace(c)) {
                const std::size_t j = SkipSpaces(text, i + 1, to);
                Fill(styles, i, j, XmlSpace);
                i = j;
            } else if (IsMarkupNameChar(c)) {
                std::size_t j = i + 1;
                while (j < to && IsMarkupNameChar(u8(text[j])))
                    ++j;
                // Every element name takes the same style: unlike HTML, no element list is
                // checked.
                Fill(styles, i, j, XmlElement);
                i = j;
                mode = xTagAttr;
            } else {
                // With no name, hTagAttr looks at the same byte again.
                mode = xTagAttr;
            }
            break;
        }
        case xTagAttr: {
            if (IsSpace(c)) {
                const std::size_t j = SkipSpaces(text, i + 1, to);
                Fill(styles, i, j, XmlSpace);
                i = j;
            } else if (c == '>') {
                styles[i++] = XmlSymbol;
                mode = xText;
                flags = 0;
            } else if (c == '/' || c == '=') {
                styles[i++] = XmlSymbol;
                if (c == '=')
                    mode = xTagValue;
            } else if (c == '"' || c == '\'') {
                // The opening quote takes the namespace value style when the attribute before it
                // set XmlNs.
                styles[i++] = (flags & XmlNs) ? XmlNsAttrValue : XmlAttrValue;
                mode = c == '"' ? xValueDQ : xValueSQ;
            } else if (c == '<') {
                // A '<' inside a tag ends the tag without being styled here; xText then styles it
                // as the start of a new tag.
                mode = xText;
                flags = 0;
            } else {
                std::size_t j = i + 1;
                while (j < to) {
                    const u8 d = u8(text[j]);
                    if (IsSpace(d) || d == '=' || d == '>' || d == '<' || d == '/' || d == '"' || d == '\'')
                        break;
                    ++j;
                }
                // For xmlns:x="u", the name takes XmlNsAttrName and sets XmlNs, so the quoted "u"
                // takes XmlNsAttrValue; any other attribute name clears the flag.
                const bool ns = IsNamespaceAttribute(text + i, j - i);
                Fill(styles, i, j, ns ? XmlNsAttrName : XmlAttrName);
                flags = ns ? XmlNs : 0;
                i = j;
            }
            break;
        }
        case xTagValue: {
            if (IsSpace(c)) {
                const std::size_t j = SkipSpaces(text, i + 1, to);
                Fill(styles, i, j, XmlSpace);
                i = j;
            } else if (c == '"' || c == '\'') {
                styles[i++] = (flags & XmlNs) ? XmlNsAttrValue : XmlAttrValue;
                mode = c == '"' ? xValueDQ : xValueSQ;
            } else if (c == '>' || c == '<') {
                // A '>' or '<' in place of a value goes back to hTagAttr, which handles the same
                // byte.
                mode = xTagAttr;
            } else {
                std::size_t j = i + 1;
                while (j < to && !IsSpace(u8(text[j])) && text[j] != '>' && text[j] != '<')
                    ++j;
                Fill(styles, i, j, (flags & XmlNs) ? XmlNsAttrValue : XmlAttrValue);
                i = j;
                mode = xTagAttr;
                // The flags are cleared after an unquoted value, so the next attribute starts
                // without XmlNs.
                flags = 0;
            }
            break;
        }
        case xValueDQ:
        case xValueSQ: {
            const char quote = mode == xValueDQ ? '"' : '\'';
            const void* hit = std::memchr(text + i, quote, to - i);
            const std::size_t j = hit ? std::size_t(static_cast<const char*>(hit) - text) + 1 : to;
            Fill(styles, i, j, (flags & XmlNs) ? XmlNsAttrValue : XmlAttrValue);
            i = j;
            // XmlNs stays set until the closing quote, so an unclosed namespace value keeps its
            // style into the next line.
            if (hit) {
                mode = xTagAttr;
                flags = 0;
            }
            break;
        }
        case xComment:
        case xCData:
        case xPI: {
            // Comment, CDATA and processing instruction share this case and differ only in their
            // end marker and style.
            const std::string_view end = mode == xComment ? "-->" : mode == xCData ? "]]>" : "?>";
            const int style = mode == xComment ? XmlComment : mode == xCData ? XmlCData : XmlPI;
            const std::size_t e = Find(text, i, to, end);
            const std::size_t j = e < to ? e + end.size() : to;
            Fill(styles, i, j, style);
            i = j;
            if (e < to)
                mode = xText;
            break;
        }
        case xDoctype: {
            // Up to the ">" that is neither quoted nor inside the internal subset.
            std::size_t j = i;
            // Example: in <!DOCTYPE a [ <!ENTITY x ">"> ]>, the '[' sets XmlSubset, the quoted ">"
            // and the '>' of ENTITY are passed over, ']' clears the subset, and the last '>' ends
            // the declaration.
            bool done = false;
            while (j < to && !done) {
                const char d = text[j++];
                // Inside quotes only the matching quote counts; brackets and '>' are passed over.
                if (flags & XmlQuoteDQ) {
                    if (d == '"')
                        flags &= u8(~XmlQuoteDQ);
                } else if (flags & XmlQuoteSQ) {
                    if (d == '\'')
                        flags &= u8(~XmlQuoteSQ);
                } else if (d == '"') {
                    flags |= XmlQuoteDQ;
                } else if (d == '\'') {
                    flags |= XmlQuoteSQ;
                } else if (d == '[') {
                    flags |= XmlSubset;
                } else if (d == ']') {
                    flags &= u8(~XmlSubset);
                } else if (d == '>' && !(flags & XmlSubset)) {
                    done = true;
                }
            }
            Fill(styles, i, j, XmlDoctype);
            i = j;
            // When the range ends first, the quote and subset flags stay in the state, so the next
            // line resumes inside the declaration.
            if (done) {
                mode = xText;
                flags = 0;
            }
            break;
        }
        default:
            mode = xText;
            flags = 0;
            break;
        }
    }
    // The state byte keeps the mode in the low nibble and the flags in the high one.
    return u8(mode | flags);
}

// ---------------------------------------------------------------------------

std::unique_ptr<TLexTokeniser> CreateTokeniser(const QString& languageName)
{
    // Names are matched exactly and case-sensitively; any other name returns nullptr.
    if (languageName == QLatin1String("HTML"))
        return std::make_unique<THtmlTokeniser>();
    if (languageName == QLatin1String("PHP"))
        return std::make_unique<TPhpTokeniser>();
    if (languageName == QLatin1String("XML"))
        return std::make_unique<TXmlTokeniser>();
    return nullptr;
}

// ---------------------------------------------------------------------------

namespace {

// State layout: bits 0-7 default tokeniser, 8-15 scheme tokeniser, bit 16 inside
// a scheme region, bits 17-21 the scheme.
constexpr std::uint32_t InSchemeBit = 1u << 16;

// Bits 0-7 hold the default state, 8-15 the scheme state, bit 16 the in-scheme flag and 17-21 the
// scheme index masked to 5 bits. For example, default 0x12, scheme state 0x03, inside scheme 1:
// 0x12 | 0x300 | 0x10000 | 0x20000 = 0x30312.
inline std::uint32_t Pack(std::uint8_t defaultState, std::uint8_t schemeState, bool inScheme, std::size_t scheme)
{
    return std::uint32_t(defaultState) | (std::uint32_t(schemeState) << 8) | (inScheme ? InSchemeBit : 0u)
           | (std::uint32_t(scheme & 31) << 17);
}

// End of the line that starts at `from` (after its CR LF, LF or CR), or `length`.
inline std::size_t LineEnd(const char* text, std::size_t from, std::size_t length)
{
    const void* lf = std::memchr(text + from, '\n', length - from);
    const std::size_t lfPos = lf ? std::size_t(static_cast<const char*>(lf) - text) : length;
    // A CR is searched for only before the LF, so each line is scanned once for each byte.
    const void* cr = std::memchr(text + from, '\r', lfPos - from);
    if (cr) {
        const std::size_t crPos = std::size_t(static_cast<const char*>(cr) - text);
        // For "a\r\nb" from 0, the LF is at 2 and the CR at 1 sits right before it, so the line
        // ends at 3. For "a\rb\n", the CR at 1 is not right before the LF at 3, so the line ends
        // at 2.
        if (crPos + 1 != lfPos)
            return crPos + 1; // a CR on its own ends the line
    }
    return lf ? lfPos + 1 : length;
}

} // namespace

TRegionStyler::TRegionStyler(std::unique_ptr<TLexTokeniser> defaultTokeniser, std::vector<TRegionScheme> schemes)
    : m_default(std::move(defaultTokeniser)), m_schemes(std::move(schemes))
{
    // The scheme list is cut to the count of marker styles from MarkerFirst to MarkerLast.
    const std::size_t maxSchemes = LexStyle::MarkerLast - LexStyle::MarkerFirst + 1;
    if (m_schemes.size() > maxSchemes)
        m_schemes.resize(maxSchemes);
    for (TRegionScheme& s : m_schemes) {
        // optimize() compiles the start and end patterns once, here, instead of at their first
        // match.
        s.Start.optimize();
        s.End.optimize();
    }
}

bool TRegionStyler::NeedsEarlierLines(std::uint32_t state) const
{
    // Inside a scheme the scheme's state byte (bits 8-15) decides; otherwise the default
    // tokeniser's byte (bits 0-7) does.
    const bool inScheme = state & InSchemeBit;
    const std::size_t k = (state >> 17) & 31;
    if (inScheme && k < m_schemes.size())
        return m_schemes[k].Tokeniser && m_schemes[k].Tokeniser->NeedsEarlierLines(std::uint8_t(state >> 8));
    return m_default && m_default->NeedsEarlierLines(std::uint8_t(state));
}

// The search runs over the whole text from `from`. A match beyond the current line stays cached
// and serves later lines as long as it lies at or after their start, so each match is found once,
// not once per line.
void TRegionStyler::FindFrom(const QRegularExpression& rx, TMatchCache& cache, qsizetype from)
{
    // Still valid: the first match at or after cache.From is also the first at or after `from`.
    if (cache.From >= 0 && cache.From <= from && (cache.Pos < 0 || cache.Pos >= from))
        return;
    cache.From = from;
    qsizetype at = from;
    while (at <= m_subject.size()) {
        const QRegularExpressionMatch m = rx.match(m_subject, at, QRegularExpression::NormalMatch,
                                                   QRegularExpression::DontCheckSubjectStringMatchOption);
        if (!m.hasMatch())
            break;
        if (m.capturedLength() > 0) {
            cache.Pos = m.capturedStart();
            cache.Len = m.capturedLength();
            return;
        }
        // An empty match is passed over one position at a time: a pattern that matches empty at
        // position 5 is tried again from 6.
        at = m.capturedStart() + 1; // an empty match marks nothing
    }
    // With no non-empty match, Pos stays -1 and the validity check above skips every later search
    // with a greater `from`.
    cache.Pos = -1;
    cache.Len = 0;
}

std::uint32_t TRegionStyler::Style(const char* text, std::size_t length, std::uint32_t state, char* styles,
                                   std::vector<std::uint32_t>& lineStates)
{
    std::uint8_t ds = std::uint8_t(state);
    std::uint8_t ss = std::uint8_t(state >> 8);
    bool inScheme = state & InSchemeBit;
    std::size_t k = (state >> 17) & 31;
    // A scheme index that names no scheme with a tokeniser drops back to the default tokeniser.
    if (inScheme && (k >= m_schemes.size() || !m_schemes[k].Tokeniser))
        inScheme = false;

    const bool regions = !m_schemes.empty();
    // The match caches are reset on each call because their positions count from this call's text.
    if (regions) {
        // One QChar per byte, so match positions are byte offsets.
        m_subject = QString::fromLatin1(text, qsizetype(length));
        m_startCache.assign(m_schemes.size(), TMatchCache());
        m_endCache.assign(m_schemes.size(), TMatchCache());
    }

    std::size_t p = 0;
    while (p < length) {
        // Styling goes line by line, so a state can be recorded at each line end.
        const std::size_t le = LineEnd(text, p, length);
        while (p < le) {
            if (!regions) {
                // With no schemes, the default tokeniser styles each whole line; it is called here
                // without a null check.
                ds = m_default->Lex(text, p, le, ds, styles);
                p = le;
            } else if (inScheme) {
                TRegionScheme& s = m_schemes[k];
                TMatchCache& c = m_endCache[k];
                FindFrom(s.End, c, qsizetype(p));
                // The end marker counts only when it lies wholly inside this line; a match further
                // on stays cached for a later line.
                if (c.Pos >= 0 && std::size_t(c.Pos + c.Len) <= le) {
                    const std::size_t e = std::size_t(c.Pos);
                    if (e > p)
                        ss = s.Tokeniser->Lex(text, p, e, ss, styles);
                    // The marker bytes take the scheme's marker style, and the scheme state
                    // restarts at 0 after the region ends.
                    Fill(styles, e, e + std::size_t(c.Len), s.MarkerStyle);
                    p = e + std::size_t(c.Len);
                    inScheme = false;
                    ss = 0;
                } else {
                    // With no end marker on this line, the rest of the line goes to the scheme
                    // tokeniser and its state carries over.
                    ss = s.Tokeniser->Lex(text, p, le, ss, styles);
                    p = le;
                }
            } else {
                std::size_t best = le;
                std::size_t bestLen = 0;
                std::size_t bestScheme = 0;
                // The earliest start marker inside the line wins; at equal positions the lower
                // scheme index wins because the comparison is strict.
                for (std::size_t i = 0; i < m_schemes.size(); ++i) {
                    if (!m_schemes[i].Tokeniser)
                        continue;
                    TMatchCache& c = m_startCache[i];
                    FindFrom(m_schemes[i].Start, c, qsizetype(p));
                    if (c.Pos >= 0 && std::size_t(c.Pos) < best && std::size_t(c.Pos + c.Len) <= le) {
                        best = std::size_t(c.Pos);
                        bestLen = std::size_t(c.Len);
                        bestScheme = i;
                    }
                }
                // bestLen stays 0 when no scheme's start marker fits inside this line.
                if (bestLen == 0) {
                    ds = m_default->Lex(text, p, le, ds, styles);
                    p = le;
                } else {
                    if (best > p)
                        ds = m_default->Lex(text, p, best, ds, styles);
                    TRegionScheme& s = m_schemes[bestScheme];
                    Fill(styles, best, best + bestLen, s.MarkerStyle);
                    p = best + bestLen;
                    inScheme = true;
                    k = bestScheme;
                    // Each region starts from the scheme tokeniser's initial state, not from the
                    // state its previous region ended with.
                    ss = s.Tokeniser->InitialState();
                }
            }
        }
        // One packed state is recorded per line, taken at its end; a line ending inside a scheme
        // region has bit 16 set and the scheme's state in bits 8-15.
        lineStates.push_back(Pack(ds, ss, inScheme, k));
    }
    if (regions)
        m_subject.clear();
    return Pack(ds, ss, inScheme, k);
}
