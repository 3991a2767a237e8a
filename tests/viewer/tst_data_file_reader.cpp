/*
 * Exercises ReadDataFile on files written into a temporary folder: each test writes bytes, reads
 * them into a RecordStore, and checks the outcome, the reason text, the stored records as
 * "date-time text|SV|PV|MV", the first, last and range date-time texts, the selection, and the
 * ReadCounters it fills. The rows cover field counts, line ends, numbers out of range, text
 * encodings, cut last lines, overlong lines read in pieces, paths that are no regular file, a load
 * replacing the one before, and a file that grows while it is read, handed to the reader as the
 * QFile to read through.
 */
#include "viewer/core/data_file_reader.h"
#include "viewer/core/record_store.h"

#include "tests/support/special_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using kq::viewer::ReadCounters;
using kq::viewer::ReadDataFile;
using kq::viewer::ReadOutcome;
using kq::viewer::RecordStore;

// Registered so that ReadOutcome can be a QTest data column.
Q_DECLARE_METATYPE(ReadOutcome)

class TestDataFileReader : public QObject {
    Q_OBJECT
private slots:
    void readsFixture_data();
    void readsFixture();
    void linesThatHoldNoRecordAreCounted_data();
    void linesThatHoldNoRecordAreCounted();
    void fileThatCannotBeOpened();
    void onlyARegularFileIsRead_data();
    void onlyARegularFileIsRead();
    void longFieldsAreCut();
    void longLinesAreSkippedWithoutBeingHeld();
    void oneConverterPerFile_data();
    void oneConverterPerFile();
    void newFileReplacesOld();
    void fileGrowingWhileReadIsReadAsOpened();

private:
    // Each call takes a fresh name (f1.KQD, f2.KQD, …), so writes in one test never overwrite each
    // other; the QFile closes when it goes out of scope, so all bytes are on disk before the path
    // is returned.
    QString write(const QByteArray& bytes) {
        const QString path = dir_.filePath(QStringLiteral("f%1.KQD").arg(++files_));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
    // Lives as long as the test object, so the files stay readable through every test.
    QTemporaryDir dir_;
    int files_ = 0;
};

void TestDataFileReader::readsFixture_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<ReadOutcome>("outcome");
    // One entry per record: "date-time text|SV|PV|MV".
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    // Numbers print through QString::number, so "25.0" comes back as 25.
    QTest::newRow("five fields, CR LF")
        << QByteArray("2024-01-02\t10:00:00\t25.0\t26.5\t12.3\r\n2024-01-02\t10:00:01\t25\t26\t13\r\n")
        << ReadOutcome::Loaded
        << QStringList{"2024-01-02 10:00:00|25|26.5|12.3", "2024-01-02 10:00:01|25|26|13"}
        << "2024-01-02 10:00:00"
        << "2024-01-02 10:00:01";
    // With six fields the fifth becomes MV and the sixth is not kept.
    QTest::newRow("six fields of the recorder, OUT1 as MV, LF only")
        << QByteArray("2013-11-28\t14:05:30\t250.0\t248.7\t35.2\t0.0\n2013-11-28\t14:05:31\t250.0\t248.8\t35."
                      "4\t1.5\n")
        << ReadOutcome::Loaded
        << QStringList{"2013-11-28 14:05:30|250|248.7|35.2", "2013-11-28 14:05:31|250|248.8|35.4"}
        << "2013-11-28 14:05:30"
        << "2013-11-28 14:05:31";
    // Only lines of five or six fields are records: the four- and seven-field lines and the empty
    // line leave one record.
    QTest::newRow("four and seven fields and empty lines skipped")
        << QByteArray("2024-01-02\t10:00:00\t1\t2\r\n\r\n2024-01-02\t10:00:01\t1\t2\t3\t4\t5\r\n"
                      "2024-01-02\t10:00:02\t1\t2\t3\r\n")
        << ReadOutcome::Loaded << QStringList{"2024-01-02 10:00:02|1|2|3"} << "2024-01-02 10:00:02"
        << "2024-01-02 10:00:02";
    // Only the positive 1E+308 is stored as no value; 1E+307 and -1E+308 are kept as numbers.
    QTest::newRow("1E+308 hidden, 1E+307 kept")
        << QByteArray("2024-01-02\t10:00:00\t1E+308\t1E+307\t-1E+308\r\n") << ReadOutcome::Loaded
        << QStringList{"2024-01-02 10:00:00|1e+108|1e+307|-1e+308"} << "2024-01-02 10:00:00"
        << "2024-01-02 10:00:00";
    // Values a double cannot hold, of either sign, and a 400-digit number all read as no value,
    // printed the same as the hidden 1E+308 above.
    QTest::newRow("beyond a double: no value")
        << QByteArray("2024-01-02\t10:00:00\t1E+309\t-1E+309\t" + QByteArray(400, '9') + "\r\n")
        << ReadOutcome::Loaded << QStringList{"2024-01-02 10:00:00|1e+108|1e+108|1e+108"}
        << "2024-01-02 10:00:00"
        << "2024-01-02 10:00:00";
    // A number ends at the first character that cannot continue it: "12,5" reads 12, "abc" reads
    // 0, " +7.5x" reads 7.5 after the blank and the sign.
    QTest::newRow("comma ends the number, no number reads 0, lenient blanks and signs")
        << QByteArray("2024-01-02\t10:00:00\t12,5\tabc\t +7.5x\r\n") << ReadOutcome::Loaded
        << QStringList{"2024-01-02 10:00:00|12|0|7.5"} << "2024-01-02 10:00:00"
        << "2024-01-02 10:00:00";
    // Leading blanks go from the date and the time, a trailing one stays; date and time are joined
    // by one space.
    QTest::newRow("leading blanks removed, a trailing blank kept")
        << QByteArray("  2024-01-02\t 10:00:00 \t1\t2\t3\r\n") << ReadOutcome::Loaded
        << QStringList{"2024-01-02 10:00:00 |1|2|3"} << "2024-01-02 10:00:00 "
        << "2024-01-02 10:00:00 ";
    // Short parts are not padded: the text stays as in the file, so it is kept as read.
    QTest::newRow("date and time with short parts kept as written")
        << QByteArray("2026-1-5\t7:3:9\t1\t2\t3\r\n") << ReadOutcome::Loaded
        << QStringList{"2026-1-5 7:3:9|1|2|3"} << "2026-1-5 7:3:9"
        << "2026-1-5 7:3:9";
    // Records stay in file order, while first and last are the smallest and largest texts, here
    // the second and third lines.
    QTest::newRow("out of order: file order kept, first and last by text")
        << QByteArray("2024-01-02\t12:00:00\t1\t1\t1\r\n2024-01-01\t23:00:00\t2\t2\t2\r\n"
                      "2024-01-03\t00:00:00\t3\t3\t3\r\n2024-01-02\t00:00:00\t4\t4\t4\r\n")
        << ReadOutcome::Loaded
        << QStringList{"2024-01-02 12:00:00|1|1|1", "2024-01-01 23:00:00|2|2|2", "2024-01-03 00:00:00|3|3|3",
                       "2024-01-02 00:00:00|4|4|4"}
        << "2024-01-01 23:00:00"
        << "2024-01-03 00:00:00";
    // A text that is no date-time, and February 30, are kept as read; the last is picked by text,
    // so the "abc" one sorts after those starting with digits.
    QTest::newRow("date-time texts that are no date-time are kept as read and sort as text")
        << QByteArray(
               "2024-01-02\t10:00:00\t1\t1\t1\r\nabc\t\xB0\xA1\t2\t2\t2\r\n2024-02-30\t10:00:00\t3\t3\t3\r\n")
        << ReadOutcome::Loaded
        << QStringList{"2024-01-02 10:00:00|1|1|1", QString::fromUtf8("abc \xEA\xB0\x80|2|2|2"),
                       "2024-02-30 10:00:00|3|3|3"}
        << "2024-01-02 10:00:00" << QString::fromUtf8("abc \xEA\xB0\x80");
    // The byte-order mark is not part of the first date, and non-ASCII bytes then read as UTF-8.
    QTest::newRow("UTF-8 with its mark")
        << QByteArray("\xEF\xBB\xBF"
                      "2024-01-02\t10:00:00\t1\t2\t3\r\n2024\xEB\x85\x84 3/1\t10:00:01\t4\t5\t6\r\n")
        << ReadOutcome::Loaded
        << QStringList{"2024-01-02 10:00:00|1|2|3", QString::fromUtf8("2024\xEB\x85\x84 3/1 10:00:01|4|5|6")}
        << "2024-01-02 10:00:00" << QString::fromUtf8("2024\xEB\x85\x84 3/1 10:00:01");
    // A date field that ends partway through a multibyte character comes back with one replacement
    // character in its place.
    QTest::newRow("a date ending inside a character")
        << QByteArray("2024\xB3\t10:00:00\t1\t2\t3\r\n") << ReadOutcome::Loaded
        << QStringList{QString::fromUtf8("2024\xEF\xBF\xBD 10:00:00|1|2|3")}
        << QString::fromUtf8("2024\xEF\xBF\xBD 10:00:00") << QString::fromUtf8("2024\xEF\xBF\xBD 10:00:00");
    // An empty file loads nothing: NoRecords, empty texts and a reason.
    QTest::newRow("empty file") << QByteArray() << ReadOutcome::NoRecords << QStringList{} << ""
                                << "";
    // Blanks do not separate fields, and a two-field line is no record.
    QTest::newRow("no line with five or six fields")
        << QByteArray("2024-01-02 10:00:00 1 2 3\r\nheader\tonly\r\n") << ReadOutcome::NoRecords
        << QStringList{} << ""
        << "";
}

