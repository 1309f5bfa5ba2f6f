/*
 * Builds a QsciLexer for a highlighter object and answers queries about the lexers it built.
 * CreateHighlighterLexer gives a TSynMultiSyn a TContainerLexer whose TRegionStyler switches
 * between the default tokeniser and one tokeniser per scheme. A plain TSynHighlighter first tries
 * a Scintilla lexer chosen by language name (CSS, JavaScript, Perl, VBScript), then a container
 * lexer driven by one of the own tokenisers (HTML, PHP, XML). In every case the style tables below
 * become TLexerStyleEntry lists through TLexerBinding::AddEntries and pass to InitBinding together
 * with the base font. The query functions at the end find that binding through dynamic_cast and
 * return empty or default results for any lexer that lacks it.
 */
#include "editor/HighlighterLexer.h"

#include "editor/LexerBinding.h"
#include "editor/LexerContainer.h"
#include "editor/LexerTokenisers.h"

#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qscilexerperl.h>

#include <QColor>
#include <QFont>

#include <iterator>
#include <map>
#include <utility>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Style tables: every style number a lexer produces and the attribute (by
// storage name) it draws with.

// Scintilla's CSS lexer. It styles a whole property value (numbers, lengths,
// colours, keywords) as one token, which draws with "Number".
const TStyleMapRow CssStyles[] = {
    {QsciLexerCSS::Default, "Space"},
    {QsciLexerCSS::Tag, "Identifier"},
    {QsciLexerCSS::ClassSelector, "Identifier"},
    {QsciLexerCSS::PseudoClass, "Key"},
    {QsciLexerCSS::UnknownPseudoClass, "Identifier"},
    {QsciLexerCSS::Operator, "Symbol"},
    {QsciLexerCSS::CSS1Property, "Key"},
    {QsciLexerCSS::UnknownProperty, "Identifier"},
    {QsciLexerCSS::Value, "Number"},
    {QsciLexerCSS::Comment, "Comment"},
    {QsciLexerCSS::IDSelector, "Identifier"},
    {QsciLexerCSS::Important, "Key"},
    {QsciLexerCSS::AtRule, "Key"},
    {QsciLexerCSS::DoubleQuotedString, "String"},
    {QsciLexerCSS::SingleQuotedString, "String"},
    {QsciLexerCSS::CSS2Property, "Key"},
    {QsciLexerCSS::Attribute, "Identifier"},
    {QsciLexerCSS::CSS3Property, "Key"},
    {QsciLexerCSS::PseudoElement, "Key"},
    {QsciLexerCSS::ExtendedCSSProperty, "Key"},
    {QsciLexerCSS::ExtendedPseudoClass, "Key"},
    {QsciLexerCSS::ExtendedPseudoElement, "Key"},
    {QsciLexerCSS::MediaRule, "Key"},
    {QsciLexerCSS::Variable, "Identifier"},
};

