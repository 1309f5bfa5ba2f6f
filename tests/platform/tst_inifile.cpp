// Private-profile INI files: reads with defaults, writes that create the file
// and the section, key deletion, and everything else in the file kept.

#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Succeeds only if the whole buffer was written; Truncate makes each call replace whatever the
// file held before.
bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The sample holds the cases the reader must cope with: a comment and an unrelated section, a key
// with odd case and padding, a quoted value, an empty value, a repeated MRU1, a line without "=",
// a second section whose name differs only in case, and a last section with no blank line before
// it.
const QByteArray kSample =
    "; kept comment\n"
    "[Other]\n"
    "Unknown=1\n"
    "\n"
    "[RecentFiles]\n"
    "MRU1=/home/u/a.html\n"
    "  mru2 =  /home/u/b b.php  \n"
    "MRU3=\"/home/u/quoted.css\"\n"
    "MRU4=\n"
    "MRU1=/second/occurrence\n"
    "junk line\n"
    "\n"
    "[recentfiles]\n"
    "MRU5=/in/second/section\n"
    "[Tail]\n"
    "Z=z\n";

} // namespace

class TestIniFile : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_serial = 0;
    // Each call gives a new name (f1.ini, f2.ini, ...) in the one temporary folder, so no test
    // sees another test's file.
    QString NewPath() { return m_dir.filePath(QStringLiteral("f%1.ini").arg(++m_serial)); }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void reads_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // The first MRU1 line wins over the repeated one further down.
        QTest::newRow("plain") << "RecentFiles" << "MRU1" << "/home/u/a.html";
        // The stored line is "  mru2 =  ...  ", so key matching ignores both case and surrounding
        // spaces, and the value loses its padding.
        QTest::newRow("names ignore case, value trimmed") << "RECENTFILES" << "MRU2" << "/home/u/b b.php";
        QTest::newRow("quotes removed") << "RecentFiles" << "MRU3" << "/home/u/quoted.css";
        QTest::newRow("empty value is not the default") << "RecentFiles" << "MRU4" << "";
        // MRU5 exists only in the second, lower-case section, which lookups never reach.
        QTest::newRow("first section of a name counts") << "RecentFiles" << "MRU5" << "dflt";
        QTest::newRow("absent key") << "RecentFiles" << "MRU9" << "dflt";
        QTest::newRow("absent section") << "Nope" << "MRU1" << "dflt";
        QTest::newRow("other section") << "Other" << "unknown" << "1";
    }

    // Each row is read twice, once from the file as written and once after turning every line end
    // into CR LF, to show that line endings do not change the result.
    void reads()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const QString path = NewPath();
        QVERIFY(WriteBytes(path, kSample));
        QCOMPARE(IniFile(path).ReadString(section, key, "dflt"), expected);
        QString crlf = QString::fromUtf8(kSample);
        crlf.replace("\n", "\r\n");
        QVERIFY(WriteBytes(path, crlf.toUtf8()));
        QCOMPARE(IniFile(path).ReadString(section, key, "dflt"), expected);
    }

    void missingFileGivesDefaults()
    {
        const QString path = NewPath();
        IniFile ini(path);
        QCOMPARE(ini.ReadString("RecentFiles", "MRU1", "none"), QStringLiteral("none"));
        // The default itself comes back trimmed.
        QCOMPARE(ini.ReadString("RecentFiles", "MRU1", "trailing  "), QStringLiteral("trailing"));
        QVERIFY(ini.ReadSection("RecentFiles").isEmpty());
        // Deleting from a missing file counts as done and must not create the file.
        QVERIFY(ini.DeleteKey("RecentFiles", "MRU1"));
        QVERIFY(!QFileInfo::exists(path));
    }

    void writeCreatesFileAndSection()
    {
        const QString path = NewPath();
        IniFile ini(path);
        QVERIFY(ini.WriteString("RecentFiles", "MRU1", "/a/ü.html"));
        QVERIFY(ini.WriteString("RecentFiles", "MRU2", "/b.html"));
        QVERIFY(ini.WriteString("More", "K", "v"));
        // New sections are appended at the end with LF line ends and no blank line between them,
        // and values are stored as UTF-8.
        QCOMPARE(ReadAll(path), QByteArray("[RecentFiles]\nMRU1=/a/\xc3\xbc.html\nMRU2=/b.html\n[More]\nK=v\n"));
        QCOMPARE(ini.ReadString("recentfiles", "mru1", ""), QStringLiteral("/a/ü.html"));
        // Section keys come back in file order with their stored spelling.
        QCOMPARE(ini.ReadSection("RecentFiles"), (QStringList{"MRU1", "MRU2"}));
        QVERIFY(ini.SectionExists("MORE"));
    }

    void writeKeepsEverythingElse()
    {
        const QString path = NewPath();
        QVERIFY(WriteBytes(path, kSample));
        IniFile ini(path);
        // The lower-case name still selects the first [RecentFiles] section; the rewritten line
        // keeps its indent and key spelling but loses the spaces around the value.
        QVERIFY(ini.WriteString("recentfiles", "MRU2", "/new/two"));
        QVERIFY(ini.WriteString("RecentFiles", "MRU6", "/new/six"));
        QVERIFY(ini.WriteString("Other", "Added", "x"));
        QByteArray expected = kSample;
        expected.replace("  mru2 =  /home/u/b b.php  \n", "  mru2 =/new/two\n");
        // A new key goes right after the last line of its section that is not blank, here after
        // the junk line and before the blank separator.
        expected.replace("junk line\n\n[recentfiles]", "junk line\nMRU6=/new/six\n\n[recentfiles]");
        expected.replace("Unknown=1\n\n", "Unknown=1\nAdded=x\n\n");
        QCOMPARE(ReadAll(path), expected);
    }

    void crLfFilesStayCrLf()
    {
        const QString path = NewPath();
        // The file starts with a UTF-8 byte order mark, which must survive the rewrite.
        QVERIFY(WriteBytes(path, "\xEF\xBB\xBF[RecentFiles]\r\nMRU1=a\r\n"));
        IniFile ini(path);
        QVERIFY(ini.WriteString("RecentFiles", "MRU2", "b"));
        // The added line takes its CR LF ending from the rest of the file.
        QCOMPARE(ReadAll(path), QByteArray("\xEF\xBB\xBF[RecentFiles]\r\nMRU1=a\r\nMRU2=b\r\n"));
        QCOMPARE(ini.ReadString("RecentFiles", "MRU1", ""), QStringLiteral("a"));
    }

    void deleteKey()
    {
        const QString path = NewPath();
        QVERIFY(WriteBytes(path, kSample));
        IniFile ini(path);
        // Names match in any case; only the MRU3 line is removed and every other byte stays.
        QVERIFY(ini.DeleteKey("RECENTFILES", "mru3"));
        QCOMPARE(ini.ReadString("RecentFiles", "MRU3", "gone"), QStringLiteral("gone"));
        QByteArray expected = kSample;
        expected.replace("MRU3=\"/home/u/quoted.css\"\n", "");
        QCOMPARE(ReadAll(path), expected);
        // An absent key is already deleted; the file is not touched.
        const QDateTime before = QFileInfo(path).lastModified();
        QVERIFY(ini.DeleteKey("RecentFiles", "MRU3"));
        QVERIFY(ini.DeleteKey("NoSuchSection", "X"));
        QCOMPARE(QFileInfo(path).lastModified(), before);
        QCOMPARE(ReadAll(path), expected);
    }

    void refusesWhatOneLineCannotHold_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // Each row would need a second line, a key the reader would split, or an unclosed header,
        // so the write is refused before any file is made.
        QTest::newRow("line break in value") << "S" << "K" << "a\nb";
        QTest::newRow("= in key") << "S" << "K=1" << "v";
        QTest::newRow("] in section") << "S]" << "K" << "v";
        QTest::newRow("empty key") << "S" << "" << "v";
        QTest::newRow("empty section") << "" << "K" << "v";
    }

    void refusesWhatOneLineCannotHold()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const QString path = NewPath();
        IniFile ini(path);
        QVERIFY(!ini.WriteString(section, key, value));
        QVERIFY(!ini.LastError().isEmpty());
        // A refused write leaves no file behind.
        QVERIFY(!QFileInfo::exists(path));
    }

    void failingWriteIsReportedAndLeavesNoTrace()
    {
        // A regular file stands where the ini file's folder would have to be, so the file cannot
        // be created.
        const QString blocker = m_dir.filePath("blocker");
        QVERIFY(WriteBytes(blocker, "file"));
        IniFile ini(blocker + "/RecentFiles.ini");
        QVERIFY(!ini.WriteString("RecentFiles", "MRU1", "x"));
        QVERIFY(ini.LastError().startsWith("Cannot create file"));
        // The failed write leaves nothing in memory either, so the read falls back to the default.
        QCOMPARE(ini.ReadString("RecentFiles", "MRU1", "d"), QStringLiteral("d"));
    }

    void writeIsAtomic()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("RecentFiles.ini");
        QVERIFY(WriteBytes(path, "[RecentFiles]\nMRU1=a\n"));
        // Owner read and write plus group read, checked again after all the rewrites.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
        IniFile ini(path);
        // With i % 5 the loop cycles through MRU0 to MRU4 four times; the last write to MRU4 is i
        // = 19.
        for (int i = 0; i < 20; ++i)
            QVERIFY(ini.WriteString("RecentFiles", QStringLiteral("MRU%1").arg(i % 5), QString::number(i)));
        // Only the file itself remains (no temporary files), with its permissions.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"RecentFiles.ini"});
        const auto unixBits = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser
                              | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                              | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        // Masking with unixBits drops the owner flags Qt also reports, leaving only the classic
        // user, group and other bits.
        QCOMPARE(QFile::permissions(path) & unixBits,
                 QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup);
        QCOMPARE(ini.ReadString("RecentFiles", "MRU4", ""), QStringLiteral("19"));
        // A symbolic link stays a link to the rewritten file.
        const QString link = dir.filePath("link.ini");
        QVERIFY(QFile::link(path, link));
        // Writing through the link must change the target's content without replacing the link.
        QVERIFY(IniFile(link).WriteString("RecentFiles", "MRU0", "via link"));
        QVERIFY(QFileInfo(link).isSymLink());
        // ini reads the target path and sees the value written through the link, which replaced
        // the i = 15 write of MRU0.
        QCOMPARE(ini.ReadString("RecentFiles", "MRU0", ""), QStringLiteral("via link"));
    }
};

// Runs the tests with a core application only, no GUI.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
