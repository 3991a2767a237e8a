/*
 * Checks each protocol's framing and sizes as the protocol table gives them. It covers the start,
 * field offset, checksum and end bytes of a frame, the request and longest reply lengths for each
 * request kind, and how a ReplyCollector cuts a reply out of receive events. PlanOf turns a kind
 * and a count into a plan on registers from 300, choosing block plans where the protocol reads in
 * blocks, so one data row serves every protocol.
 */
#include "monitor/link/frame.h"
#include "monitor/link/protocols/protocol_list.h"
#include "monitor/link/protocols/reply_collector.h"
#include "tests/support/protocol_names.h"
#include "tests/support/test_bytes.h"

#include <QtTest>

using namespace kq;

// QTest data columns need these types registered as metatypes.
Q_DECLARE_METATYPE(kq::RequestPlan::Kind)
Q_DECLARE_METATYPE(kq::Verdict)

class TestFraming : public QObject {
    Q_OBJECT
private slots:
    void rowsFrameTheirProtocol_data();
    void rowsFrameTheirProtocol();
    void lengthsFollowTheRow_data();
    void lengthsFollowTheRow();
    void repliesEndWhereTheRowSays_data();
    void repliesEndWhereTheRowSays();
};

namespace {

// Registers run 300, 301, … for count entries, and every written value is 1. For example, a read
// of 7 on a blocks protocol becomes ReadBlockPlan(300, 7) rather than a list of seven registers.
RequestPlan PlanOf(const Protocol& protocol, RequestPlan::Kind kind, int count) {
    const bool blocks = protocol.access() == RegisterAccess::Blocks;
    RegisterList registers;
    for (int k = 0; k < count; ++k)
        registers << 300 + k;
    switch (kind) {
    case RequestPlan::Identify:
        return IdentifyPlan();
    case RequestPlan::Read:
        return blocks ? ReadBlockPlan(300, count) : ReadPlan(registers);
    case RequestPlan::Write:
        return blocks ? WriteBlockPlan(300, count, ValueList(count, 1))
                      : WritePlan(registers, ValueList(count, 1), count);
    case RequestPlan::Nothing:
        break;
    }
    // Reached for Nothing: a default plan, which the length rows expect to have no length.
    return RequestPlan();
}

} // namespace

// The bytes around every frame: start byte, where the fields begin, checksum and end bytes.
void TestFraming::rowsFrameTheirProtocol_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<int>("fieldsAt");
    QTest::addColumn<int>("checksumBytes");
    QTest::addColumn<QByteArray>("end");
    QTest::newRow("pc-link std") << kProtocolPcLinkStd << QByteArray("\x02") << 6 << 0 << QByteArray("\r\n");
    QTest::newRow("pc-link sum") << kProtocolPcLinkSum << QByteArray("\x02") << 6 << 2 << QByteArray("\r\n");
    QTest::newRow("modbus ascii") << kProtocolModbusAscii << QByteArray(":") << 5 << 2 << QByteArray("\r\n");
    // RTU has no start or end bytes, so its replies can only end by length.
    QTest::newRow("modbus rtu") << kProtocolModbusRtu << QByteArray() << 2 << 2 << QByteArray();
}

void TestFraming::rowsFrameTheirProtocol() {
    QFETCH(QString, protocol);
    QFETCH(QByteArray, start);
    QFETCH(int, fieldsAt);
    QFETCH(int, checksumBytes);
    QFETCH(QByteArray, end);
    const Framing& framing = FindProtocol(protocol)->framing();
    // A protocol without a start byte compares as an empty array.
    QCOMPARE(framing.startBytes() ? QByteArray(1, framing.startByte()) : QByteArray(), start);
    QCOMPARE(framing.fieldsAt(), qsizetype(fieldsAt));
    QCOMPARE(framing.checksumBytes(), checksumBytes);
    QCOMPARE(framing.endBytes().toByteArray(), end);
    // Only the last end byte closes a frame: CR is data until LF follows.
    QCOMPARE(framing.closesFrame('\n'), !end.isEmpty());
    QVERIFY(!framing.closesFrame('\r'));
}

// Each protocol's request lengths and the longest good reply to each request, the time-outs are
// made of; the builders make requests of exactly that length. A kind the protocol does not send has
// no length and is refused.
void TestFraming::lengthsFollowTheRow_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<RequestPlan::Kind>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("requestBytes");
    QTest::addColumn<int>("replyBytes");
    const QString std = kProtocolPcLinkStd, sum = kProtocolPcLinkSum;
    const QString ascii = kProtocolModbusAscii, rtu = kProtocolModbusRtu;
    // SUM adds two bytes to STD in every request and reply here, matching its two checksum bytes.
    QTest::newRow("std identify") << std << RequestPlan::Identify << 0 << 8 << 64;
    QTest::newRow("sum identify") << sum << RequestPlan::Identify << 0 << 10 << 66;
    QTest::newRow("std read 1") << std << RequestPlan::Read << 1 << 16 << 16;
    QTest::newRow("std read 19") << std << RequestPlan::Read << 19 << 106 << 106;
    QTest::newRow("sum read 19") << sum << RequestPlan::Read << 19 << 108 << 108;
    QTest::newRow("std write 1") << std << RequestPlan::Write << 1 << 21 << 11;
    QTest::newRow("sum write 2") << sum << RequestPlan::Write << 2 << 33 << 13;
    // A Nothing plan and a MODBUS identify have zero lengths, and build must then give a frame
    // that is not ok and has no bytes.
    QTest::newRow("std nothing") << std << RequestPlan::Nothing << 0 << 0 << 0;
    QTest::newRow("ascii identify") << ascii << RequestPlan::Identify << 0 << 0 << 0;
    // ASCII sends each byte as two characters between ':' and CR LF. A read request is 6 bytes
    // plus LRC, 1 + 14 + 2 = 17. The reply to 7 registers is 3 + 14 + 1 bytes, 1 + 36 + 2 = 39.
    QTest::newRow("ascii read 7") << ascii << RequestPlan::Read << 7 << 17 << 39;
    QTest::newRow("ascii write 9") << ascii << RequestPlan::Write << 9 << 55 << 17;
    QTest::newRow("rtu identify") << rtu << RequestPlan::Identify << 0 << 0 << 0;
    // RTU sends raw bytes with a 2-byte CRC. The read reply is 3 + 14 + 2 = 19 bytes. A write of 9
    // registers is 7 header bytes + 18 + 2 = 27, answered in 8 bytes.
    QTest::newRow("rtu read 7") << rtu << RequestPlan::Read << 7 << 8 << 19;
    QTest::newRow("rtu write 9") << rtu << RequestPlan::Write << 9 << 27 << 8;
}

