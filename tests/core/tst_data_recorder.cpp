#include "common/clock.h"
#include "meter_cells.h"
#include "monitor/core/presentation/main_grids.h"
#include "monitor/core/recording/data_file.h"
#include "monitor/core/recording/data_recorder.h"
#include "monitor/link/kq_state.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/protocol_names.h"
#include "tests/support/special_files.h"
#include "tests/support/test_bytes.h"

#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using kq::MeterModel;

namespace {

// The time field of every line of a data file.
QStringList RecordTimes(const QString& path) {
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
    QTemporaryDir dir;
    kq::KqState state;
    MeterModel meters;
    kq::ManualClock clock{QDateTime(QDate(2013, 11, 28), QTime(14, 5, 30))};
    kq::DataRecorder recorder{state, meters, programFolder()};
    QSignalSpy failed{&recorder, &kq::DataRecorder::recordFailed};
    QSignalSpy resumed{&recorder, &kq::DataRecorder::recordsResumed};
    bool portOpen = true;

    RecorderFixture() {
        state.saveSettings.enable = "Yes";
        state.gDSaveRunning = true;
        state.saveSettings.interval = 1;
        state.saveSettings.unit = "sec";
        state.saveSettings.folder = dataFolder();
        state.saveSettings.fileName = "KQ";
        state.saveSettings.daily = false;
        setMeters({3, 5, 12});
        //          INP  UNIT DP-P  PV     SV      OUT1   OUT2
        setMeter(0, "OK", {"2", "0", "0", "-5", "2500", "352", "0"});
        setMeter(1, "NG", {"2", "0", "0", "100", "200", "0", "0"});
        setMeter(2, "OK", {"1", "0", "0", "298", "300", "-5", "1000"});
    }

    QString programFolder() const { return dir.filePath("program"); }
    QString dataFolder() const { return dir.filePath("DATA"); }
    QString file(const QString& name) const { return dataFolder() + '/' + name; }

    void setMeters(const QVector<int>& stations) {
        state.gMeterNo = stations;
        state.gMeterLast = int(stations.size()) - 1;
        meters.setMeters(stations);
        // Reads stay live for a day unless a test says otherwise: the schedule, not the age, is tested.
        meters.setClock(&clock);
        meters.setLineOpen(true);
        meters.setLiveWindowMs(24 * 3600 * 1000);
    }
    // The meter's status and monitor cells, as a complete monitor read leaves them.
    void setMeter(int index, const QString& sts, const QStringList& cells) {
        meters.markMonitorRead(index, MeterModel::InputBlock | MeterModel::ValueBlock);
        kq::NoteStatus(meters, index, sts);
        const int columns[] = {kq::MonInp, kq::MonUnit,   kq::MonDpP,   kq::MonNpv,
                               kq::MonNsv, kq::MonCh1Out, kq::MonCh2Out};
        for (int k = 0; k < cells.size(); ++k)
            kq::StoreMonitorCell(meters, index, columns[k], cells[k]);
    }

    // Display-timer ticks 500 ms apart, the first at the clock's present time.
    void ticks(int count) {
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
    void jitteredTicksGiveEachSecondOnce_data();
    void jitteredTicksGiveEachSecondOnce();
    void tickArmedJustPastThePeriod();
    void restartWithinTheSecondDoesNotRepeatIt();
    void onlyMetersWhoseValuesWereRead_data();
    void onlyMetersWhoseValuesWereRead();
    void relativeFolderGoesBelowTheProgramFolder();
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
    void cutLastLineIsEndedFirst_data();
    void cutLastLineIsEndedFirst();
    void targetOutsideTheDataFolderIsRefused_data();
    void targetOutsideTheDataFolderIsRefused();
    void windowsFolderGoesBelowHome();
    void dataFileThatIsNoRegularFileIsReported_data();
    void dataFileThatIsNoRegularFileIsReported();
    void lostRecordsAreCountedUntilSeen();
    void resumedOnlyOnceARecordIsWritten();

private:
    QTemporaryDir home_;
};

void TestDataRecorder::initTestCase() {
    QVERIFY(home_.isValid());
    qputenv("HOME", home_.path().toLocal8Bit());
    // A write past the file size limit must fail, not end the test.
    std::signal(SIGXFSZ, SIG_IGN);
}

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
    QCOMPARE(f.failed.count(), 0);
}

void TestDataRecorder::period_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QStringList>("times");
    QTest::newRow("1 sec") << "sec" << 1 << 3 << QStringList{"14:05:30", "14:05:31", "14:05:32", "14:05:33"};
    // The first record comes at once; the next ones fall on whole periods of the day.
    QTest::newRow("5 min") << "min" << 5 << 700 << QStringList{"14:05:30", "14:10:00", "14:15:00"};
    // 14:05:36 is the 7248th period of seven seconds since midnight.
    QTest::newRow("7 sec") << "sec" << 7 << 15 << QStringList{"14:05:30", "14:05:36", "14:05:43"};
    QTest::newRow("MIN is seconds") << "MIN" << 5 << 12 << QStringList{"14:05:30", "14:05:35", "14:05:40"};
    QTest::newRow("empty unit is seconds") << "" << 2 << 5 << QStringList{"14:05:30", "14:05:32", "14:05:34"};
}

