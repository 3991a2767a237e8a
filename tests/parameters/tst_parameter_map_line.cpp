#include "context_fixture.h"
#include "line_fixture.h"

#include "monitor/parameters/map_dialog.h"
#include "monitor/parameters/set_value_dialog.h"
#include "tests/support/protocol_names.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace kq;

namespace {

// A click on SV1's cell opens the set value dialog, where `text` is typed as SV1 and OK pressed.
void EnterSv1(MapOnTheLine& f, const QString& text) {
    f.desktop.handlers.push_back([text](QDialog& dialog) {
        auto* sv = qobject_cast<frmKQ_P_SV*>(&dialog);
        QVERIFY(sv);
        Type(sv->txtSV1, text);
        sv->btnOK->click();
    });
    f.map->sprdMap_Click(RegisterCol(301), RegisterRow(301));
}

} // namespace

class TestParameterMapOnTheLine : public QObject {
    Q_OBJECT
private slots:
    void changeSv1_data();
    void changeSv1();
    void clickBeforeTheMapRefreshLoadsTheStore_data();
    void clickBeforeTheMapRefreshLoadsTheStore();
    void clickBeforeTheOpeningReadCompletesWaits();
    void closeTellsWhatBecameOfTheWrite_data();
    void closeTellsWhatBecameOfTheWrite();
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

    EnterSv1(f, "12.3");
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

void TestParameterMapOnTheLine::clickBeforeTheMapRefreshLoadsTheStore_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("write");
    QTest::newRow("PC-LINK SUM") << kProtocolPcLinkSum << "05DWR,04,0300,0001,0301,01C8,0302,0000,0303,FFF1";
    QTest::newRow("MODBUS RTU") << kProtocolModbusRtu << "0510012C000408000101C80000FFF1";
}

// SV1 changed at the meter to 45.6 and read again by Refresh; the map still shows 100.0 until its
// refresh timer fires. A click in that gap opens the dialog on 45.6, and OK writes 45.6 back, not
// the 100.0 the map still shows.
void TestParameterMapOnTheLine::clickBeforeTheMapRefreshLoadsTheStore() {
    QFETCH(QString, protocol);
    QFETCH(QString, write);
    MapOnTheLine f(protocol);
    QVERIFY(f.runUntilMapRefresh());
    QCOMPARE(f.cell(301), QString("100.0"));

    f.line.sim.setReg(5, 301, 456);
    f.map->btnRefresh_Click();
    QVERIFY(f.runUntil([&] { return f.map->tmrRefresh.isActive(); }));
    QCOMPARE(f.cell(301), QString("100.0"));

    QString shown;
    f.desktop.handlers.push_back([&](QDialog& dialog) {
        auto* sv = qobject_cast<frmKQ_P_SV*>(&dialog);
        QVERIFY(sv);
        shown = sv->txtSV1->text();
        sv->btnOK->click();
    });
    f.map->sprdMap_Click(RegisterCol(301), RegisterRow(301));
    QCOMPARE(f.desktop.modalTitles, QStringList{"SV Setting"});
    QCOMPARE(shown, QString("45.6"));

    f.line.sent.clear();
    QVERIFY(f.runUntil([&] { return !f.line.sent.isEmpty(); }));
    QCOMPARE(FrameBody(protocol, f.line.sent.first()), write);
    f.line.step();
    QCOMPARE(f.line.sim.reg(5, 301), qint16(456));
}

