#include "common/settings_file.h"

#include "tests/support/special_files.h"

#include <QtTest>

class TestSettingsFile : public QObject {
    Q_OBJECT
private slots:
    void lineLengthBound_data();
    void lineLengthBound();
    void unusableFileGivesTheReason_data();
    void unusableFileGivesTheReason();
};

void TestSettingsFile::lineLengthBound_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("problem");
    QTest::newRow("the longest line") << 4096 << "";
    QTest::newRow("one character more") << 4097 << "line 2 is longer than 4096 characters";
}

void TestSettingsFile::lineLengthBound() {
    QFETCH(int, length);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    const QString path = dir.filePath("SetEnv.INI");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("O\t1\r\n" + QByteArray(length, 'a') + "\r\n");
    file.close();
    const kq::SettingsFile read = kq::ReadSettingsFile(path);
    QCOMPARE(read.problem, problem);
    QCOMPARE(read.lines.has_value(), problem.isEmpty());
    if (read.lines)
        QCOMPARE(*read.lines, QStringList({"O\t1", QString(length, u'a')}));
}

void TestSettingsFile::unusableFileGivesTheReason_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("problem");
    QTest::newRow("missing") << "missing"
                             << "not found";
    QTest::newRow("link to a device") << "device"
                                      << "the path is a device, not a regular file";
    QTest::newRow("FIFO") << "FIFO"
                          << "the path is a FIFO, not a regular file";
    QTest::newRow("folder") << "folder"
                            << "the path is a folder, not a regular file";
    QTest::newRow("link to nothing") << "dangling"
                                     << "No such file or directory";
    QTest::newRow("one byte past 1 MB") << "large"
                                        << "larger than 1024 KB";
}

void TestSettingsFile::unusableFileGivesTheReason() {
    QFETCH(QString, what);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    const QString path = dir.filePath("XAngle.CFG");
    if (what == "device")
        QVERIFY(PlaceAt(Placed::DeviceLink, path, dir.path()));
    else if (what == "FIFO")
        QVERIFY(PlaceAt(Placed::Fifo, path, dir.path()));
    else if (what == "folder")
        QVERIFY(PlaceAt(Placed::Folder, path, dir.path()));
    else if (what == "dangling")
        QVERIFY(QFile::link(dir.filePath("gone"), path));
    if (what == "large") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(kq::kMaxSettingsFileBytes + 1));
    }
    const kq::SettingsFile read = kq::ReadSettingsFile(path);
    QCOMPARE(read.problem, problem);
    QVERIFY(!read.lines);
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settings_file.moc"
