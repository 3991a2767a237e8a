// The polling engine end to end: the real serial port layer on a pseudo-terminal, against the
// simulated meters and, for MODBUS, against an independent slave (pymodbus).

#include "peer_process.h"
#include "pty_engine.h"

#include "monitor/link/request_builders.h"
#include "monitor/link/request_codes.h"
#include "tests/support/protocol_names.h"

#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

using namespace kq;

namespace {

qint64 ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

} // namespace

class TestEnginePty : public QObject {
    Q_OBJECT
private slots:
    void passAndMonitorCycles_data();
    void passAndMonitorCycles();
    void lostDeviceTakesTheWindowOffline();
    void lateRepliesConfirmOnlyTheirOwnRequest_data();
    void lateRepliesConfirmOnlyTheirOwnRequest();
};

void TestEnginePty::passAndMonitorCycles_data() {
    QTest::addColumn<QString>("peer");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QVector<int>>("meters"); // station 2 is served by no peer
    QTest::addColumn<QString>("pv1");         // NPV of station 1 and 3 as the peer holds them
    QTest::addColumn<QString>("pv3");
    // metersim: PV a little below SV 250.0, by 2.0 per station number; pymodbus: register * 100 + offset.
    // Only one row waits out the silent station's three time-outs.
    for (const QString& protocol :
         {kProtocolPcLinkStd, kProtocolPcLinkSum, kProtocolModbusRtu, kProtocolModbusAscii}) {
        const QVector<int> meters =
            protocol == kProtocolPcLinkSum ? QVector<int>{1, 2, 3} : QVector<int>{1, 3};
        QTest::newRow(qPrintable("metersim " + protocol)) << "metersim" << protocol << meters << "2480"
                                                          << "2460";
    }
    QTest::newRow("pymodbus MODBUS RTU") << "pymodbus" << kProtocolModbusRtu << QVector<int>{1, 3} << "100"
                                         << "103";
    QTest::newRow("pymodbus MODBUS ASCII")
        << "pymodbus" << kProtocolModbusAscii << QVector<int>{1, 3} << "100"
        << "103";
}

void TestEnginePty::passAndMonitorCycles() {
    QFETCH(QString, peer);
    QFETCH(QString, protocol);
    QFETCH(QVector<int>, meters);
    QFETCH(QString, pv1);
    QFETCH(QString, pv3);

    QTemporaryDir dir;
    const QString link = dir.filePath(UniqueDeviceName("ttyKQ"));
    PeerProcess process;
    QString ready;
    if (peer == "metersim") {
        ready = process.startMeterSim({"--protocol", protocol, "--stations", "1,3", "--link", link});
    } else {
        ready = process.start(QStringLiteral("/usr/bin/python3"),
                              {QStringLiteral(KQ_SOURCE_DIR "/tests/link/modbus_slave.py"),
                               protocol == kProtocolModbusRtu ? "rtu" : "ascii", link});
        if (ready.startsWith("SKIP"))
            QSKIP(qPrintable(ready));
    }
    QVERIFY2(!ready.isEmpty(), qPrintable(process.errors()));

    PtyEngine f(link, protocol, meters);
    // pymodbus' ASCII slave speaks 7 data bits with even parity; a pseudo-terminal may ignore either.
    if (peer == "pymodbus" && protocol == kProtocolModbusAscii) {
        f.state.commSettings.parity = "E";
        f.state.commSettings.dataBits = "7";
    }
    QSignalSpy online(f.engine.get(), &PollingEngine::onlineStateChanged);
    const int row1 = int(meters.indexOf(1)) + 1;
    const int row3 = int(meters.indexOf(3)) + 1;
    const bool withSilent = meters.contains(2);

    QVERIFY(f.engine->PortOpen());
    // With station 2 in use: three time-outs of about a second, then the parameter read and monitoring.
    QTRY_COMPARE_WITH_TIMEOUT(online.count(), 1, 8000);
    QVERIFY(online.first().first().toBool());
    QCOMPARE(f.engine->metersOnline(),
             withSilent ? (QVector<bool>{true, false, true}) : (QVector<bool>{true, true}));
    QCOMPARE(f.state.gStation, 1);
    QTRY_VERIFY_WITH_TIMEOUT(f.state.storeComplete, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(f.grids.sprdMon.text(row3, MonNpv), pv3, 5000);

    QCOMPARE(f.grids.sprdStatus.text(row1, StatusSts), QString("OK"));
    QCOMPARE(f.grids.sprdStatus.text(row3, StatusSts), QString("OK"));
    QCOMPARE(f.grids.sprdCommCNT.text(row1, CountCrcError), QString());
    QCOMPARE(f.grids.sprdCommCNT.text(row3, CountNg), QString());
    QCOMPARE(f.grids.sprdMon.text(row1, MonNpv), pv1);
    QCOMPARE(f.grids.sprdMon.text(row3, MonComSts), QString("OK"));
    if (withSilent) {
        QCOMPARE(f.grids.sprdStatus.text(2, StatusSts), QString("NG"));
        QCOMPARE(f.grids.sprdCommCNT.text(2, CountTimeOver), QString("3"));
        QCOMPARE(f.grids.sprdMon.text(2, MonNpv), QString());
    }

    f.engine->PortClose();
    QTRY_VERIFY_WITH_TIMEOUT(!f.port.isOpen(), 3000);
    QCOMPARE(online.count(), 2);
    QVERIFY(!f.engine->tmrSend.isActive());
    QVERIFY(!f.engine->tmrRecvErr.isActive());
}

// The other end of the line goes away (the simulator ended, the adapter pulled): the port is closed, the
// window goes offline and says so, and nothing spins on the dead device.
void TestEnginePty::lostDeviceTakesTheWindowOffline() {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
    const QString device = QString::fromLocal8Bit(ptsname(master));

    PtyEngine f(device, kProtocolPcLinkStd, {1});
    QSignalSpy online(f.engine.get(), &PollingEngine::onlineStateChanged);
    QSignalSpy messages(f.engine.get(), &PollingEngine::statusMessage);
    QVERIFY(f.engine->PortOpen());
    QVERIFY(f.port.isOpen());

    const qint64 cpuBefore = ProcessCpuMs();
    close(master);
    QEventLoop loop;
    QTimer::singleShot(1500, &loop, &QEventLoop::quit);
    loop.exec();
    const qint64 cpuMs = ProcessCpuMs() - cpuBefore;

    QVERIFY(!f.port.isOpen());
    QCOMPARE(online.count(), 1);
    QCOMPARE(online.first().first().toBool(), false);
    QVERIFY(!messages.isEmpty());
    const QString message = messages.last().first().toString();
    QVERIFY2(message.startsWith("The port failed and was closed: "), qPrintable(message));
    QVERIFY(!f.engine->tmrSend.isActive());
    QVERIFY(!f.engine->tmrRecvErr.isActive());
    QVERIFY2(cpuMs < 300, qPrintable(QString("%1 ms of CPU in 1.5 s").arg(cpuMs)));

    // Port Open may be tried again: once a device is back (a fresh line here, since the number of the old
    // one may be taken by any other pseudo-terminal by now) the port opens as before.
    const int replacement = posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(replacement >= 0);
    QVERIFY(grantpt(replacement) == 0 && unlockpt(replacement) == 0);
    f.state.commSettings.port = QString::fromLocal8Bit(ptsname(replacement));
    QSignalSpy failed(f.engine.get(), &PollingEngine::portOpenFailed);
    QVERIFY(f.engine->PortOpen());
    QCOMPARE(failed.count(), 0);
    QVERIFY(f.port.isOpen());
    f.engine->ClosePort();
    close(replacement);
}

void TestEnginePty::lateRepliesConfirmOnlyTheirOwnRequest_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<int>("holdMs"); // just past the reply time-out of every frame of the write at 9600 baud
    QTest::newRow("MODBUS RTU") << kProtocolModbusRtu << 1200;
    QTest::newRow("MODBUS ASCII") << kProtocolModbusAscii << 1200;
    QTest::newRow("PC-LINK SUM") << kProtocolPcLinkSum << 1500;
}

