#pragma once

#include "monitor/link/protocols/framing.h"
#include "monitor/link/protocols/line_model.h"

#include <QByteArray>
#include <QVector>

#include <optional>

namespace kq {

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

// By when the bytes of one receive event's input had arrived: the first `bytes` by `atMs` (a receive
// event saw them waiting), each mark counting from the start of the input.
struct ArrivalMark {
    qsizetype bytes = 0;
    qint64 atMs = 0;
};

// The bytes of one reply as the receive events bring them; the protocol judges them. Frames from
// another station, with another command or function, or whose length does not fit the request are
// skipped unjudged. Once a frame is judged the rest of the input is not looked at. A good frame that
// another request could have sent is placed by the line model (see LineModel).
class ReplyCollector {
public:
    static constexpr int kMaxFrameBytes = 512;

    // Waits for the reply to `expected`: a new request, or another try of the one before. `alike`: whether
    // a good reply to one request would pass the checks of a reply to another. `timing`: when this try
    // went out; without it no frame is placed by its time. `timeoutMs`: how long the try is waited for.
    void start(const ExpectedReply& expected, const LineModel::Alike& alike,
               const std::optional<TryTiming>& timing = {}, qint64 timeoutMs = 0) {
        line_.sent(expected, alike, timing, timeoutMs);
        timing_ = timing;
        arrivals_.clear();
        frame_.clear();
        inFrame_ = false;
        foreign_ = false;
    }
    const ExpectedReply& expected() const { return line_.expected(); }
    // A try of the request timed out: its reply may still come, late.
    void timedOut() { line_.timedOut(); }
    // Forgets the requests before and what was learnt of the line (a new connection).
    void reset() { *this = ReplyCollector(); }
    const LineModel& line() const { return line_; }

    // By when the bytes of the next input arrived; bytes after the last mark arrived by `readAtMs`.
    void arrived(const QVector<ArrivalMark>& marks, qint64 readAtMs) {
        arrivals_ = marks;
        readAtMs_ = readAtMs;
    }

    // Called for a good frame whose last byte stands `bytesAfter` bytes before the end of the input:
    // whether to pass it over as a reply to another request.
    bool passesOver(const QByteArray& frame, qsizetype bytesAfter) {
        return line_.place(frame, arrivalOf(bytesAfter)) == LineModel::Owner::AnotherRequest;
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
                if (judged.verdict == Verdict::Good && passesOver(frame_, input.size() - 1 - at))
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

    LineModel line_;
    std::optional<TryTiming> timing_;
    QVector<ArrivalMark> arrivals_;
    qint64 readAtMs_ = 0;
    qsizetype inputBytes_ = 0;
    QByteArray frame_;
    bool inFrame_ = false;
    bool foreign_ = false;
};

} // namespace kq
