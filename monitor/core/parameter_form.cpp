/*
 * Base of the parameter dialogs' forms. It fixes the meter and station selected at construction,
 * reads display texts from the map grid, and refuses a write once the selection or the store has
 * moved on.
 */
#include "monitor/core/parameter_form.h"

#include "common/numbers.h"
#include "monitor/core/set_value_form.h"
#include "monitor/link/main_grids.h"

namespace kq {

ParameterForm::ParameterForm(int fieldCount, const ParameterStoreView& store, const KqState& state,
                             const GridData& map)
    : FormModel(fieldCount), store_(store), state_(state), map_(map), meter_(state.gSelMeter),
      station_(state.gStation) {}

QString ParameterForm::mapText(int reg) const {
    return map_.text(RegisterRow(reg), RegisterCol(reg));
}

double ParameterForm::mapNumber(int reg) const {
    return ReadNumber(mapText(reg));
}

std::optional<FormOutcome> ParameterForm::refuseBeforeWrite() const {
    // Both the current station and the store's station are compared with the station noted at
    // construction. A mismatch refuses with no field (-1) before the field limits are checked.
    if (state_.gStation != station_ || !store_.isFor(station_))
        return FormOutcome::refuse(-1, kMsgStoreChanged);
    return refuseOutsideLimits();
}

FormOutcome ParameterForm::refuseUnknownProtocol() const {
    return FormOutcome::refuse(-1, kMsgUnknownProtocol.arg(state_.gProtocol));
}

} // namespace kq
