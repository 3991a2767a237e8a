// The real serial port layer on a pseudo-terminal against the simulated meters of the metersim
// command, with the senders, checks and decoders the polling engine uses.

#include "peer_process.h"
#include "wired_state.h"

#include "common/grid_data.h"
#include "monitor/link/hex_text.h"
#include "monitor/link/kq_state.h"
#include "monitor/link/protocols/modbus_frames.h"
#include "monitor/link/protocols/protocol_list.h"
#include "monitor/link/qt_serial_port.h"
#include "tests/support/protocol_names.h"
#include "tests/support/test_bytes.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace kq;

namespace {

constexpr int kStartWaitMs = 5000;
constexpr int kReplyWaitMs = 2000;
// Long enough for a simulator on the same machine to answer many times over.
constexpr int kSilenceWaitMs = 300;

// Our end of the line, wired through the shared state as the main window wires it.
struct Master : PortOwner<QtSerialPort>, WiredState {
    Master(const QString& protocol, const QString& device) : WiredState(port, protocol) {
        port.setPortName(device);
        port.setSettings(QStringLiteral("9600,N,8,1"));
    }

    // Whether the bytes collected so far form one whole reply.
    bool complete(const QByteArray& bytes) const {
        if (state.commSettings.protocol != kProtocolModbusRtu)
            return bytes.endsWith('\n');
        if (bytes.size() < 3)
            return false;
        const int function = quint8(bytes[1]);
        const int length = (function & 0x80) ? 5 : function == 3 ? 5 + quint8(bytes[2]) : 8;
        return bytes.size() >= length;
    }

    bool checksumPasses(const QByteArray& frame) const {
        return ProtocolOf(state)->framing().checksumPasses(frame);
    }

    // Sends through `send` and collects the input of each receive event until one whole reply is in.
    QByteArray exchange(const std::function<QString()>& send) {
        QSignalSpy spy(&port, &SerialPort::received);
        const QString refused = send();
        if (!refused.isEmpty())
            return "refused: " + refused.toUtf8();
        QByteArray bytes;
        const QDeadlineTimer deadline(kReplyWaitMs);
        while (!complete(bytes) && !deadline.hasExpired()) {
            if (spy.isEmpty() && !spy.wait(int(qMax<qint64>(1, deadline.remainingTime()))))
                break;
            spy.clear();
            bytes += port.readAll();
        }
        return bytes;
    }
};

} // namespace

class TestSerialPty : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void exchanges_data();
    void exchanges();
    void stationNotServedStaysSilent();
    void linkPathIsMadeAndRemoved();
    void missingDeviceGivesInvalidPort();
    void secondOpenGivesAlreadyOpen();

private:
    QString startSimulator(const QStringList& arguments);
    PeerProcess simulator_;
};

// Starts metersim and returns the device path it prints, or an empty text.
QString TestSerialPty::startSimulator(const QStringList& arguments) {
    return simulator_.startMeterSim(arguments, kStartWaitMs);
}

void TestSerialPty::cleanup() {
    simulator_.stop();
}

