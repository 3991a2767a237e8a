#pragma once

#include "monitor/link/serial_port.h"

#include <QString>

namespace kq {

// Opens `port` under the name `portName` and closes it again, to see whether it can be used. Gives an
// empty text when it opened, else the failure as the operator is shown it: the port layer's
// description with the system's own words and the device tried
// ("Invalid Port Number (No such file or directory): "/dev/ttyS2"" for COM3).
QString TestPort(SerialPort& port, const QString& portName);

} // namespace kq
