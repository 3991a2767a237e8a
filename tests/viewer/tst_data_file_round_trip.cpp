// Records written by the monitor's data file writer, read back by the viewer.

#include "common/data_file_format.h"
#include "monitor/core/recording/data_file.h"
#include "viewer/core/data_file_reader.h"
#include "viewer/core/data_list_model.h"
#include "viewer/core/record_store.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using kq::AppendRecord;
using kq::DataRecordLine;
using kq::RecordValues;
using kq::viewer::DataListModel;
using kq::viewer::ReadCounters;
using kq::viewer::ReadDataFile;
using kq::viewer::ReadOutcome;
using kq::viewer::RecordStore;

namespace {

struct Written {
    QDateTime time;
    RecordValues values;
};

QDateTime At(int year, int month, int day, int hour, int minute, int second) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// Every row as the viewer's data list shows it: "date-time|PV|SV|MV".
QStringList Shown(const RecordStore& store) {
    DataListModel list(store);
    list.fill(DataListModel::Mode::AllData);
    QStringList rows;
    for (int row = 0; row < list.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < DataListModel::kColumnCount; ++column)
            cells << list.text(row, column);
        rows << cells.join(u'|');
    }
    return rows;
}

} // namespace

Q_DECLARE_METATYPE(RecordValues)

class TestDataFileRoundTrip : public QObject {
    Q_OBJECT
private slots:
    void recordReadsBackAsWritten_data();
    void recordReadsBackAsWritten();
    void metersAcrossMidnightReadBackFromTheirFiles();
    void noValueShowsAsAnEmptyCell();
    void cutLastLineLeavesEveryWholeRecord_data();
    void cutLastLineLeavesEveryWholeRecord();

private:
    // Appends the records to the file as the recorder does, one write each.
    static bool record(const QString& path, const QList<Written>& records) {
        for (const Written& written : records) {
            QString error;
            if (!AppendRecord(path, DataRecordLine(written.time, written.values), &error)) {
                qWarning("%s", qPrintable(error));
                return false;
            }
        }
        return true;
    }
    // Reads the file into `store`: the rows of the data list, or why nothing was loaded.
    static QStringList readBack(const QString& path, RecordStore& store) {
        QString reason;
        const ReadOutcome outcome = ReadDataFile(path, store, &reason);
        return outcome == ReadOutcome::Loaded ? Shown(store) : QStringList{reason};
    }

    QTemporaryDir dir_;
};

void TestDataFileRoundTrip::recordReadsBackAsWritten_data() {
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<RecordValues>("values");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("shown");

    QTest::newRow("one decimal") << At(2013, 11, 28, 14, 5, 30) << RecordValues{1, 2500, 2487, 352, 0}
                                 << QByteArray("2013-11-28\t14:05:30\t250.0\t248.7\t35.2\t0.0\r\n")
                                 << "2013-11-28 14:05:30|248.7|250|35.2";
    QTest::newRow("no decimals") << At(2024, 1, 2, 9, 0, 7) << RecordValues{0, 1200, 1187, 1000, 55}
                                 << QByteArray("2024-01-02\t09:00:07\t1200\t1187\t100.0\t5.5\r\n")
                                 << "2024-01-02 09:00:07|1187|1200|100";
    QTest::newRow("two decimals, below one")
        << At(2024, 1, 2, 9, 0, 8) << RecordValues{2, 12345, -5, 1, 0}
        << QByteArray("2024-01-02\t09:00:08\t123.45\t-0.05\t0.1\t0.0\r\n")
        << "2024-01-02 09:00:08|-0.05|123.45|0.1";
    QTest::newRow("three decimals, negative")
        << At(2024, 1, 2, 9, 0, 9) << RecordValues{3, 1000, -1234, -1, -999}
        << QByteArray("2024-01-02\t09:00:09\t1.000\t-1.234\t-0.1\t-99.9\r\n")
        << "2024-01-02 09:00:09|-1.234|1|-0.1";
    QTest::newRow("zero") << At(2024, 1, 2, 9, 0, 10) << RecordValues{3, 0, 0, 0, 0}
                          << QByteArray("2024-01-02\t09:00:10\t0.000\t0.000\t0.0\t0.0\r\n")
                          << "2024-01-02 09:00:10|0|0|0";
    QTest::newRow("widest fields, no decimals")
        << At(2099, 12, 31, 23, 59, 59) << RecordValues{0, -32768, 32767, -32768, -32768}
        << QByteArray("2099-12-31\t23:59:59\t-32768\t32767\t-3276.8\t-3276.8\r\n")
        << "2099-12-31 23:59:59|32767|-32768|-3276.8";
    QTest::newRow("widest fields, three decimals")
        << At(2099, 12, 31, 23, 59, 59) << RecordValues{3, -32768, 32767, 32767, 32767}
        << QByteArray("2099-12-31\t23:59:59\t-32.768\t32.767\t3276.7\t3276.7\r\n")
        << "2099-12-31 23:59:59|32.767|-32.768|3276.7";
    QTest::newRow("midnight after a leap day")
        << At(2024, 3, 1, 0, 0, 0) << RecordValues{1, 15, -15, 0, 0}
        << QByteArray("2024-03-01\t00:00:00\t1.5\t-1.5\t0.0\t0.0\r\n") << "2024-03-01 00:00:00|-1.5|1.5|0";
}

