#pragma once
// Lexers that draw a document with the styles of a shared highlighter object.
//
// CSS, JavaScript, Perl and VBScript use Scintilla's own lexers; every style
// number those lexers produce is mapped to one attribute of the highlighter.
// HTML, PHP, XML and the PHP-in-HTML highlighter use a container lexer of ours
// (editor/LexerContainer.h) with small tokenisers (editor/LexerTokenisers.h)
// and fixed style numbers (LexStyle).
//
// A lexer follows its highlighter: on the highlighter's `changed` signal every
// style takes the attribute's colours and font style again, and the attached
// editor repaints at once. Each editor needs a lexer of its own (a QsciLexer
// serves one editor); all lexers of one highlighter change together.
//
// Colours: the colour value encoding of the highlighters (0x00BBGGRR for RGB,
// 0xFF0000nn for system colour nn, 0x1FFFFFFF for the editor default) is
// resolved by ResolveColorValue. Font style: bold, italic and underline come
// from the attribute; Scintilla cannot draw struck-out text, so the strike-out
// bit only shows in the QFont the lexer reports, not on screen.

#include "settings/SynHighlighter.h"

#include <QList>

class QsciLexer;
class QFont;
class QObject;
class QColor;

// A lexer drawing with the styles of a shared highlighter object (a
// TSynHighlighter* or a TSynMultiSyn*); it follows the highlighter's changes
// (colour/style edits repaint every editor using it at once). Owned by parent.
// nullptr for nullptr, and for a highlighter of a language no lexer serves.
QsciLexer* CreateHighlighterLexer(QObject* highlighter, const QFont& baseFont, QObject* parent);

// All styles of the lexer take the face and size of baseFont; bold, italic and
// underline stay those of the attributes. A font given in pixels is converted
// to points for the screen's resolution.
void SetLexerBaseFont(QsciLexer* lexer, const QFont& baseFont);

// What one style number of a lexer made by CreateHighlighterLexer draws with.
struct TLexerStyleSource {
    TSynHighlighter* Highlighter = nullptr;         // the language of the style
    TSynHighlighterAttributes* Attribute = nullptr; // nullptr for a scheme marker
    int MarkerScheme = -1;                          // scheme index of a marker style, else -1
    bool IsValid() const { return Attribute != nullptr || MarkerScheme >= 0; }
};
TLexerStyleSource LexerStyleSource(const QsciLexer* lexer, int style);

// Every style number the lexer can produce, ascending.
QList<int> LexerStyleNumbers(const QsciLexer* lexer);

// The style number of the markers of a scheme of a PHP-in-HTML lexer; -1 when none.
int LexerMarkerStyle(const QsciLexer* lexer, int scheme = 0);

// The highlighter object the lexer was made for.
QObject* LexerHighlighter(const QsciLexer* lexer);

// The byte range [Start, End) the container lexer styled last (Start -1 when
// none yet, or for a Scintilla lexer). Styling is incremental: it restarts at
// the first changed line (or, inside a PHP heredoc, at its opening line).
struct TLexerStyledRange {
    int Start = -1;
    int End = -1;
};
TLexerStyledRange LexerLastStyledRange(const QsciLexer* lexer);

// A colour value as a QColor. clNone (and the other "default" values) gives
// the editor's default: the palette's text colour for a foreground, its base
// colour for a background. System colours resolve through the application palette.
QColor ResolveColorValue(TColor value, bool background);
