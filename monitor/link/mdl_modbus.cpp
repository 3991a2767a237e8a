/*
 * Builds MODBUS read (function 3) and write (function 16) requests in RTU or ASCII framing, sets
 * and checks their CRC or LRC, and takes the data bytes out of replies. The builders check the
 * station, count, register range and values, and return a refusal with its reason instead of a
 * frame. The station, function and words are then wrapped by WrapPdu. The reply parsers check only
 * the byte count and length, and only for functions that carry a count; the checksums are checked
 * separately.
 */
#include "monitor/link/mdl_modbus.h"

#include "monitor/link/mdl_kq.h"

namespace kq {

namespace {

// 125 registers make 250 data bytes, within the one-byte count of a read reply. A write of 123
// makes 246.
constexpr int kMaxReadCount = 125;
constexpr int kMaxWriteCount = 123;

QString CheckBlock(int station, int start, int count, int maxCount) {
    if (station < 1 || station > 247)
        return QStringLiteral("station %1 is outside 1..247").arg(station);
    if (count < 1 || count > maxCount)
        return QStringLiteral("register count %1 is outside 1..%2").arg(count).arg(maxCount);
    // start + count - 1 is the last register: start 65530 with count 10 ends at 65539 and is
    // refused. The text widens it to qint64 for printing.
    if (start < 0 || start > 65535 || start + count - 1 > 65535)
        return QStringLiteral("register block %1..%2 is outside 0..65535")
            .arg(start)
            .arg(qint64(start) + count - 1);
    return QString();
}

void AppendWord(QByteArray& pdu, qint64 value) {
    // Negative values travel as two's complement, high byte first: -1 becomes 65535 and is sent as
    // FF FF.
    if (value < 0)
        value += 65536;
    pdu.append(char((value >> 8) & 0xFF));
    pdu.append(char(value & 0xFF));
}

// The same protocol data in both framings: RTU adds the CRC, ASCII writes every byte as two hex
// digits between ":" and LRC CR LF.
QByteArray WrapPdu(ModbusFraming framing, const QByteArray& pdu) {
    QByteArray frame;
    if (framing == ModbusFraming::Rtu) {
        frame = pdu;
        // Two zero bytes make room for the CRC. SetModbusCrc computes it over everything before
        // them and writes it low byte first.
        frame.append(2, '\0');
        SetModbusCrc(frame);
    } else {
        frame.append(':');
        frame.append(pdu.toHex().toUpper());
        // "00" makes room for the LRC pair, which SetModbusLrc computes over the hex pairs before
        // it.
        frame.append("00\r\n");
        SetModbusLrc(frame);
    }
    return frame;
}

bool IsByteCountFunction(int functionCode) {
    // These functions answer with a byte count right after the function code.
    return functionCode == 1 || functionCode == 3 || functionCode == 23 || functionCode == 103;
}

bool CountFits(int functionCode, int count) {
    // Function 1 returns bits packed into bytes, so any count above zero fits; the others return
    // 16-bit words, so the count must be even.
    return count > 0 && (functionCode == 1 || count % 2 == 0);
}

} // namespace

Frame BuildModbusRead(ModbusFraming framing, int station, int start, int count) {
    const QString error = CheckBlock(station, start, count, kMaxReadCount);
    if (!error.isEmpty())
        return Frame::refused(error);
    QByteArray pdu;
    pdu.append(char(station));
    pdu.append(char(3));
    AppendWord(pdu, start);
    AppendWord(pdu, count);
    return Frame{WrapPdu(framing, pdu), QString()};
}

Frame BuildModbusWrite(ModbusFraming framing, int station, int start, int count, const ValueList& values) {
    QString error = CheckBlock(station, start, count, kMaxWriteCount);
    // Values beyond count are ignored; fewer values than count are refused.
    if (error.isEmpty() && count > values.size())
        error =
            QStringLiteral("register count %1 exceeds the %2 values listed").arg(count).arg(values.size());
    for (int i = 0; error.isEmpty() && i < count; ++i) {
        // Every value is checked before any byte is built, so a refused write yields no frame at
        // all.
        if (values[i] < kRegisterMin || values[i] > kRegisterMax)
            error =
                QStringLiteral("value %1 for register %2 does not fit 16 bits").arg(values[i]).arg(start + i);
    }
    if (!error.isEmpty())
        return Frame::refused(error);

    QByteArray pdu;
    pdu.append(char(station));
    pdu.append(char(16));
    AppendWord(pdu, start);
    AppendWord(pdu, count);
    // The byte count is 2 * count, at most 246, so it fits one byte.
    pdu.append(char(2 * count));
    for (int i = 0; i < count; ++i)
        AppendWord(pdu, values[i]);
    return Frame{WrapPdu(framing, pdu), QString()};
}

quint16 ModbusCrc16(const char* data, qsizetype length) {
    // Starts from 0xFFFF and shifts right bit by bit, applying the reflected polynomial 0xA001
    // whenever the bit shifted out is 1.
    quint16 crc = 0xFFFF;
    for (qsizetype i = 0; i < length; ++i) {
        crc ^= quint8(data[i]);
        for (int bit = 0; bit < 8; ++bit) {
            const bool lowBit = crc & 1;
            crc >>= 1;
            if (lowBit)
                crc ^= 0xA001;
        }
    }
    return crc;
}

void SetModbusCrc(QByteArray& frame) {
    if (frame.size() < 2)
        return;
    // The CRC covers all but the last two bytes, which receive it low byte first.
    const quint16 crc = ModbusCrc16(frame.constData(), frame.size() - 2);
    frame[frame.size() - 2] = char(crc & 0xFF);
    frame[frame.size() - 1] = char(crc >> 8);
}

bool CheckModbusCrc(const QByteArray& frame) {
    if (frame.size() < 2)
        return false;
    const quint16 crc = ModbusCrc16(frame.constData(), frame.size() - 2);
    return quint8(frame[frame.size() - 2]) == (crc & 0xFF) && quint8(frame[frame.size() - 1]) == (crc >> 8);
}

namespace {

// Sum of the hex pairs between ":" and the LRC, or -1 when one of them is not hex.
int AsciiLrcOver(const QByteArray& frame) {
    const qsizetype last = frame.size() - 1;
    int sum = 0;
    // Pairs start after ":" and stop before the LRC pair and CR LF. For ":0103LLCRLF" (9 bytes,
    // last 8), the pairs at 1 and 3 are summed.
    for (qsizetype i = 1; i + 1 <= last - 4; i += 2) {
        const int value = HexPairAt(frame, i, true);
        if (value < 0)
            return -1;
        sum += value;
    }
    // The two's complement of the byte sum: 01 and 03 sum to 4, giving 252, "FC". A sum of 0 mod
    // 256 gives 0, not 256.
    return (256 - sum % 256) % 256;
}

} // namespace

void SetModbusLrc(QByteArray& frame) {
    const qsizetype last = frame.size() - 1;
    // Fewer than five bytes leave no room for ":" with the LRC and CR LF. A pair that is not hex
    // leaves the frame unchanged.
    if (last < 4)
        return;
    const int lrc = AsciiLrcOver(frame);
    if (lrc < 0)
        return;
    // lrc is 0..255, so ToHex2 always gives exactly two uppercase digits.
    const QByteArray digits = ToHex2(lrc).toLatin1();
    frame[last - 3] = digits[0];
    frame[last - 2] = digits[1];
}

bool CheckModbusLrc(const QByteArray& frame) {
    const qsizetype size = frame.size();
    // ":" + pairs + LRC pair + CR LF always has an odd length.
    if (size < 5 || size % 2 == 0 || frame[0] != ':' || frame[size - 2] != '\r' || frame[size - 1] != '\n')
        return false;
    const int lrc = AsciiLrcOver(frame);
    // The carried LRC sits just before CR LF, at the same place SetModbusLrc writes it.
    const int carried = HexPairAt(frame, size - 4, true);
    return lrc >= 0 && carried >= 0 && lrc == carried;
}

bool ParseModbusRtuReply(int functionCode, const QByteArray& frame, QByteArray& data) {
    // For other functions there is nothing to check, and data is left as it was.
    if (!IsByteCountFunction(functionCode))
        return true;
    if (frame.size() < 3)
        return false;
    // The byte count follows the station and the function code.
    const int count = quint8(frame[2]);
    // station, function, count, data, CRC low, CRC high
    if (!CountFits(functionCode, count) || frame.size() != 5 + count)
        return false;
    // Example: a count of 4 needs 9 bytes, and the data are bytes 3 to 6.
    data = frame.mid(3, count);
    return true;
}

bool ParseModbusAsciiReply(int functionCode, const QByteArray& frame, QByteArray& data) {
    if (!IsByteCountFunction(functionCode))
        return true;
    // ":" is at 0, the station at 1-2 and the function at 3-4, so the count pair is at 5-6.
    const int count = HexPairAt(frame, 5, true);
    // ":" station function count, data pairs, LRC, CR LF
    if (count < 0 || !CountFits(functionCode, count) || frame.size() != 11 + 2 * count)
        return false;
    // Decoded into a local buffer, so the caller's data changes only when every pair is hex.
    QByteArray decoded(count, '\0');
    for (int j = 0; j < count; ++j) {
        const int value = HexPairAt(frame, 7 + 2 * j, true);
        if (value < 0)
            return false;
        decoded[j] = char(value);
    }
    data = decoded;
    return true;
}

} // namespace kq
