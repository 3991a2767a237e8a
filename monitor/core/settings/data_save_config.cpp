/*
 * Converts between DataSaveSettings and the eight lines of SaveData.INI. Values read from the file
 * are clamped to the recorder's limits. A write is checked before anything touches the disk.
 * MakeDataFolder checks the target and then creates the data folder the settings name.
 */
#include "monitor/core/settings/data_save_config.h"

#include "common/cell_number.h"
#include "common/numbers.h"
#include "common/settings_file.h"
#include "common/text_file.h"
#include "monitor/core/recording/data_file.h"
#include "monitor/core/settings/settings_writer.h"

#include <QDir>

#include <algorithm>

namespace kq {

namespace {

// The number of lines ReadSettingsLines must supply, and the number DataSaveSettingsFromLines
// indexes.
constexpr int kLineCount = 8;

} // namespace

QStringList DataSaveLines(const DataSaveSettings& settings) {
    // The line order here must match the indices DataSaveSettingsFromLines reads.
    return {settings.enable,
            QString::number(settings.interval),
            settings.unit,
            settings.folder,
            settings.fileName,
            settings.daily ? QStringLiteral("1") : QStringLiteral("0"),
            QString::number(settings.dayHour),
            QString::number(settings.dayMinute)};
}

DataSaveSettings DataSaveSettingsFromLines(const QStringList& lines) {
    DataSaveSettings settings;
    settings.enable = lines[0];
    // A value outside the limits becomes the nearest limit: an interval of 0 reads as 1, and 90 as
    // 60.
    settings.interval = std::clamp(CellInteger(lines[1]), kDataSaveIntervalMin, kDataSaveIntervalMax);
    settings.unit = lines[2];
    settings.folder = lines[3];
    settings.fileName = lines[4];
    // Daily is on only when the line's number equals 1; "0", "2" and text give off.
    settings.daily = ReadNumber(lines[5]) == 1.0;
    settings.dayHour = std::clamp(CellInteger(lines[6]), 0, kDataSaveLastHour);
    settings.dayMinute = std::clamp(CellInteger(lines[7]), 0, kDataSaveLastMinute);
    return settings;
}

std::optional<DataSaveSettings> ReadDataSaveFile(const QString& cfgFolder, QString* problem) {
    // ReadSettingsLines both checks and supplies the eight lines; on nullopt it has filled
    // *problem.
    const auto lines = ReadSettingsLines(cfgFolder + u'/' + kDataSaveFileName, kLineCount, problem);
    if (!lines)
        return std::nullopt;
    return DataSaveSettingsFromLines(*lines);
}

bool WriteDataSaveFile(const QString& cfgFolder, const DataSaveSettings& settings, QString* error) {
    const QStringList lines = DataSaveLines(settings);
    // The shared line check runs first; the TAB check runs only when it found nothing, so the
    // first problem is reported.
    QString problem = SettingsLinesProblem(lines);
    // No value of this file is a list: a TAB in one is a typing slip, never meant.
    for (int i = 0; problem.isEmpty() && i < lines.size(); ++i) {
        if (lines.at(i).contains(u'\t'))
            problem = QStringLiteral("line %1 holds a TAB").arg(i + 1);
    }
    if (!problem.isEmpty()) {
        *error = problem;
        return false;
    }
    // The file is written only after every line has passed.
    return WriteTextLines(cfgFolder + u'/' + kDataSaveFileName, lines, error);
}

std::optional<QString> MakeDataFolder(const DataSaveSettings& settings, const QString& programFolder) {
    const QString folder = DataFolderPath(settings.folder, programFolder);
    // A refused target stops the call before any folder is created.
    const QString refused = DataTargetProblem(folder, settings.fileName);
    if (!refused.isEmpty())
        return QStringLiteral("Data not saved: %1.").arg(refused);
    // An existing folder is accepted; mkdir creates one level only, so a missing parent fails.
    if (QDir(folder).exists() || QDir().mkdir(folder))
        return std::nullopt;
    return QStringLiteral("Data folder \"%1\" could not be created.").arg(QDir::toNativeSeparators(folder));
}

} // namespace kq
