// Records written by the monitor's data file writer, read back by the viewer.

#include "common/data_file_format.h"
#include "monitor/core/recording/data_file.h"
#include "viewer/core/data_file_reader.h"
#include "viewer/core/data_list_model.h"
#include "viewer/core/record_store.h"

#include "tests/support/test_bytes.h"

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

// One record for the round trip: the local time it is stamped with and the raw values handed to
// DataRecordLine. From the rows below, the first value sets the decimals of the next two: {1,
// 2500, 2487, 352, 0} writes 250.0 and 248.7, and the last two are always tenths.
struct Written {
    QDateTime time;
    RecordValues values;
};

// No time spec is given, so the result is in local time; test 138 relies on that when it adds the
// UTC offset back.
QDateTime At(int year, int month, int day, int hour, int minute, int second) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// Every row as the viewer's data list shows it: "date-time|PV|SV|MV".
QStringList Shown(const RecordStore& store) {
    // AllData mode lists every record in the store rather than a selected range, so each test sees
    // the whole file it read.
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

// Declaring RecordValues as a metatype is what lets QTest::addColumn and QFETCH carry it as a data
// column.
Q_DECLARE_METATYPE(RecordValues)

class TestDataFileRoundTrip : public QObject {
    Q_OBJECT
private slots:
    // Each X_data slot supplies the rows that QtTest runs X once for, by tag.
    void recordReadsBackAsWritten_data();
    void recordReadsBackAsWritten();
    void metersAcrossMidnightReadBackFromTheirFiles();
    void noValueShowsAsAnEmptyCell();
    void tornLastRecordIsNeverRead_data();
    void tornLastRecordIsNeverRead();

private:
    // Appends the records to the file as the recorder does, one write each.
    static bool record(const QString& path, const QList<Written>& records) {
        // Stops at the first failed append after printing its error, so later records are not
        // written and the QVERIFY around the call fails.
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
        // Any outcome other than Loaded becomes a one-item list holding the reason, so a failed
        // comparison prints why nothing loaded. The midnight test reuses one store across reads
        // and expects each read to show only that file's rows.
        const ReadOutcome outcome = ReadDataFile(path, store, &reason);
        return outcome == ReadOutcome::Loaded ? Shown(store) : QStringList{reason};
    }

    // One directory serves every slot of this object; paths stay distinct through the data tag or
    // the files_ counter.
    QTemporaryDir dir_;
    int files_ = 0;
};

// Each row gives the values, the exact bytes the writer must produce (tab-separated, CRLF-ended),
// and the list row the viewer must show for them. The list drops trailing zeros: 250.0 shows as
// 250, and 0.000 shows as 0.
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
    // The 16-bit extremes at each end: MV -32768 tenths writes -3276.8, and with three decimals SV
    // -32768 writes -32.768.
    QTest::newRow("widest fields, no decimals")
        << At(2099, 12, 31, 23, 59, 59) << RecordValues{0, -32768, 32767, -32768, -32768}
        << QByteArray("2099-12-31\t23:59:59\t-32768\t32767\t-3276.8\t-3276.8\r\n")
        << "2099-12-31 23:59:59|32767|-32768|-3276.8";
    QTest::newRow("widest fields, three decimals")
        << At(2099, 12, 31, 23, 59, 59) << RecordValues{3, -32768, 32767, 32767, 32767}
        << QByteArray("2099-12-31\t23:59:59\t-32.768\t32.767\t3276.7\t3276.7\r\n")
        << "2099-12-31 23:59:59|32.767|-32.768|3276.7";
    // The day after 2024-02-29, stamped at midnight, must keep its own date.
    QTest::newRow("midnight after a leap day")
        << At(2024, 3, 1, 0, 0, 0) << RecordValues{1, 15, -15, 0, 0}
        << QByteArray("2024-03-01\t00:00:00\t1.5\t-1.5\t0.0\t0.0\r\n") << "2024-03-01 00:00:00|-1.5|1.5|0";
}

