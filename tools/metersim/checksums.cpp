/*
 * Computes the check values the simulator puts on its frames and converts bytes to and from hex
 * text. ModbusCrc folds ModbusCrcUpdate over the data from kModbusCrcStart, HexWord builds on
 * HexByte, and DecodeHex builds on HexDigit. The functions share no state and can be called in any
 * order.
 */
#include "tools/metersim/checksums.h"

namespace kq::sim {

quint8 PcLinkSum(const QByteArray& text) {
    unsigned sum = 0;
    for (const char c : text)
        sum += quint8(c);
    // The sum is kept in an unsigned and masked only here, so bytes 0x80 and 0x90 give 0x110,
    // returned as 0x10.
    return quint8(sum & 0xFF);
}

quint16 ModbusCrcUpdate(quint16 crc, quint8 byte) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit)
        crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    return crc;
}

quint16 ModbusCrc(const char* data, qsizetype length) {
    quint16 crc = kModbusCrcStart;
    for (qsizetype i = 0; i < length; ++i)
        crc = ModbusCrcUpdate(crc, quint8(data[i]));
    return crc;
}

quint8 ModbusLrc(const QByteArray& bytes) {
    quint8 sum = 0;
    for (const char c : bytes)
        sum = quint8(sum + quint8(c));
    // Negating modulo 256 makes the bytes plus the LRC sum to zero: a byte sum of 0x10 gives 0xF0.
    return quint8(-sum);
}

QByteArray HexByte(quint8 value) {
    static const char digits[] = "0123456789ABCDEF";
    QByteArray text(2, '0');
    text[0] = digits[value >> 4];
    text[1] = digits[value & 0x0F];
    return text;
}

QByteArray HexWord(qint16 value) {
    const quint16 word = quint16(value);
    // The cast to quint16 keeps the two's-complement bits, so -2 becomes 0xFFFE and the text
    // "FFFE".
    return HexByte(quint8(word >> 8)) + HexByte(quint8(word & 0xFF));
}

int HexDigit(char c, bool allowLowercase) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (allowLowercase && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool DecodeHex(const QByteArray& text, bool allowLowercase, QByteArray& bytes) {
    if (text.size() % 2 != 0)
        return false;
    QByteArray decoded;
    decoded.reserve(text.size() / 2);
    for (qsizetype i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i], allowLowercase);
        const int low = HexDigit(text[i + 1], allowLowercase);
        if (high < 0 || low < 0)
            return false;
        decoded.append(char(high * 16 + low));
    }
    // bytes is assigned only after every pair decodes, so on an odd length or a bad digit the
    // caller's array is left as it was.
    bytes = decoded;
    return true;
}

} // namespace kq::sim
