/*
 * Turns a highlighter's attributes and scheme markers into QsciLexer style settings.
 * ResolveColorValue maps a stored colour value to a QColor, and falls back to the palette for
 * default values and for some system colours. PointSizedFont converts pixel-sized fonts to points.
 * InitBinding fills a TLexerBinding once with style entries and sorts them by style number, so
 * Entry can binary-search them. It then connects the highlighter's changed signal to ApplyStyles
 * and applies the styles once; ApplyStyles writes colour, paper and font for every entry and then
 * for the default style.
 */
#include "editor/LexerBinding.h"

#include "editor/HighlighterLexer.h"
#include "settings/SystemColors.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintillabase.h>

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

#include <algorithm>

namespace {

// ResolveColorValue treats this value like clNone: both give the editor's own colour.
constexpr TColor clDefault = 0x20000000u;

} // namespace

QColor ResolveColorValue(TColor value, bool background)
{
    const QPalette palette = QGuiApplication::palette();
    // The Active palette group is used; Base is the background and Text is the foreground, so an
    // unset colour matches the editor around it.
    const QColor editorDefault = palette.color(QPalette::Active, background ? QPalette::Base : QPalette::Text);
    if (value == clNone || value == clDefault)
        return editorDefault;
    // A system colour the platform does not know draws as the editor's default.
    const int index = int(value & 0xFFu);
    if ((value & 0xFF000000u) == 0xFF000000u && (index > 30 || index == 25))
        return editorDefault;
    return ColorToQColor(value);
}

QFont PointSizedFont(const QFont& font)
{
    QFont f = font;
    // Only a font sized in pixels (no point size) is converted; for example, 16 px at 96 dpi gives
    // 16 * 72 / 96 = 12 pt. Without a screen, or with a zero resolution, 96 dpi is assumed.
    if (f.pointSizeF() <= 0 && f.pixelSize() > 0) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
        f.setPointSizeF(f.pixelSize() * 72.0 / (dpi > 0 ? dpi : 96.0));
    }
    return f;
}

// ---------------------------------------------------------------------------

TLexerBinding::~TLexerBinding() = default;

// A row is skipped when the highlighter has no attribute of that storage name. When two rows or
// calls name the same style number, the first entry added keeps it.
void TLexerBinding::AddEntries(std::vector<TLexerStyleEntry>& entries, TSynHighlighter* highlighter,
                               const TStyleMapRow* rows, std::size_t count)
{
    if (!highlighter)
        return;
    for (std::size_t i = 0; i < count; ++i) {
        TSynHighlighterAttributes* a = highlighter->AttributeByName(QString::fromLatin1(rows[i].Attribute));
        if (!a)
            continue;
        const bool taken = std::any_of(entries.begin(), entries.end(),
                                       [&](const TLexerStyleEntry& e) { return e.Style == rows[i].Style; });
        if (!taken)
            entries.push_back({rows[i].Style, highlighter, a, -1});
    }
}

void TLexerBinding::InitBinding(QsciLexer* self, QObject* highlighter, std::vector<TLexerStyleEntry> entries,
                                const QFont& baseFont)
{
    m_self = self;
    m_highlighter = highlighter;
    m_entries = std::move(entries);
    // Sorting lets Entry use lower_bound; entries arrive in table order from AddEntries calls.
    std::sort(m_entries.begin(), m_entries.end(),
              [](const TLexerStyleEntry& a, const TLexerStyleEntry& b) { return a.Style < b.Style; });
    m_base = PointSizedFont(baseFont);

    // The lexer is the connection's context, so Qt drops the connection when the lexer is
    // destroyed. A highlighter of neither type gets no connection but is still styled once below.
    if (auto* multi = qobject_cast<TSynMultiSyn*>(highlighter))
        QObject::connect(multi, &TSynMultiSyn::changed, self, [this] { ApplyStyles(); });
    else if (auto* single = qobject_cast<TSynHighlighter*>(highlighter))
        QObject::connect(single, &TSynHighlighter::changed, self, [this] { ApplyStyles(); });
    ApplyStyles();
}

void TLexerBinding::SetBaseFont(const QFont& baseFont)
{
    m_base = PointSizedFont(baseFont);
    ApplyStyles();
}

const TLexerStyleEntry* TLexerBinding::Entry(int style) const
{
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), style,
                                     [](const TLexerStyleEntry& e, int s) { return e.Style < s; });
    // Returns nullptr when no entry has this style number.
    return (it != m_entries.end() && it->Style == style) ? &*it : nullptr;
}

QString TLexerBinding::EntryDescription(int style) const
{
    const TLexerStyleEntry* e = Entry(style);
    if (!e)
        return QString();
    if (e->Attribute)
        return e->Highlighter->LanguageName() + QLatin1Char(' ') + e->Attribute->Caption();
    const auto* multi = qobject_cast<const TSynMultiSyn*>(m_highlighter.data());
    if (multi && e->MarkerScheme < multi->Schemes().size())
        return multi->Schemes()[e->MarkerScheme].SchemeName + QStringLiteral(" marker");
    return QStringLiteral("Marker");
}

QFont TLexerBinding::StyleFont(int styleBits) const
{
    QFont f = m_base;
    // Each flag is set or cleared, so the base font's own bold, italic, underline or strike-out
    // never leaks into a style.
    f.setBold(styleBits & fsBold);
    f.setItalic(styleBits & fsItalic);
    f.setUnderline(styleBits & fsUnderline);
    f.setStrikeOut(styleBits & fsStrikeOut); // kept in the font; Scintilla does not draw it
    return f;
}

void TLexerBinding::ApplyStyles()
{
    // m_highlighter is a QPointer, so it reads null once the highlighter object has been deleted.
    if (!m_self || !m_highlighter)
        return; // the highlighters are gone (program end): keep what is drawn
    const auto* multi = qobject_cast<const TSynMultiSyn*>(m_highlighter.data());

    const QColor text = ResolveColorValue(clNone, false);
    const QColor base = ResolveColorValue(clNone, true);
    m_self->setDefaultColor(text);
    m_self->setDefaultFont(m_base);

    for (const TLexerStyleEntry& e : m_entries) {
        // An entry that is neither an attribute nor a marker of an existing scheme draws with the
        // editor defaults and a plain font.
        TColor fg = clNone, bg = clNone;
        int bits = 0;
        if (e.Attribute) {
            fg = e.Attribute->Foreground();
            bg = e.Attribute->Background();
            bits = e.Attribute->Style();
        } else if (multi && e.MarkerScheme >= 0 && e.MarkerScheme < multi->Schemes().size()) {
            const TSynScheme& s = multi->Schemes()[e.MarkerScheme];
            fg = s.MarkerForeground;
            bg = s.MarkerBackground;
            bits = s.MarkerStyle;
        }
        m_self->setColor(ResolveColorValue(fg, false), e.Style);
        m_self->setPaper(ResolveColorValue(bg, true), e.Style);
        m_self->setFont(StyleFont(bits), e.Style);
        // With end-of-line fill off, a style's paper colour stops at the last character of the
        // line instead of running to the window edge.
        m_self->setEolFill(false, e.Style);
    }
    // The default style: the editor's colours where there is no text, the base font.
    m_self->setColor(text, QsciScintillaBase::STYLE_DEFAULT);
    m_self->setPaper(base, QsciScintillaBase::STYLE_DEFAULT);
    m_self->setFont(m_base, QsciScintillaBase::STYLE_DEFAULT);
}
