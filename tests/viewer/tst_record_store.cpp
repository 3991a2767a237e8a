/*
 * Checks the viewer's record store, its calendar helpers and the readout formatter with Qt Test
 * data-driven cases. Fill loads each date-time text through ParseDateTime into a RecordStore and
 * numbers the records from 1 as their PV, so the selected PVs show which records a range took.
 * Range tests set gRangeStart and gRangeEnd, call applyRange and read the selection back through
 * selectedCount, selectedPV and selectedLabel, or through the gSel fields. Label tests switch
 * setLabelFormat on an existing selection. Fill always ends with finishLoad before any test
 * queries the store.
 */
#include "viewer/core/date_time_text.h"
#include "viewer/core/readout_format.h"
#include "viewer/core/record_store.h"

#include <QtTest>

using namespace kq::viewer;

namespace {

// A store holding records at the given date-time texts, the record number (1-based) as PV.
void Fill(RecordStore& store, const QStringList& texts) {
    // Clearing first means a store refilled within one test holds only the new texts.
    store.clear();
    int number = 0;
    for (const QString& text : texts) {
        ++number;
        // An empty optional means the text did not convert.
        const auto seconds = ParseDateTime(text);
        // The raw text is passed only when it fails to convert or does not format back to itself:
        // " 2024-3-1  9:05:07 " keeps its text, while "2024-01-02 10:00:00" passes an empty view.
        // The record number goes in the slot the helper comment names as PV, and the zeros fill
        // the other values.
        store.append(seconds, seconds && FormatDateTime(*seconds) == text ? QStringView() : QStringView(text),
                     0, number, 0);
    }
    store.finishLoad();
}

// Collects the labels in selection order, in whatever label format the store currently uses.
QStringList Labels(const RecordStore& store) {
    QStringList labels;
    for (int i = 0; i < store.selectedCount(); ++i)
        labels << store.selectedLabel(i);
    return labels;
}

// With Fill these values are the 1-based record numbers, so the list shows exactly which records
// were taken and in what order.
QList<double> SelectedPV(const RecordStore& store) {
    QList<double> values;
    for (int i = 0; i < store.selectedCount(); ++i)
        values << store.selectedPV(i);
    return values;
}

// Four records fall on one day and the last comes two days later at the same clock time as the
// first, so time labels repeat and elapsed labels pass 24 hours.
const QStringList kDay{"2024-01-02 08:30:15", "2024-01-02 10:00:00", "2024-01-02 10:00:30",
                       "2024-01-02 11:01:02", "2024-01-04 08:30:15"};

} // namespace

class TestRecordStore : public QObject {
    Q_OBJECT
private slots:
    void parsesDateTimes_data();
    void parsesDateTimes();
    void calendarArithmetic();
    void rangeTakesBothEnds_data();
    void rangeTakesBothEnds();
    void emptyRangeKeepsSelection();
    void labelFormats_data();
    void labelFormats();
    void labelsOfOutOfOrderSelection();
    void unconvertibleRecordsInRangesAndElapsedTime();
    void readoutFormats_data();
    void readoutFormats();
};

void TestRecordStore::parsesDateTimes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<QString>("formatted");
    QTest::newRow("usual") << "2024-03-01 23:59:59" << true << "2024-03-01 23:59:59";
    // Blanks around and between the parts and one-digit fields are accepted, and formatting pads
    // each field back to two digits.
    QTest::newRow("blanks and single digits") << " 2024-3-1  9:05:07 " << true << "2024-03-01 09:05:07";
    QTest::newRow("leap day") << "2024-02-29 00:00:00" << true << "2024-02-29 00:00:00";
    // 2100 is divisible by 100 but not by 400, so its February has 28 days and the 29th is
    // refused.
    QTest::newRow("no leap day in 2100") << "2100-02-29 00:00:00" << false << "";
    // Dates before 1970 convert to negative second counts and still format back unchanged.
    QTest::newRow("before 1970") << "1969-12-31 23:59:59" << true << "1969-12-31 23:59:59";
    // Hours run from 0 to 23, so 24:00:00 is refused rather than rolled over to the next day.
    QTest::newRow("hour 24") << "2024-01-01 24:00:00" << false << "";
    QTest::newRow("month 13") << "2024-13-01 00:00:00" << false << "";
    QTest::newRow("no time") << "2024-01-01" << false << "";
    QTest::newRow("text") << "yesterday noon" << false << "";
    // Years are limited to four digits.
    QTest::newRow("five-digit year") << "12024-01-01 00:00:00" << false << "";
}

void TestRecordStore::parsesDateTimes() {
    QFETCH(QString, text);
    QFETCH(bool, converts);
    QFETCH(QString, formatted);
    const auto seconds = ParseDateTime(text);
    QCOMPARE(seconds.has_value(), converts);
    // The formatted text is compared only when conversion succeeded, because *seconds would be
    // empty otherwise.
    if (converts)
        QCOMPARE(FormatDateTime(*seconds), formatted);
}

