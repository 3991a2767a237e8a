#pragma once

#include "monitor/link/protocols/framing.h"
#include "monitor/link/request_plan.h"

#include <QByteArray>

namespace kq {

// What the reply to the request on the line must answer, all of it taken from the request's plan: the
// station it went to, what it asked, the first register and how many registers. A read's reply carries
// `count` values; a block write's reply echoes `start` and `count`. A reply that answers another
// request (a late one to the request before) is not this one's.
struct ExpectedReply {
    int station = 0;
    RequestPlan::Kind kind = RequestPlan::Nothing;
    int start = -1;
    int count = 0;
    RegisterList registers;
    ValueList values;

    // Whether `other` is this very request (another try of it): its reply answers this one.
    bool sameRequest(const ExpectedReply& other) const {
        return station == other.station && kind == other.kind && count == other.count &&
               registers == other.registers && values == other.values;
    }
};

inline ExpectedReply ExpectedReplyTo(int station, const RequestPlan& plan) {
    return ExpectedReply{station, plan.kind, plan.start(), plan.count, plan.registers, plan.values};
}

enum class Verdict {
    Incomplete,      // no judged frame yet: keep collecting until the time-out
    Good,            // a matching frame that passed every check
    ChecksumFailure, // SUM, LRC or CRC wrong, or a PC-LINK value that is not hex
    Exception,       // MODBUS exception reply
    NoOk,            // PC-LINK reply without "OK"
    PcLinkRefusal,   // PC-LINK bytes containing "NG", or more than 512 bytes without the frame's end
    AsciiOverflow,   // MODBUS ASCII: more than 512 bytes without the frame's end
};

struct Collected {
    Verdict verdict = Verdict::Incomplete;
    QByteArray frame;
};

// The bytes of one reply as the receive events bring them; the protocol judges them. Frames from
// another station, with another command or function, or whose length does not fit the request are
// skipped unjudged. Once a frame is judged the rest of the input is not looked at.
class ReplyCollector {
public:
    static constexpr int kMaxFrameBytes = 512;
    // Late replies passed over at most: the third try of a request is always taken, so a request the
    // meter answers is never given up for them.
    static constexpr int kMostLateReplies = 2;

    // Waits for the reply to `expected`: a new request, or another try of the one before.
    // `alikeBefore`: a reply to the request before would pass the checks of a reply to this one.
    void start(const ExpectedReply& expected, bool alikeBefore) {
        if (!expected.sameRequest(expected_)) {
            owedBefore_ = alikeBefore ? qMin(timedOut_, kMostLateReplies) : 0;
            timedOut_ = 0;
        }
        expected_ = expected;
        frame_.clear();
        inFrame_ = false;
        foreign_ = false;
    }
    const ExpectedReply& expected() const { return expected_; }
    // A try of the request timed out: its reply may still come, late.
    void timedOut() { ++timedOut_; }
    // Forgets the requests before (a new connection).
    void reset() { *this = ReplyCollector(); }

    // Called for a good frame: whether to pass it over as a late reply to the request before, whose
    // replies look like this one's and which is still owed a reply for each try of it that timed out.
    // Passing over a reply that was this one's costs a time-out and a try; taking a late reply to
    // another request would show another register's value or confirm a write that was lost.
    bool passesOverAsLate() {
        if (owedBefore_ == 0)
            return false;
        --owedBefore_;
        return true;
    }

    // Binary framings keep the unjudged bytes here and cut frames out of them themselves.
    QByteArray& pending() { return frame_; }

    // Text framings: a frame runs from the row's start byte to the byte that closes it. `rules` gives
    //   Verdict overflow (more than 512 bytes without the end);
    //   bool headerMatches(frame): whether the frame so far (start byte included) can be ours, asked
    //     until its header is in;
    //   Collected judge(frame): at the end, the verdict on a frame of ours (Incomplete: not ours after
    //     all);
    //   bool refusesAt(frame): after each byte of ours, whether the frame is a refusal already.
    template <typename Rules>
    Collected feedText(const QByteArray& input, const Framing& framing, const Rules& rules) {
        const qsizetype headerEnd = framing.fieldsAt();
        for (char byte : input) {
            if (byte == framing.startByte()) {
                frame_ = QByteArray(1, byte);
                inFrame_ = true;
                foreign_ = false;
                continue;
            }
            // Bytes before a start character belong to no frame of ours.
            if (!inFrame_)
                continue;
            frame_.append(byte);
            // The header is settled once it is in; later bytes cannot change the verdict on it.
            if (!foreign_ && frame_.size() <= headerEnd && !rules.headerMatches(frame_))
                foreign_ = true;

            if (framing.closesFrame(byte)) {
                inFrame_ = false;
                if (foreign_)
                    continue;
                const Collected judged = rules.judge(frame_);
                if (judged.verdict == Verdict::Good && passesOverAsLate())
                    continue;
                if (judged.verdict != Verdict::Incomplete)
                    return judged;
                continue;
            }
            if (foreign_) {
                if (frame_.size() > kMaxFrameBytes)
                    inFrame_ = false;
                continue;
            }
            if (frame_.size() > kMaxFrameBytes)
                return {rules.overflow, frame_};
            if (rules.refusesAt(frame_))
                return {Verdict::PcLinkRefusal, frame_};
        }
        return {};
    }

private:
    ExpectedReply expected_;
    int timedOut_ = 0;   // tries of the expected request that timed out
    int owedBefore_ = 0; // late replies the request before, which looks like this one, may still send
    QByteArray frame_;
    bool inFrame_ = false;
    bool foreign_ = false;
};

} // namespace kq
