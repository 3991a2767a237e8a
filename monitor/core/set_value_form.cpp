/*
 * Backs the set value dialog. It loads the SVNO and SV1 to SV3 texts from the map, limits SV1 to
 * SV3 from the store's raw values, and on accept writes them to the meter and station taken when
 * the form was built.
 */
#include "monitor/core/set_value_form.h"

#include "monitor/link/main_grids.h"
#include "monitor/link/request_codes.h"

namespace kq {

SetValueForm::SetValueForm(const ParameterStoreView& store, const KqState& state)
    : FormModel(SpFieldCount), store_(store), state_(state), meter_(state.gSelMeter),
      station_(state.gStation) {}

void SetValueForm::load(const GridData& map) {
    // Each field's register is RegSvNo plus the field's index, so the fields must stay in the
    // registers' order.
    for (int field = SpSvNo; field < SpFieldCount; ++field) {
        const int reg = RegSvNo + field;
        setText(field, map.text(RegisterRow(reg), RegisterCol(reg)));
    }
}

std::optional<FieldLimits> SetValueForm::limits(int field) const {
    // SVNO gets no limits; only SV1 to SV3 are bounded.
    if (field < SpSv1 || field > SpSv3)
        return std::nullopt;
    // Limits come from the store's raw values of RegInp, RegFrH, RegFrL, RegSlH and RegSlL and its
    // decimals.
    return SetValueRange(store_.raw(RegInp), store_.raw(RegFrH), store_.raw(RegFrL), store_.raw(RegSlH),
                         store_.raw(RegSlL), store_.decimals());
}

FormOutcome SetValueForm::accept() const {
    // Another meter selected meanwhile would receive this meter's values, scaled by its decimals.
    if (state_.gStation != station_ || !store_.isFor(station_))
        return FormOutcome::refuse(-1, kMsgStoreChanged);
    // The values are scaled by the store's decimals and sent to the meter captured at
    // construction.
    return SetPointOutcome(texts(), store_.decimals(), ReqWriteSvParam, meter_);
}

} // namespace kq
