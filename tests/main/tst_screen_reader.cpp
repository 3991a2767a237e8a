#include "window_fixture.h"

#include "monitor/core/presentation/comm_log.h"
#include "tests/support/screen_reader.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>
#include <limits>

// A screen reader reviewing the main window's tables while the monitor polls: the cells it has read
// must not make the polling any slower, whatever it read.
class TestScreenReader : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pollingKeepsItsPaceOnceEveryCellIsRead();
};

namespace {

constexpr int kCellsReadPerTable = 4000; // rows from the top, as a review of a table reads them

// The shortest time an exchange took over `exchanges` of them, in milliseconds: the least disturbed
// measure of what one costs. With `reading`, a screen reader reads the tables again before each, as one
// does that keeps reviewing them while the monitor polls.
// `fewestRead` is the fewest cells a reading before an exchange read.
double MsPerExchange(WindowFixture& f, int exchanges, bool reading, int* fewestRead = nullptr) {
    qint64 best = std::numeric_limits<qint64>::max();
    for (int i = 0; i < exchanges; ++i) {
        if (reading) {
            const int read = screen_reader::ReadTableCells(f.window.get(), kCellsReadPerTable);
            *fewestRead = i == 0 ? read : std::min(*fewestRead, read);
        }
        QElapsedTimer timer;
        timer.start();
        f.step();
        best = std::min(best, timer.nsecsElapsed());
    }
    return double(best) / 1e6;
}

} // namespace

void TestScreenReader::initTestCase() {
    if (!screen_reader::SwitchOn())
        QSKIP("this platform has no accessibility");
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
    const double unread = MsPerExchange(f, 8, false);
    int read = 0;
    const double afterReading = MsPerExchange(f, 8, true, &read);
    QVERIFY2(read > 3000, qPrintable(QString("only %1 cells read").arg(read)));
    qInfo("an exchange: %.2f ms, %.2f ms with %d cells read before it", unread, afterReading, read);

    QVERIFY2(
        afterReading < 3 * unread + 5,
        qPrintable(
            QString("%1 ms an exchange with the cells read, %2 ms with none").arg(afterReading).arg(unread)));
    // The cells the reader holds tell what the log shows now, after the rows moved up under them.
    const kq::GridData& log = *f.window->sprdCommDView->grid();
    QAccessibleTableInterface* cells =
        QAccessible::queryAccessibleInterface(f.window->sprdCommDView)->tableInterface();
    for (int row : {0, 1, kq::kCommLogMaxRows - 1})
        QCOMPARE(cells->cellAt(row, 0)->text(QAccessible::Name), log.text(row + 1, 1));
}

QTEST_MAIN(TestScreenReader)
#include "tst_screen_reader.moc"
