/*
 * Reads a cell's leading number leniently, rounds halves to even and clamps the result into int.
 */
#include "common/cell_number.h"

#include "common/numbers.h"

#include <algorithm>
#include <climits>

namespace kq {

int CellInteger(QStringView text) {
    return int(std::clamp<long long>(RoundHalfEven(ReadNumber(text)), INT_MIN, INT_MAX));
}

int CellInteger(const GridData& grid, int row, int col) {
    return CellInteger(grid.text(row, col));
}

} // namespace kq
