#pragma once

#include "monitor/link/protocols/framing.h"
#include "monitor/link/request_plan.h"
#include "monitor/link/serial_port.h"

#include <QByteArray>
#include <QVector>

#include <optional>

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

// When a try of a request went out and how fast the line carries bytes: a reply to it cannot end
// before the request's bytes and its own have crossed the line.
struct TryTiming {
    qint64 sentAtMs = 0;
    qsizetype requestBytes = 0;
    LineSettings line;

    // The least time after the send at which a reply of `replyBytes` can have arrived whole.
    qint64 leastReplyMs(qsizetype replyBytes) const {
        const int bitsPerChar = 1 + line.dataBits + (line.parity == 'N' ? 0 : 1) + line.stopBits;
        return (requestBytes + replyBytes) * bitsPerChar * 1000 / qMax(1, line.baud);
    }
};

// By when the bytes of one receive event's input had arrived: the first `bytes` by `atMs` (a receive
// event saw them waiting), each mark counting from the start of the input.
struct ArrivalMark {
    qsizetype bytes = 0;
    qint64 atMs = 0;
};

// The bytes of one reply as the receive events bring them; the protocol judges them. Frames from
// another station, with another command or function, or whose length does not fit the request are
// skipped unjudged. Once a frame is judged the rest of the input is not looked at.
//
// A good frame that the protocol cannot tell from a reply to the request before (see
// Protocol::repliesAlike) is placed by its time: the meter answers one request at a time, in order.
// - A frame that ends before a reply to this try could have crossed the line is not this try's: it is
//   taken as the late reply to an earlier try of the same request (whose later tries then still owe
//   one), and otherwise passed over as a late or repeated reply to the request before.
// - A timed-out try is owed a reply only while one can still come: until its send plus the longest
//   time a late reply has been seen to take on this connection. A meter never seen late owes nothing
//   for a try that timed out: its reply was lost, and the next request's reply is taken.
// A line that carries bytes faster than its baud rate (a pseudo-terminal) shows itself by a frame only
// this request could have sent arriving too early; from then on times tell nothing and every try that
// timed out is owed a reply, two at the most.
class ReplyCollector {
public:
    static constexpr int kMaxFrameBytes = 512;
    // Late replies passed over at most: the third try of a request is always taken, so a request the
    // meter answers is never given up for them.
    static constexpr int kMostLateReplies = 2;

    // Waits for the reply to `expected`: a new request, or another try of the one before.
    // `alikeBefore`: a reply to the request before would pass the checks of a reply to this one.
    // `timing`: when this try went out; without it no frame is placed by its time.
    void start(const ExpectedReply& expected, bool alikeBefore, const std::optional<TryTiming>& timing = {}) {
        // A request just like one answered is a new request; one not answered gets another try.
        if (!expected.sameRequest(expected_) || taken_) {
            owedBefore_ = alikeBefore ? stillOwed() : QVector<qint64>();
            alikeBefore_ = alikeBefore;
            tries_.clear();
            timedOut_ = 0;
            taken_ = false;
            owedAfterTaken_.clear();
        }
        expected_ = expected;
        timing_ = timing;
        tries_.append(timing ? timing->sentAtMs : 0);
        if (tries_.size() > kMostLateReplies + 1)
            tries_.removeFirst();
        arrivals_.clear();
        frame_.clear();
        inFrame_ = false;
        foreign_ = false;
    }
    const ExpectedReply& expected() const { return expected_; }
    // A try of the request timed out: its reply may still come, late.
    void timedOut() { ++timedOut_; }
    // Forgets the requests before and what was learnt of the line (a new connection).
    void reset() { *this = ReplyCollector(); }

    // By when the bytes of the next input arrived; bytes after the last mark arrived by `readAtMs`.
    void arrived(const QVector<ArrivalMark>& marks, qint64 readAtMs) {
        arrivals_ = marks;
        readAtMs_ = readAtMs;
    }

