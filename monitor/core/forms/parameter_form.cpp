/*
 * Base for the parameter map's dialogs. It records the selected meter and station at construction,
 * reads register text and values from the store view as the map would show them, and gives accept
 * in each subclass its shared checks: selection or store changed, fields outside their limits, and
 * protocol lookup.
 */
#include "monitor/core/forms/parameter_form.h"

#include "monitor/core/forms/map_display.h"
#include "monitor/link/protocols/protocol_list.h"

namespace kq {

ParameterForm::ParameterForm(int fieldCount, const ParameterStoreView& store, const KqState& state)
    : FormModel(fieldCount), store_(store), state_(state), meter_(state.gSelMeter), station_(state.gStation) {
}

QString ParameterForm::storeText(int reg) const {
    return MapCellText(reg, store_, QString());
}

double ParameterForm::storeNumber(int reg) const {
    return MapValue(reg, store_);
}

// Refuses when the selected station has changed since opening, or when the store no longer holds
// this station.
std::optional<FormOutcome> ParameterForm::refuseStoreChanged() const {
    if (state_.gStation != station_ || !store_.isFor(station_))
        return FormOutcome::refuse(-1, kMsgStoreChanged);
    return std::nullopt;
}

std::optional<FormOutcome> ParameterForm::refuseBeforeWrite() const {
    if (const auto refused = refuseStoreChanged())
        return refused;
    return refuseOutsideLimits();
}

const Protocol* ParameterForm::protocol() const {
    return ProtocolOf(state_);
}

bool ParameterForm::writesRegisterLists() const {
    const Protocol* inUse = protocol();
    // No protocol found counts as not writing lists.
    return inUse && inUse->access() == RegisterAccess::Lists;
}

FormOutcome ParameterForm::refuseUnknownProtocol() const {
    return FormOutcome::refuse(-1, kMsgUnknownProtocol.arg(state_.commSettings.protocol));
}

} // namespace kq
