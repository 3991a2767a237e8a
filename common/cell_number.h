#pragma once

#include "common/grid_data.h"

#include <QStringView>

namespace kq {

// The whole number a grid cell or a field text stands for: its leading number read leniently ("."
// as decimal point, empty or non-numeric text = 0), made whole with halves to the even integer and
// held to the int range so that no caller has to think about overflow.
int CellInteger(QStringView text);
int CellInteger(const GridData& grid, int row, int col);

} // namespace kq
