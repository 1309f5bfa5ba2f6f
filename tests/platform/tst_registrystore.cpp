// The registry store: the .reg file format, reads and writes, merging of two
// running copies, batches, failures and damaged files.

#include "platform/RegistryFile.h"
#include "platform/RegistryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Key path under the current-user root shared by many tests; backslashes separate the key names.
const QString kOptions = QStringLiteral("Software\\Kestrova\\Tarnwick 3.0\\Options");
constexpr auto HKCU = RegistryRoot::CurrentUser;

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Writes each UTF-16 code unit low byte first after the FF FE byte order mark; characters outside
// the Basic Multilingual Plane come through as their two surrogate units.
QByteArray Utf16LeWithBom(const QString& s)
{
    QByteArray out("\xFF\xFE", 2);
    for (QChar c : s) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

// Lists everything next to the file, hidden entries included and sorted by name, so a leftover
// temporary, lock or damaged copy shows up in the comparisons.
QStringList EntriesBeside(const QString& file)
{
    return QFileInfo(file).dir().entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                           QDir::Name);
}

// A file with every kind of value, as the fuzz loop's seed.
QByteArray SampleFile()
{
    // Covers a dword, a string with quotes and backslashes, an expand string, a default value, a
    // CR LF inside a string, a deep key and a binary value of type 3.
    RegistryDocument d;
    d.setValue(HKCU, kOptions + "\\General", "ShowSplash", RegistryValue::DWord(1));
    d.setValue(HKCU, kOptions + "\\General", "ExternalBrowser", RegistryValue::String("C:\\Program \"Files\"\\x.exe"));
    d.setValue(HKCU, kOptions + "\\Editor", "Path", RegistryValue::ExpandString("%HOME%\\bin;%PATH%"));
    d.setValue(HKCU, kOptions + "\\Editor", "", RegistryValue::String("default"));
    d.setValue(HKCU, kOptions + "\\Editor", "Lines", RegistryValue::String("a\r\nb"));
    d.setValue(HKCU, kOptions + "\\Syntax\\CSS\\Comment", "Background", RegistryValue::DWord(0xFFFFFF));
    d.setValue(HKCU, "Software\\Other", "Blob", RegistryValue::Binary(3, QByteArray("\x00\x01\xfe\xff", 4)));
    return d.Serialize();
}

} // namespace

