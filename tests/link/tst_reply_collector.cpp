#include "monitor/link/protocols/protocol_list.h"
#include "monitor/link/protocols/reply_collector.h"
#include "monitor/link/reply_timeout.h"
#include "tests/support/protocol_names.h"

#include <QtTest>

using namespace kq;

Q_DECLARE_METATYPE(kq::Verdict)

namespace {

constexpr qint64 kSendTickMs = 50;
constexpr qint64 kReceiveWaitMs = 100;

bool IsModbus(const Protocol& protocol) {
    return protocol.access() == RegisterAccess::Blocks;
}

// Station 1's frame of `content`: text under PC-LINK, the bytes as hex under MODBUS.
QByteArray Framed(const Protocol& protocol, const char* content) {
    return protocol.framing().frame(IsModbus(protocol) ? QByteArray::fromHex(content) : QByteArray(content));
}

// A read of `count` registers from `start` on.
RequestPlan Read(const Protocol& protocol, int start, int count) {
    if (IsModbus(protocol))
        return ReadBlockPlan(start, count);
    RegisterList registers;
    for (int k = 0; k < count; ++k)
        registers << start + k;
    return ReadPlan(registers);
}

RequestPlan Write(const Protocol& protocol, int reg, int value) {
    return IsModbus(protocol) ? WriteBlockPlan(reg, 1, {value}) : WritePlan({reg}, {value}, 1);
}

// Station 1's good reply to a read, carrying `values`.
QByteArray ReadReply(const Protocol& protocol, const QVector<int>& values) {
    QByteArray content =
        IsModbus(protocol) ? QByteArray::fromHex("0103") + char(2 * values.size()) : QByteArray("01DRR,OK");
    for (const int value : values) {
        if (IsModbus(protocol))
            content.append(char(value >> 8)).append(char(value & 0xFF));
        else
            content.append(',' + QByteArray::number(value, 16).toUpper().rightJustified(4, '0'));
    }
    return protocol.framing().frame(content);
}

// Station 1's good reply to a write of one register.
QByteArray WriteReply(const Protocol& protocol, int reg) {
    if (!IsModbus(protocol))
        return Framed(protocol, "01DWR,OK");
    QByteArray content = QByteArray::fromHex("0110");
    content.append(char(reg >> 8)).append(char(reg & 0xFF)).append(QByteArray::fromHex("0001"));
    return protocol.framing().frame(content);
}

// The collector of one connection on a 9600 baud line, driven as the engine drives it through the
// protocol: a try goes out, the bytes of a read arrive with the times receive events saw them, a try
// times out. Time runs on as the engine's timers would move it.
class Line {
public:
    explicit Line(const QString& protocol) : protocol_(*FindProtocol(protocol)) {}

    const Protocol& protocol() const { return protocol_; }
    const ReplyCollector& collector() const { return collector_; }
    qint64 now() const { return now_; }
    void wait(qint64 ms) { now_ += ms; }

    // A try of `plan` to station 1 goes out now.
    void send(const RequestPlan& plan) {
        plan_ = plan;
        timing_ = TryTiming{now_, protocol_.requestBytes(plan), LineSettings()};
        collector_.start(
            ExpectedReplyTo(1, plan),
            [this](const ExpectedReply& a, const ExpectedReply& b) { return protocol_.repliesAlike(a, b); },
            timing_, timeoutMs());
    }
    qint64 timeoutMs() const { return ReplyTimeoutMs(LineSettings(), protocol_, plan_); }
    // The earliest a reply of `bytes` to the try on the line can have arrived whole.
    qint64 earliestMs(qsizetype bytes) const { return timing_.sentAtMs + timing_.leastReplyMs(bytes); }

    // The try on the line times out; the next goes out after the send tick.
    void timeOut() {
        collector_.timedOut();
        now_ = timing_.sentAtMs + timeoutMs() + kSendTickMs;
    }
    // Every try of a request is lost.
    void lose(const RequestPlan& plan) {
        for (int tryNo = 1; tryNo <= 3; ++tryNo) {
            send(plan);
            timeOut();
        }
    }

