/*
 * Tests the viewer's data list against a RecordStore filled in code: rows, cell texts, the range
 * highlight, and the two radio options that switch between the selected range and all data.
 * FakeDesktop stands in for modal dialogs, recording each dialog's title and passing the dialogs
 * in order to its handlers, so tests can look inside a dialog while it is open. Most tests fill
 * ten records, set the range as texts, apply it, then build frmPX_DataList over the store. The
 * last tests drive the list from the main window and hand it to the print preview.
 */
#include "../common/fake_desktop.h"

#include "common/text_file.h"
#include "viewer/core/data_list_model.h"
#include "viewer/core/date_time_text.h"
#include "viewer/core/record_store.h"
#include "viewer/ui/frm_px_datalist.h"
#include "viewer/ui/frm_px_main.h"
#include "viewer/ui/frm_px_print_preview.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace kq::viewer;

namespace {

// Appending this value gives an empty cell in the list.
constexpr double kNoValue = RecordStore::kHiddenValue;

// Ten records 30 s apart from 10:00:00; record n (1-based) has PV n, SV 25.5, MV n / 10. Record 4 has no PV,
// record 5 no SV and no MV.
void FillTen(RecordStore& store) {
    // Clearing first lets a store be refilled without keeping earlier records.
    store.clear();
    for (int n = 1; n <= 10; ++n) {
        const auto seconds = ParseDateTime(QStringLiteral("2024-01-02 10:00:00"));
        // The arguments after the time are SV, PV and MV: n == 5 hides SV and MV, and n == 4 hides
        // PV. Times run from 10:00:00 for n = 1 to 10:04:30 for n = 10.
        store.append(*seconds + 30 * (n - 1), QStringView(), n == 5 ? kNoValue : 25.5, n == 4 ? kNoValue : n,
                     n == 5 ? kNoValue : n / 10.0);
    }
    store.finishLoad();
}

// Display texts, as the view would show them.
QStringList Row(const QTableView* view, int row) {
    QStringList cells;
    for (int col = 0; col < view->model()->columnCount(); ++col)
        cells << view->model()->index(row, col).data().toString();
    return cells;
}

// Returns 1-based record numbers. It returns {-1} if a background is not the light yellow, and
// {-2} if a row is only partly coloured, so either case fails the comparison with a telling value.
QList<int> HighlightedRows(const QTableView* view) {
    QList<int> rows;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QVariant back = view->model()->index(row, 0).data(Qt::BackgroundRole);
        if (!back.isValid())
            continue;
        if (back.value<QColor>() != QColor(255, 255, 0xC0))
            return {-1};
        for (int col = 1; col < view->model()->columnCount(); ++col) {
            if (view->model()->index(row, col).data(Qt::BackgroundRole) != back)
                return {-2};
        }
        rows << row + 1;
    }
    return rows;
}

} // namespace

class TestDataList : public QObject {
    Q_OBJECT
private slots:
    void selectedRangeAndAllData();
    void choiceRefillsOnceWhateverMadeIt_data();
    void choiceRefillsOnceWhateverMadeIt();
    void highlightedRowsByText_data();
    void highlightedRowsByText();
    void valueTexts_data();
    void valueTexts();
    void openedFromTheMainWindowOnlyWithRecords();
    void printHandsTheListToThePreview();
};

