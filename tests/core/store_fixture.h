#pragma once

#include "meter_cells.h"
#include "monitor/core/forms/map_display.h"
#include "monitor/core/meter/parameter_store_view.h"
#include "monitor/core/presentation/main_grids.h"
#include "monitor/link/kq_state.h"

#include <QStringList>

namespace kq {

// Two meters in use, stations 3 and 5; station 5 (meter index 1) is selected and the store holds a
// completed read of it. Cells are given as "register=text" (store) or "column=text" (monitor row).
struct StoreFixture {
    MeterModel meters;
    MainGrids grids;
    KqState state;
    GridData map{38, 14};

    StoreFixture() {
        state.gMeterNo = {3, 5};
        meters.setMeters(state.gMeterNo);
        grids.buildMeterRows(state.gMeterNo);
        // The port is open and a read stays live for a minute, longer than any of these tests.
        meters.setLineOpen(true);
        meters.setLiveWindowMs(60000);
        state.gSelMeter = 1;
        state.gStation = 5;
        state.storeStation = 5;
        state.storeComplete = true;
        state.storeReadsStarted = 1;
        state.storeReadCompleted = 1;
    }

    // Each text kept as the store's register value, read as a cell's whole number.
    void setStore(const QStringList& cells) {
        for (const QString& cell : cells)
            meters.keepInStore(cell.section(u'=', 0, 0).toInt(), CellInteger(cell.section(u'=', 1)));
    }
    void setMonitorRow(int meterIndex, const QStringList& cells) {
        StoreMonitorCells(meters, meterIndex, cells);
    }
    // The row as a monitor read of this connection leaves it: its values count as read.
    void readMonitorRow(int meterIndex, const QStringList& cells) {
        setMonitorRow(meterIndex, cells);
        meters.markMonitorRead(meterIndex, MeterModel::InputBlock | MeterModel::ValueBlock);
    }
    // As the engine does when a read of `station` starts: a change of station empties the store.
    void invalidateStore(int station) {
        if (station != state.storeStation)
            meters.clearStore();
        state.storeStation = station;
        state.storeComplete = false;
    }
    // As the engine does when a parameter read completes that began after every window open now.
    void completeLaterRead() { state.storeReadCompleted = ++state.storeReadsStarted; }
    ParameterStoreView store() const { return ParameterStoreView(meters, state); }
    // The map as the parameter map window shows it after a refresh.
    void refreshMap() { RefreshMap(store(), map); }
    QString mapText(int reg) const { return map.text(RegisterRow(reg), RegisterCol(reg)); }
};

} // namespace kq
