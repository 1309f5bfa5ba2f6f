#pragma once
// The shared highlighter objects of the settings module: per language a fixed,
// alphabetically ordered list of style attributes (storage name, row caption,
// colours in the colour value encoding, style bits). Editors bind to these
// objects and repaint when `changed` is emitted.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>

// Colour value encoding: 0x00BBGGRR for RGB, 0xFF0000nn for system colour nn,
// 0x1FFFFFFF for "no colour" (the editor's default applies).
using TColor = std::uint32_t;
constexpr TColor clNone = 0x1FFFFFFFu;
constexpr TColor clBtnFace = 0xFF00000Fu;
constexpr TColor clWindow = 0xFF000005u;

enum TFontStyleBit : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

class TSynHighlighter;

class TSynHighlighterAttributes {
public:
    TSynHighlighterAttributes(TSynHighlighter* owner, QString storageName, QString caption,
                              TColor foreground, TColor background, int style);

    const QString& StorageName() const { return m_storageName; }
    const QString& Caption() const { return m_caption; }
    TColor Foreground() const { return m_foreground; }
    TColor Background() const { return m_background; }
    int Style() const { return m_style; } // bits of TFontStyleBit, 0..15

    // Each setter notifies the owning highlighter (only when the value changes).
    void SetForeground(TColor c);
    void SetBackground(TColor c);
    void SetStyle(int bits);

private:
    TSynHighlighter* m_owner;
    QString m_storageName;
    QString m_caption;
    TColor m_foreground;
    TColor m_background;
    int m_style;
};

class TSynHighlighter : public QObject {
    Q_OBJECT
public:
    // languageName: registry language name ("CSS", "HTML", ...), also the options page name.
    TSynHighlighter(const QString& languageName, const QString& filter, QObject* parent = nullptr);
    ~TSynHighlighter() override;

    const QString& LanguageName() const { return m_languageName; }
    const QString& DefaultFilter() const { return m_filter; }

    int AttrCount() const { return m_attrs.size(); }
    // The attribute at a row (0-based, fixed order); nullptr outside the range.
    TSynHighlighterAttributes* Attribute(int index) const;
    TSynHighlighterAttributes* AttributeByName(const QString& storageName) const;

    void AddAttribute(const QString& storageName, const QString& caption, TColor fg, TColor bg, int style);

    // XML brace-parsing switch; stored and edited only.
    bool ParseBraces() const { return m_parseBraces; }
    void SetParseBraces(bool on) { m_parseBraces = on; }

    void NotifyChanged() { emit changed(); }

    // Attribute changes between BeginUpdate and EndUpdate (nestable) raise
    // `changed` once, at the outermost EndUpdate, if anything changed.
    void BeginUpdate();
    void EndUpdate();

signals:
    void changed();

private:
    friend class TSynHighlighterAttributes;
    void AttributeChanged();

    int m_updateDepth = 0;
    bool m_changedWhileUpdating = false;
    QString m_languageName;
    QString m_filter;
    QVector<TSynHighlighterAttributes*> m_attrs;
    bool m_parseBraces = true;
};

// One scheme of the PHP-in-HTML highlighter.
struct TSynScheme {
    QString SchemeName;
    QString StartExpr;   // regular expression
    QString EndExpr;     // regular expression
    bool CaseSensitive = false;
    TSynHighlighter* Highlighter = nullptr;
    TColor MarkerForeground = 0;
    TColor MarkerBackground = 0;
    int MarkerStyle = 0;
};

// The PHP-in-HTML highlighter: a default highlighter plus schemes. It has no
// styles of its own besides the fixed marker style and is never stored.
class TSynMultiSyn : public QObject {
    Q_OBJECT
public:
    explicit TSynMultiSyn(TSynHighlighter* defaultHighlighter, QObject* parent = nullptr);
    TSynHighlighter* DefaultHighlighter() const { return m_default; }
    const QVector<TSynScheme>& Schemes() const { return m_schemes; }
    void AddScheme(const TSynScheme& s);

signals:
    // Raised when the default highlighter or any scheme highlighter changes.
    void changed();

private:
    TSynHighlighter* m_default;
    QVector<TSynScheme> m_schemes;
};