void TestDataRecorder::period() {
    QFETCH(QString, unit);
    QFETCH(int, interval);
    QFETCH(int, seconds);
    QFETCH(QStringList, times);
    RecorderFixture f;
    f.state.saveSettings.unit = unit;
    f.state.saveSettings.interval = interval;
    f.runSeconds(seconds);
    QCOMPARE(RecordTimes(f.file("KQ_03.KQD")), times);
    QCOMPARE(RecordTimes(f.file("KQ_12.KQD")), times);
}

// Ticks that come early or late by up to almost half a second, as a busy window delivers them: every
// record carries its own second, none twice and none skipped.
void TestDataRecorder::jitteredTicksGiveEachSecondOnce_data() {
    QTest::addColumn<bool>("armed"); // ticks armed as the recorder asks, or a plain 500 ms tick
    QTest::addColumn<int>("earliestMs");
    QTest::addColumn<int>("latestMs");
    QTest::newRow("armed, late up to 450 ms") << true << 0 << 450;
    QTest::newRow("armed, early up to 100 ms") << true << -100 << 50;
    QTest::newRow("500 ms tick, 0..40 ms later each") << false << 0 << 40;
    QTest::newRow("500 ms tick, -60..+300 ms") << false << -60 << 300;
}

void TestDataRecorder::jitteredTicksGiveEachSecondOnce() {
    QFETCH(bool, armed);
    QFETCH(int, earliestMs);
    QFETCH(int, latestMs);
    RecorderFixture f;
    f.clock.advanceMs(137);
    QRandomGenerator random(20131128);
    const QDateTime end = f.clock.now().addSecs(600);
    while (f.clock.now() < end) {
        f.recorder.tick(f.clock.now(), true);
        const int delay = armed ? f.recorder.nextTickDelayMs(f.clock.now()) : 500;
        f.clock.advanceMs(qMax(0, delay + int(random.bounded(earliestMs, latestMs + 1))));
    }
    const QStringList times = RecordTimes(f.file("KQ_03.KQD"));
    QVERIFY2(times.size() >= 600, qPrintable(QString::number(times.size())));
    QStringList expected;
    for (int k = 0; k < times.size(); ++k)
        expected << QTime(14, 5, 30).addSecs(k).toString("HH:mm:ss");
    QCOMPARE(times, expected);
    QCOMPARE(RecordTimes(f.file("KQ_12.KQD")), times);
}

