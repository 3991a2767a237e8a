/*
 * Translates between Protocol values and the names the port settings use, with both directions
 * reading the one kNames table.
 */
#include "tools/metersim/protocol.h"

#include <array>
#include <utility>

namespace kq::sim {

namespace {

// A protocol added to the enum needs an entry here, or ProtocolText returns an empty string for
// it.
const std::array<std::pair<Protocol, const char*>, 4> kNames = {{
    {Protocol::PcLinkStd, "PC-LINK STD"},
    {Protocol::PcLinkSum, "PC-LINK SUM"},
    {Protocol::ModbusRtu, "MODBUS RTU"},
    {Protocol::ModbusAscii, "MODBUS ASCII"},
}};

} // namespace

std::optional<Protocol> ProtocolFromText(const QString& text) {
    for (const auto& [protocol, name] : kNames) {
        // The match is exact and case-sensitive, so "pc-link std" or a trailing space yields
        // nothing.
        if (text == QLatin1String(name))
            return protocol;
    }
    return std::nullopt;
}

QString ProtocolText(Protocol protocol) {
    for (const auto& [candidate, name] : kNames) {
        if (candidate == protocol)
            return QString::fromLatin1(name);
    }
    return QString();
}

} // namespace kq::sim