class TestRegistryStore : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_serial = 0;

    // A fresh file path for each test.
    QString NewPath()
    {
        // Each path lies in a folder cfgN that does not exist yet, so the store has to create it
        // on its first write; tests that prepare a file by hand call mkpath first.
        const QString folder = m_dir.filePath(QStringLiteral("cfg%1").arg(++m_serial));
        return folder + QStringLiteral("/registry.reg");
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // ---- format -------------------------------------------------------

    void serializesInExportFormat()
    {
        RegistryDocument d;
        QVERIFY(d.setValue(HKCU, kOptions + "\\General", "ShowSplash", RegistryValue::DWord(1)));
        QVERIFY(d.setValue(HKCU, kOptions + "\\General", "FontName", RegistryValue::String("Lucida Sans Typewriter")));
        QVERIFY(d.setValue(HKCU, kOptions + "\\General", "Esc", RegistryValue::String("a\\b\"c")));
        QVERIFY(d.setValue(HKCU, kOptions + "\\General", "", RegistryValue::DWord(42)));
        QVERIFY(d.setValue(HKCU, kOptions + "\\General", "X", RegistryValue::ExpandString("%A%")));
        // Every ancestor key gets its own empty section, values keep insertion order, the default
        // value is written as @, a dword as eight lower-case hex digits (42 becomes 0000002a), an
        // expand string as hex(2) bytes, and the file ends with a blank line.
        const QByteArray expected =
            "Windows Registry Editor Version 5.00\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software]\n\n"
            "[HKEY_CURRENT_USER\\Software\\Kestrova]\n\n"
            "[HKEY_CURRENT_USER\\Software\\Kestrova\\Tarnwick 3.0]\n\n"
            "[HKEY_CURRENT_USER\\Software\\Kestrova\\Tarnwick 3.0\\Options]\n\n"
            "[HKEY_CURRENT_USER\\Software\\Kestrova\\Tarnwick 3.0\\Options\\General]\n"
            "\"ShowSplash\"=dword:00000001\n"
            "\"FontName\"=\"Lucida Sans Typewriter\"\n"
            "\"Esc\"=\"a\\\\b\\\"c\"\n"
            "@=dword:0000002a\n"
            "\"X\"=hex(2):25,00,41,00,25,00,00,00\n"
            "\n";
        QCOMPARE(d.Serialize(), expected);
    }

    void parsesInputForms_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("dword");

        // Every row is looked up as "software\\a" in lower case, so each one also shows that key
        // paths match in any case.
        const QString dwordFile = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\A]\n"
                                  "\"Size\"=dword:0000000a\n";
        QTest::newRow("LF") << dwordFile.toUtf8() << "Size" << int(RegistryValue::Kind::DWord) << QString() << 10u;
        QString crlf = dwordFile;
        crlf.replace("\n", "\r\n");
        QTest::newRow("CR LF") << crlf.toUtf8() << "Size" << int(RegistryValue::Kind::DWord) << QString() << 10u;
        // Built from the CR LF text, so this row combines the byte order mark, UTF-16LE decoding
        // and CR LF line ends.
        QTest::newRow("UTF-16LE with BOM, CR LF")
            << Utf16LeWithBom(crlf) << "Size" << int(RegistryValue::Kind::DWord) << QString() << 10u;
        QTest::newRow("UTF-8 BOM") << QByteArray("\xEF\xBB\xBF") + dwordFile.toUtf8() << "Size"
                                   << int(RegistryValue::Kind::DWord) << QString() << 10u;
        QTest::newRow("names ignore case")
            << dwordFile.toUtf8() << "sIZE" << int(RegistryValue::Kind::DWord) << QString() << 10u;
        // Upper-case digits are accepted, and FFFFFFFF shows the full 32-bit range parses.
        QTest::newRow("upper-case dword digits")
            << QByteArray("Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\Software\\A]\n\"Size\"=dword:FFFFFFFF\n")
            << "Size" << int(RegistryValue::Kind::DWord) << QString() << 0xFFFFFFFFu;
        QTest::newRow("escaped string")
            << QByteArray("Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\Software\\A]\n\"P\"=\"C:\\\\x \\\"q\\\"\"\n")
            << "P" << int(RegistryValue::Kind::String) << QStringLiteral("C:\\x \"q\"") << 0u;
        // Backslash t is no escape here; both characters stay as written instead of becoming a
        // tab.
        QTest::newRow("unknown escape kept as written")
            << QByteArray("Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\Software\\A]\n\"P\"=\"C:\\temp\"\n")
            << "P" << int(RegistryValue::Kind::String) << QStringLiteral("C:\\temp") << 0u;
        QTest::newRow("default value")
            << QByteArray("Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\Software\\A]\n@=\"dflt\"\n")
            << "" << int(RegistryValue::Kind::String) << QStringLiteral("dflt") << 0u;
        // A trailing backslash continues the hex list on the next line, whose leading spaces are
        // skipped.
        QTest::newRow("hex(2) over continued lines")
            << QByteArray("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\A]\r\n"
                          "\"Path\"=hex(2):25,00,48,00,4f,00,4d,00,45,00,25,00,5c,00,62,00,69,00,6e,00,3b,\\\r\n"
                          "  00,25,00,50,00,41,00,54,00,48,00,25,00,00,00\r\n")
            << "Path" << int(RegistryValue::Kind::ExpandString) << QStringLiteral("%HOME%\\bin;%PATH%") << 0u;
        QTest::newRow("hex(1) is a string")
            << QByteArray("Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\Software\\A]\n\"S\"=hex(1):41,00,0a,00,42,00,00,00\n")
            << "S" << int(RegistryValue::Kind::String) << QStringLiteral("A\nB") << 0u;
        QTest::newRow("hex(4) is a dword")
            << QByteArray("Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\Software\\A]\n\"D\"=hex(4):05,00,00,00\n")
            << "D" << int(RegistryValue::Kind::DWord) << QString() << 5u;
        // dword:1 also shows that fewer than eight digits are accepted.
        QTest::newRow("comment lines")
            << QByteArray("Windows Registry Editor Version 5.00\n; note\n[HKEY_CURRENT_USER\\Software\\A]\n;x\n\"D\"=dword:1\n")
            << "D" << int(RegistryValue::Kind::DWord) << QString() << 1u;
    }

    void parsesInputForms()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(quint32, dword);

        const QString path = NewPath();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QVERIFY(WriteBytes(path, bytes));
        RegistryStore store(path);
        const auto v = store.value(HKCU, "software\\a", name);
        // On failure the store's last error is printed with the test message.
        QVERIFY2(v.has_value(), qPrintable(store.lastError()));
        QCOMPARE(int(v->kind), kind);
        if (v->kind == RegistryValue::Kind::DWord)
            QCOMPARE(v->dword, dword);
        else
            QCOMPARE(v->text, text);
        // The file was read, not judged damaged.
        QCOMPARE(EntriesBeside(path), QStringList{"registry.reg"});
    }

    void roundTripsValues_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("dword");

        QTest::newRow("dword") << "N" << int(RegistryValue::Kind::DWord) << QString() << 0x2Au;
        QTest::newRow("dword all bits") << "N" << int(RegistryValue::Kind::DWord) << QString() << 0xFF00000Fu;
        QTest::newRow("plain") << "Theme" << int(RegistryValue::Kind::String) << "Office2003" << 0u;
        QTest::newRow("empty") << "Empty" << int(RegistryValue::Kind::String) << "" << 0u;
        // Backslashes and quotes in both the name and the text test escaping in each direction.
        QTest::newRow("escapes") << "Q \"x\" \\y" << int(RegistryValue::Kind::String) << "\\\\srv\\\"share\"\\" << 0u;
        QTest::newRow("unicode") << "Grüße" << int(RegistryValue::Kind::String) << "Größe 10 € 日本" << 0u;
        QTest::newRow("line breaks") << "Multi" << int(RegistryValue::Kind::String) << "a\r\nb\tc" << 0u;
        // A NUL inside the text must come back intact, not end the string.
        QTest::newRow("inner NUL") << "Nul" << int(RegistryValue::Kind::String) << QString("ab") + QChar(0) + "cd" << 0u;
        // Text that looks like a key header must not be taken for one when read back.
        QTest::newRow("brackets in text") << "B" << int(RegistryValue::Kind::String) << "[HKEY_CURRENT_USER\\x]" << 0u;
        QTest::newRow("expand") << "Path" << int(RegistryValue::Kind::ExpandString) << "%HOME%\\bin" << 0u;
        // 300 characters make hex(2) data long enough to need several continued lines.
        QTest::newRow("long expand") << "Long" << int(RegistryValue::Kind::ExpandString) << QString(300, 'x') << 0u;
        QTest::newRow("default value") << "" << int(RegistryValue::Kind::String) << "dflt" << 0u;
    }

    void roundTripsValues()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(quint32, dword);

        RegistryValue v;
        if (kind == int(RegistryValue::Kind::DWord))
            v = RegistryValue::DWord(dword);
        else if (kind == int(RegistryValue::Kind::String))
            v = RegistryValue::String(text);
        else
            v = RegistryValue::ExpandString(text);

        const QString path = NewPath();
        {
            // The writer lives in its own scope and is gone before the reader opens the file, so
            // the reader sees only what reached disk.
            RegistryStore writer(path);
            QString error;
            QVERIFY2(writer.setValue(HKCU, "Software\\T", name, v, &error), qPrintable(error));
            // A second value after the tested one shows the tested text did not swallow the line
            // that follows it.
            QVERIFY(writer.setValue(HKCU, "Software\\T", "After", RegistryValue::DWord(7)));
        }
        RegistryStore reader(path);
        const auto back = reader.value(HKCU, "Software\\T", name);
        QVERIFY(back.has_value());
        QVERIFY(*back == v);
        QCOMPARE(reader.value(HKCU, "Software\\T", "After")->dword, 7u);
        // And the text form parses back to the same tree.
        const auto doc = RegistryDocument::Parse(ReadAll(path));
        QVERIFY(doc.has_value());
        // Serializing the parsed file gives the same bytes, so the store writes exactly the form
        // Serialize produces.
        QCOMPARE(doc->Serialize(), ReadAll(path));
    }

    void otherValueKindsSurviveRewrite()
    {
        const QString path = NewPath();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        // hex(7) and plain hex values, and a key under the local-machine root, which the store
        // cannot write to.
        QVERIFY(WriteBytes(path, "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\Software\\A]\n"
                                 "\"Multi\"=hex(7):61,00,00,00,62,00,00,00,00,00\n\"Bin\"=hex:01,02\n"
                                 "[HKEY_LOCAL_MACHINE\\Software\\M]\n\"X\"=dword:00000003\n"));
        RegistryStore store(path);
        // This write rewrites the whole file; the checks below show that kinds the store does not
        // model come back as Binary with their type number and bytes, and that the other root is
        // kept.
        QVERIFY(store.setValue(HKCU, "Software\\A", "New", RegistryValue::DWord(1)));
        RegistryStore again(path);
        const auto multi = again.value(HKCU, "Software\\A", "Multi");
        QVERIFY(multi && multi->kind == RegistryValue::Kind::Binary && multi->binaryType == 7);
        // Ten bytes, one for each comma-separated pair.
        QCOMPARE(multi->bytes.size(), 10);
        QCOMPARE(again.value(HKCU, "Software\\A", "Bin")->bytes, QByteArray("\x01\x02"));
        QCOMPARE(again.value(RegistryRoot::LocalMachine, "Software\\M", "X")->dword, 3u);
    }

    // ---- operations ---------------------------------------------------

    void keysAndValues()
    {
        const QString path = NewPath();
        RegistryStore s(path);
        QVERIFY(!s.keyExists(HKCU, "Software"));
        // createKey also makes every missing parent key.
        QVERIFY(s.createKey(HKCU, "Software\\Kestrova\\Empty"));
        QVERIFY(s.keyExists(HKCU, "SOFTWARE\\kestrova\\empty"));
        QVERIFY(s.setValue(HKCU, "Software\\Kestrova\\B\\Deep", "v", RegistryValue::DWord(1)));
        QVERIFY(s.setValue(HKCU, "Software\\Kestrova\\a", "z", RegistryValue::DWord(1)));
        QVERIFY(s.setValue(HKCU, "Software\\Kestrova\\a", "y", RegistryValue::DWord(2)));
        // Names match in any case, so this overwrites z with 3 while the stored name stays "z".
        QVERIFY(s.setValue(HKCU, "Software\\Kestrova\\A", "Z", RegistryValue::DWord(3))); // same value, other case

        // Sub-keys sort without regard to case, and "a" keeps the spelling it was first created
        // with rather than the later "A".
        QCOMPARE(s.subKeys(HKCU, "Software\\Kestrova"), (QStringList{"a", "B", "Empty"}));
        // Value names keep insertion order and are not sorted.
        QCOMPARE(s.valueNames(HKCU, "Software\\Kestrova\\a"), (QStringList{"z", "y"}));
        QCOMPARE(s.value(HKCU, "Software\\Kestrova\\a", "z")->dword, 3u);

        QVERIFY(s.deleteValue(HKCU, "Software\\Kestrova\\a", "Y"));
        // Unlike the ini file's DeleteKey, deleting a value that is not there returns false.
        QVERIFY(!s.deleteValue(HKCU, "Software\\Kestrova\\a", "y"));
        QCOMPARE(s.valueNames(HKCU, "Software\\Kestrova\\a"), QStringList{"z"});

        // Removing B removes its whole subtree, Deep included.
        QVERIFY(s.deleteKey(HKCU, "Software\\Kestrova\\b"));
        QVERIFY(!s.keyExists(HKCU, "Software\\Kestrova\\B\\Deep"));
        QVERIFY(!s.deleteKey(HKCU, "Software\\Kestrova\\b"));
        // The empty path stands for the root itself, which cannot be deleted.
        QVERIFY(!s.deleteKey(HKCU, ""));

        // An empty key survives in the file.
        RegistryStore other(path);
        // A second store reads from disk, so these checks see the file and not the first store's
        // memory.
        QVERIFY(other.keyExists(HKCU, "Software\\Kestrova\\Empty"));
        QVERIFY(!other.keyExists(HKCU, "Software\\Kestrova\\B"));
    }

    void readingCreatesNothing()
    {
        const QString path = NewPath();
        RegistryStore s(path);
        QVERIFY(!s.keyExists(HKCU, kOptions));
        QVERIFY(!s.value(HKCU, kOptions, "X").has_value());
        QVERIFY(s.subKeys(HKCU, "").isEmpty());
        // Reads create not even the config folder.
        QVERIFY(!QFileInfo::exists(QFileInfo(path).absolutePath()));
        // writeCount counts writes of the file; zero means nothing was saved.
        QCOMPARE(s.writeCount(), 0u);
    }

    void otherRootsAreReadOnly()
    {
        RegistryStore s(NewPath());
        QString error;
        // Only the current-user root is writable, and the error names the root that was refused.
        QVERIFY(!s.setValue(RegistryRoot::LocalMachine, "Software\\X", "V", RegistryValue::DWord(1), &error));
        QVERIFY(error.contains("HKEY_LOCAL_MACHINE"));
        // failedValueName holds the name of the value that could not be stored.
        QCOMPARE(s.failedValueName(), QStringLiteral("V"));
        QVERIFY(!s.keyExists(RegistryRoot::LocalMachine, "Software\\X"));
        QCOMPARE(s.writeCount(), 0u);
    }

    void refusesWhatTheRegistryCannotHold_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // The doubled backslash leaves an empty key name between them.
        QTest::newRow("empty key name") << "Software\\\\X" << "V" << "t";
        // A key name of 256 characters is over the limit.
        QTest::newRow("key name too long") << "Software\\" + QString(256, 'k') << "V" << "t";
        QTest::newRow("line break in value name") << "Software\\X" << "a\nb" << "t";
        // A lone high surrogate cannot be encoded as UTF-16 for the file.
        QTest::newRow("broken surrogate in text") << "Software\\X" << "V" << QString(QChar(0xD800)) + "x";
    }

    void refusesWhatTheRegistryCannotHold()
    {
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(QString, text);
        const QString path = NewPath();
        RegistryStore s(path);
        QString error;
        QVERIFY(!s.setValue(HKCU, key, name, RegistryValue::String(text), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(s.failedValueName(), name);
        // A refused value creates no file.
        QVERIFY(!QFileInfo::exists(path));
    }

    // ---- batches and failures ----------------------------------------

    void batchWritesOnce()
    {
        const QString path = NewPath();
        RegistryStore s(path);
        // Begin and End nest: the second BeginUpdate must be matched too before anything is
        // written.
        s.BeginUpdate();
        s.BeginUpdate();
        // i % 7 spreads the values over K0 to K6, so V10 lands in K3, and K6 holds V6, V13 and the
        // rest until it is deleted.
        for (int i = 0; i < 100; ++i)
            QVERIFY(s.setValue(HKCU, QStringLiteral("Software\\K%1").arg(i % 7), QStringLiteral("V%1").arg(i),
                               RegistryValue::DWord(quint32(i))));
        // Deleting K6 inside the batch drops every value the loop put into it.
        QVERIFY(s.deleteKey(HKCU, "Software\\K6"));
        // Reads inside the batch see its own changes; nothing is on disk yet.
        QCOMPARE(s.value(HKCU, "Software\\K3", "V10")->dword, 10u);
        QVERIFY(!QFileInfo::exists(path));
        // This only closes the inner level; the file still does not exist.
        QVERIFY(s.EndUpdate());
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(s.writeCount(), 0u);
        // The outer EndUpdate writes all 100 values and the delete in one write of the file.
        QVERIFY(s.EndUpdate());
        QCOMPARE(s.writeCount(), 1u);
        RegistryStore other(path);
        QCOMPARE(other.value(HKCU, "Software\\K3", "V10")->dword, 10u);
        QVERIFY(!other.keyExists(HKCU, "Software\\K6"));
        // A batch that changes nothing leaves the file alone.
        s.BeginUpdate();
        // Setting the dword it already holds is no change, so closing this batch writes nothing.
        QVERIFY(s.setValue(HKCU, "Software\\K3", "V10", RegistryValue::DWord(10)));
        QVERIFY(s.EndUpdate());
        QCOMPARE(s.writeCount(), 1u);
        // No temporary or lock file is left behind.
        QCOMPARE(EntriesBeside(path), QStringList{"registry.reg"});
    }

    void refusedValueInBatchKeepsEarlierValues()
    {
        const QString path = NewPath();
        RegistryStore s(path);
        s.BeginUpdate();
        QVERIFY(s.setValue(HKCU, "Software\\A", "First", RegistryValue::DWord(1)));
        // A lone low surrogate is refused, but only that value; the batch goes on.
        QVERIFY(!s.setValue(HKCU, "Software\\A", "Bad", RegistryValue::String(QString(QChar(0xDC00)))));
        QCOMPARE(s.failedValueName(), QStringLiteral("Bad"));
        // EndUpdate still succeeds and writes First; the refusal just left Bad out.
        QVERIFY(s.EndUpdate());
        RegistryStore other(path);
        QCOMPARE(other.value(HKCU, "Software\\A", "First")->dword, 1u);
        QVERIFY(!other.value(HKCU, "Software\\A", "Bad").has_value());
    }

    void failingFileWriteIsReported()
    {
        // A config folder whose parent is a regular file cannot be created, even by root.
        const QString blocker = m_dir.filePath(QStringLiteral("blocker%1").arg(++m_serial));
        // The file named blocker stands where a folder would have to be created.
        QVERIFY(WriteBytes(blocker, "not a folder"));
        const QString path = blocker + QStringLiteral("/cfg/registry.reg");
        RegistryStore s(path);

        QString error;
        // Outside a batch the failure is reported by setValue itself.
        QVERIFY(!s.setValue(HKCU, "Software\\A", "Single", RegistryValue::DWord(1), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(s.failedValueName(), QStringLiteral("Single"));
        QVERIFY(!s.keyExists(HKCU, "Software\\A")); // memory follows the file

        s.BeginUpdate();
        QVERIFY(s.createKey(HKCU, "Software\\B"));
        QVERIFY(s.setValue(HKCU, "Software\\B", "One", RegistryValue::DWord(1)));
        QVERIFY(s.setValue(HKCU, "Software\\B", "Two", RegistryValue::DWord(2)));
        // Inside a batch the failure shows only at EndUpdate, and failedValueName names One, the
        // first value set in the batch, not the key created before it.
        QVERIFY(!s.EndUpdate(&error));
        QCOMPARE(s.failedValueName(), QStringLiteral("One"));
        // The whole batch is rolled back in memory as well.
        QVERIFY(!s.keyExists(HKCU, "Software\\B"));
        QCOMPARE(s.writeCount(), 0u);
        // The blocker file is never written to.
        QCOMPARE(ReadAll(blocker), QByteArray("not a folder"));
    }

    void registryPathThatIsAFolderIsNotOverwritten()
    {
        const QString path = NewPath();
        // The store's file path is made a folder, with a file inside it.
        QVERIFY(QDir().mkpath(path));
        QVERIFY(WriteBytes(path + "/inside", "keep"));
        RegistryStore s(path);
        // A folder in place of the file reads as empty, and unlike a damaged file it is not moved
        // aside.
        QVERIFY(!s.keyExists(HKCU, "Software"));
        // The write fails instead of replacing the folder.
        QVERIFY(!s.setValue(HKCU, "Software\\A", "V", RegistryValue::DWord(1)));
        QVERIFY(QFileInfo(path).isDir());
        QCOMPARE(ReadAll(path + "/inside"), QByteArray("keep"));
    }

    // ---- two running copies ------------------------------------------

    void twoStoresMergeTheirWrites()
    {
        const QString path = NewPath();
        // Two stores on one path stand for two running copies of the program.
        RegistryStore a(path);
        RegistryStore b(path);
        QVERIFY(a.setValue(HKCU, kOptions + "\\General", "Base", RegistryValue::DWord(1)));
        // b read the file before a's next write and still keeps a's values.
        QCOMPARE(b.value(HKCU, kOptions + "\\General", "Base")->dword, 1u);
        QVERIFY(a.setValue(HKCU, kOptions + "\\General", "FromA", RegistryValue::String("a")));
        // b did not hold FromA in memory, yet its write must keep it, so each write merges with
        // the file on disk.
        QVERIFY(b.setValue(HKCU, kOptions + "\\General", "FromB", RegistryValue::String("b")));

        // A batch open in a while b writes.
        a.BeginUpdate();
        QVERIFY(a.setValue(HKCU, "Software\\FTP Connections\\1", "Host", RegistryValue::String("h")));
        // b deletes Base while a's batch is open; a must not bring it back when the batch ends.
        QVERIFY(b.deleteValue(HKCU, kOptions + "\\General", "Base"));
        QVERIFY(b.setValue(HKCU, kOptions + "\\Editor", "FromB2", RegistryValue::DWord(2)));
        // Only a's own changes from the batch are applied over the file as b left it.
        QVERIFY(a.EndUpdate());

        RegistryStore c(path);
        QCOMPARE(c.value(HKCU, kOptions + "\\General", "FromA")->text, QStringLiteral("a"));
        QCOMPARE(c.value(HKCU, kOptions + "\\General", "FromB")->text, QStringLiteral("b"));
        QCOMPARE(c.value(HKCU, kOptions + "\\Editor", "FromB2")->dword, 2u);
        QCOMPARE(c.value(HKCU, "Software\\FTP Connections\\1", "Host")->text, QStringLiteral("h"));
        QVERIFY(!c.value(HKCU, kOptions + "\\General", "Base").has_value());
        // Each store sees the other's writes on its next read.
        QCOMPARE(a.value(HKCU, kOptions + "\\Editor", "FromB2")->dword, 2u);
        QCOMPARE(b.value(HKCU, "Software\\FTP Connections\\1", "Host")->text, QStringLiteral("h"));
    }

    // Two programs writing to one file at the same time lose nothing.
    void twoProcessesWritingAtOnce()
    {
        const QString path = NewPath();
        const int count = 40;
        QList<QProcess*> writers;
        // Starts this test binary twice in writer mode (see main), with prefixes A and B, both
        // writing count values under Software\Race at the same time.
        for (const char* prefix : {"A", "B"}) {
            // Parented to the test object so Qt deletes the processes along with it.
            auto* p = new QProcess(this);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("TW_STORE_WRITER", "1");
            p->setProcessEnvironment(env);
            p->start(QCoreApplication::applicationFilePath(),
                     {path, QString::fromLatin1(prefix), QString::number(count)});
            writers.append(p);
        }
        for (QProcess* p : writers) {
            // Each writer gets up to two minutes.
            QVERIFY(p->waitForFinished(120000));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0);
        }
        RegistryStore s(path);
        const QStringList names = s.valueNames(HKCU, "Software\\Race");
        // All 80 values must be present: no write of one process replaced the other's.
        QCOMPARE(names.size(), 2 * count);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(s.value(HKCU, "Software\\Race", QStringLiteral("A%1").arg(i))->dword, quint32(i));
            QCOMPARE(s.value(HKCU, "Software\\Race", QStringLiteral("B%1").arg(i))->dword, quint32(i));
        }
        // No lock or temporary file stays behind after the race.
        QCOMPARE(EntriesBeside(path), QStringList{"registry.reg"});
    }

    void readsSeeAFileReplacedByHand()
    {
        const QString path = NewPath();
        RegistryStore s(path);
        QVERIFY(s.setValue(HKCU, "Software\\A", "V", RegistryValue::DWord(1)));
        // The file is rewritten without the store's knowledge.
        QVERIFY(WriteBytes(path, "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\A]\n"
                                 "\"V\"=dword:00000002\n\"W\"=\"new\"\n"));
        // The next read notices the changed file and reloads it.
        QCOMPARE(s.value(HKCU, "Software\\A", "V")->dword, 2u);
        QCOMPARE(s.value(HKCU, "Software\\A", "W")->text, QStringLiteral("new"));
    }

    // ---- damaged files -------------------------------------------------

    void damagedFileReadsEmptyAndIsKeptAside_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The length is given because the bytes contain a NUL.
        QTest::newRow("garbage") << QByteArray("\x01\x02garbage\xff\xfe\x00zz", 14);
        QTest::newRow("no header") << QByteArray("[HKEY_CURRENT_USER\\Software\\A]\n\"V\"=dword:00000001\n");
        QTest::newRow("bad dword") << QByteArray("Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A]\n\"V\"=dword:xyz\n");
        QTest::newRow("unterminated string") << QByteArray("Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A]\n\"V\"=\"abc\n");
        QTest::newRow("value before key") << QByteArray("Windows Registry Editor Version 5.00\n\"V\"=dword:1\n");
        QTest::newRow("unknown root") << QByteArray("Windows Registry Editor Version 5.00\n[HKEY_NOWHERE\\A]\n");
        QTest::newRow("bad hex") << QByteArray("Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A]\n\"V\"=hex(2):4g,00\n");
        // These Latin-1 bytes are not valid UTF-8.
        QTest::newRow("not UTF-8") << QByteArray("Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A]\n\"V\"=\"\xe9t\xe9\"\n");
        // After the byte order mark five bytes remain, an odd count that cannot form UTF-16 units.
        QTest::newRow("odd UTF-16") << QByteArray("\xFF\xFEW\x00i\x00n", 7);
        QTest::newRow("truncated key line") << QByteArray("Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\Soft");
    }

    void damagedFileReadsEmptyAndIsKeptAside()
    {
        QFETCH(QByteArray, bytes);
        const QString path = NewPath();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QVERIFY(WriteBytes(path, bytes));

        RegistryStore s(path);
        // The damaged file reads as empty.
        QVERIFY(!s.keyExists(HKCU, "Software"));
        QVERIFY(s.subKeys(HKCU, "").isEmpty());
        // The original is renamed to a name starting with registry.reg.damaged-, with exactly the
        // bytes written, and no other file appears.
        QVERIFY(!QFileInfo::exists(path));
        const QStringList entries = EntriesBeside(path);
        QCOMPARE(entries.size(), 1);
        QVERIFY(entries[0].startsWith("registry.reg.damaged-"));
        QCOMPARE(ReadAll(QFileInfo(path).dir().filePath(entries[0])), bytes);

        // The store goes on working.
        QVERIFY(s.setValue(HKCU, "Software\\A", "V", RegistryValue::DWord(9)));
        RegistryStore other(path);
        QCOMPARE(other.value(HKCU, "Software\\A", "V")->dword, 9u);
    }

    void emptyFileIsNotDamaged()
    {
        const QString path = NewPath();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        // A file of zero bytes.
        QVERIFY(WriteBytes(path, ""));
        RegistryStore s(path);
        QVERIFY(!s.keyExists(HKCU, "Software"));
        // An empty file reads as empty and stays where it is, not moved aside as damaged.
        QCOMPARE(EntriesBeside(path), QStringList{"registry.reg"});
    }

    // A deterministic fuzz loop: mutated and truncated real files and random
    // bytes never crash the parser, and whatever parses writes back to a text
    // that parses to the same tree.
    void parserSurvivesMutatedInput()
    {
        const QByteArray seed = SampleFile();
        // The seed must parse, or every mutation would only test refusal.
        QVERIFY(RegistryDocument::Parse(seed).has_value());
        // A fixed seed gives the same mutations on every run, so a failure can be repeated.
        QRandomGenerator rng(20240611);
        int parsed = 0;
        // A refusal must give a reason; anything accepted must serialize, parse back to an equal
        // tree, and serialize to the same bytes again.
        auto check = [&](const QByteArray& input) {
            QString error;
            const auto doc = RegistryDocument::Parse(input, &error);
            if (!doc) {
                QVERIFY(!error.isEmpty());
                return;
            }
            ++parsed;
            const QByteArray text = doc->Serialize();
            const auto again = RegistryDocument::Parse(text);
            QVERIFY(again.has_value());
            QVERIFY(*again == *doc);
            QCOMPARE(again->Serialize(), text);
        };
        // Every prefix of the seed, from empty to complete, so a cut after each byte is tried.
        for (qsizetype cut = 0; cut <= seed.size(); ++cut)
            check(seed.left(cut));
        for (int i = 0; i < 3000; ++i) {
            QByteArray m = seed;
            // One to eight edits per mutant.
            const int edits = 1 + int(rng.bounded(8));
            for (int e = 0; e < edits; ++e) {
                // at can equal m.size(), an append position for inserts; case 0 has to guard
                // against it.
                const qsizetype at = qsizetype(rng.bounded(quint32(m.size() + 1)));
                switch (rng.bounded(5)) {
                case 0: if (at < m.size()) m[at] = char(rng.bounded(256)); break;
                case 1: m.insert(at, char(rng.bounded(256))); break;
                // Removes up to 15 bytes.
                case 2: m.remove(at, qsizetype(rng.bounded(16))); break;
                // Inserts one of the ten characters the format gives meaning to.
                case 3: m.insert(at, "\\\"[]=@,:\n\r"[rng.bounded(10)]); break;
                // Copies up to 20 bytes from a random place to the edit position.
                case 4: m.insert(at, m.mid(qsizetype(rng.bounded(quint32(m.size() + 1))), 20)); break;
                }
            }
            check(m);
            // Stops at the first failure so the log is not flooded.
            if (QTest::currentTestFailed())
                return;
        }
        for (int i = 0; i < 500; ++i) {
            // Up to 299 random bytes.
            QByteArray junk(qsizetype(rng.bounded(300)), Qt::Uninitialized);
            for (char& c : junk)
                c = char(rng.bounded(256));
            // Every odd-numbered input gets a valid header, so parsing gets past the first line.
            if (i % 2)
                junk.prepend("Windows Registry Editor Version 5.00\n");
            check(junk);
            if (QTest::currentTestFailed())
                return;
        }
        // Deep paths are refused instead of exhausting the stack.
        QByteArray deep = "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER";
        for (int i = 0; i < 100000; ++i)
            deep += "\\k";
        deep += "]\n";
        // A key path 100000 levels deep must be refused.
        QVERIFY(!RegistryDocument::Parse(deep).has_value());
        // More than 100 accepted inputs make sure the round trip was actually exercised.
        QVERIFY(parsed > 100);
    }

    // ---- location -----------------------------------------------------

    void defaultFilePath()
    {
        // Saved to restore the environment afterwards; isNull tells an unset variable from an
        // empty one.
        const QByteArray savedConfig = qgetenv("TARNWICK_CONFIG_HOME");
        const QByteArray savedXdg = qgetenv("XDG_CONFIG_HOME");
        qputenv("TARNWICK_CONFIG_HOME", "/tmp/tw-cfg");
        // The dedicated variable wins, and the file sits directly in that folder.
        QCOMPARE(RegistryStore::DefaultFilePath(), QStringLiteral("/tmp/tw-cfg/registry.reg"));
        qunsetenv("TARNWICK_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", "/tmp/xdg");
        // Without it XDG_CONFIG_HOME is used, with the program's own folders below it.
        QCOMPARE(RegistryStore::DefaultFilePath(), QStringLiteral("/tmp/xdg/Kestrova/Tarnwick 3.0/registry.reg"));
        qunsetenv("XDG_CONFIG_HOME");
        // With neither set, the file goes under .config in the home folder.
        QCOMPARE(RegistryStore::DefaultFilePath(),
                 QDir::homePath() + QStringLiteral("/.config/Kestrova/Tarnwick 3.0/registry.reg"));

        // The process-wide store follows the configured path.
        qputenv("TARNWICK_CONFIG_HOME", m_dir.filePath("default-a").toUtf8());
        // Default returns one instance as long as the configured path stays the same.
        RegistryStore& a = RegistryStore::Default();
        QCOMPARE(&RegistryStore::Default(), &a);
        QCOMPARE(a.filePath(), m_dir.filePath("default-a/registry.reg"));
        qputenv("TARNWICK_CONFIG_HOME", m_dir.filePath("default-b").toUtf8());
        // A changed path gives a different store.
        QVERIFY(&RegistryStore::Default() != &a);

        savedConfig.isNull() ? qunsetenv("TARNWICK_CONFIG_HOME") : qputenv("TARNWICK_CONFIG_HOME", savedConfig);
        savedXdg.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", savedXdg);
    }
};

// Run with TW_STORE_WRITER set, the program is one of the racing writers of
// twoProcessesWritingAtOnce: arguments file, name prefix, count.
int main(int argc, char** argv)
{
    // Writer mode for twoProcessesWritingAtOnce is checked before any application object or test
    // is set up.
    if (qEnvironmentVariableIsSet("TW_STORE_WRITER")) {
        // Exit code 2 for missing arguments and 1 for a failed write, so the parent's check for 0
        // catches both.
        if (argc < 4)
            return 2;
        RegistryStore s(QString::fromLocal8Bit(argv[1]));
        const QString prefix = QString::fromLocal8Bit(argv[2]);
        // toInt gives 0 for text that is no number, and the loop then writes nothing.
        const int count = QByteArray(argv[3]).toInt();
        for (int i = 0; i < count; ++i) {
            if (!s.setValue(RegistryRoot::CurrentUser, "Software\\Race", prefix + QString::number(i),
                            RegistryValue::DWord(quint32(i))))
                return 1;
        }
        return 0;
    }
    // Without the variable the program runs the tests as usual.
    QCoreApplication app(argc, argv);
    TestRegistryStore test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_registrystore.moc"
