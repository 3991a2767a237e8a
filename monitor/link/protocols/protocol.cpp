#include "monitor/link/protocols/protocol.h"

#include "monitor/link/frame.h"
#include "monitor/link/mdl_kq.h"

#include <QVector>

namespace kq {

// Each protocol's file provides its object.
const Protocol& PcLinkStdProtocol();
const Protocol& PcLinkSumProtocol();
const Protocol& ModbusAsciiProtocol();
const Protocol& ModbusRtuProtocol();

namespace {

// The one list of protocols, in the order the port dialog offers them.
const QVector<const Protocol*>& Protocols() {
    static const QVector<const Protocol*> protocols{&PcLinkStdProtocol(), &PcLinkSumProtocol(),
                                                    &ModbusAsciiProtocol(), &ModbusRtuProtocol()};
    return protocols;
}

} // namespace

const Protocol* FindProtocol(const QString& name) {
    for (const Protocol* protocol : Protocols()) {
        if (protocol->name() == name)
            return protocol;
    }
    return nullptr;
}

QStringList ProtocolNames() {
    QStringList names;
    for (const Protocol* protocol : Protocols())
        names << protocol->name();
    return names;
}

QString SendRequest(KqState& state, const Protocol& protocol, int station, const RequestPlan& plan) {
    const Frame frame = protocol.build(station, plan);
    if (!frame.ok())
        return frame.error;
    SendFrame(state, frame.bytes, protocol.receiveThreshold(plan));
    return QString();
}

QString SendRequest(KqState& state, int station, const RequestPlan& plan) {
    const Protocol* protocol = ProtocolOf(state);
    if (!protocol)
        return QStringLiteral("no protocol is named \"%1\"").arg(state.gProtocol);
    return SendRequest(state, *protocol, station, plan);
}

} // namespace kq
