#pragma once

#include "common/numbers.h"
#include "monitor/core/meter/meter_model.h"

#include <QString>

namespace kq {

constexpr quint32 kColourGreen = 0x00FF00;
constexpr quint32 kColourBlack = 0x000000;
constexpr quint32 kColourWhite = 0xFFFFFF;

// One meter's monitor values as the model holds them; a register never read reads 0.
struct MeterReadout {
    // Both monitor blocks have been read since the port was opened: the values are what the meter
    // said in this connection.
    bool valuesRead = false;
    // The meter answers (MeterModel::answers).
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
    double pvValue() const { return ScaledValue(pv, decimals); }
    double svValue() const { return ScaledValue(sv, decimals); }
    QString mvText() const { return FormatTenths(mv); }
    QString out1Text() const { return FormatTenths(out1); }
    QString out2Text() const { return FormatTenths(out2); }
};

// Meter `meterIndex`, whether or not its values have been read; a meter not in use reads zero
// everywhere and does not answer.
MeterReadout ReadMeter(const MeterModel& model, int meterIndex);

// Whether the meter answers: MeterModel::answers, the one test every reader uses.
bool MeterAnswers(const MeterModel& model, int meterIndex);

// A meter's communication state as the status grid's "STS" cell and the Multi windows show it.
struct MeterStatus {
    QString text;
    quint32 back;
    quint32 fore;
};
// The "STS" cell an exchange's outcome leaves: "OK" on green, else "NG" (a PC-LINK refusal "불량") on
// black.
MeterStatus StatusOf(MeterOutcome::Kind kind);
// As the Multi windows show it: the last outcome's, except that a good one no longer backed by live
// values (read too long ago, or the port closed since) shows as "NG" on black, like any other failure.
// The connection check's "OK" before the first read stays. Before any outcome: empty, in the view's
// own colours.
MeterStatus ShownStatus(const MeterModel& model, int meterIndex);

} // namespace kq
