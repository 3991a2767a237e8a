#pragma once

#include "common/grid_data.h"
#include "viewer/core/axis_range.h"

#include <QString>

namespace kq::viewer {

// The viewer's settings: files in the CFG folder below the program folder. The viewer never creates
// that folder. Every loader falls back to its default where its file is missing; where the file stands
// there but cannot be used, *notice (when given) names it and the reason, and it is never written over
// (settings_file_guard.h). Every saver writes its file whole; when it does not, it returns false with a
// text naming the file and the reason in *error.

// The X label angle in degrees (XAngle.CFG, first line, its leading number); 0 when it cannot be read.
int LoadXLabelAngle(QString* notice = nullptr);

// Writes XAngle.CFG: one line, the whole number; never over a file that cannot be read now.
bool SaveXLabelAngle(int angle, QString* error = nullptr);

// The Y1 axis labels show 0 .. 4 decimals.
constexpr int kMaxYDecimals = 4;

// Decimals of the Y1 axis labels (YDP.CFG, first line, its leading number, held to 0 .. 4); 1 when it
// cannot be read.
int LoadYDecimals(QString* notice = nullptr);

// Writes YDP.CFG: one line, the number as a print statement writes it (" 2"); never over a file that
// cannot be read now.
bool SaveYDecimals(int decimals, QString* error = nullptr);

// The cells of the hidden settings grids.
namespace hsm {
constexpr int kY1Min = 1, kY1Max = 2, kY2Min = 3, kY2Max = 4, kTitle = 5;
constexpr int kMarginTop = 6, kMarginBottom = 7, kMarginLeft = 8, kMarginRight = 9;
} // namespace hsm

// Y scales, chart title and print margins (HSM.CFG, one row of nine cells under two header rows).
struct ScaleSettings {
    ScaleSettings();
    GridData grid{1, 9};
    bool load(QString* notice = nullptr); // false: the file could not be loaded, the grid is as it was
    bool save(QString* error = nullptr) const;

    // The scale of cells `minCell` and `maxCell`, made drawable (an equal maximum is raised to
    // minimum + 1).
    AxisRange range(int minCell, int maxCell) const;
    QString title() const { return grid.text(1, hsm::kTitle); }
    // A margin in inches (the cells hold mm).
    double marginInches(int cell) const;

private:
    QString problem_; // why the file could not be used at the last load
};

// Which series are shown (GDisp.CFG): per row, cell 1 enables the row, cells 2..4 show PV, SV, MV.
struct DisplayEnable {
    DisplayEnable();
    GridData grid{1, 4};
    void load(QString* notice = nullptr);      // a failed load keeps what the grid holds
    bool save(QString* error = nullptr) const; // data only
    // Series (r - 1) * 3 + (c - 2) of row r, cell c, is shown when both cells read a number above 0.
    bool seriesShown(int series) const;

private:
    QString problem_;
};

// Series colours (GColor.CFG): back colours of row 1, cells 1..3, Windows values 0x00BBGGRR.
struct LineColours {
    GridData grid{1, 3};
    bool load(QString* notice = nullptr); // false: the chart keeps its own colours
    bool save(QString* error = nullptr) const;
    // The colour of series 0..2, or GridData::kDefaultColour when the file gives none.
    quint32 colour(int series) const { return grid.backColor(1, series + 1); }

private:
    QString problem_;
};

double InchFromMm(double mm);

} // namespace kq::viewer
