/*
 * Tests ReadMeter, MeterAnswers and ShownStatus. Together they turn the text cells of a meter's
 * monitor row into numbers, decimals, display texts, an answering flag and a shown status. Grids
 * fills meter 0's row with "-1" and "OK", so any value taken from the wrong row shows up. setRow2
 * writes meter 1's cells in the order INP, UNIT, DP-P, PV, SV, MV, OUT1, OUT2. Each case then sets
 * meter 1's status text and which monitor blocks were read before reading it back.
 */
#include "meter_cells.h"
#include "monitor/core/meter/meter_readout.h"

#include <QtTest>

using namespace kq;

namespace {

// Stations 4 and 9; the row of station 4 reads -1 everywhere and "OK", so a readout of meter 1 shows
// only what row 2 holds.
struct Grids {
    ManualClock clock{QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0))};
    MeterModel meters;

    Grids() {
        meters.setMeters({4, 9});
        meters.setClock(&clock);
        meters.setLineOpen(true);
        meters.setLiveWindowMs(5000);
        for (int col = MonInp; col <= MonCh2Out; ++col)
            StoreMonitorCell(meters, 0, col, "-1");
        NoteStatus(meters, 0, "OK");
        meters.markMonitorRead(0, MeterModel::InputBlock | MeterModel::ValueBlock);
    }
    void setRow2(const QStringList& cells) {
        const int columns[] = {MonInp, MonUnit, MonDpP, MonNpv, MonNsv, MonMvOut, MonCh1Out, MonCh2Out};
        // Only as many columns as there are cells are written, so an empty list leaves meter 1's
        // row blank.
        for (int k = 0; k < cells.size(); ++k)
            StoreMonitorCell(meters, 1, columns[k], cells[k]);
    }
};

} // namespace

class TestMeterReadout : public QObject {
    Q_OBJECT
private slots:
    void readout_data();
    void readout();
    void statusWords();
    void meterWithoutRow_data();
    void meterWithoutRow();
    void answersOnlyWhileLive_data();
    void answersOnlyWhileLive();
};

void TestMeterReadout::readout_data() {
    QTest::addColumn<QStringList>("cells"); // INP UNIT DP-P PV SV MV OUT1 OUT2
    QTest::addColumn<QString>("sts");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QStringList>("texts"); // PV SV MV OUT1 OUT2
    QTest::addColumn<bool>("valuesRead");
    QTest::addColumn<bool>("answers");
    const int both = MeterModel::InputBlock | MeterModel::ValueBlock;
    const int input = MeterModel::InputBlock;
    // Thermocouple input 1 gives no decimals whatever DP-P says, so PV 1370 shows "1370"; MV and
    // outputs always show one decimal, so 1000 becomes "100.0".
    QTest::newRow("d0 thermocouple ignores DP-P")
        << QStringList{"1", "0", "3", "1370", "1200", "1000", "1000", "0"} << "OK" << both << 0
        << QStringList{"1370", "1200", "100.0", "100.0", "0.0"} << true << true;
    // Input 2 with unit 0 gives one decimal: PV -5 shows "-0.5", SV 2500 "250.0" and MV 352
    // "35.2".
    QTest::newRow("d1 thermocouple, negative PV")
        << QStringList{"2", "0", "0", "-5", "2500", "352", "0", "-5"} << "OK" << both << 1
        << QStringList{"-0.5", "250.0", "35.2", "0.0", "-0.5"} << true << true;
    // The same input with unit 1 drops to no decimals, so PV -5 shows "-5".
    QTest::newRow("d0 same input in F")
        << QStringList{"2", "1", "0", "-5", "2500", "0", "0", "0"} << "OK" << both << 0
        << QStringList{"-5", "2500", "0.0", "0.0", "0.0"} << true << true;
    // Inputs 30 and 31 take their decimals from DP-P: 2 turns SV -32768 into "-327.68", and 3
    // turns PV 5 into "0.005".
    QTest::newRow("d2 analogue") << QStringList{"30", "0", "2", "-1234", "-32768", "-1000", "1", "0"} << "OK"
                                 << both << 2 << QStringList{"-12.34", "-327.68", "-100.0", "0.1", "0.0"}
                                 << true << true;
    QTest::newRow("d3 analogue") << QStringList{"31", "5", "3", "5", "32767", "0", "0", "0"} << "OK" << both
                                 << 3 << QStringList{"0.005", "32.767", "0.0", "0.0", "0.0"} << true << true;
    // Cells are parsed leniently. DP-P "1.5" rounds half to even to 2, and PV "12.5" rounds to 12,
    // shown "0.12". "abc" and "" read 0, "7,9" reads 7 ("0.7"), and "-2.5" rounds to -2 ("-0.2").
    QTest::newRow("lenient cells, halves to even")
        << QStringList{"30", "0", "1.5", "12.5", "abc", "", "7,9", "-2.5"} << "OK" << both << 2
        << QStringList{"0.12", "0.00", "0.0", "0.7", "-0.2"} << true << true;
    // With no cells, decimals and every value are 0, so PV and SV show "0" and the one-decimal
    // fields "0.0".
    QTest::newRow("empty row, nothing read")
        << QStringList{} << "" << 0 << 0 << QStringList{"0", "0", "0.0", "0.0", "0.0"} << false << false;
    // The connection pass marks a meter "OK" before its values are read.
    QTest::newRow("OK but values not read yet")
        << QStringList{"2", "0", "0", "298", "300", "0", "0", "0"} << "OK" << 0 << 1
        << QStringList{"29.8", "30.0", "0.0", "0.0", "0.0"} << false << false;
    // The input block alone is not enough for valuesRead or answers, even with status "OK".
    QTest::newRow("OK but only the input block read")
        << QStringList{"2", "0", "0", "298", "300", "0", "0", "0"} << "OK" << input << 1
        << QStringList{"29.8", "30.0", "0.0", "0.0", "0.0"} << false << false;
    // A status other than "OK" ends answering, while the values stay read and keep their texts.
    QTest::newRow("read, then stopped answering")
        << QStringList{"2", "0", "0", "298", "300", "0", "0", "0"} << "Time Over" << both << 1
        << QStringList{"29.8", "30.0", "0.0", "0.0", "0.0"} << true << false;
    QTest::newRow("read, then NG") << QStringList{"2", "0", "0", "298", "300", "0", "0", "0"} << "NG" << both
                                   << 1 << QStringList{"29.8", "30.0", "0.0", "0.0", "0.0"} << true << false;
}

