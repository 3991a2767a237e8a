/*
 * Checks that data-save settings are written as eight CRLF-terminated lines, in code page 949, to
 * SaveData.INI in a CFG folder, and that reading that file gives the same settings back. Each test
 * function gets a fresh temporary directory from init(), so no test sees another's file. The
 * failure rows make the write fail in several ways: a file size limit, a missing folder, a folder
 * in the file's place, or a stem the writer refuses. They then check that the old file and the
 * folder's listing are left as they were.
 */
#include "monitor/core/settings/data_save_config.h"
#include "tests/support/test_bytes.h"

#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using kq::DataSaveSettings;

// Lets DataSaveSettings be a QTest data column, which addColumn and QFETCH below need.
Q_DECLARE_METATYPE(DataSaveSettings)

namespace {

// "가열로" in code page 949.
const QByteArray kKoreanStem = "\xB0\xA1\xBF\xAD\xB7\xCE";

// Builds the settings in the order they appear as lines in the file: enable text, interval, unit,
// folder, stem, daily flag, hour, minute.
DataSaveSettings Settings(const QString& enable, int interval, const QString& unit, const QString& folder,
                          const QString& stem, bool daily, int hour, int minute) {
    return DataSaveSettings{enable, interval, unit, folder, stem, daily, hour, minute};
}

// Turns code page 949 bytes into a QString, so the writer has to encode the text back into those
// exact bytes.
QString Korean(const QByteArray& cp949) {
    return QStringDecoder("windows-949").decode(cp949);
}

} // namespace

class TestDataSaveConfig : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void writesTheEightLinesByteForByte();
    void loadGivesBackWhatWasWritten_data();
    void loadGivesBackWhatWasWritten();
    void failedWriteLeavesTheOldFile_data();
    void failedWriteLeavesTheOldFile();

private:
    // Replaced in init() before each test function and each data row, so the previous temporary
    // directory is removed with its contents.
    std::unique_ptr<QTemporaryDir> dir_;
    QString cfg_;
};

void TestDataSaveConfig::initTestCase() {
    // A write past the file size limit must fail, not end the test.
    std::signal(SIGXFSZ, SIG_IGN);
}

// Leaves an empty CFG folder for every run, so files from earlier rows never carry over.
void TestDataSaveConfig::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    cfg_ = dir_->filePath("CFG");
    QVERIFY(QDir().mkdir(cfg_));
}

// The daily flag is written as "1", and the stem comes out in code page 949 bytes rather than
// UTF-8.
void TestDataSaveConfig::writesTheEightLinesByteForByte() {
    QString error;
    QVERIFY(kq::WriteDataSaveFile(
        cfg_, Settings("Yes", 5, "sec", "C:\\KQ_DATA", Korean(kKoreanStem), true, 8, 30), &error));
    QCOMPARE(ReadFileBytes(cfg_ + "/SaveData.INI"),
             "Yes\r\n5\r\nsec\r\nC:\\KQ_DATA\r\n" + kKoreanStem + "\r\n1\r\n8\r\n30\r\n");
    // Writing the default settings over the first file must replace it fully: No, 1, min,
    // C:\KQ_DATA, KQ, daily 1, 00:00.
    QVERIFY(kq::WriteDataSaveFile(cfg_, DataSaveSettings(), &error));
    QCOMPARE(ReadFileBytes(cfg_ + "/SaveData.INI"),
             QByteArray("No\r\n1\r\nmin\r\nC:\\KQ_DATA\r\nKQ\r\n1\r\n0\r\n0\r\n"));
    // No temporary file is left beside it.
    QCOMPARE(QDir(cfg_).entryList(QDir::Files | QDir::Hidden), QStringList{"SaveData.INI"});
}