// The recorder's tick is armed to just past the next whole period, and never further off than half a
// second, so that a change of the settings is taken up soon.
void TestDataRecorder::tickArmedJustPastThePeriod() {
    RecorderFixture f;
    const QDateTime start = f.clock.now();
    QCOMPARE(f.recorder.nextTickDelayMs(start), 500); // not started
    f.recorder.tick(start.addMSecs(300), true);       // records 14:05:30, next at 14:05:31
    QCOMPARE(f.recorder.nextTickDelayMs(start.addMSecs(300)), 500);
    QCOMPARE(f.recorder.nextTickDelayMs(start.addMSecs(700)), 320);
    QCOMPARE(f.recorder.nextTickDelayMs(start.addMSecs(1000)), 0);
    f.state.saveSettings.unit = "min";
    f.recorder.tick(start.addMSecs(1000), true); // the period changed: starts again at 14:05:31
    QCOMPARE(f.recorder.nextTickDelayMs(start.addMSecs(1000)), 500);
    QCOMPARE(f.recorder.nextTickDelayMs(start.addSecs(29).addMSecs(700)), 320); // 14:06:00 is next
    QCOMPARE(RecordTimes(f.file("KQ_03.KQD")), QStringList({"14:05:30", "14:05:31"}));
}

// Save End and Save Start within one second: the second already recorded is not written again.
void TestDataRecorder::restartWithinTheSecondDoesNotRepeatIt() {
    RecorderFixture f;
    f.ticks(1);
    f.recorder.restartSchedule();
    f.ticks(3);
    QCOMPARE(RecordTimes(f.file("KQ_03.KQD")), QStringList({"14:05:30", "14:05:31"}));
}

// Until a meter's monitor read has come in since Port Open its row holds nothing it said in this
// connection: it gets no record, even though its status reads "OK" from the connection pass.
void TestDataRecorder::onlyMetersWhoseValuesWereRead_data() {
    QTest::addColumn<quint8>("station12Read");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("nothing read") << quint8(0) << QStringList{"KQ_03.KQD"};
    QTest::newRow("input block only") << quint8(MeterModel::InputBlock) << QStringList{"KQ_03.KQD"};
    QTest::newRow("value block only") << quint8(MeterModel::ValueBlock) << QStringList{"KQ_03.KQD"};
    QTest::newRow("both blocks") << quint8(MeterModel::InputBlock | MeterModel::ValueBlock)
                                 << QStringList{"KQ_03.KQD", "KQ_12.KQD"};
}

void TestDataRecorder::onlyMetersWhoseValuesWereRead() {
    QFETCH(quint8, station12Read);
    QFETCH(QStringList, files);
    RecorderFixture f;
    f.meters.startConnection(kq::MonitorRegistersOf(kq::kProtocolPcLinkStd)); // Port Open
    for (int meter : {0, 2})
        kq::NoteStatus(f.meters, meter, "OK");
    f.meters.markMonitorRead(0, MeterModel::InputBlock | MeterModel::ValueBlock);
    f.meters.markMonitorRead(2, station12Read);
    f.ticks(1);
    QCOMPARE(Tree(f.dataFolder()), files);
}

// A relative folder in the settings goes below the program folder, whatever the working folder is.
void TestDataRecorder::relativeFolderGoesBelowTheProgramFolder() {
    QTemporaryDir work;
    const QString oldCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    RecorderFixture f;
    f.state.saveSettings.folder = "DATA\\Line 2";
    f.ticks(1);
    QDir::setCurrent(oldCurrent);
    QCOMPARE(f.failed.count(), 0);
    QCOMPARE(Tree(f.programFolder()),
             QStringList({"DATA", "DATA/Line 2", "DATA/Line 2/KQ_03.KQD", "DATA/Line 2/KQ_12.KQD"}));
    QCOMPARE(Tree(work.path()), QStringList());
}

