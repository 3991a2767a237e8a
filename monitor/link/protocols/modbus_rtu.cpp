#include "monitor/link/protocols/modbus.h"

namespace kq {

namespace {

// An exception reply's field: the exception code.
constexpr qsizetype kExceptionFieldBytes = 1;

} // namespace

Collected ModbusRtuProtocol::collect(ReplyCollector& collector, const QByteArray& input) const {
    const ExpectedReply& expected = collector.expected();
    QByteArray& frame = collector.pending(input);
    const int function = FunctionOf(expected.kind);
    while (!frame.isEmpty()) {
        // Skip to a byte that can start our reply: our station, then our function (or its exception).
        if (quint8(frame[0]) != expected.station) {
            frame.remove(0, 1);
            continue;
        }
        if (frame.size() < 2)
            return {};
        const int answered = quint8(frame[1]);
        if (answered != function && answered != (function | 0x80)) {
            frame.remove(0, 1);
            continue;
        }
        qsizetype length = framing().framedBytes(kExceptionFieldBytes);
        if (!(answered & 0x80)) {
            const qsizetype answering = ModbusAnsweringBytes(expected.kind);
            if (frame.size() < answering)
                return {};
            // A reply to another request (a late one to the request before) is not ours.
            if (!ModbusReplyAnswers(expected, frame.left(answering))) {
                frame.remove(0, 1);
                continue;
            }
            // Function 16 echoes start and count; function 3 carries the byte count's bytes.
            length = function == 3 ? framing().framedBytes(1 + quint8(frame[2]))
                                   : framing().longestReplyBytes(expected.kind, expected.count);
        }
        if (frame.size() < length)
            return {};
        const QByteArray candidate = frame.left(length);
        if (!framing().checksumPasses(candidate))
            return {Verdict::ChecksumFailure, candidate};
        if (!(answered & 0x80) && collector.passesOver(candidate, frame.size() - length)) {
            frame.remove(0, length);
            continue;
        }
        return {(answered & 0x80) ? Verdict::Exception : Verdict::Good, candidate};
    }
    return {};
}

} // namespace kq
