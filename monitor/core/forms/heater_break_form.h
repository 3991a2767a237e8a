#pragma once

#include "monitor/core/forms/parameter_form.h"

namespace kq {

// The fields of the heater break alarm dialog: the heater current (400) and its hysteresis (401).
enum HeaterBreakField : int { HbaCurrent, HbaHysteresis, HbaFieldCount };

// The heater break alarm dialog (frmKQ_P_HBA): two unscaled fields from 0 to 50, written with
// ReqWriteHba under every protocol.
class HeaterBreakForm : public ParameterForm {
public:
    HeaterBreakForm(const ParameterStoreView& store, const KqState& state);

    // Form_Load: the texts of registers 400 and 401.
    void load() override;

    std::optional<FieldLimits> limits(int field) const override;
    FormOutcome accept() const override;
    QString fieldName(int field) const override;
};

} // namespace kq
