#pragma once

#include "common/grid_data.h"
#include "monitor/core/meter/map_layout.h"
#include "monitor/core/meter/meter_readout.h"
#include "monitor/link/meter_outcome.h"

#include <QVector>

namespace kq {

class MeterModel;
class PollingEngine;

// Columns of the monitor grid sprdMon.
enum MonColumn : int {
    MonInp = 1,
    MonUnit,
    MonDpP,
    MonNpv,
    MonNsv,
    MonNrsv,
    MonSsv,
    MonMvOut,
    MonPidNo,
    MonAlmSts,
    MonErrSts,
    MonModSts,
    MonComSts,
    MonSvNo,
    MonFrH,
    MonFrL,
    MonSlH,
    MonSlL,
    MonCh1Out,
    MonCh2Out
};

// Columns of the status grid sprdStatus and the counter grid sprdCommCNT.
enum StatusColumn : int { StatusMeter = 1, StatusModel, StatusSts, StatusNewOld, StatusOpt };
enum CounterColumn : int { CountOk = 1, CountNg, CountTimeOver, CountCrcError };

// The sprdMon column of a register the monitor reads; 0 for one without a column.
int MonColumnOf(int reg);

// The main window's data grids, as the engine's outcomes fill them. Nothing reads meters back from them.
struct MainGrids {
    GridData sprdMon{0, 20};
    GridData sprdMap{kMapRows, kMapCols};
    GridData sprdStatus{0, 5};
    GridData sprdCommCNT{0, 4};
    GridData sprdCommD{0, 512};

    MainGrids();

    // One row per meter in use in sprdStatus, sprdCommCNT and sprdMon.
    void buildMeterRows(const QVector<int>& stations);
    // Empties the value cells of the parameter store.
    void clearStoreValues();
    // Raises a counter by one, reading the cell leniently.
    void countUp(int meterIndex, CounterColumn column);
    // Empties the "STS" column and every counter (Port Open).
    void clearStatusAndCounters();

    // Port Open: the Communication Data View, the "STS" column and the counters start empty, and so do
    // the sprdMon columns the protocol's monitor reads (`monitorRegisters`) never fill.
    void startConnection(const RegisterList& monitorRegisters);
    // One outcome of the engine: the meter's "STS" and COMSTS cells, its counter, and the cells of what
    // it read (the status grid's model cells, its sprdMon row, the store).
    void show(const MeterOutcome& outcome);
};

// The grids, the comm log and the meter model follow the engine from now on, at once as it reports.
void FeedMainGrids(PollingEngine& engine, const KqState& state, MeterModel& model, MainGrids& grids);

} // namespace kq
