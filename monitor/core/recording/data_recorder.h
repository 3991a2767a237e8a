#pragma once

#include "monitor/core/meter/meter_model.h"
#include "monitor/core/recording/record_schedule.h"
#include "monitor/link/kq_state.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <map>

namespace kq {

struct MeterReadout;

// Appends one record per answering meter to its data file at the recording period, while recording is
// allowed in the settings, started by the operator and the port is open. A meter is recorded only once
// its values have been read since the port was opened. Records fall on whole periods and carry the
// period's time (RecordSchedule); the caller ticks the recorder when nextTickDelayMs() says, and the
// date, the time and the daily file's date of a record all come from the record's period.
class DataRecorder : public QObject {
    Q_OBJECT
public:
    // A relative data folder is taken below `programFolder`.
    DataRecorder(KqState& state, const MeterModel& meters, const QString& programFolder,
                 QObject* parent = nullptr);

    // Port Open and Save Start: the next tick that records does so at once, and the period runs from there.
    void restartSchedule();

    // The recording step of one tick at `now`.
    void tick(const QDateTime& now, bool portOpen);

    // How long after `now` the next tick should come: just past the next period, and at most
    // kIdleTickMs, so that a change of the settings or of the switches is taken up soon.
    int nextTickDelayMs(const QDateTime& now) const;

    // The operator has seen the notice of lost records: counting starts again from none.
    void acknowledgeLostRecords();

    static constexpr int kIdleTickMs = 500;
    // Past the period, so that a tick armed at its start finds it due.
    static constexpr int kTickMarginMs = 20;

signals:
    // A period's records could not all be written. The text gives the first failure's reason and
    // every file that lost records since the operator last acknowledged, with how many each.
    void recordFailed(const QString& message);
    // The first period written completely after a failure. The text still tells which files lost how
    // many records, so that the gap is not forgotten; empty when the operator has already seen them all.
    void recordsResumed(const QString& message);

private:
    qint64 periodMs() const;
    // " Records lost: KQ_01.KQD 10, KQ_03.KQD 10." or an empty text.
    QString lostRecordsText() const;
    // Writes the record of `meter` to `fileName`, stamped `time`; returns the reason when it could not.
    QString WriteDataRecord(const QString& fileName, const MeterReadout& meter, const QDateTime& time);

    KqState& state_;
    const MeterModel& meters_;
    QString programFolder_;
    RecordSchedule mLastSaveTime;
    bool failing_ = false;
    std::map<QString, int> lost_; // data file name -> records lost since the operator last acknowledged
};

} // namespace kq
