/*
 * Tests the X-axis scale dialog and the date-picking calendar it opens. Records go straight into a
 * RecordStore through Fill(), and the dialog shows the loaded range and the chosen range from the
 * store's strings. On OK, the dialog checks the typed dates and times against the store's first
 * and last date-times before writing the range back and emitting rangeChosen. The calendar is
 * driven by calling its timer slots directly: tmrRecv_Timer takes the handed-in date and starts
 * tmrRefresh, and tmrRefresh_Timer lays out the month. The fake desktop runs the calendar modally
 * through queued handlers and records its titles and messages.
 */
#include "../common/fake_desktop.h"

#include "viewer/core/date_time_text.h"
#include "viewer/core/record_store.h"
#include "viewer/ui/clickable_label.h"
#include "viewer/ui/frm_px_select_date.h"
#include "viewer/ui/frm_px_xscale.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using namespace kq::viewer;

namespace {

// Replaces the store's records with one per text, all with empty text and the same three values,
// so only the date-times differ. After finishLoad() the range start equals the first record's
// date-time, as okChecks expects.
void Fill(RecordStore& store, const QStringList& texts) {
    store.clear();
    for (const QString& text : texts)
        store.append(ParseDateTime(text), QStringView(), 1, 2, 3);
    store.finishLoad();
}

// Three records on one day for the single-day case, and three spread from 1 to 9 March.
const QStringList kOneDay{"2024-03-01 00:00:05", "2024-03-01 12:00:00", "2024-03-01 23:59:50"};
const QStringList kMarch{"2024-03-01 00:00:05", "2024-03-05 12:00:00", "2024-03-09 23:59:50"};

} // namespace

class TestXScale : public QObject {
    Q_OBJECT
private slots:
    void showsTheFileAndRange();
    void singleDayFixesTheDates();
    void okChecks_data();
    void okChecks();
    void calendarFromTheDateLabels();
    void calendarMonth_data();
    void calendarMonth();
    void calendarYearAndToday();

private:
    // This class has no init(), so tests that need a clean fake desktop reset it themselves.
    FakeDesktop desktop_;
};

void TestXScale::showsTheFileAndRange() {
    RecordStore store;
    Fill(store, kMarch);
    // The chosen start is moved off the first record. The dialog splits it into a date label and a
    // time box, while the end still shows the last record.
    store.gRangeStart = QStringLiteral("2024-03-02 08:00:00");
    frmPX_XScale dialog(store, desktop_);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("X-axis Scale"));
    QCOMPARE(dialog.lblLoadSDate->text(), QStringLiteral("2024-03-01 00:00:05"));
    QCOMPARE(dialog.lblLoadEDate->text(), QStringLiteral("2024-03-09 23:59:50"));
    QCOMPARE(dialog.lblSelectSDate->text(), QStringLiteral("2024-03-02"));
    QCOMPARE(dialog.txtSelectSTime->text(), QStringLiteral("08:00:00"));
    QCOMPARE(dialog.lblSelectEDate->text(), QStringLiteral("2024-03-09"));
    QCOMPARE(dialog.txtSelectETime->text(), QStringLiteral("23:59:50"));
    QVERIFY(!dialog.mSingleDay);
}

void TestXScale::singleDayFixesTheDates() {
    RecordStore store;
    Fill(store, kOneDay);
    frmPX_XScale dialog(store, desktop_);
    // With every record on one day, the dialog fixes both dates to that day and greys the labels.
    // It opens no calendar from either label, whether clicked through the signal or the slot.
    QVERIFY(dialog.mSingleDay);
    QCOMPARE(dialog.lblSelectSDate->text(), QStringLiteral("2024-03-01"));
    QCOMPARE(dialog.lblSelectEDate->text(), QStringLiteral("2024-03-01"));
    QVERIFY(dialog.lblSelectSDate->styleSheet().contains(QLatin1String("#C0C0C0")));
    emit dialog.lblSelectSDate->clicked();
    dialog.lblSelectEDate_Click();
    QVERIFY(desktop_.modalTitles.isEmpty());
}