void TestFraming::lengthsFollowTheRow() {
    QFETCH(QString, protocol);
    QFETCH(RequestPlan::Kind, kind);
    QFETCH(int, count);
    QFETCH(int, requestBytes);
    QFETCH(int, replyBytes);
    const Protocol& subject = *FindProtocol(protocol);
    const RequestPlan plan = PlanOf(subject, kind, count);
    QCOMPARE(subject.requestBytes(plan), qsizetype(requestBytes));
    QCOMPARE(subject.longestReplyBytes(plan), qsizetype(replyBytes));
    // The builder must produce exactly requestBytes bytes for station 1, and a zero length means
    // the plan is refused.
    const Frame frame = subject.build(1, plan);
    QCOMPARE(frame.ok(), requestBytes > 0);
    QCOMPARE(frame.bytes.size(), qsizetype(requestBytes));
}

// A reply of station 1 to a read of register 300 (a write, for the ASCII row), in receive events as
// the port brings them: the frame ends at the row's end bytes, or at the length its function gives.
void TestFraming::repliesEndWhereTheRowSays_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<RequestPlan::Kind>("kind");
    QTest::addColumn<QByteArrayList>("events");
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<QByteArray>("frame");
    const QString std = kProtocolPcLinkStd, sum = kProtocolPcLinkSum;
    const QByteArray stdRead = PcLinkFrame("01DRR,OK,0064");
    const QByteArray sumRead = PcLinkFrame("01DRR,OK,006405");
    const QByteArray asciiWrite = AsciiFrame("0110012C0001C1");
    // The RTU reply ends by length: station, function and byte count 02 give 3 + 2 data + 2 CRC =
    // 7 bytes. The extra 01 sent after it stays out of the frame.
    const QByteArray rtuRead = Hex("0103020064B9AF");
    QTest::newRow("std whole") << std << RequestPlan::Read << QByteArrayList{stdRead} << Verdict::Good
                               << stdRead;
    // The LF comes in a second event; the CR alone did not close the frame.
    QTest::newRow("std split at CR") << std << RequestPlan::Read << QByteArrayList{stdRead.chopped(1), "\n"}
                                     << Verdict::Good << stdRead;
    // Without its LF the frame stays Incomplete and nothing is returned.
    QTest::newRow("std without LF") << std << RequestPlan::Read << QByteArrayList{stdRead.chopped(1)}
                                    << Verdict::Incomplete << QByteArray();
    // Bytes before the start byte are dropped, and the start byte after the end is not taken in.
    QTest::newRow("sum, noise around")
        << sum << RequestPlan::Read << QByteArrayList{"xx" + sumRead.left(4), sumRead.mid(4) + "\x02"}
        << Verdict::Good << sumRead;
    QTest::newRow("ascii write") << kProtocolModbusAscii << RequestPlan::Write
                                 << QByteArrayList{asciiWrite.left(9), asciiWrite.mid(9)} << Verdict::Good
                                 << asciiWrite;
    QTest::newRow("rtu read") << kProtocolModbusRtu << RequestPlan::Read
                              << QByteArrayList{rtuRead.left(3), rtuRead.mid(3) + Hex("01")} << Verdict::Good
                              << rtuRead;
}

void TestFraming::repliesEndWhereTheRowSays() {
    QFETCH(QString, protocol);
    QFETCH(RequestPlan::Kind, kind);
    QFETCH(QByteArrayList, events);
    QFETCH(Verdict, verdict);
    QFETCH(QByteArray, frame);
    const Protocol& subject = *FindProtocol(protocol);
    ReplyCollector collector;
    collector.start(ExpectedReplyTo(1, PlanOf(subject, kind, 1)), {});
    Collected collected;
    // Feeding stops once the verdict leaves Incomplete, so bytes after a finished frame never
    // reach collect. The loop relies on a fresh Collected being Incomplete.
    for (const QByteArray& event : events) {
        if (collected.verdict == Verdict::Incomplete)
            collected = subject.collect(collector, event);
    }
    QCOMPARE(collected.verdict, verdict);
    QCOMPARE(collected.frame, frame);
}

QTEST_GUILESS_MAIN(TestFraming)
#include "tst_framing.moc"
