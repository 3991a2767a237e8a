#pragma once

#include "common/grid_data.h"
#include "monitor/core/meter/parameter_store_view.h"

#include <QString>

namespace kq {

// The parameter map's text for register `reg` by its display rule, from what the store holds now.
// `previous` is the map cell's current text, which a rule that writes nothing keeps.
QString MapCellText(int reg, const ParameterStoreView& store, const QString& previous);

// The value register `reg` stands for as the map shows it, as a number: scaled by the input range
// (FR-H, FR-L) or the meter's decimals.
double MapValue(int reg, const ParameterStoreView& store);

// Rewrites every value cell of the parameter map from the store, in place; mnemonic columns and
// header rows are left alone.
void RefreshMap(const ParameterStoreView& store, GridData& map);

// The fore colour of value cells that may not hold what the meter does (after a write that was not
// confirmed), a Windows colour.
constexpr quint32 kMapNotCurrentColour = 0x808080;
// Shows every value cell of the map as current (the view's colour) or not current (grey).
void ShowMapCurrent(GridData& map, bool current);

} // namespace kq
