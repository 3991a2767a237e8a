#pragma once

#include "monitor/link/kq_state.h"
#include "monitor/link/request_plan.h"

#include <QMetaType>

namespace kq {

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