void TestDataFileRoundTrip::recordReadsBackAsWritten() {
    QFETCH(QDateTime, time);
    QFETCH(RecordValues, values);
    QFETCH(QByteArray, line);
    QFETCH(QString, shown);

    const QString path = dir_.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".KQD"));
    QVERIFY(record(path, {{time, values}}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), line);

    RecordStore store;
    QCOMPARE(readBack(path, store), QStringList{shown});
    QCOMPARE(store.seconds(0), std::optional<std::int64_t>(time.toSecsSinceEpoch() + time.offsetFromUtc()));
    QCOMPARE(store.gFirstDateTime, shown.section(u'|', 0, 0));
    QCOMPARE(store.gLastDateTime, shown.section(u'|', 0, 0));
}

void TestDataFileRoundTrip::metersAcrossMidnightReadBackFromTheirFiles() {
    // Two meters of one recording: station 3 with one decimal on daily files that change at midnight,
    // station 12 with no decimals on one file.
    const QList<QDateTime> times = {At(2024, 2, 29, 23, 59, 58), At(2024, 2, 29, 23, 59, 59),
                                    At(2024, 3, 1, 0, 0, 0), At(2024, 3, 1, 0, 0, 1)};
    for (int k = 0; k < times.size(); ++k) {
        const QString daily = kq::DataFileName(QStringLiteral("KQ"), 3, true, 0, 0, times[k]);
        QVERIFY(record(dir_.filePath(daily), {{times[k], RecordValues{1, 2500 + k, 2480 + k, 350, 0}}}));
        const QString single = kq::DataFileName(QStringLiteral("KQ"), 12, false, 0, 0, times[k]);
        QVERIFY(record(dir_.filePath(single), {{times[k], RecordValues{0, 100, -40 - k, 10, 20}}}));
    }

    RecordStore store;
    QCOMPARE(readBack(dir_.filePath(QStringLiteral("KQ_03_20240229.KQD")), store),
             (QStringList{"2024-02-29 23:59:58|248|250|35", "2024-02-29 23:59:59|248.1|250.1|35"}));
    QCOMPARE(readBack(dir_.filePath(QStringLiteral("KQ_03_20240301.KQD")), store),
             (QStringList{"2024-03-01 00:00:00|248.2|250.2|35", "2024-03-01 00:00:01|248.3|250.3|35"}));
    QCOMPARE(readBack(dir_.filePath(QStringLiteral("KQ_12.KQD")), store),
             (QStringList{"2024-02-29 23:59:58|-40|100|1", "2024-02-29 23:59:59|-41|100|1",
                          "2024-03-01 00:00:00|-42|100|1", "2024-03-01 00:00:01|-43|100|1"}));
    QCOMPARE(store.gFirstDateTime, QStringLiteral("2024-02-29 23:59:58"));
    QCOMPARE(store.gLastDateTime, QStringLiteral("2024-03-01 00:00:01"));
    // The seconds run on over midnight.
    store.setLabelFormat(kq::viewer::XLabelFormat::ElapsedTime);
    QCOMPARE(store.selectedLabel(3), QStringLiteral("0:00:03"));
}

