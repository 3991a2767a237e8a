/*
 * Runs each output, alarm, picker and heater break dialog end to end over a simulated line, under
 * both PC-LINK SUM and MODBUS RTU. Station 5's registers are loaded into the simulator and the
 * parameter map reads them. A click on a map cell then opens the dialog, where a desktop handler
 * plays the case's user actions. The test checks the first frame sent afterwards, the simulator's
 * registers, and the map's text after the read that follows. Cases() holds one LineCase per
 * dialog, and writeAndReread_data pairs each case with both protocols.
 */
#include "context_fixture.h"
#include "line_fixture.h"

#include "monitor/parameters/alarm_code_picker_dialog.h"
#include "monitor/parameters/alarm_dialog.h"
#include "monitor/parameters/heater_break_dialog.h"
#include "monitor/parameters/map_dialog.h"
#include "monitor/parameters/output_dialog.h"
#include "tests/support/protocol_names.h"

#include <QPushButton>
#include <QtTest>

#include <functional>

using namespace kq;

namespace {

// Station 5 (input type 2: one decimal) with its output, alarm and heater break registers.
const QVector<QPair<int, int>> kMeter{{600, 4},     {601, 0},  {602, 20},   {603, 30},   {604, 5},
                                      {605, 50},    {606, 60}, {607, 1000}, {608, 0},    {615, 9999},
                                      {616, -1999}, {400, 10}, {401, 2},    {410, 0},    {411, 3},
                                      {413, 10},    {414, 20}, {415, 7},    {416, 1000}, {417, -50}};

// One dialog opened from the map: the cell clicked, what the user does, and what the line carries.
struct LineCase {
    const char* name;
    int clickedRegister;
    // Given the modal dialog the map opened. It reaches the dialog's widgets through As.
    std::function<void(QDialog&)> user;
    QString pcLinkSum;                     // the write between STX and the sum
    QString modbusRtu;                     // the write without its CRC
    QVector<QPair<int, int>> meterAfter;   // (register, value) under both protocols
    QVector<QPair<int, QString>> mapAfter; // (register, text) after the read that follows
    QVector<QPair<int, int>> pcLinkAfter;  // (register, value) that differ by protocol
    // Used under MODBUS RTU in place of pcLinkAfter. In the alarm 2 case, 415 keeps 7 under
    // PC-LINK SUM but reads 0 under MODBUS RTU.
    QVector<QPair<int, int>> modbusAfter;
};

// Casts the opened dialog to the type a case expects. If another dialog opened, it stops the whole
// run with qFatal, naming that dialog's title.
template <typename Dialog> Dialog& As(QDialog& dialog) {
    auto* typed = qobject_cast<Dialog*>(&dialog);
    if (!typed)
        qFatal("another dialog opened: %s", qPrintable(dialog.windowTitle()));
    return *typed;
}

const QVector<LineCase>& Cases() {
    // Built once and kept, so the indices stored as row data point at the same cases in
    // writeAndReread_data and writeAndReread.
    static const QVector<LineCase> cases{
        {"output type 4 to 5",
         600,
         [](QDialog& dialog) {
             auto& d = As<frmKQ_P_OUT>(dialog);
             emit d.cmbOUT->activated(1);
             // Index 1 picks type 5, which 600 and the map then show. POC typed as 100 reaches 606
             // as 1000, and the map shows 100.0.
             Type(d.txtPOC, "100");
             d.btnOK->click();
         },
         "05DWR,07,0600,0005,0603,001E,0604,0005,0605,0032,0606,03E8,0607,03E8,0608,0000",
         "05100258000912000500000014001E0005003203E803E80000",
         {{600, 5}, {604, 5}, {606, 1000}},
         {{600, "5"}, {604, "0.5"}, {606, "100.0"}, {602, "20"}},
         {},
         {}},
        {"alarm 1 type picked",
         410,
         [](QDialog& dialog) { As<frmKQ_AlarmCode>(dialog).vaSpread1_Click(3, 1); },
         "05DWR,01,0410,0003",
         "0510019A0001020003",
         {{410, 3}},
         {{410, "3"}},
         {},
         {}},
        {"alarm 2 set value",
         416,
         [](QDialog& dialog) {
             auto& d = As<frmKQ_P_ALM>(dialog);
             // 12.3 at one decimal becomes 123 in 417. 413, 414 and 416 are written back with
             // their stored values.
             Type(d.txtAL2, "12.3");
             d.btnOK->click();
         },
         "05DWR,04,0413,000A,0414,0014,0416,03E8,0417,007B",
         "0510019D00050A000A0014000003E8007B",
         {{417, 123}, {416, 1000}},
         {{417, "12.3"}, {416, "100.0"}, {413, "1.0"}},
         {{415, 7}},
         {{415, 0}}},
        {"heater break current",
         401,
         [](QDialog& dialog) {
             auto& d = As<frmKQ_P_HBA>(dialog);
             // HBA 25 reaches 400 as 25, and 401 is rewritten with its stored 2.
             Type(d.txtHBA, "25");
             d.btnOK->click();
         },
         "05DWR,02,0400,0019,0401,0002",
         "0510019000020400190002",
         {{400, 25}, {401, 2}},
         {{400, "25"}, {401, "2"}},
         {},
         {}},
    };
    return cases;
}

} // namespace

