/*
 * Drives DataRecorder against a manual clock. RecorderFixture fills the status and monitor grids
 * for three meters and calls tick every 500 ms with the port's state, and the tests read back the
 * tab-separated files written below a temporary DATA folder. Failures and recoveries are seen
 * through spies on recordFailed and recordsResumed. The tests cover the bytes of a record, the
 * period and its unit, and the conditions for recording. They also cover file names and the daily
 * change, pauses and clock jumps, folders that vanish or are blocked, short writes, paths leading
 * out of the data folder, and a Windows folder that ends up below HOME.
 */
#include "common/clock.h"
#include "monitor/link/kq_state.h"
#include "monitor/link/main_grids.h"
#include "monitor/main/data_file.h"
#include "monitor/main/data_recorder.h"
#include "tests/support/test_bytes.h"

#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using kq::MainGrids;

namespace {

// The time field of every line of a data file.
QStringList RecordTimes(const QString& path) {
    // Field 1 of each tab-separated line is the time, so the trailing CR of the last field never
    // reaches it: "2013-11-28\t14:05:30\t250.0..." gives "14:05:30". The empty piece after the
    // final '\n' is skipped, so a file of three records gives exactly three times.
    QStringList times;
    for (const QByteArray& line : ReadFileBytes(path).split('\n')) {
        if (!line.isEmpty())
            times << QString::fromLatin1(line.split('\t').value(1));
    }
    return times;
}

// Every file and folder below `root`, relative to it.
QStringList Tree(const QString& root) {
    QStringList entries;
    // Hidden entries count too, and the walk goes into every subfolder, so a stray dot file or a
    // nested folder made by the recorder shows up. Sorting makes the list comparable whatever
    // order the file system returns.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(root).relativeFilePath(it.next());
    entries.sort();
    return entries;
}

} // namespace

// A recorder over two answering meters, station 3 (INP 2: one decimal) and station 12 (INP 1: no
// decimals), and station 5 whose status reads "NG"; recording every second into DATA of a temporary folder.
struct RecorderFixture {
    // The DATA folder below it is not made here. The recorder has to create it, and the gating
    // test relies on this when it checks that the folder is absent.
    QTemporaryDir dir;
    kq::KqState state;
    MainGrids grids;
    // Every expected record time derives from this start. ticks() moves the clock 500 ms per tick,
    // so the first record is 14:05:30 and its date field reads 2013-11-28.
    kq::ManualClock clock{QDateTime(QDate(2013, 11, 28), QTime(14, 5, 30))};
    // Declared after state and grids, which it takes by reference, so they are built first. The
    // spies come after it because they connect to its signals.
    kq::DataRecorder recorder{state, grids};
    QSignalSpy failed{&recorder, &kq::DataRecorder::recordFailed};
    QSignalSpy resumed{&recorder, &kq::DataRecorder::recordsResumed};
    // Handed to every tick as the port's state; only the gating test sets it false.
    bool portOpen = true;

    RecorderFixture() {
        state.gDSaveEnable = "Yes";
        state.gDSaveRunning = true;
        state.gDSaveInterval = 1;
        state.gDSaveUnit = "sec";
        state.gDSaveFolder = dataFolder();
        state.gDSaveFileName = "KQ";
        state.gDSaveDaily = false;
        // Rows must exist before setMeter writes cells, so the stations go in first; meter index k
        // lands on grid row k+1. Station 3 at INP 2 turns PV -5 into -0.5 and SV 2500 into 250.0.
        // Station 12 at INP 1 keeps SV 300 and PV 298 whole, while its outputs -5 and 1000 still
        // show one decimal, -0.5 and 100.0.
        setMeters({3, 5, 12});
        //          INP  UNIT DP-P  PV     SV      OUT1   OUT2
        setMeter(0, "OK", {"2", "0", "0", "-5", "2500", "352", "0"});
        setMeter(1, "NG", {"2", "0", "0", "100", "200", "0", "0"});
        setMeter(2, "OK", {"1", "0", "0", "298", "300", "-5", "1000"});
    }

