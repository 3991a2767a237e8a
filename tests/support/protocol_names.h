#pragma once

#include <QString>

namespace kq {

// The protocol names as the port dialog offers them and Comm.CFG stores them, for tests that pick a
// protocol.
inline const QString kProtocolPcLinkStd = QStringLiteral("PC-LINK STD");
inline const QString kProtocolPcLinkSum = QStringLiteral("PC-LINK SUM");
inline const QString kProtocolModbusRtu = QStringLiteral("MODBUS RTU");
inline const QString kProtocolModbusAscii = QStringLiteral("MODBUS ASCII");

} // namespace kq
