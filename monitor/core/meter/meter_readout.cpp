#include "monitor/core/meter/meter_readout.h"

#include "common/grid_data.h"
#include "monitor/link/mdl_kq.h"

namespace kq {

MeterReadout ReadMeter(const MeterModel& model, int meterIndex) {
    MeterReadout r;
    r.valuesRead = model.valuesRead(meterIndex);
    r.answers = model.answers(meterIndex);
    r.inputType = model.value(meterIndex, 610);
    r.unit = model.value(meterIndex, 611);
    r.decimals = GetDecimalPlaces(r.inputType, r.unit, model.value(meterIndex, 614));
    r.pv = model.value(meterIndex, 1);
    r.sv = model.value(meterIndex, 2);
    r.mv = model.value(meterIndex, 5);
    r.out1 = model.value(meterIndex, 6);
    r.out2 = model.value(meterIndex, 7);
    r.svNo = model.value(meterIndex, 300);
    r.almSts = model.value(meterIndex, 9);
    r.errSts = model.value(meterIndex, 17);
    r.modSts = model.value(meterIndex, 18);
    return r;
}

bool MeterAnswers(const MeterModel& model, int meterIndex) {
    return model.answers(meterIndex);
}

MeterStatus StatusOf(MeterOutcome::Kind kind) {
    switch (kind) {
    case MeterOutcome::Good:
        return {QStringLiteral("OK"), kColourGreen, kColourBlack};
    case MeterOutcome::Refused:
        return {QStringLiteral("불량"), kColourBlack, kColourWhite};
    case MeterOutcome::Ng:
    case MeterOutcome::TimeOut:
    case MeterOutcome::CheckError:
        break;
    }
    return {QStringLiteral("NG"), kColourBlack, kColourWhite};
}

MeterStatus ShownStatus(const MeterModel& model, int meterIndex) {
    const auto last = model.lastOutcome(meterIndex);
    if (!last)
        return {QString(), GridData::kDefaultColour, GridData::kDefaultColour};
    if (*last == MeterOutcome::Good && !model.answers(meterIndex) &&
        (model.valuesRead(meterIndex) || !model.lineOpen()))
        return StatusOf(MeterOutcome::Ng);
    return StatusOf(*last);
}

} // namespace kq