    // `input` is read at the end of the receive wait the first receive event started; each of
    // `marks` says how many of its bytes a receive event saw, and when.
    Collected read(const QByteArray& input, const QVector<ArrivalMark>& marks) {
        now_ = qMax(now_, marks.first().atMs + kReceiveWaitMs);
        collector_.arrived(marks, now_);
        const Collected collected = protocol_.collect(collector_, input);
        if (collected.verdict != Verdict::Incomplete)
            now_ += kSendTickMs;
        return collected;
    }
    // `input` has arrived whole at `atMs`.
    Collected arrive(const QByteArray& input, qint64 atMs) { return read(input, {{input.size(), atMs}}); }
    // `frame` has arrived whole `afterMs` after the earliest it could have.
    Collected reply(const QByteArray& frame, qint64 afterMs = 5) {
        return arrive(frame, earliestMs(frame.size()) + afterMs);
    }

private:
    const Protocol& protocol_;
    ReplyCollector collector_;
    RequestPlan plan_;
    TryTiming timing_;
    qint64 now_ = 1000;
};

// A row for each way a reply is framed: PC-LINK, MODBUS ASCII and MODBUS RTU.
void AddProtocolRows() {
    QTest::addColumn<QString>("protocol");
    for (const QString& protocol : {kProtocolPcLinkSum, kProtocolModbusAscii, kProtocolModbusRtu})
        QTest::newRow(qPrintable(protocol)) << protocol;
}

} // namespace

class TestReplyCollector : public QObject {
    Q_OBJECT
private slots:
    void headerNotOursIsSkipped_data();
    void headerNotOursIsSkipped();
    void readAnswersByItsByteCount_data();
    void readAnswersByItsByteCount();
    void frameWithoutItsEndIsBounded_data();
    void frameWithoutItsEndIsBounded();
    void onlyGoodFramesArePlaced_data();
    void onlyGoodFramesArePlaced();
    void lateReplyToALookAlikeReadIsPassedOver_data();
    void lateReplyToALookAlikeReadIsPassedOver();
    void bytesNoReceiveEventSawArrivedByTheRead_data();
    void bytesNoReceiveEventSawArrivedByTheRead();
    void frameEndsWhenItsLastByteWasSeen_data();
    void frameEndsWhenItsLastByteWasSeen();
};

// A frame whose header (station and the whole command or function) is not a reply's to the request
// is skipped, however well the rest of it reads; the reply after it in the same read is taken.
void TestReplyCollector::headerNotOursIsSkipped_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QByteArray>("notOurs");
    QTest::addColumn<QByteArray>("reply");
    const Protocol& std = *FindProtocol(kProtocolPcLinkStd);
    const Protocol& sum = *FindProtocol(kProtocolPcLinkSum);
    const Protocol& ascii = *FindProtocol(kProtocolModbusAscii);
    QTest::newRow("pc-link std, last command letter damaged")
        << kProtocolPcLinkStd << Framed(std, "01DRX,OK,0001,0002") << ReadReply(std, {3, 4});
    QTest::newRow("pc-link sum, last command letter damaged")
        << kProtocolPcLinkSum << Framed(sum, "01DRX,OK,0001,0002") << ReadReply(sum, {3, 4});
    QTest::newRow("modbus ascii, function 4 for a function 3 read")
        << kProtocolModbusAscii << Framed(ascii, "01040400010002") << ReadReply(ascii, {3, 4});
}

void TestReplyCollector::headerNotOursIsSkipped() {
    QFETCH(QString, protocol);
    QFETCH(QByteArray, notOurs);
    QFETCH(QByteArray, reply);
    Line line(protocol);
    line.send(Read(line.protocol(), 100, 2));
    const Collected collected = line.reply(notOurs + reply);
    QCOMPARE(collected.verdict, Verdict::Good);
    QCOMPARE(collected.frame, reply);
}

// A read's reply answers it only when it carries as many values as asked: a late reply to a read of
// three registers, followed in the same read by the reply to this read of two, is not taken for it.
void TestReplyCollector::readAnswersByItsByteCount_data() {
    AddProtocolRows();
}

