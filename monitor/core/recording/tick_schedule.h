#pragma once

#include <QDateTime>

namespace kq {

// Decides at which display-timer ticks a periodic job (a trend sample, a recording) is due.
// The schedule point advances by exactly one period per job, so a tick that comes a little late is
// made up at the next one. A schedule that has fallen two or more periods behind (recording paused,
// settings switched back on, the clock jumped ahead) or that lies ahead of now (the clock went back)
// starts again from now with one job at once, instead of catching up in a burst.
class TickSchedule {
public:
    // The next call of due() answers true and starts the schedule from its time.
    void restart() { point_ = QDateTime(); }

    // Whether the job is due at `now`; moves the schedule point when it is.
    bool due(const QDateTime& now, qint64 periodMs);

private:
    QDateTime point_;
};

} // namespace kq