// Scintilla's C-family lexer in JavaScript mode. Keyword set 2 holds the
// non-reserved keywords (built-in objects and functions), set 4 (global
// classes) the event handler names. The "inactive" styles (64 + n) only
// appear with preprocessor tracking, which is switched off, but draw like n.
const TStyleMapRow JsBaseStyles[] = {
    {QsciLexerCPP::Default, "Space"},
    {QsciLexerCPP::Comment, "Comment"},
    {QsciLexerCPP::CommentLine, "Comment"},
    {QsciLexerCPP::CommentDoc, "Comment"},
    {QsciLexerCPP::Number, "Number"},
    {QsciLexerCPP::Keyword, "Reserved word"},
    {QsciLexerCPP::DoubleQuotedString, "String"},
    {QsciLexerCPP::SingleQuotedString, "String"},
    {QsciLexerCPP::UUID, "Identifier"},
    {QsciLexerCPP::PreProcessor, "Symbol"},
    {QsciLexerCPP::Operator, "Symbol"},
    {QsciLexerCPP::Identifier, "Identifier"},
    {QsciLexerCPP::UnclosedString, "String"},
    {QsciLexerCPP::VerbatimString, "String"},
    {QsciLexerCPP::Regex, "String"},
    {QsciLexerCPP::CommentLineDoc, "Comment"},
    {QsciLexerCPP::KeywordSet2, "Non-reserved keyword"},
    {QsciLexerCPP::CommentDocKeyword, "Comment"},
    {QsciLexerCPP::CommentDocKeywordError, "Comment"},
    {QsciLexerCPP::GlobalClass, "Event"},
    {QsciLexerCPP::RawString, "String"},
    {QsciLexerCPP::TripleQuotedVerbatimString, "String"},
    {QsciLexerCPP::HashQuotedString, "String"},
    {QsciLexerCPP::PreProcessorComment, "Comment"},
    {QsciLexerCPP::PreProcessorCommentLineDoc, "Comment"},
    {QsciLexerCPP::UserLiteral, "String"},
    {QsciLexerCPP::TaskMarker, "Comment"},
    {QsciLexerCPP::EscapeSequence, "String"},
};
// Applied to every JavaScript entry in CreateScintillaLexer to make a twin entry in the inactive
// style range.
constexpr int JsInactiveOffset = QsciLexerCPP::InactiveDefault - QsciLexerCPP::Default;

// Scintilla's Perl lexer has one style for operators and punctuation
// ("Operator"); "Symbol" draws symbol-table (glob) names, "Pragma" the
// compile-time declarations it knows: subroutine prototypes and format names.
const TStyleMapRow PerlStyles[] = {
    {QsciLexerPerl::Default, "Space"},
    {QsciLexerPerl::Error, "Illegal char"},
    {QsciLexerPerl::Comment, "Comment"},
    {QsciLexerPerl::POD, "Comment"},
    {QsciLexerPerl::Number, "Number"},
    {QsciLexerPerl::Keyword, "Reserved word"},
    {QsciLexerPerl::DoubleQuotedString, "String"},
    {QsciLexerPerl::SingleQuotedString, "String"},
    {QsciLexerPerl::Operator, "Operator"},
    {QsciLexerPerl::Identifier, "Identifier"},
    {QsciLexerPerl::Scalar, "Variable"},
    {QsciLexerPerl::Array, "Variable"},
    {QsciLexerPerl::Hash, "Variable"},
    {QsciLexerPerl::SymbolTable, "Symbol"},
    {QsciLexerPerl::Regex, "String"},
    {QsciLexerPerl::Substitution, "String"},
    {QsciLexerPerl::Backticks, "String"},
    {QsciLexerPerl::DataSection, "Comment"},
    {QsciLexerPerl::HereDocumentDelimiter, "String"},
    {QsciLexerPerl::SingleQuotedHereDocument, "String"},
    {QsciLexerPerl::DoubleQuotedHereDocument, "String"},
    {QsciLexerPerl::BacktickHereDocument, "String"},
    {QsciLexerPerl::QuotedStringQ, "String"},
    {QsciLexerPerl::QuotedStringQQ, "String"},
    {QsciLexerPerl::QuotedStringQX, "String"},
    {QsciLexerPerl::QuotedStringQR, "String"},
    {QsciLexerPerl::QuotedStringQW, "String"},
    {QsciLexerPerl::PODVerbatim, "Comment"},
    {QsciLexerPerl::SubroutinePrototype, "Pragma"},
    {QsciLexerPerl::FormatIdentifier, "Pragma"},
    {QsciLexerPerl::FormatBody, "String"},
    {QsciLexerPerl::DoubleQuotedStringVar, "String"},
    {QsciLexerPerl::Translation, "String"},
    {QsciLexerPerl::RegexVar, "String"},
    {QsciLexerPerl::SubstitutionVar, "String"},
    {QsciLexerPerl::BackticksVar, "String"},
    {QsciLexerPerl::DoubleQuotedHereDocumentVar, "String"},
    {QsciLexerPerl::BacktickHereDocumentVar, "String"},
    {QsciLexerPerl::QuotedStringQQVar, "String"},
    {QsciLexerPerl::QuotedStringQXVar, "String"},
    {QsciLexerPerl::QuotedStringQRVar, "String"},
};

