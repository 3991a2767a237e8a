/*
 * Tests the viewer's exporters: the fixed-width text file, the workbook, the bitmap saver and the
 * background runner. Records go into a RecordStore through fixture helpers and are written to a
 * temporary folder. The output is then read back as bytes or, for workbooks, through a python3
 * script using openpyxl whose JSON output is compared. Failure cases check the exact error text,
 * that an old file keeps its contents, and that nothing else in the folder is added or changed.
 * Workbook read-backs skip when python3 or openpyxl is absent.
 */
#include "export_fixture.h"

#include "viewer/core/background_export.h"
#include "viewer/core/export_path.h"
#include "viewer/core/text_export.h"
#include "viewer/core/value_text.h"
#include "viewer/core/workbook_export.h"
#include "viewer/ui/bitmap_export.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <clocale>
#include <cstdio>

using namespace kq::viewer;

namespace {

// The small fixture of the text export: a no-value point, values of 10 and more characters, a value
// with minus zero and a date-time kept as read in Korean.
const QList<FixtureRecord> kFixture{
    {"2024-01-02 10:00:00", 25, 26.5, 12.3},
    {"2024-01-02 10:00:30", 25, RecordStore::kHiddenValue, 1234567.89},
    {"2024-01-02 11:01:02", -0.5, 1234.567891, 12345678901234567.0},
    {QString::fromUtf8("2024-01-02 오전"), -0.0, 0.1 + 0.2, 1e-5},
};

// Expected first line of every text export; like every line, it ends in CR LF, and the PV, SV and
// MV heads are padded to 10 characters like the values beneath them.
const QByteArray kHead = "Date/Time           PV        SV        MV        \r\n";
// The values of the fixture's lines, after the label and its blank.
const QByteArray kValues[] = {
    "26.5      25        12.3      \r\n",
    "1E+108    25        1234567.89 \r\n",
    "1234.567891 -0.5      1.23456789012346E+16 \r\n",
    "0.3       0         1E-05     \r\n",
};

// On an open failure this returns the marker "<missing>" rather than empty bytes, so a comparison
// fails with a readable difference.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The QVERIFY fails the running test when the file cannot be opened for writing; existing contents
// are truncated.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

using Writer = bool (*)(const RecordStore&, const QString&, QString*);

// One interpreter path serves both the openpyxl probe and the workbook read-back.
const QString kPython = QStringLiteral("/usr/bin/python3");

// Why workbooks cannot be read back here; empty when they can.
QString WorkbookReaderMissing() {
    // A missing interpreter is reported before the module probe, which would otherwise fail to
    // start the process at all.
    if (!QFileInfo::exists(kPython))
        return QStringLiteral("/usr/bin/python3 is missing: the workbook cannot be read back");
    // A nonzero exit of the import means the module cannot be loaded.
    if (QProcess::execute(kPython, {"-c", "import openpyxl"}) != 0)
        return QStringLiteral("openpyxl is missing for /usr/bin/python3: the workbook cannot be read back");
    return QString();
}

// What a python script given the workbook's path prints as JSON; null when it fails.
QJsonDocument ReadBackWorkbook(const char* script, const QString& path) {
    // The script reads the workbook path from sys.argv[1], the argument after the script text.
    QProcess process;
    process.start(kPython, {"-c", script, path});
    // A run over 60 seconds or a nonzero exit gives a null document; its array() and object() are
    // empty, so the comparisons that follow fail rather than pass.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QJsonDocument();
    return QJsonDocument::fromJson(process.readAllStandardOutput());
}

} // namespace

// Registers the function-pointer type so a writer can be a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(Writer)

class TestExports : public QObject {
    Q_OBJECT
private slots:
    void valueTexts_data();
    void valueTexts();
    void padding_data();
    void padding();
    void extensions_data();
    void extensions();
    void textFileBytes_data();
    void textFileBytes();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void exportRefusesWhatIsNotARegularFile_data();
    void exportRefusesWhatIsNotARegularFile();
    void workbookReadBack();
    void workbookWithoutRecordsHasHeadSheet();
    void narrowedSelectionOnly();
    void workbookNumbersIgnoreTheLocale();
    void backgroundExportReportsOnStartingThread();
};

