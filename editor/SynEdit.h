#pragma once
// TSynEdit: the program's text editor component, a QScintilla editor with the
// surface the rest of the program uses.
//
// Text model. The text is a list of lines; `WholeText` is every line followed
// by CR LF. The Scintilla document holds the lines joined by CR LF (no break
// after the last line) in UTF-8, so a document with n lines has n - 1 breaks
// stored, and every stored break is CR LF.
//
// Positions. Linear positions are 1-based indexes into `WholeText` in which a
// line break counts two characters. Positions, lengths and columns count
// characters as the user sees them: Unicode code points, so "é", "€", "日" and
// an emoji outside the Basic Multilingual Plane are one character each.
// Conversions use Scintilla's UTF-32 line character index, so they cost
// O(log lines) plus the length of the one line involved, wherever the caret is.
//
// Edits and events. `OnChange` is raised once per user action (a key press, a
// drop, an operation called by the program) that recorded an edit for undo.
// Replacing the text, the line-list operations and loading record nothing,
// clear the undo history (adding a line leaves it), raise no `OnChange` and
// leave `IsModified` alone.
//
// Keys. The key table is the editor's own (see KeyBindings()); Scintilla's
// default bindings are removed. A key that an enabled command of the window
// owns goes to that command first: see SetCommandKeyFilter().

#include <Qsci/qsciscintilla.h>

#include <QColor>
#include <QFont>
#include <QKeyCombination>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QPair>
#include <QVector>
#include <functional>
#include <stdexcept>

class QKeyEvent;
class QTimer;
class TSynAutoCorrect;

// The platform's file error: "Cannot open file "%s". %s" and
// "Cannot create file "%s". %s".
class EFileError : public std::runtime_error {
public:
    explicit EFileError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString& Message() const { return m_message; }

private:
    QString m_message;
};

enum TSynSelectionMode { smNormal = 0, smLine = 1, smColumn = 2 };

enum TSynEditCaretType { ctVerticalLine = 0, ctHorizontalLine = 1, ctHalfBlock = 2, ctBlock = 3 };

// The commands of the key table.
enum TSynEditorCommand {
    ecNone,
    ecUp, ecSelUp, ecScrollUp, ecDown, ecSelDown, ecScrollDown,
    ecLeft, ecSelLeft, ecWordLeft, ecSelWordLeft, ecRight, ecSelRight, ecWordRight, ecSelWordRight,
    ecPageDown, ecSelPageDown, ecPageBottom, ecSelPageBottom, ecPageUp, ecSelPageUp, ecPageTop, ecSelPageTop,
    ecLineStart, ecSelLineStart, ecEditorTop, ecSelEditorTop, ecLineEnd, ecSelLineEnd, ecEditorBottom,
    ecSelEditorBottom,
    ecToggleMode, ecCopy, ecCut, ecPaste, ecDeleteChar, ecDeleteLastChar, ecDeleteLastWord, ecUndo, ecRedo,
    ecLineBreak, ecTab, ecShiftTab, ecContextHelp, ecSelectAll, ecBlockIndent, ecBlockUnindent, ecInsertLine,
    ecDeleteWord, ecDeleteLine, ecDeleteEOL,
    ecGotoMarker0, ecGotoMarker1, ecGotoMarker2, ecGotoMarker3, ecGotoMarker4,
    ecGotoMarker5, ecGotoMarker6, ecGotoMarker7, ecGotoMarker8, ecGotoMarker9,
    ecSetMarker0, ecSetMarker1, ecSetMarker2, ecSetMarker3, ecSetMarker4,
    ecSetMarker5, ecSetMarker6, ecSetMarker7, ecSetMarker8, ecSetMarker9,
    ecNormalSelect, ecColumnSelect, ecLineSelect, ecMatchBracket,
};

struct TSynEditKeyBinding {
    QKeyCombination key;
    TSynEditorCommand command;
    const char* name; // "ecUp", ...
};

