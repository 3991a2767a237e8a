#pragma once

#include "monitor/link/protocols/protocol_list.h"

// The SUM digits the protocol of that name closes its frames with: 2 under "PC-LINK SUM", 0 under
// any other name (or none).
inline int SumDigitsOf(const QString& protocolName) {
    const kq::Protocol* protocol = kq::FindProtocol(protocolName);
    if (!protocol || protocol->framing().checksum() != kq::Checksum::PcLinkSum)
        return 0;
    return protocol->framing().checksumBytes();
}
