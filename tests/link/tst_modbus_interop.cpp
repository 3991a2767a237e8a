// Our MODBUS RTU and ASCII frames against an independent slave (pymodbus) over a pseudo-terminal,
// through the real serial port layer and the senders the polling engine uses.

#include "peer_process.h"
#include "wired_state.h"

#include "common/grid_data.h"
#include "monitor/link/kq_state.h"
#include "monitor/link/protocols/modbus_frames.h"
#include "monitor/link/protocols/protocol_list.h"
#include "monitor/link/qt_serial_port.h"
#include "tests/support/protocol_names.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kq;

namespace {

// Interpreter that initTestCase checks for before anything starts, and that runs the slave script
// for both framings.
const QString kPython = QStringLiteral("/usr/bin/python3");
// Upper bound for a slave to print its ready line; pymodbus start-up can be slow, so this is far
// longer than a reply wait.
constexpr int kStartWaitMs = 15000;
// Bound for awaitReply and for the timeout wait in the silent-station test; each slave is expected
// to answer well within it.
constexpr int kReplyWaitMs = 3000;

// Only the ASCII protocol name selects ASCII handling; every other name, RTU included, gets RTU
// settings, RTU end-of-reply detection and binary header parsing.
bool IsAscii(const QString& protocol) {
    return protocol == kProtocolModbusAscii;
}

// One pymodbus slave on its own pseudo-terminal (tests/link/modbus_slave.py).
class PymodbusSlave {
public:
    // Starts the slave and waits for its ready line. Returns the reason when it cannot serve;
    // a reason starting with "SKIP" means pymodbus is missing.
    QString start(const QString& framing, const QString& link) {
        // Stored before the process starts, so device() names the link even when the slave fails
        // to get ready.
        device_ = link;
        // The framing and the link path go to the script as arguments; the returned ready line is
        // judged only by its prefix below.
        const QString ready = process_.start(
            kPython, {QStringLiteral(KQ_SOURCE_DIR "/tests/link/modbus_slave.py"), framing, link},
            kStartWaitMs);
        // An empty reason means the slave is serving; callers treat any non-empty string as
        // failure.
        if (ready.startsWith(QLatin1String("READY ")))
            return QString();
        if (ready.startsWith(QLatin1String("SKIP")))
            return ready;
        // Joins the ready line with whatever the process wrote to its error stream; if both are
        // blank, a generic reason naming the framing is used instead.
        const QString reason = (ready + u' ' + process_.errors()).trimmed();
        return reason.isEmpty() ? QStringLiteral("the %1 slave did not get ready").arg(framing) : reason;
    }

    void stop() { process_.stop(); }
    QString device() const { return device_; }

private:
    // Owns the child process; stop() in cleanupTestCase ends it.
    PeerProcess process_;
    QString device_;
};

// Our end of the line, wired through the shared state as the main window wires it.
struct Master : PortOwner<QtSerialPort>, WiredState {
    // Fixed at construction; it picks the line settings, how awaitReply knows a reply is complete,
    // and how header() reads the first fields.
    bool ascii;
    // The exception test seeds this and expects a failed decode to leave it unchanged.
    QByteArray recvData; // the data bytes of the last decoded read reply

    // The PortOwner base is listed first, so its port exists when WiredState is handed it;
    // swapping the base order would pass an unconstructed port.
    Master(const QString& protocol, const QString& device)
        : WiredState(port, protocol), ascii(IsAscii(protocol)) {
        // Name and settings are only stored here; each test calls port.open() itself and checks
        // the result.
        port.setPortName(device);
        // A pseudo-terminal may refuse 7 data bits with even parity; the port layer then keeps
        // going with what the device took, and ASCII frames only use 7-bit characters anyway.
        port.setSettings(ascii ? QStringLiteral("9600,E,7,1") : QStringLiteral("9600,N,8,1"));
    }

