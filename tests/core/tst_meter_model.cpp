/*
 * Drives MeterModel through sequences of engine outcomes, clock steps and port events, then checks
 * what it reports for a meter. The reported flags are whether the values and the input block were
 * read, whether decimals are known, and whether the meter counts as answering. The Model fixture
 * gives the model a ManualClock, so time moves only when a step advances it. It then starts a
 * PC-LINK connection with a 5000 ms live window and the port open. Further cases check that
 * readings carry their time and connection number, and that a new connection drops what its
 * protocol never reads. They also check that parameter reads reach the store only when flagged
 * forStore.
 */
#include "meter_cells.h"
#include "monitor/core/meter/meter_model.h"
#include "monitor/link/request_codes.h"
#include "tests/support/protocol_names.h"

#include <QtTest>

using namespace kq;

namespace {

// Registers of one PC-LINK monitor read, in the order PcLinkMonitor's values follow index by
// index.
const RegisterList kPcLinkMonitor{610, 611, 614, 1, 2, 3, 4, 5, 8, 9, 17, 18, 300, 612, 613, 615, 616, 6, 7};

// Good replies as the engine reports them: PC-LINK's one monitor read, MODBUS's two blocks.
MeterOutcome PcLinkMonitor(int meter, int pv) {
    MeterOutcome o;
    o.meter = meter;
    o.code = ReqMonitor;
    o.registers = kPcLinkMonitor;
    // Index 3 is register 1, so `pv` becomes register 1's value; index 0 puts 2 into register 610
    // and index 12 puts 2 into register 300.
    o.values = {2, 0, 0, pv, 300, 0, 0, 0, 1, 0, 0, 0, 2, 9999, -1999, 100, 0, 0, 0};
    return o;
}
MeterOutcome ModbusBlock(int meter, int code) {
    MeterOutcome o;
    o.meter = meter;
    o.code = code;
    // The input block (ReqMonitor) is seven values from register 610 on; the value block
    // (ReqMonitor2) is eighteen values from register 1 on, each 7. Blocks are addressed by start
    // register rather than by a register list.
    o.start = code == ReqMonitor ? 610 : 1;
    o.values = code == ReqMonitor ? QVector<int>{30, 0, 100, 0, 2, 100, 0} : QVector<int>(18, 7);
    return o;
}
// Only the kind is set, so a failure changes the meter's state without bringing any reading.
MeterOutcome Failure(int meter, MeterOutcome::Kind kind) {
    MeterOutcome o;
    o.meter = meter;
    o.code = ReqMonitor;
    o.kind = kind;
    return o;
}

// Stations 4 and 9, the port open and a polling round of 5000 ms.
struct Model {
    // Steady time moves only through advanceMs, which makes the live-window cases exact.
    ManualClock clock{QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0))};
    MeterModel meters;
    Model() {
        meters.setMeters({4, 9});
        meters.setClock(&clock);
        meters.startConnection(MonitorRegistersOf(kProtocolPcLinkStd));
        meters.setLiveWindowMs(5000);
        meters.setLineOpen(true);
    }
};

} // namespace

class TestMeterModel : public QObject {
    Q_OBJECT
private slots:
    void answersAfterOutcomes_data();
    void answersAfterOutcomes();
    void readingsCarryTimeAndConnection();
    void newConnectionForgetsWhatItsProtocolNeverReads();
    void storeTakesOnlyReadsForIt();
};

// Each step: "pc" a PC-LINK monitor read, "in"/"val" the MODBUS blocks, "ng"/"to"/"crc"/"refused"
// failures, "forget" a write of the input settings, "+N" N ms later, "close" the port closed.
void TestMeterModel::answersAfterOutcomes_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("valuesRead");
    QTest::addColumn<bool>("inputRead");
    QTest::addColumn<bool>("answers");
    QTest::newRow("nothing yet") << QStringList{} << false << false << false;
    QTest::newRow("PC-LINK read") << QStringList{"pc"} << true << true << true;
    // Under MODBUS the values count as read only once both blocks have arrived, but the input
    // block alone already sets inputRead.
    QTest::newRow("MODBUS input block only") << QStringList{"in"} << false << true << false;
    QTest::newRow("MODBUS value block only") << QStringList{"val"} << false << false << false;
    QTest::newRow("MODBUS both blocks") << QStringList{"in", "val"} << true << true << true;
    QTest::newRow("read, then time-out") << QStringList{"pc", "to"} << true << true << false;
    QTest::newRow("read, then NG") << QStringList{"pc", "ng"} << true << true << false;
    QTest::newRow("read, then check error") << QStringList{"pc", "crc"} << true << true << false;
    QTest::newRow("read, then refused") << QStringList{"pc", "refused"} << true << true << false;
    QTest::newRow("failure, then read") << QStringList{"to", "pc"} << true << true << true;
    QTest::newRow("a round later") << QStringList{"pc", "+5000"} << true << true << true;
    // The live window includes its end: 5000 ms after the read the meter still answers, and 5001
    // ms after it does not.
    QTest::newRow("a round and 1 ms later") << QStringList{"pc", "+5001"} << true << true << false;
    QTest::newRow("port closed") << QStringList{"pc", "close"} << true << true << false;
    // Forgetting the input read clears valuesRead as well, since values need the input block.
    QTest::newRow("input settings written") << QStringList{"pc", "forget"} << false << false << false;
    // After forget, a new input block alone restores both flags, because the value block stays
    // marked read.
    QTest::newRow("input read again") << QStringList{"in", "val", "forget", "in"} << true << true << true;
    // A meter's values are as old as its older block.
    QTest::newRow("value block a round old, input block fresh")
        << QStringList{"in", "val", "+3000", "in", "+2001"} << true << true << false;
    QTest::newRow("input block a round old, value block fresh")
        << QStringList{"in", "val", "+3000", "val", "+2001"} << true << true << false;
    QTest::newRow("both blocks read again")
        << QStringList{"in", "val", "+3000", "in", "val", "+2001"} << true << true << true;
}

