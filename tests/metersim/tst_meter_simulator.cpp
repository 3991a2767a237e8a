/*
 * Tests the meter simulator that answers serial requests in the monitor's tests. It covers
 * protocol and fault names, replies in PC-LINK STD and SUM, Modbus RTU and ASCII, rejection of
 * malformed frames, resynchronisation on split or noisy input, injected faults, writes with
 * read-back, and the simple process model behind PV and MV. Most tests build a simulator for one
 * protocol serving stations 1 and 5 and pass it request bytes through answer() or feed(). They
 * check the reply together with three counters: rejectedCount for frames thrown away, requestCount
 * per station for requests taken, and lastRequest for the last frame recognised.
 */
#include "tests/support/test_bytes.h"
#include "tools/metersim/meter_simulator.h"

#include <QtTest>

#include <memory>

using kq::sim::Chunk;
using kq::sim::Fault;
using kq::sim::MeterSimulator;
using kq::sim::Protocol;

// Both enums must be registered as metatypes for QTest::addColumn and QFETCH to carry them in data
// rows.
Q_DECLARE_METATYPE(kq::sim::Protocol)
Q_DECLARE_METATYPE(kq::sim::Fault)

namespace {

// Stations 1 and 5 served, 2 not.
std::unique_ptr<MeterSimulator> Simulator(Protocol protocol) {
    auto simulator = std::make_unique<MeterSimulator>(protocol);
    // Every added station starts with the same register values; later tests rely on register 301
    // reading 2500 on both stations.
    simulator->addStation(1);
    simulator->addStation(5);
    return simulator;
}

} // namespace

class TestMeterSimulator : public QObject {
    Q_OBJECT
private slots:
    void protocolNames_data();
    void protocolNames();
    void faultNames();
    void replies_data();
    void replies();
    void badRequestsAreIgnored_data();
    void badRequestsAreIgnored();
    void resynchronises_data();
    void resynchronises();
    void faults_data();
    void faults();
    void refusedWritesChangeNothing_data();
    void refusedWritesChangeNothing();
    void writeThenReadBack_data();
    void writeThenReadBack();
    void lostWriteIsNeitherTakenNorAnswered_data();
    void lostWriteIsNeitherTakenNorAnswered();
    void oldModelIdentity();
    void stationsNotServedStaySilent();
    void pvFollowsSetPoint();
};

void TestMeterSimulator::protocolNames_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("protocol"); // -1: not a protocol
    QTest::newRow("std") << "PC-LINK STD" << int(Protocol::PcLinkStd);
    QTest::newRow("sum") << "PC-LINK SUM" << int(Protocol::PcLinkSum);
    QTest::newRow("rtu") << "MODBUS RTU" << int(Protocol::ModbusRtu);
    QTest::newRow("ascii") << "MODBUS ASCII" << int(Protocol::ModbusAscii);
    // Only the exact upper-case name parses; a lower-case name or a trailing space gives no
    // protocol.
    QTest::newRow("lower case") << "modbus rtu" << -1;
    QTest::newRow("padded") << "MODBUS RTU " << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestMeterSimulator::protocolNames() {
    QFETCH(QString, text);
    QFETCH(int, protocol);
    const std::optional<Protocol> parsed = kq::sim::ProtocolFromText(text);
    QCOMPARE(parsed.has_value(), protocol >= 0);
    if (parsed) {
        QCOMPARE(int(*parsed), protocol);
        // The parsed protocol's text must give back the very string it came from.
        QCOMPARE(kq::sim::ProtocolText(*parsed), text);
    }
}

void TestMeterSimulator::faultNames() {
    // Fault names are matched exactly in lower case, so the upper-case form is not a fault.
    QCOMPARE(kq::sim::FaultFromName("badsum"), std::optional<Fault>(Fault::BadChecksum));
    QCOMPARE(kq::sim::FaultFromName("garbage"), std::optional<Fault>(Fault::GarbageBefore));
    QVERIFY(!kq::sim::FaultFromName("BADSUM"));
}

