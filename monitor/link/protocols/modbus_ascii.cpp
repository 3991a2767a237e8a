#include "monitor/link/protocols/modbus.h"

namespace kq {

namespace {

// The reply rules of one request: station, function and fields as hex pairs, framed by the row.
struct AsciiReplyRules {
    const Framing& framing;
    const ExpectedReply& expected;
    int function;
    Verdict overflow = Verdict::AsciiOverflow;

    bool headerMatches(const QByteArray& frame) const {
        if (framing.holdsByte(frame, 0) && framing.byteAt(frame, 0) != expected.station)
            return false;
        if (!framing.holdsByte(frame, 1))
            return true;
        const int answered = framing.byteAt(frame, 1);
        return answered == function || answered == (function | 0x80);
    }

    bool lengthFits(const QByteArray& frame) const {
        // Function 3 carries the byte count's bytes; function 16 echoes start and count.
        if (function == 3)
            return frame.size() == framing.framedBytes(1 + framing.byteAt(frame, 2));
        return frame.size() == framing.longestReplyBytes(expected.kind, expected.count);
    }

    // Whether the frame answers the request in flight rather than another one (a late reply to the
    // request before).
    bool answers(const QByteArray& frame) const {
        QByteArray pdu;
        for (qsizetype k = 0; k < ModbusAnsweringBytes(expected.kind); ++k) {
            const int byte = framing.byteAt(frame, k);
            if (byte < 0)
                return false;
            pdu.append(char(byte));
        }
        return ModbusReplyAnswers(expected, pdu);
    }

    Collected judge(const QByteArray& frame) const {
        if (!framing.checksumPasses(frame))
            return {Verdict::ChecksumFailure, frame};
        if (framing.byteAt(frame, 1) >= 0x80)
            return {Verdict::Exception, frame};
        if (!lengthFits(frame) || !answers(frame))
            return {};
        return {Verdict::Good, frame};
    }

    bool refusesAt(const QByteArray&) const { return false; }
};

} // namespace

Collected ModbusAsciiProtocol::collect(ReplyCollector& collector, const QByteArray& input) const {
    const ExpectedReply& expected = collector.expected();
    return collector.feedText(input, framing(),
                              AsciiReplyRules{framing(), expected, FunctionOf(expected.kind)});
}

} // namespace kq
