#pragma once

#include <QString>

namespace kq {

// The recording settings as SaveData.INI holds them, line by line. Their defaults are the state's at
// start-up and when SaveData.INI cannot be used.
struct DataSaveSettings {
    QString enable = QStringLiteral("No"); // "Yes" allows recording; any other text does not
    int interval = 1;
    QString unit = QStringLiteral("min"); // any text but "min" means seconds
    QString folder = QStringLiteral("C:\\KQ_DATA");
    QString fileName = QStringLiteral("KQ");
    bool daily = true;
    int dayHour = 0;
    int dayMinute = 0;

    bool operator==(const DataSaveSettings& o) const {
        return enable == o.enable && interval == o.interval && unit == o.unit && folder == o.folder &&
               fileName == o.fileName && daily == o.daily && dayHour == o.dayHour && dayMinute == o.dayMinute;
    }
    bool operator!=(const DataSaveSettings& other) const { return !(*this == other); }
};

} // namespace kq