void TestMeterSimulator::replies_data() {
    QTest::addColumn<Protocol>("protocol");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");

    const Protocol std = Protocol::PcLinkStd;
    const Protocol sum = Protocol::PcLinkSum;
    // PC-LINK STD frames carry no checksum, while the SUM rows below add two hex digits after the
    // text of both request and reply.
    QTest::newRow("std who") << std << PcLinkFrame("01WHO") << PcLinkFrame("01WHO,OK,KQ2,0120,0001,000001");
    QTest::newRow("std drr input") << std << PcLinkFrame("01DRR,03,0610,0611,0614")
                                   << PcLinkFrame("01DRR,OK,0002,0000,0001");
    QTest::newRow("std drr pv sv negative")
        << std << PcLinkFrame("01DRR,03,0001,0002,0613") << PcLinkFrame("01DRR,OK,09B0,09C4,F831");
    QTest::newRow("std drr station 5 pv")
        << std << PcLinkFrame("05DRR,01,0001") << PcLinkFrame("05DRR,OK,0988");
    QTest::newRow("std dwr") << std << PcLinkFrame("05DWR,01,0300,0002") << PcLinkFrame("05DWR,OK");
    // A register outside the map gets NG with code 02, while an unknown command or a count of 0
    // gets NG with code 01.
    QTest::newRow("std drr register 700")
        << std << PcLinkFrame("01DRR,02,0001,0700") << PcLinkFrame("01DRR,NG,02");
    QTest::newRow("std dwr register 9999")
        << std << PcLinkFrame("01DWR,01,9999,0001") << PcLinkFrame("01DWR,NG,02");
    QTest::newRow("std unknown command") << std << PcLinkFrame("01XYZ") << PcLinkFrame("01XYZ,NG,01");
    QTest::newRow("std drr count 0") << std << PcLinkFrame("01DRR,00") << PcLinkFrame("01DRR,NG,01");
    QTest::newRow("sum who") << sum << PcLinkFrame("01WHO4F")
                             << PcLinkFrame("01WHO,OK,KQ2,0120,0001,00000138");
    QTest::newRow("sum drr") << sum << PcLinkFrame("01DRR,02,0001,0002B2")
                             << PcLinkFrame("01DRR,OK,09B0,09C422");
    // A write of FFFF is taken as a signed value and answered OK.
    QTest::newRow("sum dwr -1") << sum << PcLinkFrame("05DWR,01,0300,FFFF12") << PcLinkFrame("05DWR,OK18");
    QTest::newRow("sum drr register 700")
        << sum << PcLinkFrame("01DRR,02,0001,0700B7") << PcLinkFrame("01DRR,NG,0298");

    const Protocol rtu = Protocol::ModbusRtu;
    // RTU frames are raw bytes ending in a CRC. An error reply sets the high bit of the function
    // code and carries one exception code, as Modbus defines.
    QTest::newRow("rtu read 610..616")
        << rtu << Hex("010302620007A46E") << Hex("01030E00020000270FF8310001270FF831B255");
    QTest::newRow("rtu write -1 to 300") << rtu << Hex("0510012C000102FFFF824C") << Hex("0510012C0001C078");
    QTest::newRow("rtu read past 699") << rtu << Hex("010302BB0002B596") << Hex("018302C0F1");
    QTest::newRow("rtu function 4") << rtu << Hex("01040000000131CA") << Hex("01840182C0");
    QTest::newRow("rtu read count 0") << rtu << Hex("010300010000140A") << Hex("0183030131");
    QTest::newRow("rtu write byte count wrong") << rtu << Hex("0110012C000202000170B8") << Hex("0190030C01");
    QTest::newRow("rtu write past 699") << rtu << Hex("011002BB000204000100027009") << Hex("019002CDC1");

    const Protocol ascii = Protocol::ModbusAscii;
    QTest::newRow("ascii read 610..616")
        << ascii << AsciiFrame("01030262000791") << AsciiFrame("01030E00020000270FF8310001270FF8312D");
    QTest::newRow("ascii write -1 to 300")
        << ascii << AsciiFrame("0510012C000102FFFFBD") << AsciiFrame("0510012C0001BD");
    // Lower-case hex digits in an ASCII request are accepted, and the reply is the same upper-case
    // frame as in the row above.
    QTest::newRow("ascii lower case request")
        << ascii << AsciiFrame("0510012c000102ffffbd") << AsciiFrame("0510012C0001BD");
    QTest::newRow("ascii read past 699") << ascii << AsciiFrame("010302BB00023D") << AsciiFrame("0183027A");
}