    QString dataFolder() const { return dir.filePath("DATA"); }
    QString file(const QString& name) const { return dataFolder() + '/' + name; }

    void setMeters(const QVector<int>& stations) {
        state.gMeterNo = stations;
        // Index of the last meter in use, so an empty list gives -1.
        state.gMeterLast = int(stations.size()) - 1;
        grids.buildMeterRows(stations);
    }
    void setMeter(int index, const QString& sts, const QStringList& cells) {
        const int row = index + 1;
        grids.sprdStatus.setText(row, kq::StatusSts, sts);
        // cells holds at most seven values, one per column in this order, matching the header
        // comment in the constructor.
        const int columns[] = {kq::MonInp, kq::MonUnit,   kq::MonDpP,   kq::MonNpv,
                               kq::MonNsv, kq::MonCh1Out, kq::MonCh2Out};
        for (int k = 0; k < cells.size(); ++k)
            grids.sprdMon.setText(row, columns[k], cells[k]);
    }

    // Display-timer ticks 500 ms apart, the first at the clock's present time.
    void ticks(int count) {
        // The tick comes before the advance, so ticks(1) records at the present time and leaves
        // the clock 500 ms later. Two ticks make one second, and one of them lands on a half
        // second where no record is due.
        for (int i = 0; i < count; ++i) {
            recorder.tick(clock.now(), portOpen);
            clock.advanceMs(500);
        }
    }
    // Ticks up to and including the moment `seconds` from now.
    void runSeconds(int seconds) { ticks(2 * seconds + 1); }
};

class TestDataRecorder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void recordsExactBytesPerMeter();
    void period_data();
    void period();
    void recordsOnlyWhenAllowedRunningAndPortOpen_data();
    void recordsOnlyWhenAllowedRunningAndPortOpen();
    void fileName_data();
    void fileName();
    void dailyFileChangesAtTheChangeTime();
    void noBurstAfterAPause_data();
    void noBurstAfterAPause();
    void clockGoingBackStartsAgain();
    void missingFolderIsCreatedAgain();
    void folderThatIsAFileIsReportedAndRecovers();
    void shortWriteLeavesNoHalfLine();
    void targetOutsideTheDataFolderIsRefused_data();
    void targetOutsideTheDataFolderIsRefused();
    void windowsFolderGoesBelowHome();

private:
    QTemporaryDir home_;
};

// HOME points at a temporary folder for the whole run, so windowsFolderGoesBelowHome writes there
// and not into the real home.
void TestDataRecorder::initTestCase() {
    QVERIFY(home_.isValid());
    qputenv("HOME", home_.path().toLocal8Bit());
    // A write past the file size limit must fail, not end the test.
    std::signal(SIGXFSZ, SIG_IGN);
}

// runSeconds(2) is five ticks, 14:05:30.0 to 14:05:32.0 by half seconds, which gives three records
// per answering meter. Each line holds date, time, SV, PV and the two outputs, separated by tabs
// and ending in CR LF.
void TestDataRecorder::recordsExactBytesPerMeter() {
    RecorderFixture f;
    f.runSeconds(2);
    QCOMPARE(ReadFileBytes(f.file("KQ_03.KQD")),
             QByteArray("2013-11-28\t14:05:30\t250.0\t-0.5\t35.2\t0.0\r\n"
                        "2013-11-28\t14:05:31\t250.0\t-0.5\t35.2\t0.0\r\n"
                        "2013-11-28\t14:05:32\t250.0\t-0.5\t35.2\t0.0\r\n"));
    QCOMPARE(ReadFileBytes(f.file("KQ_12.KQD")),
             QByteArray("2013-11-28\t14:05:30\t300\t298\t-0.5\t100.0\r\n"
                        "2013-11-28\t14:05:31\t300\t298\t-0.5\t100.0\r\n"
                        "2013-11-28\t14:05:32\t300\t298\t-0.5\t100.0\r\n"));
    // Station 5 reads "NG": no file at all.
    QCOMPARE(Tree(f.dataFolder()), QStringList({"KQ_03.KQD", "KQ_12.KQD"}));
    // Leaving a meter out for its NG status is not a failure.
    QCOMPARE(f.failed.count(), 0);
}

