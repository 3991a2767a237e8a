#pragma once

#include "monitor/core/meter/parameter_store_view.h"

#include <optional>

namespace kq {

// The alarm type picker (frmKQ_AlarmCode) of alarm 1 (A1TY, register 410) or 2 (A2TY, 411): one pick
// writes the type when it differs from the stored one, with ReqWriteList under every protocol.
class AlarmCodePicker {
public:
    // Form_Load: `alarmNo` is the alarm the map's click chose (gAlarmNo).
    AlarmCodePicker(const ParameterStoreView& store, const KqState& state, int alarmNo);

    int alarmNo() const { return alarmNo_; }
    // "Alarm Code Setting (A1TY)" or "Alarm Code Setting (A2TY)".
    QString caption() const;
    // The write of a picked type; none when the type is already stored.
    std::optional<PostedRequest> pick(int code) const;

private:
    int alarmNo_;
    int meter_;
    std::optional<int> mCurAlarmCode_; // the stored type; none before a read
};

} // namespace kq
