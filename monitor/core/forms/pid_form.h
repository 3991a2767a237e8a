#pragma once

#include "monitor/core/forms/parameter_form.h"
#include "monitor/core/meter/pid_fields.h"

namespace kq {

// The PID dialog of the parameter map (frmKQ_P_PID): ARW with its AUTO box and the three PID groups
// of the selected meter, shown as the map shows them, written with ReqWritePid. Fields are numbered
// as in pid_fields.h.
class PidForm : public ParameterForm {
public:
    // For the meter selected now; the map opens this form only while the store holds its read.
    PidForm(const ParameterStoreView& store, const KqState& state);

    // Field texts, AUTO, OUT and ZONE as the store stands at opening.
    void load() override;

    // chbAUTO: checked means ARW = 0 (automatic); its box shows "0.0" and is closed, unchecking
    // opens it at "50.0".
    bool isAuto() const { return auto_; }
    void setAuto(bool checked);

    bool isEnabled(int field) const override;
    std::optional<FieldLimits> limits(int field) const override;
    QString fieldName(int field) const override;
    FormOutcome accept() const override;

private:
    int out_ = 0;
    int zone_ = 0;
    bool auto_ = true;
};

} // namespace kq