// The rows pin ValueText's rules: whole numbers print with no decimal point and values keep at
// most 15 significant digits. Exponent form is used from 1E+15 up and below 0.0001, with at least
// two exponent digits. Minus zero prints as 0, and the hidden value prints as 1E+108.
void TestExports::valueTexts_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // 0.1 + 0.2 is 0.30000000000000004 in double; rounding to 15 digits gives 0.3.
    QTest::newRow("whole") << 25.0 << "25";
    QTest::newRow("decimals") << 26.5 << "26.5";
    QTest::newRow("negative") << -1234.5 << "-1234.5";
    QTest::newRow("15 digits") << 0.1 + 0.2 << "0.3";
    QTest::newRow("minus zero") << -0.0 << "0";
    QTest::newRow("no value") << RecordStore::kHiddenValue << "1E+108";
    QTest::newRow("largest plain") << 123456789012345.0 << "123456789012345";
    QTest::newRow("exponent from 1E+15") << 1e15 << "1E+15";
    QTest::newRow("rounded to 15 digits") << 12345678901234567.0 << "1.23456789012346E+16";
    QTest::newRow("small plain") << 0.0001 << "0.0001";
    QTest::newRow("small exponent") << 1e-5 << "1E-05";
    QTest::newRow("longest") << -1.2345678901234567e-300 << "-1.23456789012346E-300";
}

// Each row compares ValueText's output for the value with the expected text exactly.
void TestExports::valueTexts() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(ValueText(value), text);
}

// A value text is padded with blanks to 10 characters; one of 10 or more is kept whole and followed by
// one blank.
void TestExports::padding_data() {
    QTest::addColumn<double>("pv");
    QTest::addColumn<QByteArray>("padded");
    // Worked widths: "25" gets 8 blanks, a 9-digit value gets 1 blank (10 in all), and a 10-digit
    // value gets 1 blank (11 in all).
    QTest::newRow("short") << 25.0 << QByteArray("25        ");
    QTest::newRow("nine") << 123456789.0 << QByteArray("123456789 ");
    QTest::newRow("ten gets a blank") << 1234567890.0 << QByteArray("1234567890 ");
    QTest::newRow("longer kept whole") << 12345678901234567.0 << QByteArray("1.23456789012346E+16 ");
}

// FillStore's numbers are given in SV, PV, MV order, so pv goes under PV and the two zeros fill SV
// and MV; the line is the label, one blank, the padded PV, then the two padded zeros.
void TestExports::padding() {
    QFETCH(double, pv);
    QFETCH(QByteArray, padded);
    RecordStore store;
    FillStore(store, {{"2024-01-02 10:00:00", 0, pv, 0}});
    QTemporaryDir dir;
    const QString path = dir.filePath("out.TXT");
    QString error;
    QVERIFY2(ExportToText(store, path, &error), qPrintable(error));
    QCOMPARE(ReadAll(path), kHead + "2024-01-02 10:00:00 " + padded + "0         0         \r\n");
}

// The rows show that the extension is added unless the chosen name already ends with it in any
// letter case; any other ending (.KQD, .xls) is kept, and the extension is appended after it.
void TestExports::extensions_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("path");
    QTest::newRow("none") << "/d/data" << QString(".TXT") << "/d/data.TXT";
    QTest::newRow("capitals") << "/d/data.TXT" << QString(".TXT") << "/d/data.TXT";
    QTest::newRow("small letters") << "/d/data.txt" << QString(".TXT") << "/d/data.txt";
    QTest::newRow("other") << "/d/data.KQD" << QString(".TXT") << "/d/data.KQD.TXT";
    QTest::newRow("workbook") << "/d/book" << QString(".XLSX") << "/d/book.XLSX";
    QTest::newRow("workbook small") << "/d/book.xlsx" << QString(".XLSX") << "/d/book.xlsx";
    QTest::newRow("old workbook name") << "/d/book.xls" << QString(".XLSX") << "/d/book.xls.XLSX";
}

void TestExports::extensions() {
    QFETCH(QString, chosen);
    QFETCH(QString, extension);
    QFETCH(QString, path);
    QCOMPARE(WithExportExtension(chosen, extension), path);
}

