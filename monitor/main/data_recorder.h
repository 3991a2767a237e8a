#pragma once

#include "monitor/link/kq_state.h"
#include "monitor/link/main_grids.h"
#include "monitor/main/tick_schedule.h"

#include <QDateTime>
#include <QObject>
#include <QString>

namespace kq {

// Appends one record per answering meter to its data file at the recording period, while recording is
// allowed in the settings, started by the operator and the port is open. The caller passes the time of
// each display-timer tick; the date, the time and the daily file's date of a record all come from it.
class DataRecorder : public QObject {
    Q_OBJECT
public:
    DataRecorder(KqState& state, const MainGrids& grids, QObject* parent = nullptr);

    // Port Open and Save Start: the next tick that records does so at once, and the period runs from there.
    void restartSchedule();

    // The recording step of one display-timer tick.
    void tick(const QDateTime& now, bool portOpen);

signals:
    // A period's records could not all be written; the text names the file and the reason.
    void recordFailed(const QString& message);
    // The first period written completely after a failure.
    void recordsResumed();

private:
    qint64 periodMs() const;
    // Writes the record of grid row `row` to `fileName`; returns the reason when it could not.
    QString WriteDataRecord(const QString& fileName, int row, const QDateTime& now);

    KqState& state_;
    const MainGrids& grids_;
    TickSchedule mLastSaveTime;
    bool failing_ = false;
};

} // namespace kq
