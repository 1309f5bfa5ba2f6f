#pragma once
// Small helpers under all generated markup: the tag-case normaliser, the
// conversions between colour values and colour texts (#RRGGBB), and the
// colour choice behind every colour swatch of the tag dialogs.

#include "settings/SynHighlighter.h" // TColor

#include <QColor>
#include <QString>

class QLabel;
class TColorPickPanel;

// The colour of a system colour index (the Windows numbering: 0 scroll bar,
// 1 desktop, 2 active caption, 3 inactive caption, 4 menu, 5 window,
// 6 window frame, 7 menu text, 8 window text, 9 caption text, 10 active border,
// 11 inactive border, 12 application workspace, 13 highlight, 14 highlight text,
// 15 button face, 16 button shadow, 17 grey text, 18 button text,
// 19 inactive caption text, 20 button highlight, 21 3-D dark shadow,
// 22 3-D light, 23 tooltip text, 24 tooltip background, 26 hot-tracked item,
// 27 / 28 caption gradients, 29 menu highlight, 30 menu bar) taken from the
// application palette in force. Without a GUI application the classic fixed
// colours are used. Index 25 and indexes outside 0..30 give black, as the
// platform call they replace did.
QColor ResolveSystemColor(int index);

// A colour value (system colours resolved) as a QColor; "no colour"
// (clNone) gives an invalid QColor.
QColor ColorToQColor(TColor color);
// A QColor as a colour value 0x00BBGGRR (alpha is dropped).
TColor QColorToColor(const QColor& color);

class TCommonFuncs {
public:
    // Rewrites tag and attribute names (everything inside a tag outside quoted
    // strings and attribute values) to upper or lower case. Text between tags,
    // comments, quoted strings and attribute values keep their case. The result
    // always has the length of `text`.
    //
    // Case rule, per UTF-16 unit (surrogate pairs as one character): the simple
    // one-to-one Unicode mapping of QChar, applied only where it keeps the text
    // savable in the code page it came from. A character of the Windows-1252
    // repertoire changes only to another character of that repertoire (so
    // 'y with diaeresis' <-> 'Y with diaeresis', s/z caron, oe ligature and all
    // accented Latin-1 letters change; 'micro sign' would map to Greek capital
    // Mu and stays as it is; sharp s has no one-character upper case and stays).
    // Characters outside that repertoire can only come from UTF-8 documents and
    // follow the plain Unicode mapping (Greek, Cyrillic, ...). Unpaired
    // surrogates never change.
    QString ChangeTagCase(const QString& text, bool upper) const;
    QString LowerTagCase(const QString& text) const { return ChangeTagCase(text, false); }
    QString UpperTagCase(const QString& text) const { return ChangeTagCase(text, true); }

    // "#RRGGBB" with upper-case digits; system colours are resolved to the
    // palette in force first. Only the low 24 bits of any other value count
    // (so "no colour" reads as #FFFFFF).
    QString ColorToHtml(TColor color) const;
    // Characters 6-7, 4-5 and 2-3 (1-based) read as hexadecimal: #RRGGBB gives
    // 0x00BBGGRR. The first character is not looked at, and nothing after the
    // seventh. A text shorter than seven characters or with a non-hexadecimal
    // digit in those places is malformed and gives 0 (black).
    TColor HtmlToColor(const QString& text) const;

    // Lets the user choose a new colour for `swatch`, whose colour text is the
    // caption of `codePanel`. With the "WebSafeColor" setting on, the shared
    // web-safe picker (the global `ColorForm`, see markup/ColorForm.h) is used,
    // otherwise the system colour dialog. Both controls change only when the
    // user confirms.
    void ChooseColor(TColorPickPanel* swatch, QLabel* codePanel) const;
};

// The one shared instance; it holds no state.
extern TCommonFuncs CommonFuncs;
