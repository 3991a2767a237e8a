#pragma once

#include "monitor/core/meter/meter_model.h"

#include <QString>

#include <optional>

namespace kq {

// What the single-meter panel shows, as one refresh computes it from the meter model.
struct PanelState {
    QString pv, sv, unit, mv, out1, out2; // captions of lblPV, lblSV, lblUnit, lblMV, lblOUT1, lblOUT2
    bool errLamp[5] = {};                 // "PV BOUT", "RJC ERR", "PV POVR", "PV MOVR", "AT ERR"
    bool alLamp[2] = {};                  // "AL1", "AL2"
    bool atLamp = false, sv2Lamp = false, sv3Lamp = false, mvLamp = false, out1Lamp = false, out2Lamp = false;
    // PV and SV as numbers, as the trend plots them; no PV while its caption reads "BOUT".
    std::optional<double> pvValue;
    double svValue = 0;
    int decimals = 0;   // gDecimals: the selected meter's decimal places, also used by the trend chart
    bool found = false; // a row of the station was found

    bool operator==(const PanelState& other) const;
    bool operator!=(const PanelState& other) const { return !(*this == other); }
};

// The PV caption while the burn-out lamp is lit.
inline const QString kBurnOutText = QStringLiteral("BOUT");

// One refresh of the panel for `station` from the meter model. `previous` is what the panel shows now: the
// PV caption follows the burn-out lamp of the previous refresh, and a unit code that names no unit
// keeps the unit shown. Only a row whose values have been read since the port was opened counts; when
// none reads `station`, `previous` comes back with found = false.
PanelState RefreshPanel(const MeterModel& meters, int station, const PanelState& previous);

} // namespace kq
