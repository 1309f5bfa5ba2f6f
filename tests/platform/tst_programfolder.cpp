// The program folder and the temporary folder.

#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TestProgramFolder : public QObject {
    Q_OBJECT

private slots:
    void folderOfTheExecutable()
    {
        // Without the override the folder is that of the running test binary, with one trailing
        // slash.
        qunsetenv("TARNWICK_PROGRAM_FOLDER");
        QCOMPARE(ProgramFolder(), QCoreApplication::applicationDirPath() + "/");
        QVERIFY(QFileInfo::exists(ProgramFolder() + QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
    }

    void movedByTheEnvironment_data()
    {
        QTest::addColumn<QString>("setting");
        // Whether the setting ends in a slash or not, the result ends in exactly one.
        QTest::newRow("without slash") << "";
        QTest::newRow("with slash") << "/";
    }

    void movedByTheEnvironment()
    {
        QFETCH(QString, setting);
        QTemporaryDir dir;
        qputenv("TARNWICK_PROGRAM_FOLDER", (dir.path() + setting).toUtf8());
        QCOMPARE(ProgramFolder(), dir.path() + "/");
        // Cleared so later tests see the executable's folder again.
        qunsetenv("TARNWICK_PROGRAM_FOLDER");
    }

    void tempFolder()
    {
        // The temporary folder follows the same rule of one trailing slash.
        QCOMPARE(TempFolder(), QDir::tempPath() + "/");
        QVERIFY(QFileInfo(TempFolder()).isDir());
    }
};

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