void TestReplyCollector::readAnswersByItsByteCount() {
    QFETCH(QString, protocol);
    Line line(protocol);
    const QByteArray lateReply = ReadReply(line.protocol(), {100, 200, 300});
    const QByteArray reply = ReadReply(line.protocol(), {7, 8});
    line.send(Read(line.protocol(), 100, 2));
    const Collected collected = line.reply(lateReply + reply);
    QCOMPARE(collected.verdict, Verdict::Good);
    QCOMPARE(collected.frame, reply);
}

// Bytes of a frame of ours that never ends are collected up to 512 and no further: the 513th ends the
// try as a bad reply, whether it comes in the same read or the next.
void TestReplyCollector::frameWithoutItsEndIsBounded_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<int>("firstRead");  // bytes of the frame in the first read
    QTest::addColumn<int>("secondRead"); // and in the next
    QTest::addColumn<Verdict>("verdict");
    for (const QString& protocol : {kProtocolPcLinkStd, kProtocolModbusAscii}) {
        const QByteArray p = protocol.toLatin1();
        const Verdict overflow =
            protocol == kProtocolPcLinkStd ? Verdict::PcLinkRefusal : Verdict::AsciiOverflow;
        QTest::addRow("%s, 512 bytes", p.constData()) << protocol << 512 << 0 << Verdict::Incomplete;
        QTest::addRow("%s, 513 bytes", p.constData()) << protocol << 513 << 0 << overflow;
        QTest::addRow("%s, 512 bytes and one more", p.constData()) << protocol << 512 << 1 << overflow;
    }
}

void TestReplyCollector::frameWithoutItsEndIsBounded() {
    QFETCH(QString, protocol);
    QFETCH(int, firstRead);
    QFETCH(int, secondRead);
    QFETCH(Verdict, verdict);
    Line line(protocol);
    line.send(Read(line.protocol(), 100, 2));
    // Our header, then digits without end.
    QByteArray bytes = Framed(line.protocol(), IsModbus(line.protocol()) ? "0103" : "01DRR,OK");
    bytes.chop(line.protocol().framing().checksumBytes() + line.protocol().framing().endBytes().size());
    bytes = bytes.leftJustified(firstRead + secondRead, '0');
    Collected collected = line.reply(bytes.left(firstRead));
    if (secondRead > 0) {
        QCOMPARE(collected.verdict, Verdict::Incomplete);
        collected = line.arrive(bytes.mid(firstRead), line.now());
    }
    QCOMPARE(collected.verdict, verdict);
    if (verdict != Verdict::Incomplete)
        QCOMPARE(collected.frame, bytes);
}

// Only a good frame tells anything of whose reply it is and of how fast the line is: a frame of ours
// in the wrong length or a bad reply arriving too early for any reply leaves the line counted as one
// that takes its time. A write given up 4 s before then owes no reply, and the next write's own is
// taken.
void TestReplyCollector::onlyGoodFramesArePlaced_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QByteArray>("early");
    QTest::addColumn<Verdict>("verdict");
    const Protocol& std = *FindProtocol(kProtocolPcLinkStd);
    const Protocol& ascii = *FindProtocol(kProtocolModbusAscii);
    const Protocol& rtu = *FindProtocol(kProtocolModbusRtu);
    QTest::newRow("pc-link std, one value of two")
        << kProtocolPcLinkStd << Framed(std, "01DRR,OK,0001") << Verdict::Incomplete;
    QTest::newRow("pc-link std, without OK")
        << kProtocolPcLinkStd << Framed(std, "01DRR,ER,0001,0002") << Verdict::NoOk;
    QTest::newRow("modbus ascii, one value of two")
        << kProtocolModbusAscii << Framed(ascii, "0103020001") << Verdict::Incomplete;
    QTest::newRow("modbus ascii, exception")
        << kProtocolModbusAscii << Framed(ascii, "018302") << Verdict::Exception;
    QTest::newRow("modbus rtu, exception")
        << kProtocolModbusRtu << Framed(rtu, "018302") << Verdict::Exception;
}

