#include "monitor/core/meter/parameter_store_view.h"

#include "common/cell_number.h"
#include "monitor/link/mdl_kq.h"

namespace kq {

QString ParameterStoreView::text(int reg) const {
    return grids_.sprdMap.text(RegisterRow(reg), RegisterCol(reg));
}

int ParameterStoreView::raw(int reg) const {
    return CellInteger(text(reg));
}

int ParameterStoreView::decimals() const {
    return GetDecimalPlaces(raw(RegInp), raw(RegUnit), raw(RegDpP));
}

bool ParameterStoreView::isNewModel() const {
    return grids_.sprdStatus.text(state_.gSelMeter + 1, StatusNewOld) == QLatin1String("New");
}

} // namespace kq
