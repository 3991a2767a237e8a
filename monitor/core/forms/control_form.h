#pragma once

#include "monitor/core/forms/parameter_form.h"
#include "monitor/link/control_registers.h"

namespace kq {

// The control settings dialog of the parameter map (frmKQ_P_Control): ZONE, FUZY, DIS, ALPHA, the
// ramp rates UP.RT and DN.RT and their time unit RTMU. ZONE and FUZY exist only for an output type
// other than 0. Its fields are the ControlField numbers; their names, kinds and registers come from the
// control field table. Written with ReqWriteList under a protocol that writes register lists, else in the
// blocks ReqWriteControl or ReqWriteControlNoZone fix.
class ControlForm : public ParameterForm {
public:
    // For the meter selected now; the map opens this form only while the store holds its read.
    // ZONE and FUZY are enabled by the output type the store holds now.
    ControlForm(const ParameterStoreView& store, const KqState& state);

    // Field texts: registers 102, 103 and 106 to 110 (disabled fields too).
    void load() override;

    bool isEnabled(int field) const override;
    std::optional<FieldLimits> limits(int field) const override;
    QString fieldName(int field) const override;
    FormOutcome accept() const override;

private:
    bool zoneEnabled_;
};

} // namespace kq
