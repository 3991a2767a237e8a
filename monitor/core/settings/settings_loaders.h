#pragma once

#include "monitor/core/meter/meter_model.h"
#include "monitor/core/presentation/main_grids.h"
#include "monitor/link/kq_state.h"

#include <QString>

namespace kq {

// Start-up readers of the three settings files in the CFG folder. Each returns false when its file
// could not be used and every value of that file took its default; *notice then gets a text for the
// operator that names the file and why. None of them creates its file.

// Comm.CFG: seven lines, taken as they are; a baud rate the Port Setting dialog does not offer makes
// the file unusable.
bool LoadCommConfig(KqState& state, const QString& cfgFolder, QString* notice = nullptr);

// SetEnv.INI: the meters in use and one row per meter in the status, counter and monitor grids.
// Creates the CFG folder when it is missing.
bool LoadUsedMeters(KqState& state, MeterModel& meters, MainGrids& grids, const QString& cfgFolder,
                    QString* notice = nullptr);

// CFG/SaveData.INI below the program folder: the recording settings. Creates the CFG folder and the
// data folder when they are missing; the folder text stays as the file has it and is mapped only to
// create the folder, a relative one below the program folder. A folder or file name that would lead
// out of the data folder makes the file unusable. *notice also tells of folders that could not be
// created.
bool LoadDataSaveConfig(KqState& state, const QString& programFolder, QString* notice = nullptr);

} // namespace kq
