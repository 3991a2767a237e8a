#include "context_fixture.h"
#include "line_fixture.h"

#include "monitor/core/meter/parameter_store_view.h"
#include "monitor/link/request_builders.h"
#include "monitor/parameters/auto_tuning_dialog.h"
#include "monitor/parameters/map_dialog.h"
#include "monitor/parameters/pid_dialog.h"
#include "tests/support/protocol_names.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace kq;

namespace {

// The meter set for heating and cooling (OUT 4) with ZONE on, ARW automatic and the PID groups filled.
const QVector<QPair<int, int>> kPidRegisters{
    {600, 4},   {102, 1},    {104, 0},   {305, 0},    {306, 0},     {310, 125}, {311, 0},    {312, 60},
    {313, -50}, {314, 1000}, {315, 120}, {316, 30},   {317, -1000}, {318, 500}, {320, 9999}, {321, 6000},
    {322, 0},   {323, 1050}, {324, 0},   {325, 6000}, {326, 6000},  {327, 500}, {328, 5000}, {330, 1},
    {331, 1},   {332, 1},    {333, 0},   {334, 1},    {335, 1},     {336, 1},   {337, 1}};

// The parameter map of station 5 over the line, its meter so set.
struct PidMeterMap : MapOnTheLine {
    explicit PidMeterMap(const QString& protocol) : MapOnTheLine(protocol, kPidRegisters) {}
    void click(int reg) { map->sprdMap_Click(RegisterCol(reg), RegisterRow(reg)); }
    QStringList sentBodies(const QString& protocol, int count) const {
        QStringList bodies;
        for (int i = 0; i < count && i < line.sent.size(); ++i)
            bodies << FrameBody(protocol, line.sent[i]);
        return bodies;
    }
};

// The PID dialog's edit in these tests: ARW back from AUTO to 50.0, 1.P 25.5, 2.I 300, 3.DB -12.5, OK.
void EditPidAndOk(QDialog& dialog) {
    auto* pid = qobject_cast<frmKQ_P_PID*>(&dialog);
    QVERIFY(pid);
    pid->chbAUTO->click();
    Type(pid->txtP[0], "25.5");
    Type(pid->txtI[1], "300");
    Type(pid->txtDB[2], "-12.5");
    pid->btnOK->click();
}

// What ended the read that follows a write.
enum class ReadEnd { GivenUp, PortClose, PortLost };

} // namespace

class TestPidAndAtOnTheLine : public QObject {
    Q_OBJECT
private slots:
    void pidWrite_data();
    void pidWrite();
    void atWrite_data();
    void atWrite();
    void pidWriteGivenUpPartWay_data();
    void pidWriteGivenUpPartWay();
    void readAfterAConfirmedWriteEndedShort_data();
    void readAfterAConfirmedWriteEndedShort();
};

void TestPidAndAtOnTheLine::pidWrite_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QStringList>("frames");
    const QString dwr = "05DWR,27,0104,01F4,0310,00FF,0311,0000,0312,003C,0313,FFCE,0314,03E8,0315,0078,"
                        "0316,001E,0317,FC18,0318,01F4,0320,270F,0321,012C,0322,0000,0323,041A,0324,0000,"
                        "0325,1770,0326,1770,0327,01F4,0328,1388,0330,0001,0331,0001,0332,0001,0333,0000,"
                        "0334,0001,0335,0001,0336,0001,0337,FF83";
    QTest::newRow("PC-LINK STD") << kProtocolPcLinkStd << QStringList{dwr};
    QTest::newRow("PC-LINK SUM") << kProtocolPcLinkSum << QStringList{dwr};
    // ARW, then each group in its own block, one after the other.
    QTest::newRow("MODBUS RTU") << kProtocolModbusRtu
                                << QStringList{"0510006800010201F4",
                                               "0510013600091200FF0000003CFFCE03E80078001EFC1801F4",
                                               "05100140000912270F012C0000041A00001770177001F41388",
                                               "0510014A0008100001000100010000000100010001FF83"};
}

