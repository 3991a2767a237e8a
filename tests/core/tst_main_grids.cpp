/*
 * Checks how MainGrids shows one exchange outcome in its status, monitor and counter grids. Each
 * data row gives an outcome kind with the STS text and colours it should produce. It also gives
 * the monitor grid's COM status text and the counter column the outcome should count in. The test
 * builds rows for stations 3 and 5, shows the same outcome for meter 1 twice and reads row 2 back.
 */
#include "monitor/core/presentation/main_grids.h"
#include "monitor/link/request_codes.h"

#include <QtTest>

using namespace kq;

// How each outcome of an exchange shows in the status, monitor and counter grids.
class TestMainGrids : public QObject {
    Q_OBJECT
private slots:
    void outcomeCells_data();
    void outcomeCells();
};

void TestMainGrids::outcomeCells_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("sts");
    QTest::addColumn<quint32>("back");
    QTest::addColumn<quint32>("fore");
    QTest::addColumn<QString>("comSts");
    QTest::addColumn<int>("counter");
    // A good outcome paints STS green with black text, and every failure kind paints it black with
    // white text.
    QTest::newRow("good") << int(MeterOutcome::Good) << "OK" << quint32(0x00FF00) << quint32(0x000000) << "OK"
                          << int(CountOk);
    QTest::newRow("NG") << int(MeterOutcome::Ng) << "NG" << quint32(0x000000) << quint32(0xFFFFFF) << "NG"
                        << int(CountNg);
    QTest::newRow("time-out") << int(MeterOutcome::TimeOut) << "NG" << quint32(0x000000) << quint32(0xFFFFFF)
                              << "NG" << int(CountTimeOver);
    QTest::newRow("check error") << int(MeterOutcome::CheckError) << "NG" << quint32(0x000000)
                                 << quint32(0xFFFFFF) << "NG" << int(CountCrcError);
    // A refusal writes its own word into STS rather than "NG", yet the monitor grid still shows
    // "NG" and the refusal counts in the NG column.
    QTest::newRow("PC-LINK refusal") << int(MeterOutcome::Refused) << QString::fromUtf8("불량")
                                     << quint32(0x000000) << quint32(0xFFFFFF) << "NG" << int(CountNg);
}

void TestMainGrids::outcomeCells() {
    QFETCH(int, kind);
    QFETCH(QString, sts);
    QFETCH(quint32, back);
    QFETCH(quint32, fore);
    QFETCH(QString, comSts);
    QFETCH(int, counter);
    MainGrids grids;
    // Data rows follow the meter order from 1, so meter 1 (station 5) lands in row 2 and meter 0
    // in row 1.
    grids.buildMeterRows({3, 5});
    MeterOutcome outcome;
    outcome.meter = 1;
    outcome.code = ReqWriteSv;
    outcome.kind = MeterOutcome::Kind(kind);
    // Shown twice so the counter reads "2", which proves show() adds to the cell instead of
    // setting it.
    grids.show(outcome);
    grids.show(outcome);
    QCOMPARE(grids.sprdStatus.text(2, StatusSts), sts);
    QCOMPARE(grids.sprdStatus.backColor(2, StatusSts), back);
    QCOMPARE(grids.sprdStatus.foreColor(2, StatusSts), fore);
    QCOMPARE(grids.sprdMon.text(2, MonComSts), comSts);
    // CountOk to CountCrcError is walked as one range of columns; only the outcome's own column
    // may hold text.
    for (int col = CountOk; col <= CountCrcError; ++col)
        QCOMPARE(grids.sprdCommCNT.text(2, col), col == counter ? QString("2") : QString());
    // The other meter's row is untouched.
    QCOMPARE(grids.sprdStatus.text(1, StatusSts), QString());
    QCOMPARE(grids.sprdCommCNT.text(1, counter), QString());
}

QTEST_GUILESS_MAIN(TestMainGrids)
#include "tst_main_grids.moc"
