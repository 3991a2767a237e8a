#include "../parameters/context_fixture.h"
#include "../parameters/line_fixture.h"

#include "monitor/link/request_builders.h"
#include "monitor/multi/main_set_point_dialog.h"
#include "monitor/parameters/set_value_dialog.h"
#include "tests/support/protocol_names.h"

#include <QPushButton>
#include <QtTest>

using namespace kq;

class TestMainSetPointOnTheLine : public QObject {
    Q_OBJECT
private slots:
    void readAndWrite_data();
    void readAndWrite();
    void closedWhileItsReadRepeats();
    void reconnectedWithOtherDecimals_data();
    void reconnectedWithOtherDecimals();
    void openedRightAfterAnInputTypeWrite();
    void setPointReplyLeavesTheMapWaiting();
};

void TestMainSetPointOnTheLine::readAndWrite_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("write");
    QTest::newRow("PC-LINK SUM") << kProtocolPcLinkSum << "05DWR,04,0300,0002,0301,03E8,0302,FFFB,0303,FFF1";
    QTest::newRow("MODBUS RTU") << kProtocolModbusRtu << "0510012C000408000203E8FFFBFFF1";
}

// The dialog reads the set values from the meter, and OK writes them back as edited.
void TestMainSetPointOnTheLine::readAndWrite() {
    QFETCH(QString, protocol);
    QFETCH(QString, write);
    LineFixture f(protocol);
    // Past the parameter read and the first monitor read, which give the range and the decimals.
    QVERIFY(f.runUntil(
        [&] { return f.line.state.storeComplete && !f.line.grids.sprdMon.text(1, MonInp).isEmpty(); }));

    frmKQ_MainSV dialog(*f.context);
    dialog.show();
    QVERIFY(f.runUntil([&] { return dialog.form().isFilled(); }));
    QCOMPARE(dialog.cmbSV_No->currentText(), QString("1"));
    QCOMPARE(dialog.txtSV1->text(), QString("100.0"));
    QCOMPARE(dialog.txtSV3->text(), QString("-1.5"));
    QVERIFY(dialog.btnOK->isEnabled());

    Type(dialog.txtSV2, "-0.5");
    Type(dialog.cmbSV_No, "2");
    dialog.btnOK->click();
    f.line.sent.clear();
    QVERIFY(f.runUntil([&] { return !f.line.sent.isEmpty(); }));
    QCOMPARE(FrameBody(protocol, f.line.sent.first()), write);
    f.line.step();
    QCOMPARE(f.line.sim.reg(5, 302), qint16(-5));
    QCOMPARE(f.line.sim.reg(5, 300), qint16(2));
    QCOMPARE(f.line.sim.rejectedCount(), 0);
}

// A silent meter: the read is repeated while the dialog waits (up to its third time-out), and ends
// when it is cancelled.
void TestMainSetPointOnTheLine::closedWhileItsReadRepeats() {
    LineFixture f(kProtocolPcLinkSum);
    QVERIFY(f.runUntil(
        [&] { return f.line.state.storeComplete && !f.line.grids.sprdMon.text(1, MonInp).isEmpty(); }));
    f.line.sim.setFault(5, sim::Fault::Silent);
    frmKQ_MainSV dialog(*f.context);
    dialog.show();
    f.line.sent.clear();
    for (int i = 0; i < 2; ++i)
        f.line.step();
    QCOMPARE(f.line.sent.size(), 2);
    for (const QByteArray& frame : f.line.sent)
        QCOMPARE(FrameBody(kProtocolPcLinkSum, frame), QString("05DRR,04,0300,0301,0302,0303"));

    dialog.btnCancel->click();
    QVERIFY(!f.line.state.dialogWaiting());
    f.line.sim.setFault(5, sim::Fault::None);
    f.line.sent.clear();
    for (int i = 0; i < 3; ++i)
        f.line.step();
    QCOMPARE(f.line.sent.size(), 3);
    for (const QByteArray& frame : f.line.sent)
        QVERIFY2(FrameBody(kProtocolPcLinkSum, frame).startsWith("05DRR,19,0610"), frame.constData());
    QCOMPARE(dialog.txtSV1->text(), QString());
}

void TestMainSetPointOnTheLine::reconnectedWithOtherDecimals_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("write");
    QTest::newRow("PC-LINK SUM") << kProtocolPcLinkSum << "05DWR,04,0300,0001,0301,0064,0302,0000,0303,FFF1";
    QTest::newRow("MODBUS RTU") << kProtocolModbusRtu << "0510012C000408000100640000FFF1";
}