void TestDataRecorder::recordsOnlyWhenAllowedRunningAndPortOpen_data() {
    QTest::addColumn<QString>("enable");
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("portOpen");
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
    f.state.saveSettings.enable = enable;
    f.state.gDSaveRunning = running;
    f.portOpen = portOpen;
    f.runSeconds(3);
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
    QTest::newRow("not daily") << 5 << false << 8 << 30 << QDateTime(march2, QTime(1, 0)) << "KQ_05.KQD";
    QTest::newRow("three-digit station")
        << 100 << false << 0 << 0 << QDateTime(march2, QTime(1, 0)) << "KQ_100.KQD";
    QTest::newRow("one second before the change")
        << 7 << true << 8 << 30 << QDateTime(march2, QTime(8, 29, 59)) << "KQ_07_20130301.KQD";
    QTest::newRow("at the change") << 7 << true << 8 << 30 << QDateTime(march2, QTime(8, 30, 0))
                                   << "KQ_07_20130302.KQD";
    QTest::newRow("change 23:59, one minute before")
        << 7 << true << 23 << 59 << QDateTime(QDate(2013, 5, 5), QTime(23, 58)) << "KQ_07_20130504.KQD";
    QTest::newRow("default change at midnight")
        << 5 << true << 0 << 0 << QDateTime(QDate(2013, 11, 28), QTime(0, 0)) << "KQ_05_20131128.KQD";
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

void TestDataRecorder::dailyFileChangesAtTheChangeTime() {
    RecorderFixture f;
    f.state.saveSettings.daily = true;
    f.state.saveSettings.dayHour = 8;
    f.state.saveSettings.dayMinute = 30;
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
            f.state.saveSettings.enable = "No";
        f.ticks(10 * 60 * 2 - 1);
        f.state.saveSettings.enable = "Yes";
        f.state.gDSaveRunning = true;
        if (pause == "save")
            f.recorder.restartSchedule();
    }
    QCOMPARE(f.clock.now().time(), QTime(14, 15, 30));
    f.runSeconds(3);
    QCOMPARE(RecordTimes(f.file("KQ_03.KQD")),
             QStringList({"14:05:30", "14:15:30", "14:15:31", "14:15:32", "14:15:33"}));
}

void TestDataRecorder::clockGoingBackStartsAgain() {
    RecorderFixture f;
    f.runSeconds(1);
    f.clock.set(QDateTime(QDate(2013, 11, 28), QTime(14, 0, 0)));
    f.runSeconds(1);
    QCOMPARE(RecordTimes(f.file("KQ_03.KQD")), QStringList({"14:05:30", "14:05:31", "14:00:00", "14:00:01"}));
}

void TestDataRecorder::missingFolderIsCreatedAgain() {
    RecorderFixture f;
    f.state.saveSettings.folder = f.dir.filePath("DATA/RUN 1");
    f.ticks(2);
    QVERIFY(QDir(f.dataFolder()).removeRecursively());
    f.ticks(1);
    QCOMPARE(ReadFileBytes(f.dir.filePath("DATA/RUN 1/KQ_03.KQD")),
             QByteArray("2013-11-28\t14:05:31\t250.0\t-0.5\t35.2\t0.0\r\n"));
    QCOMPARE(f.failed.count(), 0);
}

void TestDataRecorder::folderThatIsAFileIsReportedAndRecovers() {
    RecorderFixture f;
    QFile blocker(f.dataFolder());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    f.ticks(2);
    QCOMPARE(f.failed.count(), 1);
    const QString message = f.failed.first().first().toString();
    QVERIFY2(message.contains(f.file("KQ_03.KQD")), qPrintable(message));
    QVERIFY2(message.contains("cannot be created"), qPrintable(message));
    QCOMPARE(ReadFileBytes(f.dataFolder()), QByteArray());

    // The next period tries again: once the way is free the records go on and the message is cleared.
    QVERIFY(QFile::remove(f.dataFolder()));
    f.ticks(2);
    QCOMPARE(f.failed.count(), 1);
    QCOMPARE(f.resumed.count(), 1);
    QCOMPARE(RecordTimes(f.file("KQ_03.KQD")), QStringList({"14:05:31"}));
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
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit tight = old;
    tight.rlim_cur = rlim_t(first.size() + 10);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &tight), 0);
    f.ticks(2);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &old), 0);

    QCOMPARE(f.failed.count(), 1);
    QVERIFY2(f.failed.first().first().toString().contains(f.file("KQ_03.KQD")),
             qPrintable(f.failed.first().first().toString()));
    QCOMPARE(ReadFileBytes(f.file("KQ_03.KQD")), first);
    QCOMPARE(RecordTimes(f.file("KQ_12.KQD")), QStringList({"14:05:30"}));

    f.ticks(2);
    QCOMPARE(f.resumed.count(), 1);
    QCOMPARE(ReadFileBytes(f.file("KQ_03.KQD")), first + "2013-11-28\t14:05:32\t250.0\t-0.5\t35.2\t0.0\r\n");
}