void TestDataFileRoundTrip::recordReadsBackAsWritten() {
    QFETCH(QDateTime, time);
    QFETCH(RecordValues, values);
    QFETCH(QByteArray, line);
    QFETCH(QString, shown);

    // Named after the data tag, so each row writes a fresh file and appends never pile onto an
    // earlier row's records.
    const QString path = dir_.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".KQD"));
    QVERIFY(record(path, {{time, values}}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Checks the exact bytes before the reader runs, so a formatting change in the writer fails
    // here rather than being hidden by a matching change in the reader.
    QCOMPARE(file.readAll(), line);

    RecordStore store;
    QCOMPARE(readBack(path, store), QStringList{shown});
    // The store keeps wall-clock seconds counted as if they were UTC. In a zone at UTC+1, 14:05:30
    // local is 13:05:30 UTC; adding the 3600 s offset gives the seconds of 14:05:30.
    QCOMPARE(store.seconds(0), std::optional<std::int64_t>(time.toSecsSinceEpoch() + time.offsetFromUtc()));
    // With a single record, the first and last date-time texts are both the date-time cell of that
    // row.
    QCOMPARE(store.gFirstDateTime, shown.section(u'|', 0, 0));
    QCOMPARE(store.gLastDateTime, shown.section(u'|', 0, 0));
}

void TestDataFileRoundTrip::metersAcrossMidnightReadBackFromTheirFiles() {
    // Two meters of one recording: station 3 with one decimal on daily files that change at midnight,
    // station 12 with no decimals on one file.
    const QList<QDateTime> times = {At(2024, 2, 29, 23, 59, 58), At(2024, 2, 29, 23, 59, 59),
                                    At(2024, 3, 1, 0, 0, 0), At(2024, 3, 1, 0, 0, 1)};
    for (int k = 0; k < times.size(); ++k) {
        // Station 3 with true gets one file per day, named by the record's own time, so the two
        // records before midnight land in KQ_03_20240229.KQD and the two after it in
        // KQ_03_20240301.KQD. Station 12 with false writes all four to KQ_12.KQD.
        const QString daily = kq::DataFileName(QStringLiteral("KQ"), 3, true, 0, 0, times[k]);
        // k steps SV and PV by one tenth per record: 250.0, 250.1 and so on. MV 350 writes 35.0,
        // which the list shows as 35.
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
    // These come from the last read, KQ_12.KQD, which spans both days.
    QCOMPARE(store.gFirstDateTime, QStringLiteral("2024-02-29 23:59:58"));
    QCOMPARE(store.gLastDateTime, QStringLiteral("2024-03-01 00:00:01"));
    // The seconds run on over midnight.
    store.setLabelFormat(kq::viewer::XLabelFormat::ElapsedTime);
    // Record 3 is 00:00:01, three seconds after 23:59:58, so the elapsed label does not restart at
    // midnight.
    QCOMPARE(store.selectedLabel(3), QStringLiteral("0:00:03"));
}

void TestDataFileRoundTrip::noValueShowsAsAnEmptyCell() {
    // A record whose PV has no value, among records of the recorder.
    const QString path = dir_.filePath(QStringLiteral("KQ_no_value.KQD"));
    QVERIFY(record(path, {{At(2024, 1, 2, 10, 0, 0), RecordValues{1, 250, 265, 120, 0}}}));
    // Writes a proper record, then swaps its PV field for 1E+308 and appends the line as raw text.
    // The reader must show that cell as empty and still read the records around it.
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
    // The second record's PV reads back as the store's no-value marker rather than as 1E+308.
    QCOMPARE(store.pv(1), RecordStore::kHiddenValue);
}

// A write cut short (a crash, a full disk) leaves part of the last record. Cut at every byte of it, in
// the recorder's layout and in the five-field layout of older files, the file holds only its whole
// records, whether the recorder has appended since or not; the torn line stays in the file, counted
// as skipped.
void TestDataFileRoundTrip::tornLastRecordIsNeverRead_data() {
    QTest::addColumn<QByteArray>("whole"); // the records before the last one
    QTest::addColumn<QByteArray>("cut");   // what is left of the last one
    QTest::addColumn<bool>("resumed");     // the recorder appended a record since
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("skipped");

    // whole holds two complete records, last is the complete third line, and the expected rows are
    // given for each.
    struct Layout {
        const char* name;
        QByteArray whole;
        QByteArray last;
        QStringList wholeShown;
        QString lastShown;
    };
    // The six-field recorder layout with CRLF, then older five-field files (date, time, SV, PV,
    // MV) with CRLF and with bare LF.
    const Layout layouts[] = {
        {"six fields",
         "2024-01-02\t10:00:00\t25.0\t26.0\t12.0\t0.0\r\n2024-01-02\t10:00:01\t25.1\t26.1\t12.1\t0.5\r\n",
         "2024-01-02\t10:00:02\t25.2\t26.2\t-12.2\t7.5\r\n",
         {"2024-01-02 10:00:00|26|25|12", "2024-01-02 10:00:01|26.1|25.1|12.1"},
         "2024-01-02 10:00:02|26.2|25.2|-12.2"},
        {"five fields",
         "2024-01-02\t10:00:00\t25\t26\t30\r\n2024-01-02\t10:00:01\t25\t26\t30.5\r\n",
         "2024-01-02\t10:00:02\t25.2\t26.2\t-30.9\r\n",
         {"2024-01-02 10:00:00|26|25|30", "2024-01-02 10:00:01|26|25|30.5"},
         "2024-01-02 10:00:02|26.2|25.2|-30.9"},
        {"five fields, LF only",
         "2024-01-02\t10:00:00\t25\t26\t30\n2024-01-02\t10:00:01\t25\t26\t30.5\n",
         "2024-01-02\t10:00:02\t25.2\t26.2\t30.9\n",
         {"2024-01-02 10:00:00|26|25|30", "2024-01-02 10:00:01|26|25|30.5"},
         "2024-01-02 10:00:02|26.2|25.2|30.9"},
    };
    // The resumed record {1, 253, 263, 123, 0} at 10:00:03 shows SV 25.3, PV 26.3 and MV 12.3.
    const QString appended = "2024-01-02 10:00:03|26.3|25.3|12.3";
    for (const Layout& layout : layouts) {
        // keep 0 leaves no trace of the last line and keep == size leaves it whole; both count
        // nothing as skipped. Every length in between, including one that drops only the final
        // newline, is torn and counts as one skipped line.
        for (int keep = 0; keep <= layout.last.size(); ++keep) {
            const bool torn = keep > 0 && keep < layout.last.size();
            for (const bool resumed : {false, true}) {
                QStringList shown = layout.wholeShown;
                if (keep == layout.last.size())
                    shown << layout.lastShown;
                // The resumed record must read as its own row after the torn bytes, not merged
                // into them.
                if (resumed)
                    shown << appended;
                QTest::addRow("%s, %d bytes of the last line, %s", layout.name, keep,
                              resumed ? "resumed" : "not resumed")
                    << layout.whole << layout.last.left(keep) << resumed << shown << (torn ? 1 : 0);
            }
        }
    }
}

void TestDataFileRoundTrip::tornLastRecordIsNeverRead() {
    QFETCH(QByteArray, whole);
    QFETCH(QByteArray, cut);
    QFETCH(bool, resumed);
    QFETCH(QStringList, shown);
    QFETCH(int, skipped);

    // A counter rather than the long data tag keeps one short, fresh file per row.
    const QString path = dir_.filePath(QStringLiteral("KQ_torn_%1.KQD").arg(++files_));
    // Raw bytes bypass the writer so that the file can end mid-record.
    QVERIFY(WriteFileBytes(path, whole + cut));
    if (resumed)
        QVERIFY(record(path, {{At(2024, 1, 2, 10, 0, 3), RecordValues{1, 253, 263, 123, 0}}}));
    // Appending must leave the torn bytes in place; it may not truncate or overwrite them.
    QVERIFY(ReadFileBytes(path).startsWith(whole + cut));

    RecordStore store;
    QString reason;
    ReadCounters counters;
    // The outcome is not checked here; the rows shown and the skip count carry the test.
    ReadDataFile(path, store, &reason, &counters);
    QCOMPARE(Shown(store), shown);
    QCOMPARE(counters.linesSkipped(), skipped);
}

// No widgets are used, so a core application is enough.
QTEST_GUILESS_MAIN(TestDataFileRoundTrip)
#include "tst_data_file_round_trip.moc"