void TestMeterSimulator::replies() {
    QFETCH(Protocol, protocol);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);
    auto simulator = Simulator(protocol);
    QCOMPARE(simulator->answer(request), reply);
    // A good frame is not rejected, is kept as lastRequest, and counts once against exactly one of
    // the two served stations.
    QCOMPARE(simulator->rejectedCount(), 0);
    QCOMPARE(simulator->lastRequest(), request);
    QCOMPARE(simulator->requestCount(1) + simulator->requestCount(5), 1);
}

void TestMeterSimulator::badRequestsAreIgnored_data() {
    QTest::addColumn<Protocol>("protocol");
    QTest::addColumn<QByteArray>("request");

    const Protocol std = Protocol::PcLinkStd;
    const Protocol sum = Protocol::PcLinkSum;
    // A SUM checksum must be present, correct and upper case; each row here fails one of those.
    QTest::newRow("sum wrong") << sum << PcLinkFrame("01WHO4E");
    QTest::newRow("sum lower case") << sum << PcLinkFrame("01DRR,02,0001,0002b2");
    QTest::newRow("sum missing") << sum << PcLinkFrame("01WHO");
    // PC-LINK fields must match what the command asks for: as many registers as the count says,
    // four digits each, and upper-case hex values.
    QTest::newRow("drr count 2, one register") << std << PcLinkFrame("01DRR,02,0001");
    QTest::newRow("drr register of 3 digits") << std << PcLinkFrame("01DRR,01,001");
    QTest::newRow("dwr lower case value") << std << PcLinkFrame("01DWR,01,0300,ffff");
    QTest::newRow("dwr value missing") << std << PcLinkFrame("01DWR,01,0300");
    QTest::newRow("who with text after") << std << PcLinkFrame("01WHO,");
    QTest::newRow("station not digits") << std << PcLinkFrame("A1WHO");
    // A line end without CR does not complete the frame; like every row here, it answers nothing
    // and counts once as rejected.
    QTest::newRow("no CR") << std << QByteArray("\x02") + "01WHO\n";
    QTest::newRow("rtu crc wrong") << Protocol::ModbusRtu << Hex("010302620007A46F");
    // The same two CRC bytes in reversed order fail, so the byte order of the CRC is checked too.
    QTest::newRow("rtu crc swapped") << Protocol::ModbusRtu << Hex("0103026200076EA4");
    QTest::newRow("ascii lrc wrong") << Protocol::ModbusAscii << AsciiFrame("01030262000790");
    QTest::newRow("ascii read with extra byte") << Protocol::ModbusAscii << AsciiFrame("0103026200070091");
    // An ASCII frame must be whole hex pairs with a correct LRC; each of these rows breaks one of
    // those rules.
    QTest::newRow("ascii not hex") << Protocol::ModbusAscii << AsciiFrame("0103026200G791");
    QTest::newRow("ascii odd length") << Protocol::ModbusAscii << AsciiFrame("010302620007910");
    QTest::newRow("ascii no CR") << Protocol::ModbusAscii << QByteArray(":01030262000791\n");
}

void TestMeterSimulator::badRequestsAreIgnored() {
    QFETCH(Protocol, protocol);
    QFETCH(QByteArray, request);
    auto simulator = Simulator(protocol);
    // A rejected frame answers nothing, counts in rejectedCount, reaches no station, and does not
    // replace lastRequest.
    QCOMPARE(simulator->answer(request), QByteArray());
    QCOMPARE(simulator->rejectedCount(), 1);
    QCOMPARE(simulator->requestCount(1), 0);
    QCOMPARE(simulator->lastRequest(), QByteArray());
}