void TestDataFileReader::readsFixture() {
    QFETCH(QByteArray, content);
    QFETCH(ReadOutcome, outcome);
    QFETCH(QStringList, records);
    QFETCH(QString, first);
    QFETCH(QString, last);

    RecordStore store;
    QString reason;
    const QString path = write(content);
    QCOMPARE(ReadDataFile(path, store, &reason), outcome);
    QCOMPARE(store.recordCount(), records.size());
    for (int k = 0; k < store.recordCount(); ++k) {
        const QString got = QStringLiteral("%1|%2|%3|%4")
                                .arg(store.dateTimeText(k), QString::number(store.sv(k)),
                                     QString::number(store.pv(k)), QString::number(store.mv(k)));
        QCOMPARE(got, records[k]);
    }
    // After a load the range spans the first and last texts, and the whole file is selected:
    // gSelFirst is 1 and gSelLast the record count, both one-based, so 0 when there are no
    // records.
    QCOMPARE(store.gFirstDateTime, first);
    QCOMPARE(store.gLastDateTime, last);
    QCOMPARE(store.gRangeStart, first);
    QCOMPARE(store.gRangeEnd, last);
    QCOMPARE(store.selectedCount(), records.size());
    QCOMPARE(store.gSelFirst, 1);
    QCOMPARE(store.gSelLast, int(records.size()));
    // A reason is given exactly when the load did not succeed.
    QCOMPARE(reason.isEmpty(), outcome == ReadOutcome::Loaded);
}