// Per protocol, with RTS switching off and on (on a pseudo-terminal raising RTS fails and is
// tolerated; the NUL after every request must not upset the meter): identify or read the input
// settings of station 3, write the set point and a negative value, read them back.
void TestSerialPty::exchanges_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("rts");
    QTest::addColumn<QByteArray>("firstReply");
    QTest::addColumn<QByteArray>("writeReply");
    QTest::addColumn<QByteArray>("readBackReply");

    for (const char* rts : {"OFF", "ON"}) {
        const QString suffix = QStringLiteral(", RTS ") + rts;
        QTest::newRow(qPrintable(kProtocolPcLinkStd + suffix))
            << kProtocolPcLinkStd << rts << PcLinkFrame("03WHO,OK,KQ2,0120,0001,000003")
            << PcLinkFrame("03DWR,OK") << PcLinkFrame("03DRR,OK,0D80,FFFF,0D80");
        QTest::newRow(qPrintable(kProtocolPcLinkSum + suffix))
            << kProtocolPcLinkSum << rts << PcLinkFrame("03WHO,OK,KQ2,0120,0001,0000033C")
            << PcLinkFrame("03DWR,OK16") << PcLinkFrame("03DRR,OK,0D80,FFFF,0D8065");
        QTest::newRow(qPrintable(kProtocolModbusRtu + suffix))
            << kProtocolModbusRtu << rts << QByteArray::fromHex("03030E00020000270FF8310001270FF8311335")
            << QByteArray::fromHex("0310012C0002801F") << QByteArray::fromHex("030304099C0D801F71");
        QTest::newRow(qPrintable(kProtocolModbusAscii + suffix))
            << kProtocolModbusAscii << rts << AsciiFrame("03030E00020000270FF8310001270FF8312B")
            << AsciiFrame("0310012C0002BE") << AsciiFrame("030304099C0D80C4");
    }
}

void TestSerialPty::exchanges() {
    QFETCH(QString, protocol);
    QFETCH(QString, rts);
    QFETCH(QByteArray, firstReply);
    QFETCH(QByteArray, writeReply);
    QFETCH(QByteArray, readBackReply);
    const QString device = startSimulator({"--protocol", protocol, "--stations", "1,2,3,5"});
    QVERIFY2(!device.isEmpty(), "metersim printed no device");
    Master master(protocol, device);
    master.state.commSettings.rts = rts;
    const SerialPort::OpenResult opened = master.port.open();
    QVERIFY2(opened.ok(), qPrintable(opened.description + ' ' + opened.detail));

    KqState& state = master.state;
    QByteArray reply;
    if (state.commSettings.protocol == kProtocolPcLinkStd ||
        state.commSettings.protocol == kProtocolPcLinkSum) {
        reply = master.exchange([&] { return master.sendRequest(3, IdentifyPlan()); });
        QCOMPARE(reply, firstReply);
        QVERIFY(master.checksumPasses(reply));

        reply = master.exchange([&] { return master.sendRequest(3, WritePlan({301, 612}, {3456, -1}, 2)); });
        QCOMPARE(reply, writeReply);
        QVERIFY(master.checksumPasses(reply));

        reply = master.exchange([&] { return master.sendRequest(3, ReadPlan({301, 612, 2})); });
        QCOMPARE(reply, readBackReply);
        QVERIFY(master.checksumPasses(reply));
        // The values as the reply parsers read them: four hex digits each from offset 10, 5 apart.
        QCOMPARE(HexToSigned16(reply.mid(10, 4)), 3456);
        QCOMPARE(HexToSigned16(reply.mid(15, 4)), -1);
        QCOMPARE(HexToSigned16(reply.mid(20, 4)), 3456);
    } else {
        const auto decode = [&](const QByteArray& frame, QByteArray& data) {
            return ParseModbusReply(ProtocolOf(state)->framing(), 3, frame, data);
        };
        QByteArray data;
        reply = master.exchange([&] { return master.sendRequest(3, ReadBlockPlan(610, 7)); });
        QCOMPARE(reply, firstReply);
        QVERIFY(master.checksumPasses(reply));
        QVERIFY(decode(reply, data));
        QCOMPARE(data, QByteArray::fromHex("00020000270FF8310001270FF831")); // INP 2 ... SL-L -199.9

        // SVNO 1, SV1 345.6; then PV and the set point in effect.
        reply = master.exchange([&] { return master.sendRequest(3, WriteBlockPlan(300, 2, {1, 3456})); });
        QCOMPARE(reply, writeReply);
        QVERIFY(master.checksumPasses(reply));

        reply = master.exchange([&] { return master.sendRequest(3, ReadBlockPlan(1, 2)); });
        QCOMPARE(reply, readBackReply);
        QVERIFY(master.checksumPasses(reply));
        QVERIFY(decode(reply, data));
        QCOMPARE(data, QByteArray::fromHex("099C0D80"));
    }
    // Every request went out and was logged; nothing is left over on the line.
    QCOMPARE(master.commLog.maxRows(), 3);
    QCOMPARE(master.port.inBufferCount(), 0);
}

