#include "context_fixture.h"
#include "line_fixture.h"

#include "monitor/parameters/auto_tuning_dialog.h"
#include "monitor/parameters/map_dialog.h"
#include "monitor/parameters/pid_dialog.h"

#include <QCheckBox>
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

} // namespace

class TestPidAndAtOnTheLine : public QObject {
    Q_OBJECT
private slots:
    void pidWrite_data();
    void pidWrite();
    void atWrite_data();
    void atWrite();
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

    f.desktop.handlers.push_back([](QDialog& dialog) {
        auto* pid = qobject_cast<frmKQ_P_PID*>(&dialog);
        QVERIFY(pid);
        pid->chbAUTO->click();
        Type(pid->txtP[0], "25.5");
        Type(pid->txtI[1], "300");
        Type(pid->txtDB[2], "-12.5");
        pid->btnOK->click();
    });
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

QTEST_MAIN(TestPidAndAtOnTheLine)
#include "tst_pid_at_line.moc"
