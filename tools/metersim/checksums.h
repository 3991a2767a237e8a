#pragma once

#include <QByteArray>

// The line checks, written here independently of the monitor's own so that the simulator catches a
// frame builder that computes them wrongly.
namespace kq::sim {

// PC-LINK SUM: the byte sum of a frame's text, modulo 256.
quint8 PcLinkSum(const QByteArray& text);

// MODBUS RTU CRC-16 (reflected polynomial 0xA001, start 0xFFFF), whole or one byte at a time.
constexpr quint16 kModbusCrcStart = 0xFFFF;
quint16 ModbusCrcUpdate(quint16 crc, quint8 byte);
quint16 ModbusCrc(const char* data, qsizetype length);
inline quint16 ModbusCrc(const QByteArray& bytes) {
    return ModbusCrc(bytes.constData(), bytes.size());
}

// MODBUS ASCII LRC: the two's complement of the byte sum, modulo 256.
quint8 ModbusLrc(const QByteArray& bytes);

// Two uppercase hex digits.
QByteArray HexByte(quint8 value);
// Four uppercase hex digits of a register value as it goes on the line (-1 is "FFFF").
QByteArray HexWord(qint16 value);
// The value of a hex digit, or -1; lowercase only when allowed.
int HexDigit(char c, bool allowLowercase);
// Hex pairs to bytes; nothing when the text has an odd length or a character that is not hex.
bool DecodeHex(const QByteArray& text, bool allowLowercase, QByteArray& bytes);

} // namespace kq::sim
