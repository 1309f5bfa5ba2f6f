/*
 * Holds per-language lists of style attributes and turns any change in them into a `changed`
 * signal. Attribute setters call back into their owning highlighter. The highlighter either emits
 * at once or, inside a BeginUpdate/EndUpdate bracket, records the change and emits once at the
 * outermost EndUpdate. TSynMultiSyn forwards the `changed` signals of its default and scheme
 * highlighters as its own.
 */
#include "settings/SynHighlighter.h"

#include <utility>

// The style is masked to the four style bits, so 19 is stored as 3 (bold and italic). The
// constructor never notifies the owner; AddAttribute raises the change after inserting.
TSynHighlighterAttributes::TSynHighlighterAttributes(TSynHighlighter* owner, QString storageName, QString caption,
                                                     TColor foreground, TColor background, int style)
    : m_owner(owner),
      m_storageName(std::move(storageName)),
      m_caption(std::move(caption)),
      m_foreground(foreground),
      m_background(background),
      m_style(style & 15)
{
}

void TSynHighlighterAttributes::SetForeground(TColor c)
{
    if (c == m_foreground)
        return;
    m_foreground = c;
    if (m_owner)
        m_owner->AttributeChanged();
}

void TSynHighlighterAttributes::SetBackground(TColor c)
{
    if (c == m_background)
        return;
    m_background = c;
    if (m_owner)
        m_owner->AttributeChanged();
}

void TSynHighlighterAttributes::SetStyle(int bits)
{
    // Bits beyond the four style flags are dropped before the comparison, so passing 17 while the
    // style is 1 counts as no change and raises nothing.
    bits &= fsBold | fsItalic | fsUnderline | fsStrikeOut;
    if (bits == m_style)
        return;
    m_style = bits;
    if (m_owner)
        m_owner->AttributeChanged();
}

// ---------------------------------------------------------------------------

TSynHighlighter::TSynHighlighter(const QString& languageName, const QString& filter, QObject* parent)
    : QObject(parent), m_languageName(languageName), m_filter(filter)
{
}

TSynHighlighter::~TSynHighlighter()
{
    // The highlighter owns its attributes, each allocated by AddAttribute, so any attribute
    // pointer handed out by Attribute or AttributeByName dangles after this.
    qDeleteAll(m_attrs);
}

TSynHighlighterAttributes* TSynHighlighter::Attribute(int index) const
{
    if (index < 0 || index >= m_attrs.size())
        return nullptr;
    return m_attrs[index];
}

TSynHighlighterAttributes* TSynHighlighter::AttributeByName(const QString& storageName) const
{
    for (TSynHighlighterAttributes* a : m_attrs) {
        // Case-insensitive, so "comment" finds "Comment"; with duplicate names the first in list
        // order wins.
        if (a->StorageName().compare(storageName, Qt::CaseInsensitive) == 0)
            return a;
    }
    return nullptr;
}

void TSynHighlighter::AddAttribute(const QString& storageName, const QString& caption, TColor fg, TColor bg,
                                   int style)
{
    // The list stays ordered by storage name, alphabetically without regard to case.
    qsizetype at = m_attrs.size();
    for (qsizetype i = 0; i < m_attrs.size(); ++i) {
        // Inserts before the first name that compares greater, so an equal name goes after its
        // equals. Adding "Key" to [Comment, Identifier, Number] stops at Number and inserts at 2.
        if (m_attrs[i]->StorageName().compare(storageName, Qt::CaseInsensitive) > 0) {
            at = i;
            break;
        }
    }
    m_attrs.insert(at, new TSynHighlighterAttributes(this, storageName, caption, fg, bg, style));
    AttributeChanged();
}

void TSynHighlighter::BeginUpdate()
{
    ++m_updateDepth;
}

void TSynHighlighter::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored rather than driving the depth
    // negative; inner EndUpdates only decrement.
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return;
    if (m_changedWhileUpdating) {
        m_changedWhileUpdating = false;
        emit changed();
    }
}

void TSynHighlighter::AttributeChanged()
{
    if (m_updateDepth > 0)
        m_changedWhileUpdating = true;
    else
        emit changed();
}

// ---------------------------------------------------------------------------

TSynMultiSyn::TSynMultiSyn(TSynHighlighter* defaultHighlighter, QObject* parent)
    : QObject(parent), m_default(defaultHighlighter)
{
    // UniqueConnection keeps a highlighter from being forwarded twice when it is also a scheme's
    // highlighter.
    if (m_default)
        connect(m_default, &TSynHighlighter::changed, this, &TSynMultiSyn::changed, Qt::UniqueConnection);
}

void TSynMultiSyn::AddScheme(const TSynScheme& s)
{
    m_schemes.append(s);
    if (s.Highlighter)
        connect(s.Highlighter, &TSynHighlighter::changed, this, &TSynMultiSyn::changed, Qt::UniqueConnection);
    // Emitted even for a scheme without a highlighter, so listeners learn that the scheme list
    // itself changed.
    emit changed();
}
