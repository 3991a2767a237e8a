/*
 * Drives the retransmission and control dialogs of the parameter map against a simulated meter on
 * the line, under PC-LINK SUM and MODBUS RTU. Each test builds the map for station 5 with its
 * registers seeded and waits for the first refresh. It then queues a handler that fills the modal
 * dialog and presses OK, and clicks a cell. The frames sent from then on must match the expected
 * write bodies, and both the simulator's registers and the refreshed cells must show the new
 * values.
 */
#include "context_fixture.h"
#include "line_fixture.h"

#include "monitor/parameters/control_dialog.h"
#include "monitor/parameters/map_dialog.h"
#include "monitor/parameters/retransmission_dialog.h"
#include "tests/support/protocol_names.h"

#include <QPushButton>
#include <QtTest>

using namespace kq;

namespace {

// The parameter map of station 5 (one decimal) over the line, its meter holding the retransmission
// and control registers given.
struct RetControlMap : MapOnTheLine {
    RetControlMap(const QString& protocol, const QVector<QPair<int, int>>& regs)
        : MapOnTheLine(protocol, regs) {}
    // Clicks the register's cell and runs until the map shows the read that follows the write; the
    // frames of the write, without framing.
    QStringList clickAndWrite(int reg, int frames) {
        // The click opens the modal dialog, and the handler queued on the desktop answers it; the
        // write is expected only among the frames sent afterwards.
        map->sprdMap_Click(RegisterCol(reg), RegisterRow(reg));
        // Cleared after the click so that earlier frames are not counted: the write's frames must
        // be the first ones sent from here on.
        line.sent.clear();
        // A refresh that never comes gives a one-item list, which fails the caller's comparison
        // and names the reason.
        if (!runUntilMapRefresh())
            return {"no refresh"};
        QStringList bodies;
        // Stops at the count the row expects or at what was sent, whichever is smaller; fewer
        // frames than expected make a shorter list, and the comparison fails.
        for (int i = 0; i < frames && i < line.sent.size(); ++i)
            bodies << FrameBody(line.state.commSettings.protocol, line.sent[i]);
        return bodies;
    }
};

// Register 107 holds 20, and 108 holds 125, which the map shows as 12.5 with its one decimal;
// register 600, added per row, holds the OUT value that decides whether 102 and 103 are written.
const QVector<QPair<int, int>> kControlRegs{{102, 1},   {103, 0}, {106, 0}, {107, 20},
                                            {108, 125}, {109, 0}, {110, 1}};

} // namespace

class TestRetControlOnTheLine : public QObject {
    Q_OBJECT
private slots:
    void retransmission_data();
    void retransmission();
    void control_data();
    void control();
};

void TestRetControlOnTheLine::retransmission_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<int>("high");
    // Typing 600 and -10 at one decimal gives 6000 and -100, written as 1770 and FF9C in hex from
    // register 500 on. The SPS and MV rows find the limit boxes disabled, so only register 500 is
    // written and 501 keeps 5000.
    QTest::newRow("PC-LINK SUM SV") << kProtocolPcLinkSum << "SV"
                                    << QStringList{"05DWR,03,0500,0001,0501,1770,0502,FF9C"} << 6000;
    // 01F4 is register 500, and 0003 is the three registers written in one block.
    QTest::newRow("MODBUS RTU SV") << kProtocolModbusRtu << "SV" << QStringList{"051001F400030600011770FF9C"}
                                   << 6000;
    QTest::newRow("PC-LINK SUM SPS alone")
        << kProtocolPcLinkSum << "SPS" << QStringList{"05DWR,01,0500,0003"} << 5000;
    QTest::newRow("MODBUS RTU MV alone")
        << kProtocolModbusRtu << "MV" << QStringList{"051001F40001020002"} << 5000;
}