// Meter 1 answers every request just after the reply time-out, and the first write of register 330 (the
// last of the four MODBUS blocks of a PID write, or the one PC-LINK frame) is lost on the line. The late
// reply to one block must not confirm the next: either every value reaches the meter, as the read after
// the write shows, or the write is said not to be confirmed.
void TestEnginePty::lateRepliesConfirmOnlyTheirOwnRequest() {
    QFETCH(QString, protocol);
    QFETCH(int, holdMs);

    QTemporaryDir dir;
    const QString link = dir.filePath(UniqueDeviceName("ttyKQ"));
    PeerProcess peer;
    const QString ready = peer.startMeterSim(
        {"--protocol", protocol, "--stations", "1", "--link", link, "--control", "--lose", "1=330"});
    QVERIFY2(!ready.isEmpty(), qPrintable(peer.errors()));

    PtyEngine f(link, protocol, {1});
    QSignalSpy givenUp(f.engine.get(), &PollingEngine::requestGivenUp);
    QSignalSpy messages(f.engine.get(), &PollingEngine::statusMessage);
    QVERIFY(f.engine->PortOpen());
    QTRY_VERIFY_WITH_TIMEOUT(f.state.storeComplete, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(f.engine->currentCode(), int(ReqMonitor), 3000);

    const QByteArray hold = "1=late:" + QByteArray::number(holdMs);
    peer.process().write(hold + '\n');
    QTRY_VERIFY_WITH_TIMEOUT(peer.process().canReadLine(), 3000);
    QCOMPARE(peer.process().readLine().trimmed(), hold);

    const RegisterList pid{104, 310, 311, 312, 313, 314, 315, 316, 317, 318, 320, 321, 322, 323,
                           324, 325, 326, 327, 328, 330, 331, 332, 333, 334, 335, 336, 337};
    ValueList values;
    for (int v = 1; v <= 27; ++v)
        values << v;
    const int readsBefore = f.state.storeReadsStarted;
    QVERIFY(f.engine->post(BlockWrite(ReqWritePid, values, 0)));
    // Given up, or confirmed and followed by the parameter read.
    QTRY_VERIFY_WITH_TIMEOUT(!givenUp.isEmpty() || f.engine->currentCode() == ReqReadParams, 30000);

    peer.process().write("1=none\n");
    if (!givenUp.isEmpty()) {
        QCOMPARE(messages.last().first().toString(), QString("The write to meter 1 was not confirmed."));
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(f.state.storeComplete && f.state.storeReadCompleted > readsBefore, 15000);
    QVector<int> held;
    for (int reg : pid)
        held << f.meters.storeValue(reg).value_or(-1);
    QCOMPARE(held, (QVector<int>{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27}));
    QVERIFY(givenUp.isEmpty());
}

QTEST_GUILESS_MAIN(TestEnginePty)
#include "tst_engine_pty.moc"
