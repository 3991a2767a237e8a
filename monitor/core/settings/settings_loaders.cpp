#include "monitor/core/settings/settings_loaders.h"

#include "common/cell_number.h"
#include "common/numbers.h"
#include "common/settings_file.h"
#include "monitor/core/recording/data_file.h"
#include "monitor/core/settings/comm_settings.h"
#include "monitor/core/settings/data_save_config.h"
#include "monitor/core/settings/meters_in_use.h"

#include <QDir>

#include <optional>

namespace kq {

namespace {

constexpr int kCommLineCount = 7;
constexpr int kLastStation = 99;

// Creates one folder level when it is missing; its parent must exist. An empty name names no folder.
bool MakeFolder(const QString& path) {
    if (path.isEmpty())
        return false;
    return QDir(path).exists() || QDir().mkdir(path);
}

struct MeterList {
    QVector<int> stations;
    QStringList names;
};

// Line n stands for station n; a line whose text before the first TAB is exactly "O" marks a meter in
// use, the text after it is its description. An empty file, an empty line, or an "O" without a
// description field makes the file unusable. Stations end at 99: lines after the 99th name no meter.
std::optional<MeterList> ReadMeterList(const QString& path, QString* problem) {
    const SettingsFile file = ReadSettingsFile(path);
    *problem = file.problem;
    if (!file.lines)
        return std::nullopt;
    const QStringList& lines = *file.lines;
    if (lines.isEmpty()) {
        *problem = QStringLiteral("empty");
        return std::nullopt;
    }
    MeterList meters;
    for (int n = 1; n <= lines.size() && n <= kLastStation; ++n) {
        const QString& line = lines.at(n - 1);
        if (line.isEmpty()) {
            *problem = QStringLiteral("line %1 is empty").arg(n);
            return std::nullopt;
        }
        const QStringList fields = line.split(u'\t');
        if (fields[0] != QLatin1String("O"))
            continue;
        if (fields.size() < 2) {
            *problem = QStringLiteral("line %1 marks a meter without a description").arg(n);
            return std::nullopt;
        }
        meters.stations.append(n);
        meters.names.append(fields[1]);
    }
    return meters;
}

void SetNotice(QString* notice, const QString& text) {
    if (notice)
        *notice = text;
}

} // namespace

bool LoadCommConfig(KqState& state, const QString& cfgFolder, QString* notice) {
    QString problem;
    auto lines = ReadSettingsLines(cfgFolder + QLatin1String("/Comm.CFG"), kCommLineCount, &problem);
    // A baud rate the dialog does not offer is no slip to take: at "1" every reply time-out would last
    // minutes.
    if (lines && !kBaudRates.contains(lines->at(1).trimmed())) {
        problem = QStringLiteral("line 2, baud rate \"%1\", is not one of %2")
                      .arg(lines->at(1), kBaudRates.join(QStringLiteral(", ")));
        lines.reset();
    }
    state.commSettings = lines ? CommSettings::fromLines(*lines) : CommSettings();
    SetNotice(notice, lines ? QString()
                            : UnusableFileNotice(QStringLiteral("Comm.CFG"), problem,
                                                 QStringLiteral("the built-in port settings are in use")));
    return lines.has_value();
}

bool LoadUsedMeters(KqState& state, MeterModel& model, MainGrids& grids, const QString& cfgFolder,
                    QString* notice) {
    MakeFolder(cfgFolder);
    QString problem;
    const std::optional<MeterList> read = ReadMeterList(cfgFolder + QLatin1String("/SetEnv.INI"), &problem);
    // Without a usable file the program still has one meter to try: station 1.
    const MeterList meters = read ? *read : MeterList{{1}, {QString()}};
    SetMetersInUse(state, model, grids, meters.stations, meters.names);
    SetNotice(notice, read ? QString()
                           : UnusableFileNotice(QStringLiteral("SetEnv.INI"), problem,
                                                QStringLiteral("station 1 alone is in use")));
    return read.has_value();
}

bool LoadDataSaveConfig(KqState& state, const QString& programFolder, QString* notice) {
    QStringList notices;
    const QString cfgFolder = programFolder + QLatin1String("/CFG");
    if (!MakeFolder(cfgFolder))
        notices
            << QStringLiteral("Folder \"%1\" could not be created.").arg(QDir::toNativeSeparators(cfgFolder));

    QString problem;
    const std::optional<DataSaveSettings> read = ReadDataSaveFile(cfgFolder, &problem);
    bool usable = read.has_value();
    if (usable) {
        if (const auto failed = MakeDataFolder(*read, programFolder)) {
            notices << *failed + QStringLiteral(" Recording settings reset to their defaults.");
            usable = false;
        }
    } else {
        notices << UnusableFileNotice(kDataSaveFileName, problem,
                                      QStringLiteral("the built-in recording settings are in use"));
    }
    const DataSaveSettings settings = usable ? *read : DataSaveSettings();
    state.saveSettings = settings;
    if (!usable) {
        if (const auto failed = MakeDataFolder(settings, programFolder))
            notices << *failed;
    }
    SetNotice(notice, notices.join(u' '));
    return usable;
}

} // namespace kq
