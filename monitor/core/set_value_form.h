#pragma once

#include "common/grid_data.h"
#include "monitor/core/form_model.h"
#include "monitor/core/parameter_store_view.h"
#include "monitor/core/set_point_values.h"

namespace kq {

inline const QString kMsgStoreChanged = QStringLiteral(
    "The parameters of this meter are no longer in the store. Close the dialog and try again.");

// The set value dialog of the parameter map (frmKQ_P_SV): SVNO and SV1 to SV3 of the selected meter,
// shown as the map shows them, limited and scaled by the store, written with ReqWriteSvParam.
class SetValueForm : public FormModel {
public:
    // For the meter selected now; the map opens this form only while the store holds its read.
    SetValueForm(const ParameterStoreView& store, const KqState& state);

    // Field texts: the map's texts of registers 300 to 303.
    void load(const GridData& map);

    std::optional<FieldLimits> limits(int field) const override;
    FormOutcome accept() const override;

    int meter() const { return meter_; }

private:
    ParameterStoreView store_;
    const KqState& state_;
    int meter_;
    int station_;
};

} // namespace kq
