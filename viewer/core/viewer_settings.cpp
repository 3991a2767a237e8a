#include "viewer/core/viewer_settings.h"

#include "common/cell_number.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/settings_file.h"
#include "common/text_file.h"
#include "viewer/core/grid_file.h"

#include <QDir>

#include <algorithm>
#include <optional>

namespace kq::viewer {

namespace {

QString CfgFile(const char* name) {
    return CfgFolder() + u'/' + QLatin1String(name);
}

std::optional<int> ReadFirstLineNumber(const char* fileName) {
    const auto lines = ReadSettingsFile(CfgFile(fileName)).lines;
    if (!lines || lines->isEmpty())
        return std::nullopt;
    return CellInteger(lines->front());
}

// Names the file in the reason of a failed save.
bool Saved(bool ok, const QString& path, const QString& reason, QString* error) {
    if (!ok && error)
        *error = QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(path), reason);
    return ok;
}

bool SaveLine(const char* fileName, const QString& line, QString* error) {
    const QString path = CfgFile(fileName);
    QString reason;
    return Saved(WriteTextLines(path, {line}, &reason), path, reason, error);
}

bool SaveGrid(const char* fileName, const GridData& grid, GridSave kind, QString* error) {
    const QString path = CfgFile(fileName);
    QString reason;
    return Saved(SaveGridFile(path, grid, kind, &reason), path, reason, error);
}

} // namespace

int LoadXLabelAngle() {
    return ReadFirstLineNumber("XAngle.CFG").value_or(0);
}

bool SaveXLabelAngle(int angle, QString* error) {
    return SaveLine("XAngle.CFG", QString::number(angle), error);
}

int LoadYDecimals() {
    // The axis and the Y-axis Resolve dialog know 0 .. 4 decimals only.
    return std::clamp(ReadFirstLineNumber("YDP.CFG").value_or(1), 0, kMaxYDecimals);
}

bool SaveYDecimals(int decimals, QString* error) {
    const QString digits = QString::number(decimals);
    return SaveLine("YDP.CFG", decimals < 0 ? digits : u' ' + digits, error);
}

ScaleSettings::ScaleSettings() {
    grid.setHeaderRowCount(2);
    grid.setHeaderText(0, hsm::kY1Min, QStringLiteral("Scale Y1"));
    grid.setHeaderText(0, hsm::kY2Min, QStringLiteral("Scale Y2"));
    grid.setHeaderText(0, hsm::kTitle, QStringLiteral("Header"));
    grid.setHeaderText(0, hsm::kMarginTop, QStringLiteral("P Margin"));
    const char* heads[] = {"Min", "Max", "Min", "Max", nullptr, "Top", "Bottom", "Left", "Right"};
    for (int cell = 1; cell <= hsm::kMarginRight; ++cell) {
        if (heads[cell - 1])
            grid.setHeaderText(1, cell, QLatin1String(heads[cell - 1]));
    }
}

bool ScaleSettings::load() {
    return LoadGridFile(CfgFile("HSM.CFG"), grid, {1, hsm::kMarginRight});
}

bool ScaleSettings::save(QString* error) const {
    return SaveGrid("HSM.CFG", grid, GridSave::Full, error);
}

AxisRange ScaleSettings::range(int minCell, int maxCell) const {
    return SaneAxisRange(ReadNumber(grid.text(1, minCell)), ReadNumber(grid.text(1, maxCell)));
}

double ScaleSettings::marginInches(int cell) const {
    return InchFromMm(ReadNumber(grid.text(1, cell)));
}

DisplayEnable::DisplayEnable() {
    grid.setRowTexts(1, 1, {"1", "1", "1", "1"});
}

void DisplayEnable::load() {
    // One row: the chart has three series.
    LoadGridFile(CfgFile("GDisp.CFG"), grid, {1, 4});
}

bool DisplayEnable::save(QString* error) const {
    return SaveGrid("GDisp.CFG", grid, GridSave::DataOnly, error);
}

bool DisplayEnable::seriesShown(int series) const {
    const int row = series / 3 + 1;
    const int cell = series % 3 + 2;
    return ReadNumber(grid.text(row, 1)) > 0 && ReadNumber(grid.text(row, cell)) > 0;
}

bool LineColours::load() {
    return LoadGridFile(CfgFile("GColor.CFG"), grid, {1, 3});
}

bool LineColours::save(QString* error) const {
    return SaveGrid("GColor.CFG", grid, GridSave::Full, error);
}

double InchFromMm(double mm) {
    return mm * 0.03937;
}

} // namespace kq::viewer