void TestDataRecorder::period_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QStringList>("times");
    // The times count from 14:05:30. Five minutes over 700 seconds, which reach 14:17:10, give
    // three records.
    QTest::newRow("1 sec") << "sec" << 1 << 3 << QStringList{"14:05:30", "14:05:31", "14:05:32", "14:05:33"};
    QTest::newRow("5 min") << "min" << 5 << 700 << QStringList{"14:05:30", "14:10:30", "14:15:30"};
    // The unit is matched as written: upper-case MIN falls back to seconds, like an empty unit, so
    // interval 5 gives records five seconds apart.
    QTest::newRow("MIN is seconds") << "MIN" << 5 << 12 << QStringList{"14:05:30", "14:05:35", "14:05:40"};
    QTest::newRow("empty unit is seconds") << "" << 2 << 5 << QStringList{"14:05:30", "14:05:32", "14:05:34"};
}

void TestDataRecorder::period() {
    QFETCH(QString, unit);
    QFETCH(int, interval);
    QFETCH(int, seconds);
    QFETCH(QStringList, times);
    RecorderFixture f;
    f.state.gDSaveUnit = unit;
    f.state.gDSaveInterval = interval;
    f.runSeconds(seconds);
    QCOMPARE(RecordTimes(f.file("KQ_03.KQD")), times);
    QCOMPARE(RecordTimes(f.file("KQ_12.KQD")), times);
}

void TestDataRecorder::recordsOnlyWhenAllowedRunningAndPortOpen_data() {
    QTest::addColumn<QString>("enable");
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("portOpen");
    // Each row breaks one condition and keeps the others; the lower-case "yes" row shows the match
    // is exact.
    QTest::newRow("enable must be exactly Yes") << "yes" << true << true;
    QTest::newRow("enable No") << "No" << true << true;
    QTest::newRow("not started") << "Yes" << false << true;
    QTest::newRow("port closed") << "Yes" << true << false;
}

void TestDataRecorder::recordsOnlyWhenAllowedRunningAndPortOpen() {
    QFETCH(QString, enable);
    QFETCH(bool, running);
    QFETCH(bool, portOpen);
    RecorderFixture f;
    f.state.gDSaveEnable = enable;
    f.state.gDSaveRunning = running;
    f.portOpen = portOpen;
    f.runSeconds(3);
    // Not even the folder appears, so no write was attempted.
    QVERIFY(!QFileInfo::exists(f.dataFolder()));
}

void TestDataRecorder::fileName_data() {
    QTest::addColumn<int>("station");
    QTest::addColumn<bool>("daily");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("expected");
    const QDate march2(2013, 3, 2);
    // Stations get at least two digits: 5 becomes 05 and 100 stays 100.
    QTest::newRow("not daily") << 5 << false << 8 << 30 << QDateTime(march2, QTime(1, 0)) << "KQ_05.KQD";
    QTest::newRow("three-digit station")
        << 100 << false << 0 << 0 << QDateTime(march2, QTime(1, 0)) << "KQ_100.KQD";
    // With daily files, a file belongs to the previous date until the change time. At 08:29:59 on
    // 2 March, with the change at 08:30, the file is named for 1 March, while 08:30:00 names 2
    // March.
    QTest::newRow("one second before the change")
        << 7 << true << 8 << 30 << QDateTime(march2, QTime(8, 29, 59)) << "KQ_07_20130301.KQD";
    QTest::newRow("at the change") << 7 << true << 8 << 30 << QDateTime(march2, QTime(8, 30, 0))
                                   << "KQ_07_20130302.KQD";
    QTest::newRow("change 23:59, one minute before")
        << 7 << true << 23 << 59 << QDateTime(QDate(2013, 5, 5), QTime(23, 58)) << "KQ_07_20130504.KQD";
    QTest::newRow("default change at midnight")
        << 5 << true << 0 << 0 << QDateTime(QDate(2013, 11, 28), QTime(0, 0)) << "KQ_05_20131128.KQD";
    // A change at 06:00 makes 05:59:59 on 1 January still part of 31 December of the year before.
    QTest::newRow("year boundary") << 5 << true << 6 << 0 << QDateTime(QDate(2014, 1, 1), QTime(5, 59, 59))
                                   << "KQ_05_20131231.KQD";
}

