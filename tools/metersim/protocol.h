#pragma once

#include <QString>

#include <optional>

namespace kq::sim {

// The four line protocols a simulated meter speaks.
enum class Protocol { PcLinkStd, PcLinkSum, ModbusRtu, ModbusAscii };

// "PC-LINK STD", "PC-LINK SUM", "MODBUS RTU" or "MODBUS ASCII" (exactly as the port settings write them).
std::optional<Protocol> ProtocolFromText(const QString& text);
QString ProtocolText(Protocol protocol);

inline bool IsPcLink(Protocol protocol) {
    return protocol == Protocol::PcLinkStd || protocol == Protocol::PcLinkSum;
}

} // namespace kq::sim