void TestReplyCollector::onlyGoodFramesArePlaced() {
    QFETCH(QString, protocol);
    QFETCH(QByteArray, early);
    QFETCH(Verdict, verdict);
    Line line(protocol);
    const Protocol& p = line.protocol();
    line.send(Read(p, 100, 2));
    QCOMPARE(line.arrive(early, line.now() + 1).verdict, verdict);
    QVERIFY(line.collector().line().paced());
    if (verdict == Verdict::Incomplete)
        line.timeOut();
    line.lose(Write(p, 306, 0));
    line.wait(4000);
    line.send(Write(p, 306, 4));
    const QByteArray echo = WriteReply(p, 306);
    QCOMPARE(line.reply(echo).frame, echo);
}

// A meter late by 1150 ms: a read of two registers is taken on its second try with the late reply to
// its first, and the late reply to the second comes while a read of two other registers waits. It is
// not that read's.
void TestReplyCollector::lateReplyToALookAlikeReadIsPassedOver_data() {
    AddProtocolRows();
}

void TestReplyCollector::lateReplyToALookAlikeReadIsPassedOver() {
    QFETCH(QString, protocol);
    Line line(protocol);
    const Protocol& p = line.protocol();
    line.send(Read(p, 600, 2));
    const qint64 firstTryAt = line.now();
    line.timeOut();
    line.send(Read(p, 600, 2));
    const qint64 secondTryAt = line.now();
    const QByteArray firstReply = ReadReply(p, {600, 601});
    QCOMPARE(line.arrive(firstReply, firstTryAt + 1150).frame, firstReply);
    line.send(Read(p, 100, 2));
    QVERIFY(secondTryAt + 1150 < line.now() + line.timeoutMs());
    QCOMPARE(line.arrive(ReadReply(p, {600, 602}), secondTryAt + 1150).verdict, Verdict::Incomplete);
}

// A meter seen late by 1500 ms; a read given up; the next read of as many registers is answered in
// time, but no receive event saw its reply's last bytes: they arrived by the read, too early for the
// read given up. The reply is taken.
void TestReplyCollector::bytesNoReceiveEventSawArrivedByTheRead_data() {
    AddProtocolRows();
}

void TestReplyCollector::bytesNoReceiveEventSawArrivedByTheRead() {
    QFETCH(QString, protocol);
    Line line(protocol);
    const Protocol& p = line.protocol();
    // A read of one register shows the meter late.
    line.send(Read(p, 300, 1));
    const qint64 firstTryAt = line.now();
    line.timeOut();
    line.send(Read(p, 300, 1));
    QCOMPARE(line.arrive(ReadReply(p, {1}), firstTryAt + 1500).verdict, Verdict::Good);
    line.lose(Read(p, 600, 2));
    line.send(Read(p, 100, 2));
    const QByteArray reply = ReadReply(p, {7, 8});
    const Collected collected = line.read(reply, {{reply.size() - 3, line.earliestMs(reply.size()) - 2}});
    QCOMPARE(collected.verdict, Verdict::Good);
    QCOMPARE(collected.frame, reply);
}

// Two writes of one register, the second's reply the same bytes as the first's. The second's arrives
// in one read that two receive events saw, the first 5 ms before the reply could have arrived whole:
// it ends when the second saw it, in time, and is taken (not passed over as the first's, repeated).
void TestReplyCollector::frameEndsWhenItsLastByteWasSeen_data() {
    AddProtocolRows();
}

void TestReplyCollector::frameEndsWhenItsLastByteWasSeen() {
    QFETCH(QString, protocol);
    Line line(protocol);
    const Protocol& p = line.protocol();
    const QByteArray echo = WriteReply(p, 306);
    line.send(Write(p, 306, 0));
    QCOMPARE(line.reply(echo).verdict, Verdict::Good);
    line.send(Write(p, 306, 4));
    const qint64 earliest = line.earliestMs(echo.size());
    const Collected collected = line.read(echo, {{3, earliest - 5}, {echo.size(), earliest + 1}});
    QCOMPARE(collected.verdict, Verdict::Good);
    QCOMPARE(collected.frame, echo);
}

QTEST_GUILESS_MAIN(TestReplyCollector)
#include "tst_reply_collector.moc"