void TestDataRecorder::fileName() {
    QFETCH(int, station);
    QFETCH(bool, daily);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(QDateTime, now);
    QFETCH(QString, expected);
    QCOMPARE(kq::DataFileName("KQ", station, daily, hour, minute, now), expected);
}

// Three ticks, at 08:29:59.0, 08:29:59.5 and 08:30:00.0, give two records, one on each side of the
// change, so each file holds a single line.
void TestDataRecorder::dailyFileChangesAtTheChangeTime() {
    RecorderFixture f;
    f.state.gDSaveDaily = true;
    f.state.gDSaveDayHour = 8;
    f.state.gDSaveDayMinute = 30;
    f.clock.set(QDateTime(QDate(2013, 3, 2), QTime(8, 29, 59)));
    f.ticks(3);
    // The record's own date stays the day it was written; only the file belongs to the previous day.
    QCOMPARE(ReadFileBytes(f.file("KQ_03_20130301.KQD")),
             QByteArray("2013-03-02\t08:29:59\t250.0\t-0.5\t35.2\t0.0\r\n"));
    QCOMPARE(ReadFileBytes(f.file("KQ_03_20130302.KQD")),
             QByteArray("2013-03-02\t08:30:00\t250.0\t-0.5\t35.2\t0.0\r\n"));
    QCOMPARE(Tree(f.dataFolder()), QStringList({"KQ_03_20130301.KQD", "KQ_03_20130302.KQD",
                                                "KQ_12_20130301.KQD", "KQ_12_20130302.KQD"}));
}

void TestDataRecorder::noBurstAfterAPause_data() {
    QTest::addColumn<QString>("pause");
    QTest::newRow("Save End, Save Start") << "save";
    QTest::newRow("No, then Yes") << "enable";
    QTest::newRow("clock jumps ahead") << "jump";
}

// The first tick records 14:05:30 and leaves the clock at 14:05:30.5. Both paths then bring it to
// 14:15:30: either 1199 ticks while saving is off, or one jump of 599.5 seconds.
void TestDataRecorder::noBurstAfterAPause() {
    QFETCH(QString, pause);
    RecorderFixture f;
    f.ticks(1);
    if (pause == "jump") {
        f.clock.advanceMs(10 * 60 * 1000 - 500);
    } else {
        if (pause == "save")
            f.state.gDSaveRunning = false;
        else
            f.state.gDSaveEnable = "No";
        f.ticks(10 * 60 * 2 - 1);
        f.state.gDSaveEnable = "Yes";
        f.state.gDSaveRunning = true;
        if (pause == "save")
            f.recorder.restartSchedule();
    }
    QCOMPARE(f.clock.now().time(), QTime(14, 15, 30));
    // The missed periods are not made up: after 14:05:30 the file goes straight to 14:15:30, then
    // one record a second.
    f.runSeconds(3);
    QCOMPARE(RecordTimes(f.file("KQ_03.KQD")),
             QStringList({"14:05:30", "14:15:30", "14:15:31", "14:15:32", "14:15:33"}));
}

