/*
 * Answers the parameter screens from the meter model's stored registers and the shared state,
 * reading both again at every call rather than caching them.
 */
#include "monitor/core/meter/parameter_store_view.h"

#include "monitor/core/meter/decimal_places.h"

namespace kq {

std::optional<int> ParameterStoreView::value(int reg) const {
    return meters_.storeValue(reg);
}

QString ParameterStoreView::text(int reg) const {
    const std::optional<int> stored = value(reg);
    return stored ? QString::number(*stored) : QString();
}

int ParameterStoreView::raw(int reg) const {
    return value(reg).value_or(0);
}

// An INP, UNIT or DP-P that no read covered goes into GetDecimalPlaces as 0.
int ParameterStoreView::decimals() const {
    return GetDecimalPlaces(raw(RegInp), raw(RegUnit), raw(RegDpP));
}

bool ParameterStoreView::isNewModel() const {
    return meters_.identity(state_.gSelMeter).isNew;
}

} // namespace kq
