#pragma once

#include "common/numbers.h"
#include "monitor/link/main_grids.h"

#include <QString>

namespace kq {

// One meter's row of the monitor grid and its "STS" cell, each cell read leniently as a whole number.
struct MeterReadout {
    // Both monitor blocks have been read since the port was opened: the row holds what the meter said
    // in this connection.
    bool valuesRead = false;
    // The values have been read and the meter's last request was answered (MeterAnswers).
    bool answers = false;
    int inputType = 0; // INP
    int unit = 0;      // UNIT
    int decimals = 0;  // of PV and SV, from INP, UNIT and DP-P
    // Register values: PV and SV carry `decimals` decimals, MV, OUT1 and OUT2 are in tenths.
    int pv = 0, sv = 0, mv = 0, out1 = 0, out2 = 0;
    int svNo = 0;
    int almSts = 0, errSts = 0, modSts = 0;

    QString pvText() const { return FormatScaled(pv, decimals); }
    QString svText() const { return FormatScaled(sv, decimals); }
    QString mvText() const { return FormatTenths(mv); }
    QString out1Text() const { return FormatTenths(out1); }
    QString out2Text() const { return FormatTenths(out2); }
};

// Meter `meterIndex` (grid row meterIndex + 1). The cells are read whether or not the values have been
// read; a meter without a row reads zero everywhere and does not answer.
MeterReadout ReadMeter(const MainGrids& grids, int meterIndex);

// The one test of whether a meter answers: its values are live (read in this connection, the port
// still open, within one polling round) and its "STS" reads "OK". The connection pass marks a meter
// "OK" before any value is read, so the status alone is not enough; a meter that has stopped
// answering, or that the engine has not reached for a round, keeps its last values, so neither is
// the row.
bool MeterAnswers(const MainGrids& grids, int meterIndex);

// A meter's communication state as the Multi windows show it: the "STS" cell as it is, except that
// an "OK" no longer backed by live values (read too long ago, or the port closed since) shows as "NG"
// on black, like any other failure. The connection pass's "OK" before the first read stays.
struct MeterStatus {
    QString text;
    quint32 back;
    quint32 fore;
};
MeterStatus ShownStatus(const MainGrids& grids, int meterIndex);

} // namespace kq
