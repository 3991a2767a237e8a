/*
 * Builds the station list rows from the designed defaults, overlaying each row's usable flag and
 * description with a line of SetEnv.INI, and cleans description text.
 */
#include "monitor/core/meter_list_rows.h"

#include "monitor/core/settings_file.h"

namespace kq {

QString CleanDescription(const QString& text) {
    // The text is cut to kMaxDescriptionLength first, then each control character below 0x20, and
    // DEL, becomes a space, so a description holds no tab to split on.
    QString clean = text.left(kMaxDescriptionLength);
    for (QChar& c : clean) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    }
    return clean;
}

MeterListRows ReadMeterListRows(const QString& cfgFolder) {
    MeterListRows rows = DesignedMeterRows();
    const SettingsFile file = ReadSettingsFile(cfgFolder + QLatin1String("/SetEnv.INI"));
    // With no file, the designed rows come back unchanged.
    if (!file.lines)
        return rows;
    // Lines past kStationCount are ignored. Reading stops at the first line with fewer than two
    // tab-separated fields, and that row and every later row keep their designed values.
    for (int i = 0; i < file.lines->size() && i < kStationCount; ++i) {
        const QStringList fields = file.lines->at(i).split(u'\t');
        if (fields.size() < 2)
            break;
        rows[i].usable = fields[0];
        rows[i].description = fields[1];
    }
    return rows;
}

} // namespace kq