void TestMeterReadout::readout() {
    QFETCH(QStringList, cells);
    QFETCH(QString, sts);
    QFETCH(int, blocks);
    QFETCH(int, decimals);
    QFETCH(QStringList, texts);
    QFETCH(bool, valuesRead);
    QFETCH(bool, answers);
    Grids g;
    g.setRow2(cells);
    NoteStatus(g.meters, 1, sts);
    // `blocks` is a bit set of InputBlock and ValueBlock, narrowed to quint8 for markMonitorRead.
    g.meters.markMonitorRead(1, quint8(blocks));

    const MeterReadout r = ReadMeter(g.meters, 1);
    QCOMPARE(r.decimals, decimals);
    QCOMPARE((QStringList{r.pvText(), r.svText(), r.mvText(), r.out1Text(), r.out2Text()}), texts);
    QCOMPARE(r.valuesRead, valuesRead);
    QCOMPARE(r.answers, answers);
    // MeterAnswers must agree with the readout's own flag in every case.
    QCOMPARE(MeterAnswers(g.meters, 1), answers);
}

void TestMeterReadout::statusWords() {
    Grids g;
    g.setRow2({"30", "0", "1", "-7", "8", "9", "10", "11"});
    // Status words are stored as signed text and come back unchanged, -32768 included.
    StoreMonitorCell(g.meters, 1, MonAlmSts, "3");
    StoreMonitorCell(g.meters, 1, MonErrSts, "-32768");
    StoreMonitorCell(g.meters, 1, MonModSts, "64");
    StoreMonitorCell(g.meters, 1, MonSvNo, "2");
    const MeterReadout r = ReadMeter(g.meters, 1);
    QCOMPARE(r.inputType, 30);
    QCOMPARE(r.unit, 0);
    QCOMPARE((QList<int>{r.pv, r.sv, r.mv, r.out1, r.out2}), (QList<int>{-7, 8, 9, 10, 11}));
    QCOMPARE((QList<int>{r.almSts, r.errSts, r.modSts, r.svNo}), (QList<int>{3, -32768, 64, 2}));
}

void TestMeterReadout::meterWithoutRow_data() {
    QTest::addColumn<int>("meter");
    QTest::newRow("before the first") << -1;
    QTest::newRow("past the last") << 2;
}

// Reading a meter the grids have no row for touches no other meter's cells.
void TestMeterReadout::meterWithoutRow() {
    QFETCH(int, meter);
    Grids g;
    g.setRow2({"30", "0", "3", "5", "5", "5", "5", "5"});
    NoteStatus(g.meters, 1, "OK");
    g.meters.markMonitorRead(1, MeterModel::InputBlock | MeterModel::ValueBlock);
    // For meters -1 and 2 the readout stays all zero and false, with nothing taken from rows 1 or
    // 2.
    const MeterReadout r = ReadMeter(g.meters, meter);
    QVERIFY(!r.valuesRead);
    QVERIFY(!r.answers);
    QVERIFY(!MeterAnswers(g.meters, meter));
    QCOMPARE((QList<int>{r.decimals, r.pv, r.sv, r.mv, r.out1, r.out2, r.almSts}), QList<int>(7, 0));
}

// A meter read at 10:00:00 answers for one polling round (5000 ms here) and no longer; a port closed
// since ends it at once, and the Multi windows' status then reads "NG" on black.
void TestMeterReadout::answersOnlyWhileLive_data() {
    QTest::addColumn<int>("afterMs");
    QTest::addColumn<bool>("lineOpen");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<QString>("shown");
    QTest::newRow("just read") << 0 << true << true << "OK";
    QTest::newRow("a round later") << 5000 << true << true << "OK";
    QTest::newRow("a round and 1 ms later") << 5001 << true << false << "NG";
    QTest::newRow("port closed") << 0 << false << false << "NG";
}

void TestMeterReadout::answersOnlyWhileLive() {
    QFETCH(int, afterMs);
    QFETCH(bool, lineOpen);
    QFETCH(bool, answers);
    QFETCH(QString, shown);
    Grids g;
    g.setRow2({"2", "0", "0", "298", "300", "0", "0", "0"});
    NoteStatus(g.meters, 1, "OK");
    g.meters.markMonitorRead(1, MeterModel::InputBlock | MeterModel::ValueBlock);
    // The clock moves first and the port state is set after; either a late check or a closed port
    // ends answering.
    g.clock.advanceMs(afterMs);
    g.meters.setLineOpen(lineOpen);
    QCOMPARE(MeterAnswers(g.meters, 1), answers);
    QCOMPARE(ReadMeter(g.meters, 1).answers, answers);
    const MeterStatus status = ShownStatus(g.meters, 1);
    QCOMPARE(status.text, shown);
    // The status background is kColourGreen while answering and kColourBlack otherwise.
    QCOMPARE(status.back, answers ? kColourGreen : kColourBlack);
}

QTEST_GUILESS_MAIN(TestMeterReadout)
#include "tst_meter_readout.moc"