// RET through its dialog: one write on the line, the meter takes it, the map shows it after the read.
void TestRetControlOnTheLine::retransmission() {
    QFETCH(QString, protocol);
    QFETCH(QString, type);
    QFETCH(QStringList, frames);
    QFETCH(int, high);
    // Register 500 at 0 is shown as PV, and 501 at 5000 as 500.0.
    RetControlMap f(protocol, {{500, 0}, {501, 5000}, {502, -100}});
    QVERIFY(f.runUntilMapRefresh());
    QCOMPARE(f.cell(500), QString("PV"));
    QCOMPARE(f.cell(501), QString("500.0"));

    // Queued before the click, so the dialog the click opens finds its answer waiting.
    f.desktop.handlers.push_back([type](QDialog& dialog) {
        auto* ret = qobject_cast<frmKQ_P_RET*>(&dialog);
        QVERIFY(ret);
        emit ret->cmbRET->activated(ret->cmbRET->findText(type));
        // Whether the limit boxes are enabled depends on the type chosen; the rows with high 5000
        // rely on them being disabled.
        if (ret->txtRETH->isEnabled()) {
            Type(ret->txtRETH, "600");
            Type(ret->txtRETL, "-10");
        }
        ret->btnOK->click();
    });
    QCOMPARE(f.clickAndWrite(501, int(frames.size())), frames);
    // Exactly one modal dialog, so no message box came up after OK.
    QCOMPARE(f.desktop.modalTitles, QStringList{"Retransmission Setting"});
    QCOMPARE(f.line.sim.rejectedCount(), 0);
    QCOMPARE(f.cell(500), type);
    QCOMPARE(f.line.sim.reg(5, 501), qint16(high));
    // The cell follows the read after the write: 6000 shows as 600.0, and an unchanged 5000 as
    // 500.0.
    QCOMPARE(f.cell(501), high == 6000 ? QString("600.0") : QString("500.0"));
}

void TestRetControlOnTheLine::control_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<int>("out");
    QTest::addColumn<QStringList>("frames");
    // With OUT 3, register 102 goes from 1 to 0, 107 is rewritten as 0014 (20), and 108 as 01F9,
    // which is 505, the 50.5 typed.
    QTest::newRow("PC-LINK SUM") << kProtocolPcLinkSum << 3
                                 << QStringList{
                                        "05DWR,07,0102,0000,0103,0000,0106,0000,0107,0014,0108,01F9,0109,"
                                        "0000,0110,0001"};
    // Registers 102-103, 106-107 and 108-110 (66, 6A and 6C in hex) go as three blocks, since 104
    // and 105 are not part of the group.
    QTest::newRow("MODBUS RTU in three blocks") << kProtocolModbusRtu << 3
                                                << QStringList{"05100066000204"
                                                               "00000000",
                                                               "0510006A000204"
                                                               "00000014",
                                                               "0510006C000306"
                                                               "01F900000001"};
    // With OUT 0, registers 102 and 103 are not written, leaving five registers and, under MODBUS,
    // two blocks.
    QTest::newRow("PC-LINK SUM OUT 0")
        << kProtocolPcLinkSum << 0
        << QStringList{"05DWR,05,0106,0000,0107,0014,0108,01F9,0109,0000,0110,0001"};
    QTest::newRow("MODBUS RTU OUT 0 in two blocks") << kProtocolModbusRtu << 0
                                                    << QStringList{"0510006A000204"
                                                                   "00000014",
                                                                   "0510006C000306"
                                                                   "01F900000001"};
}

// The control group through its dialog: under MODBUS the blocks follow one another before the read.
void TestRetControlOnTheLine::control() {
    QFETCH(QString, protocol);
    QFETCH(int, out);
    QFETCH(QStringList, frames);
    // Copies the shared registers and appends register 600 holding this row's OUT value.
    RetControlMap f(protocol, QVector<QPair<int, int>>(kControlRegs) << qMakePair(600, out));
    QVERIFY(f.runUntilMapRefresh());
    QCOMPARE(f.cell(102), QString("ON"));
    QCOMPARE(f.cell(108), QString("12.5"));

    f.desktop.handlers.push_back([](QDialog& dialog) {
        auto* control = qobject_cast<frmKQ_P_Control*>(&dialog);
        QVERIFY(control);
        // The zone is picked only when the dialog enables its box.
        if (control->cmbZONE->isEnabled())
            emit control->cmbZONE->activated(0);
        Type(control->txtUPRT, "50.5");
        control->btnOK->click();
    });
    QCOMPARE(f.clickAndWrite(108, int(frames.size())), frames);
    QCOMPARE(f.line.sim.rejectedCount(), 0);
    QCOMPARE(f.line.sim.reg(5, 108), qint16(505));
    // With OUT 0, register 102 keeps its seeded 1; otherwise the write sets it to 0, and the cell
    // shows ON or OFF to match.
    QCOMPARE(f.line.sim.reg(5, 102), qint16(out == 0 ? 1 : 0));
    QCOMPARE(f.cell(108), QString("50.5"));
    QCOMPARE(f.cell(102), out == 0 ? QString("ON") : QString("OFF"));
}

QTEST_MAIN(TestRetControlOnTheLine)
#include "tst_ret_control_line.moc"