void TestMeterModel::answersAfterOutcomes() {
    QFETCH(QStringList, steps);
    QFETCH(bool, valuesRead);
    QFETCH(bool, inputRead);
    QFETCH(bool, answers);
    Model m;
    for (const QString& step : steps) {
        // Every step acts on meter 1 (station 9), leaving meter 0 for the closing check that it
        // heard nothing.
        if (step == "pc")
            m.meters.take(PcLinkMonitor(1, 298));
        else if (step == "in")
            m.meters.take(ModbusBlock(1, ReqMonitor));
        else if (step == "val")
            m.meters.take(ModbusBlock(1, ReqMonitor2));
        else if (step == "ng")
            m.meters.take(Failure(1, MeterOutcome::Ng));
        else if (step == "to")
            m.meters.take(Failure(1, MeterOutcome::TimeOut));
        else if (step == "crc")
            m.meters.take(Failure(1, MeterOutcome::CheckError));
        else if (step == "refused")
            m.meters.take(Failure(1, MeterOutcome::Refused));
        else if (step == "forget")
            m.meters.forgetInputRead(1);
        else if (step == "close")
            m.meters.setLineOpen(false);
        else
            m.clock.advanceMs(step.toInt());
    }
    QCOMPARE(m.meters.valuesRead(1), valuesRead);
    QCOMPARE(m.meters.inputRead(1), inputRead);
    // Decimals come from INP in the input block, so they exist exactly when inputRead does.
    QCOMPARE(m.meters.decimals(1).has_value(), inputRead);
    QCOMPARE(m.meters.answers(1), answers);
    // The other meter heard nothing.
    QVERIFY(!m.meters.answers(0));
    QVERIFY(!m.meters.lastOutcome(0));
}

void TestMeterModel::readingsCarryTimeAndConnection() {
    Model m;
    const qint64 start = m.clock.steadyMs();
    m.meters.take(PcLinkMonitor(0, 298));
    m.clock.advanceMs(700);
    m.meters.take(ModbusBlock(0, ReqMonitor2));
    // Register 1 was filled by the PC-LINK read and then overwritten by the MODBUS value block 700
    // ms later, so it holds 7 stamped start + 700.
    const auto pv = m.meters.reading(0, 1);
    QVERIFY(pv);
    QCOMPARE(pv->value, 7);
    QCOMPARE(pv->atMs, start + 700);
    QCOMPARE(pv->connection, m.meters.connection());
    // INP came with the first read only, and gives one decimal for thermocouple 2 in degrees C.
    QCOMPARE(m.meters.reading(0, 610)->atMs, start);
    // INP (610) is 2 from the PC-LINK read, which gives one decimal.
    QCOMPARE(m.meters.decimals(0), std::optional<int>(1));
    QCOMPARE(m.meters.value(0, 300), 2);
    // A register the monitor does not read has no reading; a meter out of range neither.
    QVERIFY(!m.meters.reading(0, 100));
    // Only meters 0 and 1 exist: reading() gives nothing outside them and value() gives 0.
    QVERIFY(!m.meters.reading(2, 1));
    QCOMPARE(m.meters.value(-1, 1), 0);
}

// Port Open: no earlier outcome or read counts, the values stay until read again, except SV.NO
// (300), which MODBUS monitor reads never fill.
void TestMeterModel::newConnectionForgetsWhatItsProtocolNeverReads() {
    Model m;
    m.meters.take(PcLinkMonitor(0, 298));
    const int before = m.meters.connection();
    // Switching to MODBUS registers raises the connection number by exactly one.
    m.meters.startConnection(MonitorRegistersOf(kProtocolModbusRtu));
    QCOMPARE(m.meters.connection(), before + 1);
    QVERIFY(!m.meters.valuesRead(0));
    QVERIFY(!m.meters.lastOutcome(0));
    // Register 1 keeps its value stamped with the old connection, while register 300, absent from
    // the MODBUS set, is dropped.
    QCOMPARE(m.meters.value(0, 1), 298);
    QCOMPARE(m.meters.reading(0, 1)->connection, before);
    QVERIFY(!m.meters.reading(0, 300));
}

void TestMeterModel::storeTakesOnlyReadsForIt() {
    Model m;
    MeterOutcome read;
    read.meter = 1;
    read.code = ReqReadParamsSvPid;
    read.registers = {300, 301, 305};
    read.values = {1, -15, 4};
    m.meters.take(read);
    // Without forStore the same read leaves the store empty.
    QVERIFY(!m.meters.storeValue(301));
    read.forStore = true;
    m.meters.take(read);
    QCOMPARE(m.meters.storeValue(301), std::optional<int>(-15));
    QCOMPARE(m.meters.storeValue(305), std::optional<int>(4));
    // Register 302 was not part of the read, so it has no stored value.
    QVERIFY(!m.meters.storeValue(302));
    // A parameter read refreshes no monitor value under PC-LINK.
    QVERIFY(!m.meters.reading(1, 300));
    m.meters.clearStore();
    QVERIFY(!m.meters.storeValue(301));
}

QTEST_GUILESS_MAIN(TestMeterModel)
#include "tst_meter_model.moc"
