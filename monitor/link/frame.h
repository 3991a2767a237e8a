#pragma once

#include <QByteArray>
#include <QString>

namespace kq {

// A request frame as a builder made it, or the reason it refused to make one.
struct Frame {
    QByteArray bytes;
    QString error;
    bool ok() const { return error.isEmpty(); }
    static Frame refused(const QString& why) { return Frame{QByteArray(), why}; }
};

// Register values on the line are 16 bits; a negative value travels as value + 65536.
constexpr qint64 kRegisterMin = -32768;
constexpr qint64 kRegisterMax = 65535;

// Value of one hex digit, or -1. PC-LINK takes uppercase only; MODBUS ASCII takes both cases.
inline int HexDigitValue(char c, bool allowLowercase) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (allowLowercase && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Value of the hex pair at frame[pos], frame[pos + 1], or -1 when out of the frame or not hex.
inline int HexPairAt(const QByteArray& frame, qsizetype pos, bool allowLowercase) {
    if (pos < 0 || pos + 1 >= frame.size())
        return -1;
    const int high = HexDigitValue(frame[pos], allowLowercase);
    const int low = HexDigitValue(frame[pos + 1], allowLowercase);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

} // namespace kq
