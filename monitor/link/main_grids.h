#pragma once

#include "common/clock.h"
#include "common/grid_data.h"

#include <QVector>

namespace kq {

constexpr quint32 kColourGreen = 0x00FF00;
constexpr quint32 kColourBlack = 0x000000;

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

// The cell of register r in the parameter store and the parameter map.
inline int RegisterRow(int reg) {
    return reg % 100 + 1;
}
inline int RegisterCol(int reg) {
    return 2 * (reg / 100 + 1);
}

// The main window's data grids, which the engine fills and the windows read.
struct MainGrids {
    GridData sprdMon{0, 20};
    GridData sprdMap{38, 14};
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

    // The parts of a meter's sprdMon row that a monitor read fills: the input block (INP, UNIT, DP-P)
    // and the value block (PV, SV, MV, OUT1, OUT2, status words). PC-LINK reads both at once. Port
    // Open (clearStatusAndCounters) and new rows forget them.
    enum MonitorBlock : quint8 { InputBlock = 1, ValueBlock = 2 };
    void markMonitorRead(int meterIndex, quint8 blocks);
    // Whether both blocks of the meter have been read since the port was opened. Until then its row
    // holds nothing the meter said in this connection, so it is neither recorded nor shown.
    bool valuesRead(int meterIndex) const;
    // Whether the input block has been read since the port was opened and since the last write to
    // the meter's INP, UNIT or DP-P: only then does the row give the meter's decimals.
    bool inputRead(int meterIndex) const;
    // A write to the meter's INP, UNIT or DP-P went out: its decimals are unknown until the next
    // monitor read of its input block.
    void forgetInputRead(int meterIndex);

    // Whether the meter's values are live: read in this connection, while the port is open, and last
    // read within liveWindowMs on the steady clock (one polling round of every meter in use with its
    // time-outs, set by the engine at Port Open). A meter the engine has not reached for longer is
    // neither recorded nor shown as answering.
    bool valuesLive(int meterIndex) const;
    void setLineOpen(bool open) { lineOpen_ = open; }
    bool lineOpen() const { return lineOpen_; }
    void setLiveWindowMs(qint64 ms) { liveWindowMs_ = ms; }
    qint64 liveWindowMs() const { return liveWindowMs_; }
    // The clock the reads are stamped with; none: the system's steady clock.
    void setClock(const Clock* clock) { clock_ = clock; }

private:
    qint64 steadyNow() const;

    QVector<quint8> monitorRead_;
    QVector<qint64> readAtMs_; // when both blocks were last complete
    const Clock* clock_ = nullptr;
    bool lineOpen_ = false;
    qint64 liveWindowMs_ = 0;
};

} // namespace kq
