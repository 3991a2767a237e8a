#pragma once

#include "monitor/link/protocols/protocol.h"
#include "monitor/link/serial_port.h"

namespace kq {

// The reply time-out of one request: the time the request and its longest reply take on the line at
// the configured settings, plus 1000 ms for the meter to answer (at 1200 baud a full parameter read
// takes well over a second just to travel).
int ReplyTimeoutMs(const LineSettings& line, qsizetype requestBytes, qsizetype longestReplyBytes);

// The length of the request frame, with the NUL byte that RTS switching may add.
qsizetype RequestBytes(const Protocol& protocol, const RequestPlan& plan);

// The reply time-out of `plan` under `protocol`.
int ReplyTimeoutMs(const LineSettings& line, const Protocol& protocol, const RequestPlan& plan);

} // namespace kq