void TestRecordStore::calendarArithmetic() {
    // Seconds count from 1970-01-01 00:00:00, so one day (86400) plus one second gives 86401.
    QCOMPARE(*ParseDateTime(QStringLiteral("1970-01-02 00:00:01")), 86401);
    // The span crosses the leap day, covering Feb 28, Feb 29, Mar 1 and Mar 2, which makes four
    // days.
    QCOMPARE(*ParseDateTime(QStringLiteral("2024-03-03 00:00:00")) -
                 *ParseDateTime(QStringLiteral("2024-02-28 00:00:00")),
             4 * 86400);
    QCOMPARE(DaysInMonth(2024, 2), 29);
    QCOMPARE(DaysInMonth(2100, 2), 28);
    // 2000 is divisible by 400, so it is a leap year despite being a century year.
    QCOMPARE(DaysInMonth(2000, 2), 29);
    QCOMPARE(DaysInMonth(2023, 4), 30);
    QCOMPARE(DaysInMonth(2023, 12), 31);
    // A month outside 1..12 yields 0 instead of failing.
    QCOMPARE(DaysInMonth(2023, 13), 0);
    QCOMPARE(DaysInMonth(2023, 0), 0);
    // These expectations count 0 as Sunday.
    QCOMPARE(DayOfWeek(2024, 2, 1), 4); // Thursday
    QCOMPARE(DayOfWeek(2024, 3, 3), 0); // Sunday
    QCOMPARE(DayOfWeek(1900, 1, 1), 1); // Monday
}

void TestRecordStore::rangeTakesBothEnds_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QList<double>>("taken");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    // Both ends are inclusive, so records at exactly 10:00:00 and 11:01:02 are taken. gSelFirst
    // and gSelLast hold the 1-based numbers of the first and last records taken.
    QTest::newRow("exact ends") << "2024-01-02 10:00:00"
                                << "2024-01-02 11:01:02" << QList<double>{2, 3, 4} << 2 << 4;
    // Moving each end one second inward drops both end records and leaves only the 10:00:30 one.
    QTest::newRow("one second inside") << "2024-01-02 10:00:01"
                                       << "2024-01-02 11:01:01" << QList<double>{3} << 3 << 3;
    // A range spanning the first and last texts takes every record, across the two-day gap.
    QTest::newRow("whole file") << "2024-01-02 08:30:15"
                                << "2024-01-04 08:30:15" << QList<double>{1, 2, 3, 4, 5} << 1 << 5;
}

void TestRecordStore::rangeTakesBothEnds() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QList<double>, taken);
    QFETCH(int, first);
    QFETCH(int, last);
    RecordStore store;
    Fill(store, kDay);
    store.gRangeStart = start;
    store.gRangeEnd = end;
    // applyRange reports true here because at least one record falls inside the range.
    QVERIFY(store.applyRange());
    QCOMPARE(SelectedPV(store), taken);
    QCOMPARE(store.gSelCount, int(taken.size()));
    QCOMPARE(store.gSelFirst, first);
    QCOMPARE(store.gSelLast, last);
}

void TestRecordStore::emptyRangeKeepsSelection() {
    RecordStore store;
    Fill(store, kDay);
    store.gRangeStart = QStringLiteral("2024-01-02 10:00:00");
    store.gRangeEnd = QStringLiteral("2024-01-02 10:00:30");
    // This sets the selection to records 2..3 first, so the failing ranges below can show that it
    // is kept.
    QVERIFY(store.applyRange());

    // Between two records, and a start after the end: nothing taken, the selection stays.
    for (const auto& [start, end] : {std::pair{"2024-01-02 10:00:01", "2024-01-02 10:00:29"},
                                     std::pair{"2024-01-02 11:00:00", "2024-01-02 10:00:00"}}) {
        store.gRangeStart = QString::fromLatin1(start);
        store.gRangeEnd = QString::fromLatin1(end);
        QVERIFY(!store.applyRange());
        // gSelCount drops to 0 for the failed range, while selectedPV, gSelFirst and gSelLast
        // still report the earlier selection.
        QCOMPARE(store.gSelCount, 0);
        QCOMPARE(SelectedPV(store), (QList<double>{2, 3}));
        QCOMPARE(store.gSelFirst, 2);
        QCOMPARE(store.gSelLast, 3);
    }
}

void TestRecordStore::labelFormats_data() {
    QTest::addColumn<XLabelFormat>("format");
    QTest::addColumn<QStringList>("labels");
    // In date/time form the labels reproduce kDay's texts exactly.
    QTest::newRow("date/time") << XLabelFormat::DateTime << kDay;
    QTest::newRow("time") << XLabelFormat::Time
                          << QStringList{"08:30:15", "10:00:00", "10:00:30", "11:01:02", "08:30:15"};
    // Elapsed labels count from the first record. 10:00:00 minus 08:30:15 gives 1:29:45, and the
    // record two days later shows 48:00:00. The first record alone shows a bare "0".
    QTest::newRow("elapsed") << XLabelFormat::ElapsedTime
                             << QStringList{"0", "1:29:45", "1:30:15", "2:30:47", "48:00:00"};
}

