#pragma once

#include "common/grid_data.h"

#include <QString>

namespace kq::viewer {

// The viewer's settings: files in the CFG folder below the program folder. The viewer never creates
// that folder; every loader falls back to its default without a word.

// The X label angle in degrees (XAngle.CFG, first line, its leading number); 0 when it cannot be read.
int LoadXLabelAngle();

// Decimals of the Y1 axis labels (YDP.CFG, first line, its leading number); 1 when it cannot be read.
int LoadYDecimals();

// The cells of the hidden settings grids.
namespace hsm {
constexpr int kY1Min = 1, kY1Max = 2, kY2Min = 3, kY2Max = 4, kTitle = 5;
constexpr int kMarginTop = 6, kMarginBottom = 7, kMarginLeft = 8, kMarginRight = 9;
} // namespace hsm

// Y scales, chart title and print margins (HSM.CFG, one row of nine cells).
struct ScaleSettings {
    GridData grid{1, 9};
    bool load(); // false: the file could not be loaded, the grid is as it was

    struct Range {
        double min, max;
    };
    // The scale of cells `minCell` and `maxCell`; an equal maximum is raised to minimum + 1.
    Range range(int minCell, int maxCell) const;
    QString title() const { return grid.text(1, hsm::kTitle); }
    // A margin in inches (the cells hold mm).
    double marginInches(int cell) const;
};

// Which series are shown (GDisp.CFG): per row, cell 1 enables the row, cells 2..4 show PV, SV, MV.
struct DisplayEnable {
    DisplayEnable();
    GridData grid{1, 4};
    void load(); // a failed load keeps what the grid holds
    // Series (r - 1) * 3 + (c - 2) of row r, cell c, is shown when both cells read a number above 0.
    bool seriesShown(int series) const;
};

// Series colours (GColor.CFG): back colours of row 1, cells 1..3, Windows values 0x00BBGGRR.
struct LineColours {
    GridData grid{1, 3};
    bool load(); // false: the chart keeps its own colours
    // The colour of series 0..2, or GridData::kDefaultColour when the file gives none.
    quint32 colour(int series) const { return grid.backColor(1, series + 1); }
};

double InchFromMm(double mm);

} // namespace kq::viewer