// A last line without its line end was cut while it was written: whatever it kept, it is part of a
// record, not one. The recorder ends such a line with TABs before it appends. Every line that holds
// something but no record is counted.
void TestDataFileReader::linesThatHoldNoRecordAreCounted_data() {
    // A line with no line end is never a record, whatever it holds.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("records"); // "date-time text|SV|PV|MV"
    QTest::addColumn<int>("skipped");
    const QByteArray six = "2013-11-28\t14:05:30\t250.0\t248.7\t35.2\t0.0\r\n";
    // Cut inside the sixth field, the last line holds five fields, yet it still counts as skipped
    // because it has no line end.
    QTest::newRow("six fields, then cut inside OUT1")
        << six + "2013-11-28\t14:05:31\t250.0\t241.5\t5" << QStringList{"2013-11-28 14:05:30|250|248.7|35.2"}
        << 1;
    QTest::newRow("six fields, then cut inside OUT2")
        << six + "2013-11-28\t14:05:31\t250.0\t241.5\t5.0\t1"
        << QStringList{"2013-11-28 14:05:30|250|248.7|35.2"} << 1;
    QTest::newRow("a lone line cut inside OUT1")
        << QByteArray("2013-11-28\t14:05:31\t250.0\t241.5\t5") << QStringList{} << 1;
    QTest::newRow("five fields, the last record without its line end")
        << QByteArray("2024-01-02\t10:00:00\t25.0\t26.5\t12.3\r\n2024-01-02\t10:00:01\t25\t26\t13")
        << QStringList{"2024-01-02 10:00:00|25|26.5|12.3"} << 1;
    // Each of these cut lines ends in six TABs, giving eleven fields, so they are skipped lines
    // between whole records.
    QTest::newRow("cut lines the recorder ended, among records")
        << six + "2013-11-28\t14:05:31\t250.0\t241.5\t5\t\t\t\t\t\t\r\n" + six +
               "2013-11-28\t14:05:31\t250.0\t241.5\t5.0\t1\t\t\t\t\t\t\r\n" + six
        << QStringList{"2013-11-28 14:05:30|250|248.7|35.2", "2013-11-28 14:05:30|250|248.7|35.2",
                       "2013-11-28 14:05:30|250|248.7|35.2"}
        << 2;
    // With its line end a five-field line is a record even among six-field ones, and nothing is
    // skipped.
    QTest::newRow("five fields in the middle of six are a record")
        << six + "2013-11-28\t14:05:31\t250.0\t241.5\t5\r\n" + six
        << QStringList{"2013-11-28 14:05:30|250|248.7|35.2", "2013-11-28 14:05:31|250|241.5|5",
                       "2013-11-28 14:05:30|250|248.7|35.2"}
        << 0;
    // The four-field, seven-field and "header" lines make three; the "\r\n" and "\n" blank lines
    // are not counted.
    QTest::newRow("four and seven fields and text counted, blank lines not")
        << QByteArray("2024-01-02\t10:00:00\t1\t2\r\n\r\n\n2024-01-02\t10:00:01\t1\t2\t3\t4\t5\r\n"
                      "header\r\n2024-01-02\t10:00:02\t1\t2\t3\r\n\r\n")
        << QStringList{"2024-01-02 10:00:02|1|2|3"} << 3;
}

