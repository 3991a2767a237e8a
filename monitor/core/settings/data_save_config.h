#pragma once

#include "monitor/link/data_save_settings.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kq {

// The limits the recorder works within; a file's value outside is taken as the nearest limit.
constexpr int kDataSaveIntervalMin = 1;
constexpr int kDataSaveIntervalMax = 60;
constexpr int kDataSaveLastHour = 23;
constexpr int kDataSaveLastMinute = 59;

inline const QString kDataSaveFileName = QStringLiteral("SaveData.INI");

// The eight lines of SaveData.INI, and back; DataSaveSettingsFromLines needs at least eight lines.
QStringList DataSaveLines(const DataSaveSettings& settings);
DataSaveSettings DataSaveSettingsFromLines(const QStringList& lines);

// Reads CFG/SaveData.INI; nothing, with the reason in *problem, when the file cannot be used.
std::optional<DataSaveSettings> ReadDataSaveFile(const QString& cfgFolder, QString* problem);

// Rewrites CFG/SaveData.INI whole, through a temporary file. A text that the file could not give back
// as it was (a line break, a control character, a character outside code page 949) is refused before
// anything is written. On failure the old file stays and *error says why.
bool WriteDataSaveFile(const QString& cfgFolder, const DataSaveSettings& settings, QString* error);

// Creates the data folder the settings name (one level: its parent must exist). Returns the text for
// the operator when records could not go there, nothing when they can.
std::optional<QString> MakeDataFolder(const DataSaveSettings& settings, const QString& programFolder);

} // namespace kq