// runSeconds(1) records 14:05:30 and 14:05:31. Setting the clock back to 14:00:00 makes the next
// tick record at once, rather than waiting for 14:05:32 to come round again.
void TestDataRecorder::clockGoingBackStartsAgain() {
    RecorderFixture f;
    f.runSeconds(1);
    f.clock.set(QDateTime(QDate(2013, 11, 28), QTime(14, 0, 0)));
    f.runSeconds(1);
    QCOMPARE(RecordTimes(f.file("KQ_03.KQD")), QStringList({"14:05:30", "14:05:31", "14:00:00", "14:00:01"}));
}

void TestDataRecorder::missingFolderIsCreatedAgain() {
    RecorderFixture f;
    // A nested folder with a space in its name, which the recorder creates at its first record.
    f.state.gDSaveFolder = f.dir.filePath("DATA/RUN 1");
    f.ticks(2);
    // Removing DATA takes RUN 1 with it. The tick at 14:05:31 builds both again, and the new file
    // holds only that record.
    QVERIFY(QDir(f.dataFolder()).removeRecursively());
    f.ticks(1);
    QCOMPARE(ReadFileBytes(f.dir.filePath("DATA/RUN 1/KQ_03.KQD")),
             QByteArray("2013-11-28\t14:05:31\t250.0\t-0.5\t35.2\t0.0\r\n"));
    // Making the folders again does not count as a failure.
    QCOMPARE(f.failed.count(), 0);
}

void TestDataRecorder::folderThatIsAFileIsReportedAndRecovers() {
    RecorderFixture f;
    // An empty file stands in the place of the DATA folder, so the folder cannot be created.
    QFile blocker(f.dataFolder());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The two ticks, 14:05:30 and its half second, give a single recordFailed although both
    // answering meters fail; its message names KQ_03.KQD's path.
    f.ticks(2);
    QCOMPARE(f.failed.count(), 1);
    const QString message = f.failed.first().first().toString();
    QVERIFY2(message.contains(f.file("KQ_03.KQD")), qPrintable(message));
    QVERIFY2(message.contains("cannot be created"), qPrintable(message));
    // The blocking file is left empty and untouched.
    QCOMPARE(ReadFileBytes(f.dataFolder()), QByteArray());

    // The next period tries again: once the way is free the records go on and the message is cleared.
    QVERIFY(QFile::remove(f.dataFolder()));
    // With the way free, 14:05:31 is written and recordsResumed fires; the 14:05:30 record stays
    // lost.
    f.ticks(2);
    QCOMPARE(f.failed.count(), 1);
    QCOMPARE(f.resumed.count(), 1);
    QCOMPARE(RecordTimes(f.file("KQ_03.KQD")), QStringList({"14:05:31"}));
    // A recovery is reported once; the records that follow do not emit recordsResumed again.
    f.ticks(2);
    QCOMPARE(f.resumed.count(), 1);
}

void TestDataRecorder::shortWriteLeavesNoHalfLine() {
    RecorderFixture f;
    f.ticks(2);
    const QByteArray first = "2013-11-28\t14:05:30\t250.0\t-0.5\t35.2\t0.0\r\n";
    QCOMPARE(ReadFileBytes(f.file("KQ_03.KQD")), first);

    // A file size limit a few bytes past the present size: the next line fits only in part, as on a full
    // disk.
    rlimit old{};
    // The soft limit is lowered only around the two ticks and restored at once, so later writes
    // and later tests run without it.
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit tight = old;
    // The first line is 41 bytes, so the limit is 51, and only 10 bytes of the next 41-byte line
    // would fit.
    tight.rlim_cur = rlim_t(first.size() + 10);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &tight), 0);
    f.ticks(2);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &old), 0);

    // Station 12's 40-byte file would also pass 51 bytes with a second line, yet the period yields
    // one recordFailed, naming KQ_03.KQD.
    QCOMPARE(f.failed.count(), 1);
    QVERIFY2(f.failed.first().first().toString().contains(f.file("KQ_03.KQD")),
             qPrintable(f.failed.first().first().toString()));
    // No part of the refused 14:05:31 line remains, and station 12 also keeps its single record.
    QCOMPARE(ReadFileBytes(f.file("KQ_03.KQD")), first);
    QCOMPARE(RecordTimes(f.file("KQ_12.KQD")), QStringList({"14:05:30"}));

    // With the limit back, 14:05:32 follows the first line directly and the recovery is reported
    // once.
    f.ticks(2);
    QCOMPARE(f.resumed.count(), 1);
    QCOMPARE(ReadFileBytes(f.file("KQ_03.KQD")), first + "2013-11-28\t14:05:32\t250.0\t-0.5\t35.2\t0.0\r\n");
}