void TestRecordStore::labelFormats() {
    QFETCH(XLabelFormat, format);
    QFETCH(QStringList, labels);
    RecordStore store;
    Fill(store, kDay);
    // Switching the format relabels the existing selection without re-applying a range.
    store.setLabelFormat(format);
    QCOMPARE(Labels(store), labels);
}

void TestRecordStore::labelsOfOutOfOrderSelection() {
    // The range takes records 2, 4 and 5, which are not next to each other in the file.
    RecordStore store;
    // The records are not in time order: record 3 is a day earlier, so a range on 2024-01-02 skips
    // it.
    Fill(store, {"2024-01-02 10:00:00", "2024-01-02 11:01:02", "2024-01-01 09:00:00", "2024-01-02 10:00:00",
                 "2024-01-02 10:00:30"});
    store.gRangeStart = QStringLiteral("2024-01-02 10:00:00");
    store.gRangeEnd = QStringLiteral("2024-01-02 11:01:02");
    QVERIFY(store.applyRange());
    // The selection keeps file order rather than time order.
    QCOMPARE(SelectedPV(store), (QList<double>{1, 2, 4, 5}));
    store.setLabelFormat(XLabelFormat::Time);
    QCOMPARE(Labels(store), (QStringList{"10:00:00", "11:01:02", "10:00:00", "10:00:30"}));
    store.setLabelFormat(XLabelFormat::ElapsedTime);
    // Elapsed time counts from the first selected record, record 1 at 10:00:00. Record 4 has the
    // same time and shows 0:00:00, so only the first label gets the bare "0".
    QCOMPARE(Labels(store), (QStringList{"0", "1:01:02", "0:00:00", "0:00:30"}));

    // Elapsed times of records earlier than the first selected one are negative.
    store.gRangeStart = QStringLiteral("2024-01-01 00:00:00");
    QVERIFY(store.applyRange());
    // Record 3, at 09:00:00 the day before, is 25 hours earlier than record 1 and shows as
    // -25:00:00.
    QCOMPARE(Labels(store), (QStringList{"0", "1:01:02", "-25:00:00", "0:00:00", "0:00:30"}));
}

void TestRecordStore::unconvertibleRecordsInRangesAndElapsedTime() {
    RecordStore store;
    Fill(store, {"garbage 1", "2024-01-02 10:00:00", "2024-01-02 99:00:00", "2024-01-02 10:00:30"});
    // dateTimeText takes a 0-based index, and a text that did not convert comes back exactly as
    // loaded.
    QCOMPARE(store.dateTimeText(2), QStringLiteral("2024-01-02 99:00:00"));
    store.setLabelFormat(XLabelFormat::ElapsedTime);
    // Unconvertible records get empty elapsed labels, and the first record that does convert
    // (record 2) is the one labelled "0".
    QCOMPARE(Labels(store), (QStringList{"", "0", "", "0:00:30"}));

    store.gRangeStart = QStringLiteral("0001-01-01 00:00:00");
    store.gRangeEnd = QStringLiteral("9999-12-31 23:59:59");
    // Even a range spanning every four-digit year takes only the convertible records, 2 and 4.
    QVERIFY(store.applyRange());
    QCOMPARE(SelectedPV(store), (QList<double>{2, 4}));

    // A range end that does not convert takes nothing.
    store.gRangeEnd = QStringLiteral("2024-01-02 1O:00:00");
    QVERIFY(!store.applyRange());
}

void TestRecordStore::readoutFormats_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("two decimals") << 25.314 << 2 << "25.31";
    // The zero before the decimal point is dropped.
    QTest::newRow("no leading zero") << 0.05 << 2 << ".05";
    QTest::newRow("one decimal, half") << 0.5 << 1 << ".5";
    QTest::newRow("one decimal") << 12.34 << 1 << "12.3";
    // With no decimals, 7.6 rounds to 8.
    QTest::newRow("no decimals") << 7.6 << 0 << "8";
    QTest::newRow("zero, no decimals") << 0.2 << 0 << "0";
    QTest::newRow("negative") << -0.25 << 2 << "-.25";
    // A negative value that rounds to zero loses its sign.
    QTest::newRow("negative rounding to zero") << -0.001 << 1 << ".0";
    QTest::newRow("large negative") << -123.456 << 3 << "-123.456";
    // Past 16 characters the digits would run on: an exponent and nine digits at most.
    QTest::newRow("sixteen characters") << -1234567890.125 << 4 << "-1234567890.1250";
    // At 17 characters in fixed form the value switches to exponent form with nine significant
    // digits.
    QTest::newRow("seventeen characters") << 123456789012.125 << 4 << "1.23456789e+11";
    // Exponent form drops trailing zeros, and the decimals argument does not pad it.
    QTest::newRow("huge") << 1e99 << 1 << "1e+99";
    // Nine significant digits with rounding turn ...321987 into ...322.
    QTest::newRow("huge negative") << -9.87654321987e307 << 0 << "-9.87654322e+307";
}

void TestRecordStore::readoutFormats() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(FormatReadout(value, decimals), text);
}

QTEST_GUILESS_MAIN(TestRecordStore)
#include "tst_record_store.moc"
