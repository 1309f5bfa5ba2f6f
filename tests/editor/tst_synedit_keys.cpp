// Keys on the real editor: the key table, typed characters through OnKeyPress,
// auto-correct, and keys that belong to the window's enabled commands.

#include "common/ScriptedPrompts.h"
#include "editor/AutoCorrect.h"
#include "editor/SynEdit.h"

#include <QAction>
#include <QSet>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

// The tests drive a real, shown TSynEdit with synthetic key and mouse events. Results therefore
// pass through the editor's key table, its OnKeyPress signal, its auto-correct and any window
// shortcuts, rather than through direct calls to editing methods.
class TestSynEditKeys : public QObject {
    Q_OBJECT

private:
    // A shown, focused editor in its own window.
    struct Window {
        // top is declared before edit, so it is constructed first and can parent the editor. Its
        // destruction deletes edit as its child.
        QWidget top;
        TSynEdit* edit;
        // Showing, activating and focusing the window lets key clicks reach the editor as they
        // would from a user. Tests that depend on exposure or activation still wait for it
        // explicitly.
        Window() : edit(new TSynEdit(&top))
        {
            auto* layout = new QVBoxLayout(&top);
            layout->addWidget(edit);
            top.resize(500, 300);
            top.show();
            top.activateWindow();
            edit->setFocus();
        }
    };

    // This sets the line and then the column. Columns count from 1 and may lie past the end of the
    // line, as typingAndOverwrite relies on.
    static void Place(TSynEdit& e, int line, int column)
    {
        e.SetCaretLine(line);
        e.SetCaretColumn(column);
    }

private slots:
    // A flash time of zero turns off caret blinking while the tests run.
    void initTestCase() { QApplication::setCursorFlashTime(0); }

