#pragma once

#include "monitor/link/kq_state.h"
#include "monitor/link/protocols/protocol.h"

#include <QStringList>

namespace kq {

// The protocols of the meter line, named as the port dialog offers them and Comm.CFG stores them.

// The protocol of that name; nullptr for a name no protocol has.
const Protocol* FindProtocol(const QString& name);
// The protocol in use; nullptr when the protocol setting names none.
inline const Protocol* ProtocolOf(const KqState& state) {
    return FindProtocol(state.commSettings.protocol);
}
// Every protocol's name, in the order the port dialog offers them.
QStringList ProtocolNames();

} // namespace kq