void TestSerialPty::stationNotServedStaysSilent() {
    const QString device = startSimulator({"--protocol", "MODBUS RTU", "--stations", "1,2,3,5"});
    QVERIFY2(!device.isEmpty(), "metersim printed no device");
    Master master(kProtocolModbusRtu, device);
    QVERIFY(master.port.open().ok());

    QSignalSpy spy(&master.port, &SerialPort::received);
    QVERIFY(master.sendRequest(4, ReadBlockPlan(1, 1)).isEmpty());
    QVERIFY(!spy.wait(kSilenceWaitMs));
    QCOMPARE(master.port.inBufferCount(), 0);
    // The line itself works: a served station answers right after.
    const QByteArray reply = master.exchange([&] { return master.sendRequest(5, ReadBlockPlan(1, 1)); });
    QCOMPARE(reply, QByteArray::fromHex("05030209884FB2"));
}

// As the demo runs it: a fixed link name, the client opening it, and the link gone after SIGTERM.
void TestSerialPty::linkPathIsMadeAndRemoved() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString link = folder.filePath(UniqueDeviceName(QStringLiteral("ttyKQ")));
    QVERIFY(QFile::link(QStringLiteral("/nonexistent/old-device"), link)); // left by an earlier run
    const QString device =
        startSimulator({"--protocol", "PC-LINK SUM", "--stations", "1,2,3,5", "--link", link});
    QVERIFY2(!device.isEmpty(), "metersim printed no device");
    QCOMPARE(QFileInfo(link).symLinkTarget(), device);

    {
        Master master(kProtocolPcLinkSum, link);
        QVERIFY(master.port.open().ok());
        const QByteArray reply = master.exchange([&] { return master.sendRequest(1, IdentifyPlan()); });
        QCOMPARE(reply, PcLinkFrame("01WHO,OK,KQ2,0120,0001,00000138"));
    }

    simulator_.process().terminate();
    QVERIFY(simulator_.process().waitForFinished(3000));
    QCOMPARE(simulator_.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(simulator_.process().exitCode(), 0);
    QVERIFY(!QFileInfo(link).isSymLink());
}

void TestSerialPty::missingDeviceGivesInvalidPort() {
    Master master(kProtocolPcLinkStd,
                  QStringLiteral("/nonexistent/") + UniqueDeviceName(QStringLiteral("ttyKQ")));
    const SerialPort::OpenResult opened = master.port.open();
    QCOMPARE(opened.errorNumber, 8002);
    QVERIFY(!master.port.isOpen());
}

void TestSerialPty::secondOpenGivesAlreadyOpen() {
    const QString device = startSimulator({"--protocol", "PC-LINK STD", "--stations", "1"});
    QVERIFY2(!device.isEmpty(), "metersim printed no device");
    Master first(kProtocolPcLinkStd, device);
    QVERIFY(first.port.open().ok());
    Master second(kProtocolPcLinkStd, device);
    const SerialPort::OpenResult opened = second.port.open();
    if (opened.ok())
        QSKIP("QSerialPort found no lock on this pseudo-terminal (no writable lock folder), so a second open "
              "succeeds here");
    QCOMPARE(opened.errorNumber, 8005);
    // The first owner is not disturbed.
    const QByteArray reply = first.exchange([&] { return first.sendRequest(1, IdentifyPlan()); });
    QCOMPARE(reply, PcLinkFrame("01WHO,OK,KQ2,0120,0001,000001"));
}

QTEST_GUILESS_MAIN(TestSerialPty)
#include "tst_serial_pty.moc"
