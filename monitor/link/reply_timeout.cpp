#include "monitor/link/reply_timeout.h"

namespace kq {

namespace {

constexpr int kBaseTimeoutMs = 1000;
// An identification answer has no fixed length; this is more than any meter sends.
constexpr qsizetype kLongestWhoAnswer = 64;

} // namespace

int ReplyTimeoutMs(const LineSettings& line, qsizetype requestBytes, qsizetype longestReplyBytes) {
    return int(TransmissionMs(line, requestBytes + longestReplyBytes) + kBaseTimeoutMs);
}

qsizetype RequestBytes(const RequestPlan& plan, bool modbusAscii, int sumLength) {
    qsizetype bytes = 0;
    switch (plan.kind) {
    case RequestPlan::PcLinkWho:
        bytes = 8 + sumLength;
        break;
    case RequestPlan::PcLinkRead:
        bytes = 11 + 5 * plan.count + sumLength;
        break;
    case RequestPlan::PcLinkWrite:
        bytes = 11 + 10 * plan.count + sumLength;
        break;
    case RequestPlan::ModbusRead:
        bytes = modbusAscii ? 17 : 8;
        break;
    case RequestPlan::ModbusWrite:
        bytes = modbusAscii ? 19 + 4 * plan.count : 9 + 2 * plan.count;
        break;
    case RequestPlan::Nothing:
        break;
    }
    return bytes + 1;
}

qsizetype LongestReplyBytes(const RequestPlan& plan, bool modbusAscii, int sumLength) {
    switch (plan.kind) {
    case RequestPlan::PcLinkWho:
        return kLongestWhoAnswer + sumLength;
    case RequestPlan::PcLinkRead:
        return 11 + 5 * plan.count + sumLength;
    case RequestPlan::PcLinkWrite:
        return 11 + sumLength;
    case RequestPlan::ModbusRead:
        return modbusAscii ? 11 + 4 * plan.count : 5 + 2 * plan.count;
    case RequestPlan::ModbusWrite:
        return modbusAscii ? 17 : 8;
    case RequestPlan::Nothing:
        break;
    }
    return 0;
}

} // namespace kq
