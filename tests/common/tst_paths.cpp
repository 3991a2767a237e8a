/*
 * Checks that Windows-style paths are mapped onto the local file system and that the program
 * folder can be moved with the KQ_HOME environment variable.
 */
#include "common/paths.h"

#include <QtTest>

class TestPaths : public QObject {
    Q_OBJECT
private slots:
    void mapWindowsPath_data();
    void mapWindowsPath();
    void programFolderFollowsKqHome();
};

void TestPaths::mapWindowsPath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    const QString home = QDir::homePath();
    // A drive letter, with or without a separator after it, is replaced by the home folder; a bare
    // drive or a drive root maps to the home folder itself, with no trailing slash.
    QTest::newRow("drive folder") << "C:\\KQ_DATA" << home + "/KQ_DATA";
    QTest::newRow("drive nested") << "d:\\Data\\Run 1\\" << home + "/Data/Run 1/";
    QTest::newRow("drive root") << "C:\\" << home;
    QTest::newRow("drive only") << "C:" << home;
    QTest::newRow("drive without separator") << "C:KQ_DATA" << home + "/KQ_DATA";
    QTest::newRow("relative backslash") << "KQ\\DATA"
                                        << "KQ/DATA";
    QTest::newRow("posix path kept") << "/var/lib/kq"
                                     << "/var/lib/kq";
    QTest::newRow("empty") << ""
                           << "";
}

void TestPaths::mapWindowsPath() {
    QFETCH(QString, path);
    QFETCH(QString, expected);
    const QString mapped = kq::MapWindowsPath(path);
    QCOMPARE(mapped, expected);
    // Whatever the input, no backslash may survive the mapping.
    QVERIFY(!mapped.contains(u'\\'));
}

void TestPaths::programFolderFollowsKqHome() {
    QTemporaryDir dir;
    qputenv("KQ_HOME", dir.path().toLocal8Bit());
    QCOMPARE(kq::ProgramFolder(), dir.path());
    QCOMPARE(kq::CfgFolder(), dir.path() + "/CFG");
    // Unset again so the variable does not reach later checks; the folder then falls back to the
    // application's own folder.
    qunsetenv("KQ_HOME");
    QCOMPARE(kq::ProgramFolder(), QCoreApplication::applicationDirPath());
}

QTEST_GUILESS_MAIN(TestPaths)
#include "tst_paths.moc"
