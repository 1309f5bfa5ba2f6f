// What the editor draws: the four caret shapes, the gutter and its line
// numbers, and the appearance properties the program sets.

#include "editor/SynEdit.h"
#include "settings/SynHighlighter.h"

#include <Qsci/qscilexer.h>

#include <QVBoxLayout>
#include <QtTest>

// Qt Test cases for what the editor draws and for its appearance settings. The caret and gutter
// checks compare grabs of the viewport.
class TestSynEditView : public QObject {
    Q_OBJECT

private:
    // A shown top-level window with the editor filling it, so that grabs, focus and caret
    // rectangles come from a laid-out widget.
    struct Window {
        QWidget top;
        TSynEdit* edit;
        Window() : edit(new TSynEdit(&top))
        {
            auto* layout = new QVBoxLayout(&top);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(edit);
            top.resize(400, 200);
            top.show();
        }
        // Returns false if the window does not become active or the editor does not get focus
        // before qWaitFor gives up.
        bool Focus()
        {
            top.activateWindow();
            if (!QTest::qWaitForWindowActive(&top))
                return false;
            edit->setFocus();
            return QTest::qWaitFor([this] { return edit->hasFocus(); });
        }
    };

    // Runs pending events first, so that repaints after the last change show in the grab, then
    // copies only the given viewport area.
    static QImage Shot(TSynEdit& e, const QRect& area)
    {
        QCoreApplication::processEvents();
        return e.viewport()->grab().toImage().copy(area);
    }

private slots:
    // A flash time of 0 turns off Qt's cursor blinking, so a grab does not depend on the blink
    // phase.
    void initTestCase() { QApplication::setCursorFlashTime(0); }

    // Checks the values a newly made editor starts with, and how the font follows the name and
    // size set.
    void designTimeConfiguration()
    {
        TSynEdit e;
        QCOMPARE(e.objectName(), QStringLiteral("SynEdit"));
        QCOMPARE(e.FontName(), QStringLiteral("Lucida Sans Typewriter"));
        QCOMPARE(e.InsertCaret(), ctHorizontalLine);
        QCOMPARE(e.TabWidth(), 2);
        QVERIFY(e.GutterVisible());
        QVERIFY(e.GutterAutoSize());
        QVERIFY(e.GutterShowLineNumbers());
        QVERIFY(e.EnhanceHomeKey());
        QCOMPARE(e.SelectionMode(), smNormal);
        QCOMPARE(e.Highlighter(), nullptr);
        // The text font is monospaced even where the named face is missing.
        auto monospaced = [](const QFont& f) {
            const QFontMetrics m(f);
            // In a monospaced face a narrow and a wide letter advance equally.
            return m.horizontalAdvance(QLatin1Char('i')) == m.horizontalAdvance(QLatin1Char('M'));
        };
        QVERIFY(monospaced(e.EditorFont()));
        // An unknown face is still reported as the name that was set, while the font in use stays
        // monospaced.
        e.SetFontName("No Such Face At All");
        QCOMPARE(e.FontName(), QStringLiteral("No Such Face At All"));
        QVERIFY(monospaced(e.EditorFont()));
        e.SetFontSize(14);
        QCOMPARE(e.FontSize(), 14);
        QCOMPARE(e.EditorFont().pointSize(), 14);
    }

    void highlighterIsKeptByIdentity()
    {
        TSynEdit e;
        QObject first, second;
        e.SetHighlighter(&first);
        QCOMPARE(e.Highlighter(), &first);
        e.SetHighlighter(&second);
        QCOMPARE(e.Highlighter(), &second);
        e.SetHighlighter(nullptr);
        QCOMPARE(e.Highlighter(), nullptr);
    }

