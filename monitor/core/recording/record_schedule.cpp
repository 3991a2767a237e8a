#include "monitor/core/recording/record_schedule.h"

namespace kq {

namespace {

constexpr qint64 kDayMs = 24 * 60 * 60 * 1000;

// The first whole period of the local day after `time`; a day's last period ends at midnight.
QDateTime NextPoint(const QDateTime& time, qint64 periodMs) {
    const qint64 ms = time.time().msecsSinceStartOfDay();
    const qint64 next = (ms / periodMs + 1) * periodMs;
    if (next >= kDayMs)
        return QDateTime(time.date().addDays(1), QTime(0, 0));
    return QDateTime(time.date(), QTime::fromMSecsSinceStartOfDay(int(next)));
}

QDateTime WholeSecond(const QDateTime& time) {
    return time.addMSecs(-time.time().msec());
}

} // namespace

std::optional<QDateTime> RecordSchedule::due(const QDateTime& now, qint64 periodMs) {
    const bool clockWentBack = last_.isValid() && now < last_;
    const bool startAgain =
        !next_.isValid() || periodMs != periodMs_ || clockWentBack || next_.msecsTo(now) >= 2 * periodMs;
    if (startAgain) {
        periodMs_ = periodMs;
        const QDateTime stamp = WholeSecond(now);
        // A restart within the second of the last record waits for the next period instead of
        // repeating that second.
        if (!clockWentBack && last_.isValid() && stamp <= last_) {
            next_ = NextPoint(last_, periodMs);
            return std::nullopt;
        }
        last_ = stamp;
        next_ = NextPoint(stamp, periodMs);
        return stamp;
    }
    if (now < next_)
        return std::nullopt;
    last_ = next_;
    next_ = NextPoint(next_, periodMs);
    return last_;
}

std::optional<qint64> RecordSchedule::msToNext(const QDateTime& now) const {
    if (!next_.isValid())
        return std::nullopt;
    return qMax<qint64>(0, now.msecsTo(next_));
}

} // namespace kq
