#pragma once

#include "monitor/link/request_plan.h"
#include "monitor/link/serial_port.h"

#include <QByteArray>
#include <QHash>
#include <QVector>

#include <functional>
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

// A small model of the line that says which request a good reply answers when the replies of two
// requests look alike (the meters carry no request number). It rests on what a meter does:
// - it answers the requests it gets one at a time, in the order they came (a reply taken as one try's
//   means that every try before it will never be answered);
// - a reply cannot end before the request and the reply have crossed the line;
// - a meter that has answered late goes on answering about as late (within kLatenessJitterMs) until a
//   reply shows it answering in time again: what is learnt of its lateness is that meter's and ends
//   with the episode.
// A try that timed out is owed a reply while one can still come: around its send plus the meter's
// lateness when a reply has shown the meter late, otherwise until three time-outs after its send.
// A good reply that one of those could have sent is passed over as another request's: a write is
// never confirmed by it. A read passes over only replies owed by a meter that a reply has shown late,
// so that a lost reply costs a read one time-out and one try. A read's reply that repeats, byte for
// byte, the last reply taken from its meter for other registers is a repeat on the line and passed
// over too.
// On a line that carries bytes faster than its baud rate (a pseudo-terminal) times tell nothing: a
// frame only this request could have sent arriving too early shows it. From then on every owed try of
// the meter counts, the two newest at the most.
class LineModel {
public:
    using Alike = std::function<bool(const ExpectedReply& a, const ExpectedReply& b)>;

    static constexpr qint64 kLatenessJitterMs = 100;
    static constexpr int kUnknownLateTimeOuts = 3;
    static constexpr int kMostOwedUntimed = 2;
    static constexpr int kMostOwed = 8;

    enum class Owner { ThisRequest, AnotherRequest };

    // A try of `expected` goes out, waited for `timeoutMs`: another try of the request on the line when
    // it is that request and no reply to it was taken, otherwise a new request. `alike` tells whether a
    // good reply to one request would pass the checks of a reply to the other. Without `timing` no
    // frame is placed by its time.
    void sent(const ExpectedReply& expected, const Alike& alike, const std::optional<TryTiming>& timing,
              qint64 timeoutMs);
    // The try on the line timed out: its reply may still come, late.
    void timedOut();
    // A good frame that passes every check of a reply to the request on the line ended at `endedAt`
    // (nothing: not known): whose it is. Taking it answers the request on the line.
    Owner place(const QByteArray& frame, const std::optional<qint64>& endedAt);
    // Forgets every request and what was learnt of the line (a new connection).
    void reset() { *this = LineModel(); }

    const ExpectedReply& expected() const { return onLine_.request; }
    // The line carries bytes no faster than its baud rate, as far as seen.
    bool paced() const { return paced_; }

private:
    struct Try {
        ExpectedReply request;
        int requestNo = 0;
        std::optional<TryTiming> timing;
        qint64 timeoutMs = 0;
        // A reply has shown the meter late since this try went out; with times, this late after the
        // send.
        bool lateSeen = false;
        std::optional<qint64> lateMs;

        qint64 sentAtMs() const { return timing ? timing->sentAtMs : 0; }
        // Whether a reply of `bytes` ending at `endMs` can be this try's, owed since it timed out.
        bool owesReplyEndingAt(qint64 endMs, qsizetype bytes) const;
        // When a reply owed to it can come no more.
        qint64 owedUntilMs() const;
    };
    struct Meter {
        QVector<Try> owed; // in the order sent
        bool late = false; // the last reply placed came after its try's time-out
        std::optional<qint64> lateMs;
        QByteArray lastFrame; // the last reply taken, and the request it answered
        ExpectedReply lastRequest;
    };

    // `owedTry` may still be answered, as late as the meter's last reply.
    void owe(Meter& meter, Try owedTry);
    // The reply ending at `endMs` answered `owner` (`onLine`: the try on the line), and the first `done`
    // tries owed before it are done with; what it shows of the meter's lateness holds from now on.
    void answeredBy(Meter& meter, qsizetype done, const Try& owner, bool onLine,
                    const std::optional<qint64>& endMs);

    Try onLine_;
    bool answered_ = false; // a reply to the request on the line was taken
    int requestNo_ = 0;
    Alike alike_;
    QHash<int, Meter> meters_; // by station
    bool paced_ = true;
};

} // namespace kq
