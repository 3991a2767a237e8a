/*
 * Keeps the three series colours as the back colours of row 1 in a one-row grid and copies them
 * into the saved line colours on accept.
 */
#include "viewer/core/line_colour_form.h"

#include "viewer/core/viewer_settings.h"

namespace kq::viewer {

LineColourForm::LineColourForm(const std::array<quint32, kSeries>& seriesColours) {
    const char* heads[kSeries + 1] = {"CH", "PV", "SV", "MV"};
    for (int col = 0; col <= kSeries; ++col)
        grid.setHeaderText(0, col, QLatin1String(heads[col]));
    for (int col = 1; col <= kSeries; ++col)
        grid.setBackColor(1, col, seriesColours[std::size_t(col - 1)]);
}

bool LineColourForm::accept(LineColours& target, QString* error) const {
    // Only rows that both grids have are copied, so neither grid is read or written past its end.
    for (int row = 1; row <= target.grid.maxRows() && row <= grid.maxRows(); ++row) {
        for (int col = 1; col <= kSeries; ++col)
            target.grid.setBackColor(row, col, grid.backColor(row, col));
    }
    return target.save(error);
}

} // namespace kq::viewer
