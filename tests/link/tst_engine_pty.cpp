// The polling engine end to end: the real serial port layer on a pseudo-terminal, against the
// simulated meters and, for MODBUS, against an independent slave (pymodbus). Station 2 is silent.

#include "peer_process.h"

#include "monitor/link/polling_engine.h"
#include "monitor/link/qt_serial_port.h"
#include "monitor/link/request_codes.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kq;

class TestEnginePty : public QObject {
    Q_OBJECT
private slots:
    void passAndMonitorCycles_data();
    void passAndMonitorCycles();
};

void TestEnginePty::passAndMonitorCycles_data() {
    QTest::addColumn<QString>("peer");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("pv1"); // NPV of station 1 and 3 as the peer holds them
    QTest::addColumn<QString>("pv3");
    // metersim: PV a little below SV 250.0, by 2.0 per station number; pymodbus: register * 100 + offset.
    for (const QString& protocol :
         {kProtocolPcLinkStd, kProtocolPcLinkSum, kProtocolModbusRtu, kProtocolModbusAscii})
        QTest::newRow(qPrintable("metersim " + protocol)) << "metersim" << protocol << "2480"
                                                          << "2460";
    QTest::newRow("pymodbus MODBUS RTU") << "pymodbus" << kProtocolModbusRtu << "100"
                                         << "103";
    QTest::newRow("pymodbus MODBUS ASCII") << "pymodbus" << kProtocolModbusAscii << "100"
                                           << "103";
}

void TestEnginePty::passAndMonitorCycles() {
    QFETCH(QString, peer);
    QFETCH(QString, protocol);
    QFETCH(QString, pv1);
    QFETCH(QString, pv3);

    QTemporaryDir dir;
    const QString link = dir.filePath(UniqueDeviceName("ttyKQ"));
    PeerProcess process;
    QString ready;
    if (peer == "metersim") {
        ready = process.start(QStringLiteral(KQ_BIN_DIR "/metersim"),
                              {"--protocol", protocol, "--stations", "1,3", "--link", link});
    } else {
        ready = process.start(QStringLiteral("/usr/bin/python3"),
                              {QStringLiteral(KQ_SOURCE_DIR "/tests/link/modbus_slave.py"),
                               protocol == kProtocolModbusRtu ? "rtu" : "ascii", link});
        if (ready.startsWith("SKIP"))
            QSKIP(qPrintable(ready));
    }
    QVERIFY2(!ready.isEmpty(), qPrintable(process.errors()));

    QtSerialPort port;
    KqState state;
    MainGrids grids;
    state.gComm = &port;
    state.gCommPort = link;
    state.setProtocol(protocol);
    // pymodbus' ASCII slave speaks 7 data bits with even parity; a pseudo-terminal may ignore either.
    if (peer == "pymodbus" && protocol == kProtocolModbusAscii) {
        state.gCommParity = "E";
        state.gCommDataBits = "7";
    }
    state.gMeterNo = {1, 2, 3};
    state.gMeterName = QStringList(3, QString());
    state.gMeterOnline = {false, false, false};
    state.gMeterLast = 2;
    grids.buildMeterRows(state.gMeterNo);
    PollingEngine engine(state, grids);
    QSignalSpy online(&engine, &PollingEngine::onlineStateChanged);

    QVERIFY(engine.PortOpen());
    // Three time-outs of a second for station 2, then the parameter read and monitoring.
    QTRY_COMPARE_WITH_TIMEOUT(online.count(), 1, 8000);
    QVERIFY(online.first().first().toBool());
    QCOMPARE(state.gMeterOnline, (QVector<bool>{true, false, true}));
    QCOMPARE(state.gStation, 1);
    QTRY_VERIFY_WITH_TIMEOUT(state.storeComplete, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(grids.sprdCommCNT.text(3, CountOk).toInt() >= 4, 5000);

    QCOMPARE(grids.sprdStatus.text(1, StatusSts), QString("OK"));
    QCOMPARE(grids.sprdStatus.text(2, StatusSts), QString("NG"));
    QCOMPARE(grids.sprdStatus.text(3, StatusSts), QString("OK"));
    QCOMPARE(grids.sprdCommCNT.text(2, CountTimeOver), QString("3"));
    QCOMPARE(grids.sprdCommCNT.text(1, CountCrcError), QString());
    QCOMPARE(grids.sprdCommCNT.text(3, CountNg), QString());
    QCOMPARE(grids.sprdMon.text(1, MonNpv), pv1);
    QCOMPARE(grids.sprdMon.text(3, MonNpv), pv3);
    QCOMPARE(grids.sprdMon.text(3, MonComSts), QString("OK"));
    QCOMPARE(grids.sprdMon.text(2, MonNpv), QString());

    engine.PortClose();
    QTRY_VERIFY_WITH_TIMEOUT(!port.isOpen(), 3000);
    QCOMPARE(online.count(), 2);
    QVERIFY(!engine.tmrSend.isActive());
    QVERIFY(!engine.tmrRecvErr.isActive());
}

QTEST_GUILESS_MAIN(TestEnginePty)
#include "tst_engine_pty.moc"