    // Called for a good frame of `frameBytes` whose last byte stands `bytesAfter` bytes before the end
    // of the input: whether to pass it over as a reply to another request. Passing over a reply that
    // was this one's costs a time-out and a try; taking a late reply to another request would show
    // another register's value or confirm a write that was lost.
    bool passesOver(qsizetype frameBytes, qsizetype bytesAfter) {
        const std::optional<qint64> endedAt = arrivalOf(bytesAfter);
        const bool early =
            paced_ && endedAt && *endedAt < timing_->sentAtMs + timing_->leastReplyMs(frameBytes);
        if (early && timedOut_ == 0) {
            if (alikeBefore_) {
                if (!owedBefore_.isEmpty())
                    owedBefore_.removeFirst();
                return true;
            }
            // Nothing else could have sent it: the line is faster than its baud rate.
            paced_ = false;
        }
        if (!(early && timedOut_ > 0) && passesOverOwed(endedAt))
            return true;
        take(early, endedAt);
        return false;
    }

    // Binary framings keep the unjudged bytes here, `input` appended, and cut frames out of them
    // themselves.
    QByteArray& pending(const QByteArray& input) {
        inputBytes_ = input.size();
        frame_.append(input);
        return frame_;
    }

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
        inputBytes_ = input.size();
        for (qsizetype at = 0; at < input.size(); ++at) {
            const char byte = input[at];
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
                if (judged.verdict == Verdict::Good && passesOver(frame_.size(), input.size() - 1 - at))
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
    // When the byte `bytesAfter` bytes before the end of the input had arrived; nothing without times.
    std::optional<qint64> arrivalOf(qsizetype bytesAfter) const {
        if (!timing_)
            return std::nullopt;
        const qsizetype index = inputBytes_ - 1 - bytesAfter;
        for (const ArrivalMark& mark : arrivals_) {
            if (mark.bytes > index)
                return mark.atMs;
        }
        return readAtMs_;
    }

    // Passes over a frame while the request before still owes a reply that could be this one.
    bool passesOverOwed(const std::optional<qint64>& endedAt) {
        while (!owedBefore_.isEmpty()) {
            const bool canStillCome = !paced_ || !endedAt || *endedAt <= owedBefore_.first() + lateMs_;
            owedBefore_.removeFirst();
            if (canStillCome)
                return true;
        }
        return false;
    }

    // The frame answers this request: which of its tries still owe a reply.
    void take(bool early, const std::optional<qint64>& endedAt) {
        taken_ = true;
        owedAfterTaken_.clear();
        if (timedOut_ == 0)
            return;
        const qint64 firstTryAt = tries_.first();
        // A reply to the first try, the meter being late: every later try still owes one.
        const bool lateReply = !paced_ || !endedAt || early || *endedAt <= firstTryAt + lateMs_;
        if (early && endedAt)
            lateMs_ = qMax(lateMs_, *endedAt - firstTryAt);
        if (lateReply)
            owedAfterTaken_ = lastTries(tries_.mid(1));
    }

    // What the request ending owes the next: the tries after the one its reply answered, or, without
    // a reply, the tries that timed out.
    QVector<qint64> stillOwed() const {
        if (taken_)
            return owedAfterTaken_;
        return lastTries(tries_.mid(0, timedOut_));
    }

    static QVector<qint64> lastTries(const QVector<qint64>& tries) {
        return tries.mid(qMax<qsizetype>(0, tries.size() - kMostLateReplies));
    }

    ExpectedReply expected_;
    bool alikeBefore_ = false;
    QVector<qint64> owedBefore_;     // send times of the request before's tries that may still answer
    QVector<qint64> tries_;          // send times of this request's tries, the one on the line last
    int timedOut_ = 0;               // tries of the expected request that timed out
    bool taken_ = false;             // a reply to the expected request was taken
    QVector<qint64> owedAfterTaken_; // its tries that still owe a reply after the one taken
    std::optional<TryTiming> timing_;
    QVector<ArrivalMark> arrivals_;
    qint64 readAtMs_ = 0;
    qsizetype inputBytes_ = 0;
    bool paced_ = true;  // the line carries bytes no faster than its baud rate, as far as seen
    qint64 lateMs_ = -1; // the longest a late reply has been seen to take after its send; -1: none
    QByteArray frame_;
    bool inFrame_ = false;
    bool foreign_ = false;
};

} // namespace kq
