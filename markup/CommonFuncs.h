#pragma once
// Small helpers under all generated markup: the tag-case normaliser, the
// conversions between colour values and colour texts (#RRGGBB), and the
// colour choice behind every colour swatch of the tag dialogs.

#include "settings/SynHighlighter.h" // TColor
#include "settings/SystemColors.h"

#include <QColor>
#include <QString>

class QLabel;
class TColorPickPanel;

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
