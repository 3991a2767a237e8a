/*
 * Builds and checks frames for one protocol's framing. Lengths follow from field counts, and
 * content travels as raw bytes or hex digits. frame() lays out the frame with placeholder checksum
 * digits, then seal() overwrites them with one of three checksums over the span from after the
 * start byte to the checksum. checksumPasses() recomputes the same span and compares it with what
 * the frame carries.
 */
#include "monitor/link/protocols/framing.h"

#include "monitor/link/frame.h"

namespace kq {

namespace {

// A negative fixed part marks a kind that is not sent, so its length is 0. For example, fixed 3,
// per register 5 and count 2 give 13 field bytes.
qsizetype Framed(const Framing& framing, const FieldBytes& fields, int count) {
    if (fields.fixed < 0)
        return 0;
    return framing.framedBytes(fields.fixed + qsizetype(fields.perRegister) * count);
}

int ByteSum(const QByteArray& frame, qsizetype first, qsizetype end) {
    int sum = 0;
    for (qsizetype i = first; i < end; ++i)
        sum += quint8(frame[i]);
    // The sum runs over the bytes as they stand on the line, so hex digits count as their
    // character codes: "01" sums 0x30 + 0x31 = 0x61.
    return sum % 256;
}

// The LRC of the hex pairs in first..end, or -1 when one of them is not hex.
int HexPairLrc(const QByteArray& frame, qsizetype first, qsizetype end) {
    int sum = 0;
    // An odd digit left at the end of the span is skipped.
    for (qsizetype i = first; i + 1 < end; i += 2) {
        const int value = HexPairAt(frame, i, true);
        if (value < 0)
            return -1;
        sum += value;
    }
    // This is the two's complement of the sum, modulo 256: a sum of 0x1C0 leaves 0xC0, giving
    // 0x40. The outer modulo turns a sum of 0 into 0 rather than 256.
    return (256 - sum % 256) % 256;
}

// CRC-16 of the MODBUS serial line (polynomial 0xA001 reflected, start 0xFFFF).
quint16 ModbusCrc16(const char* data, qsizetype length) {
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

void WriteHexPair(QByteArray& frame, qsizetype at, int value) {
    static const char kDigits[] = "0123456789ABCDEF";
    // Callers pass values from 0 to 255, so both digit indices stay within the table.
    frame[at] = kDigits[value / 16];
    frame[at + 1] = kDigits[value % 16];
}

} // namespace

qsizetype Framing::framedBytes(qsizetype fieldBytes) const {
    // For example, a start byte, hex digits, a 5-byte header, 13 field bytes, a 2-byte checksum
    // and "\r\n" give 1 + 2 × 18 + 2 + 2 = 41.
    return startBytes() + lineBytesPerByte_ * (headerBytes_ + fieldBytes) + checksumBytes_ + end_.size();
}

qsizetype Framing::requestBytes(RequestPlan::Kind kind, int count) const {
    return Framed(*this, fields_.request(kind), count);
}

qsizetype Framing::longestReplyBytes(RequestPlan::Kind kind, int count) const {
    return Framed(*this, fields_.longestReply(kind), count);
}

int Framing::byteAt(const QByteArray& frame, qsizetype index) const {
    const qsizetype at = startBytes() + lineBytesPerByte_ * index;
    if (lineBytesPerByte_ == 2)
        return HexPairAt(frame, at, true);
    // An index beyond the frame gives -1, as a non-hex pair does in hex mode.
    return at < frame.size() ? int(quint8(frame[at])) : -1;
}

QByteArray Framing::frame(const QByteArray& content) const {
    QByteArray frame;
    frame.reserve(startBytes() + lineBytesPerByte_ * content.size() + checksumBytes_ + end_.size());
    if (start_)
        frame.append(start_);
    frame.append(lineBytesPerByte_ == 2 ? content.toHex().toUpper() : content);
    // Zero digits reserve the checksum's place, so checksumAt finds it and seal() overwrites it.
    frame.append(QByteArray(checksumBytes_, '0'));
    frame.append(end_);
    seal(frame);
    return frame;
}

void Framing::seal(QByteArray& frame) const {
    const qsizetype first = startBytes();
    const qsizetype at = checksumAt(frame.size());
    // A frame too short to hold a checksum after the start byte is left as it is.
    if (at < first)
        return;
    switch (checksum_) {
    case Checksum::None:
        break;
    case Checksum::PcLinkSum:
        WriteHexPair(frame, at, ByteSum(frame, first, at));
        break;
    case Checksum::ModbusLrc: {
        const int lrc = HexPairLrc(frame, first, at);
        if (lrc >= 0)
            WriteHexPair(frame, at, lrc);
        break;
    }
    case Checksum::ModbusCrc: {
        const quint16 crc = ModbusCrc16(frame.constData() + first, at - first);
        // The CRC goes on the line low byte first.
        frame[at] = char(crc & 0xFF);
        frame[at + 1] = char(crc >> 8);
        break;
    }
    }
}

bool Framing::checksumPasses(const QByteArray& frame) const {
    if (checksum_ == Checksum::None)
        return true;
    const qsizetype first = startBytes();
    const qsizetype at = checksumAt(frame.size());
    // A frame too short to hold the checksum fails.
    if (at < first)
        return false;
    switch (checksum_) {
    case Checksum::None:
        break;
    case Checksum::PcLinkSum: {
        // The SUM digits are uppercase hex.
        const int carried = HexPairAt(frame, at, false);
        return carried >= 0 && carried == ByteSum(frame, first, at);
    }
    case Checksum::ModbusLrc: {
        // Nothing but hex pairs stands between the start byte and the end bytes.
        if (frame[0] != start_ || !frame.endsWith(end_) || (at - first) % 2 != 0)
            return false;
        const int lrc = HexPairLrc(frame, first, at);
        const int carried = HexPairAt(frame, at, true);
        return lrc >= 0 && carried >= 0 && lrc == carried;
    }
    case Checksum::ModbusCrc: {
        const quint16 crc = ModbusCrc16(frame.constData() + first, at - first);
        return quint8(frame[at]) == (crc & 0xFF) && quint8(frame[at + 1]) == (crc >> 8);
    }
    }
    return true;
}

} // namespace kq
