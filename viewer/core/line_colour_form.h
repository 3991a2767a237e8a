#pragma once

#include "common/grid_data.h"

#include <array>

namespace kq::viewer {

struct LineColours;

// The Line Color dialog's table: row 1 holds the colours of the PV, SV and MV series as the back
// colours of its cells (Windows values 0x00BBGGRR).
class LineColourForm {
public:
    static constexpr int kSeries = 3;

    explicit LineColourForm(const std::array<quint32, kSeries>& seriesColours);

    GridData grid{1, kSeries};

    // A click on a data cell opens the colour chooser; the head cells do nothing.
    bool opensChooser(int row, int col) const { return row >= 1 && col >= 1 && grid.contains(row, col); }
    quint32 colour(int row, int col) const { return grid.backColor(row, col); }
    void setColour(int row, int col, quint32 colour) { grid.setBackColor(row, col, colour); }

    // Copies the back colour of every cell into `target` and saves it; the colours are copied also when
    // the save fails.
    bool accept(LineColours& target, QString* error = nullptr) const;
};

} // namespace kq::viewer