    // RTU frames carry no end mark, so the caller gives the reply's length; ASCII frames end with LF.
    QByteArray awaitReply(qsizetype rtuLength) {
        // Grows across polls, because each readAll only returns what has arrived since the
        // previous call.
        QByteArray reply;
        // qWaitFor keeps processing events between calls, so the port can deliver bytes while the
        // predicate waits.
        const bool complete = QTest::qWaitFor(
            [&] {
                reply += port.readAll();
                // For an RTU read of n registers, the reply is station, function, byte count, 2n
                // data bytes and a 2-byte CRC: 5 + 2n, so 7 registers need 19 bytes. The rtuLength
                // argument is ignored for ASCII.
                return ascii ? reply.endsWith('\n') : reply.size() >= rtuLength;
            },
            kReplyWaitMs);
        // An incomplete reply is still returned, so the caller's checksum or compare fails with
        // the partial bytes in the log.
        if (!complete)
            qWarning("reply incomplete after %d ms: %s", kReplyWaitMs, reply.toHex(' ').constData());
        return reply;
    }

    // Framing comes from the protocol held in the shared state, so RTU and ASCII rows use
    // different checks and decoders through the same calls.
    const Framing& framing() const { return ProtocolOf(state)->framing(); }

    bool passesCheck(const QByteArray& reply) const { return framing().checksumPasses(reply); }

    // Decodes against the read function code 3, which the tests also expect in header(); on
    // success, recvData holds only the data bytes.
    bool decode(const QByteArray& reply) { return ParseModbusReply(framing(), 3, reply, recvData); }

    // Station and function code of a reply, read straight from its first fields.
    QPair<int, int> header(const QByteArray& reply) const {
        // ASCII replies carry a ':' at index 0, then two hex characters each for the station and
        // the function. A reply that is too short gives 0 here, not -1.
        if (ascii)
            return {reply.mid(1, 2).toInt(nullptr, 16), reply.mid(3, 2).toInt(nullptr, 16)};
        if (reply.size() < 2)
            return {-1, -1};
        // The quint8 cast keeps bytes above 0x7F positive, so an exception reply's 0x83 compares
        // as 131 rather than a negative char.
        return {quint8(reply[0]), quint8(reply[1])};
    }

    // The cells of a logged row after the direction, joined by spaces.
    QString loggedBytes(int row) const {
        // Column 0 holds the direction ("SEND"); the byte cells follow it until the first empty
        // cell ends the row.
        QStringList cells;
        for (int col = 1; !commLog.text(row, col).isEmpty(); ++col)
            cells << commLog.text(row, col);
        return cells.join(u' ');
    }
};

// Register values of a decoded read reply: high byte first, two's complement.
QVector<int> SignedRegisters(const QByteArray& data) {
    // A trailing odd byte is dropped. Example: bytes EE 48 give 61000, which is above 32767, so
    // the value is 61000 - 65536 = -4536.
    QVector<int> values;
    for (qsizetype i = 0; i + 1 < data.size(); i += 2) {
        const int value = quint8(data[i]) * 256 + quint8(data[i + 1]);
        values << (value > 32767 ? value - 65536 : value);
    }
    return values;
}

// The slave's initial register values (see modbus_slave.py), for the long blocks.
QVector<int> InitialValues(int station, int start, int count) {
    QVector<int> values;
    for (int r = start; r < start + count; ++r) {
        // Register r starts at r*100, plus 3 on station 3, wrapped to 16 bits and then signed.
        // Example: station 3, r = 610 gives 61003, so -4533; r = 328 gives 32800, so -32736, which
        // is where the "across the sign" row crosses.
        const int value = (r * 100 + (station == 3 ? 3 : 0)) % 65536;
        values << (value > 32767 ? value - 65536 : value);
    }
    return values;
}

} // namespace

