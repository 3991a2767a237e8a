#include "monitor/link/serial_port.h"

#include <QRegularExpression>
#include <QStringList>

namespace kq {

QString SerialErrorText(int errorNumber) {
    switch (errorNumber) {
    case kSerialNoError:
        return QString();
    case kSerialInvalidPort:
        return QStringLiteral("Invalid Port Number");
    case kSerialPortAlreadyOpen:
        return QStringLiteral("Port already open");
    default:
        return QStringLiteral("Serial port error %1").arg(errorNumber);
    }
}

std::optional<LineSettings> ParseLineSettings(const QString& text) {
    const QStringList parts = text.split(u',');
    if (parts.size() != 4)
        return std::nullopt;
    bool okBaud = false, okData = false, okStop = false;
    LineSettings s;
    s.baud = parts[0].trimmed().toInt(&okBaud);
    const QString parity = parts[1].trimmed().toUpper();
    s.dataBits = parts[2].trimmed().toInt(&okData);
    s.stopBits = parts[3].trimmed().toInt(&okStop);
    if (!okBaud || !okData || !okStop || s.baud <= 0 || parity.size() != 1 || s.dataBits < 5 ||
        s.dataBits > 8 || (s.stopBits != 1 && s.stopBits != 2))
        return std::nullopt;
    s.parity = char(parity[0].unicode());
    if (s.parity != 'N' && s.parity != 'E' && s.parity != 'O')
        return std::nullopt;
    return s;
}

QString SystemPortName(const QString& port) {
    static const QRegularExpression comName(QStringLiteral("^COM([1-9][0-9]{0,2})$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = comName.match(port.trimmed());
    if (!match.hasMatch())
        return port;
#ifdef Q_OS_WIN
    return port.trimmed().toUpper();
#else
    const int number = match.captured(1).toInt();
    return QStringLiteral("/dev/ttyS%1").arg(number - 1);
#endif
}

} // namespace kq