void TestDataList::selectedRangeAndAllData() {
    RecordStore store;
    FillTen(store);
    store.gRangeStart = QStringLiteral("2024-01-02 10:01:00");
    store.gRangeEnd = QStringLiteral("2024-01-02 10:02:00");
    // 10:01:00 to 10:02:00 selects records 3, 4 and 5, at 10:01:00, 10:01:30 and 10:02:00.
    QVERIFY(store.applyRange());
    store.setLabelFormat(XLabelFormat::ElapsedTime);
    FakeDesktop desktop;
    frmPX_DataList list(store, desktop);
    QCOMPARE(list.windowTitle(), QStringLiteral("Data List"));
    // Option 0, the selected range, is checked when the dialog opens.
    QVERIFY(list.optDispType[0]->isChecked());
    QCOMPARE(list.sprdList->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Date / Time"));
    QCOMPARE(list.sprdList->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("MV"));

    // Selected Range: records 3 .. 5 labelled as the chart is, no-value cells empty.
    QCOMPARE(list.sprdList->model()->rowCount(), 3);
    // Elapsed labels count from the first selected record, so record 3 shows 0 and record 4 shows
    // 0:00:30.
    QCOMPARE(Row(list.sprdList, 0), (QStringList{"0", "3", "25.5", "0.3"}));
    QCOMPARE(Row(list.sprdList, 1), (QStringList{"0:00:30", "", "25.5", "0.4"}));
    QCOMPARE(Row(list.sprdList, 2), (QStringList{"0:01:00", "5", "", ""}));
    QVERIFY(HighlightedRows(list.sprdList).isEmpty());

    list.optDispType[1]->click();
    QCOMPARE(list.sprdList->model()->rowCount(), 10);
    // All Data shows full date-times even though the label format is elapsed time.
    QCOMPARE(Row(list.sprdList, 0), (QStringList{"2024-01-02 10:00:00", "1", "25.5", "0.1"}));
    QCOMPARE(Row(list.sprdList, 3), (QStringList{"2024-01-02 10:01:30", "", "25.5", "0.4"}));
    QCOMPARE(Row(list.sprdList, 9), (QStringList{"2024-01-02 10:04:30", "10", "25.5", "1"}));
    // Only All Data marks the selected range, as records 3 to 5.
    QCOMPARE(HighlightedRows(list.sprdList), (QList<int>{3, 4, 5}));

    list.optDispType[0]->click();
    QCOMPARE(list.sprdList->model()->rowCount(), 3);
}

enum class Choice { Click, SetChecked, ArrowKey, ScreenReader };
Q_DECLARE_METATYPE(Choice)

void TestDataList::choiceRefillsOnceWhateverMadeIt_data() {
    QTest::addColumn<Choice>("choice");
    QTest::newRow("click") << Choice::Click;
    QTest::newRow("checked by the program") << Choice::SetChecked;
    QTest::newRow("arrow key") << Choice::ArrowKey;
    QTest::newRow("screen reader") << Choice::ScreenReader;
}

// The list shows what the checked option says, filled once for each change.
void TestDataList::choiceRefillsOnceWhateverMadeIt() {
    QFETCH(Choice, choice);
    RecordStore store;
    FillTen(store);
    store.gRangeStart = QStringLiteral("2024-01-02 10:01:00");
    store.gRangeEnd = QStringLiteral("2024-01-02 10:02:00");
    QVERIFY(store.applyRange());
    FakeDesktop desktop;
    frmPX_DataList list(store, desktop);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // Each refill resets the model, so the spy counts refills.
    QSignalSpy refills(&list.model, &QAbstractItemModel::modelReset);
    const auto choose = [&](int option) {
        QRadioButton* button = list.optDispType[std::size_t(option)];
        switch (choice) {
        case Choice::Click:
            button->click();
            break;
        case Choice::SetChecked:
            button->setChecked(true);
            break;
        case Choice::ArrowKey: {
            // With focus on the other button of the group, the arrow key moves the check onto the
            // target button.
            QRadioButton* other = list.optDispType[std::size_t(1 - option)];
            other->setFocus();
            QTest::keyClick(other, option == 1 ? Qt::Key_Right : Qt::Key_Left);
            break;
        }
        case Choice::ScreenReader:
            QAccessible::queryAccessibleInterface(button)->actionInterface()->doAction(
                QAccessibleActionInterface::toggleAction());
            break;
        }
    };
    choose(1);
    QVERIFY(list.optDispType[1]->isChecked());
    QCOMPARE(list.sprdList->model()->rowCount(), 10);
    QCOMPARE(Row(list.sprdList, 9), (QStringList{"2024-01-02 10:04:30", "10", "25.5", "1"}));
    // Exactly one refill per change, even though the change unchecks one button and checks the
    // other.
    QCOMPARE(refills.count(), 1);
    choose(0);
    QVERIFY(list.optDispType[0]->isChecked());
    QCOMPARE(list.sprdList->model()->rowCount(), 3);
    QCOMPARE(refills.count(), 2);
}

void TestDataList::highlightedRowsByText_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QList<int>>("rows");
    // Rows are 1-based records. Both ends are inclusive: the whole-file range covers 10:00:00
    // through 10:04:30.
    QTest::newRow("whole file") << "2024-01-02 10:00:00"
                                << "2024-01-02 10:04:30" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    QTest::newRow("between records") << "2024-01-02 10:00:10"
                                     << "2024-01-02 10:00:59" << QList<int>{2};
    QTest::newRow("nothing") << "2024-01-03 00:00:00"
                             << "2024-01-04 00:00:00" << QList<int>{};
    // The range as texts: a date alone sorts before every time of that day.
    QTest::newRow("date-only end") << "2024-01-02 10:04:00"
                                   << "2024-01-03" << QList<int>{9, 10};
}

void TestDataList::highlightedRowsByText() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QList<int>, rows);
    RecordStore store;
    FillTen(store);
    // applyRange is not called; the highlight follows the range texts alone.
    store.gRangeStart = start;
    store.gRangeEnd = end;
    DataListModel model(store);
    QTableView view;
    // The model is set on the view before the fill, so the view picks up the reset.
    view.setModel(&model);
    model.fill(DataListModel::Mode::AllData);
    QCOMPARE(HighlightedRows(&view), rows);
}

