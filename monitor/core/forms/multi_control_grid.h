#pragma once

#include "common/grid_data.h"
#include "monitor/core/meter/meter_model.h"
#include "monitor/link/kq_state.h"

#include <optional>

namespace kq {

// The Multi Control grid (the window's own sprdMon): one row per meter in use, row n for meter
// index n - 1 as in the main window's grids, with two header rows. It is filled from the meter
// model; a refresh writes only the cells whose text or colour changed.
class MultiControlGrid {
public:
    static constexpr quint32 kOddRowColour = 0xFFFFFF;  // white
    static constexpr quint32 kEvenRowColour = 0xC0FFC0; // light green
    static constexpr quint32 kLampColour = 0x0000FF;    // red: a lit lamp, auto-tuning running
    static constexpr quint32 kButtonColour = 0xC0C0C0;  // grey: auto-tuning stopped
    static constexpr quint32 kTextColour = 0x000000;

    explicit MultiControlGrid(const MeterModel& meters);

    GridData& grid() { return grid_; }
    const GridData& grid() const { return grid_; }

    // Form_Load: one row per row of the main monitor grid, in the row colours, with each meter's
    // station, model and communication state; values and lamps stay empty until the first refresh.
    void load();

    // The refresh pass. Every row's "STS" follows the status grid, text and colours, so a meter
    // that stops answering shows it at once; the values and lamps of a row change only while its
    // meter answers and its values have been read, and otherwise keep what they showed last.
    void refresh();

    static quint32 rowColour(int row) { return row % 2 == 1 ? kOddRowColour : kEvenRowColour; }

    // A click on a data row's SV cell opens the set-point dialog of that row's meter.
    bool isSetPointCell(int col, int row) const;
    // A click on a data row's AT button: the auto-tuning write for that row's meter alone, stop
    // while the button shows auto-tuning running, start otherwise. Nothing for any other cell.
    std::optional<PostedRequest> autoTuningClick(int col, int row) const;

private:
    void buildHeader();
    void copyStatus(int row);
    void refreshValues(int row);

    const MeterModel& meters_;
    GridData grid_;
};

} // namespace kq
