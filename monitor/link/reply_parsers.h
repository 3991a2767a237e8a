#pragma once

#include "monitor/link/kq_state.h"
#include "monitor/link/main_grids.h"
#include "monitor/link/request_plan.h"

#include <QMetaType>

#include <optional>

namespace kq {

// A monitor read (its registers in `plan`) into the meter's row of sprdMon, and "OK" into COMSTS.
void ParseMonitorReply(MainGrids& grids, int meterIndex, const RequestPlan& plan, const QVector<int>& values);

// Port Open: empties the sprdMon columns that the monitor reads of `monitorRegisters` never fill, so
// that no value of an earlier connection under another protocol stands as one of this connection.
void ClearColumnsMonitorLeaves(MainGrids& grids, const RegisterList& monitorRegisters);

// Parameter reads of the meter with index meterIndex: into the store when `intoStore` (the store holds
// that meter's parameters); with `monitorValues` they also refresh the meter's sprdMon row.
void ParseParameterReply(MainGrids& grids, int meterIndex, const RequestPlan& plan,
                         const QVector<int>& values, bool intoStore, bool monitorValues);

// Texts for the set-point dialog of a Multi Control meter.
struct SetPointTexts {
    QString svNo, sv1, sv2, sv3;
    QString inp, unit, dp;
};

// Input type, unit and decimal point of the Multi Control dialog's meter, kept between its two reads.
struct SetPointMeterInfo {
    int inp = 0, unit = 0, dp = 0;
};
// `info` with the input type, unit and decimal point (610, 611, 614) that `registers` read.
SetPointMeterInfo KeepSvMultiInfo(const RegisterList& registers, const QVector<int>& values,
                                  SetPointMeterInfo info);

// The set values (300..303) of a reply to `registers`, shown with the decimals of the input settings
// the reply carries or else of `info`. Empty texts unless the reply has every value and 300..303.
SetPointTexts ParseSvMultiReply(const RegisterList& registers, const QVector<int>& values,
                                const SetPointMeterInfo& info);

} // namespace kq

Q_DECLARE_METATYPE(kq::SetPointTexts)