// One row per label format; each gives the four labels expected for the fixture's records, as
// bytes.
void TestExports::textFileBytes_data() {
    QTest::addColumn<XLabelFormat>("format");
    QTest::addColumn<QByteArrayList>("labels");
    // The Korean label is written in code page 949.
    QTest::newRow("date/time") << XLabelFormat::DateTime
                               << QByteArrayList{"2024-01-02 10:00:00", "2024-01-02 10:00:30",
                                                 "2024-01-02 11:01:02", "2024-01-02 \xbf\xc0\xc0\xfc"};
    // The Time format drops the date; the label that was kept as read is written as in the
    // date/time row, without its date part.
    QTest::newRow("time") << XLabelFormat::Time
                          << QByteArrayList{"10:00:00", "10:00:30", "11:01:02", "\xbf\xc0\xc0\xfc"};
    // The record kept as read has no time to measure from.
    QTest::newRow("elapsed time") << XLabelFormat::ElapsedTime
                                  << QByteArrayList{"0", "0:00:30", "1:01:02", ""};
}

// The same fixture is written under each label format; only the labels differ, while the values
// follow kValues line by line.
void TestExports::textFileBytes() {
    QFETCH(XLabelFormat, format);
    QFETCH(QByteArrayList, labels);
    RecordStore store;
    FillStore(store, kFixture);
    store.setLabelFormat(format);
    QTemporaryDir dir;
    const QString path = dir.filePath("out.TXT");
    QString error;
    QVERIFY2(ExportToText(store, path, &error), qPrintable(error));

    QByteArray expected = kHead;
    // Each line is the label, one blank and that record's padded values, after the head line.
    for (int i = 0; i < labels.size(); ++i)
        expected += labels[i] + ' ' + kValues[i];
    QCOMPARE(ReadAll(path), expected);
}

// Each row gives a writer, whether the target already exists under a size limit, the record count,
// the byte limit and the expected error text.
void TestExports::failedWriteKeepsOldFile_data() {
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<bool>("diskFull");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("limitBytes");
    QTest::addColumn<QString>("reason");
    // Far more than the limit in either format, and a text small enough to sit whole in a write buffer.
    // The size limit that stands in for a full disk fails a write with EFBIG where a full disk gives
    // ENOSPC: either way the message is the system's text for it.
    QTest::newRow("text, no such folder")
        << Writer(&ExportToText) << false << 20000 << 16 * 1024 << "the folder %1 does not exist";
    // 20000 records exceed 16 KiB in either format, so the limit is hit during the write.
    QTest::newRow("text, disk full") << Writer(&ExportToText) << true << 20000 << 16 * 1024
                                     << "File too large";
    // 100 records under a 2 KiB limit fail only when the buffered text is flushed at the end,
    // which is the case this row covers.
    QTest::newRow("text, disk full at the end")
        << Writer(&ExportToText) << true << 100 << 2 * 1024 << "File too large";
    QTest::newRow("workbook, no such folder")
        << Writer(&ExportToExcel) << false << 20000 << 16 * 1024 << "the folder %1 does not exist";
    QTest::newRow("workbook, disk full")
        << Writer(&ExportToExcel) << true << 20000 << 16 * 1024 << "File too large";
}

// Either the write fails under a file-size limit over an existing file, or it targets a folder
// that does not exist. In both cases it must return false with the expected error and leave the
// folder as it was.
void TestExports::failedWriteKeepsOldFile() {
    QFETCH(Writer, writer);
    QFETCH(bool, diskFull);
    QFETCH(int, records);
    QFETCH(int, limitBytes);
    QFETCH(QString, reason);
    RecordStore store;
    FillSeconds(store, records);
    QTemporaryDir dir;
    // A disk-full row writes over an existing file named old; a no-such-folder row aims inside
    // missing/, which is never made.
    const QString path = diskFull ? dir.filePath("old") : dir.filePath("missing/old");
    if (diskFull)
        WriteAll(path, "old contents\r\n");

    QString error;
    bool written;
    {
        // The scope limits the FileSizeLimit object's lifetime to the writer call, before the
        // checks read the folder.
        FileSizeLimit limit{rlim_t(limitBytes)};
        written = writer(store, path, &error);
    }
    QVERIFY(!written);
    // For the missing folder, %1 is replaced by that folder's path; disk-full rows expect the
    // system's text unchanged.
    QCOMPARE(error, diskFull ? reason : reason.arg(dir.filePath("missing")));
    if (diskFull)
        QCOMPARE(ReadAll(path), QByteArray("old contents\r\n"));
    // Nothing is left behind beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             diskFull ? QStringList{"old"} : QStringList{});
}