    void highlighterGivesALexerThatFollowsTheFont()
    {
        TSynHighlighter css(QStringLiteral("CSS"), QStringLiteral("*.css"));
        TSynEdit e;
        // The gutter colour is set before the highlighter, to show that the lexer change keeps it.
        e.SetGutterColor(QColor(1, 2, 3));
        e.SetHighlighter(&css);
        QCOMPARE(e.Highlighter(), &css);
        QVERIFY(e.lexer() != nullptr);
        e.SetFontSize(15);
        QCOMPARE(e.lexer()->defaultFont().pointSize(), 15);
        // The gutter and the edit notifications survive the lexer change.
        QCOMPARE(QColor(QRgb(e.SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, QsciScintillaBase::STYLE_LINENUMBER))).rgb() & 0xFFFFFF,
                 QColor(3, 2, 1).rgb() & 0xFFFFFF); // Scintilla stores BGR
        // After the lexer change the notification mask is exactly before-insert plus
        // before-delete.
        QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK),
                 long(QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE));
        e.SetHighlighter(nullptr);
        QCOMPARE(e.lexer(), nullptr);
    }

    void caretShapesDrawDifferently()
    {
        Window w;
        TSynEdit& e = *w.edit;
        QVERIFY(w.Focus());
        e.SetWholeText("MMMM\r\nMMMM");
        e.SetCaretLine(1);
        e.SetCaretColumn(2);
        QCoreApplication::processEvents();
        e.SetInsertCaret(ctBlock);
        // In block shape the caret rectangle is the character cell; the grab adds a 3-pixel margin
        // around it.
        const QRect cell = e.CaretRect(); // the whole character cell
        QVERIFY(!cell.isEmpty());
        const QRect area = cell.adjusted(-3, -3, 3, 3);
        const TSynEditCaretType shapes[] = {ctVerticalLine, ctHorizontalLine, ctHalfBlock, ctBlock};
        QList<QImage> images;
        QList<QRect> rects;
        for (TSynEditCaretType shape : shapes) {
            e.SetInsertCaret(shape);
            QCOMPARE(e.InsertCaret(), shape);
            rects << e.CaretRect();
            images << Shot(e, area);
        }
        // Every pair of the four shapes must give a different image.
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j)
                QVERIFY2(images[i] != images[j], qPrintable(QString("shapes %1 and %2 look alike").arg(i).arg(j)));
        // Line shapes are thin, blocks are tall.
        QVERIFY(rects[0].width() < rects[0].height());
        QVERIFY(rects[1].height() < rects[1].width());
        // The half block is at least half as tall as the block, and shorter than it.
        QCOMPARE(rects[2].height() * 2 >= rects[3].height(), true);
        QVERIFY(rects[2].height() < rects[3].height());
        // Without focus no caret is drawn.
        e.SetInsertCaret(ctBlock);
        const QImage focused = Shot(e, area);
        // The grab with focus is compared with one taken after focus is gone.
        e.clearFocus();
        QVERIFY(QTest::qWaitFor([&] { return !e.hasFocus(); }));
        QVERIFY(Shot(e, area) != focused);
    }

    // Once overwrite mode is on, the caret rectangle follows the overwrite shape: a block wider
    // than the vertical line, of the same height.
    void overwriteModeUsesOverwriteCaret()
    {
        Window w;
        TSynEdit& e = *w.edit;
        QVERIFY(w.Focus());
        e.SetWholeText("MMMM");
        e.SetCaretColumn(2);
        e.SetInsertCaret(ctVerticalLine);
        e.SetOverwriteCaret(ctBlock);
        const QRect insertRect = e.CaretRect();
        e.SetOverwriteMode(true);
        const QRect overRect = e.CaretRect();
        QVERIFY(overRect.width() > insertRect.width());
        QCOMPARE(overRect.height(), insertRect.height());
    }

    void gutter()
    {
        Window w;
        TSynEdit& e = *w.edit;
        e.SetLines({"a", "b", "c"});
        // Auto width for three lines; the next steps show that it equals the width for 4 digits.
        const int auto4 = e.GutterPixelWidth();
        QVERIFY(auto4 > 0);
        e.SetGutterDigitCount(6);
        QVERIFY(e.GutterPixelWidth() > auto4);
        e.SetGutterDigitCount(4);
        QCOMPARE(e.GutterPixelWidth(), auto4);
        // With auto size off, the width set is used as it is.
        e.SetGutterAutoSize(false);
        e.SetGutterWidth(57);
        QCOMPARE(e.GutterPixelWidth(), 57);
        e.SetGutterAutoSize(true);
        // A hidden gutter takes no width. Showing it again, with auto size back on, restores the
        // auto width.
        e.SetGutterVisible(false);
        QCOMPARE(e.GutterPixelWidth(), 0);
        e.SetGutterVisible(true);
        QCOMPARE(e.GutterPixelWidth(), auto4);

        // Line numbers from 0 draw differently from line numbers from 1.
        const QRect gutterArea(0, 0, auto4, 40);
        const QImage fromOne = Shot(e, gutterArea);
        e.SetGutterZeroStart(true);
        QVERIFY(e.GutterZeroStart());
        const QImage fromZero = Shot(e, gutterArea);
        QVERIFY(fromOne != fromZero);
        e.SetGutterShowLineNumbers(false);
        const QImage none = Shot(e, gutterArea);
        QVERIFY(none != fromZero);
        QVERIFY(none != fromOne);

        // The gutter colour is drawn.
        e.SetGutterColor(QColor(10, 200, 30));
        const QImage green = Shot(e, gutterArea);
        // Pixel (1, 30) lies inside the gutter area just grabbed.
        QCOMPARE(green.pixelColor(1, 30), QColor(10, 200, 30));
    }

    // Bit 1 turns on the horizontal bar and bit 2 the vertical one, so 0 to 3 cover every mix.
    void scrollBars()
    {
        Window w;
        TSynEdit& e = *w.edit;
        for (int v = 0; v <= 3; ++v) {
            e.SetScrollBars(v);
            QCOMPARE(e.ScrollBars(), v);
            QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_GETHSCROLLBAR) != 0, (v & 1) != 0);
            QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_GETVSCROLLBAR) != 0, (v & 2) != 0);
        }
        // 7 is outside 0 to 3, so the last value, 3, stays.
        e.SetScrollBars(7); // not a value: unchanged
        QCOMPARE(e.ScrollBars(), 3);
    }
};

QTEST_MAIN(TestSynEditView)
#include "tst_synedit_view.moc"
