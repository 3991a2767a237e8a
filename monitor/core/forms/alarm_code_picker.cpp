#include "monitor/core/forms/alarm_code_picker.h"

#include "monitor/link/request_builders.h"

namespace kq {

namespace {

constexpr int kRegBeforeAlarmTypes = 409;

} // namespace

AlarmCodePicker::AlarmCodePicker(const ParameterStoreView& store, const KqState& state, int alarmNo)
    : alarmNo_(alarmNo), meter_(state.gSelMeter),
      mCurAlarmCode_(store.value(kRegBeforeAlarmTypes + alarmNo)) {}

QString AlarmCodePicker::caption() const {
    return QStringLiteral("Alarm Code Setting (A%1TY)").arg(alarmNo_);
}

std::optional<PostedRequest> AlarmCodePicker::pick(int code) const {
    if (mCurAlarmCode_ == code)
        return std::nullopt;
    return RegisterListWrite({kRegBeforeAlarmTypes + alarmNo_}, {code}, meter_);
}

} // namespace kq