// Each failing row breaks one rule and keeps the rest valid. Times are checked by length: 9:00:00
// has seven characters and 12:00 has five, so both are refused, while 25:00:00 has eight and fails
// only as out of range.
void TestXScale::okChecks_data() {
    QTest::addColumn<QString>("startDate");
    QTest::addColumn<QString>("startTime");
    QTest::addColumn<QString>("endDate");
    QTest::addColumn<QString>("endTime");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::newRow("no start date") << ""
                                   << "00:00:00"
                                   << "2024-03-01"
                                   << "12:00:00"
                                   << "Select Start Date.";
    QTest::newRow("short start time") << "2024-03-01"
                                      << "9:00:00"
                                      << "2024-03-01"
                                      << "12:00:00"
                                      << "Input Start Time.";
    QTest::newRow("no end date") << "2024-03-01"
                                 << "09:00:00"
                                 << ""
                                 << "12:00:00"
                                 << "Select End Date.";
    QTest::newRow("short end time") << "2024-03-01"
                                    << "09:00:00"
                                    << "2024-03-01"
                                    << "12:00"
                                    << "Input End Time.";
    // okChecks bounds the store to 00:00:05 through 23:59:50 on 1 March. A start of 00:00:00 is
    // five seconds before the first record, and 2 March lies after the last.
    QTest::newRow("start before the file") << "2024-03-01"
                                           << "00:00:00"
                                           << "2024-03-01"
                                           << "12:00:00"
                                           << "Range Over(Start Date/Time)";
    QTest::newRow("end after the file") << "2024-03-01"
                                        << "00:00:05"
                                        << "2024-03-02"
                                        << "00:00:00"
                                        << "Range Over(End Date/Time)";
    QTest::newRow("start that is no time") << "2024-03-01"
                                           << "25:00:00"
                                           << "2024-03-01"
                                           << "12:00:00"
                                           << "Range Over(Start Date/Time)";
    // The bounds are inclusive: exactly the first and last record times are accepted.
    QTest::newRow("whole file") << "2024-03-01"
                                << "00:00:05"
                                << "2024-03-01"
                                << "23:59:50"
                                << "";
    // Nothing requires the start to come before the end, so a reversed range is stored as typed.
    QTest::newRow("start after end passes") << "2024-03-01"
                                            << "20:00:00"
                                            << "2024-03-01"
                                            << "10:00:00"
                                            << "";
}

void TestXScale::okChecks() {
    QFETCH(QString, startDate);
    QFETCH(QString, startTime);
    QFETCH(QString, endDate);
    QFETCH(QString, endTime);
    QFETCH(QString, message);
    RecordStore store;
    Fill(store, kMarch); // dates free to choose
    // After the fill, the first and last date-times are narrowed to 1 March; these are the bounds
    // the OK checks use.
    store.gFirstDateTime = QStringLiteral("2024-03-01 00:00:05");
    store.gLastDateTime = QStringLiteral("2024-03-01 23:59:50");
    desktop_ = FakeDesktop();
    frmPX_XScale dialog(store, desktop_);
    QSignalSpy chosen(&dialog, &frmPX_XScale::rangeChosen);
    dialog.lblSelectSDate->setText(startDate);
    dialog.txtSelectSTime->setText(startTime);
    dialog.lblSelectEDate->setText(endDate);
    dialog.txtSelectETime->setText(endTime);
    // On acceptance the range is written as date, space, time. On refusal exactly one inform
    // message is shown and the stored start keeps the first record's value.
    dialog.btnOK_Click();
    if (message.isEmpty()) {
        QVERIFY(desktop_.messages.isEmpty());
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(store.gRangeStart, startDate + ' ' + startTime);
        QCOMPARE(store.gRangeEnd, endDate + ' ' + endTime);
    } else {
        QCOMPARE(desktop_.messages,
                 QStringList{"inform|" + QCoreApplication::applicationName() + '|' + message});
        QCOMPARE(chosen.count(), 0);
        QCOMPARE(store.gRangeStart, QStringLiteral("2024-03-01 00:00:05"));
    }
}

void TestXScale::calendarFromTheDateLabels() {
    RecordStore store;
    Fill(store, kMarch);
    desktop_ = FakeDesktop();
    QString index, received;
    // The fake desktop runs this handler on each modal calendar. It records the index and date the
    // dialog was given and runs both timer slots as the timers would. It then clicks the label of
    // day 7, which is index 6 because the day boxes count from day 1.
    const auto pickDay7 = [&](QDialog& dialog) {
        auto& calendar = dynamic_cast<frmPX_SelectDate&>(dialog);
        index = calendar.lblIndex->text();
        received = calendar.lblRecvDate->text();
        calendar.tmrRecv_Timer();
        calendar.tmrRefresh_Timer();
        emit calendar.lblDay[6]->clicked();
    };
    // Two handlers, one for each calendar this test opens from a date label.
    desktop_.handlers = {pickDay7, pickDay7};
    frmPX_XScale dialog(store, desktop_);
    // The end label hands index 1 and its own date 2024-03-09 to the calendar; picking day 7 of
    // March changes only the end label.
    emit dialog.lblSelectEDate->clicked();
    QCOMPARE(desktop_.modalTitles, QStringList{"Date Select"});
    QCOMPARE(index, QStringLiteral("1"));
    QCOMPARE(received, QStringLiteral("2024-03-09"));
    QCOMPARE(dialog.lblSelectEDate->text(), QStringLiteral("2024-03-07"));
    QCOMPARE(dialog.lblSelectSDate->text(), QStringLiteral("2024-03-01"));

    // The start label hands index 0, and its answer goes back to the start label alone.
    dialog.lblSelectSDate_Click();
    QCOMPARE(index, QStringLiteral("0"));
    QCOMPARE(dialog.lblSelectSDate->text(), QStringLiteral("2024-03-07"));
}

