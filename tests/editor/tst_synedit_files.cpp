// Loading and saving documents: line breaks, the two encodings, byte-for-byte
// round trips, the atomic save and the platform's file errors.

#include "editor/Encoding.h"
#include "editor/SynEdit.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// Every test writes its input bytes into m_dir, runs a TSynEdit through LoadFromFile or
// SaveToFile, and then reads the file back. Results are therefore judged by the exact bytes on
// disk, not only by what the editor reports.
class TestSynEditFiles : public QObject {
    Q_OBJECT

private:
    // One temporary folder serves every test in the run. Names such as in.txt are reused, and
    // Write truncates the file, so each data row replaces the files left by the previous row.
    QTemporaryDir m_dir;

    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // QVERIFY and QCOMPARE return only from this helper when they fail, but QtTest still records
    // the failure. The byte-count comparison catches a short write.
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }

    // It returns a marker text instead of an empty array when the file cannot be opened. A missing
    // output file therefore never matches an expected empty result such as the "empty file" row.
    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray("<unreadable>");
        return f.readAll();
    }

    static QByteArray AllHighBytes()
    {
        QByteArray b("plain ASCII <p>&amp;</p> ");
        for (int i = 0x80; i <= 0xFF; ++i)
            b.append(char(i));
        b.append("\r\nsecond line \x80\x81\x8D\x8F\x90\x9D\xFF\r\n");
        return b;
    }