// The store is complete from the read before the map opened; SV1 has since been changed at the
// meter. A click before the map's own read completes opens nothing: OK would write the old group
// back over the change.
void TestParameterMapOnTheLine::clickBeforeTheOpeningReadCompletesWaits() {
    LineFixture f(kProtocolPcLinkSum);
    QVERIFY(f.runUntil([&] { return f.line.state.storeComplete; }));
    f.line.sim.setReg(5, 301, 456);
    frmKQ_P_Main map(*f.context);
    map.show();

    map.sprdMap_Click(RegisterCol(301), RegisterRow(301));
    QCOMPARE(map.lblMsg->text(),
             QString("The parameter read has not completed. Press Refresh and try again."));
    QVERIFY(f.desktop.modalTitles.isEmpty());
    f.line.step(); // the map's read is under way
    map.sprdMap_Click(RegisterCol(302), RegisterRow(302));
    QVERIFY(f.desktop.modalTitles.isEmpty());

    QVERIFY(f.runUntil([&] { return map.tmrRefresh.isActive(); }));
    map.tmrRefresh_Timer();
    QString shown;
    f.desktop.handlers.push_back([&](QDialog& dialog) {
        auto* sv = qobject_cast<frmKQ_P_SV*>(&dialog);
        QVERIFY(sv);
        shown = sv->txtSV1->text();
        sv->btnCancel->click();
    });
    map.sprdMap_Click(RegisterCol(301), RegisterRow(301));
    QCOMPARE(f.desktop.modalTitles, QStringList{"SV Setting"});
    QCOMPARE(shown, QString("45.6"));
    QCOMPARE(map.lblMsg->text(), QString());
}

void TestParameterMapOnTheLine::closeTellsWhatBecameOfTheWrite_data() {
    QTest::addColumn<int>("tries"); // how often the write went out before the port closed
    QTest::addColumn<bool>("lost"); // the device went away instead of Port Close
    QTest::addColumn<QString>("told");
    QTest::addColumn<QString>("status");
    QTest::newRow("Port Close, write waiting")
        << 0 << false << "The write to meter 5 was not sent: the port was closed."
        << "The write to meter 5 was not sent: the port was closed.";
    QTest::newRow("Port Close, write sent twice") << 2 << false << "The write to meter 5 was not confirmed."
                                                  << "The write to meter 5 was not confirmed.";
    QTest::newRow("port lost, write waiting")
        << 0 << true << "The write to meter 5 was not sent: the port was closed."
        << "The write to meter 5 was not sent: the port was closed. The port failed and was closed: "
           "Input/output error";
    QTest::newRow("port lost, write sent")
        << 1 << true << "The write to meter 5 was not confirmed."
        << "The write to meter 5 was not confirmed. The port failed and was closed: Input/output error";
}

// SV1 changed through the map of a meter that has fallen silent, and the port closes while the write
// waits: the map tells what became of it as the status bar does, and after a write that went out it
// shows its values as not current.
void TestParameterMapOnTheLine::closeTellsWhatBecameOfTheWrite() {
    QFETCH(int, tries);
    QFETCH(bool, lost);
    QFETCH(QString, told);
    QFETCH(QString, status);
    MapOnTheLine f(kProtocolPcLinkSum);
    QVERIFY(f.runUntilMapRefresh());
    QSignalSpy messages(f.line.engine.get(), &PollingEngine::statusMessage);
    f.line.sim.setFault(5, sim::Fault::Silent);
    EnterSv1(f, "12.3");
    f.line.sent.clear();
    for (int i = 0; i < tries; ++i) {
        if (i > 0)
            f.line.engine->tmrRecvErr_Timer();
        f.line.engine->tmrSend_Timer();
    }
    QStringList writes;
    for (const QByteArray& frame : f.line.sent)
        writes << FrameBody(kProtocolPcLinkSum, frame);
    QCOMPARE(writes, QStringList(tries, "05DWR,04,0300,0001,0301,007B,0302,0000,0303,FFF1"));

    if (lost) {
        f.line.port.vanish("Input/output error");
    } else {
        f.line.engine->PortClose();
        f.line.engine->tmrSend_Timer(); // the engine's next turn completes the close
    }
    QVERIFY(!f.line.port.isOpen());
    QCOMPARE(f.map->lblMsg->text(), told);
    QVERIFY(!messages.isEmpty());
    QCOMPARE(messages.last().first().toString(), status);
    QCOMPARE(f.map->map().foreColor(RegisterRow(301), RegisterCol(301)),
             tries > 0 ? quint32(0x808080) : GridData::kDefaultColour);
}

QTEST_MAIN(TestParameterMapOnTheLine)
#include "tst_parameter_map_line.moc"
