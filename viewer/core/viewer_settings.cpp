/*
 * Reads and writes the viewer's settings files in the configuration folder. Some files hold a
 * single number on their first line (the X label angle, the Y decimals), and others hold a grid
 * (scales and margins, series display switches, line colours). Each grid load stores why the file
 * could not be used, and the matching save passes that to SaveSettingsFile, so an unusable file is
 * left as it is. Loads can also give back a notice for the operator.
 */
#include "viewer/core/viewer_settings.h"

#include "common/cell_number.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/settings_file.h"
#include "common/text_file.h"
#include "viewer/core/grid_file.h"
#include "viewer/core/settings_file_guard.h"

#include <algorithm>
#include <optional>

namespace kq::viewer {

namespace {

QString CfgFile(const char* name) {
    return CfgFolder() + u'/' + QLatin1String(name);
}

// The leading number of a file's first line; none, with no problem, for a file that is missing or holds
// no line.
struct FirstLineNumber {
    std::optional<int> number;
    QString problem;
};

FirstLineNumber ReadFirstLineNumber(const QString& path) {
    const SettingsFile file = ReadSettingsFile(path);
    // A missing file gives no problem, while a file that is there but unreadable gives its
    // problem; a file with no lines gives neither a number nor a problem.
    if (!file.lines)
        return {std::nullopt, file.missing ? QString() : file.problem};
    if (file.lines->isEmpty())
        return {};
    return {CellInteger(file.lines->front()), QString()};
}

int LoadNumber(const char* fileName, int fallback, const char* consequence, QString* notice) {
    const QString path = CfgFile(fileName);
    const FirstLineNumber read = ReadFirstLineNumber(path);
    if (notice)
        *notice = UnusableSettingsNotice(path, read.problem, QLatin1String(consequence));
    // The fallback covers a missing, empty, unusable or non-numeric file alike.
    return read.number.value_or(fallback);
}

// The file holds this one number alone, so nothing but the number being replaced is lost when it is
// written; a file that cannot be read at this moment is left as it is.
bool SaveLine(const char* fileName, const QString& line, QString* error) {
    // The file is checked again at save time, since no problem from a load is kept for
    // single-number files.
    const QString path = CfgFile(fileName);
    return SaveSettingsFile(
        path, ReadFirstLineNumber(path).problem,
        [&](QString* reason) { return WriteTextLines(path, {line}, reason); }, error);
}

bool LoadGrid(const char* fileName, GridData& grid, GridLimits limits, GridSave kind, const char* consequence,
              QString* problem, QString* notice) {
    const QString path = CfgFile(fileName);
    // The problem is stored in the caller's field so that its later save refuses to overwrite an
    // unusable file.
    const GridLoad load = LoadGridFile(path, grid, limits, kind);
    *problem = load.problem;
    if (notice)
        *notice = UnusableSettingsNotice(path, load.problem, QLatin1String(consequence));
    return load.loaded;
}

bool SaveGrid(const char* fileName, const GridData& grid, GridSave kind, const QString& problem,
              QString* error) {
    const QString path = CfgFile(fileName);
    return SaveSettingsFile(
        path, problem, [&](QString* reason) { return SaveGridFile(path, grid, kind, reason); }, error);
}

} // namespace

int LoadXLabelAngle(QString* notice) {
    return LoadNumber("XAngle.CFG", 0, "the X labels are not turned", notice);
}

bool SaveXLabelAngle(int angle, QString* error) {
    return SaveLine("XAngle.CFG", QString::number(angle), error);
}

int LoadYDecimals(QString* notice) {
    // The axis and the Y-axis Resolve dialog know 0 .. 4 decimals only.
    return std::clamp(LoadNumber("YDP.CFG", 1, "the Y1 axis shows 1 decimal", notice), 0, kMaxYDecimals);
}

bool SaveYDecimals(int decimals, QString* error) {
    const QString digits = QString::number(decimals);
    // A non-negative count is written with a leading blank (2 becomes " 2"), and a negative one
    // with its minus sign ("-1").
    return SaveLine("YDP.CFG", decimals < 0 ? digits : u' ' + digits, error);
}

ScaleSettings::ScaleSettings() {
    grid.setHeaderRowCount(2);
    grid.setHeaderText(0, hsm::kY1Min, QStringLiteral("Scale Y1"));
    grid.setHeaderText(0, hsm::kY2Min, QStringLiteral("Scale Y2"));
    grid.setHeaderText(0, hsm::kTitle, QStringLiteral("Header"));
    grid.setHeaderText(0, hsm::kMarginTop, QStringLiteral("P Margin"));
    // Entry cell-1 heads cell; the null entry leaves that column without a second-row head.
    const char* heads[] = {"Min", "Max", "Min", "Max", nullptr, "Top", "Bottom", "Left", "Right"};
    for (int cell = 1; cell <= hsm::kMarginRight; ++cell) {
        if (heads[cell - 1])
            grid.setHeaderText(1, cell, QLatin1String(heads[cell - 1]));
    }
}

bool ScaleSettings::load(QString* notice) {
    return LoadGrid("HSM.CFG", grid, {1, hsm::kMarginRight}, GridSave::Full,
                    "the built-in scales are in use, with no title and no print margins", &problem_, notice);
}

bool ScaleSettings::save(QString* error) const {
    return SaveGrid("HSM.CFG", grid, GridSave::Full, problem_, error);
}

AxisRange ScaleSettings::range(int minCell, int maxCell) const {
    // Both limits come from data row 1 and are passed to SaneAxisRange as read.
    return SaneAxisRange(ReadNumber(grid.text(1, minCell)), ReadNumber(grid.text(1, maxCell)));
}

double ScaleSettings::marginInches(int cell) const {
    return InchFromMm(ReadNumber(grid.text(1, cell)));
}

DisplayEnable::DisplayEnable() {
    // Row 1 starts with the row's switch and all three series on.
    grid.setRowTexts(1, 1, {"1", "1", "1", "1"});
}

void DisplayEnable::load(QString* notice) {
    // One row: the chart has three series.
    LoadGrid("GDisp.CFG", grid, {1, 4}, GridSave::DataOnly, "every series is shown", &problem_, notice);
}

bool DisplayEnable::save(QString* error) const {
    return SaveGrid("GDisp.CFG", grid, GridSave::DataOnly, problem_, error);
}

bool DisplayEnable::seriesShown(int series) const {
    // Cell 1 of a row switches the whole row, and cells 2 to 4 switch its series: series 4 maps to
    // row 2, cell 3, and is shown only when both cells read above 0.
    const int row = series / 3 + 1;
    const int cell = series % 3 + 2;
    return ReadNumber(grid.text(row, 1)) > 0 && ReadNumber(grid.text(row, cell)) > 0;
}

bool LineColours::load(QString* notice) {
    return LoadGrid("GColor.CFG", grid, {1, 3}, GridSave::Full, "the series show their built-in colours",
                    &problem_, notice);
}

bool LineColours::save(QString* error) const {
    return SaveGrid("GColor.CFG", grid, GridSave::Full, problem_, error);
}

double InchFromMm(double mm) {
    // With 25.4 mm to the inch, 1 mm is about 0.03937 inch, so 10 mm gives 0.3937.
    return mm * 0.03937;
}

} // namespace kq::viewer