void TestDataFileReader::linesThatHoldNoRecordAreCounted() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, records);
    QFETCH(int, skipped);
    RecordStore store;
    QString reason;
    ReadCounters counters;
    // NoRecords exactly when no record is expected.
    QCOMPARE(ReadDataFile(write(content), store, &reason, &counters),
             records.isEmpty() ? ReadOutcome::NoRecords : ReadOutcome::Loaded);
    QStringList got;
    for (int k = 0; k < store.recordCount(); ++k)
        got << QStringLiteral("%1|%2|%3|%4")
                   .arg(store.dateTimeText(k), QString::number(store.sv(k)), QString::number(store.pv(k)),
                        QString::number(store.mv(k)));
    QCOMPARE(got, records);
    QCOMPARE(counters.linesSkipped(), skipped);
}

void TestDataFileReader::fileThatCannotBeOpened() {
    // A missing file and the folder itself both fail the same way: a reason, and a store left with
    // no records, no selection and no first text.
    for (const QString& path : {dir_.filePath(QStringLiteral("missing.KQD")), dir_.path()}) {
        RecordStore store;
        QString reason;
        QCOMPARE(ReadDataFile(path, store, &reason), ReadOutcome::CannotRead);
        QVERIFY(!reason.isEmpty());
        QCOMPARE(store.recordCount(), 0);
        QCOMPARE(store.selectedCount(), 0);
        QVERIFY(store.gFirstDateTime.isEmpty());
    }
}

// A FIFO chosen as the data file would never end the load (nor start it), a device would grow the
// store without end: each is refused with what it is, and the store stays empty.
void TestDataFileReader::onlyARegularFileIsRead_data() {
    // Placed and PlaceAt come from special_files.h; the test goes on only when PlaceAt reports it
    // placed the row's kind of file at the path.
    QTest::addColumn<Placed>("placed");
    QTest::addColumn<QString>("reason");
    QTest::newRow("link to a device")
        << Placed::DeviceLink << "The file cannot be read: the path is a device, not a regular file";
    QTest::newRow("FIFO") << Placed::Fifo
                          << "The file cannot be read: the path is a FIFO, not a regular file";
    QTest::newRow("folder") << Placed::Folder
                            << "The file cannot be read: the path is a folder, not a regular file";
}

void TestDataFileReader::onlyARegularFileIsRead() {
    QFETCH(Placed, placed);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    // A folder of its own, so the special file goes away with it at the end of the row.
    const QString path = dir.filePath("KQ_01.KQD");
    QVERIFY(PlaceAt(placed, path, dir.path()));
    RecordStore store;
    QString told;
    QCOMPARE(ReadDataFile(path, store, &told), ReadOutcome::CannotRead);
    // The reason must match word for word, naming what kind of path was found.
    QCOMPARE(told, reason);
    QCOMPARE(store.recordCount(), 0);
}