    // The table holds 82 bindings, from ecUp to ecMatchBracket, each on its own key combination.
    // CommandForKey maps a key event through the table and returns ecNone for keys that are
    // absent, such as Ctrl+L.
    void keyTableHasItsBindings()
    {
        const auto& table = TSynEdit::KeyBindings();
        QCOMPARE(table.size(), 82);
        QCOMPARE(QString::fromLatin1(table.first().name), QStringLiteral("ecUp"));
        QCOMPARE(QString::fromLatin1(table.last().name), QStringLiteral("ecMatchBracket"));
        QSet<int> keys;
        for (const auto& b : table)
            keys.insert(b.key.toCombined());
        QCOMPARE(keys.size(), 82); // no key bound twice
        // Marker 3 is found here through Key_NumberSign with Ctrl and Shift, and Shift+Tab through
        // Key_Backtab. These are key codes Qt can deliver for those combinations.
        QKeyEvent ctrlShift3(QEvent::KeyPress, Qt::Key_NumberSign, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(TSynEdit::CommandForKey(&ctrlShift3), ecSetMarker3);
        QKeyEvent backtab(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(TSynEdit::CommandForKey(&backtab), ecShiftTab);
        QKeyEvent ctrlL(QEvent::KeyPress, Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(TSynEdit::CommandForKey(&ctrlL), ecNone); // not one of ours
    }

    // Each row sets the text and caret, presses one key with its modifiers, and gives the whole
    // text and caret that should follow. WholeText adds a final CRLF when the input lacks one.
    void editingKeys_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("resultLine");
        QTest::addColumn<int>("resultColumn");
        const int C = Qt::ControlModifier, CS = Qt::ControlModifier | Qt::ShiftModifier;
        QTest::newRow("Ctrl+Y deletes the line") << "one\r\ntwo\r\nthree" << 2 << 2 << int(Qt::Key_Y) << C << "one\r\nthree\r\n" << 2 << 1;
        // Column 4 is just after "two", so " words" is removed and the caret stays where it is.
        QTest::newRow("Ctrl+Shift+Y deletes to the line end") << "one\r\ntwo words\r\n" << 2 << 4 << int(Qt::Key_Y) << CS << "one\r\ntwo\r\n" << 2 << 4;
        QTest::newRow("Ctrl+N inserts an empty line") << "abcd\r\n" << 1 << 3 << int(Qt::Key_N) << C << "ab\r\ncd\r\n" << 1 << 3;
        // Column 7 lies inside "hello". The whole word goes and the caret moves to its start at
        // column 5, leaving both spaces.
        QTest::newRow("Ctrl+T deletes the word") << "say hello world\r\n" << 1 << 7 << int(Qt::Key_T) << C << "say  world\r\n" << 1 << 5;
        QTest::newRow("Ctrl+M breaks the line") << "abcd\r\n" << 1 << 3 << int(Qt::Key_M) << C << "ab\r\ncd\r\n" << 2 << 1;
        QTest::newRow("Enter breaks the line") << "abcd\r\n" << 1 << 3 << int(Qt::Key_Return) << 0 << "ab\r\ncd\r\n" << 2 << 1;
        // The two-space indent is copied onto the new line, and the caret is placed after it at
        // column 3.
        QTest::newRow("Enter keeps the indentation") << "  ab\r\n" << 1 << 5 << int(Qt::Key_Return) << 0 << "  ab\r\n  \r\n" << 2 << 3;
        QTest::newRow("Enter trims trailing spaces") << "ab   cd\r\n" << 1 << 6 << int(Qt::Key_Return) << 0 << "ab\r\ncd\r\n" << 2 << 1;
        // The outer brackets are at columns 2 and 9. The inner pair, at columns 6 and 8, is
        // stepped over by the match.
        QTest::newRow("Ctrl+Shift+B to the matching bracket") << "f(a, (b))\r\n" << 1 << 2 << int(Qt::Key_B) << CS << "f(a, (b))\r\n" << 1 << 9;
        QTest::newRow("Ctrl+Shift+B back") << "f(a, (b))\r\n" << 1 << 9 << int(Qt::Key_B) << CS << "f(a, (b))\r\n" << 1 << 2;
        // One space reaches column 3, so tab stops fall every two columns here, matching the
        // two-space step of Ctrl+Shift+I.
        QTest::newRow("Tab to the next tab stop") << "abc\r\n" << 1 << 2 << int(Qt::Key_Tab) << 0 << "a bc\r\n" << 1 << 3;
        // "cd" on the line above starts at column 7, so five spaces pad "x" out to it instead of
        // to the next two-column stop.
        QTest::newRow("Tab under the next word above") << "ab    cd\r\nx\r\n" << 2 << 2 << int(Qt::Key_Tab) << 0 << "ab    cd\r\nx     \r\n" << 2 << 7;
        QTest::newRow("Ctrl+Shift+I indents") << "a\r\n" << 1 << 1 << int(Qt::Key_I) << CS << "  a\r\n" << 1 << 3;
        QTest::newRow("Ctrl+Shift+U unindents") << "    a\r\n" << 1 << 5 << int(Qt::Key_U) << CS << "  a\r\n" << 1 << 3;
        // With only spaces before the caret, Backspace removes a whole two-space indent step
        // rather than one space.
        QTest::newRow("Backspace unindents") << "    a\r\n" << 1 << 5 << int(Qt::Key_Backspace) << 0 << "  a\r\n" << 1 << 3;
        QTest::newRow("Home to first non-blank") << "   abc\r\n" << 1 << 6 << int(Qt::Key_Home) << 0 << "   abc\r\n" << 1 << 4;
        // Nothing has been edited since SetWholeText, so text and caret stay the same. A plain
        // Backspace here would have deleted "c".
        QTest::newRow("Alt+Backspace undoes") << "abc\r\n" << 1 << 4 << int(Qt::Key_Backspace) << int(Qt::AltModifier) << "abc\r\n" << 1 << 4;
        // Column 3 is already the end of the line, and Right still moves on because the caret may
        // stand beyond the text.
        QTest::newRow("Right moves past the line end") << "ab\r\n" << 1 << 3 << int(Qt::Key_Right) << 0 << "ab\r\n" << 1 << 4;
    }

    void editingKeys()
    {
        QFETCH(QString, text);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, result);
        QFETCH(int, resultLine);
        QFETCH(int, resultColumn);
        Window w;
        TSynEdit& e = *w.edit;
        e.SetWholeText(text);
        Place(e, line, column);
        QSignalSpy changes(&e, &TSynEdit::OnChange);
        QTest::keyClick(&e, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(e.WholeText(), result);
        QCOMPARE(e.CaretLine(), resultLine);
        QCOMPARE(e.CaretColumn(), resultColumn);
        // No OnChange is expected when the text is unchanged, counting a final CRLF that WholeText
        // merely appends as unchanged. Otherwise exactly one is expected, so each key's edit must
        // arrive as a single change.
        QCOMPARE(changes.count(), result == text || (text + "\r\n" == result && !text.endsWith("\r\n")) ? 0 : 1);
    }

    void typingAndOverwrite()
    {
        Window w;
        TSynEdit& e = *w.edit;
        e.SetWholeText("abc");
        Place(e, 1, 6); // past the line's end: typing fills with spaces
        QTest::keyClicks(&e, "xy");
        QCOMPARE(e.WholeText(), QStringLiteral("abc  xy\r\n"));
        // Consecutive typing undoes as one step.
        e.Undo();
        QCOMPARE(e.WholeText(), QStringLiteral("abc\r\n"));
        Place(e, 1, 1);
        // Insert toggles overwrite mode. In that mode each typed character replaces the one under
        // the caret, so typing "XY" over "abc" leaves "XYc".
        QTest::keyClick(&e, Qt::Key_Insert);
        QVERIFY(e.OverwriteMode());
        QTest::keyClicks(&e, "XY");
        QCOMPARE(e.WholeText(), QStringLiteral("XYc\r\n"));
        QTest::keyClick(&e, Qt::Key_Insert);
        QVERIFY(!e.OverwriteMode());
    }

    // Ctrl+Shift+3 sets marker 3 at the caret, and Ctrl+3 returns to the stored line and column.
    // The gutter widens while the marker exists and goes back to its old width once the marker is
    // removed.
    void bookmarks()
    {
        Window w;
        TSynEdit& e = *w.edit;
        e.SetWholeText("one\r\ntwo\r\nthree\r\nfour");
        QCOMPARE(e.GutterPixelWidth() > 0, true);
        const int widthWithout = e.GutterPixelWidth();
        Place(e, 3, 2);
        QTest::keyClick(&e, Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
        // BookmarkLine gives the marker's line, or 0 once the marker has been cleared, as checked
        // further down.
        QCOMPARE(e.BookmarkLine(3), 3);
        QVERIFY(e.GutterPixelWidth() > widthWithout); // the bookmark shows in the gutter
        Place(e, 1, 1);
        QTest::keyClick(&e, Qt::Key_3, Qt::ControlModifier);
        QCOMPARE(e.CaretLine(), 3);
        QCOMPARE(e.CaretColumn(), 2);
        // Setting it on another line moves it; on its own line removes it.
        Place(e, 4, 1);
        QTest::keyClick(&e, Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(e.BookmarkLine(3), 4);
        QTest::keyClick(&e, Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(e.BookmarkLine(3), 0);
        QCOMPARE(e.GutterPixelWidth(), widthWithout);
        Place(e, 1, 1);
        QTest::keyClick(&e, Qt::Key_3, Qt::ControlModifier); // not set: nothing happens
        QCOMPARE(e.CaretLine(), 1);
    }

    void selectionModeKeys()
    {
        Window w;
        TSynEdit& e = *w.edit;
        e.SetWholeText("abcd\r\nefgh\r\nijkl");
        // Ctrl+Shift+C, L and N each change the mode once, hence three SelectionModeChanged
        // signals.
        QSignalSpy modes(&e, &TSynEdit::SelectionModeChanged);
        QTest::keyClick(&e, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(e.SelectionMode(), smColumn);
        Place(e, 1, 2);
        QTest::keyClick(&e, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(&e, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(&e, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(e.SelectedText(), QStringLiteral("bc\r\nfg\r\n"));
        QTest::keyClick(&e, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(e.SelectionMode(), smLine);
        Place(e, 1, 2);
        QTest::keyClick(&e, Qt::Key_Down, Qt::ShiftModifier);
        QVERIFY(e.SelectedText().startsWith(QStringLiteral("abcd\r\nefgh")));
        QTest::keyClick(&e, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(e.SelectionMode(), smNormal);
        Place(e, 1, 2);
        QTest::keyClick(&e, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(e.SelectedText(), QStringLiteral("bcd\r\ne"));
        QCOMPARE(modes.count(), 3);
    }

    // These are the keyboard selections again, made by dragging on the viewport, so the selection
    // mode must govern mouse selection as well.
    void mouseSelectionFollowsTheMode()
    {
        Window w;
        TSynEdit& e = *w.edit;
        QVERIFY(QTest::qWaitForWindowExposed(&w.top));
        e.SetWholeText("abcd\r\nefgh\r\nijkl");
        using B = QsciScintillaBase;
        // This turns a document position into a viewport point through Scintilla. x is one pixel
        // right of the caret's edge and y is half a line down, so the press lands inside that
        // character's cell.
        auto pointAt = [&](int position) {
            e.SetSelectionStart(position);
            const long pos = e.SendScintilla(B::SCI_GETCURRENTPOS);
            const int x = int(e.SendScintilla(B::SCI_POINTXFROMPOSITION, 0UL, pos));
            const int y = int(e.SendScintilla(B::SCI_POINTYFROMPOSITION, 0UL, pos));
            return QPoint(x + 1, y + int(e.SendScintilla(B::SCI_TEXTHEIGHT, 0UL)) / 2);
        };
        auto drag = [&](QPoint from, QPoint to) {
            QWidget* vp = e.viewport();
            QTest::mousePress(vp, Qt::LeftButton, {}, from);
            // QTest::mouseMove takes no button state, so a move with the left button held is built
            // and sent by hand.
            QMouseEvent move(QEvent::MouseMove, to, vp->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(vp, &move);
            QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
        };
        const QPoint from = pointAt(2), to = pointAt(6 + 6 + 4); // line 1 column 2 to line 3 column 4
        e.SetSelectionMode(smColumn);
        drag(from, to);
        QCOMPARE(e.SelectedText(), QStringLiteral("bc\r\nfg\r\njk\r\n"));
        e.SetSelectionMode(smLine);
        e.SetSelectionStart(1);
        drag(from, pointAt(8));
        QVERIFY(e.SelectedText().startsWith(QStringLiteral("abcd\r\nefgh")));
        e.SetSelectionMode(smNormal);
        e.SetSelectionStart(1);
        drag(from, pointAt(8));
        QCOMPARE(e.SelectedText(), QStringLiteral("bcd\r\ne"));
    }

    void onKeyPressSwallowsAndReplaces()
    {
        Window w;
        TSynEdit& e = *w.edit;
        QString seen;
        // The handler receives each typed character by reference. Setting it to a null QChar drops
        // the character, and assigning another character types that one instead.
        connect(&e, &TSynEdit::OnKeyPress, &e, [&](QChar& key) {
            seen += key;
            if (key == QLatin1Char('x'))
                key = QChar();
            else if (key == QLatin1Char('a'))
                key = QLatin1Char('b');
        });
        QSignalSpy changes(&e, &TSynEdit::OnChange);
        // "a" arrives as "b", "x" is dropped and "c" passes through unchanged, giving two edits.
        QTest::keyClicks(&e, "axc");
        QCOMPARE(seen, QStringLiteral("axc"));
        QCOMPARE(e.WholeText(), QStringLiteral("bc\r\n"));
        QCOMPARE(changes.count(), 2); // the swallowed key changed nothing
        // Keys of the key table are not typed characters.
        QTest::keyClick(&e, Qt::Key_Left);
        // Left and Return run commands from the key table, so no handler sees them and seen stays
        // the same.
        QTest::keyClick(&e, Qt::Key_Return);
        QCOMPARE(seen, QStringLiteral("axc"));
    }

    void onKeyPressHandlerEditsBeforeTheCharacter()
    {
        // A handler that puts a partner after the caret, as smart typing does.
        Window w;
        TSynEdit& e = *w.edit;
        e.SetWholeText("f");
        Place(e, 1, 2);
        connect(&e, &TSynEdit::OnKeyPress, &e, [&](QChar& key) {
            if (key != QLatin1Char('('))
                return;
            const int p = e.SelectionStart();
            e.SetSelectedText(QStringLiteral(")"));
            // Restoring the start puts the caret back before the ")" just inserted. The typed "("
            // then goes in front of it, the caret ends between the pair at column 3, and both
            // edits together raise OnChange once.
            e.SetSelectionStart(p);
        });
        QSignalSpy changes(&e, &TSynEdit::OnChange);
        QTest::keyClick(&e, '(');
        QCOMPARE(e.WholeText(), QStringLiteral("f()\r\n"));
        QCOMPARE(e.CaretColumn(), 3);
        QCOMPARE(changes.count(), 1);
    }

    void autoCorrect_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("beeps");
        // A correction happens only when a space or punctuation ends the word. Each correction
        // beeps once, while a word with no boundary yet, or one inside a longer word, is left
        // alone.
        QTest::newRow("teh") << "teh " << "the " << 1;
        QTest::newRow("TEH") << "TEH " << "THE " << 1;
        QTest::newRow("Teh") << "Teh " << "The " << 1;
        // For a case mix other than all small, all capitals or a capital first letter, the
        // replacement keeps its own case.
        QTest::newRow("mixed case keeps the replacement") << "tEh " << "the " << 1;
        QTest::newRow("hmtl with punctuation") << "hmtl." << "html." << 1;
        QTest::newRow("Htlm") << "Htlm," << "Html," << 1;
        QTest::newRow("inside a longer word") << "steh " << "steh " << 0;
        QTest::newRow("after other words") << "see teh x" << "see the x" << 1;
        QTest::newRow("letters alone do nothing") << "teh" << "teh" << 0;
    }

    void autoCorrect()
    {
        QFETCH(QString, typed);
        QFETCH(QString, result);
        QFETCH(int, beeps);
        ScriptedPrompts prompts;
        Window w;
        TSynEdit& e = *w.edit;
        // Created with the editor as its parent, the corrector names itself SynAutoCorrect and
        // starts enabled. No further setup is needed before it acts on typing.
        auto* ac = new TSynAutoCorrect(&e);
        QCOMPARE(ac->objectName(), QStringLiteral("SynAutoCorrect"));
        QVERIFY(ac->Enabled());
        QTest::keyClicks(&e, typed);
        QCOMPARE(e.WholeText(), result + "\r\n");
        QCOMPARE(prompts.beeps, beeps);
    }

    void autoCorrectOnEnterIsOneUndoStep()
    {
        ScriptedPrompts prompts;
        Window w;
        TSynEdit& e = *w.edit;
        new TSynAutoCorrect(&e);
        QTest::keyClicks(&e, "teh");
        QTest::keyClick(&e, Qt::Key_Return);
        // Enter ends the word as well, so the correction has already happened when the line break
        // goes in.
        QCOMPARE(e.WholeText(), QStringLiteral("the\r\n\r\n"));
        e.Undo(); // the line break
        QCOMPARE(e.WholeText(), QStringLiteral("the\r\n"));
        e.Undo(); // the correction, in one step
        QCOMPARE(e.WholeText(), QStringLiteral("teh\r\n"));
        e.Undo();
        QCOMPARE(e.WholeText(), QString());
        // Disabled: nothing is corrected.
        e.AutoCorrect()->SetEnabled(false);
        QTest::keyClicks(&e, "teh ");
        QCOMPARE(e.WholeText(), QStringLiteral("teh \r\n"));
        // This is still 1: the beep from the earlier correction, with none from the disabled run.
        QCOMPARE(prompts.beeps, 1);
    }

    void matchCase_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("result");
        // MatchCase copies the typed word's pattern. All small or all capitals apply to the whole
        // replacement, so the replacement's own capital T is dropped here. A capital first letter
        // capitalises only the first letter, and any other mix returns the replacement unchanged.
        QTest::newRow("small") << "teh" << "The" << "the";
        QTest::newRow("capitals") << "HMTL" << "html" << "HTML";
        QTest::newRow("initial") << "Hmtl" << "html" << "Html";
        QTest::newRow("other mix") << "hMtL" << "hTml" << "hTml";
    }

    void matchCase()
    {
        QFETCH(QString, typed);
        QFETCH(QString, replacement);
        QFETCH(QString, result);
        QCOMPARE(TSynAutoCorrect::MatchCase(typed, replacement), result);
    }

    void enabledWindowCommandTakesItsKey()
    {
        Window w;
        TSynEdit& e = *w.edit;
        // The test waits for real activation because a window's shortcuts only fire while it is
        // the active window.
        QVERIFY(QTest::qWaitForWindowActive(&w.top));
        e.setFocus();
        QTRY_VERIFY(e.hasFocus());
        auto* action = new QAction("Delete Line Command", &w.top);
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
        w.top.addAction(action);
        QSignalSpy fired(action, &QAction::triggered);
        // The filter asks EnabledActionOwnsKey whether an enabled action in top claims the key.
        // When it does, the editor leaves the key to the window instead of running its own
        // binding.
        e.SetCommandKeyFilter([&w](const QKeyEvent* k) { return TSynEdit::EnabledActionOwnsKey(&w.top, k); });
        e.SetWholeText("one\r\ntwo");

        QTest::keyClick(&e, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(fired.count(), 1);
        QCOMPARE(e.LineCount(), 2); // the editor did not run its own binding

        // Once the action is disabled, the filter no longer claims Ctrl+Y, so the editor's own
        // binding handles it.
        action->setEnabled(false);
        QTest::keyClick(&e, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(fired.count(), 1);
        QCOMPARE(e.LineCount(), 1); // now the editor's Ctrl+Y deleted the line

        // A key the editor does not bind reaches an enabled command too.
        auto* bold = new QAction("Bold", &w.top);
        bold->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
        w.top.addAction(bold);
        QSignalSpy boldFired(bold, &QAction::triggered);
        e.SetCommandKeyFilter(nullptr);
        QTest::keyClick(&e, Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(boldFired.count(), 1);
        // Ctrl+B left the text alone; "two" is what the editor's Ctrl+Y produced earlier.
        QCOMPARE(e.WholeText(), QStringLiteral("two\r\n"));
    }

    void readOnlyIgnoresTyping()
    {
        Window w;
        TSynEdit& e = *w.edit;
        e.SetLines({"fixed"});
        // Read-only mode stops typed characters before OnKeyPress, so the handler never runs. It
        // also blocks edits from the key table such as Ctrl+Y, and the document stays unmodified.
        e.SetReadOnly(true);
        int presses = 0;
        connect(&e, &TSynEdit::OnKeyPress, &e, [&](QChar&) { ++presses; });
        QTest::keyClicks(&e, "zz");
        QTest::keyClick(&e, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(e.WholeText(), QStringLiteral("fixed\r\n"));
        QCOMPARE(presses, 0);
        QVERIFY(!e.IsModified());
    }
};

// QTEST_MAIN creates a QApplication here, which these tests need because they show widgets.
QTEST_MAIN(TestSynEditKeys)
#include "tst_synedit_keys.moc"
