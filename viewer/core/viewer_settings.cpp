#include "viewer/core/viewer_settings.h"

#include "common/cell_number.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/text_file.h"
#include "viewer/core/grid_file.h"

#include <optional>

namespace kq::viewer {

namespace {

std::optional<int> ReadFirstLineNumber(const QString& fileName) {
    const auto lines = ReadTextLines(CfgFolder() + u'/' + fileName);
    if (!lines || lines->isEmpty())
        return std::nullopt;
    return CellInteger(lines->front());
}

} // namespace

int LoadXLabelAngle() {
    return ReadFirstLineNumber(QStringLiteral("XAngle.CFG")).value_or(0);
}

int LoadYDecimals() {
    return ReadFirstLineNumber(QStringLiteral("YDP.CFG")).value_or(1);
}

bool ScaleSettings::load() {
    return LoadGridFile(CfgFolder() + QLatin1String("/HSM.CFG"), grid, {1, hsm::kMarginRight});
}

ScaleSettings::Range ScaleSettings::range(int minCell, int maxCell) const {
    Range r{ReadNumber(grid.text(1, minCell)), ReadNumber(grid.text(1, maxCell))};
    if (r.min == r.max)
        r.max = r.min + 1;
    return r;
}

double ScaleSettings::marginInches(int cell) const {
    return InchFromMm(ReadNumber(grid.text(1, cell)));
}

DisplayEnable::DisplayEnable() {
    grid.setRowTexts(1, 1, {"1", "1", "1", "1"});
}

void DisplayEnable::load() {
    // One row: the chart has three series.
    LoadGridFile(CfgFolder() + QLatin1String("/GDisp.CFG"), grid, {1, 4});
}

bool DisplayEnable::seriesShown(int series) const {
    const int row = series / 3 + 1;
    const int cell = series % 3 + 2;
    return ReadNumber(grid.text(row, 1)) > 0 && ReadNumber(grid.text(row, cell)) > 0;
}

bool LineColours::load() {
    return LoadGridFile(CfgFolder() + QLatin1String("/GColor.CFG"), grid, {1, 3});
}

double InchFromMm(double mm) {
    return mm * 0.03937;
}

} // namespace kq::viewer
