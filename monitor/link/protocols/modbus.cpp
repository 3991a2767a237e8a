/*
 * Implements what MODBUS RTU and ASCII share. Matching uses the reply's opening bytes: the
 * station, the function and either a read's byte count or a write's echoed start and count.
 * Requests are built by kind through the frame builders, and a read reply's words are decoded into
 * signed values. There is no identification command, so the meter's identity is fixed placeholders
 * and the check is a one-register read.
 */
#include "monitor/link/protocols/modbus.h"

namespace kq {

namespace {

// The meter has no identification command: reading SVNO shows that it answers.
constexpr int kCheckRegister = 300;

} // namespace

// A read reply's station, function and byte count make three bytes; a write reply's station,
// function, two-byte start and two-byte count make six.
qsizetype ModbusAnsweringBytes(RequestPlan::Kind kind) {
    return kind == RequestPlan::Read ? 3 : 6;
}

// With a read of count 4, only a byte count of 8 at offset 2 matches. A write of start 300 and
// count 2 needs bytes 3..6 to read 0x01 0x2C 0x00 0x02.
bool ModbusReplyAnswers(const ExpectedReply& expected, const QByteArray& pdu) {
    if (pdu.size() < ModbusAnsweringBytes(expected.kind))
        return false;
    const auto byteAt = [&pdu](qsizetype at) { return int(quint8(pdu[at])); };
    if (expected.kind == RequestPlan::Read)
        return byteAt(2) == 2 * expected.count;
    return byteAt(2) * 256 + byteAt(3) == expected.start && byteAt(4) * 256 + byteAt(5) == expected.count;
}

// A read reply carries the byte count, a write reply echoes start and count.
bool ModbusProtocol::repliesAlike(const ExpectedReply& a, const ExpectedReply& b) const {
    // Read replies carry only the byte count, so two reads of equal count from different starts
    // cannot be told apart.
    return a.station == b.station && a.kind == b.kind && a.count == b.count &&
           (a.kind == RequestPlan::Read || a.start == b.start);
}

RequestPlan ModbusProtocol::checkPlan() const {
    return ReadBlockPlan(kCheckRegister, 1);
}

Frame ModbusProtocol::build(int station, const RequestPlan& plan) const {
    switch (plan.kind) {
    case RequestPlan::Read:
        return BuildModbusRead(framing(), station, plan.start(), plan.count);
    case RequestPlan::Write:
        return BuildModbusWrite(framing(), station, plan.start(), plan.count, plan.values);
    case RequestPlan::Identify:
    case RequestPlan::Nothing:
        break;
    }
    return Frame::refused(QStringLiteral("nothing to send"));
}

std::optional<QVector<int>> ModbusProtocol::replyRegisters(const RequestPlan& plan,
                                                           const QByteArray& frame) const {
    if (plan.kind != RequestPlan::Read)
        return std::nullopt;
    QByteArray data;
    // The byte count must give exactly one word per register asked for; any other reply yields no
    // values.
    if (!ParseModbusReply(framing(), 3, frame, data) || data.size() != 2 * qsizetype(plan.count))
        return std::nullopt;
    QVector<int> values;
    values.reserve(plan.count);
    // Each word is big-endian and is read as signed 16 bits. For example, 0xFF 0xFE gives 65534,
    // which becomes -2.
    for (int k = 0; k + 1 < data.size(); k += 2) {
        int value = quint8(data[k]) * 256 + quint8(data[k + 1]);
        if (value > 32767)
            value -= 65536;
        values.append(value);
    }
    return values;
}

MeterIdentity ModbusProtocol::identity(const QByteArray&) const {
    return {QStringLiteral("?"), true, QStringLiteral("?")};
}

} // namespace kq