// Requests arrive in pieces, with junk in front, cut short, or with the NUL a monitor sends after
// every frame while it switches RTS.
void TestMeterSimulator::resynchronises_data() {
    QTest::addColumn<Protocol>("protocol");
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<QByteArray>("replies");
    QTest::addColumn<int>("rejected");

    const QByteArray who = PcLinkFrame("01WHO");
    const QByteArray whoReply = PcLinkFrame("01WHO,OK,KQ2,0120,0001,000001");
    const Protocol std = Protocol::PcLinkStd;
    // Bytes before STX are skipped without counting as a rejection.
    QTest::newRow("pc junk before STX") << std << QList<QByteArray>{"x\xFF\r\n" + who} << whoReply << 0;
    // The NUL after each frame is skipped, and both frames are answered in order.
    QTest::newRow("pc NUL after each frame")
        << std << QList<QByteArray>{who + '\0' + who + '\0'} << whoReply + whoReply << 0;
    // An STX inside an unfinished frame drops the partial frame as one rejection and starts a new
    // frame there.
    QTest::newRow("pc frame cut by the next STX")
        << std << QList<QByteArray>{QByteArray("\x02") + "01DRR,0", who} << whoReply << 1;
    // Pieces fed over several answer() calls are buffered until the frame is complete, then
    // answered once.
    QTest::newRow("pc split in pieces") << std << QList<QByteArray>{"\x02", "01D", "RR,01,00", "01\r", "\n"}
                                        << PcLinkFrame("01DRR,OK,09B0") << 0;

    const Protocol rtu = Protocol::ModbusRtu;
    const QByteArray read = Hex("010302620007A46E");
    const QByteArray readReply = Hex("01030E00020000270FF8310001270FF831B255");
    QTest::newRow("rtu NUL after each frame")
        << rtu << QList<QByteArray>{read + '\0', read + '\0'} << readReply + readReply << 0;
    QTest::newRow("rtu two frames at once")
        << rtu << QList<QByteArray>{read + read} << readReply + readReply << 0;
    // Junk before an RTU frame counts as one rejection, unlike junk before a PC-LINK STX; the read
    // after it is still found.
    QTest::newRow("rtu junk before") << rtu << QList<QByteArray>{Hex("FF12") + read} << readReply << 1;
    QTest::newRow("rtu junk that looks like a frame start")
        << rtu << QList<QByteArray>{Hex("0110FF"), read} << readReply << 1;
    QTest::newRow("rtu short frame, then a good one")
        << rtu << QList<QByteArray>{read.left(5), read} << readReply << 1;
    QTest::newRow("rtu byte by byte") << rtu << QList<QByteArray>{Hex("01"), Hex("03"), Hex("02"), Hex("62"),
                                                                  Hex("00"), Hex("07"), Hex("A4"), Hex("6E")}
                                      << readReply << 0;
    QTest::newRow("rtu write split after the byte count")
        << rtu << QList<QByteArray>{Hex("0510012C000102"), Hex("FFFF824C")} << Hex("0510012C0001C078") << 0;
    QTest::newRow("rtu other station between")
        << rtu << QList<QByteArray>{Hex("020300010001D5F9") + read} << readReply << 0;

    const Protocol ascii = Protocol::ModbusAscii;
    QTest::newRow("ascii junk and NUL")
        << ascii
        << QList<QByteArray>{QByteArray("zz\0", 3) + AsciiFrame("01030262000791") + '\0',
                             AsciiFrame("0510012C000102FFFFBD")}
        << AsciiFrame("01030E00020000270FF8310001270FF8312D") + AsciiFrame("0510012C0001BD") << 0;
    QTest::newRow("ascii split") << ascii << QList<QByteArray>{":0103026", "2000791\r", "\n"}
                                 << AsciiFrame("01030E00020000270FF8310001270FF8312D") << 0;
    QTest::newRow("ascii frame cut by the next colon")
        << ascii << QList<QByteArray>{":0103", AsciiFrame("010302BB00023D")} << AsciiFrame("0183027A") << 1;
}

