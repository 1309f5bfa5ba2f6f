#include "editor/LexerBinding.h"

#include "editor/HighlighterLexer.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintillabase.h>

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

#include <algorithm>

namespace {

struct TSystemColor {
    int Index;
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};

// The system colours of the colour value encoding (0xFF0000nn) and the palette
// colours that stand for them here.
constexpr TSystemColor SystemColors[] = {
    {0, QPalette::Active, QPalette::Button},             // scroll bar
    {1, QPalette::Active, QPalette::Dark},               // desktop
    {2, QPalette::Active, QPalette::Highlight},          // active caption
    {3, QPalette::Inactive, QPalette::Mid},              // inactive caption
    {4, QPalette::Active, QPalette::Window},             // menu
    {5, QPalette::Active, QPalette::Base},               // window
    {6, QPalette::Active, QPalette::Shadow},             // window frame
    {7, QPalette::Active, QPalette::WindowText},         // menu text
    {8, QPalette::Active, QPalette::Text},               // window text
    {9, QPalette::Active, QPalette::HighlightedText},    // caption text
    {10, QPalette::Active, QPalette::Button},            // active border
    {11, QPalette::Inactive, QPalette::Button},          // inactive border
    {12, QPalette::Active, QPalette::Dark},              // application workspace
    {13, QPalette::Active, QPalette::Highlight},         // highlight
    {14, QPalette::Active, QPalette::HighlightedText},   // highlighted text
    {15, QPalette::Active, QPalette::Button},            // button face
    {16, QPalette::Active, QPalette::Dark},              // button shadow
    {17, QPalette::Disabled, QPalette::Text},            // grey text
    {18, QPalette::Active, QPalette::ButtonText},        // button text
    {19, QPalette::Inactive, QPalette::HighlightedText}, // inactive caption text
    {20, QPalette::Active, QPalette::Light},             // button highlight
    {21, QPalette::Active, QPalette::Shadow},            // 3-D dark shadow
    {22, QPalette::Active, QPalette::Midlight},          // 3-D light
    {23, QPalette::Active, QPalette::ToolTipText},       // info text
    {24, QPalette::Active, QPalette::ToolTipBase},       // info background
    {26, QPalette::Active, QPalette::Link},              // hot-tracked item
    {27, QPalette::Active, QPalette::Highlight},         // gradient of the active caption
    {28, QPalette::Inactive, QPalette::Mid},             // gradient of an inactive caption
    {29, QPalette::Active, QPalette::Highlight},         // menu highlight
    {30, QPalette::Active, QPalette::Window},            // menu bar
};

constexpr TColor clDefault = 0x20000000u;

} // namespace

QColor ResolveColorValue(TColor value, bool background)
{
    const QPalette palette = QGuiApplication::palette();
    const QColor editorDefault = palette.color(QPalette::Active, background ? QPalette::Base : QPalette::Text);
    if (value == clNone || value == clDefault)
        return editorDefault;
    if ((value & 0xFF000000u) == 0xFF000000u) {
        const int index = int(value & 0xFFu);
        for (const TSystemColor& s : SystemColors) {
            if (s.Index == index)
                return palette.color(s.Group, s.Role);
        }
        return editorDefault;
    }
    return QColor(int(value & 0xFFu), int((value >> 8) & 0xFFu), int((value >> 16) & 0xFFu));
}

QFont PointSizedFont(const QFont& font)
{
    QFont f = font;
    if (f.pointSizeF() <= 0 && f.pixelSize() > 0) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
        f.setPointSizeF(f.pixelSize() * 72.0 / (dpi > 0 ? dpi : 96.0));
    }
    return f;
}

// ---------------------------------------------------------------------------

TLexerBinding::~TLexerBinding() = default;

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
    std::sort(m_entries.begin(), m_entries.end(),
              [](const TLexerStyleEntry& a, const TLexerStyleEntry& b) { return a.Style < b.Style; });
    m_base = PointSizedFont(baseFont);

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
    f.setBold(styleBits & fsBold);
    f.setItalic(styleBits & fsItalic);
    f.setUnderline(styleBits & fsUnderline);
    f.setStrikeOut(styleBits & fsStrikeOut); // kept in the font; Scintilla does not draw it
    return f;
}

void TLexerBinding::ApplyStyles()
{
    if (!m_self || !m_highlighter)
        return; // the highlighters are gone (program end): keep what is drawn
    const auto* multi = qobject_cast<const TSynMultiSyn*>(m_highlighter.data());

    const QColor text = ResolveColorValue(clNone, false);
    const QColor base = ResolveColorValue(clNone, true);
    m_self->setDefaultColor(text);
    m_self->setDefaultFont(m_base);

    for (const TLexerStyleEntry& e : m_entries) {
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
        m_self->setEolFill(false, e.Style);
    }
    // The default style: the editor's colours where there is no text, the base font.
    m_self->setColor(text, QsciScintillaBase::STYLE_DEFAULT);
    m_self->setPaper(base, QsciScintillaBase::STYLE_DEFAULT);
    m_self->setFont(m_base, QsciScintillaBase::STYLE_DEFAULT);
}
