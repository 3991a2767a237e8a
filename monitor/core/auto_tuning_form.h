#pragma once

#include "common/grid_data.h"
#include "monitor/core/form_model.h"

namespace kq {

// The auto-tuning dialog of the parameter map (frmKQ_P_AT): the mode AT.M and the start code AT of
// the selected meter, chosen from their lists, written with ReqWriteAutoTuning.
class AutoTuningForm : public FormModel {
public:
    enum Field : int { AtMode, AtStart, FieldCount };

    explicit AutoTuningForm(const KqState& state);

    // Field texts: the map's texts of registers 305 and 306.
    void load(const GridData& map);

    QString fieldName(int field) const override;
    FormOutcome accept() const override;

private:
    int meter_;
};

} // namespace kq