namespace {

// Gives SaveBitmap the Writer signature so the bitmap saver joins the same table; the records are
// ignored and a 4 by 4 white image is saved.
bool ExportToBitmap(const RecordStore&, const QString& path, QString* error) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    return kq::viewer::SaveBitmap(image, path, error);
}

} // namespace

// The operator picks any path: a link there (to a device, or to a file elsewhere), a FIFO or a folder
// is refused with the reason and left as it was, never replaced nor written through.
void TestExports::exportRefusesWhatIsNotARegularFile_data() {
    // Every writer is crossed with every kind of thing placed at the path: 3 writers by 4 places
    // gives 12 rows, named such as "text, FIFO".
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<Placed>("placed");
    const QList<QPair<const char*, Writer>> writers{
        {"text", &ExportToText}, {"workbook", &ExportToExcel}, {"bitmap", &ExportToBitmap}};
    const QList<QPair<const char*, Placed>> places{{"link to a device", Placed::DeviceLink},
                                                   {"link to a file elsewhere", Placed::OutsideLink},
                                                   {"FIFO", Placed::Fifo},
                                                   {"folder", Placed::Folder}};
    for (const auto& [name, writer] : writers) {
        for (const auto& [place, placed] : places)
            QTest::addRow("%s, %s", name, place) << writer << placed;
    }
}

// The store holds ten records, so each writer has data to write when it is refused.
void TestExports::exportRefusesWhatIsNotARegularFile() {
    QFETCH(Writer, writer);
    QFETCH(Placed, placed);
    RecordStore store;
    FillSeconds(store, 10);
    QTemporaryDir dir;
    // The aside folder is made first and handed to PlaceAt along with the target path.
    QVERIFY(QDir(dir.path()).mkdir("aside"));
    const QString path = dir.filePath("export.txt");
    QVERIFY(PlaceAt(placed, path, dir.filePath("aside")));
    // The tree is listed before the attempt and compared after it, so a write through a link or a
    // replaced entry shows as a difference.
    const QStringList before = TreeState(dir.path());
    QString error;
    QVERIFY(!writer(store, path, &error));
    // The refusal text must equal exactly what RefusalOf gives for that kind of place.
    QCOMPARE(error, RefusalOf(placed));
    QCOMPARE(TreeState(dir.path()), before);
}

// Writes 130000 records as elapsed-time labels, reads the workbook back and checks each sheet's
// name, head row, record count and first and last rows.
void TestExports::workbookReadBack() {
    const QString missing = WorkbookReaderMissing();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));

    RecordStore store;
    FillSeconds(store, 130000, 60000);               // the no-value point opens the second sheet
    store.setLabelFormat(XLabelFormat::ElapsedTime); // labels that look like numbers stay texts
    QTemporaryDir dir;
    const QString path = dir.filePath("book.XLSX");
    QString error;
    QVERIFY2(ExportToExcel(store, path, &error), qPrintable(error));

    // For each sheet, the script prints its title, head row, record count (rows minus the head)
    // and the repr of its first and last record. Texts therefore carry quotes and numbers do not.
    const char* script = R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1], read_only=True)
sheets = []
for sheet in book.worksheets:
    rows = list(sheet.iter_rows(values_only=True))
    sheets.append({"name": sheet.title, "head": list(rows[0]), "records": len(rows) - 1,
                   "first": [repr(v) for v in rows[1]], "last": [repr(v) for v in rows[-1]]})