// Open the PID dialog from the map, edit, OK: the whole write goes on the line, the meter takes
// every register, and the map shows the new values after the read that follows.
void TestPidAndAtOnTheLine::pidWrite() {
    QFETCH(QString, protocol);
    QFETCH(QStringList, frames);
    PidMeterMap f(protocol);
    QVERIFY(f.runUntilMapRefresh());
    QCOMPARE(f.cell(104), QString("0.0"));
    QCOMPARE(f.cell(310), QString("12.5"));
    QCOMPARE(f.cell(328), QString("500.0"));

    f.desktop.handlers.push_back(EditPidAndOk);
    f.click(321);
    QCOMPARE(f.desktop.modalTitles, QStringList{"PID Setting"});

    f.line.sent.clear();
    QVERIFY(f.runUntilMapRefresh());
    QCOMPARE(f.sentBodies(protocol, int(frames.size())), frames);
    QCOMPARE(f.line.sim.rejectedCount(), 0);
    QCOMPARE(f.line.sim.reg(5, 104), qint16(500));
    QCOMPARE(f.line.sim.reg(5, 310), qint16(255));
    QCOMPARE(f.line.sim.reg(5, 321), qint16(300));
    QCOMPARE(f.line.sim.reg(5, 328), qint16(5000));
    QCOMPARE(f.line.sim.reg(5, 337), qint16(-125));
    QCOMPARE(f.cell(104), QString("50.0"));
    QCOMPARE(f.cell(310), QString("25.5"));
    QCOMPARE(f.cell(321), QString("300"));
    QCOMPARE(f.cell(337), QString("-12.5"));
    QVERIFY(f.line.state.dialogWaiting());
}

void TestPidAndAtOnTheLine::atWrite_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("frame");
    QTest::newRow("PC-LINK SUM") << kProtocolPcLinkSum << "05DWR,02,0305,0001,0306,0004";
    QTest::newRow("MODBUS RTU") << kProtocolModbusRtu << "0510013100020400010004";
}

void TestPidAndAtOnTheLine::atWrite() {
    QFETCH(QString, protocol);
    QFETCH(QString, frame);
    PidMeterMap f(protocol);
    QVERIFY(f.runUntilMapRefresh());
    QCOMPARE(f.cell(305), QString("STD"));
    QCOMPARE(f.cell(306), QString("OFF"));

    f.desktop.handlers.push_back([](QDialog& dialog) {
        auto* at = qobject_cast<frmKQ_P_AT*>(&dialog);
        QVERIFY(at);
        emit at->cmbATM->activated(1);
        emit at->cmbAT->activated(4);
        at->btnOK->click();
    });
    f.click(306);
    QCOMPARE(f.desktop.modalTitles, QStringList{"AT Setting"});

    f.line.sent.clear();
    QVERIFY(f.runUntilMapRefresh());
    QCOMPARE(f.sentBodies(protocol, 1), QStringList{frame});
    QCOMPARE(f.line.sim.rejectedCount(), 0);
    QCOMPARE(f.line.sim.reg(5, 305), qint16(1));
    QCOMPARE(f.line.sim.reg(5, 306), qint16(4));
    QCOMPARE(f.cell(305), QString("LOW"));
    QCOMPARE(f.cell(306), QString("AUTO"));
}

void TestPidAndAtOnTheLine::pidWriteGivenUpPartWay_data() {
    QTest::addColumn<bool>("refresh"); // the read after: the map's Refresh, or the main window's
    QTest::newRow("Refresh") << true;
    QTest::newRow("read of the main window") << false;
}

