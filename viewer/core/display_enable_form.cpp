/*
 * The Display Enable dialog works on a copy of the saved grid and writes it back on accept; cells
 * hold "1" or "0" and are read as numbers, so any positive value shows its series.
 */
#include "viewer/core/display_enable_form.h"

#include "common/numbers.h"
#include "viewer/core/viewer_settings.h"

namespace kq::viewer {

namespace {

void CopyCells(const GridData& from, GridData& to) {
    // The row count comes from the source, and all four columns are copied, the hidden enable
    // column included.
    to.setMaxRows(from.maxRows());
    for (int row = 1; row <= from.maxRows(); ++row) {
        for (int col = 1; col <= DisplayEnableForm::kCols; ++col)
            to.setText(row, col, from.text(row, col));
    }
}

} // namespace

DisplayEnableForm::DisplayEnableForm(const DisplayEnable& current) : grid(0, kCols) {
    const char* heads[kCols] = {"CH", "PV", "SV", "MV"};
    for (int col = 1; col <= kCols; ++col)
        grid.setHeaderText(0, col, QLatin1String(heads[col - 1]));
    // The row enable flag stays in the grid and is copied back on accept; it is only hidden from
    // editing.
    grid.setColumnHidden(1, true);
    CopyCells(current.grid, grid);
}

bool DisplayEnableForm::isShown(int row, int col) const {
    return ReadNumber(grid.text(row, col)) > 0;
}

void DisplayEnableForm::setShown(int row, int col, bool shown) {
    grid.setText(row, col, shown ? QStringLiteral("1") : QStringLiteral("0"));
}

bool DisplayEnableForm::accept(DisplayEnable& target, QString* error) const {
    CopyCells(grid, target.grid);
    return target.save(error);
}

} // namespace kq::viewer
