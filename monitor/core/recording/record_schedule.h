#pragma once

#include <QDateTime>

#include <optional>

namespace kq {

// When the recorder writes, and the time each record carries. Records fall on whole periods of the
// local day (each whole second, each whole minute, each fifth minute from midnight ...) and carry the
// period's own time, so at a one-second period every second gets one record, none twice and none
// skipped, however the ticks that write them jitter. After a restart the first record comes at once
// with its whole second; the whole periods follow. A tick that comes late makes up the period it
// missed; a schedule that has fallen two or more periods behind, whose period has changed or whose
// clock went back starts again instead of catching up in a burst.
class RecordSchedule {
public:
    // The next call of due() starts the schedule again.
    void restart() { next_ = QDateTime(); }

    // The time of the record due at `now`, if one is; the schedule then moves on by one period.
    std::optional<QDateTime> due(const QDateTime& now, qint64 periodMs);

    // Milliseconds from `now` to the next schedule point, 0 when it has passed; nothing while the
    // schedule is not running.
    std::optional<qint64> msToNext(const QDateTime& now) const;

private:
    QDateTime next_;
    QDateTime last_;
    qint64 periodMs_ = 0;
};

} // namespace kq
