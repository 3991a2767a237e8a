#include "monitor/link/port_test.h"

namespace kq {

QString TestPort(SerialPort& port, const QString& portName) {
    port.close();
    port.setPortName(portName);
    const SerialPort::OpenResult result = port.open();
    if (result.ok()) {
        port.close();
        return QString();
    }
    const QString description =
        result.description.isEmpty() ? SerialErrorText(result.errorNumber) : result.description;
    return result.detail.isEmpty() ? description : description + QStringLiteral(" (") + result.detail + u')';
}

} // namespace kq
