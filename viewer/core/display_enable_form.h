#pragma once

#include "common/grid_data.h"

namespace kq::viewer {

struct DisplayEnable;

// The Display Enable dialog's table: a copy of the display enable grid in which the user switches the
// PV, SV and MV cells of each row; the row enable cell (column 1) is hidden.
class DisplayEnableForm {
public:
    static constexpr int kFirstSeriesCol = 2;
    static constexpr int kCols = 4;

    explicit DisplayEnableForm(const DisplayEnable& current);

    GridData grid;

    int rows() const { return grid.maxRows(); }
    bool isShown(int row, int col) const;
    void setShown(int row, int col, bool shown);

    // Copies every cell into `target` and saves it; the cells are copied also when the save fails.
    bool accept(DisplayEnable& target, QString* error = nullptr) const;
};

} // namespace kq::viewer