void TestDataFileReader::newFileReplacesOld() {
    RecordStore store;
    QString reason;
    ReadDataFile(write("2024-01-02\t10:00:00\t1\t2\t3\r\n2024-01-02\t10:00:01\t1\t2\t3\r\n"), store, &reason);
    // Narrows the range to the second record, so the next load must replace a selection that no
    // longer spans the whole file.
    store.gRangeStart = QStringLiteral("2024-01-02 10:00:01");
    QVERIFY(store.applyRange());

    QCOMPARE(ReadDataFile(write("2025-05-05\t05:05:05\t9\t8\t7\r\n"), store, &reason), ReadOutcome::Loaded);
    QCOMPARE(store.recordCount(), 1);
    QCOMPARE(store.selectedCount(), 1);
    QCOMPARE(store.selectedPV(0), 8.0);
    // The range now starts at the new file's only text, not the one set before.
    QCOMPARE(store.gRangeStart, QStringLiteral("2025-05-05 05:05:05"));

    // A file without records leaves nothing of the one before.
    QCOMPARE(ReadDataFile(write("nothing\r\n"), store, &reason), ReadOutcome::NoRecords);
    QCOMPARE(store.recordCount(), 0);
    QCOMPARE(store.selectedCount(), 0);
    QVERIFY(store.gRangeStart.isEmpty());
}

// Fields are cut by characters, not bytes: 1,500 two-byte characters become 32 characters (64
// bytes), and 1,000 letters become 32.
void TestDataFileReader::longFieldsAreCut() {
    // A date of 1,500 two-byte characters (U+AC00 in code page 949) and a time of 1,000 letters.
    const QByteArray line =
        QByteArray("\xB0\xA1").repeated(1500) + "\t" + QByteArray(1000, 't') + "\t1\t2\t3\r\n";
    RecordStore store;
    QString reason;
    QCOMPARE(ReadDataFile(write(line + line), store, &reason), ReadOutcome::Loaded);
    QCOMPARE(store.recordCount(), 2);
    const QString expected = QString(32, QChar(0xAC00)) + u' ' + QString(32, u't');
    QCOMPARE(store.dateTimeText(0), expected);
    // The second line, read after a cut one, must have the same text and its values intact.
    QCOMPARE(store.selectedLabel(1), expected);
    QCOMPARE(store.gFirstDateTime, expected);
    QCOMPARE(store.pv(1), 2.0);
}

void TestDataFileReader::longLinesAreSkippedWithoutBeingHeld() {
    QByteArray content;
    // Short records up to just before the first MiB, so that the next record straddles a piece
    // boundary of the reader; it is long, but short enough to be kept.
    int records = 0;
    // Each record is 27 bytes, so the loop stops at 38,800 records and 1,047,600 bytes, 976 bytes
    // short of 1 MiB.
    while (content.size() < (1 << 20) - 1000) {
        content += "2024-01-02\t10:00:00\t1\t2\t3\r\n";
        ++records;
    }
    // About 4 KB with a date of 4,000 d's: kept, its date cut to 32 characters.
    content += QByteArray(4000, 'd') + "\t10:00:01\t4\t5\t6\r\n";
    ++records;
    // About 5 KB: skipped, so the limit on a kept line lies between these two lengths.
    content += "2024-01-02\t10:00:02" + QByteArray(5000, ' ') + "\t1\t2\t3\r\n"; // just too long
    // A 30 MiB line, far larger than the 2 MiB the buffer may reach.
    content += "2024-01-02" + QByteArray(30 << 20, '2') + "\t10:00:03\t1\t2\t3\r\n";
    content += "2024-01-03\t10:00:04\t7\t8\t9\n";
    ++records;
    // 5 MiB with no line end at the close of the file: skipped as long, not kept as a record.
    content += "2024-01-04\t10:00:05\t1\t2\t" + QByteArray(5 << 20, '3'); // no final line break

    RecordStore store;
    QString reason;
    ReadCounters counters;
    QCOMPARE(ReadDataFile(write(content), store, &reason, &counters), ReadOutcome::Loaded);
    QCOMPARE(store.recordCount(), records);
    QCOMPARE(store.dateTimeText(records - 2), QString(32, u'd') + QStringLiteral(" 10:00:01"));
    QCOMPARE(store.pv(records - 2), 5.0);
    QCOMPARE(store.dateTimeText(records - 1), QStringLiteral("2024-01-03 10:00:04"));
    QCOMPARE(store.mv(records - 1), 9.0);
    QCOMPARE(store.gFirstDateTime, QStringLiteral("2024-01-02 10:00:00"));
    // The 5 KB, 30 MiB and final 5 MiB lines; linesSkipped() counts them too, and nothing else.
    QCOMPARE(counters.longLinesSkipped, 3);
    QCOMPARE(counters.linesSkipped(), 3);
    // Equal to the file size: each byte was read once, with no second pass over a long line.
    QCOMPARE(counters.bytesRead, std::size_t(content.size())); // read once
    // The reader's buffer stays within 2 MiB although one line is 30 MiB.
    QVERIFY2(counters.peakBufferBytes <= (2u << 20), qPrintable(QString::number(counters.peakBufferBytes)));
}