// Each test builds its own Master on one of two pymodbus slaves that run for the whole suite.
// Slave registers keep earlier writes, so the written ranges do not overlap the ranges the read
// tests expect at their initial values.
class TestModbusInterop : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void readHoldingRegisters_data();
    void readHoldingRegisters();
    void writeThenReadBack_data();
    void writeThenReadBack();
    void exceptionReplyIsCheckedButNotDecoded_data();
    void exceptionReplyIsCheckedButNotDecoded();
    void silentStationDoesNotAnswer_data();
    void silentStationDoesNotAnswer();

private:
    QString deviceFor(const QString& protocol) const {
        return IsAscii(protocol) ? asciiSlave_.device() : rtuSlave_.device();
    }
    // Every data table starts with this "protocol" column, which each test fetches as a QString.
    static void addFramingColumn() { QTest::addColumn<QString>("protocol"); }

    // Holds the pseudo-terminal link names; QTemporaryDir removes the directory when the test
    // object is destroyed.
    QTemporaryDir dir_;
    PymodbusSlave rtuSlave_;
    PymodbusSlave asciiSlave_;
};

void TestModbusInterop::initTestCase() {
    // Skips the whole suite rather than failing it when there is no interpreter.
    if (!QFileInfo::exists(kPython))
        QSKIP("/usr/bin/python3 is missing: install python3 and python3-pymodbus (scripts/bootstrap)");
    QVERIFY(dir_.isValid());
    // The RTU slave starts first, and only its SKIP is turned into a skip. After that, the ASCII
    // slave's reasons, SKIP included, fail the suite.
    const QString rtuError =
        rtuSlave_.start(QStringLiteral("rtu"), dir_.filePath(UniqueDeviceName(QStringLiteral("rtu"))));
    if (rtuError.startsWith(QLatin1String("SKIP")))
        QSKIP(qPrintable(rtuError + QStringLiteral(" (install python3-pymodbus, see scripts/bootstrap)")));
    QVERIFY2(rtuError.isEmpty(), qPrintable(rtuError));
    const QString asciiError =
        asciiSlave_.start(QStringLiteral("ascii"), dir_.filePath(UniqueDeviceName(QStringLiteral("ascii"))));
    QVERIFY2(asciiError.isEmpty(), qPrintable(asciiError));
}

void TestModbusInterop::cleanupTestCase() {
    // Stops both slaves once after the last test; the per-test Masters have already closed their
    // ports by then.
    rtuSlave_.stop();
    asciiSlave_.stop();
}

void TestModbusInterop::readHoldingRegisters_data() {
    addFramingColumn();
    QTest::addColumn<int>("station");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("sentBytes");
    QTest::addColumn<QVector<int>>("values");

    // One case per address range, holding both framings' expected request cells as they appear in
    // the log. ASCII frames are logged one character per cell, with CR and LF by name.
    struct Case {
        const char* name;
        int station, start, count;
        const char* rtu;
        const char* ascii;
        QVector<int> values;
    };
    // Start 610 is 0x0262, as seen in "02 62" and "0 2 6 2". The 125-register case reads 575..699,
    // the largest block a read of holding registers may ask for.
    const Case cases[] = {
        {"station 1, monitor block 610..616",
         1,
         610,
         7,
         "01 03 02 62 00 07 A4 6E",
         ": 0 1 0 3 0 2 6 2 0 0 0 7 9 1 CR LF",
         {-4536, -4436, -4336, -4236, -4136, -4036, -3936}},
        {"station 1, 325..330 across the sign",
         1,
         325,
         6,
         "01 03 01 45 00 06 D5 E1",
         ": 0 1 0 3 0 1 4 5 0 0 0 6 B 0 CR LF",
         {32500, 32600, 32700, -32736, -32636, -32536}},
        {"station 1, registers 0 and 1",
         1,
         0,
         2,
         "01 03 00 00 00 02 C4 0B",
         ": 0 1 0 3 0 0 0 0 0 0 0 2 F A CR LF",
         {0, 100}},
        {"station 1, 125 registers up to 699", 1, 575, 125, "01 03 02 3F 00 7D B4 5F",
         ": 0 1 0 3 0 2 3 F 0 0 7 D 3 E CR LF", InitialValues(1, 575, 125)},
        {"station 3, 610..612",
         3,
         610,
         3,
         "03 03 02 62 00 03 A4 4F",
         ": 0 3 0 3 0 2 6 2 0 0 0 3 9 3 CR LF",
         {-4533, -4433, -4333}},
    };
    // Each case yields an RTU row and an ASCII row that expect the same register values.
    for (const Case& c : cases) {
        QTest::addRow("RTU %s", c.name) << kProtocolModbusRtu << c.station << c.start << c.count
                                        << QString::fromLatin1(c.rtu) << c.values;
        QTest::addRow("ASCII %s", c.name) << kProtocolModbusAscii << c.station << c.start << c.count
                                          << QString::fromLatin1(c.ascii) << c.values;
    }
}

