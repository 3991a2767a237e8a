#pragma once

#include "monitor/core/forms/parameter_form.h"

namespace kq {

// The auto-tuning dialog of the parameter map (frmKQ_P_AT): the mode AT.M and the start code AT of
// the selected meter, chosen from their lists, written with ReqWriteAutoTuning.
class AutoTuningForm : public ParameterForm {
public:
    enum Field : int { AtMode, AtStart, FieldCount };

    AutoTuningForm(const ParameterStoreView& store, const KqState& state);

    // Field texts: registers 305 and 306.
    void load() override;

    QString fieldName(int field) const override;
    FormOutcome accept() const override;
};

} // namespace kq
