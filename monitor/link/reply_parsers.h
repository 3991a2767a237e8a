#pragma once

#include "monitor/link/kq_state.h"
#include "monitor/link/request_plan.h"

#include <QMetaType>

namespace kq {

// Input type, unit and decimal point of the Multi Control dialog's meter, kept between its two reads.
struct SetPointMeterInfo {
    int inp = 0, unit = 0, dp = 0;
};
// `info` with the input type, unit and decimal point that `registers` read.
SetPointMeterInfo KeepSvMultiInfo(const RegisterList& registers, const QVector<int>& values,
                                  SetPointMeterInfo info);

// What a Multi Control meter sent its set-point dialog: SVNO and the set values, and the input
// settings they are to be shown in.
struct SetPointReply {
    // Every value came, SVNO to SV3 among them; otherwise the rest is empty.
    bool complete = false;
    QVector<int> values; // SVNO, SV1, SV2, SV3
    SetPointMeterInfo input;
};

// The set values of a reply to `registers`, with the input settings the reply carries or else those
// of `info`.
SetPointReply ParseSvMultiReply(const RegisterList& registers, const QVector<int>& values,
                                const SetPointMeterInfo& info);

} // namespace kq

Q_DECLARE_METATYPE(kq::SetPointReply)