class TestOutputAlarmOnTheLine : public QObject {
    Q_OBJECT
private slots:
    void writeAndReread_data();
    void writeAndReread();
};

void TestOutputAlarmOnTheLine::writeAndReread_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<int>("index");
    // Each row is named after the case and the protocol, and carries the index into Cases().
    for (int i = 0; i < Cases().size(); ++i) {
        for (const QString& protocol : {kProtocolPcLinkSum, kProtocolModbusRtu})
            QTest::newRow(qPrintable(QString("%1, %2").arg(Cases()[i].name, protocol))) << protocol << i;
    }
}

// Open the map, read, click the cell, act in the dialog: the write goes on the line, the meter
// takes it, and the map shows it after the read that follows.
void TestOutputAlarmOnTheLine::writeAndReread() {
    QFETCH(QString, protocol);
    QFETCH(int, index);
    const LineCase& c = Cases()[index];
    LineFixture f(protocol);
    for (const auto& [reg, value] : kMeter)
        f.line.sim.setReg(5, reg, qint16(value));
    frmKQ_P_Main map(*f.context);
    // Runs the line until the map arms its refresh timer, then fires the timer by hand so the map
    // loads the store. It returns false if runUntil gave up first.
    const auto runUntilMapRefresh = [&] {
        if (!f.runUntil([&] { return map.tmrRefresh.isActive(); }))
            return false;
        map.tmrRefresh_Timer();
        return true;
    };
    // The first refresh fills the map before any click, so the dialog opens on values just read.
    QVERIFY(runUntilMapRefresh());

    // The handler is queued before the click so the desktop can play it on the modal dialog.
    // Exactly one modal may open.
    f.desktop.handlers.push_back(c.user);
    map.sprdMap_Click(RegisterCol(c.clickedRegister), RegisterRow(c.clickedRegister));
    QCOMPARE(f.desktop.modalTitles.size(), 1);

    // Clearing the frames here makes the write the first frame sent after the click.
    f.line.sent.clear();
    QVERIFY(runUntilMapRefresh());
    QVERIFY(!f.line.sent.isEmpty());
    QCOMPARE(FrameBody(protocol, f.line.sent.first()),
             protocol == kProtocolModbusRtu ? c.modbusRtu : c.pcLinkSum);
    // The simulator must have refused no frame.
    QCOMPARE(f.line.sim.rejectedCount(), 0);
    for (const auto& [reg, value] : c.meterAfter)
        QCOMPARE(f.line.sim.reg(5, reg), qint16(value));
    for (const auto& [reg, value] : protocol == kProtocolModbusRtu ? c.modbusAfter : c.pcLinkAfter)
        QCOMPARE(f.line.sim.reg(5, reg), qint16(value));
    for (const auto& [reg, text] : c.mapAfter)
        QCOMPARE(map.map().text(RegisterRow(reg), RegisterCol(reg)), text);
    // dialogWaiting stays true after the reread while the map is still open.
    QVERIFY(f.line.state.dialogWaiting());
}

QTEST_MAIN(TestOutputAlarmOnTheLine)
#include "tst_output_alarm_line.moc"