void TestMeterSimulator::resynchronises() {
    QFETCH(Protocol, protocol);
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QByteArray, replies);
    QFETCH(int, rejected);
    auto simulator = Simulator(protocol);
    QByteArray answered;
    // The replies to all pieces are joined in order, so a test can check both the answers and the
    // order they came in.
    for (const QByteArray& piece : pieces)
        answered += simulator->answer(piece);
    QCOMPARE(answered, replies);
    QCOMPARE(simulator->rejectedCount(), rejected);
}

void TestMeterSimulator::faults_data() {
    QTest::addColumn<Protocol>("protocol");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QList<int>>("delays");
    QTest::addColumn<QList<QByteArray>>("pieces");

    const Protocol sum = Protocol::PcLinkSum;
    const QByteArray who = PcLinkFrame("01WHO4F");
    const QByteArray reply = PcLinkFrame("01WHO,OK,KQ2,0120,0001,00000138");
    // feed() returns the reply as chunks, each with the delay in ms before it; with no fault there
    // is a single chunk at 0 ms.
    QTest::newRow("none") << sum << Fault::None << 0 << who << QList<int>{0} << QList<QByteArray>{reply};
    // Silent gives no chunks at all.
    QTest::newRow("silent") << sum << Fault::Silent << 0 << who << QList<int>{} << QList<QByteArray>{};
    // BadChecksum spoils only the checksum; the reply here differs from the good one only in its
    // last checksum digit.
    QTest::newRow("bad sum") << sum << Fault::BadChecksum << 0 << who << QList<int>{0}
                             << QList<QByteArray>{PcLinkFrame("01WHO,OK,KQ2,0120,0001,00000139")};
    QTest::newRow("refuse") << sum << Fault::Refuse << 0 << who << QList<int>{0}
                            << QList<QByteArray>{PcLinkFrame("01WHO,NG,039F")};
    QTest::newRow("no ok") << sum << Fault::NoOk << 0 << who << QList<int>{0}
                           << QList<QByteArray>{PcLinkFrame("01WHO,ER12")};
    // Split sends the reply in two pieces, the second after delayMs; Late sends it whole after
    // delayMs.
    QTest::newRow("split") << sum << Fault::Split << 50 << who << QList<int>{0, 50}
                           << QList<QByteArray>{QByteArray("\x02") + "01WHO,OK,KQ2,012",
                                                "0,0001,00000138\r\n"};
    QTest::newRow("late") << sum << Fault::Late << 300 << who << QList<int>{300} << QList<QByteArray>{reply};
    // GarbageBefore puts bytes in front of the reply and leaves the reply itself intact.
    QTest::newRow("garbage") << sum << Fault::GarbageBefore << 0 << who << QList<int>{0}
                             << QList<QByteArray>{"\xFF\xFE\x7F" + reply};
    // BadDigit spoils a data digit only in the answer to a register read; a WHO answer stays
    // correct.
    QTest::newRow("bad digit") << sum << Fault::BadDigit << 0 << PcLinkFrame("01DRR,02,0001,0002B2")
                               << QList<int>{0} << QList<QByteArray>{PcLinkFrame("01DRR,OK,0tB0,09C45D")};
    QTest::newRow("bad digit only in a read")
        << sum << Fault::BadDigit << 0 << who << QList<int>{0} << QList<QByteArray>{reply};
    // A fault aimed at something the protocol lacks leaves the normal reply: STD has no checksum,
    // and RTU has neither OK text nor text digits to spoil.
    QTest::newRow("std bad sum has nothing to spoil")
        << Protocol::PcLinkStd << Fault::BadChecksum << 0 << PcLinkFrame("01WHO") << QList<int>{0}
        << QList<QByteArray>{PcLinkFrame("01WHO,OK,KQ2,0120,0001,000001")};

    const QByteArray read = Hex("010302620007A46E");
    QTest::newRow("rtu bad crc") << Protocol::ModbusRtu << Fault::BadChecksum << 0 << read << QList<int>{0}
                                 << QList<QByteArray>{Hex("01030E00020000270FF8310001270FF831B355")};
    QTest::newRow("rtu refuse") << Protocol::ModbusRtu << Fault::Refuse << 0 << read << QList<int>{0}
                                << QList<QByteArray>{Hex("01830440F3")};
    QTest::newRow("rtu no ok has no meaning")
        << Protocol::ModbusRtu << Fault::NoOk << 0 << read << QList<int>{0}
        << QList<QByteArray>{Hex("01030E00020000270FF8310001270FF831B255")};
    QTest::newRow("rtu bad digit has no meaning")
        << Protocol::ModbusRtu << Fault::BadDigit << 0 << read << QList<int>{0}
        << QList<QByteArray>{Hex("01030E00020000270FF8310001270FF831B255")};
    QTest::newRow("ascii bad lrc") << Protocol::ModbusAscii << Fault::BadChecksum << 0
                                   << AsciiFrame("01030262000791") << QList<int>{0}
                                   << QList<QByteArray>{AsciiFrame("01030E00020000270FF8310001270FF8312E")};
    QTest::newRow("ascii refuse") << Protocol::ModbusAscii << Fault::Refuse << 0
                                  << AsciiFrame("01030262000791") << QList<int>{0}
                                  << QList<QByteArray>{AsciiFrame("01830478")};
}