// Scintilla's "vbscript" lexer (its Visual Basic lexer in VBScript mode).
enum TVBStyle : int {
    vbDefault = 0,
    vbComment = 1,
    vbNumber = 2,
    vbKeyword = 3,
    vbString = 4,
    vbPreprocessor = 5,
    vbOperator = 6,
    vbIdentifier = 7,
    vbDate = 8,
    vbStringEol = 9,
    vbKeyword2 = 10,
    vbKeyword3 = 11,
    vbKeyword4 = 12,
};
// vbKeyword2..4 draw as reserved words, but TVBScriptLexerBase only supplies words for set 1, so
// those three styles have no keyword list of their own.
const TStyleMapRow VBScriptStyles[] = {
    {vbDefault, "Space"},      {vbComment, "Comment"},         {vbNumber, "Number"},
    {vbKeyword, "Reserved word"}, {vbString, "String"},        {vbPreprocessor, "Symbol"},
    {vbOperator, "Symbol"},    {vbIdentifier, "Identifier"},   {vbDate, "Number"},
    {vbStringEol, "String"},   {vbKeyword2, "Reserved word"},  {vbKeyword3, "Reserved word"},
    {vbKeyword4, "Reserved word"},
};

// Our own tokenisers.
const TStyleMapRow HtmlStyles[] = {
    {LexStyle::HtmlSpace, "Space"},
    {LexStyle::HtmlText, "Text"},
    {LexStyle::HtmlSymbol, "Symbol"},
    {LexStyle::HtmlReserved, "Reserved word"},
    {LexStyle::HtmlUnknown, "Unknown word"},
    {LexStyle::HtmlIdentifier, "Identifier"},
    {LexStyle::HtmlValue, "Value"},
    {LexStyle::HtmlComment, "Comment"},
    {LexStyle::HtmlEscape, "Escape ampersand"},
    {LexStyle::HtmlAsp, "Asp"},
};
// Characters the PHP tokeniser cannot place draw with "Invalid symbol".
const TStyleMapRow PhpStyles[] = {
    {LexStyle::PhpSpace, "Space"},
    {LexStyle::PhpIdentifier, "Identifier"},
    {LexStyle::PhpReserved, "Reserved word"},
    {LexStyle::PhpVariable, "Variable"},
    {LexStyle::PhpNumber, "Number"},
    {LexStyle::PhpString, "String"},
    {LexStyle::PhpComment, "Comment"},
    {LexStyle::PhpSymbol, "Symbol"},
    {LexStyle::PhpInvalid, "Invalid symbol"},
};
// The XML rows use their own set of names; for example, spaces draw with "Whitespace" rather than
// "Space".
const TStyleMapRow XmlStyles[] = {
    {LexStyle::XmlSpace, "Whitespace"},
    {LexStyle::XmlText, "Text"},
    {LexStyle::XmlSymbol, "Symbol"},
    {LexStyle::XmlElement, "Element Name"},
    {LexStyle::XmlAttrName, "Attribute Name"},
    {LexStyle::XmlAttrValue, "Attribute Value"},
    {LexStyle::XmlNsAttrName, "Namespace Attribute Name"},
    {LexStyle::XmlNsAttrValue, "Namespace Attribute Value"},
    {LexStyle::XmlEntity, "Entity Reference"},
    {LexStyle::XmlComment, "Comment"},
    {LexStyle::XmlCData, "CDATA Section"},
    {LexStyle::XmlDoctype, "DOCTYPE Section"},
    {LexStyle::XmlPI, "Processing Instruction"},
};

