/*
 * Writes the dialog's rows to SetEnv.INI, one line per row with its mark, a TAB and the cleaned
 * description.
 */
#include "monitor/core/settings/meter_list_writer.h"

#include "monitor/core/settings/settings_writer.h"

#include <QStringList>

namespace kq {

bool WriteMeterList(const MeterListRows& rows, const QString& cfgFolder, QString* notice) {
    QStringList lines;
    for (const MeterListRow& row : rows)
        lines << (row.inUse() ? kMeterInUse : kMeterNotInUse) + u'\t' + CleanDescription(row.description);
    return WriteSettingsFile(cfgFolder, QStringLiteral("SetEnv.INI"), lines, notice);
}

} // namespace kq