// The last connection read one decimal; meanwhile the meter was set to none. "Change SV" opened
// right after Port Open, before the meter's first monitor read, shows 302 as 302 and writes 100 as
// 100, not 1000.
void TestMainSetPointOnTheLine::reconnectedWithOtherDecimals() {
    QFETCH(QString, protocol);
    QFETCH(QString, write);
    LineFixture f(protocol);
    QVERIFY(f.runUntil([&] { return f.line.state.storeComplete && f.line.meters.valuesRead(0); }));
    f.line.engine->PortClose();
    f.line.engine->tmrSend_Timer();
    QVERIFY(!f.line.port.isOpen());
    f.line.sim.setReg(5, 610, 1);
    f.line.sim.setReg(5, 301, 302);

    f.line.openAndPass();
    QCOMPARE(f.line.grids.sprdMon.text(1, MonInp), QString("2")); // still the last connection's row
    frmKQ_MainSV dialog(*f.context);
    dialog.show();
    // The dialog follows the grids on its state tick.
    QVERIFY(f.runUntil([&] {
        dialog.tmrState_Timer();
        return dialog.form().isFilled();
    }));
    QCOMPARE(dialog.txtSV1->text(), QString("302"));
    QCOMPARE(dialog.txtSV3->text(), QString("-15"));
    QVERIFY(f.runUntil([&] {
        dialog.tmrState_Timer();
        return dialog.btnOK->isEnabled();
    }));

    Type(dialog.txtSV1, "100");
    dialog.btnOK->click();
    f.line.sent.clear();
    QVERIFY(f.runUntil([&] { return !f.line.sent.isEmpty(); }));
    QCOMPARE(FrameBody(protocol, f.line.sent.first()), write);
    f.line.step();
    QCOMPARE(f.line.sim.reg(5, 301), qint16(100));
    QCOMPARE(f.line.sim.rejectedCount(), 0);
}

// The input type picker writes INP 1 (no decimals) over INP 2 (one); "Change SV" opened at once
// waits for the meter's next monitor read and shows SV1 1000 as 1000, not as the 100.0 of before.
void TestMainSetPointOnTheLine::openedRightAfterAnInputTypeWrite() {
    LineFixture f(kProtocolPcLinkSum);
    QVERIFY(f.runUntil([&] { return f.line.state.storeComplete && f.line.meters.valuesRead(0); }));
    f.line.engine->post(RegisterListWrite({610}, {1}, 0));
    frmKQ_MainSV dialog(*f.context);
    dialog.show();
    QVERIFY(f.runUntil([&] {
        dialog.tmrState_Timer();
        return dialog.form().isFilled();
    }));
    QCOMPARE(f.line.sim.reg(5, 610), qint16(1));
    QCOMPARE(dialog.txtSV1->text(), QString("1000"));
    QCOMPARE(dialog.form().decimals(), 0);
}

// The map waits for its reads while a set-point dialog's reply comes in: the reply is the dialog's
// alone, and the map's next Refresh still shows what the meter holds.
void TestMainSetPointOnTheLine::setPointReplyLeavesTheMapWaiting() {
    MapOnTheLine f(kProtocolPcLinkSum);
    QVERIFY(f.runUntilMapRefresh());
    QCOMPARE(f.cell(301), QString("100.0"));
    QVERIFY(f.runUntil([&] { return !f.line.grids.sprdMon.text(1, MonInp).isEmpty(); }));
    {
        frmKQ_MainSV dialog(*f.context);
        QVERIFY(f.runUntil([&] { return dialog.form().isFilled(); }));
        QCOMPARE(dialog.txtSV1->text(), QString("100.0"));
        dialog.btnCancel->click();
    }
    QVERIFY(f.line.state.dialogWaiting());

    // A write from the map's set value dialog: the read after it refreshes the map, and the dialog
    // opened again shows what was written.
    f.desktop.handlers.push_back([](QDialog& dialog) {
        auto* sv = qobject_cast<frmKQ_P_SV*>(&dialog);
        QVERIFY(sv);
        Type(sv->txtSV1, "45.6");
        sv->btnOK->click();
    });
    f.map->sprdMap_Click(RegisterCol(301), RegisterRow(301));
    QVERIFY(f.runUntilMapRefresh());
    QCOMPARE(f.line.sim.reg(5, 301), qint16(456));
    QCOMPARE(f.cell(301), QString("45.6"));
    QString reopened;
    f.desktop.handlers.push_back([&](QDialog& dialog) {
        auto* sv = qobject_cast<frmKQ_P_SV*>(&dialog);
        QVERIFY(sv);
        reopened = sv->txtSV1->text();
        sv->btnCancel->click();
    });
    f.map->sprdMap_Click(RegisterCol(301), RegisterRow(301));
    QCOMPARE(reopened, QString("45.6"));
}

QTEST_MAIN(TestMainSetPointOnTheLine)
#include "tst_main_sv_line.moc"