void TestDataList::valueTexts_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 25.0 << "25";
    QTest::newRow("decimals") << 26.5 << "26.5";
    QTest::newRow("tenths") << 12.3 << "12.3";
    QTest::newRow("negative") << -0.5 << "-0.5";
    // Large and small magnitudes switch to an E form with a sign and at least two exponent digits.
    QTest::newRow("huge") << 1e307 << "1E+307";
    QTest::newRow("tiny") << 1.5e-7 << "1.5E-07";
    // The double sum is 0.30000000000000004, yet the text rounds it to 0.3.
    QTest::newRow("sum with a binary tail") << 0.1 + 0.2 << "0.3";
    QTest::newRow("15 digits") << 123456789.012345 << "123456789.012345";
    // 1e108 is treated as no value and prints empty.
    QTest::newRow("no value") << 1e108 << "";
}

void TestDataList::valueTexts() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(ListValueText(value), text);
}

void TestDataList::openedFromTheMainWindowOnlyWithRecords() {
    QTemporaryDir home;
    // Points the program's home at a temporary directory, so files it saves stay out of the real
    // one.
    qputenv("KQ_HOME", home.path().toLocal8Bit());
    FakeDesktop desktop;
    frmPX_Main window(desktop);
    // With no records loaded, the toolbar button opens no dialog.
    window.Toolbar1_ButtonClick(QStringLiteral("PX"));
    QVERIFY(desktop.modalTitles.isEmpty());

    const QString path = home.filePath(QStringLiteral("two.KQD"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A five-field file whose first MV is 1E+308, so the first row shows an empty MV cell.
    file.write("2024-01-02\t10:00:00\t25\t26.5\t1E+308\r\n2024-01-02\t10:00:30\t25\t27\t13\r\n");
    file.close();
    desktop.openPath = path;
    // The load finishes only when the timer handler runs, so the test calls it directly.
    window.mFileLoad_Click();
    window.tmrDataLoad_Timer();

    QStringList firstRow;
    int rows = 0;
    // One handler per modal dialog, in order: the first reads the list while it is open, the
    // second lets the menu-opened list close.
    desktop.handlers = {[&](QDialog& dialog) {
                            auto& list = dynamic_cast<frmPX_DataList&>(dialog);
                            rows = list.sprdList->model()->rowCount();
                            firstRow = Row(list.sprdList, 0);
                        },
                        [](QDialog&) {}};
    window.Toolbar1_ButtonClick(QStringLiteral("PX"));
    QCOMPARE(desktop.modalTitles, QStringList{"Data List"});
    QCOMPARE(rows, 2);
    QCOMPARE(firstRow, (QStringList{"2024-01-02 10:00:00", "26.5", "25", ""}));
    window.mGraphDataList->trigger();
    QCOMPARE(desktop.modalTitles, (QStringList{"Data List", "Data List"}));

    // Not while another file is about to be loaded over the records.
    window.mFileLoad_Click();
    window.mGraphDataList->trigger();
    QCOMPARE(desktop.modalTitles.size(), 2);
    // Finishes the pending load, so no load is left half done when the test ends.
    window.tmrDataLoad_Timer();
}

void TestDataList::printHandsTheListToThePreview() {
    QTemporaryDir home;
    qputenv("KQ_HOME", home.path().toLocal8Bit());
    RecordStore store;
    FillTen(store);
    FakeDesktop desktop;
    frmPX_DataList list(store, desktop);
    // Starts empty, so the comparisons below show that the preview really received the request.
    PreviewRequest handed{nullptr, QString(), QString()};
    desktop.handlers = {[&](QDialog& dialog) {
        auto& preview = dynamic_cast<frmPX_PrintPreview&>(dialog);
        handed = preview.request();
        preview.Combo1->setCurrentText(QStringLiteral("PAGE WIDTH"));
        preview.Combo1_Click(); // saved under the list's caption
    }};
    list.btnPrint->click();
    QCOMPARE(desktop.modalTitles, QStringList{"Print Preview"});
    // The preview receives the list's own model, not a copy of its rows.
    QCOMPARE(handed.gPreviewSheet, &list.model);
    QCOMPARE(handed.gPreviewTitle, QStringLiteral("Data List"));
    QCOMPARE(handed.gPreviewDate, PrintDateText(QDate::currentDate()));
    const auto lines = kq::ReadTextLines(QDir(home.path()).filePath(QStringLiteral("PrintPreView.CFG")));
    QVERIFY(lines);
    QVERIFY2(lines->contains(QStringLiteral("CELL\t2\t1\t\t\tData List")), qPrintable(lines->join('\n')));
    QVERIFY(lines->contains(QStringLiteral("CELL\t2\t2\t\t\t3")));
    // The print date is labelled and laid out as year-month-day.
    QCOMPARE(PrintDateText(QDate(2024, 3, 9)), QStringLiteral("Print Date : 2024-03-09"));
}

// The dialogs are widgets, so a full application object is needed.
QTEST_MAIN(TestDataList)
#include "tst_data_list.moc"