void TestMeterSimulator::faults() {
    QFETCH(Protocol, protocol);
    QFETCH(Fault, fault);
    QFETCH(int, delayMs);
    QFETCH(QByteArray, request);
    QFETCH(QList<int>, delays);
    QFETCH(QList<QByteArray>, pieces);
    auto simulator = Simulator(protocol);
    simulator->setFault(1, fault, delayMs);
    // The fault set for station 1 can be read back unchanged.
    QCOMPARE(simulator->fault(1), fault);
    const QVector<Chunk> chunks = simulator->feed(request);
    QCOMPARE(chunks.size(), pieces.size());
    for (int i = 0; i < chunks.size(); ++i) {
        QCOMPARE(chunks[i].delayMs, delays[i]);
        QCOMPARE(chunks[i].bytes, pieces[i]);
    }
    // The request counts as taken even when the fault withholds or spoils the reply.
    QCOMPARE(simulator->requestCount(1), 1);
    // Without the fault the station answers normally again.
    simulator->setFault(1, Fault::None);
    QCOMPARE(simulator->feed(request).size(), 1);
}

void TestMeterSimulator::refusedWritesChangeNothing_data() {
    QTest::addColumn<Protocol>("protocol");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QByteArray>("write"); // SV1 (301) = 3500

    const QByteArray pc = PcLinkFrame("01DWR,01,0301,0DAC");
    // A write to a station set to Silent, Refuse or NoOk is counted but changes no register.
    QTest::newRow("silent") << Protocol::PcLinkStd << Fault::Silent << pc;
    QTest::newRow("refuse") << Protocol::PcLinkStd << Fault::Refuse << pc;
    QTest::newRow("no ok") << Protocol::PcLinkStd << Fault::NoOk << pc;
    QTest::newRow("rtu refuse") << Protocol::ModbusRtu << Fault::Refuse << Hex("0110012D0001020DACB400");
}

void TestMeterSimulator::refusedWritesChangeNothing() {
    QFETCH(Protocol, protocol);
    QFETCH(Fault, fault);
    QFETCH(QByteArray, write);
    auto simulator = Simulator(protocol);
    simulator->setFault(1, fault);
    simulator->feed(write);
    QCOMPARE(simulator->requestCount(1), 1);
    // Register 2 holds the set point in effect, following SV1 in register 301; both start at 2500,
    // and a refused write changes neither.
    QCOMPARE(simulator->reg(1, 301), qint16(2500));
    QCOMPARE(simulator->reg(1, 2), qint16(2500));
    // Without the fault the same write takes effect, set point in effect included.
    simulator->setFault(1, Fault::None);
    simulator->feed(write);
    QCOMPARE(simulator->reg(1, 301), qint16(3500));
    QCOMPARE(simulator->reg(1, 2), qint16(3500));
}