// A crash or a full disk can leave the last line of a data file without its end: the next record
// must stand on a line of its own, not be glued to the cut one, and the cut one, its bytes kept, must
// have more fields than a record so that no reader takes it for one.
void TestDataRecorder::cutLastLineIsEndedFirst_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    const QByteArray record = "2013-11-28\t14:05:30\t250.0\t-0.5\t35.2\t0.0\r\n";
    const QByteArray cut = "2013-11-28\t14:05:29\t250.0\t241.5\t5";
    QTest::newRow("cut inside OUT1") << cut << cut + "\t\t\t\t\t\t\r\n" + record;
    QTest::newRow("cut inside OUT2") << cut + "\t0" << cut + "\t0\t\t\t\t\t\t\r\n" + record;
    QTest::newRow("cut inside the date") << QByteArray("2013-1") << "2013-1\t\t\t\t\t\t\r\n" + record;
    QTest::newRow("cut after its first byte") << QByteArray("2") << "2\t\t\t\t\t\t\r\n" + record;
    QTest::newRow("cut between CR and LF") << cut + "\t0.0\r" << cut + "\t0.0\r\t\t\t\t\t\t\r\n" + record;
    QTest::newRow("ended by LF alone") << cut + "\t0.0\n" << cut + "\t0.0\n" + record;
    QTest::newRow("ended by CR LF") << cut + "\t0.0\r\n" << cut + "\t0.0\r\n" + record;
    QTest::newRow("empty file") << QByteArray() << record;
}

void TestDataRecorder::cutLastLineIsEndedFirst() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    RecorderFixture f;
    QVERIFY(QDir().mkpath(f.dataFolder()));
    QVERIFY(WriteFileBytes(f.file("KQ_03.KQD"), before));
    f.ticks(1);
    QCOMPARE(f.failed.count(), 0);
    QCOMPARE(ReadFileBytes(f.file("KQ_03.KQD")), after);
}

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
    QTest::newRow("folder climbing up") << "a/b/DATA\\..\\..\\up"
                                        << "KQ"
                                        << "\"..\"";
    QTest::newRow("relative folder climbing up") << "..\\up"
                                                 << "KQ"
                                                 << "\"..\"";
}

void TestDataRecorder::targetOutsideTheDataFolderIsRefused() {
    QFETCH(QString, folder);
    QFETCH(QString, stem);
    QFETCH(QString, named);
    RecorderFixture f;
    f.state.saveSettings.folder = folder.startsWith("..") ? folder : f.dir.filePath(folder);
    f.state.saveSettings.fileName = stem;
    f.ticks(1);
    QCOMPARE(f.failed.count(), 1);
    QVERIFY2(f.failed.first().first().toString().contains(named),
             qPrintable(f.failed.first().first().toString()));
    QCOMPARE(Tree(f.dir.path()), QStringList());
}

void TestDataRecorder::windowsFolderGoesBelowHome() {
    QTemporaryDir work;
    const QString oldCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    {
        RecorderFixture f;
        f.setMeters({5});
        f.setMeter(0, "OK", {"2", "0", "0", "1234", "2500", "0", "0"});
        f.state.saveSettings.folder = "C:\\KQ_DATA\\";
        f.state.saveSettings.daily = true;
        f.ticks(1);
        QCOMPARE(f.failed.count(), 0);
    }
    QDir::setCurrent(oldCurrent);
    QCOMPARE(Tree(home_.path()), QStringList({"KQ_DATA", "KQ_DATA/KQ_05_20131128.KQD"}));
    QCOMPARE(ReadFileBytes(home_.filePath("KQ_DATA/KQ_05_20131128.KQD")),
             QByteArray("2013-11-28\t14:05:30\t250.0\t123.4\t0.0\t0.0\r\n"));
    QCOMPARE(Tree(work.path()), QStringList());
}

// A data file is opened only when it is missing or a regular file, and never waited on: a FIFO would
// hold the open (and with it every poll) until someone read it. The other meters are still recorded.
void TestDataRecorder::dataFileThatIsNoRegularFileIsReported_data() {
    QTest::addColumn<Placed>("placed");
    AddPlacedRows("KQ_03.KQD");
}