// Rows: a date whose month is shown, that month's day count, and the column of its first day, with
// SUN as 0. February 2024 has 29 days and starts on Thursday. 2100 is a century year not divisible
// by 400, so its February has 28 days; it starts on Monday. 1 September 2024 is a Sunday and 1
// March 2024 a Friday.
void TestXScale::calendarMonth_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("firstColumn");
    QTest::newRow("February 2024") << "2024-02-10" << 29 << 4; // THU
    QTest::newRow("February 2100") << "2100-02-10" << 28 << 1;
    QTest::newRow("September 2024") << "2024-09-30" << 30 << 0;
    QTest::newRow("March 2024") << "2024-03-01" << 31 << 5;
}

void TestXScale::calendarMonth() {
    QFETCH(QString, date);
    QFETCH(int, days);
    QFETCH(int, firstColumn);
    // The constructor's date is the calendar's today; the handed-in date in lblRecvDate decides
    // which month is shown.
    frmPX_SelectDate calendar(QDate(2024, 2, 14));
    QCOMPARE(calendar.windowTitle(), QStringLiteral("Date Select"));
    QCOMPARE(calendar.cmbMonth->count(), 12);
    QCOMPARE(calendar.cmbMonth->itemText(0), QStringLiteral("01"));
    calendar.lblRecvDate->setText(date);
    // tmrRecv_Timer reads the handed-in date and starts tmrRefresh. The month is laid out only
    // when the refresh slot runs, which the test calls directly.
    calendar.tmrRecv_Timer();
    QVERIFY(calendar.tmrRefresh.isActive());
    calendar.tmrRefresh_Timer();

    // Boxes beyond the month's last day are hidden, so the visible count equals the month's
    // length.
    int visible = 0;
    for (int i = 0; i < frmPX_SelectDate::kDayBoxes; ++i)
        visible += calendar.picDay[std::size_t(i)]->isHidden() ? 0 : 1;
    QCOMPARE(visible, days);
    QCOMPARE(calendar.picDay[0]->x(), calendar.dayHeads[std::size_t(firstColumn)]->x());
    // Day 1 + 7 - firstColumn starts the second week, under "SUN", in red.
    ClickableLabel* sunday = calendar.picDay[std::size_t(7 - firstColumn)];
    QCOMPARE(sunday->x(), calendar.dayHeads[0]->x());
    QVERIFY(sunday->y() > calendar.picDay[0]->y());
    // Traced for February 2024, column 4: index 3 is day 4, the first Sunday, under SUN in red.
    // Index 2 is day 3, the Saturday before it, in blue.
    QCOMPARE(calendar.lblDay[std::size_t(7 - firstColumn)]->palette().color(QPalette::WindowText),
             QColor(Qt::red));
    QCOMPARE(calendar.lblDay[std::size_t(6 - firstColumn)]->palette().color(QPalette::WindowText),
             QColor(Qt::blue));
}

void TestXScale::calendarYearAndToday() {
    frmPX_SelectDate calendar(QDate(2024, 2, 14));
    // lblCurrDate shows the constructor's date, and with no date handed in the calendar opens on
    // that month.
    QCOMPARE(calendar.lblCurrDate->text(), QStringLiteral("2024-02-14"));
    calendar.tmrRecv_Timer(); // no date handed in: this month
    calendar.tmrRefresh_Timer();
    QCOMPARE(calendar.txtYear->text(), QStringLiteral("2024"));
    QCOMPARE(calendar.cmbMonth->currentText(), QStringLiteral("02"));
    // Today's box, index 13 for day 14, has the light green background; the box before it does
    // not.
    QCOMPARE(calendar.picDay[13]->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xC0));
    QVERIFY(calendar.picDay[12]->palette().color(QPalette::Window) != QColor(0xC0, 0xFF, 0xC0));

    // The scroll bar's up arrow adds a year, the down arrow takes one away, and it comes back to rest.
    calendar.VScroll1->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(calendar.txtYear->text(), QStringLiteral("2025"));
    // After the step the bar is put back to 5000, ready for the next press.
    QCOMPARE(calendar.VScroll1->value(), 5000);
    QVERIFY(calendar.tmrRefresh.isActive());
    calendar.tmrRefresh_Timer();
    // In 2025, day 14 is not today, so after the refresh it no longer has the highlight.
    QVERIFY(calendar.picDay[13]->palette().color(QPalette::Window) != QColor(0xC0, 0xFF, 0xC0));
    calendar.VScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // Two down presses from 2025 give 2023.
    calendar.VScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(calendar.txtYear->text(), QStringLiteral("2023"));

    // Only the indexes of the two date labels get an answer.
    QSignalSpy selected(&calendar, &frmPX_SelectDate::dateSelected);
    calendar.lblIndex->setText(QStringLiteral("2"));
    // Argument 5 is the day. With the year at 2023 and the month at 02, it comes back as
    // 2023-02-05 in the signal's second argument.
    calendar.ReturnSelectedDate(5);
    QCOMPARE(selected.count(), 0);
    calendar.lblIndex->setText(QStringLiteral("0"));
    calendar.ReturnSelectedDate(5);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected[0][1].toString(), QStringLiteral("2023-02-05"));
}

QTEST_MAIN(TestXScale)
#include "tst_frm_px_xscale.moc"
