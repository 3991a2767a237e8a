/*
 * Works out a request's reply time-out from the line settings and the frame lengths the protocol
 * gives for the plan.
 */
#include "monitor/link/reply_timeout.h"

namespace kq {

namespace {

constexpr int kBaseTimeoutMs = 1000;

} // namespace

int ReplyTimeoutMs(const LineSettings& line, qsizetype requestBytes, qsizetype longestReplyBytes) {
    return int(TransmissionMs(line, requestBytes + longestReplyBytes) + kBaseTimeoutMs);
}

qsizetype RequestBytes(const Protocol& protocol, const RequestPlan& plan) {
    // The extra byte is the NUL byte that RTS switching may add to the request.
    return protocol.requestBytes(plan) + 1;
}

int ReplyTimeoutMs(const LineSettings& line, const Protocol& protocol, const RequestPlan& plan) {
    return ReplyTimeoutMs(line, RequestBytes(protocol, plan), protocol.longestReplyBytes(plan));
}

} // namespace kq
