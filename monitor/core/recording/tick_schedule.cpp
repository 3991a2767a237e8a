/*
 * Keeps one schedule point and, at each display tick, either resets it to now or moves it one
 * period on.
 */
#include "monitor/core/recording/tick_schedule.h"

namespace kq {

bool TickSchedule::due(const QDateTime& now, qint64 periodMs) {
    const bool startAgain = !point_.isValid() || now < point_ || point_.msecsTo(now) >= 2 * periodMs;
    if (startAgain) {
        point_ = now;
        return true;
    }
    if (point_.msecsTo(now) < periodMs)
        return false;
    // Adding the period to the old point, rather than taking now, lets a late tick be made up at
    // the next.
    point_ = point_.addMSecs(periodMs);
    return true;
}

} // namespace kq