// A table pointer with its row count. A null Rows means the language has no container table, and
// every creator treats that as unsupported.
struct TContainerTable {
    const TStyleMapRow* Rows;
    std::size_t Count;
};

// Compares language names exactly, with case, so "html" gets {nullptr, 0}.
TContainerTable ContainerTable(const QString& language)
{
    if (language == QLatin1String("HTML"))
        return {HtmlStyles, std::size(HtmlStyles)};
    if (language == QLatin1String("PHP"))
        return {PhpStyles, std::size(PhpStyles)};
    if (language == QLatin1String("XML"))
        return {XmlStyles, std::size(XmlStyles)};
    return {nullptr, 0};
}

// ---------------------------------------------------------------------------
// Keyword lists handed to Scintilla's lexers.

const char JsNonReservedKeywords[] =
    "Array Boolean Date Error Function Infinity JSON Math NaN Number Object Promise RegExp String Symbol "
    "alert arguments blur clearInterval clearTimeout close confirm console decodeURI decodeURIComponent "
    "document encodeURI encodeURIComponent escape eval focus history isFinite isNaN localStorage location "
    "navigator open parseFloat parseInt print prompt screen self sessionStorage setInterval setTimeout "
    "status undefined unescape window";

// Both the lower-case and the mixed-case spellings of the handlers are listed, so either form in a
// script is drawn as an event.
const char JsEvents[] =
    "onabort onafterprint onbeforeprint onbeforeunload onblur oncanplay onchange onclick oncontextmenu "
    "oncopy oncut ondblclick ondrag ondragend ondragenter ondragleave ondragover ondragstart ondrop onerror "
    "onfocus onhashchange oninput oninvalid onkeydown onkeypress onkeyup onload onmessage onmousedown "
    "onmouseenter onmouseleave onmousemove onmouseout onmouseover onmouseup onmousewheel onoffline ononline "
    "onpaste onpopstate onreset onresize onscroll onsearch onselect onstorage onsubmit ontouchend "
    "ontouchmove ontouchstart onunload onwheel "
    "onAbort onBlur onChange onClick onDblClick onError onFocus onKeyDown onKeyPress onKeyUp onLoad "
    "onMouseDown onMouseMove onMouseOut onMouseOver onMouseUp onReset onResize onSelect onSubmit onUnload";

const char VBScriptKeywords[] =
    "and as boolean byref byte byval call case class const currency dim do double each else elseif empty "
    "end eqv erase error execute executeglobal exit explicit false for function get goto if imp in integer "
    "is let like long loop me mod new next not nothing null on option or preserve private property public "
    "randomize redim rem resume select set single step stop string sub then to true until variant wend "
    "while with xor";

// ---------------------------------------------------------------------------

// A Scintilla lexer bound to a highlighter.
template <class Base>
class TScintillaLexer final : public Base, public TLexerBinding {
public:
    explicit TScintillaLexer(QObject* parent) : Base(parent) {}

    // Stores the pointer, not a copy, so the words must outlive the lexer; every caller here
    // passes a static array. Calling it again for the same set replaces the earlier list.
    void SetKeywords(int set, const char* words) { m_keywords[set] = words; }
    void SetLexerProperty(const char* name, const char* value) { m_properties.emplace_back(name, value); }

    // Keyword sets given through SetKeywords override the base lexer's list for that set; every
    // other set falls through to Base.
    const char* keywords(int set) const override
    {
        const auto it = m_keywords.find(set);
        return it != m_keywords.end() ? it->second : Base::keywords(set);
    }
    // Style numbers that Base leaves without a description, such as the JavaScript inactive twins
    // if Base has none for them, fall back to EntryDescription.
    QString description(int style) const override
    {
        const QString d = Base::description(style);
        return d.isEmpty() ? EntryDescription(style) : d;
    }
    // The stored properties are emitted after the base lexer's own, so a name sent by both ends up
    // with the value stored here; this is how "lexer.cpp.track.preprocessor" = "0" is applied on
    // every refresh.
    void refreshProperties() override
    {
        Base::refreshProperties();
        for (const auto& [name, value] : m_properties)
            emit this->propertyChanged(name, value);
    }

private:
    std::map<int, const char*> m_keywords;
    std::vector<std::pair<const char*, const char*>> m_properties;
};

