/*
 * Holds the fixed list of protocols, with their names written as literals. The list is built once
 * and kept. It answers lookups by name and gives the names in the order the port dialog offers
 * them.
 */
#include "monitor/link/protocols/protocol_list.h"

#include "monitor/link/protocols/framing_rows.h"
#include "monitor/link/protocols/modbus.h"
#include "monitor/link/protocols/pc_link.h"

#include <memory>
#include <vector>

namespace kq {

namespace {

using ProtocolList = std::vector<std::unique_ptr<const Protocol>>;

// The one list of protocols, in the order the port dialog offers them: each its name, its family and
// its framing.
ProtocolList MakeProtocols() {
    ProtocolList list;
    // Both PC-LINK entries share one class and differ only in their name and framing row.
    list.push_back(std::make_unique<PcLinkProtocol>(QStringLiteral("PC-LINK STD"), kPcLinkStdFraming));
    list.push_back(std::make_unique<PcLinkProtocol>(QStringLiteral("PC-LINK SUM"), kPcLinkSumFraming));
    list.push_back(
        std::make_unique<ModbusAsciiProtocol>(QStringLiteral("MODBUS ASCII"), kModbusAsciiFraming));
    list.push_back(std::make_unique<ModbusRtuProtocol>(QStringLiteral("MODBUS RTU"), kModbusRtuFraming));
    return list;
}

const ProtocolList& Protocols() {
    static const ProtocolList protocols = MakeProtocols();
    return protocols;
}

} // namespace

// Returns a pointer into the static list, valid as long as that list lives; nullptr when no name
// matches exactly.
const Protocol* FindProtocol(const QString& name) {
    for (const auto& protocol : Protocols()) {
        if (protocol->name() == name)
            return protocol.get();
    }
    return nullptr;
}

QStringList ProtocolNames() {
    QStringList names;
    for (const auto& protocol : Protocols())
        names << protocol->name();
    return names;
}

} // namespace kq