void TestModbusInterop::readHoldingRegisters() {
    QFETCH(QString, protocol);
    QFETCH(int, station);
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(QString, sentBytes);
    QFETCH(QVector<int>, values);

    // A fresh Master per row, so every row opens the port again and starts from an empty log.
    Master m(protocol, deviceFor(protocol));
    const SerialPort::OpenResult opened = m.port.open();
    QVERIFY2(opened.ok(), qPrintable(opened.description + u' ' + opened.detail));
    // The spy must exist before sending, or an early reply's received signal would be missed.
    QSignalSpy received(&m.port, &SerialPort::received);

    // An empty string means the request was accepted and sent.
    QCOMPARE(m.sendRequest(station, ReadBlockPlan(start, count)), QString());
    // The request is expected in log row 1, with SEND in its first cell.
    QCOMPARE(m.commLog.text(1, 0), QStringLiteral("SEND"));
    QCOMPARE(m.loggedBytes(1), sentBytes);
    // sendRequest arms the reply timer; the reply is read below without waiting for that timer to
    // fire.
    QVERIFY(m.recvTimer.isActive());

    // 5 + 2*count, e.g. 19 bytes for 7 registers; ASCII ignores this and waits for LF.
    const QByteArray reply = m.awaitReply(5 + 2 * count);
    QVERIFY2(m.passesCheck(reply), reply.toHex(' ').constData());
    // Confirms that the port layer signalled the incoming bytes, and not only that readAll found
    // them.
    QCOMPARE(received.isEmpty(), false);
    QCOMPARE(m.header(reply), qMakePair(station, 3));
    QVERIFY(m.decode(reply));
    // Two data bytes per register, with no header or checksum left in recvData.
    QCOMPARE(m.recvData.size(), 2 * count);
    QCOMPARE(SignedRegisters(m.recvData), values);
}