// Writes SV1 = 350.0 and a negative value, then reads back: the new set point is also in effect.
void TestMeterSimulator::writeThenReadBack_data() {
    QTest::addColumn<Protocol>("protocol");
    QTest::addColumn<QByteArray>("write");
    QTest::addColumn<QByteArray>("writeReply");
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<QByteArray>("readReply");

    // One SUM write sets registers 301 and 612 together, and the read returns 301, 612 and 2 in
    // the order asked.
    QTest::newRow("pc-link sum") << Protocol::PcLinkSum << PcLinkFrame("01DWR,02,0301,0DAC,0612,FFFF29")
                                 << PcLinkFrame("01DWR,OK14") << PcLinkFrame("01DRR,03,0301,0612,0002AB")
                                 << PcLinkFrame("01DRR,OK,0DAC,FFFF,0DAC9B");
    // SVNO = 1, SV1 = 3500; then PV and the set point in effect.
    QTest::newRow("rtu") << Protocol::ModbusRtu
                         << Hex("0110012C000204"
                                "00010DAC"
                                "A95F")
                         << Hex("0110012C000281FD") << Hex("01030001000295CB") << Hex("01030409B00DACFCA5");
    QTest::newRow("ascii") << Protocol::ModbusAscii << AsciiFrame("0110012C00020400010DAC02")
                           << AsciiFrame("0110012C0002C0") << AsciiFrame("010300010002F9")
                           << AsciiFrame("01030409B00DAC86");
}

void TestMeterSimulator::writeThenReadBack() {
    QFETCH(Protocol, protocol);
    QFETCH(QByteArray, write);
    QFETCH(QByteArray, writeReply);
    QFETCH(QByteArray, read);
    QFETCH(QByteArray, readReply);
    auto simulator = Simulator(protocol);
    QCOMPARE(simulator->answer(write), writeReply);
    QCOMPARE(simulator->answer(read), readReply);
    QCOMPARE(simulator->reg(1, 301), qint16(3500));
    QCOMPARE(simulator->reg(5, 301), qint16(2500)); // the other meter keeps its own
    // The write and the read both count against station 1 only.
    QCOMPARE(simulator->requestCount(1), 2);
}

void TestMeterSimulator::lostWriteIsNeitherTakenNorAnswered_data() {
    QTest::addColumn<Protocol>("protocol");
    QTest::addColumn<QByteArray>("write"); // SVNO = 1, SV1 = 3500
    QTest::addColumn<QByteArray>("writeReply");
    QTest::newRow("pc-link sum") << Protocol::PcLinkSum << PcLinkFrame("01DWR,02,0300,0001,0301,0DACCC")
                                 << PcLinkFrame("01DWR,OK14");
    QTest::newRow("rtu") << Protocol::ModbusRtu << Hex("0110012C00020400010DACA95F")
                         << Hex("0110012C000281FD");
}

// The next write of register 301 to station 1 is lost on the line; the same write sent again is taken.
void TestMeterSimulator::lostWriteIsNeitherTakenNorAnswered() {
    QFETCH(Protocol, protocol);
    QFETCH(QByteArray, write);
    QFETCH(QByteArray, writeReply);
    auto simulator = Simulator(protocol);
    // Only the next write that reaches register 301 on station 1 is lost, and only once.
    simulator->loseNextWrite(1, 301);
    // A lost write gets no reply, changes no register, and is not counted as a request.
    QCOMPARE(simulator->answer(write), QByteArray());
    QCOMPARE(simulator->reg(1, 301), qint16(2500));
    QCOMPARE(simulator->requestCount(1), 0);
    // The same frame sent again is taken and answered as normal.
    QCOMPARE(simulator->answer(write), writeReply);
    QCOMPARE(simulator->reg(1, 301), qint16(3500));
    QCOMPARE(simulator->requestCount(1), 1);
}