// The meter takes the PID write's first two blocks and falls silent: the write is not confirmed, the
// map shows its values as not current and the store is not current for the dialogs; once the meter
// answers again, the next complete read shows what it holds and the message is gone.
void TestPidAndAtOnTheLine::pidWriteGivenUpPartWay() {
    QFETCH(bool, refresh);
    PidMeterMap f(kProtocolModbusRtu);
    QVERIFY(f.runUntilMapRefresh());
    f.desktop.handlers.push_back(EditPidAndOk);
    f.click(321);
    QVERIFY(f.runUntil([&] { return f.line.sim.reg(5, 310) == 255; }));
    f.line.sim.setFault(5, sim::Fault::Silent);
    QVERIFY(f.runUntil([&] { return !f.map->lblMsg->text().isEmpty(); }));
    QCOMPARE(f.map->lblMsg->text(), QString("The write to meter 5 was not confirmed."));
    QCOMPARE(f.line.sim.reg(5, 104), qint16(500));
    QCOMPARE(f.line.sim.reg(5, 321), qint16(6000));
    for (int reg : {104, 310, 321})
        QCOMPARE(f.map->map().foreColor(RegisterRow(reg), RegisterCol(reg)), quint32(0x808080));
    QVERIFY(!ParameterStoreView(f.line.meters, f.line.state).isComplete());

    f.line.sim.setFault(5, sim::Fault::None);
    if (refresh)
        f.map->btnRefresh_Click();
    else
        f.line.engine->post(PlainRequest(ReqReadParams, 0));
    QVERIFY(f.runUntilMapRefresh());
    QCOMPARE(f.cell(104), QString("50.0"));
    QCOMPARE(f.cell(310), QString("25.5"));
    QCOMPARE(f.cell(321), QString("6000"));
    QCOMPARE(f.map->lblMsg->text(), QString());
    for (int reg : {104, 310, 321})
        QCOMPARE(f.map->map().foreColor(RegisterRow(reg), RegisterCol(reg)), GridData::kDefaultColour);
}

void TestPidAndAtOnTheLine::readAfterAConfirmedWriteEndedShort_data() {
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("told");
    QTest::newRow("given up") << int(ReadEnd::GivenUp) << "Meter 5 did not answer.";
    QTest::newRow("Port Close") << int(ReadEnd::PortClose) << "The port is closed.";
    QTest::newRow("port lost") << int(ReadEnd::PortLost) << "The port is closed.";
}

// The meter confirms every block of the PID write and falls silent before the read that follows it
// comes in: the map shows its values as not current, also while the meter answers its monitor reads
// again, until a parameter read after the write completes (Refresh, or the one after Port Open).
void TestPidAndAtOnTheLine::readAfterAConfirmedWriteEndedShort() {
    QFETCH(int, end);
    QFETCH(QString, told);
    PidMeterMap f(kProtocolModbusRtu);
    QVERIFY(f.runUntilMapRefresh());
    f.desktop.handlers.push_back(EditPidAndOk);
    f.click(321);
    QVERIFY(f.runUntil([&] { return f.line.sim.reg(5, 337) == -125; }));
    QCOMPARE(f.line.engine->currentCode(), int(ReqReadParams));
    f.line.sim.setFault(5, sim::Fault::Silent);
    const auto notCurrent = [&] {
        for (int reg : {104, 310, 321, 337}) {
            if (f.map->map().foreColor(RegisterRow(reg), RegisterCol(reg)) != 0x808080u)
                return false;
        }
        return true;
    };
    switch (ReadEnd(end)) {
    case ReadEnd::GivenUp:
        QVERIFY(f.runUntil([&] { return !f.map->lblMsg->text().isEmpty(); }));
        break;
    case ReadEnd::PortClose:
        f.line.step();
        f.line.engine->PortClose();
        f.line.engine->tmrSend_Timer();
        break;
    case ReadEnd::PortLost:
        f.line.step();
        f.line.port.vanish("Input/output error");
        break;
    }
    QCOMPARE(f.map->lblMsg->text(), told);
    QVERIFY(notCurrent());

    f.line.sim.setFault(5, sim::Fault::None);
    if (ReadEnd(end) == ReadEnd::GivenUp) {
        const int answered = f.line.count(1, CountOk).toInt();
        for (int i = 0; i < 6; ++i)
            f.line.step();
        QVERIFY(f.line.count(1, CountOk).toInt() > answered);
        QVERIFY(!f.map->tmrRefresh.isActive());
        QVERIFY(notCurrent());
        f.map->btnRefresh_Click();
    } else {
        QVERIFY(f.line.engine->PortOpen());
    }
    QVERIFY(f.runUntilMapRefresh());
    QCOMPARE(f.cell(310), QString("25.5"));
    QCOMPARE(f.cell(337), QString("-12.5"));
    for (int reg : {104, 310, 321, 337})
        QCOMPARE(f.map->map().foreColor(RegisterRow(reg), RegisterCol(reg)), GridData::kDefaultColour);
}

QTEST_MAIN(TestPidAndAtOnTheLine)
#include "tst_pid_at_line.moc"