void TestModbusInterop::writeThenReadBack_data() {
    addFramingColumn();
    QTest::addColumn<int>("station");
    QTest::addColumn<int>("start");
    QTest::addColumn<ValueList>("written");
    QTest::addColumn<QByteArray>("writeReply");
    QTest::addColumn<QVector<int>>("readBack");
    QTest::addColumn<int>("otherStation");
    QTest::addColumn<QVector<int>>("otherValues"); // first two registers of the block there

    // Values run from -32768 up by 531 to 32014 over 123 registers, all within signed 16 bits, so
    // they read back unchanged. 123 is the most that one write of multiple registers may carry.
    ValueList longList;
    QVector<int> longBack;
    for (int i = 0; i < 123; ++i) {
        longList << i * 531 - 32768;
        longBack << i * 531 - 32768;
    }

    // 65535 reads back as -1 because it is stored as the same 16 bits. The other station's
    // expected values come from its initial registers, e.g. station 3, register 100: 10000 + 3 =
    // 10003.
    QTest::newRow("RTU station 1, edges of 16 bits")
        << kProtocolModbusRtu << 1 << 100 << ValueList{-1, -32768, 32767, 0, 65535, 12345}
        << QByteArray::fromHex("01 10 00 64 00 06 01 D4") << QVector<int>{-1, -32768, 32767, 0, -1, 12345}
        << 3 << QVector<int>{10003, 10103};
    QTest::newRow("ASCII station 1, edges of 16 bits")
        << kProtocolModbusAscii << 1 << 100 << ValueList{-1, -32768, 32767, 0, 65535, 12345}
        << QByteArray(":01100064000685\r\n") << QVector<int>{-1, -32768, 32767, 0, -1, 12345} << 3
        << QVector<int>{10003, 10103};
    // Station 3 at register 400 starts at 40003, which signs to -25533.
    QTest::newRow("RTU station 1, 123 registers")
        << kProtocolModbusRtu << 1 << 400 << longList << QByteArray::fromHex("01 10 01 90 00 7B 81 FB")
        << longBack << 3 << QVector<int>{-25533, -25433};
    QTest::newRow("ASCII station 1, 123 registers")
        << kProtocolModbusAscii << 1 << 400 << longList << QByteArray(":01100190007BE3\r\n") << longBack << 3
        << QVector<int>{-25533, -25433};
    QTest::newRow("RTU station 3") << kProtocolModbusRtu << 3 << 50 << ValueList{7, -7}
                                   << QByteArray::fromHex("03 10 00 32 00 02 E1 E5") << QVector<int>{7, -7}
                                   << 1 << QVector<int>{5000, 5100};
    QTest::newRow("ASCII station 3") << kProtocolModbusAscii << 3 << 50 << ValueList{7, -7}
                                     << QByteArray(":031000320002B9\r\n") << QVector<int>{7, -7} << 1
                                     << QVector<int>{5000, 5100};
}

void TestModbusInterop::writeThenReadBack() {
    QFETCH(QString, protocol);
    QFETCH(int, station);
    QFETCH(int, start);
    QFETCH(ValueList, written);
    QFETCH(QByteArray, writeReply);
    QFETCH(QVector<int>, readBack);
    QFETCH(int, otherStation);
    QFETCH(QVector<int>, otherValues);

    Master m(protocol, deviceFor(protocol));
    const SerialPort::OpenResult opened = m.port.open();
    QVERIFY2(opened.ok(), qPrintable(opened.description + u' ' + opened.detail));
    const int count = int(written.size());

    QCOMPARE(m.sendRequest(station, WriteBlockPlan(start, count, written)), QString());
    // An RTU write reply echoes the station, function, start and count, then a CRC: 8 bytes. It is
    // compared byte for byte.
    const QByteArray reply = m.awaitReply(8);
    QCOMPARE(reply, writeReply);
    QVERIFY(m.passesCheck(reply));

    // Reads the same block back on the same station to show the slave stored the values.
    QCOMPARE(m.sendRequest(station, ReadBlockPlan(start, count)), QString());
    const QByteArray readReply = m.awaitReply(5 + 2 * count);
    QVERIFY2(m.passesCheck(readReply), readReply.toHex(' ').constData());
    QVERIFY(m.decode(readReply));
    QCOMPARE(SignedRegisters(m.recvData), readBack);

    // The write went to the addressed station only.
    QCOMPARE(m.sendRequest(otherStation, ReadBlockPlan(start, 2)), QString());
    const QByteArray otherReply = m.awaitReply(9);
    QVERIFY(m.passesCheck(otherReply));
    QCOMPARE(m.header(otherReply), qMakePair(otherStation, 3));
    QVERIFY(m.decode(otherReply));
    QCOMPARE(SignedRegisters(m.recvData), otherValues);
}

