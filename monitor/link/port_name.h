#pragma once

#include <QString>

namespace kq {

// Why the port of this system name (as SystemPortName gives it) is not to be opened, or an empty text
// when it may be. Only a character device is ever opened for reading and writing: a regular file or a
// folder ("../../etc/passwd" in a hand-edited Comm.CFG) is refused; a link to a device is followed. A
// name that leads nowhere is left to the port layer, which reports it as no such port.
QString SerialDeviceProblem(const QString& systemName);

// The device the port layer opens for a system name: a path as it is, any other name below /dev
// ("ttyUSB0" is "/dev/ttyUSB0"); elsewhere the name itself.
QString SerialDevicePath(const QString& systemName);

} // namespace kq