// QScintilla has no class for Scintilla's VBScript lexer.
class TVBScriptLexerBase : public QsciLexer {
public:
    explicit TVBScriptLexerBase(QObject* parent) : QsciLexer(parent) {}

    const char* language() const override { return "VBScript"; }
    // This name selects Scintilla's built-in lexer; the class only has to supply the keywords and
    // descriptions for it.
    const char* lexer() const override { return "vbscript"; }
    bool caseSensitive() const override { return false; }
    // Brace matching only considers characters styled vbOperator.
    int braceStyle() const override { return vbOperator; }
    // Only set 1 has words; every other set returns null.
    const char* keywords(int set) const override { return set == 1 ? VBScriptKeywords : nullptr; }
    QString description(int style) const override
    {
        switch (style) {
        case vbDefault: return QStringLiteral("Default");
        case vbComment: return QStringLiteral("Comment");
        case vbNumber: return QStringLiteral("Number");
        case vbKeyword: return QStringLiteral("Keyword");
        case vbString: return QStringLiteral("String");
        case vbPreprocessor: return QStringLiteral("Preprocessor");
        case vbOperator: return QStringLiteral("Operator");
        case vbIdentifier: return QStringLiteral("Identifier");
        case vbDate: return QStringLiteral("Date");
        case vbStringEol: return QStringLiteral("Unclosed string");
        case vbKeyword2: return QStringLiteral("Keyword set 2");
        case vbKeyword3: return QStringLiteral("Keyword set 3");
        case vbKeyword4: return QStringLiteral("Keyword set 4");
        default: return QString();
        }
    }
};

// N is deduced from the array, so passing a table adds all of its rows. This path suits lexers
// that need no entries beyond the table.
template <class Lexer, std::size_t N>
Lexer* Bind(Lexer* lexer, TSynHighlighter* highlighter, const TStyleMapRow (&rows)[N], const QFont& baseFont)
{
    std::vector<TLexerStyleEntry> entries;
    TLexerBinding::AddEntries(entries, highlighter, rows, N);
    lexer->InitBinding(lexer, highlighter, std::move(entries), baseFont);
    return lexer;
}

// Returns null for any language without a Scintilla lexer, which CreateHighlighterLexer takes as
// the cue to try a container lexer. Each lexer is created with parent as its QObject parent.
QsciLexer* CreateScintillaLexer(TSynHighlighter* h, const QFont& baseFont, QObject* parent)
{
    const QString& language = h->LanguageName();
    if (language == QLatin1String("CSS"))
        return Bind(new TScintillaLexer<QsciLexerCSS>(parent), h, CssStyles, baseFont);
    if (language == QLatin1String("JavaScript")) {
        auto* lexer = new TScintillaLexer<QsciLexerJavaScript>(parent);
        lexer->SetKeywords(2, JsNonReservedKeywords);
        lexer->SetKeywords(4, JsEvents);
        lexer->SetLexerProperty("lexer.cpp.track.preprocessor", "0");
        lexer->setHighlightBackQuotedStrings(true); // template literals
        std::vector<TLexerStyleEntry> entries;
        TLexerBinding::AddEntries(entries, h, JsBaseStyles, std::size(JsBaseStyles));
        // The count is taken before the loop so the copies appended inside it are not copied
        // again. Each copy keeps its highlighter and attribute, and only its Style moves up by
        // JsInactiveOffset; for example, the Comment entry gets a twin at Comment +
        // JsInactiveOffset.
        const std::size_t active = entries.size();
        for (std::size_t i = 0; i < active; ++i) {
            TLexerStyleEntry inactive = entries[i];
            inactive.Style += JsInactiveOffset;
            entries.push_back(inactive);
        }
        lexer->InitBinding(lexer, h, std::move(entries), baseFont);
        return lexer;
    }
    if (language == QLatin1String("Perl"))
        return Bind(new TScintillaLexer<QsciLexerPerl>(parent), h, PerlStyles, baseFont);
    if (language == QLatin1String("VBScript"))
        return Bind(new TScintillaLexer<TVBScriptLexerBase>(parent), h, VBScriptStyles, baseFont);
    return nullptr;
}