void TestDataSaveConfig::loadGivesBackWhatWasWritten_data() {
    QTest::addColumn<DataSaveSettings>("settings");
    QTest::newRow("defaults") << DataSaveSettings();
    QTest::newRow("upper limits, Korean folder and stem") << Settings(
        "Yes", 60, "min", "D:\\" + Korean("\xB5\xA5\xC0\xCC\xC5\xCD"), Korean(kKoreanStem), false, 23, 59);
    QTest::newRow("lower limits, folder of this system, blanks kept")
        << Settings("No", 1, "sec", "/var/lib/kq data/", " Run 1 ", true, 0, 0);
    // Texts that differ from the list entries only in case, and an interval of 7, are written and
    // read back unchanged; the file layer does not check them.
    QTest::newRow("texts the lists do not hold") << Settings("yes", 7, "MIN", "DATA", "KQ", false, 12, 5);
}

void TestDataSaveConfig::loadGivesBackWhatWasWritten() {
    QFETCH(DataSaveSettings, settings);
    QString error;
    QVERIFY2(kq::WriteDataSaveFile(cfg_, settings, &error), qPrintable(error));
    QString problem;
    const std::optional<DataSaveSettings> read = kq::ReadDataSaveFile(cfg_, &problem);
    QVERIFY2(read, qPrintable(problem));
    // The line lists are compared first, so a mismatch shows which line differs; operator== then
    // checks the whole struct.
    QCOMPARE(kq::DataSaveLines(*read), kq::DataSaveLines(settings));
    QVERIFY(*read == settings);
}

// The old file stays byte for byte, whatever stops the write, and the reason is given.
void TestDataSaveConfig::failedWriteLeavesTheOldFile_data() {
    // "failure" picks how the write is made to fail; an empty value means nothing is broken and
    // the stem alone must make the writer refuse.
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("stem");
    QTest::newRow("disk full") << "disk full"
                               << "KQ";
    QTest::newRow("CFG folder gone") << "no folder"
                                     << "KQ";
    QTest::newRow("SaveData.INI is a folder") << "folder"
                                              << "KQ";
    QTest::newRow("line break in the stem") << ""
                                            << "K\r\nQ";
    QTest::newRow("TAB in the stem") << ""
                                     << "K\tQ";
    QTest::newRow("character outside code page 949") << "" << QString::fromUtf8("KQ\xF0\x9F\x94\xA5");
}

void TestDataSaveConfig::failedWriteLeavesTheOldFile() {
    QFETCH(QString, failure);
    QFETCH(QString, stem);
    // A valid eight-line file with stem OLD, so any change to it can be seen byte for byte.
    const QByteArray old = "No\r\n1\r\nmin\r\nC:\\KQ_DATA\r\nOLD\r\n1\r\n0\r\n0\r\n";
    const QString path = cfg_ + "/SaveData.INI";
    QString folder = cfg_;
    // "no folder" points the write at a path that was never created, and "folder" puts a directory
    // where the file would go. Every other row first writes the old file.
    if (failure == "no folder")
        folder = dir_->filePath("gone");
    else if (failure == "folder")
        QVERIFY(QDir().mkdir(path));
    else
        QVERIFY(WriteFileBytes(path, old));

    rlimit previous{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // The new content is 39 bytes, so a 20-byte limit lets the write start but stops it partway,
    // like a full disk. SIGXFSZ is ignored in initTestCase, so the write gets an error instead of
    // a signal.
    if (failure == "disk full") {
        rlimit tight = previous;
        tight.rlim_cur = 20;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &tight), 0);
    }
    QString error;
    const bool written =
        kq::WriteDataSaveFile(folder, Settings("Yes", 5, "sec", "C:\\KQ_DATA", stem, true, 8, 30), &error);
    // The limit is restored straight after the write, before any check can return early, so later
    // tests do not run under it.
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &previous), 0);

    QVERIFY(!written);
    QVERIFY(!error.isEmpty());
    if (failure == "folder")
        QVERIFY(QFileInfo(path).isDir());
    else if (failure != "no folder")
        QCOMPARE(ReadFileBytes(path), old);
    // After a full disk or a refused stem, only SaveData.INI may remain, so no temporary file is
    // left behind. In the "folder" and "no folder" rows, CFG holds no regular files at all.
    QCOMPARE(QDir(cfg_).entryList(QDir::Files | QDir::Hidden),
             failure == "disk full" || failure.isEmpty() ? QStringList{"SaveData.INI"} : QStringList());
}

QTEST_GUILESS_MAIN(TestDataSaveConfig)
#include "tst_data_save_config.moc"