void TestDataFileReader::oneConverterPerFile_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("openings");
    // A date with non-ASCII bytes needs a converter; the expected text is its decoded form.
    QTest::newRow("Korean date") << QByteArray("2024\xB3\xE2 3/1\t10:00:00\t1\t2\t3\r\n")
                                 << QString::fromUtf8("2024\xEB\x85\x84 3/1 10:00:00") << 1;
    QTest::newRow("Korean time") << QByteArray("2024/03/01\t10\xBD\xC3\t1\t2\t3\r\n")
                                 << QString::fromUtf8("2024/03/01 10\xEC\x8B\x9C") << 1;
    // ASCII-only lines, in either form, open no converter.
    QTest::newRow("ASCII in another form: none")
        << QByteArray("2024/03/01\t10:00:00\t1\t2\t3\r\n") << "2024/03/01 10:00:00" << 0;
    QTest::newRow("usual form: none")
        << QByteArray("2024-03-01\t10:00:00\t1\t2\t3\r\n") << "2024-03-01 10:00:00" << 0;
}

void TestDataFileReader::oneConverterPerFile() {
    QFETCH(QByteArray, line);
    QFETCH(QString, text);
    QFETCH(int, openings);
    RecordStore store;
    QString reason;
    ReadCounters counters;
    // 2,000 identical lines: the converter count must be per file, not per line.
    QCOMPARE(ReadDataFile(write(line.repeated(2000)), store, &reason, &counters), ReadOutcome::Loaded);
    QCOMPARE(store.recordCount(), 2000);
    QCOMPARE(store.dateTimeText(0), text);
    QCOMPARE(store.dateTimeText(1999), text);
    QCOMPARE(counters.decoderOpenings, openings);
}

namespace {

// A file that grows by a record after each read from it, as one a recorder writes on while it is read
// (or a link to one that never ends); it stops after 100 records, so that a reader that follows it still
// comes to an end.
class GrowingFile : public QFile {
public:
    // path_ is used only to append; the reading itself goes through the base QFile.
    explicit GrowingFile(const QString& path) : path_(path) {}
    // How many records have been appended; it stops at 100.
    int appended = 0;

protected:
    // Reads first, then appends through a second QFile on the same path, so the bytes returned
    // were in the file before this growth.
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 got = QFile::readData(data, maxSize);
        QFile tail(path_);
        if (appended < 100 && tail.open(QIODevice::Append) &&
            tail.write("2024-01-02\t11:00:00\t7\t8\t9\r\n") > 0)
            ++appended;
        return got;
    }

private:
    QString path_;
};

} // namespace

void TestDataFileReader::fileGrowingWhileReadIsReadAsOpened() {
    const QByteArray content = "2024-01-02\t10:00:00\t1\t2\t3\r\n2024-01-02\t10:00:01\t4\t5\t6\r\n";
    const QString path = write(content);
    GrowingFile file(path);
    RecordStore store;
    QString reason;
    ReadCounters counters;
    // The file object is passed in, so the reader reads through GrowingFile; only the bytes
    // present when it was opened are read, giving two records and a last text of 10:00:01, not the
    // appended 11:00:00.
    QCOMPARE(ReadDataFile(path, store, &reason, &counters, &file), ReadOutcome::Loaded);
    QVERIFY(file.appended > 0); // it did grow while it was read
    QCOMPARE(counters.bytesRead, std::size_t(content.size()));
    QCOMPARE(store.recordCount(), 2);
    QCOMPARE(store.gLastDateTime, QStringLiteral("2024-01-02 10:00:01"));
}

// No GUI is needed: only files and the store are tested.
QTEST_GUILESS_MAIN(TestDataFileReader)
#include "tst_data_file_reader.moc"
