#pragma once

#include "monitor/core/forms/parameter_form.h"
#include "monitor/core/forms/set_point_values.h"

namespace kq {

// The set value dialog of the parameter map (frmKQ_P_SV): SVNO and SV1 to SV3 of the selected meter,
// shown as the map shows them, limited and scaled by the store, written with ReqWriteSvParam.
class SetValueForm : public ParameterForm {
public:
    // For the meter selected now; the map opens this form only while the store holds its read.
    SetValueForm(const ParameterStoreView& store, const KqState& state);

    // Field texts: registers 300 to 303.
    void load() override;

    std::optional<FieldLimits> limits(int field) const override;
    FormOutcome accept() const override;
};

} // namespace kq
