/*
 * Builds the write of the alarm type picker. The stored type is read once, at construction. A pick
 * equal to it gives no request; any other pick gives a one-register list write for the meter
 * selected at opening.
 */
#include "monitor/core/forms/alarm_code_picker.h"

#include "monitor/link/request_builders.h"

namespace kq {

namespace {

// A1TY for alarm 1, A2TY (the next register) for alarm 2.
int AlarmTypeRegister(int alarmNo) {
    // Example: alarm 2 gives RegA1Ty + 1.
    return RegA1Ty + alarmNo - 1;
}

} // namespace

AlarmCodePicker::AlarmCodePicker(const ParameterStoreView& store, const KqState& state, int alarmNo)
    : alarmNo_(alarmNo), meter_(state.gSelMeter), mCurAlarmCode_(store.value(AlarmTypeRegister(alarmNo))) {}

QString AlarmCodePicker::caption() const {
    return QStringLiteral("Alarm Code Setting (A%1TY)").arg(alarmNo_);
}

std::optional<PostedRequest> AlarmCodePicker::pick(int code) const {
    // Before a read the stored type is empty, so every pick is written.
    if (mCurAlarmCode_ == code)
        return std::nullopt;
    return RegisterListWrite({AlarmTypeRegister(alarmNo_)}, {code}, meter_);
}

} // namespace kq