void TestMeterSimulator::oldModelIdentity() {
    MeterSimulator simulator(Protocol::PcLinkStd);
    simulator.addStation(7);
    // The two identities below give the short and the long form of the WHO answer.
    simulator.setIdentity(7, kq::sim::MeterIdentity{"KQ1", false, "00A3"});
    // "Old": the option word stands at the 7th character of the answer, and the answer is short.
    QCOMPARE(simulator.answer(PcLinkFrame("07WHO")), PcLinkFrame("07WHO,OK,KQ1,1,00A3"));
    // Setting an identity again replaces the earlier one for that station.
    simulator.setIdentity(7, kq::sim::MeterIdentity{"KQ5", true, "1234"});
    QCOMPARE(simulator.answer(PcLinkFrame("07WHO")), PcLinkFrame("07WHO,OK,KQ5,0120,1234,000007"));
}

void TestMeterSimulator::stationsNotServedStaySilent() {
    auto simulator = Simulator(Protocol::ModbusRtu);
    const QByteArray readStation2 = Hex("020300010001D5F9");
    // A valid frame for an unserved station is not rejected and becomes lastRequest, but gets no
    // answer and is not counted.
    QCOMPARE(simulator->answer(readStation2), QByteArray());
    QCOMPARE(simulator->requestCount(2), 0);
    QCOMPARE(simulator->rejectedCount(), 0);
    QCOMPARE(simulator->lastRequest(), readStation2);

    // An added station answers at once from its starting registers.
    simulator->addStation(2);
    QCOMPARE(simulator->answer(readStation2), Hex("02030209A67A6E"));
    simulator->setReg(2, 1, -5);
    QCOMPARE(simulator->reg(2, 1), qint16(-5));
    // Removing a station discards its registers, so reg() then reads 0.
    simulator->removeStation(2);
    QVERIFY(!simulator->hasStation(2));
    QCOMPARE(simulator->answer(readStation2), QByteArray());
    QCOMPARE(simulator->reg(2, 1), qint16(0));

    // Neither station 0 nor station 100 is added, so the list stays 1 and 5 in ascending order.
    simulator->addStation(0);
    simulator->addStation(100);
    QCOMPARE(simulator->stations(), (QList<int>{1, 5}));
}

void TestMeterSimulator::pvFollowsSetPoint() {
    MeterSimulator simulator(Protocol::PcLinkStd);
    simulator.addStation(1);
    // A new station starts with PV at 248.0 and MV at 34.0 %, in tenths.
    QCOMPARE(simulator.reg(1, 1), qint16(2480));
    QCOMPARE(simulator.reg(1, 5), qint16(340)); // MV 34.0 %
    // Many small steps move PV as far as one long one: the fraction below a digit is kept.
    for (int i = 0; i < 600; ++i)
        simulator.advance(0.1);
    // 600 steps of 0.1 s make 60 s; the 60 s advance below also gives e^-1, so the model closes 1
    // - 1/e of the gap each minute.
    QCOMPARE(simulator.reg(1, 1), qint16(2493)); // 250.0 - 2.0 * e^-1
    // MV falls toward 30.0 % as PV closes in: 30.0 + 4.0 * e^-1 is about 31.47, stored as 314.
    QCOMPARE(simulator.reg(1, 5), qint16(314));
    simulator.advance(3600);
    // After an hour, PV has settled on the set point of 250.0 and MV on 30.0 %.
    QCOMPARE(simulator.reg(1, 1), qint16(2500));
    QCOMPARE(simulator.reg(1, 5), qint16(300));
    // A new set point from the line: PV heads for it, MV saturates.
    simulator.answer(PcLinkFrame("01DWR,01,0301,0DAC"));
    simulator.advance(60);
    QCOMPARE(simulator.reg(1, 1), qint16(3132)); // 350.0 - 100.0 * e^-1
    // With a gap of 100.0 degrees, MV is held at its top of 1000, which is 100.0 %.
    QCOMPARE(simulator.reg(1, 5), qint16(1000));
}

// The simulator needs no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestMeterSimulator)
#include "tst_meter_simulator.moc"
