#include "monitor/main/settings_loaders.h"

#include "common/numbers.h"
#include "common/paths.h"
#include "common/text_file.h"

#include <QDir>

#include <algorithm>
#include <climits>
#include <optional>

namespace kq {

namespace {

constexpr int kCommLineCount = 7;
constexpr int kDataSaveLineCount = 8;
// Recording intervals the recorder accepts; a value outside is taken as the nearest limit.
constexpr int kIntervalMin = 1;
constexpr int kIntervalMax = 60;
constexpr int kLastStation = 99;

// The numeric value of a line as the nearest whole number, halves to even.
int WholeNumber(const QString& text) {
    return int(std::clamp<long long>(RoundHalfEven(ReadNumber(text)), INT_MIN, INT_MAX));
}

// Creates one folder level when it is missing; its parent must exist. An empty name names no folder.
bool MakeFolder(const QString& path) {
    if (path.isEmpty())
        return false;
    return QDir(path).exists() || QDir().mkdir(path);
}

// The port settings as the lines of Comm.CFG, and back.
QStringList CommLines(const KqState& s) {
    return {s.gCommPort,     s.gCommBaud, s.gCommParity, s.gCommDataBits,
            s.gCommStopBits, s.gProtocol, s.gRtsControl};
}

void SetCommValues(KqState& s, const QStringList& lines) {
    s.gCommPort = lines[0];
    s.gCommBaud = lines[1];
    s.gCommParity = lines[2];
    s.gCommDataBits = lines[3];
    s.gCommStopBits = lines[4];
    s.setProtocol(lines[5]);
    s.gRtsControl = lines[6];
}

// The recording settings as the lines of SaveData.INI, and back.
QStringList DataSaveLines(const KqState& s) {
    return {s.gDSaveEnable,
            QString::number(s.gDSaveInterval),
            s.gDSaveUnit,
            s.gDSaveFolder,
            s.gDSaveFileName,
            s.gDSaveDaily ? QStringLiteral("1") : QStringLiteral("0"),
            QString::number(s.gDSaveDayHour),
            QString::number(s.gDSaveDayMinute)};
}

void SetDataSaveValues(KqState& s, const QStringList& lines) {
    s.gDSaveEnable = lines[0];
    s.gDSaveInterval = std::clamp(WholeNumber(lines[1]), kIntervalMin, kIntervalMax);
    s.gDSaveUnit = lines[2];
    s.gDSaveFolder = lines[3];
    s.gDSaveFileName = lines[4];
    s.gDSaveDaily = ReadNumber(lines[5]) == 1.0;
    s.gDSaveDayHour = WholeNumber(lines[6]);
    s.gDSaveDayMinute = WholeNumber(lines[7]);
}

// Creates the data folder the state names, mapped from Windows syntax; the text for the status bar
// when that cannot be done.
std::optional<QString> MakeDataFolder(const KqState& s) {
    const QString folder = MapWindowsPath(s.gDSaveFolder);
    if (MakeFolder(folder))
        return std::nullopt;
    return QStringLiteral("Data folder \"%1\" could not be created.").arg(QDir::toNativeSeparators(folder));
}

struct MeterList {
    QVector<int> stations;
    QStringList names;
};

// Line n stands for station n; a line whose text before the first TAB is exactly "O" marks a meter in
// use, the text after it is its description. An empty line, or an "O" without a description field,
// makes the file unusable. Stations end at 99: lines after the 99th name no meter.
std::optional<MeterList> ReadMeterList(const QString& path) {
    const auto lines = ReadTextLines(path);
    if (!lines)
        return std::nullopt;
    MeterList meters;
    for (int n = 1; n <= lines->size() && n <= kLastStation; ++n) {
        const QString& line = lines->at(n - 1);
        if (line.isEmpty())
            return std::nullopt;
        const QStringList fields = line.split(u'\t');
        if (fields[0] != QLatin1String("O"))
            continue;
        if (fields.size() < 2)
            return std::nullopt;
        meters.stations.append(n);
        meters.names.append(fields[1]);
    }
    return meters;
}

} // namespace

bool LoadCommConfig(KqState& state, const QString& cfgFolder) {
    const auto lines = ReadTextLines(cfgFolder + QLatin1String("/Comm.CFG"));
    const bool usable = lines && lines->size() >= kCommLineCount;
    SetCommValues(state, usable ? *lines : CommLines(KqState()));
    return usable;
}

bool LoadUsedMeters(KqState& state, MainGrids& grids, const QString& cfgFolder) {
    MakeFolder(cfgFolder);
    const std::optional<MeterList> read = ReadMeterList(cfgFolder + QLatin1String("/SetEnv.INI"));
    // Without a usable file the program still has one meter to try: station 1.
    const MeterList meters = read ? *read : MeterList{{1}, {QString()}};
    state.gMeterNo = meters.stations;
    state.gMeterName = meters.names;
    state.gMeterOnline = QVector<bool>(meters.stations.size(), false);
    state.gMeterLast = int(meters.stations.size()) - 1;
    grids.buildMeterRows(meters.stations);
    return read.has_value();
}

bool LoadDataSaveConfig(KqState& state, const QString& cfgFolder, QString* problem) {
    QStringList problems;
    if (!MakeFolder(cfgFolder))
        problems
            << QStringLiteral("Folder \"%1\" could not be created.").arg(QDir::toNativeSeparators(cfgFolder));

    const auto lines = ReadTextLines(cfgFolder + QLatin1String("/SaveData.INI"));
    bool usable = lines && lines->size() >= kDataSaveLineCount;
    if (usable) {
        SetDataSaveValues(state, *lines);
        if (const auto failed = MakeDataFolder(state)) {
            problems << *failed + QStringLiteral(" Recording settings reset to their defaults.");
            usable = false;
        }
    }
    if (!usable) {
        SetDataSaveValues(state, DataSaveLines(KqState()));
        if (const auto failed = MakeDataFolder(state))
            problems << *failed;
    }
    if (problem)
        *problem = problems.join(u' ');
    return usable;
}

} // namespace kq
