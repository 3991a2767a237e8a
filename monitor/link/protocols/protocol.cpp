/*
 * Keeps the fixed list of protocols, built once on first use, and looks protocols up in it by
 * name. SendRequest builds the frame for a request plan with the chosen protocol. It hands the
 * frame to SendFrame together with that protocol's receive threshold, or returns the builder's
 * refusal without sending anything.
 */
#include "monitor/link/protocols/protocol.h"

#include "monitor/link/frame.h"
#include "monitor/link/mdl_kq.h"

#include "monitor/link/protocols/framing_rows.h"
#include "monitor/link/protocols/modbus.h"
#include "monitor/link/protocols/pc_link.h"

#include <memory>
#include <vector>

namespace kq {

namespace {

using ProtocolList = std::vector<std::unique_ptr<const Protocol>>;

// The one list of protocols, in the order the port dialog offers them: each a family and its framing.
ProtocolList MakeProtocols() {
    ProtocolList list;
    list.push_back(std::make_unique<PcLinkProtocol>(kProtocolPcLinkStd, kPcLinkStdFraming));
    list.push_back(std::make_unique<PcLinkProtocol>(kProtocolPcLinkSum, kPcLinkSumFraming));
    list.push_back(std::make_unique<ModbusAsciiProtocol>(kProtocolModbusAscii, kModbusAsciiFraming));
    list.push_back(std::make_unique<ModbusRtuProtocol>(kProtocolModbusRtu, kModbusRtuFraming));
    return list;
}

const ProtocolList& Protocols() {
    // A function-local static: built on the first call, then shared by every later lookup.
    static const ProtocolList protocols = MakeProtocols();
    return protocols;
}

} // namespace

const Protocol* FindProtocol(const QString& name) {
    // Linear search; the first protocol whose name matches exactly is returned.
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

QString SendRequest(KqState& state, const Protocol& protocol, int station, const RequestPlan& plan) {
    const Frame frame = protocol.build(station, plan);
    // A refused frame sends nothing; its reason goes back to the caller.
    if (!frame.ok())
        return frame.error;
    SendFrame(state, frame.bytes, protocol.receiveThreshold(plan));
    return QString();
}

QString SendRequest(KqState& state, int station, const RequestPlan& plan) {
    const Protocol* protocol = ProtocolOf(state);
    // An unknown protocol setting is reported with the name that was stored.
    if (!protocol)
        return QStringLiteral("no protocol is named \"%1\"").arg(state.commSettings.protocol);
    return SendRequest(state, *protocol, station, plan);
}

} // namespace kq
