// The registry component: reader rules, writes that create keys, key tests
// and deletes, write failures and batches.

#include "settings/RegistryEdit.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr auto HKCU = RegistryRoot::CurrentUser;
const QString kKey = QStringLiteral("Software\\Kestrova\\Tarnwick 3.0\\Options\\General");

} // namespace

class TestRegistryEdit : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_serial = 0;
    // Each call bumps the serial, so every test gets its own subdirectory (c1, c2, …) and never
    // sees another test's file. Only the path is built here; the subdirectory is not created.
    QString NewPath() { return m_dir.filePath(QStringLiteral("c%1/registry.reg").arg(++m_serial)); }

private slots:
    // Every path from NewPath lies inside m_dir, so all later tests depend on this check.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Each row stores one value named "V" in one way, then reads it back with one typed reader.
    // The rows pin down which stored kinds each reader accepts and when the fallback is returned
    // instead.
    void readerRules_data()
    {
        QTest::addColumn<QString>("stored"); // dword, string, expand, binary, novalue, nokey
        QTest::addColumn<quint32>("dword");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("readAs"); // bool, int, string
        QTest::addColumn<QVariant>("fallback");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("DWORD 5 reads true") << "dword" << 5u << "" << "bool" << QVariant(false) << QVariant(true);
        QTest::newRow("DWORD 0 reads false") << "dword" << 0u << "" << "bool" << QVariant(true) << QVariant(false);
        // ReadBool accepts only a DWORD. A string, even "1", falls back to the default.
        QTest::newRow("string \"1\" as bool gives the default")
            << "string" << 0u << "1" << "bool" << QVariant(false) << QVariant(false);
        QTest::newRow("binary as bool gives the default")
            << "binary" << 0u << "" << "bool" << QVariant(true) << QVariant(true);
        QTest::newRow("absent bool value") << "novalue" << 0u << "" << "bool" << QVariant(true) << QVariant(true);
        QTest::newRow("absent key, bool") << "nokey" << 0u << "" << "bool" << QVariant(true) << QVariant(true);
        // The DWORD bits are reinterpreted as a signed 32-bit int, so 0xFFFFFFFF reads as -1.
        QTest::newRow("DWORD is signed") << "dword" << 0xFFFFFFFFu << "" << "int" << QVariant(9) << QVariant(-1);
        // Worked: 0xFF00000F as signed is -(0x100000000 - 0xFF00000F) = -0x00FFFFF1 = -16777201.
        QTest::newRow("system colour") << "dword" << 0xFF00000Fu << "" << "int" << QVariant(0) << QVariant(-16777201);
        QTest::newRow("string as int gives the default")
            << "string" << 0u << "12" << "int" << QVariant(9) << QVariant(9);
        QTest::newRow("absent int value") << "novalue" << 0u << "" << "int" << QVariant(9) << QVariant(9);
        QTest::newRow("string") << "string" << 0u << "Office2003" << "string" << QVariant("dflt") << QVariant("Office2003");
        // The key exists but the value doesn't, so ReadString returns an empty string rather than
        // the fallback. Only a missing key gives the fallback, as the next row shows.
        QTest::newRow("absent string value is empty")
            << "novalue" << 0u << "" << "string" << QVariant("dflt") << QVariant("");
        QTest::newRow("absent key, string") << "nokey" << 0u << "" << "string" << QVariant("dflt") << QVariant("dflt");
        QTest::newRow("expand-string is not expanded")
            << "expand" << 0u << "%HOME%\\bin" << "string" << QVariant("dflt") << QVariant("%HOME%\\bin");
        // The stored text holds a NUL after "ab". Reading stops there.
        QTest::newRow("text ends at the first NUL")
            << "string" << 0u << QString("ab") + QChar(0) + "cd" << "string" << QVariant("dflt") << QVariant("ab");
        QTest::newRow("DWORD as string gives the default")
            << "dword" << 1u << "" << "string" << QVariant("dflt") << QVariant("dflt");
    }

    void readerRules()
    {
        QFETCH(QString, stored);
        QFETCH(quint32, dword);
        QFETCH(QString, text);
        QFETCH(QString, readAs);
        QFETCH(QVariant, fallback);
        QFETCH(QVariant, expected);

        RegistryStore store(NewPath());
        // "Other" makes the key exist even when "V" is not written. This is what separates the
        // novalue rows from the nokey rows.
        if (stored != "nokey")
            QVERIFY(store.setValue(HKCU, kKey, "Other", RegistryValue::DWord(1)));
        if (stored == "dword")
            QVERIFY(store.setValue(HKCU, kKey, "V", RegistryValue::DWord(dword)));
        else if (stored == "string")
            QVERIFY(store.setValue(HKCU, kKey, "V", RegistryValue::String(text)));
        else if (stored == "expand")
            QVERIFY(store.setValue(HKCU, kKey, "V", RegistryValue::ExpandString(text)));
        else if (stored == "binary")
            QVERIFY(store.setValue(HKCU, kKey, "V", RegistryValue::Binary(3, "\x01")));

        TRegistryEdit r(&store);
        r.SetRootKey(rkCurrentUser);
        r.SetRegKey(kKey);
        QVariant got;
        // The reads use "v" while the value was stored as "V", so every row also checks that value
        // names match case-insensitively.
        if (readAs == "bool")
            got = r.ReadBool("v", fallback.toBool());
        else if (readAs == "int")
            got = r.ReadInteger("v", fallback.toInt());
        else
            got = r.ReadString("v", fallback.toString());
        QCOMPARE(got, expected);
        // Reading never creates anything.
        QCOMPARE(store.keyExists(HKCU, kKey), stored != "nokey");
    }

    // Writes to a key that doesn't exist yet create it. Bools are stored as DWORD 1 or 0, and ints
    // as their raw 32-bit pattern.
    void writesCreateKeysAndStoreDwords()
    {
        const QString path = NewPath();
        RegistryStore store(path);
        TRegistryEdit r(&store);
        // A fresh editor starts on the current-user tree without SetRootKey being called.
        QCOMPARE(r.RootKey(), rkCurrentUser);
        r.SetRegKey(kKey);
        r.WriteBool("On", true);
        r.WriteBool("Off", false);
        r.WriteInteger("Neg", -16777201);
        r.WriteString("S", "Lucida Sans Typewriter");
        // A second store on the same file sees the values, so each write reached the file at once.
        RegistryStore other(path);
        QCOMPARE(other.value(HKCU, kKey, "On")->dword, 1u);
        QCOMPARE(other.value(HKCU, kKey, "Off")->dword, 0u);
        // -16777201 is written as the bit pattern 0xFF00000F, the reverse of the signed read
        // above.
        QCOMPARE(other.value(HKCU, kKey, "Neg")->dword, 0xFF00000Fu);
        QCOMPARE(other.value(HKCU, kKey, "S")->kind, RegistryValue::Kind::String);
        // Value lookup ignores case here too: "s" finds "S".
        QVERIFY(r.ValueExists("s"));
        // Names come back in write order and with the case they were written with.
        QCOMPARE(r.GetValueNames(), (QStringList{"On", "Off", "Neg", "S"}));
    }

    // KeyExists and DeleteKey take full paths from the root. They are not relative to RegKey.
    void keyExistsAndDeleteKeyIgnoreRegKey()
    {
        RegistryStore store(NewPath());
        TRegistryEdit r(&store);
        r.SetRegKey("Software\\Kestrova\\Tarnwick 3.0\\FTP Connections\\1");
        r.WriteString("Host", "example.org");
        r.SetRegKey("Software\\Kestrova\\Tarnwick 3.0\\FTP Connections\\1\\Deep");
        r.WriteInteger("Port", 21);
        r.SetRegKey("Unrelated");
        // The parent key counts as existing because writing under its child created it.
        QVERIFY(r.KeyExists("Software\\Kestrova\\Tarnwick 3.0\\FTP Connections"));
        QVERIFY(!r.KeyExists("Software\\Kestrova\\Tarnwick 3.0\\FTP Connections\\2"));
        // SetRegKey alone creates nothing. A key only appears when something is written under it.
        QVERIFY(!r.KeyExists("Unrelated")); // setting RegKey opens nothing
        // The delete takes the whole subtree, including "Deep", and leaves the parent in place.
        QVERIFY(r.DeleteKey("Software\\Kestrova\\Tarnwick 3.0\\FTP Connections\\1"));
        QVERIFY(!r.KeyExists("Software\\Kestrova\\Tarnwick 3.0\\FTP Connections\\1\\Deep"));
        QVERIFY(r.KeyExists("Software\\Kestrova\\Tarnwick 3.0\\FTP Connections"));
        // Deleting a key that no longer exists returns false rather than throwing.
        QVERIFY(!r.DeleteKey("Software\\Kestrova\\Tarnwick 3.0\\FTP Connections\\1"));
        QCOMPARE(r.RegKey(), QStringLiteral("Unrelated"));
    }

    void rootKeySelectsTheTree()
    {
        RegistryStore store(NewPath());
        TRegistryEdit r(&store);
        r.SetRegKey("Software\\X");
        r.WriteInteger("V", 3);
        r.SetRootKey(rkLocalMachine);
        QVERIFY(!r.KeyExists("Software\\X"));
        // On the local-machine tree the read finds no key, so the fallback 7 comes back.
        QCOMPARE(r.ReadInteger("V", 7), 7);
        // Only the current user's tree is writable.
        try {
            r.WriteInteger("V", 4);
            QFAIL("the write should have failed");
        } catch (const ERegistryException& e) {
            // The message names the value being written. what() carries the same text.
            QCOMPARE(e.Message(), QStringLiteral("Failed to set data for 'V'"));
            QCOMPARE(QString::fromStdString(e.what()), e.Message());
        }
    }

    void failingWriteThrows()
    {
        // A regular file sits where a directory is needed, so the store can never create
        // blocker/cfg and every write fails.
        const QString blocker = m_dir.filePath("blocker");
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        RegistryStore store(blocker + "/cfg/registry.reg");
        TRegistryEdit r(&store);
        r.SetRegKey(kKey);
        // Outside a batch, a failing write throws at once.
        QVERIFY_THROWS_EXCEPTION(ERegistryException, r.WriteString("Theme", "x"));
        try {
            r.WriteBool("ShowTips", true);
            QFAIL("the write should have failed");
        } catch (const ERegistryException& e) {
            QCOMPARE(e.Message(), QStringLiteral("Failed to set data for 'ShowTips'"));
            // The store's own error text stays in LastError alongside the formatted message.
            QVERIFY(!r.LastError().isEmpty());
        }
        // In a batch the failure surfaces at EndUpdate, naming the first value.
        r.BeginUpdate();
        r.WriteInteger("First", 1);
        r.WriteInteger("Second", 2);
        try {
            r.EndUpdate();
            QFAIL("EndUpdate should have failed");
        } catch (const ERegistryException& e) {
            // Both queued writes fail, but only the first queued name is reported.
            QCOMPARE(e.Message(), QStringLiteral("Failed to set data for 'First'"));
        }
        // After all the failures, not even the key was created.
        QVERIFY(!r.KeyExists(kKey));
    }

    void checkedIntegerRead()
    {
        RegistryStore store(NewPath());
        TRegistryEdit r(&store);
        r.SetRegKey("Software\\S\\Comment");
        r.WriteInteger("Foreground", 0x808080);
        r.WriteString("Background", "white");
        // An absent value gives an empty optional rather than an exception. Only a wrong type
        // throws.
        QCOMPARE(r.ReadIntegerChecked("Foreground"), std::optional<int>(0x808080));
        QCOMPARE(r.ReadIntegerChecked("Style"), std::optional<int>());
        try {
            r.ReadIntegerChecked("Background");
            QFAIL("a string is not an integer");
        } catch (const ERegistryException& e) {
            QCOMPARE(e.Message(), QStringLiteral("Invalid data type for 'Background'"));
        }
    }
};

// The test runs without a GUI application. The .moc include is needed because the Q_OBJECT class
// is defined in this .cpp.
QTEST_GUILESS_MAIN(TestRegistryEdit)
#include "tst_registryedit.moc"