private slots:
    // Each row gives the bytes on disk, the bytes expected after a save, and the expected
    // LineCount. A last line without a break still counts, so "a\rb\rc" is 3 lines, and the save
    // appends the missing CRLF.
    void saveWritesCrLfAfterEveryLine_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<int>("lines");
        QTest::newRow("one line x") << QByteArray("x") << QByteArray("x\r\n") << 1;
        QTest::newRow("LF only") << QByteArray("a\nb\n\nc\n") << QByteArray("a\r\nb\r\n\r\nc\r\n") << 4;
        QTest::newRow("CR only") << QByteArray("a\rb\rc") << QByteArray("a\r\nb\r\nc\r\n") << 3;
        QTest::newRow("mixed") << QByteArray("a\r\nb\nc\rd") << QByteArray("a\r\nb\r\nc\r\nd\r\n") << 4;
        // An empty file has zero lines and saves as zero bytes, not a lone CRLF. Read's marker
        // keeps this result distinct from a file that was never written.
        QTest::newRow("empty file") << QByteArray() << QByteArray() << 0;
        // A single CRLF is one empty line, unlike the empty file above.
        QTest::newRow("one empty line") << QByteArray("\r\n") << QByteArray("\r\n") << 1;
        QTest::newRow("blank lines") << QByteArray("\n\n\n") << QByteArray("\r\n\r\n\r\n") << 3;
    }

    // The saved bytes and WholeText are checked against the same expectation. WholeText must
    // therefore also end every line, the last one included, with CRLF.
    void saveWritesCrLfAfterEveryLine()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, saved);
        QFETCH(int, lines);
        const QString in = Path("in.txt"), out = Path("out.txt");
        Write(in, file);
        TSynEdit e;
        e.LoadFromFile(in);
        QCOMPARE(e.LineCount(), lines);
        e.SaveToFile(out);
        QCOMPARE(Read(out), saved);
        QCOMPARE(e.WholeText().toUtf8(), saved);
    }

    void loadIsLikeWholeTextSet()
    {
        const QString in = Path("doc.html");
        Write(in, "<html>\n<body>\n");
        TSynEdit e;
        e.SetWholeText("something");
        e.SetSelectionStart(3);
        e.SetSelectedText("typed");
        e.SetModified(false);
        QSignalSpy changes(&e, &TSynEdit::OnChange);
        e.LoadFromFile(in);
        QCOMPARE(changes.count(), 0);
        QVERIFY(!e.IsModified());
        QVERIFY(!e.CanUndo());
        QCOMPARE(e.CaretLine(), 1);
        QCOMPARE(e.CaretColumn(), 1);
        QCOMPARE(e.WholeText(), QStringLiteral("<html>\r\n<body>\r\n"));
    }

    void windows1252RoundTripsEveryByte()
    {
        const QString in = Path("latin.html"), out = Path("latin-out.html");
        const QByteArray bytes = AllHighBytes();
        // This guards the premise of the test. If the helper produced valid UTF-8, the load would
        // choose UTF-8 and the encoding check below would fail for the wrong reason.
        QVERIFY(!TextEncoding::IsValidUtf8(bytes));
        Write(in, bytes);
        TSynEdit e;
        e.LoadFromFile(in);
        QCOMPARE(e.Encoding(), QStringLiteral("Windows-1252"));
        const QString text = e.WholeText();
        QVERIFY(text.contains(QChar(0x20AC)));  // 0x80 is the euro sign
        QVERIFY(text.contains(QChar(0x0081)));  // an undefined byte keeps its number
        QVERIFY(text.contains(QChar(0x00FF)));
        // Positions count characters, not bytes: 0x80 .. 0xFF are one each.
        QCOMPARE(e.LineText(1).size(), 25 + 128);
        e.SaveToFile(out);
        QCOMPARE(Read(out), bytes);
    }

    // A byte-order mark is reported by HasByteOrderMark, kept out of the text and written again on
    // save. The last row holds nothing but the three mark bytes.
    void utf8RoundTrips_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("bom");
        QTest::newRow("accents") << QByteArray("caf\xC3\xA9 na\xC3\xAFve \xE2\x82\xAC 5\r\n\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80\r\n") << false;
        QTest::newRow("with byte-order mark") << QByteArray("\xEF\xBB\xBF<p>\xC3\xA9</p>\r\n") << true;
        QTest::newRow("only a byte-order mark") << QByteArray("\xEF\xBB\xBF") << true;
    }

    // The comparison is byte for byte, so every input row already ends its lines with CRLF. A bare
    // LF would be rewritten on save and break the comparison.
    void utf8RoundTrips()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, bom);
        const QString in = Path("u.html"), out = Path("u-out.html");
        Write(in, bytes);
        TSynEdit e;
        e.LoadFromFile(in);
        QCOMPARE(e.Encoding(), QStringLiteral("UTF-8"));
        QCOMPARE(e.HasByteOrderMark(), bom);
        QVERIFY(!e.WholeText().contains(QChar(0xFEFF)));
        e.SaveToFile(out);
        QCOMPARE(Read(out), bytes);
    }

    void newDocumentsAreUtf8()
    {
        TSynEdit e;
        QCOMPARE(e.Encoding(), QStringLiteral("UTF-8"));
        // The text has no line break, yet the save writes the character in UTF-8 followed by CRLF.
        e.SetWholeText(QString::fromUtf8("\xE2\x82\xAC"));
        e.SaveToFile(Path("new.txt"));
        QCOMPARE(Read(Path("new.txt")), QByteArray("\xE2\x82\xAC\r\n"));
    }

    void windows1252DocumentWithForeignCharacterSavesAsUtf8()
    {
        const QString in = Path("w.txt");
        Write(in, "caf\xE9\r\n");
        TSynEdit e;
        e.LoadFromFile(in);
        QCOMPARE(e.Encoding(), QStringLiteral("Windows-1252"));
        // SetSelectionStart counts characters from 1, so 5 is just after the fourth character,
        // which is the end of the line.
        e.SetSelectionStart(5);
        e.SetSelectedText(QString::fromUtf8(" \xE6\x97\xA5"));
        e.SaveToFile(in);
        // Nothing is lost: the file becomes UTF-8 and the document with it.
        QCOMPARE(Read(in), QByteArray("caf\xC3\xA9 \xE6\x97\xA5\r\n"));
        QCOMPARE(e.Encoding(), QStringLiteral("UTF-8"));
    }

    // The message is the quoted path followed by the system's reason. The missing file is checked
    // in full. The folder is checked only up to the quoted path, because its reason text is not
    // pinned down.
    void openErrors()
    {
        TSynEdit e;
        const QString missing = Path("no-such-file.html");
        try {
            e.LoadFromFile(missing);
            QFAIL("no error");
        } catch (const EFileError& err) {
            QCOMPARE(err.Message(), QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(missing));
        }
        try {
            e.LoadFromFile(m_dir.path());
            QFAIL("no error");
        } catch (const EFileError& err) {
            QVERIFY(err.Message().startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(m_dir.path())));
        }
    }

    // Both saves fail before anything replaces the target. The regular file keeps its old
    // contents, and the folder keeps its own file.
    void saveErrorsLeaveTheOldFile()
    {
        TSynEdit e;
        e.SetWholeText("new text");
        // A target inside a "folder" that is a regular file.
        const QString plain = Path("plain-file");
        Write(plain, "old contents");
        const QString inside = plain + "/doc.html";
        try {
            e.SaveToFile(inside);
            QFAIL("no error");
        } catch (const EFileError& err) {
            QCOMPARE(err.Message(), QStringLiteral("Cannot create file \"%1\". Not a directory").arg(inside));
        }
        QCOMPARE(Read(plain), QByteArray("old contents"));
        // A folder as the target.
        const QString folder = Path("a-folder");
        QVERIFY(QDir().mkpath(folder));
        Write(folder + "/keep.txt", "kept");
        try {
            e.SaveToFile(folder);
            QFAIL("no error");
        } catch (const EFileError& err) {
            QCOMPARE(err.Message(), QStringLiteral("Cannot create file \"%1\". Is a directory").arg(folder));
        }
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(Read(folder + "/keep.txt"), QByteArray("kept"));
        // No temporary files are left behind.
        const QStringList hidden = QDir(m_dir.path()).entryList(QDir::Hidden | QDir::Files);
        for (const QString& name : hidden)
            QVERIFY2(!name.startsWith('.'), qPrintable(name));
    }

    // The save must keep the 0640 mode of the file it overwrites. When given a symbolic link, it
    // must write to the linked file while the link stays a link.
    void saveKeepsPermissionsAndLinks()
    {
        const QString target = Path("perm.html");
        Write(target, "old\r\n");
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0640) == 0);
        TSynEdit e;
        e.LoadFromFile(target);
        e.SetSelectionStart(1);
        e.SetSelectedText("new ");
        e.SaveToFile(target);
        QCOMPARE(Read(target), QByteArray("new old\r\n"));
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(target).constData(), &st) == 0);
        // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
        // file-type bits of st_mode.
        QCOMPARE(int(st.st_mode & 07777), 0640);

        // Saving through a symbolic link writes the linked file.
        const QString link = Path("link.html");
        QVERIFY(QFile::link(target, link));
        // The caret is still after the earlier insert, at column 5, so this text lands between
        // "new " and "old".
        e.SetSelectedText("via link ");
        e.SaveToFile(link);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(Read(target), QByteArray("new via link old\r\n"));
    }

    // The rows cover overlong forms, surrogates, code points above U+10FFFF, a sequence cut off at
    // the end, and a continuation byte with no lead byte. The last row is a single high byte where
    // a sequence is expected.
    void encodingHelpers_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::newRow("ascii") << QByteArray("plain") << true;
        QTest::newRow("two-byte") << QByteArray("\xC3\xA9") << true;
        QTest::newRow("four-byte") << QByteArray("\xF0\x9F\x98\x80") << true;
        QTest::newRow("overlong") << QByteArray("\xC0\xAF") << false;
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
        QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
        QTest::newRow("truncated") << QByteArray("ab\xE2\x82") << false;
        QTest::newRow("lone continuation") << QByteArray("a\x80") << false;
        QTest::newRow("latin-1 e acute") << QByteArray("caf\xE9") << false;
    }

    void encodingHelpers()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QCOMPARE(TextEncoding::IsValidUtf8(bytes), valid);
        // Padding with 13 and 9 ASCII bytes moves the sequence away from both ends of the array. A
        // validator that only works at offset 0, or only at the very end, fails here.
        QCOMPARE(TextEncoding::IsValidUtf8(QByteArray(13, 'x') + bytes + QByteArray(9, 'y')), valid);
        if (!valid) {
            // Read as Windows-1252, every byte comes back.
            QByteArray back;
            // For each invalid row, decoding to UTF-8 and encoding back must succeed and return
            // the original bytes. This shows every byte value survives the Windows-1252 path.
            QVERIFY(TextEncoding::Utf8ToWindows1252(TextEncoding::Windows1252ToUtf8(bytes), &back));
            QCOMPARE(back, bytes);
        }
    }
};

// This creates the application object and runs every private slot in declaration order. The moc
// include supplies the Q_OBJECT code for a class defined in a .cpp file.
QTEST_MAIN(TestSynEditFiles)
#include "tst_synedit_files.moc"
