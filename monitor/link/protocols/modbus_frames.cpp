/*
 * Builds function 3 (read) and function 16 (write) requests. Station, count and register range are
 * checked first, then the request bytes are handed to the framing row to be wrapped. Parses the
 * byte-counted data field of a read reply, decoding each byte through the framing, so RTU and
 * ASCII share this code.
 */
#include "monitor/link/protocols/modbus_frames.h"

namespace kq {

namespace {

constexpr int kMaxReadCount = 125;
constexpr int kMaxWriteCount = 123;

// Returns an empty string when every field is in range, otherwise the first failing check's
// message. For example, start 65530 with count 10 ends at 65539 and is refused.
QString CheckBlock(int station, int start, int count, int maxCount) {
    if (station < 1 || station > 247)
        return QStringLiteral("station %1 is outside 1..247").arg(station);
    if (count < 1 || count > maxCount)
        return QStringLiteral("register count %1 is outside 1..%2").arg(count).arg(maxCount);
    if (start < 0 || start > 65535 || start + count - 1 > 65535)
        return QStringLiteral("register block %1..%2 is outside 0..65535")
            .arg(start)
            .arg(qint64(start) + count - 1);
    return QString();
}

// A negative value is stored in 16-bit two's complement: -2 becomes 65534, sent as 0xFF 0xFE.
void AppendWord(QByteArray& pdu, qint64 value) {
    if (value < 0)
        value += 65536;
    pdu.append(char((value >> 8) & 0xFF));
    pdu.append(char(value & 0xFF));
}

// Station, function, start register and count: what a read and a write both begin with.
QByteArray BlockPdu(int station, int function, int start, int count) {
    QByteArray pdu;
    pdu.append(char(station));
    pdu.append(char(function));
    AppendWord(pdu, start);
    AppendWord(pdu, count);
    return pdu;
}

bool IsByteCountFunction(int functionCode) {
    return functionCode == 1 || functionCode == 3 || functionCode == 23 || functionCode == 103;
}

// Only function 1 carries bits, so an odd byte count is allowed there; register functions need
// whole words.
bool CountFits(int functionCode, int count) {
    return count > 0 && (functionCode == 1 || count % 2 == 0);
}

} // namespace

Frame BuildModbusRead(const Framing& framing, int station, int start, int count) {
    const QString error = CheckBlock(station, start, count, kMaxReadCount);
    if (!error.isEmpty())
        return Frame::refused(error);
    return Frame{framing.frame(BlockPdu(station, 3, start, count)), QString()};
}

Frame BuildModbusWrite(const Framing& framing, int station, int start, int count, const ValueList& values) {
    QString error = CheckBlock(station, start, count, kMaxWriteCount);
    if (error.isEmpty() && count > values.size())
        error =
            QStringLiteral("register count %1 exceeds the %2 values listed").arg(count).arg(values.size());
    // Only the first `count` values are sent and checked; the loop stops at the first value that
    // fails.
    for (int i = 0; error.isEmpty() && i < count; ++i) {
        if (values[i] < kRegisterMin || values[i] > kRegisterMax)
            error =
                QStringLiteral("value %1 for register %2 does not fit 16 bits").arg(values[i]).arg(start + i);
    }
    if (!error.isEmpty())
        return Frame::refused(error);

    QByteArray pdu = BlockPdu(station, 16, start, count);
    // The byte count is twice the word count, at most 246 for 123 registers, so it fits one byte.
    pdu.append(char(2 * count));
    for (int i = 0; i < count; ++i)
        AppendWord(pdu, values[i]);
    return Frame{framing.frame(pdu), QString()};
}

bool ParseModbusReply(const Framing& framing, int functionCode, const QByteArray& frame, QByteArray& data) {
    // Other functions have no byte-counted field, so `data` is left untouched and the result is
    // true.
    if (!IsByteCountFunction(functionCode))
        return true;
    // station, function, count, data
    const int count = framing.byteAt(frame, 2);
    // The frame must be exactly as long as a field of the count byte plus `count` data bytes, once
    // framed.
    if (count < 0 || !CountFits(functionCode, count) || frame.size() != framing.framedBytes(1 + count))
        return false;
    // Bytes are decoded into a copy so that `data` stays as it was if any byte fails.
    QByteArray decoded(count, '\0');
    for (int j = 0; j < count; ++j) {
        const int value = framing.byteAt(frame, 3 + j);
        if (value < 0)
            return false;
        decoded[j] = char(value);
    }
    data = decoded;
    return true;
}

} // namespace kq
