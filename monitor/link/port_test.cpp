/*
 * Tries a port by opening and closing it, and words a failure with its description, the system's
 * detail in brackets, and the device path tried.
 */
#include "monitor/link/port_test.h"

#include "monitor/link/port_name.h"

namespace kq {

QString TestPort(SerialPort& port, const QString& portName) {
    port.close();
    port.setPortName(portName);
    const SerialPort::OpenResult result = port.open();
    if (result.ok()) {
        port.close();
        return QString();
    }
    // Falls back to the text for the error number when no description came.
    const QString description =
        result.description.isEmpty() ? SerialErrorText(result.errorNumber) : result.description;
    const QString why =
        result.detail.isEmpty() ? description : description + QStringLiteral(" (") + result.detail + u')';
    return QStringLiteral("%1: \"%2\"").arg(why, SerialDevicePath(SystemPortName(portName)));
}

} // namespace kq