// Needs both a table and a tokeniser, otherwise it returns null and the tokeniser is freed with
// its unique_ptr. With no schemes, the styler uses the single tokeniser for the whole text, and
// only XML matches case.
QsciLexer* CreateContainerLexer(TSynHighlighter* h, const QFont& baseFont, QObject* parent)
{
    const TContainerTable table = ContainerTable(h->LanguageName());
    std::unique_ptr<TLexTokeniser> tokeniser = CreateTokeniser(h->LanguageName());
    if (!table.Rows || !tokeniser)
        return nullptr;
    auto styler = std::make_unique<TRegionStyler>(std::move(tokeniser), std::vector<TRegionScheme>());
    const bool caseSensitive = h->LanguageName() == QLatin1String("XML");
    auto* lexer = new TContainerLexer(h->LanguageName().toLatin1(), std::move(styler), caseSensitive, parent);
    std::vector<TLexerStyleEntry> entries;
    TLexerBinding::AddEntries(entries, h, table.Rows, table.Count);
    lexer->InitBinding(lexer, h, std::move(entries), baseFont);
    return lexer;
}

// The default highlighter and every scheme must each have a container table and a tokeniser;
// Scintilla-lexer languages such as CSS cannot take part. The entries list holds the default rows
// first, then for each scheme its rows followed by its marker entry.
QsciLexer* CreateMultiLexer(TSynMultiSyn* multi, const QFont& baseFont, QObject* parent)
{
    TSynHighlighter* def = multi->DefaultHighlighter();
    if (!def)
        return nullptr;
    const TContainerTable defTable = ContainerTable(def->LanguageName());
    std::unique_ptr<TLexTokeniser> defTokeniser = CreateTokeniser(def->LanguageName());
    if (!defTable.Rows || !defTokeniser)
        return nullptr;

    std::vector<TLexerStyleEntry> entries;
    TLexerBinding::AddEntries(entries, def, defTable.Rows, defTable.Count);
    std::vector<TRegionScheme> schemes;
    QByteArray language = def->LanguageName().toLatin1();
    // Each scheme needs its own marker style from a fixed range, so schemes past that count are
    // not bound at all. A scheme inside the range that has no highlighter, table or tokeniser
    // instead fails the whole lexer.
    const int maxSchemes = LexStyle::MarkerLast - LexStyle::MarkerFirst + 1;
    for (int k = 0; k < multi->Schemes().size() && k < maxSchemes; ++k) {
        const TSynScheme& s = multi->Schemes()[k];
        if (!s.Highlighter)
            return nullptr;
        const TContainerTable table = ContainerTable(s.Highlighter->LanguageName());
        std::unique_ptr<TLexTokeniser> tokeniser = CreateTokeniser(s.Highlighter->LanguageName());
        if (!table.Rows || !tokeniser)
            return nullptr;
        // The scheme's CaseSensitive flag applies to both its start and its end expression.
        const QRegularExpression::PatternOptions options =
            s.CaseSensitive ? QRegularExpression::NoPatternOption : QRegularExpression::CaseInsensitiveOption;
        TRegionScheme scheme;
        scheme.Start = QRegularExpression(s.StartExpr, options);
        scheme.End = QRegularExpression(s.EndExpr, options);
        scheme.MarkerStyle = LexStyle::MarkerFirst + k;
        scheme.Tokeniser = std::move(tokeniser);
        schemes.push_back(std::move(scheme));
        TLexerBinding::AddEntries(entries, s.Highlighter, table.Rows, table.Count);
        // A marker entry has no highlighter and no attribute, only the scheme index;
        // LexerMarkerStyle finds it by exactly these fields.
        entries.push_back({LexStyle::MarkerFirst + k, nullptr, nullptr, k});
        // For example, an HTML default with one PHP scheme gives the language name "HTML+PHP".
        language += '+' + s.Highlighter->LanguageName().toLatin1();
    }
    auto styler = std::make_unique<TRegionStyler>(std::move(defTokeniser), std::move(schemes));
    // The multi lexer never matches case, whatever the languages of its schemes.
    auto* lexer = new TContainerLexer(language, std::move(styler), false, parent);
    // The binding's highlighter is the TSynMultiSyn itself, so LexerHighlighter returns it, while
    // each entry keeps its own scheme's highlighter.
    lexer->InitBinding(lexer, multi, std::move(entries), baseFont);
    return lexer;
}

