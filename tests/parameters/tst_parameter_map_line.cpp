#include "context_fixture.h"
#include "line_fixture.h"

#include "monitor/parameters/frm_kq_p_main.h"
#include "monitor/parameters/frm_kq_p_sv.h"

#include <QPushButton>
#include <QtTest>

using namespace kq;

class TestParameterMapOnTheLine : public QObject {
    Q_OBJECT
private slots:
    void changeSv1_data();
    void changeSv1();
};

void TestParameterMapOnTheLine::changeSv1_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("write");
    QTest::newRow("PC-LINK SUM") << kProtocolPcLinkSum << "05DWR,04,0300,0001,0301,007B,0302,0000,0303,FFF1";
    QTest::newRow("MODBUS RTU") << kProtocolModbusRtu << "0510012C0004080001007B0000FFF1";
}

// Open the map, read, change SV1 through the set value dialog: the write goes on the line, the
// meter takes it, and the map shows it after the read that follows.
void TestParameterMapOnTheLine::changeSv1() {
    QFETCH(QString, protocol);
    QFETCH(QString, write);
    MapOnTheLine f(protocol);
    QVERIFY(f.runUntilMapRefresh());
    QCOMPARE(f.cell(300), QString("1"));
    QCOMPARE(f.cell(301), QString("100.0"));
    QCOMPARE(f.cell(303), QString("-1.5"));
    QCOMPARE(f.cell(612), QString("999.9"));

    f.desktop.handlers.push_back([](QDialog& dialog) {
        auto* sv = qobject_cast<frmKQ_P_SV*>(&dialog);
        QVERIFY(sv);
        Type(sv->txtSV1, "12.3");
        sv->btnOK->click();
    });
    f.map->sprdMap_Click(RegisterCol(301), RegisterRow(301));
    QCOMPARE(f.desktop.modalTitles, QStringList{"SV Setting"});

    f.line.sent.clear();
    QVERIFY(f.runUntilMapRefresh());
    QVERIFY(!f.line.sent.isEmpty());
    QCOMPARE(FrameBody(protocol, f.line.sent.first()), write);
    QCOMPARE(f.line.sim.reg(5, 301), qint16(123));
    QCOMPARE(f.line.sim.rejectedCount(), 0);
    QCOMPARE(f.cell(301), QString("12.3"));
    QCOMPARE(f.cell(303), QString("-1.5"));
    QVERIFY(f.line.state.dialogWaiting());

    f.map->btnClose->click();
    QVERIFY(!f.line.state.dialogWaiting());
}

QTEST_MAIN(TestParameterMapOnTheLine)
#include "tst_parameter_map_line.moc"
