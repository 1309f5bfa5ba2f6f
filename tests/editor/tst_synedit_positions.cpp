// The text model of the editor: linear positions (a line break counts two,
// characters are code points), the caret, the selection and the operations
// that replace text, with their undo, OnChange and IsModified rules.

#include "editor/SynEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QtTest>

// Qt Test cases for TSynEdit's text model. Each slot builds its own editor, loads text with
// SetWholeText, SetLines or AddLine, and checks how 1-based positions, lines and columns map onto
// one another. It also checks which operations fire OnChange, record undo steps or change
// IsModified.
class TestSynEditPositions : public QObject {
    Q_OBJECT

private:
    // Builds a QString from UTF-8 bytes, so that rows with multi-byte characters can be written as
    // escaped byte literals.
    static QString U(const char* utf8) { return QString::fromUtf8(utf8); }

    // Code points of the whole text, the unit positions count in.
    static QList<uint> Ucs(const TSynEdit& e) { return e.WholeText().toUcs4(); }

private slots:
    void pointToPosition_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("position");
        QTest::newRow("end of first line") << "ab\r\ncd" << 1 << 3 << 3;
        QTest::newRow("first char of second line") << "ab\r\ncd" << 2 << 1 << 5;
        QTest::newRow("text start") << "ab\r\ncd" << 1 << 1 << 1;
        // Column 9 lies past the end of "ab", so the point clamps to the line's end, the CR at 3.
        QTest::newRow("column past line end") << "ab\r\ncd" << 1 << 9 << 3;
        // c is 5 and d is 6, so the column after d on the last line is position 7.
        QTest::newRow("end of last line") << "ab\r\ncd" << 2 << 3 << 7;
        QTest::newRow("empty middle line") << "a\r\n\r\nb" << 2 << 1 << 4;
        QTest::newRow("after empty line") << "a\r\n\r\nb" << 3 << 1 << 6;
        QTest::newRow("last line without text") << "a\r\n\r\n" << 2 << 1 << 4;
        QTest::newRow("accents") << U("\xC3\xA9\xE2\x82\xAC\r\nx") << 1 << 3 << 3;
        QTest::newRow("after cjk and emoji") << U("\xC3\xA9\xE2\x82\xAC\r\n\xE6\x97\xA5\xE6\x9C\xAC\xF0\x9F\x98\x80x") << 2 << 4 << 8;
        QTest::newRow("lone LF loaded as break") << "ab\ncd" << 2 << 2 << 6;
        QTest::newRow("lone CR loaded as break") << "ab\rcd" << 2 << 1 << 5;
    }

    // Sets the line before the column, then expects a collapsed selection at the row's position.
    // It then sets that position and reads the point back.
    void pointToPosition()
    {
        QFETCH(QString, text);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(int, position);
        TSynEdit e;
        e.SetWholeText(text);
        e.SetCaretLine(line);
        e.SetCaretColumn(column);
        QCOMPARE(e.CaretLine(), line);
        QCOMPARE(e.CaretColumn(), column);
        QCOMPARE(e.SelectionStart(), position);
        QCOMPARE(e.SelectionEnd(), position);
        // And back: the position gives the same point, unless the column was
        // past the line's end (the position then stands for the line's end).
        e.SetSelectionStart(position);
        QCOMPARE(e.SelectionStart(), position);
        QCOMPARE(e.CaretLine(), line);
        // Compares the column only if it lies within the line's code points plus one. Otherwise
        // the point came back as the line's end.
        if (column <= e.LineText(line).toUcs4().size() + 1)
            QCOMPARE(e.CaretColumn(), column);
    }

    // Each row gives a text, a position and the point that the position should set. Several rows
    // cover the two characters of a break and out-of-range positions.
    void positionToPoint_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::newRow("5 is line 2 column 1") << "ab\r\ncd" << 5 << 2 << 1;
        // The CR of the first break, at 3, is column 3: the end of the two-character line.
        QTest::newRow("CR is the line end") << "ab\r\ncd" << 3 << 1 << 3;
        // The LF at 4 maps to column 4, one column past the line's end.
        QTest::newRow("LF is one past the line end") << "ab\r\ncd" << 4 << 1 << 4;
        // Positions below 1 clamp to the start of the text.
        QTest::newRow("below 1 is 1") << "ab\r\ncd" << -7 << 1 << 1;
        QTest::newRow("past the text is its end") << "ab\r\ncd" << 99 << 2 << 3;
        QTest::newRow("empty text") << "" << 1 << 1 << 1;
        QTest::newRow("empty line") << "a\r\n\r\nb" << 4 << 2 << 1;
        // The first character takes a single position, though it is several bytes long, so
        // position 2 is column 2.
        QTest::newRow("emoji counts one") << U("\xF0\x9F\x98\x80z\r\nq") << 2 << 1 << 2;
    }

    // Sets only the start position and reads the caret point it produced.
    void positionToPoint()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(int, line);
        QFETCH(int, column);
        TSynEdit e;
        e.SetWholeText(text);
        e.SetSelectionStart(position);
        QCOMPARE(e.CaretLine(), line);
        QCOMPARE(e.CaretColumn(), column);
    }

    // The texts cover a trailing break, runs of empty lines, a missing final break, multi-byte
    // characters, and tabs and spaces.
    void roundTripEveryPosition_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("two lines") << "ab\r\ncd\r\n";
        QTest::newRow("empty lines") << "\r\na\r\n\r\n\r\nbc\r\n\r\n";
        QTest::newRow("no final break") << "one\r\ntwo";
        QTest::newRow("multi-byte") << U("caf\xC3\xA9 \xE2\x82\xAC\r\n\xE6\x97\xA5\xE6\x9C\xAC\xF0\x9F\x98\x80!\r\n\xF0\x9F\x8E\x89\r\n");
        QTest::newRow("tabs and spaces") << "\tx  \r\n  y\t\r\n";
    }

    // Walks every position from 1 to n+1, where n counts the code points of the stored text, final
    // CR LF included. It then walks every line and column.
    void roundTripEveryPosition()
    {
        QFETCH(QString, text);
        TSynEdit e;
        e.SetWholeText(text);
        // Index p-1 of this list is the character at position p.
        const QList<uint> ucs = Ucs(e);
        const int n = int(ucs.size());
        for (int p = 1; p <= n + 1; ++p) {
            e.SetSelectionStart(p);
            const bool atLf = p <= n && ucs[p - 1] == '\n';
            // Every position the getter can report comes back unchanged; a
            // position on the LF of a break stands one past the line's end.
            QCOMPARE(e.SelectionStart(), atLf ? p - 1 : std::min(p, n > 0 ? n - 1 : 1));
            // The end is compared only for positions before the final break and for LF positions.
            // The final CR and n+1 are not checked here.
            if (p <= n - 2 || atLf)
                QCOMPARE(e.SelectionEnd(), e.SelectionStart());
            // The range p..p+1 is the character at p of the whole text.
            QCOMPARE(e.TextRange(p, p + 1), p <= n ? QString::fromUcs4(reinterpret_cast<const char32_t*>(&ucs[p - 1]), 1) : QString());
            // Selects one ordinary character. Break characters and the last positions are left
            // out, so both reported ends must equal the positions that were set.
            if (p < n && ucs[p - 1] != '\r' && ucs[p - 1] != '\n') {
                e.SetSelectionEnd(p + 1);
                QCOMPARE(e.SelectedText(), QString::fromUcs4(reinterpret_cast<const char32_t*>(&ucs[p - 1]), 1));
                QCOMPARE(e.SelectionStart(), p);
                QCOMPARE(e.SelectionEnd(), p + 1);
            }
        }
        // Every point reads as a position that sets the same point.
        for (int line = 1; line <= e.LineCount(); ++line) {
            const int len = int(e.LineText(line).toUcs4().size());
            for (int col = 1; col <= len + 1; ++col) {
                e.SetCaretLine(line);
                e.SetCaretColumn(col);
                const int p = e.SelectionStart();
                // Moving the caret to position 1 first means the next call must really move it
                // back, not just leave it where it was.
                e.SetSelectionStart(1);
                e.SetSelectionStart(p);
                QCOMPARE(e.CaretLine(), line);
                QCOMPARE(e.CaretColumn(), col);
            }
        }
    }

    // Each row selects three positions from start and gives the text those positions should
    // select.
    void startThenEndSelectsRange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("selected");
        QTest::newRow("within a line") << "abcdef" << 2 << "bcd";
        // In "ab\r\ncd", positions 2 to 5 cover b, CR and LF.
        QTest::newRow("across a break") << "ab\r\ncd" << 2 << "b\r\n";
        // The three characters between x and y each fill one position, whatever their byte length.
        QTest::newRow("multi-byte") << U("x\xC3\xA9\xF0\x9F\x98\x80\xE2\x82\xACy") << 2 << U("\xC3\xA9\xF0\x9F\x98\x80\xE2\x82\xAC");
    }

    // The caret point is recorded after the start is set and must survive setting the end.
    void startThenEndSelectsRange()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(QString, selected);
        TSynEdit e;
        e.SetWholeText(text);
        e.SetSelectionStart(start);
        const int line = e.CaretLine(), column = e.CaretColumn();
        e.SetSelectionEnd(start + 3);
        QCOMPARE(e.SelectedText(), selected);
        QCOMPARE(e.SelectionStart(), start);
        QCOMPARE(e.SelectionEnd(), start + 3);
        // The caret stays at the start.
        QCOMPARE(e.CaretLine(), line);
        QCOMPARE(e.CaretColumn(), column);
        // An end before the start selects between them as well.
        e.SetSelectionStart(start + 3);
        e.SetSelectionEnd(start);
        QCOMPARE(e.SelectedText(), selected);
        QCOMPARE(e.SelectionStart(), start);
    }

    // Checks how caret line and column values are clamped, and that changing the line keeps the
    // column.
    void caretLineClampsAndKeepsColumn()
    {
        TSynEdit e;
        e.SetWholeText("abcdef\r\nxy\r\nlonger line\r\n");
        e.SetCaretColumn(5);
        e.SetCaretLine(3);
        QCOMPARE(e.CaretLine(), 3);
        QCOMPARE(e.CaretColumn(), 5);
        e.SetCaretLine(2); // shorter line: the caret may stand past its end
        QCOMPARE(e.CaretColumn(), 5);
        QCOMPARE(e.SelectionStart(), 8 + 3);
        e.SetCaretLine(99);
        QCOMPARE(e.CaretLine(), 3);
        e.SetCaretLine(-4);
        QCOMPARE(e.CaretLine(), 1);
        // Column 0 clamps to 1.
        e.SetCaretColumn(0);
        QCOMPARE(e.CaretColumn(), 1);
        QCOMPARE(e.CurrentLineText(), QStringLiteral("abcdef"));
        // With no lines left, the current line reads as an empty string.
        e.ClearLines();
        QCOMPARE(e.CurrentLineText(), QString());
    }

    // Each row gives an input, the stored text and the line count. Every stored line ends in CR
    // LF, a missing final break is added, a trailing break adds no empty line, and an empty text
    // has 0 lines.
    void wholeTextModel_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("whole");
        QTest::addColumn<int>("lines");
        QTest::newRow("empty") << "" << "" << 0;
        // A single break is one empty line.
        QTest::newRow("one empty line") << "\r\n" << "\r\n" << 1;
        QTest::newRow("no final break") << "x" << "x\r\n" << 1;
        // LF, CR and CR LF each end a line.
        QTest::newRow("LF and CR breaks") << "a\nb\rc\r\n" << "a\r\nb\r\nc\r\n" << 3;
        QTest::newRow("empty last line") << "a\r\n\r\n" << "a\r\n\r\n" << 2;
        QTest::newRow("blank lines only") << "\n\n" << "\r\n\r\n" << 2;
    }

    // Lines joined by CR LF, plus a final CR LF whenever any line exists, must equal the stored
    // text.
    void wholeTextModel()
    {
        QFETCH(QString, input);
        QFETCH(QString, whole);
        QFETCH(int, lines);
        TSynEdit e;
        e.SetWholeText(input);
        QCOMPARE(e.WholeText(), whole);
        QCOMPARE(e.LineCount(), lines);
        QCOMPARE(e.Lines().size(), lines);
        QCOMPARE(e.Lines().join("\r\n") + (lines ? "\r\n" : ""), whole);
        // A range far past the end returns the whole text, final break included.
        QCOMPARE(e.TextRange(1, 1000), whole);
    }

    // SetWholeText keeps IsModified as it was, clears undo and redo, fires no OnChange, moves the
    // caret to 1:1 and drops the selection.
    void wholeTextSetKeepsModifiedClearsUndoNoChange()
    {
        TSynEdit e;
        e.SetWholeText("first");
        QSignalSpy changes(&e, &TSynEdit::OnChange);
        // "first" has 5 characters, so position 6 lies just after it.
        e.SetSelectionStart(6);
        e.SetSelectedText("!");
        QVERIFY(e.IsModified());
        QVERIFY(e.CanUndo());
        // One replacement fires one OnChange.
        QCOMPARE(changes.count(), 1);
        e.SetCaretLine(1);
        e.SetCaretColumn(3);
        // Replaces a modified text that has an undo step and the caret at 1:3.
        e.SetWholeText("second\r\nthird");
        QVERIFY(e.IsModified());
        QVERIFY(!e.CanUndo());
        QVERIFY(!e.CanRedo());
        QCOMPARE(changes.count(), 1);
        QCOMPARE(e.CaretLine(), 1);
        QCOMPARE(e.CaretColumn(), 1);
        QVERIFY(!e.SelectionAvailable());
        // With the history cleared, Undo leaves the text as it is.
        e.Undo();
        QCOMPARE(e.WholeText(), QStringLiteral("second\r\nthird\r\n"));
        QVERIFY(e.IsModified()); // nothing was undone
        // And on an unmodified document it stays unmodified.
        e.SetModified(false);
        e.SetWholeText("other");
        QVERIFY(!e.IsModified());
    }

    // SetSelectedText replaces the selection as a single undo step, and each edit, undo and redo
    // fires one OnChange.
    void selectedTextSet()
    {
        TSynEdit e;
        e.SetWholeText("hello world");
        QSignalSpy changes(&e, &TSynEdit::OnChange);
        // In "hello world", w is at 7 and d at 11, so an end of 12 takes in the whole word.
        e.SetSelectionStart(7);
        e.SetSelectionEnd(12);
        QCOMPARE(e.SelectedText(), QStringLiteral("world"));
        // The inserted LF is stored as CR LF.
        e.SetSelectedText("there\nfriend");
        QCOMPARE(changes.count(), 1);
        QVERIFY(e.IsModified());
        QCOMPARE(e.WholeText(), QStringLiteral("hello there\r\nfriend\r\n"));
        QVERIFY(!e.SelectionAvailable());
        QCOMPARE(e.CaretLine(), 2);
        QCOMPARE(e.CaretColumn(), 7);
        QCOMPARE(e.SelectionStart(), 20);
        // One undo step brings back the selection's text.
        e.Undo();
        QCOMPARE(e.WholeText(), QStringLiteral("hello world\r\n"));
        QCOMPARE(changes.count(), 2);
        QVERIFY(!e.IsModified()); // the undo history is empty again
        QVERIFY(!e.CanUndo());
        // Redo restores the replacement, sets the flag again and fires its own OnChange.
        e.Redo();
        QCOMPARE(e.WholeText(), QStringLiteral("hello there\r\nfriend\r\n"));
        QVERIFY(e.IsModified());
        QCOMPARE(changes.count(), 3);
    }

    // An empty replacement deletes the selection. Without a selection, SetSelectedText inserts at
    // the caret and leaves the caret after the inserted text.
    void selectedTextSetEmptyDeletesAndInsertsAtCaret()
    {
        TSynEdit e;
        e.SetWholeText("abcdef");
        e.SetSelectionStart(2);
        e.SetSelectionEnd(4);
        // Positions 2 to 4 cover b and c, so the caret stays at 2 where they were.
        e.SetSelectedText(QString());
        QCOMPARE(e.WholeText(), QStringLiteral("adef\r\n"));
        QCOMPARE(e.SelectionStart(), 2);
        // Inserting "XY" at 2 leaves the caret at 4.
        e.SetSelectedText(QStringLiteral("XY"));
        QCOMPARE(e.WholeText(), QStringLiteral("aXYdef\r\n"));
        QCOMPARE(e.SelectionStart(), 4);
        // A caret past the line's end inserts at the line's end.
        e.SetCaretColumn(20);
        e.SetSelectedText(QStringLiteral(")"));
        QCOMPARE(e.WholeText(), QStringLiteral("aXYdef)\r\n"));
    }

    // IsModified follows whether the undo history holds steps, not the point at which
    // SetModified(false) was called.
    void modifiedFlagFollowsUndoHistory()
    {
        TSynEdit e;
        e.SetWholeText("abc");
        // Position 4 lies just past "abc".
        e.SetSelectionStart(4);
        e.SetSelectedText("1");
        e.SetModified(false); // saved
        e.SetSelectedText("2");
        QVERIFY(e.IsModified());
        e.Undo(); // back at the saved text, but the history still holds "1"
        QVERIFY(e.IsModified());
        // Only with both steps undone does the flag clear.
        e.Undo();
        QVERIFY(!e.IsModified());
    }

    // AddLine, SetLines and ClearLines fire no OnChange and do not set IsModified. AddLine keeps
    // the undo history, while SetLines clears it and moves the caret to 1:1.
    void lineListOperations()
    {
        TSynEdit e;
        QSignalSpy changes(&e, &TSynEdit::OnChange);
        e.AddLine("one");
        e.AddLine("");
        e.AddLine("three");
        QCOMPARE(e.LineCount(), 3);
        QCOMPARE(e.WholeText(), QStringLiteral("one\r\n\r\nthree\r\n"));
        QVERIFY(!e.CanUndo());
        QVERIFY(!e.IsModified());
        // Position 4 is the end of "one".
        e.SetSelectionStart(4);
        e.SetSelectedText("!");
        QVERIFY(e.CanUndo());
        e.AddLine("four"); // adding leaves the history
        QVERIFY(e.CanUndo());
        QCOMPARE(e.LineCount(), 4);
        e.SetLines({"x", "y"});
        QCOMPARE(e.WholeText(), QStringLiteral("x\r\ny\r\n"));
        QVERIFY(!e.CanUndo());
        QCOMPARE(e.CaretLine(), 1);
        QCOMPARE(e.CaretColumn(), 1);
        e.ClearLines();
        QCOMPARE(e.LineCount(), 0);
        QCOMPARE(e.WholeText(), QString());
        // On an empty editor, adding an empty line gives one line stored as a lone break.
        e.AddLine("");
        QCOMPARE(e.LineCount(), 1);
        QCOMPARE(e.WholeText(), QStringLiteral("\r\n"));
        e.SetLines({""});
        QCOMPARE(e.LineCount(), 1);
        QCOMPARE(changes.count(), 1); // only the SelectedText set
        // The flag set by the earlier edit survives SetLines and ClearLines, although they cleared
        // the history.
        QVERIFY(e.IsModified());
    }

    // With read-only set, SetLines still loads lines but SetSelectedText leaves the text
    // unchanged.
    void readOnlyEditorStillTakesLines()
    {
        TSynEdit e;
        e.SetReadOnly(true);
        e.SetLines({"<html>", "</html>"});
        QCOMPARE(e.LineCount(), 2);
        e.SetSelectedText("x");
        // The "x" was not inserted.
        QCOMPARE(e.WholeText(), QStringLiteral("<html>\r\n</html>\r\n"));
    }

    // found is 1 when FindText succeeds and 0 otherwise; start is the position where the selected
    // match begins.
    void findText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<int>("found");
        QTest::addColumn<int>("start");
        // Case is ignored, so the first match is "<BODY>" at 5, after the 4 characters of "One ".
        QTest::newRow("case ignored") << "One <BODY> two <body>" << "<body>" << true << 1 << 5;
        // With whole words only, "bodyguard" is skipped and the match is at 11, after the 10
        // characters of "bodyguard ".
        QTest::newRow("whole word only") << "bodyguard body" << "body" << true << 1 << 11;
        QTest::newRow("part of a word") << "bodyguard body" << "body" << false << 1 << 1;
        QTest::newRow("not found") << "abc\r\ndef" << "xyz" << true << 0 << 0;
        QTest::newRow("second line") << U("caf\xC3\xA9\r\nTitle here") << "title" << true << 1 << 7;
        // An empty search text finds nothing.
        QTest::newRow("empty text") << "abc" << "" << true << 0 << 0;
    }

    void findText()
    {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(bool, wholeWord);
        QFETCH(int, found);
        QFETCH(int, start);
        TSynEdit e;
        e.SetWholeText(text);
        e.SetSelectionStart(e.WholeText().size()); // the search starts at the text's start anyway
        QCOMPARE(e.FindText(find, wholeWord), found);
        if (found) {
            QCOMPARE(e.SelectionStart(), start);
            // The match is left selected; it is compared with the search text ignoring case.
            QCOMPARE(e.SelectedText().compare(find, Qt::CaseInsensitive), 0);
        }
    }

    // Cut, Paste and DeleteSelection each fire one OnChange and can be undone; Copy changes
    // nothing.
    void clipboardOperations()
    {
        TSynEdit e;
        e.SetWholeText("alpha beta");
        QSignalSpy changes(&e, &TSynEdit::OnChange);
        e.SetSelectionStart(1);
        // Positions 1 to 7 cover the 6 characters of "alpha ".
        e.SetSelectionEnd(7);
        e.Cut();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("alpha "));
        QCOMPARE(e.WholeText(), QStringLiteral("beta\r\n"));
        QCOMPARE(changes.count(), 1);
        QGuiApplication::clipboard()->setText("one\ntwo");
        // Position 5 is the end of "beta".
        e.SetSelectionStart(5);
        e.Paste();
        // The pasted LF is stored as CR LF.
        QCOMPARE(e.WholeText(), QStringLiteral("betaone\r\ntwo\r\n"));
        QCOMPARE(changes.count(), 2);
        e.SelectAll();
        // The text selected by SelectAll leaves out the final break.
        QCOMPARE(e.SelectedText(), QStringLiteral("betaone\r\ntwo"));
        e.Copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("betaone\r\ntwo"));
        e.DeleteSelection();
        // Deleting everything leaves no lines at all, not one empty line.
        QCOMPARE(e.LineCount(), 0);
        QCOMPARE(changes.count(), 3);
        e.DeleteSelection(); // nothing selected: nothing happens
        QCOMPARE(changes.count(), 3);
        // A single undo brings back the whole deleted text, final break included.
        e.Undo();
        QCOMPARE(e.WholeText(), QStringLiteral("betaone\r\ntwo\r\n"));
    }

    void foreignInsertGetsCrLfBreaks()
    {
        // Text put in through QScintilla's own calls, outside the editor's
        // operations, still ends up with CR LF breaks and is reported once.
        TSynEdit e;
        e.SetWholeText("start");
        QSignalSpy changes(&e, &TSynEdit::OnChange);
        // The text goes in at the caret, which SetWholeText left at the start.
        e.insert("x\ny\rz");
        // The count is polled, since the conversion and its OnChange may arrive only after the
        // event loop runs.
        QTRY_COMPARE(changes.count(), 1);
        QCOMPARE(e.WholeText(), QStringLiteral("x\r\ny\r\nzstart\r\n"));
        QVERIFY(e.IsModified());
        e.SetSelectionStart(7);
        QCOMPARE(e.CaretLine(), 3);
        QCOMPARE(e.CaretColumn(), 1);
        // Typing before a break is not mistaken for one.
        e.SetSelectionStart(5);
        e.SetSelectedText("w");
        QCOMPARE(e.WholeText(), QStringLiteral("x\r\nyw\r\nzstart\r\n"));
        QVERIFY(e.CanUndo());
        e.Undo();
        QCOMPARE(e.WholeText(), QStringLiteral("x\r\ny\r\nzstart\r\n"));
        // Undoing and redoing the conversion keeps positions right.
        e.Undo();
        e.Redo();
        QCOMPARE(e.WholeText(), QStringLiteral("x\r\ny\r\nzstart\r\n"));
        e.SetSelectionStart(8);
        QCOMPARE(e.CaretLine(), 3);
        QCOMPARE(e.CaretColumn(), 2);
        QCOMPARE(e.SelectionStart(), 8);
    }

    // The selection mode changes what the same start and end positions select.
    void selectionModes()
    {
        TSynEdit e;
        e.SetWholeText("abcd\r\nefgh\r\nijkl");
        QCOMPARE(e.SelectionMode(), smNormal);
        e.SetSelectionMode(smColumn);
        e.SetSelectionStart(2);                 // line 1, column 2
        e.SetSelectionEnd(6 + 6 + 4);           // line 3, column 4
        QCOMPARE(e.SelectionMode(), smColumn);
        QCOMPARE(e.SelectedText(), QStringLiteral("bc\r\nfg\r\njk\r\n"));
        e.SetSelectionMode(smLine);
        e.SetSelectionStart(2);
        e.SetSelectionEnd(8);
        QCOMPARE(e.SelectedText(), QStringLiteral("abcd\r\nefgh"));
        e.SetSelectionMode(smNormal);
        e.SetSelectionStart(2);
        e.SetSelectionEnd(8);
        // Normal mode takes positions 2 to 7: b, c, d, CR, LF and e.
        QCOMPARE(e.SelectedText(), QStringLiteral("bcd\r\ne"));
    }
};

QTEST_MAIN(TestSynEditPositions)
#include "tst_synedit_positions.moc"