void TestDataRecorder::dataFileThatIsNoRegularFileIsReported() {
    QFETCH(Placed, placed);
    RecorderFixture f;
    QVERIFY(QDir().mkpath(f.dataFolder()) && QDir().mkpath(f.dir.filePath("aside")));
    QVERIFY(PlaceAt(placed, f.file("KQ_03.KQD"), f.dir.filePath("aside")));
    const QStringList before = TreeState(f.dir.path());
    f.runSeconds(1);
    QCOMPARE(f.failed.count(), 2);
    QCOMPARE(f.failed.last().first().toString(), QString("Data not saved: %1: %2. Records lost: KQ_03.KQD 2.")
                                                     .arg(f.file("KQ_03.KQD"), RefusalOf(placed)));
    QCOMPARE(RecordTimes(f.file("KQ_12.KQD")), QStringList({"14:05:30", "14:05:31"}));
    QStringList after = TreeState(f.dir.path());
    after.removeIf([](const QString& entry) { return entry.startsWith("DATA/KQ_12.KQD:"); });
    QCOMPARE(after, before);
}

// The disk is full for three periods: the notice names both files that lost records and how many,
// and it stays when writing resumes, until the operator has seen it.
void TestDataRecorder::lostRecordsAreCountedUntilSeen() {
    RecorderFixture f;
    f.ticks(1);
    {
        const FileSizeLimit full(10);
        QVERIFY(full.active());
        f.ticks(6); // 14:05:31 .. 14:05:33
    }
    QCOMPARE(f.failed.count(), 3);
    const QString failure = f.failed.last().first().toString();
    QVERIFY2(failure.startsWith("Data not saved: " + f.file("KQ_03.KQD") + ": "), qPrintable(failure));
    QVERIFY2(failure.endsWith(". Records lost: KQ_03.KQD 3, KQ_12.KQD 3."), qPrintable(failure));

    f.ticks(4); // 14:05:34 and 35 are written
    QCOMPARE(f.resumed.count(), 1);
    QCOMPARE(f.resumed.first().first().toString(),
             QString("Data saving resumed. Records lost: KQ_03.KQD 3, KQ_12.KQD 3. Click to clear."));
    QCOMPARE(RecordTimes(f.file("KQ_12.KQD")), QStringList({"14:05:30", "14:05:34", "14:05:35"}));

    // Once seen, a new gap is counted from nothing.
    f.recorder.acknowledgeLostRecords();
    {
        const FileSizeLimit full(10);
        f.ticks(2);
    }
    QVERIFY2(f.failed.last().first().toString().endsWith(". Records lost: KQ_03.KQD 1, KQ_12.KQD 1."),
             qPrintable(f.failed.last().first().toString()));
}

// After a failure, periods in which no meter answers write nothing: the notice of the failure stays
// until a record is written again.
void TestDataRecorder::resumedOnlyOnceARecordIsWritten() {
    RecorderFixture f;
    f.ticks(1);
    {
        const FileSizeLimit full(10);
        QVERIFY(full.active());
        f.ticks(2); // 14:05:31
    }
    QCOMPARE(f.failed.count(), 1);
    for (int meter : {0, 2})
        kq::NoteStatus(f.meters, meter, "NG");
    f.ticks(4); // 14:05:32 and 33 come round with nothing to write
    QCOMPARE(f.resumed.count(), 0);
    kq::NoteStatus(f.meters, 2, "OK");
    f.ticks(2); // 14:05:34
    QCOMPARE(f.resumed.count(), 1);
    QCOMPARE(f.resumed.first().first().toString(),
             QString("Data saving resumed. Records lost: KQ_03.KQD 1, KQ_12.KQD 1. Click to clear."));
    QCOMPARE(RecordTimes(f.file("KQ_12.KQD")), QStringList({"14:05:30", "14:05:34"}));
    QCOMPARE(f.failed.count(), 1);
}

QTEST_GUILESS_MAIN(TestDataRecorder)
#include "tst_data_recorder.moc"
