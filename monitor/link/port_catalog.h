#pragma once

#include "monitor/link/serial_port.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace kq {

// The serial ports a user may choose from, and a port of its own to try one with. Tests stand in
// for the system's.
class PortCatalog {
public:
    virtual ~PortCatalog() = default;
    virtual QStringList ports() const = 0;
    virtual std::unique_ptr<SerialPort> makePort() const = 0;
};

// The ports as offered: the system's serial ports by their device paths, where "/dev/ttyS<n>" is
// offered as "COM<n+1>" (the name that means it everywhere), COM ports first in number order, the
// others in name order; then the stable links to them (/dev/serial/by-id/...) in name order. Repeated
// names are offered once.
QStringList PortChoices(const QStringList& systemLocations, const QStringList& links);

// The system's ports (QSerialPortInfo and /dev/serial/by-id), tried with a QtSerialPort.
class SystemPortCatalog : public PortCatalog {
public:
    QStringList ports() const override;
    std::unique_ptr<SerialPort> makePort() const override;
};

} // namespace kq