void TestDataFileRoundTrip::noValueShowsAsAnEmptyCell() {
    // A record whose PV has no value, among records of the recorder.
    const QString path = dir_.filePath(QStringLiteral("KQ_no_value.KQD"));
    QVERIFY(record(path, {{At(2024, 1, 2, 10, 0, 0), RecordValues{1, 250, 265, 120, 0}}}));
    QList<QByteArray> fields = DataRecordLine(At(2024, 1, 2, 10, 0, 30), RecordValues{1, 250, 255, 130, 0})
                                   .split(kq::data_file::kFieldSeparator);
    fields[kq::data_file::kPv] = "1E+308";
    QString error;
    QVERIFY2(AppendRecord(path, fields.join(kq::data_file::kFieldSeparator), &error), qPrintable(error));
    QVERIFY(record(path, {{At(2024, 1, 2, 10, 1, 0), RecordValues{1, 250, 245, 140, 0}}}));

    RecordStore store;
    QCOMPARE(readBack(path, store),
             (QStringList{"2024-01-02 10:00:00|26.5|25|12", "2024-01-02 10:00:30||25|13",
                          "2024-01-02 10:01:00|24.5|25|14"}));
    QCOMPARE(store.pv(1), RecordStore::kHiddenValue);
}

void TestDataFileRoundTrip::cutLastLineLeavesEveryWholeRecord_data() {
    QTest::addColumn<int>("keep"); // bytes of the last line left in the file
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("skipped");

    // The last line is "2024-01-02\t10:00:02\t25.2\t26.2\t12.2\t0.0\r\n".
    QTest::newRow("inside the date") << 4 << 2 << 1;
    QTest::newRow("inside the time") << 14 << 2 << 1;
    QTest::newRow("after the time") << 20 << 2 << 1;
    QTest::newRow("inside SV") << 22 << 2 << 1;
    QTest::newRow("inside PV") << 27 << 2 << 1;
    QTest::newRow("after the tab before OUT1") << 30 << 2 << 1;
    QTest::newRow("inside OUT1") << 31 << 2 << 1;
    QTest::newRow("after OUT1") << 34 << 2 << 1;
    QTest::newRow("inside OUT2") << 36 << 3 << 0;
    QTest::newRow("before CR") << 38 << 3 << 0;
    QTest::newRow("before LF") << 39 << 3 << 0;
}

void TestDataFileRoundTrip::cutLastLineLeavesEveryWholeRecord() {
    QFETCH(int, keep);
    QFETCH(int, records);
    QFETCH(int, skipped);

    QList<Written> written;
    for (int k = 0; k < 3; ++k)
        written.append({At(2024, 1, 2, 10, 0, k), RecordValues{1, 250 + k, 260 + k, 120 + k, 0}});
    const QString path = dir_.filePath(QStringLiteral("KQ_cut_%1.KQD").arg(keep));
    QVERIFY(record(path, written));
    const QByteArray last = DataRecordLine(written.last().time, written.last().values);
    QCOMPARE(last, QByteArray("2024-01-02\t10:00:02\t25.2\t26.2\t12.2\t0.0\r\n"));
    QVERIFY(QFile::resize(path, QFileInfo(path).size() - last.size() + keep));

    RecordStore store;
    const QStringList all = {"2024-01-02 10:00:00|26|25|12", "2024-01-02 10:00:01|26.1|25.1|12.1",
                             "2024-01-02 10:00:02|26.2|25.2|12.2"};
    QCOMPARE(readBack(path, store), all.mid(0, records));
    QString reason;
    ReadCounters counters;
    ReadDataFile(path, store, &reason, &counters);
    QCOMPARE(counters.linesSkipped(), skipped);
}

QTEST_GUILESS_MAIN(TestDataFileRoundTrip)
#include "tst_data_file_round_trip.moc"
