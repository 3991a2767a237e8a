#pragma once

#include "common/grid_data.h"
#include "monitor/core/meter/meter_model.h"
#include "monitor/core/settings/block_colour_file.h"

#include <QString>
#include <QVector>

namespace kq {

// The top left cell of a block in the Multi Monitoring grid.
struct BlockAnchor {
    int col = 1;
    int row = 1;
    bool operator==(const BlockAnchor& other) const { return col == other.col && row == other.row; }
};

// The Multi Monitoring grid, without widgets: every meter in use as a block of four by four cells
// (station and state, PV across the block, OUT1, OUT2 and SV), two blocks per block row with column 5
// between them and a black separator row between block rows. Meter index k has its block at column 1
// (k even) or 6 (k odd), top row 5 × (k div 2) + 1:
//
//   "Meter" station  "Status" state
//   PV (one cell over the four columns)
//   "OUT1"  OUT1     "SV"     SV       (the SV label and value each over two rows)
//   "OUT2"  OUT2
//
// When the meter count is odd, the right block of the last block row belongs to no meter: it is
// grey and shows its labels only.
class MultiMonitBlocks {
public:
    static constexpr int kColumns = 9;
    static constexpr quint32 kNoMeterBack = 0x808080;
    static constexpr quint32 kSeparatorBack = 0x000000;

    // The layout for `meterCount` meters, every meter block in `design` colours.
    explicit MultiMonitBlocks(int meterCount, BlockColour design = {});

    GridData& grid() { return grid_; }
    const GridData& grid() const { return grid_; }
    int meterCount() const { return meterCount_; }

    static int RowCount(int meterCount);
    static BlockAnchor AnchorOfMeter(int meterIndex);
    // The block a cell belongs to: a click on the separator column or a separator row gives the block
    // to its left or above; the header column and row (0) count as the first block column and row.
    static BlockAnchor AnchorAt(int col, int row);
    static bool IsPvRow(int row) { return row % 5 == 2; }
    static bool IsSeparatorRow(int row) { return row % 5 == 0; }
    // Whether the cell is the PV of a block: the large, right-aligned cell.
    static bool IsPvCell(int col, int row) { return IsPvRow(row) && (col == 1 || col == 6); }

    // The meter index whose block has this anchor; -1 for the grey block and anything outside.
    int meterAt(BlockAnchor anchor) const;

    // Copies station, state, PV, SV, OUT1 and OUT2 of every meter from the meter model. Only cells
    // whose text changes are reported to the view. A PV or SV never read leaves the block's value as
    // it was; an OUT1 or OUT2 never read shows 0.0.
    void refresh(const MeterModel& meters);

    // Colours of a meter's block, as its anchor cell holds them.
    BlockColour colourOf(int meterIndex) const;
    QVector<BlockColour> colours() const;
    // Paints all sixteen cells of a meter's block.
    void paint(int meterIndex, BlockColour colour);
    void paintBack(int meterIndex, quint32 colour);
    void paintFore(int meterIndex, quint32 colour);

private:
    void buildBlock(BlockAnchor anchor);

    GridData grid_;
    int meterCount_ = 0;
};

// A value held with `decimals` decimals as a block shows it: "0" for no decimals, otherwise without a
// leading zero (253 at one decimal is "25.3", 5 is ".5", -5 is "-.5").
QString BlockValueText(long long value, int decimals);

} // namespace kq