class TSynEdit : public QsciScintilla {
    Q_OBJECT
public:
    explicit TSynEdit(QWidget* parent = nullptr);
    ~TSynEdit() override;

    // ---- Text model -------------------------------------------------------
    QString WholeText() const;
    void SetWholeText(const QString& text);

    int LineCount() const;
    QString LineText(int line) const; // 1-based; empty outside the text
    QStringList Lines() const;
    void ClearLines();
    void AddLine(const QString& line);
    void SetLines(const QStringList& lines);

    // The text between two linear positions (from inclusive, to exclusive),
    // clamped to the text; costs the length of the range, not of the document.
    QString TextRange(int fromPosition, int toPosition) const;

    // ---- Caret and selection ----------------------------------------------
    int CaretLine() const;
    void SetCaretLine(int line);
    int CaretColumn() const;
    void SetCaretColumn(int column);
    QString CurrentLineText() const;

    int SelectionStart() const;
    void SetSelectionStart(int position);
    int SelectionEnd() const;
    void SetSelectionEnd(int position);
    bool SelectionAvailable() const;

    QString SelectedText() const;
    void SetSelectedText(const QString& text);

    TSynSelectionMode SelectionMode() const { return m_selectionMode; }
    void SetSelectionMode(TSynSelectionMode mode);

    // ---- Files --------------------------------------------------------------
    // Throws EFileError "Cannot open file "%s". %s".
    void LoadFromFile(const QString& path);
    // Writes every line followed by CR LF in the document's encoding, through
    // a temporary file beside the target that replaces it only when complete
    // (permissions and, where allowed, owner of the old file are kept).
    // Throws EFileError "Cannot create file "%s". %s"; the old file is then untouched.
    void SaveToFile(const QString& path);
    // "UTF-8" or "Windows-1252".
    QString Encoding() const { return m_encoding; }
    bool HasByteOrderMark() const { return m_hasBom; }

