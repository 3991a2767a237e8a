#pragma once

#include "monitor/link/kq_state.h"
#include "monitor/link/request_plan.h"

#include <QMetaType>

#include <optional>

namespace kq {

// The register values of a good read reply, in the order of the request: PC-LINK "DRR" values from
// their hex fields, MODBUS function 3 registers from the decoded data. Nothing when the reply does not
// carry exactly the registers the request asked for.
std::optional<QVector<int>> ReplyRegisters(const KqState& state, const RequestPlan& plan,
                                           const QByteArray& frame);

// Texts for the set-point dialog of a Multi Control meter.
struct SetPointTexts {
    QString svNo, sv1, sv2, sv3;
    QString inp, unit, dp;
};

// Input type, unit and decimal point of the Multi Control dialog's meter, kept between its two reads.
struct SetPointMeterInfo {
    int inp = 0, unit = 0, dp = 0;
};
SetPointMeterInfo KeepSvMultiInfo(const QVector<int>& values);

// PC-LINK: values of 300, 301, 302, 303, 610, 611, 614. MODBUS: values of 300..303 with `info`.
SetPointTexts ParseSvMultiReply(bool modbus, const QVector<int>& values, const SetPointMeterInfo& info);

} // namespace kq

Q_DECLARE_METATYPE(kq::SetPointTexts)
