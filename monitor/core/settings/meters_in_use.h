#pragma once

#include "monitor/core/meter/meter_model.h"
#include "monitor/core/presentation/main_grids.h"
#include "monitor/link/kq_state.h"

#include <QStringList>
#include <QVector>

namespace kq {

// Makes `stations` (ascending) with their names the meters in use: the meter lists, none of them
// online, the meter model's meters (nothing heard of them yet) and one row per meter in the status,
// counter and monitor grids, whose old rows, marks and counts are dropped.
void SetMetersInUse(KqState& state, MeterModel& meters, MainGrids& grids, const QVector<int>& stations,
                    const QStringList& names);

// Keeps the selected station among the meters in use: when it is none of them, the first (lowest)
// station in use becomes the selected one. The selected index follows the selected station.
void EnsureSelectedStation(KqState& state);

} // namespace kq
