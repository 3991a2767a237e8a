/*
 * Writes the communication settings' lines to Comm.CFG through the shared settings writer.
 */
#include "monitor/core/settings/comm_config_writer.h"

#include "monitor/core/settings/settings_writer.h"

namespace kq {

bool WriteCommConfig(const CommSettings& settings, const QString& cfgFolder, QString* notice) {
    return WriteSettingsFile(cfgFolder, QStringLiteral("Comm.CFG"), settings.lines(), notice);
}

} // namespace kq
