/*
 * Records meter values on a fixed period. Each tick checks the settings switch and the operator's
 * start, asks RecordSchedule whether a period is due, and, with the port open, appends one record
 * per answering meter to a file named from the period's stamp. Failures are counted per file in
 * lost_ until acknowledgeLostRecords(). failing_ remembers a failed period, so recordsResumed is
 * sent only once, at the first clean period that writes something.
 */
#include "monitor/core/recording/data_recorder.h"

#include "common/data_file_format.h"
#include "monitor/core/meter/meter_readout.h"
#include "monitor/core/recording/data_file.h"

namespace kq {

DataRecorder::DataRecorder(KqState& state, const MeterModel& meters, const QString& programFolder,
                           QObject* parent)
    : QObject(parent), state_(state), meters_(meters), programFolder_(programFolder) {}

void DataRecorder::restartSchedule() {
    mLastSaveTime.restart();
}

qint64 DataRecorder::periodMs() const {
    // A zero or negative interval would record at every tick.
    const qint64 interval = qMax(1, state_.saveSettings.interval);
    // Any unit other than "min" counts as seconds; for example, 5 with "min" gives 300000 ms.
    const qint64 unitMs = state_.saveSettings.unit == QLatin1String("min") ? 60000 : 1000;
    return interval * unitMs;
}

int DataRecorder::nextTickDelayMs(const QDateTime& now) const {
    const std::optional<qint64> toNext = mLastSaveTime.msToNext(now);
    if (!toNext)
        return kIdleTickMs;
    if (*toNext == 0)
        return 0;
    // For example, 180 ms to the next period gives a 200 ms delay, while 2000 ms is capped at 500.
    return int(qMin<qint64>(*toNext + kTickMarginMs, kIdleTickMs));
}

void DataRecorder::tick(const QDateTime& now, bool portOpen) {
    if (state_.saveSettings.enable != QLatin1String("Yes") || !state_.gDSaveRunning)
        return;
    // The schedule moves on even while the port is closed.
    const std::optional<QDateTime> stamp = mLastSaveTime.due(now, periodMs());
    if (!stamp || !portOpen)
        return;

    const QString folder = DataFolderPath(state_.saveSettings.folder, programFolder_);
    QString failure = DataTargetProblem(folder, state_.saveSettings.fileName);
    // Without a usable target no meter is written; otherwise one meter's failure does not hold up the others.
    const bool targetUsable = failure.isEmpty();
    bool wrote = false;
    // Clamped so that gMeterNo[i] stays in range even when gMeterLast runs past the list.
    const int last = qMin(state_.gMeterLast, int(state_.gMeterNo.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        const MeterReadout meter = ReadMeter(meters_, i);
        if (!meter.answers)
            continue;
        const QString fileName =
            DataFileName(state_.saveSettings.fileName, state_.gMeterNo[i], state_.saveSettings.daily,
                         state_.saveSettings.dayHour, state_.saveSettings.dayMinute, *stamp);
        const QString reason =
            targetUsable ? WriteDataRecord(folder + u'/' + fileName, meter, *stamp) : failure;
        if (reason.isEmpty()) {
            wrote = true;
            continue;
        }
        // Losses are keyed by file name, not path, so each day's daily file is counted on its own.
        ++lost_[fileName];
        // Only the first reason of the period is kept for the message.
        if (failure.isEmpty())
            failure = reason;
    }

    if (!failure.isEmpty()) {
        failing_ = true;
        emit recordFailed(QStringLiteral("Data not saved: %1.%2").arg(failure, lostRecordsText()));
    } else if (wrote && failing_) {
        failing_ = false;
        emit recordsResumed(
            lost_.empty() ? QString()
                          : QStringLiteral("Data saving resumed.%1 Click to clear.").arg(lostRecordsText()));
    }
}

void DataRecorder::acknowledgeLostRecords() {
    lost_.clear();
}

QString DataRecorder::lostRecordsText() const {
    QStringList files;
    for (const auto& [fileName, count] : lost_)
        files << QStringLiteral("%1 %2").arg(fileName).arg(count);
    // For example, two lost records in KQ_01.KQD give " Records lost: KQ_01.KQD 2.".
    return files.isEmpty() ? QString()
                           : QStringLiteral(" Records lost: %1.").arg(files.join(QLatin1String(", ")));
}

QString DataRecorder::WriteDataRecord(const QString& fileName, const MeterReadout& meter,
                                      const QDateTime& time) {
    // Only the decimals, SV, PV and the two outputs go into a record.
    RecordValues values;
    values.decimals = meter.decimals;
    values.sv = meter.sv;
    values.pv = meter.pv;
    values.out1 = meter.out1;
    values.out2 = meter.out2;
    QString error;
    if (AppendRecord(fileName, DataRecordLine(time, values), &error))
        return QString();
    return error;
}

} // namespace kq