    // ---- Editing operations -------------------------------------------------
    void Undo();
    void Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    void Cut();
    void Copy();
    void Paste();
    void DeleteSelection();
    void SelectAll();
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified);
    // Searches from the start of the text forwards, ignoring letter case;
    // returns 1 and selects the first match, or 0.
    int FindText(const QString& text, bool wholeWord = true);
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }
    // Runs one command of the key table, as its key would.
    void ExecuteCommand(TSynEditorCommand command);

    // ---- Bookmarks ----------------------------------------------------------
    void SetBookmark(int number);          // 0..9, at the caret; again on its line removes it
    bool GotoBookmark(int number);         // false when the bookmark is not set
    int BookmarkLine(int number) const;    // 1-based line, 0 when not set

    // ---- Appearance and options ---------------------------------------------
    QString FontName() const { return m_fontName; }
    void SetFontName(const QString& name);
    int FontSize() const { return m_fontPoints; } // points
    void SetFontSize(int points);
    // The font the text is drawn in (the named face, or a monospaced face
    // when that one is not installed).
    QFont EditorFont() const;

    TSynEditCaretType InsertCaret() const { return m_insertCaret; }
    void SetInsertCaret(TSynEditCaretType type);
    TSynEditCaretType OverwriteCaret() const { return m_overwriteCaret; }
    void SetOverwriteCaret(TSynEditCaretType type);
    bool OverwriteMode() const;
    void SetOverwriteMode(bool on);
    // The caret rectangle in viewport coordinates (empty when the caret is
    // not in view).
    QRect CaretRect() const;

    // 0 none, 1 horizontal, 2 vertical, 3 both.
    int ScrollBars() const { return m_scrollBars; }
    void SetScrollBars(int value);

    bool GutterVisible() const { return m_gutterVisible; }
    void SetGutterVisible(bool on);
    bool GutterAutoSize() const { return m_gutterAutoSize; }
    void SetGutterAutoSize(bool on);
    int GutterWidth() const { return m_gutterWidth; } // pixels, used when auto-size is off
    void SetGutterWidth(int pixels);
    QColor GutterColor() const { return m_gutterColor; }
    void SetGutterColor(const QColor& color);
    bool GutterZeroStart() const { return m_gutterZeroStart; }
    void SetGutterZeroStart(bool on);
    bool GutterShowLineNumbers() const { return m_gutterShowLineNumbers; }
    void SetGutterShowLineNumbers(bool on);
    int GutterDigitCount() const { return m_gutterDigitCount; }
    void SetGutterDigitCount(int digits);
    // The width the gutter takes now, in pixels.
    int GutterPixelWidth() const;

    bool EnhanceHomeKey() const { return m_enhanceHomeKey; }
    void SetEnhanceHomeKey(bool on) { m_enhanceHomeKey = on; }
    int TabWidth() const { return m_tabWidth; }
    void SetTabWidth(int columns);

    // The shared highlighter object (TSynHighlighter* or TSynMultiSyn*), or
    // none for plain text. Reading returns the object last set.
    QObject* Highlighter() const { return m_highlighter; }
    void SetHighlighter(QObject* highlighter);

    // ---- Keys -----------------------------------------------------------------
    // Decides whether an enabled command of the window owns a key; such keys
    // are left to the command's shortcut. Without a filter the editor keeps
    // the keys of its key table and the typing keys.
    void SetCommandKeyFilter(std::function<bool(const QKeyEvent*)> filter) { m_commandKeyFilter = std::move(filter); }
    // A filter for SetCommandKeyFilter: true when an enabled QAction of
    // `window` (or of its children) has the key as a shortcut.
    static bool EnabledActionOwnsKey(const QWidget* window, const QKeyEvent* key);
    // Sees every key press before the editor (completion pop-ups); returns
    // true when it has handled the key, which then does nothing else.
    void SetKeyPreview(std::function<bool(QKeyEvent*)> preview) { m_keyPreview = std::move(preview); }
    // The key table in its fixed order (82 bindings).
    static const QVector<TSynEditKeyBinding>& KeyBindings();
    // The command bound to a key, or ecNone.
    static TSynEditorCommand CommandForKey(const QKeyEvent* key);

    // Attached by TSynAutoCorrect itself.
    void SetAutoCorrect(TSynAutoCorrect* autoCorrect);
    TSynAutoCorrect* AutoCorrect() const;

    // Routes QScintilla's own undo and redo through the editor's bookkeeping.
    void undo() override;
    void redo() override;

signals:
    // After every user action that recorded an edit for undo.
    void OnChange();
    // For each typed character, before it is inserted. The handler may change
    // the text, the selection and the caret, and may replace the character or
    // set it to QChar() (null) to swallow it. Connect directly.
    void OnKeyPress(QChar& key);
    // Ctrl+F1 with the word at the caret.
    void OnContextHelp(const QString& word);
    void SelectionModeChanged(TSynSelectionMode mode);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override;

