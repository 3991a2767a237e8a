#include "window_fixture.h"

#include "monitor/core/presentation/comm_log.h"
#include "monitor/multi/multi_control_dialog.h"
#include "monitor/multi/multi_monit_dialog.h"
#include "tests/support/screen_reader.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <limits>

// A screen reader reviewing the main window's tables while the monitor polls: the cells it has read
// must not make the polling any slower, whatever it read.
class TestScreenReader : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void mainWindowTablesAreNamedAndShowTheirShownColumnsOnly();
    void pollingKeepsItsPaceOnceEveryCellIsRead();
    void multiWindowsRefreshAtTheirPaceOnceTheirCellsAreRead_data();
    void multiWindowsRefreshAtTheirPaceOnceTheirCellsAreRead();
};

namespace {

constexpr int kCellsReadPerTable = 4000; // rows from the top, as a review of a table reads them

// The shortest time `step` took over `times` runs, in milliseconds: the least disturbed measure of
// what one costs. With `reader`, a screen reader reads the tables of that window again before each run,
// as one does that keeps reviewing them while the monitor polls; `fewestRead` is then the fewest cells
// one reading read.
double BestMs(int times, const std::function<void()>& step, QWidget* reader = nullptr,
              int* fewestRead = nullptr) {
    qint64 best = std::numeric_limits<qint64>::max();
    for (int i = 0; i < times; ++i) {
        if (reader) {
            const int read = screen_reader::ReadTableCells(reader, kCellsReadPerTable);
            *fewestRead = i == 0 ? read : std::min(*fewestRead, read);
        }
        QElapsedTimer timer;
        timer.start();
        step();
        best = std::min(best, timer.nsecsElapsed());
    }
    return double(best) / 1e6;
}

// What a screen reader may cost the program's thread: a few times as much, never a different order.
void CompareCosts(double unread, double read, int cells, int fewestCells) {
    qInfo("%.2f ms, %.2f ms with %d cells read before it", unread, read, cells);
    QVERIFY2(cells >= fewestCells, qPrintable(QString("only %1 cells read").arg(cells)));
    QVERIFY2(read < 3 * unread + 5,
             qPrintable(QString("%1 ms with the cells read, %2 ms with none").arg(read).arg(unread)));
}

} // namespace

void TestScreenReader::initTestCase() {
    if (!screen_reader::SwitchOn())
        QSKIP("this platform has no accessibility");
}

// Each of the main window's tables is named by its caption, and a screen reader is handed the columns
// the window shows, not the status grid's hidden "Model", "New/Old" and "OPT".
void TestScreenReader::mainWindowTablesAreNamedAndShowTheirShownColumnsOnly() {
    WindowFixture f("No");
    f.window->show();
    f.window->picComm->show();
    f.goOnline();
    const auto name = [](QWidget* table) {
        return QAccessible::queryAccessibleInterface(table)->text(QAccessible::Name);
    };
    QCOMPARE(name(f.window->sprdStatusView), QString("Meter list"));
    QCOMPARE(name(f.window->sprdCommDView), QString("Communication Data View"));
    QCOMPARE(name(f.window->sprdCommCNTView), QString("Communication counters"));
    QCOMPARE(screen_reader::ReadTableRow(f.window->sprdStatusView, -1), (QStringList{"Meter", "STS"}));
    QCOMPARE(screen_reader::ReadTableRow(f.window->sprdStatusView, 0), (QStringList{"1", "OK"}));
    QCOMPARE(screen_reader::ReadTableRow(f.window->sprdCommCNTView, -1),
             (QStringList{"OK", "NG", "Time Over", "CRC Error"}));
}

void TestScreenReader::pollingKeepsItsPaceOnceEveryCellIsRead() {
    WindowFixture f("No");
    f.window->resize(1280, 860);
    f.window->show();
    f.window->picComm->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    f.goOnline();
    // A full Communication Data View: from now on every frame drops the oldest one.
    while (f.window->sprdCommDView->grid()->maxRows() < kq::kCommLogMaxRows)
        f.step();
    const auto exchange = [&f] { f.step(); };
    const double unread = BestMs(8, exchange);
    int read = 0;
    const double afterReading = BestMs(8, exchange, f.window.get(), &read);
    CompareCosts(unread, afterReading, read, 3000);

    // The cells the reader holds tell what the log shows now, after the rows moved up under them.
    const kq::GridData& log = *f.window->sprdCommDView->grid();
    QAccessibleTableInterface* cells =
        QAccessible::queryAccessibleInterface(f.window->sprdCommDView)->tableInterface();
    for (int row : {0, 1, kq::kCommLogMaxRows - 1})
        QCOMPARE(cells->cellAt(row, 0)->text(QAccessible::Name), log.text(row + 1, 1));
}

void TestScreenReader::multiWindowsRefreshAtTheirPaceOnceTheirCellsAreRead_data() {
    QTest::addColumn<bool>("monitoring");
    QTest::newRow("Multi Control") << false;
    QTest::newRow("Multi Monitoring") << true;
}

void TestScreenReader::multiWindowsRefreshAtTheirPaceOnceTheirCellsAreRead() {
    QFETCH(bool, monitoring);
    WindowFixture f("No");
    f.goOnline();
    f.desktop.handlers.push_back([&](QDialog& dialog) {
        dialog.show();
        // An exchange, then the window's refresh of every meter's row.
        const auto refresh = [&] {
            f.step();
            if (monitoring)
                static_cast<kq::frmKQ_MultiMonit&>(dialog).tmrRefresh_Timer();
            else
                static_cast<kq::frmKQ_Multi&>(dialog).tmrRefresh_Timer();
        };
        const double unread = BestMs(8, refresh);
        int read = 0;
        const double afterReading = BestMs(8, refresh, &dialog, &read);
        CompareCosts(unread, afterReading, read, 40);
    });
    (monitoring ? f.window->mOnlineMonitoring2 : f.window->mOnlineMonitoring)->trigger();
    QVERIFY(f.desktop.handlers.empty());
}

QTEST_MAIN(TestScreenReader)
#include "tst_screen_reader.moc"
