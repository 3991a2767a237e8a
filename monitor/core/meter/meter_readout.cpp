/*
 * Reads one meter's state out of MeterModel for display. ReadMeter copies the monitor registers
 * and derives decimals, and StatusOf and ShownStatus turn outcomes into the status cell's text and
 * colours.
 */
#include "monitor/core/meter/meter_readout.h"

#include "common/grid_data.h"
#include "monitor/core/meter/decimal_places.h"
#include "monitor/link/meter_registers.h"

namespace kq {

MeterReadout ReadMeter(const MeterModel& model, int meterIndex) {
    MeterReadout r;
    r.valuesRead = model.valuesRead(meterIndex);
    r.answers = model.answers(meterIndex);
    r.inputType = model.value(meterIndex, RegInp);
    r.unit = model.value(meterIndex, RegUnit);
    // Decimals come straight from the stored registers rather than from MeterModel::decimals, so
    // an unread input block yields them from zeros.
    r.decimals = GetDecimalPlaces(r.inputType, r.unit, model.value(meterIndex, RegDpP));
    r.pv = model.value(meterIndex, RegNpv);
    r.sv = model.value(meterIndex, RegNsv);
    r.mv = model.value(meterIndex, RegMvOut);
    r.out1 = model.value(meterIndex, RegCh1Out);
    r.out2 = model.value(meterIndex, RegCh2Out);
    r.svNo = model.value(meterIndex, RegSvNo);
    r.almSts = model.value(meterIndex, RegAlmSts);
    r.errSts = model.value(meterIndex, RegErrSts);
    r.modSts = model.value(meterIndex, RegModSts);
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
        // These kinds, and any value the switch does not list, fall through to NG.
        break;
    }
    return {QStringLiteral("NG"), kColourBlack, kColourWhite};
}

MeterStatus ShownStatus(const MeterModel& model, int meterIndex) {
    const auto last = model.lastOutcome(meterIndex);
    if (!last)
        return {QString(), GridData::kDefaultColour, GridData::kDefaultColour};
    // A good outcome shows NG once values read in this connection are no longer live or the port
    // has closed. A good reply with the line open and values not yet read keeps OK.
    if (*last == MeterOutcome::Good && !model.answers(meterIndex) &&
        (model.valuesRead(meterIndex) || !model.lineOpen()))
        return StatusOf(MeterOutcome::Ng);
    return StatusOf(*last);
}

} // namespace kq