private:
    friend class TSynAutoCorrect;
    friend class ChangeGuard;
    friend class SilentEdit;

    struct Point {
        int line = 1;   // 1-based
        int column = 1; // 1-based, may pass the line's end
    };
    struct SciPos {
        long pos = 0;   // byte position
        long virt = 0;  // virtual space columns past the line end
    };

    // Scintilla message helpers.
    long Sci(unsigned int msg, unsigned long w = 0, long l = 0) const;
    long SciText(unsigned int msg, unsigned long w, const char* text) const;

    int SciLineCount() const;
    long LineStartByte(int line0) const;
    long LineEndByte(int line0) const;
    long LineStartIndex(int line0) const; // code points before the line
    int LineLength(int line0) const;      // code points of the line, no break
    long Count(long fromByte, long toByte) const;
    long ByteAtPosition(int position, long* virt) const;
    QByteArray BytesRange(long fromByte, long toByte) const;

    Point PointOfPosition(int position) const;
    int PositionOfPoint(const Point& p) const;
    SciPos SciOfPoint(const Point& p) const;
    Point PointOfSci(const SciPos& s) const;
    int PositionOfByte(long bytePos) const;
    void SelectionSci(SciPos* anchor, SciPos* caret) const;
    SciPos SciAtPoint(const QPoint& point) const;
    void SetSelectionSci(const SciPos& anchor, const SciPos& caret, bool scroll);

    void ReplaceAllSilently(const QByteArray& utf8Text, bool singleEmptyLine);
    QByteArray DocumentBytes() const;
    void AfterWholeReplace();
    QByteArray ToDocumentText(const QString& text) const;

    void ApplyConfiguration();
    void ApplyFonts();
    void ApplyGutter();
    void ApplyScrollBars();
    void ApplySelectionModeToSelection();
    void SetSciSelectionMode(int sciMode);
    int GutterDigits() const;
    void UpdateBookmarkMargin();

    void OnModified(int position, int type, const char* text, int length, int linesAdded);
    void EndUserAction();
    void ScheduleCaretRefresh();
    void RefreshCaret();
    void BlinkCaret();
    void PaintCaret(QPainter& painter);
    void PaintLineNumbers(QPainter& painter, const QRect& area);
    void ShowScrollHint(int value);

    bool HandleTypedText(QKeyEvent* e);
    void MoveCommand(unsigned int plainMsg, unsigned int extendMsg, unsigned int rectMsg, bool extend);
    void PageEdgeCommand(bool bottom, bool extend);
    void SmartTab();
    void BlockIndent(bool indent);
    void InsertLineBreak();
    void InsertEmptyLine();
    void DeleteWordAtCaret();
    void MatchBracket();
    void TrimTrailingSpaces(int line0);
    QString WordAtCaret() const;
    QImage BookmarkImage(int number) const;

    // Text-model state.
    bool m_singleEmptyLine = false; // an empty document that holds one empty line
    bool m_modified = false;
    QString m_encoding;
    bool m_hasBom = false;

    // Edit bookkeeping.
    int m_silent = 0;         // > 0 while replacing text without recording
    int m_actionDepth = 0;    // > 0 inside a user action
    bool m_changePending = false;
    QVector<QPair<long, long>> m_insertedRanges; // (byte position, length) of this action's insertions

    TSynSelectionMode m_selectionMode = smNormal;
    bool m_mouseDrag = false; // a drag selecting lines or a block
    SciPos m_dragAnchor;

    // Appearance.
    QString m_fontName;
    int m_fontPoints = 10;
    qreal m_fontPointsF = 9.75;
    TSynEditCaretType m_insertCaret = ctHorizontalLine;
    TSynEditCaretType m_overwriteCaret = ctBlock;
    int m_scrollBars = 3;
    bool m_gutterVisible = true;
    bool m_gutterAutoSize = true;
    int m_gutterWidth = 30;
    QColor m_gutterColor;
    bool m_gutterZeroStart = false;
    bool m_gutterShowLineNumbers = true;
    int m_gutterDigitCount = 4;
    int m_gutterDigitsApplied = 0;
    bool m_enhanceHomeKey = true;
    int m_tabWidth = 2;
    QPointer<QObject> m_highlighter;
    QsciLexer* m_ownLexer = nullptr;

    // Caret painting.
    QTimer* m_blinkTimer = nullptr;
    bool m_blinkOn = true;
    bool m_caretRefreshQueued = false;
    QRect m_paintedCaret;

    // Bookmarks: marker number = bookmark number; remembered columns.
    int m_bookmarkColumn[10] = {};
    bool m_bookmarkMarginShown = false;

    std::function<bool(const QKeyEvent*)> m_commandKeyFilter;
    std::function<bool(QKeyEvent*)> m_keyPreview;
    QPointer<TSynAutoCorrect> m_autoCorrect;
};
