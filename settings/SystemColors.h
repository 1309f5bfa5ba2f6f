#pragma once
// Colour values (0x00BBGGRR, 0xFF0000nn for a system colour, clNone) as the
// colours in force.

#include "settings/SynHighlighter.h" // TColor

#include <QColor>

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
