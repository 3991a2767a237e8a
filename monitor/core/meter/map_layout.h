#pragma once

namespace kq {

// The cell layout of the parameter map and the parameter store: one pair of columns per hundred
// registers (mnemonic, then value), one row per register of the hundred, below the header rows.
constexpr int kMapGroups = 7;
constexpr int kMapRows = 38;
constexpr int kMapCols = 2 * kMapGroups;

// The value cell of register `reg`.
constexpr int RegisterRow(int reg) {
    return reg % 100 + 1;
}
constexpr int RegisterCol(int reg) {
    return 2 * (reg / 100 + 1);
}

// The register of a map or store cell, either column of a pair; -1 outside the data cells.
constexpr int RegisterAtCell(int col, int row) {
    if (col < 1 || col > kMapCols || row < 1 || row > kMapRows)
        return -1;
    return (col - 1) / 2 * 100 + row - 1;
}

} // namespace kq
