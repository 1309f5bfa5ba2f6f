#pragma once
// The small tokenisers of the container lexer (HTML, PHP, XML) and the region
// styler that cuts a text into the regions of a PHP-in-HTML highlighter.
//
// They work on raw bytes (UTF-8 text; every byte >= 0x80 is treated as a word
// character, so all bytes of a multi-byte character always get one style) and
// write one style number per byte. No widget is involved: the container lexer
// feeds them Scintilla's own buffer.
//
// Restarting: each tokeniser keeps its whole state between lines in 8 bits;
// the region styler packs the default tokeniser's state, the scheme
// tokeniser's state and the current scheme into one 32-bit value, which the
// lexer stores as the Scintilla line state of every line. Styling can start
// again at any line from the state of the line before it.

#include <QRegularExpression>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Fixed style numbers of the container lexer: one per (language, attribute)
// pair, one per scheme marker. 32..39 are Scintilla's predefined styles.
namespace LexStyle {
enum : int {
    // HTML
    HtmlSpace = 0,
    HtmlText = 1,
    HtmlSymbol = 2,
    HtmlReserved = 3,   // a known element name
    HtmlUnknown = 4,    // an unknown element name
    HtmlIdentifier = 5, // an attribute name
    HtmlValue = 6,
    HtmlComment = 7,
    HtmlEscape = 8,     // a character reference such as &amp;
    HtmlAsp = 9,        // <% ... %>
    // PHP
    PhpSpace = 10,
    PhpIdentifier = 11,
    PhpReserved = 12,
    PhpVariable = 13,
    PhpNumber = 14,
    PhpString = 15,
    PhpComment = 16,
    PhpSymbol = 17,
    PhpInvalid = 18,
    // Scheme markers: scheme k draws its start and end texts with MarkerFirst + k.
    MarkerFirst = 19,
    MarkerLast = 31,
    // XML
    XmlSpace = 40,
    XmlText = 41,
    XmlSymbol = 42,
    XmlElement = 43,
    XmlAttrName = 44,
    XmlAttrValue = 45,
    XmlNsAttrName = 46,
    XmlNsAttrValue = 47,
    XmlEntity = 48,
    XmlComment = 49,
    XmlCData = 50,
    XmlDoctype = 51,
    XmlPI = 52,
};
} // namespace LexStyle

class TLexTokeniser {
public:
    virtual ~TLexTokeniser() = default;
    // Styles text[from, to) into styles[from, to). The piece lies within one
    // line: it ends at the line's end (line-end bytes included) or at a region
    // marker, and starts at the line's start or right after a marker. Nothing
    // outside the piece is read. Returns the state at `to`.
    virtual std::uint8_t Lex(const char* text, std::size_t from, std::size_t to, std::uint8_t state,
                             char* styles) = 0;
    // True when a line that starts in `state` can only be styled together with
    // earlier lines (a PHP heredoc body needs its opening line).
    virtual bool NeedsEarlierLines(std::uint8_t) const { return false; }
    // The state a region of this language starts in.
    virtual std::uint8_t InitialState() const { return 0; }
};

class THtmlTokeniser final : public TLexTokeniser {
public:
    std::uint8_t Lex(const char* text, std::size_t from, std::size_t to, std::uint8_t state, char* styles) override;
    // Known element names (lower case; case-insensitive lookup).
    static bool IsKnownElement(const char* name, std::size_t length);
};

class TPhpTokeniser final : public TLexTokeniser {
public:
    std::uint8_t Lex(const char* text, std::size_t from, std::size_t to, std::uint8_t state, char* styles) override;
    bool NeedsEarlierLines(std::uint8_t state) const override;
    static bool IsKeyword(const char* word, std::size_t length);

private:
    std::string m_heredocId; // identifier that ends the current heredoc / nowdoc
};

class TXmlTokeniser final : public TLexTokeniser {
public:
    std::uint8_t Lex(const char* text, std::size_t from, std::size_t to, std::uint8_t state, char* styles) override;
};

// Which tokeniser serves a highlighter language ("HTML", "PHP", "XML"); nullptr otherwise.
std::unique_ptr<TLexTokeniser> CreateTokeniser(const QString& languageName);

// One scheme of a region styler: text from a start match to the next end
// match is styled by `Tokeniser`, the two matches with `MarkerStyle`.
struct TRegionScheme {
    QRegularExpression Start;
    QRegularExpression End;
    int MarkerStyle = LexStyle::MarkerFirst;
    std::unique_ptr<TLexTokeniser> Tokeniser;
};

class TRegionStyler {
public:
    // At most MarkerLast - MarkerFirst + 1 schemes.
    TRegionStyler(std::unique_ptr<TLexTokeniser> defaultTokeniser, std::vector<TRegionScheme> schemes);

    // Styles text[0, length), which starts at the start of a line in `state`
    // (0 at the start of a document). Appends to lineStates the state at the
    // end of every line of the text (the last line too, even without a line
    // end). Returns the state at the end.
    std::uint32_t Style(const char* text, std::size_t length, std::uint32_t state, char* styles,
                        std::vector<std::uint32_t>& lineStates);

    // True when a line starting in `state` needs earlier lines to be styled with it.
    bool NeedsEarlierLines(std::uint32_t state) const;

    std::size_t SchemeCount() const { return m_schemes.size(); }

private:
    struct TMatchCache {
        qsizetype From = -1; // search position the cached result belongs to
        qsizetype Pos = -1;  // start of the first match at or after From; -1: none
        qsizetype Len = 0;
    };
    void FindFrom(const QRegularExpression& rx, TMatchCache& cache, qsizetype from);

    std::unique_ptr<TLexTokeniser> m_default;
    std::vector<TRegionScheme> m_schemes;
    QString m_subject; // the text being styled, one QChar per byte
    std::vector<TMatchCache> m_startCache;
    std::vector<TMatchCache> m_endCache;
};