print(json.dumps(sheets))
)";
    // A null document from a failed read gives an empty array, so the size check fails there.
    const QJsonArray sheets = ReadBackWorkbook(script, path).array();
    QCOMPARE(sheets.size(), 3);
    struct Expected {
        const char* name;
        int records;
        QStringList first, last;
    };
    // As the rows show, FillSeconds gives record i a PV of i, an SV of i/2 and an MV of -i, and
    // each sheet holds 60000 records. Record 59999 is 16:39:59 elapsed (57600 + 2340 + 59 s);
    // record 60000, the hidden point, opens Data2 with PV 1e+108. Data3 holds records
    // 120000..129999, the last being 36:06:39.
    const Expected expected[] = {
        {"Data1", 60000, {"'0'", "0", "0", "0"}, {"'16:39:59'", "59999", "29999.5", "-59999"}},
        {"Data2",
         60000,
         {"'16:40:00'", "1e+108", "30000", "-60000"},
         {"'33:19:59'", "119999", "59999.5", "-119999"}},
        {"Data3",
         10000,
         {"'33:20:00'", "120000", "60000", "-120000"},
         {"'36:06:39'", "129999", "64999.5", "-129999"}},
    };
    for (int k = 0; k < 3; ++k) {
        const QJsonObject sheet = sheets[k].toObject();
        QCOMPARE(sheet["name"].toString(), QString::fromLatin1(expected[k].name));
        QCOMPARE(sheet["head"].toArray().toVariantList(), (QVariantList{"Date/Time", "PV", "SV", "MV"}));
        QCOMPARE(sheet["records"].toInt(), expected[k].records);
        // QVariant of a QStringList converts to a QVariantList of strings, matching the JSON
        // array's variants.
        QCOMPARE(sheet["first"].toArray().toVariantList(), QVariant(expected[k].first).toList());
        QCOMPARE(sheet["last"].toArray().toVariantList(), QVariant(expected[k].last).toList());
    }
}

// With no records the workbook still has a head sheet. The bytes show a zip package with a sheet1
// entry and no sheet2.
void TestExports::workbookWithoutRecordsHasHeadSheet() {
    RecordStore store;
    QTemporaryDir dir;
    const QString path = dir.filePath("empty.XLSX");
    QString error;
    QVERIFY2(ExportToExcel(store, path, &error), qPrintable(error));
    const QByteArray bytes = ReadAll(path);
    QVERIFY(bytes.startsWith("PK\x03\x04")); // a zip package, as every .xlsx is
    QVERIFY(bytes.contains("xl/worksheets/sheet1.xml"));
    QVERIFY(!bytes.contains("xl/worksheets/sheet2.xml"));
}

// After a range was applied both exports write the shown records, not every record of the file.
void TestExports::narrowedSelectionOnly() {
    // Ten records one second apart from 2024-01-02 00:00:00; the range 00:00:03..00:00:05 keeps
    // records 3, 4 and 5.
    RecordStore store;
    FillSeconds(store, 10);
    store.gRangeStart = QStringLiteral("2024-01-02 00:00:03");
    store.gRangeEnd = QStringLiteral("2024-01-02 00:00:05");
    QVERIFY(store.applyRange());
    QTemporaryDir dir;
    QString error;

    const QString text = dir.filePath("range.TXT");
    QVERIFY2(ExportToText(store, text, &error), qPrintable(error));
    // Each line is PV = index, SV = half of it and MV = minus it, padded as in every text export.
    QCOMPARE(ReadAll(text), kHead + "2024-01-02 00:00:03 3         1.5       -3        \r\n"
                                    "2024-01-02 00:00:04 4         2         -4        \r\n"
                                    "2024-01-02 00:00:05 5         2.5       -5        \r\n");

    const QString missing = WorkbookReaderMissing();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    const QString book = dir.filePath("range.XLSX");
    QVERIFY2(ExportToExcel(store, book, &error), qPrintable(error));
    // Dumps every row of every sheet as reprs, keyed by sheet title, so the head row and the three
    // records are compared whole.
    const char* script = R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1], read_only=True)
print(json.dumps({sheet.title: [[repr(v) for v in row] for row in sheet.iter_rows(values_only=True)]
                  for sheet in book.worksheets}))
)";
    const QJsonObject expected{{"Data1", QJsonArray{QJsonArray{"'Date/Time'", "'PV'", "'SV'", "'MV'"},
                                                    QJsonArray{"'2024-01-02 00:00:03'", "3", "1.5", "-3"},
                                                    QJsonArray{"'2024-01-02 00:00:04'", "4", "2", "-4"},
                                                    QJsonArray{"'2024-01-02 00:00:05'", "5", "2.5", "-5"}}}};
    QCOMPARE(ReadBackWorkbook(script, book).object(), expected);
}