void TestModbusInterop::exceptionReplyIsCheckedButNotDecoded_data() {
    addFramingColumn();
    QTest::addColumn<QByteArray>("expected");
    // Registers 698..702: the slave has no register 700, so it answers "illegal data address".
    QTest::newRow("RTU") << kProtocolModbusRtu << QByteArray::fromHex("01 83 02 C0 F1");
    QTest::newRow("ASCII") << kProtocolModbusAscii << QByteArray(":0183027A\r\n");
}

void TestModbusInterop::exceptionReplyIsCheckedButNotDecoded() {
    QFETCH(QString, protocol);
    QFETCH(QByteArray, expected);

    Master m(protocol, deviceFor(protocol));
    const SerialPort::OpenResult opened = m.port.open();
    QVERIFY2(opened.ok(), qPrintable(opened.description + u' ' + opened.detail));
    // Seeded so the last compare can show that a failed decode leaves recvData untouched.
    m.recvData = QByteArray("earlier");

    QCOMPARE(m.sendRequest(1, ReadBlockPlan(698, 5)), QString());
    // An RTU exception reply is 5 bytes: station, function, code and CRC.
    const QByteArray reply = m.awaitReply(5);
    QCOMPARE(reply, expected);
    // The reply must pass its checksum even though it cannot be decoded, so a failed decode here
    // comes from the exception itself, not from line damage.
    QVERIFY(m.passesCheck(reply));
    QCOMPARE(m.header(reply), qMakePair(1, 0x83));
    QVERIFY(!m.decode(reply));
    QCOMPARE(m.recvData, QByteArray("earlier"));
}

void TestModbusInterop::silentStationDoesNotAnswer_data() {
    addFramingColumn();
    QTest::addColumn<bool>("write");
    // Station 2 has no slave behind it, for both framings and for both reads and writes.
    QTest::newRow("RTU read") << kProtocolModbusRtu << false;
    QTest::newRow("RTU write") << kProtocolModbusRtu << true;
    QTest::newRow("ASCII read") << kProtocolModbusAscii << false;
    QTest::newRow("ASCII write") << kProtocolModbusAscii << true;
}

void TestModbusInterop::silentStationDoesNotAnswer() {
    QFETCH(QString, protocol);
    QFETCH(bool, write);

    Master m(protocol, deviceFor(protocol));
    const SerialPort::OpenResult opened = m.port.open();
    QVERIFY2(opened.ok(), qPrintable(opened.description + u' ' + opened.detail));
    QSignalSpy received(&m.port, &SerialPort::received);
    // Watches the reply timer that sendRequest arms, which is the only sign of a missing answer.
    QSignalSpy timedOut(&m.recvTimer, &QTimer::timeout);

    const QString error =
        write ? m.sendRequest(2, WriteBlockPlan(0, 1, ValueList{-1})) : m.sendRequest(2, ReadBlockPlan(0, 1));
    QCOMPARE(error, QString());
    // Waits up to kReplyWaitMs for the reply timer to fire; if it never fires within that time,
    // the test fails.
    QVERIFY(timedOut.wait(kReplyWaitMs));
    QCOMPARE(received.count(), 0);
    // Nothing is left unread, so no stray bytes can disturb the next request.
    QCOMPARE(m.port.readAll(), QByteArray());

    // The slave took the whole request as one frame and skipped it: station 1 answers the next one.
    QCOMPARE(m.sendRequest(1, ReadBlockPlan(0, 2)), QString());
    // Registers 0 and 1 on station 1 hold 0 and 100.
    const QByteArray reply = m.awaitReply(9);
    QVERIFY2(m.passesCheck(reply), reply.toHex(' ').constData());
    QVERIFY(m.decode(reply));
    QCOMPARE(SignedRegisters(m.recvData), QVector<int>({0, 100}));
}

// Runs the suite without a GUI application.
QTEST_GUILESS_MAIN(TestModbusInterop)
#include "tst_modbus_interop.moc"
