#include "monitor/link/protocols/line_model.h"

#include <algorithm>

namespace kq {

namespace {

template <typename List> void KeepNewest(List& owed, qsizetype most) {
    if (owed.size() > most)
        owed.remove(0, owed.size() - most);
}

} // namespace

bool LineModel::Try::owesReplyEndingAt(qint64 endMs, qsizetype bytes) const {
    if (!timing)
        return true;
    const qint64 sentAt = timing->sentAtMs;
    if (endMs < sentAt + timing->leastReplyMs(bytes))
        return false;
    return endMs <= owedUntilMs() && (!lateMs || endMs >= sentAt + *lateMs - kLatenessJitterMs);
}

qint64 LineModel::Try::owedUntilMs() const {
    return sentAtMs() + (lateMs ? *lateMs + kLatenessJitterMs : kUnknownLateTimeOuts * timeoutMs);
}

void LineModel::sent(const ExpectedReply& expected, const Alike& alike,
                     const std::optional<TryTiming>& timing, qint64 timeoutMs) {
    if (!expected.sameRequest(onLine_.request) || answered_)
        ++requestNo_;
    answered_ = false;
    alike_ = alike;
    onLine_ = Try{expected, requestNo_, timing, timeoutMs, false, std::nullopt};
    // A reply that can no longer come is owed no more.
    if (paced_ && timing) {
        QVector<Try>& owed = meters_[expected.station].owed;
        owed.erase(
            std::remove_if(owed.begin(), owed.end(),
                           [&](const Try& t) { return t.timing && t.owedUntilMs() < timing->sentAtMs; }),
            owed.end());
    }
}

void LineModel::timedOut() {
    Meter& meter = meters_[onLine_.request.station];
    owe(meter, onLine_);
}

void LineModel::owe(Meter& meter, Try owedTry) {
    owedTry.lateSeen = meter.late;
    owedTry.lateMs = meter.late ? meter.lateMs : std::nullopt;
    meter.owed.append(owedTry);
    KeepNewest(meter.owed, paced_ ? kMostOwed : kMostOwedUntimed);
}

void LineModel::answeredBy(Meter& meter, qsizetype done, const Try& owner, bool onLine,
                           const std::optional<qint64>& endMs) {
    // The meter answers in order: no try sent before the one answered will be answered now.
    meter.owed.remove(0, qMin(done, meter.owed.size()));
    const bool timed = paced_ && endMs && owner.timing;
    meter.lateMs = timed ? std::optional<qint64>(*endMs - owner.sentAtMs()) : std::nullopt;
    // Without times a reply shows the meter late when it answers a try that timed out.
    meter.late = timed ? *meter.lateMs > owner.timeoutMs : !onLine;
    if (!meter.late)
        return;
    // The tries still owed are answered as late as this one was.
    for (Try& t : meter.owed) {
        if (t.lateSeen)
            continue;
        t.lateSeen = true;
        t.lateMs = meter.lateMs;
    }
}

LineModel::Owner LineModel::place(const QByteArray& frame, const std::optional<qint64>& endedAt) {
    Meter& meter = meters_[onLine_.request.station];
    const bool write = onLine_.request.kind == RequestPlan::Write;
    for (;;) {
        const bool timed = paced_ && endedAt && onLine_.timing;
        qsizetype own = -1;
        qsizetype other = -1;
        for (qsizetype i = 0; i < meter.owed.size(); ++i) {
            const Try& t = meter.owed[i];
            const bool ownTry = t.requestNo == onLine_.requestNo;
            if (!ownTry && !(alike_ && alike_(t.request, onLine_.request)))
                continue;
            // A read suspects only a meter that a reply has shown late: a lost reply costs it one try.
            if (!ownTry && !write && !t.lateSeen)
                continue;
            if (timed && !t.owesReplyEndingAt(*endedAt, frame.size()))
                continue;
            qsizetype& first = ownTry ? own : other;
            if (first < 0)
                first = i;
        }
        const bool inTime =
            !timed || *endedAt >= onLine_.sentAtMs() + onLine_.timing->leastReplyMs(frame.size());
        // The last reply taken again: too early for anything owed or for this try, or a read's values
        // of other registers.
        const bool repeat =
            !meter.lastFrame.isEmpty() && frame == meter.lastFrame &&
            ((!inTime && own < 0) || (!write && !onLine_.request.sameRequest(meter.lastRequest)));
        if (other >= 0) {
            answeredBy(meter, other + 1, Try(meter.owed[other]), false, endedAt);
            return Owner::AnotherRequest;
        }
        if (repeat)
            return Owner::AnotherRequest;
        if (own < 0 && !inTime) {
            // Nothing else could have sent it: the line carries bytes faster than its baud rate.
            paced_ = false;
            for (Meter& each : meters_)
                KeepNewest(each.owed, kMostOwedUntimed);
            continue;
        }
        if (own >= 0) {
            // Taken as the earliest try it can answer: the tries after that one may still be answered.
            const Try owner = meter.owed[own];
            answeredBy(meter, own + 1, owner, false, endedAt);
            owe(meter, onLine_);
        } else {
            answeredBy(meter, meter.owed.size(), onLine_, true, endedAt);
        }
        answered_ = true;
        meter.lastFrame = frame;
        meter.lastRequest = onLine_.request;
        return Owner::ThisRequest;
    }
}

} // namespace kq
