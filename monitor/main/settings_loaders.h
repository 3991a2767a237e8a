#pragma once

#include "monitor/link/kq_state.h"
#include "monitor/link/main_grids.h"

#include <QString>

namespace kq {

// Start-up readers of the three settings files in the CFG folder. Each returns false when its file
// could not be used and every value of that file took its default; none of them creates its file.

// Comm.CFG: seven lines, taken as they are.
bool LoadCommConfig(KqState& state, const QString& cfgFolder);

// SetEnv.INI: the meters in use and one row per meter in the status, counter and monitor grids.
// Creates the CFG folder when it is missing.
bool LoadUsedMeters(KqState& state, MainGrids& grids, const QString& cfgFolder);

// SaveData.INI: the recording settings. Creates the CFG folder and the data folder when they are
// missing; the folder text stays as the file has it and is mapped only to create the folder.
// *problem gets a text for the status bar when a folder could not be created.
bool LoadDataSaveConfig(KqState& state, const QString& cfgFolder, QString* problem = nullptr);

} // namespace kq
