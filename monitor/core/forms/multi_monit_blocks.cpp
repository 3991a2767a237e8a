/*
 * Models the Multi Monitoring grid without widgets. The constructor sizes the GridData from the
 * meter count, writes each block's labels and spans, and paints the separator rows, the meter
 * blocks and any block with no meter. After that, refresh copies each meter's readings into its
 * value cells, and paint and colourOf act on a meter's sixteen cells. The static anchor helpers
 * and meterAt map between meter index, cell and block top-left, so all methods agree on where a
 * block lies.
 */
#include "monitor/core/forms/multi_monit_blocks.h"

#include "common/numbers.h"
#include "monitor/core/meter/meter_readout.h"

namespace kq {

namespace {

// A register's decimals come from a meter setting; past this many the value would be all zeros.
constexpr int kMostDecimals = 9;

} // namespace

// A negative count is clamped to 0 for both the grid size and meterCount_, so every later loop
// over meters runs zero or more times.
MultiMonitBlocks::MultiMonitBlocks(int meterCount, BlockColour design)
    : grid_(RowCount(qMax(0, meterCount)), kColumns), meterCount_(qMax(0, meterCount)) {
    const int rows = grid_.maxRows();
    // Block rows start at rows 1, 6, 11 and so on. For 3 meters there are 9 rows: blocks start at
    // rows 1 and 6, and row 5 is a separator. Row 10 would lie past the grid, so no separator
    // follows the last block row.
    for (int top = 1; top <= rows; top += 5) {
        buildBlock({1, top});
        buildBlock({6, top});
        if (top + 4 <= rows)
            grid_.setBlockBackColor(top + 4, 1, top + 4, kColumns, kSeparatorBack);
    }
    for (int m = 0; m < meterCount_; ++m)
        paint(m, design);
    // The block beside the last meter of an odd count (or both blocks when there is none) has no meter.
    for (const BlockAnchor anchor : {BlockAnchor{1, rows - 3}, BlockAnchor{6, rows - 3}}) {
        if (meterAt(anchor) < 0)
            grid_.setBlockBackColor(anchor.row, anchor.col, anchor.row + 3, anchor.col + 3, kNoMeterBack);
    }
}

// Only the labels and spans are set here. The value cells (column +1 and +3 of the top row, the PV
// row, and the OUT and SV values) are left for refresh to fill.
void MultiMonitBlocks::buildBlock(BlockAnchor a) {
    grid_.setText(a.row, a.col, QStringLiteral("Meter"));
    grid_.setText(a.row, a.col + 2, QStringLiteral("Status"));
    grid_.setText(a.row + 2, a.col, QStringLiteral("OUT1"));
    grid_.setText(a.row + 3, a.col, QStringLiteral("OUT2"));
    grid_.setText(a.row + 2, a.col + 2, QStringLiteral("SV"));
    grid_.addSpan(a.row + 1, a.col, 1, 4);
    grid_.addSpan(a.row + 2, a.col + 2, 2, 1);
    grid_.addSpan(a.row + 2, a.col + 3, 2, 1);
}

// Each block row takes 5 grid rows, less the missing separator after the last. 4 meters give 5 ×
// (3 / 2 + 1) − 1 = 9 rows, and 5 meters give 14.
int MultiMonitBlocks::RowCount(int meterCount) {
    // Integer division truncates towards zero, so no meter still gives one block row.
    return 5 * ((meterCount - 1) / 2 + 1) - 1;
}

BlockAnchor MultiMonitBlocks::AnchorOfMeter(int meterIndex) {
    // Meter 3 is odd, so it goes to column 6, at row 5 × (3 / 2) + 1 = 6.
    return {meterIndex % 2 == 0 ? 1 : 6, 5 * (meterIndex / 2) + 1};
}

BlockAnchor MultiMonitBlocks::AnchorAt(int col, int row) {
    // Rounds down to the start of a five-cell band. Column 5 gives (4 / 5) × 5 + 1 = 1, column 0
    // gives 1 because −1 / 5 truncates to 0, and row 10 gives 6.
    return {(col - 1) / 5 * 5 + 1, (row - 1) / 5 * 5 + 1};
}

int MultiMonitBlocks::meterAt(BlockAnchor anchor) const {
    // Only the exact top-left cell of a block maps to a meter, so any other cell must go through
    // AnchorAt first.
    if ((anchor.col != 1 && anchor.col != 6) || anchor.row < 1 || (anchor.row - 1) % 5 != 0)
        return -1;
    // The inverse of AnchorOfMeter: row 6 at column 6 gives 1 × 2 + 1 = 3. Any index at or past
    // meterCount_ is the grey block.
    const int meter = (anchor.row - 1) / 5 * 2 + (anchor.col == 6 ? 1 : 0);
    return meter < meterCount_ ? meter : -1;
}

// Station and status are rewritten on every call. PV and SV are written only when the model says
// those readings exist, so a missing read keeps the old text, while OUT1 and OUT2 are always
// written.
void MultiMonitBlocks::refresh(const MeterModel& meters) {
    for (int m = 0; m < meterCount_; ++m) {
        const BlockAnchor a = AnchorOfMeter(m);
        const MeterReadout meter = ReadMeter(meters, m);
        grid_.setText(a.row, a.col + 1, QString::number(meters.station(m)));
        grid_.setText(a.row, a.col + 3, ShownStatus(meters, m).text);
        if (meters.reading(m, 1))
            grid_.setText(a.row + 1, a.col, BlockValueText(meter.pv, meter.decimals));
        grid_.setText(a.row + 2, a.col + 1, meter.out1Text());
        grid_.setText(a.row + 3, a.col + 1, meter.out2Text());
        if (meters.reading(m, 2))
            grid_.setText(a.row + 2, a.col + 3, BlockValueText(meter.sv, meter.decimals));
    }
}

BlockColour MultiMonitBlocks::colourOf(int meterIndex) const {
    const BlockAnchor a = AnchorOfMeter(meterIndex);
    // Reads only the anchor cell, which matches the whole block as long as colours are set through
    // paint, paintBack or paintFore.
    return {grid_.backColor(a.row, a.col), grid_.foreColor(a.row, a.col)};
}

QVector<BlockColour> MultiMonitBlocks::colours() const {
    QVector<BlockColour> out;
    out.reserve(meterCount_);
    for (int m = 0; m < meterCount_; ++m)
        out << colourOf(m);
    return out;
}

void MultiMonitBlocks::paint(int meterIndex, BlockColour colour) {
    paintBack(meterIndex, colour.back);
    paintFore(meterIndex, colour.fore);
}

void MultiMonitBlocks::paintBack(int meterIndex, quint32 colour) {
    const BlockAnchor a = AnchorOfMeter(meterIndex);
    // Covers rows row to row + 3 and columns col to col + 3, the block's sixteen cells.
    grid_.setBlockBackColor(a.row, a.col, a.row + 3, a.col + 3, colour);
}

void MultiMonitBlocks::paintFore(int meterIndex, quint32 colour) {
    const BlockAnchor a = AnchorOfMeter(meterIndex);
    grid_.setBlockForeColor(a.row, a.col, a.row + 3, a.col + 3, colour);
}

// The decimals are capped before formatting, but the leading-zero test uses the uncapped count. If
// the text, after any minus sign, starts with "0.", that zero is removed, so "-0.5" becomes "-.5".
// Text with no decimals is left as it is.
QString BlockValueText(long long value, int decimals) {
    QString text = FormatScaled(value, qMin(decimals, kMostDecimals));
    if (decimals > 0) {
        const qsizetype zero = text.startsWith(u'-') ? 1 : 0;
        if (text.mid(zero, 2) == QLatin1String("0."))
            text.remove(zero, 1);
    }
    return text;
}

} // namespace kq