// Builds a locale whose decimal point is a comma, sets it for LC_NUMERIC and checks that the
// workbook's numeric cells still use a point.
void TestExports::workbookNumbersIgnoreTheLocale() {
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!QFileInfo::exists(python))
        QSKIP("/usr/bin/python3 is missing: the workbook cannot be unpacked");
    // A locale whose decimal point is a comma, made here: none but C may be installed.
    QTemporaryDir dir;
    // The definition holds only LC_NUMERIC; localedef compiles it into dir/xx_COMMA, and LOCPATH
    // makes setlocale look in dir.
    WriteAll(dir.filePath("comma"), "LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"\"\n"
                                    "grouping -1\nEND LC_NUMERIC\n");
    QProcess::execute("localedef",
                      {"-c", "-i", dir.filePath("comma"), "-f", "ANSI_X3.4-1968", dir.filePath("xx_COMMA")});
    qputenv("LOCPATH", dir.path().toLocal8Bit());
    // Its destructor puts back the C numeric locale and clears LOCPATH when the function returns,
    // which includes a QSKIP or a failed check.
    struct RestoreLocale {
        ~RestoreLocale() {
            std::setlocale(LC_NUMERIC, "C");
            qunsetenv("LOCPATH");
        }
    } restore;
    // If setlocale fails, decimal stays empty; if it succeeds, 0.5 prints as "0,5". Only then is
    // the locale proven to be in force.
    char decimal[8] = "";
    if (std::setlocale(LC_NUMERIC, "xx_COMMA"))
        std::snprintf(decimal, sizeof decimal, "%.1f", 0.5);
    if (QByteArray(decimal) != "0,5")
        QSKIP("no locale with a decimal comma could be made (localedef)");

    RecordStore store;
    FillStore(store, {{"2024-01-02 10:00:00", 25, 26.5, 12.3}});
    const QString path = dir.filePath("book.XLSX");
    QString error;
    QVERIFY2(ExportToExcel(store, path, &error), qPrintable(error));
    // Reads the raw sheet XML from the zip package, so the numbers are checked as written rather
    // than as a reader parses them.
    QProcess unzip;
    unzip.start(python,
                {"-c",
                 "import sys, zipfile; "
                 "sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read('xl/worksheets/sheet1.xml').decode())",
                 path});
    QVERIFY(unzip.waitForFinished(30000));
    const QByteArray sheet = unzip.readAllStandardOutput();
    // 26.5 and 12.3 must appear as value elements with a point; on failure the whole sheet XML is
    // printed.
    QVERIFY2(sheet.contains("<v>26.5</v>") && sheet.contains("<v>12.3</v>"), sheet.constData());
}

// Runs a failing job and then a succeeding one through BackgroundExport. It checks that the job
// runs on another thread, that the report comes back on this thread, and that only one job runs at
// a time.
void TestExports::backgroundExportReportsOnStartingThread() {
    BackgroundExport exporter;
    QThread* worker = nullptr;
    QList<std::pair<bool, QString>> outcomes;
    QThread* reportedOn = nullptr;
    const auto done = [&](bool ok, const QString& error) {
        outcomes.append({ok, error});
        reportedOn = QThread::currentThread();
    };
    // The job writes "disk full" into the error and returns false; worker records the thread it
    // ran on.
    QVERIFY(exporter.start(
        [&](QString* error) {
            worker = QThread::currentThread();
            *error = "disk full";
            return false;
        },
        done));
    QVERIFY(exporter.isRunning());
    // A second start while one runs returns false and its callback never fires, as outcomes later
    // holds one entry.
    QVERIFY(!exporter.start([](QString*) { return true; }, done)); // one at a time
    // QTRY_VERIFY spins the event loop, which lets the report posted back to this thread be
    // delivered.
    QTRY_VERIFY(!exporter.isRunning());
    QCOMPARE(outcomes, (QList<std::pair<bool, QString>>{{false, "disk full"}}));
    QVERIFY(worker != QThread::currentThread());
    QCOMPARE(reportedOn, QThread::currentThread());

    // Once the first job is done a new start is accepted, and a success reports true with an empty
    // error.
    QVERIFY(exporter.start([](QString*) { return true; }, done));
    QTRY_COMPARE(outcomes.size(), 2);
    QCOMPARE(outcomes.last(), (std::pair<bool, QString>{true, QString()}));
}

QTEST_GUILESS_MAIN(TestExports)
#include "tst_exports.moc"