// named is the part the failure message must quote: either the stem as given, or the ".." step
// found in the folder.
void TestDataRecorder::targetOutsideTheDataFolderIsRefused_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QString>("named");
    QTest::newRow("stem ..") << "a/b/DATA"
                             << ".."
                             << "\"..\"";
    QTest::newRow("stem climbing up") << "a/b/DATA"
                                      << "../KQ"
                                      << "\"../KQ\"";
    QTest::newRow("stem with slash") << "a/b/DATA"
                                     << "sub/KQ"
                                     << "\"sub/KQ\"";
    QTest::newRow("stem with backslash") << "a/b/DATA"
                                         << "sub\\KQ"
                                         << "\"sub\\KQ\"";
    QTest::newRow("stem with a drive") << "a/b/DATA"
                                       << "C:KQ"
                                       << "\"C:KQ\"";
    // Backslashes count as separators, so the ".." steps are found even in a folder written the
    // Windows way.
    QTest::newRow("folder climbing up") << "a/b/DATA\\..\\..\\up"
                                        << "KQ"
                                        << "\"..\"";
}

void TestDataRecorder::targetOutsideTheDataFolderIsRefused() {
    QFETCH(QString, folder);
    QFETCH(QString, stem);
    QFETCH(QString, named);
    RecorderFixture f;
    f.state.gDSaveFolder = f.dir.filePath(folder);
    f.state.gDSaveFileName = stem;
    f.ticks(1);
    QCOMPARE(f.failed.count(), 1);
    QVERIFY2(f.failed.first().first().toString().contains(named),
             qPrintable(f.failed.first().first().toString()));
    // Nothing at all is created in the temporary folder, not even a/b.
    QCOMPARE(Tree(f.dir.path()), QStringList());
}

// The current folder moves to an empty temporary one, so a drive path taken as relative would show
// up there; the last check proves it stays empty.
void TestDataRecorder::windowsFolderGoesBelowHome() {
    QTemporaryDir work;
    const QString oldCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    {
        RecorderFixture f;
        f.setMeters({5});
        // Station 5 alone, at INP 2 with PV 1234, so its record reads SV 250.0 and PV 123.4.
        f.setMeter(0, "OK", {"2", "0", "0", "1234", "2500", "0", "0"});
        f.state.gDSaveFolder = "C:\\KQ_DATA\\";
        f.state.gDSaveDaily = true;
        f.ticks(1);
        QCOMPARE(f.failed.count(), 0);
    }
    QDir::setCurrent(oldCurrent);
    // The drive letter is dropped and KQ_DATA lands below HOME, which initTestCase set; daily
    // naming adds the date 20131128.
    QCOMPARE(Tree(home_.path()), QStringList({"KQ_DATA", "KQ_DATA/KQ_05_20131128.KQD"}));
    QCOMPARE(ReadFileBytes(home_.filePath("KQ_DATA/KQ_05_20131128.KQD")),
             QByteArray("2013-11-28\t14:05:30\t250.0\t123.4\t0.0\t0.0\r\n"));
    QCOMPARE(Tree(work.path()), QStringList());
}

QTEST_GUILESS_MAIN(TestDataRecorder)
#include "tst_data_recorder.moc"
