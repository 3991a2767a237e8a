/*
 * Updates the state's meter lists, the meter model and the grids together. It also keeps the
 * selected station and its index consistent with the meters in use.
 */
#include "monitor/core/settings/meters_in_use.h"

namespace kq {

void SetMetersInUse(KqState& state, MeterModel& meters, MainGrids& grids, const QVector<int>& stations,
                    const QStringList& names) {
    state.gMeterNo = stations;
    state.gMeterName = names;
    // With no stations, gMeterLast becomes -1.
    state.gMeterLast = int(stations.size()) - 1;
    meters.setMeters(stations);
    grids.buildMeterRows(stations);
}

void EnsureSelectedStation(KqState& state) {
    // With no meters in use, the selected station and index are left as they were.
    if (state.gMeterNo.isEmpty())
        return;
    if (!state.gMeterNo.contains(state.gStation))
        state.gStation = state.gMeterNo.first();
    // The station is a member by now, so the index is never -1.
    state.gSelMeter = int(state.gMeterNo.indexOf(state.gStation));
}

} // namespace kq