const TLexerBinding* BindingOf(const QsciLexer* lexer)
{
    return dynamic_cast<const TLexerBinding*>(lexer);
}

} // namespace

// ---------------------------------------------------------------------------

QsciLexer* CreateHighlighterLexer(QObject* highlighter, const QFont& baseFont, QObject* parent)
{
    if (!highlighter)
        return nullptr;
    // The multi-syntax check comes first, so a TSynMultiSyn never takes the single-highlighter
    // path.
    if (auto* multi = qobject_cast<TSynMultiSyn*>(highlighter))
        return CreateMultiLexer(multi, baseFont, parent);
    auto* h = qobject_cast<TSynHighlighter*>(highlighter);
    if (!h)
        return nullptr;
    if (QsciLexer* lexer = CreateScintillaLexer(h, baseFont, parent))
        return lexer;
    return CreateContainerLexer(h, baseFont, parent);
}

// Does nothing for a lexer that lacks the binding.
void SetLexerBaseFont(QsciLexer* lexer, const QFont& baseFont)
{
    if (auto* binding = dynamic_cast<TLexerBinding*>(lexer))
        binding->SetBaseFont(baseFont);
}

// The source stays default-constructed when the lexer has no binding or the style has no entry.
TLexerStyleSource LexerStyleSource(const QsciLexer* lexer, int style)
{
    TLexerStyleSource source;
    if (const TLexerBinding* b = BindingOf(lexer)) {
        if (const TLexerStyleEntry* e = b->Entry(style)) {
            source.Highlighter = e->Highlighter;
            source.Attribute = e->Attribute;
            source.MarkerScheme = e->MarkerScheme;
        }
    }
    return source;
}

// Numbers come in entry order: for JavaScript the active styles come first and then their inactive
// twins.
QList<int> LexerStyleNumbers(const QsciLexer* lexer)
{
    QList<int> styles;
    if (const TLexerBinding* b = BindingOf(lexer)) {
        for (const TLexerStyleEntry& e : b->Entries())
            styles.append(e.Style);
    }
    return styles;
}

// Matches entries with no attribute and the given scheme index. It returns -1 for lexers without
// marker entries and for scheme indices past the bound range.
int LexerMarkerStyle(const QsciLexer* lexer, int scheme)
{
    if (const TLexerBinding* b = BindingOf(lexer)) {
        for (const TLexerStyleEntry& e : b->Entries()) {
            if (!e.Attribute && e.MarkerScheme == scheme)
                return e.Style;
        }
    }
    return -1;
}

QObject* LexerHighlighter(const QsciLexer* lexer)
{
    const TLexerBinding* b = BindingOf(lexer);
    return b ? b->Highlighter() : nullptr;
}

// Only container lexers record a last styled range; Scintilla lexers and null give a default
// TLexerStyledRange.
TLexerStyledRange LexerLastStyledRange(const QsciLexer* lexer)
{
    const auto* container = dynamic_cast<const TContainerLexer*>(lexer);
    return container ? container->LastStyled() : TLexerStyledRange();
}
