/*
 * Helpers for the serial line: error numbers turned into messages, "baud,parity,data,stop" text
 * parsed and checked, the time a number of characters takes on the line, and "COMn" names mapped
 * to the system's device. The SerialPort base class lowers RTS only once written data has left. It
 * checks the line with a single-shot timer and rearms it for as long as the port reports bytes
 * still queued. Then it waits for the hardware's last characters and lowers the line.
 */
#include "monitor/link/serial_port.h"

#include <QRegularExpression>
#include <QStringList>

namespace kq {

QString SerialErrorText(int errorNumber) {
    switch (errorNumber) {
    // No error gives an empty text. Numbers without their own text keep their number in the
    // message.
    case kSerialNoError:
        return QString();
    case kSerialInvalidPort:
        return QStringLiteral("Invalid Port Number");
    case kSerialPortAlreadyOpen:
        return QStringLiteral("Port already open");
    case kSerialAccessDenied:
        return QStringLiteral("No permission to use the port");
    default:
        return QStringLiteral("Serial port error %1").arg(errorNumber);
    }
}

std::optional<LineSettings> ParseLineSettings(const QString& text) {
    // Exactly four comma-separated fields are accepted. Each field is trimmed, so "9600, e ,8,1"
    // parses with parity E.
    const QStringList parts = text.split(u',');
    if (parts.size() != 4)
        return std::nullopt;
    bool okBaud = false, okData = false, okStop = false;
    LineSettings s;
    s.baud = parts[0].trimmed().toInt(&okBaud);
    const QString parity = parts[1].trimmed().toUpper();
    s.dataBits = parts[2].trimmed().toInt(&okData);
    s.stopBits = parts[3].trimmed().toInt(&okStop);
    // Only 5 to 8 data bits and 1 or 2 stop bits pass, and the parity field must be a single
    // character.
    if (!okBaud || !okData || !okStop || s.baud <= 0 || parity.size() != 1 || s.dataBits < 5 ||
        s.dataBits > 8 || (s.stopBits != 1 && s.stopBits != 2))
        return std::nullopt;
    s.parity = char(parity[0].unicode());
    if (s.parity != 'N' && s.parity != 'E' && s.parity != 'O')
        return std::nullopt;
    return s;
}

qint64 TransmissionMs(const LineSettings& line, qint64 bytes) {
    // Start bit, data bits, one parity bit unless N, then the stop bits. For 9600,N,8,1 each
    // character is 10 bits, so 10 bytes give (100000 + 9599) / 9600 = 11 ms.
    const int bitsPerChar = 1 + line.dataBits + (line.parity == 'N' ? 0 : 1) + line.stopBits;
    return (bytes * bitsPerChar * 1000 + line.baud - 1) / qMax(1, line.baud);
}

QString SystemPortName(const QString& port) {
    // The number must start with 1 to 9 and have at most three digits, so "COM0" and "COM1000" are
    // returned unchanged.
    static const QRegularExpression comName(QStringLiteral("^COM([1-9][0-9]{0,2})$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = comName.match(port.trimmed());
    if (!match.hasMatch())
        return port;
#ifdef Q_OS_WIN
    return port.trimmed().toUpper();
#else
    const int number = match.captured(1).toInt();
    // "com3" becomes "/dev/ttyS2".
    return QStringLiteral("/dev/ttyS%1").arg(number - 1);
#endif
}

SerialPort::SerialPort(QObject* parent) : QObject(parent) {
    // Single-shot: each expiry looks at the line again and rearms only when bytes are still
    // queued.
    tmrRtsDrop.setSingleShot(true);
    tmrRtsDrop.setTimerType(Qt::PreciseTimer);
    connect(&tmrRtsDrop, &QTimer::timeout, this, &SerialPort::tmrRtsDrop_Timer);
}

void SerialPort::setRts(bool raised) {
    // Stopping the timer first keeps a pending drop from lowering the line just raised.
    tmrRtsDrop.stop();
    applyRts(raised);
}

void SerialPort::dropRtsWhenSent() {
    // Checks at once, so with nothing queued RTS drops here without waiting for the timer.
    tmrRtsDrop_Timer();
}

void SerialPort::tmrRtsDrop_Timer() {
    tmrRtsDrop.stop();
    // A closed port has no line to drop, and the timer is not rearmed.
    if (!isOpen())
        return;
    const int waitMs = msUntilSent();
    if (waitMs > 0) {
        tmrRtsDrop.start(waitMs);
        return;
    }
    // Drains before lowering RTS, so the characters still in the hardware go out while RTS is
    // raised.
    drainLine();
    applyRts(false);
}

} // namespace kq
