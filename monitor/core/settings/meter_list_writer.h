#pragma once

#include "monitor/core/settings/meter_list_rows.h"

#include <QString>

namespace kq {

// Writes SetEnv.INI in the CFG folder: one line per row, "O" for a meter in use and "X" for any other
// mark, a TAB and the description, so that ReadMeterListRows reads back these rows and LoadUsedMeters
// the meters marked "O".
// Descriptions are cleaned first (CleanDescription) so that none can break its line. False, with the
// operator's text in *notice, when the file could not be written; the old file then stays as it was.
bool WriteMeterList(const MeterListRows& rows, const QString& cfgFolder, QString* notice = nullptr);

} // namespace kq
