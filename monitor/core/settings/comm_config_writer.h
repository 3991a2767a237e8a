#pragma once

#include "monitor/core/settings/comm_settings.h"

#include <QString>

namespace kq {

// Writes Comm.CFG in the CFG folder: the seven settings, one per line, as they are, so that
// LoadCommConfig reads back exactly these values. False, with the operator's text in *notice, when the
// file could not be written; the old file then stays as it was.
bool WriteCommConfig(const CommSettings& settings, const QString& cfgFolder, QString* notice = nullptr);

} // namespace kq
