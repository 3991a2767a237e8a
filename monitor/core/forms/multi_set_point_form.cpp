#include "monitor/core/forms/multi_set_point_form.h"

#include "monitor/core/meter/decimal_places.h"
#include "monitor/link/meter_registers.h"
#include "monitor/link/request_builders.h"
#include "monitor/link/request_codes.h"

namespace kq {

MultiSetPointForm::MultiSetPointForm(const MeterModel& meters, const KqState& state, int row)
    : ReadSetPointForm(row - 1, state.gMeterNo.value(row - 1), ReqWriteSvMulti), meters_(meters) {}

QVector<PostedRequest> MultiSetPointForm::openingRequests() const {
    return {PlainRequest(ReqReadSvMulti, meter())};
}

bool MultiSetPointForm::fill(const SetPointReply& reply, int meter) {
    if (!isWaiting() || meter != this->meter() || !reply.complete)
        return false;
    sent_ = reply.input;
    setFilled(reply.values, GetDecimalPlaces(sent_.inp, sent_.unit, sent_.dp), sent_.inp);
    return true;
}

// The range registers of the row are scaled by the row's own input settings; they apply only while
// those are the ones the meter sent with its set values.
QString MultiSetPointForm::notReadyReason() const {
    const bool agrees = meters_.value(meter(), RegInp) == sent_.inp &&
                        meters_.value(meter(), RegUnit) == sent_.unit &&
                        meters_.value(meter(), RegDpP) == sent_.dp;
    if (!meters_.valuesRead(meter()) || !agrees)
        return QStringLiteral("Reading the range of meter %1 ...").arg(station());
    return QString();
}

MultiSetPointForm::RangeRegisters MultiSetPointForm::rangeRegisters() const {
    return {meters_.value(meter(), RegFrH), meters_.value(meter(), RegFrL), meters_.value(meter(), RegSlH),
            meters_.value(meter(), RegSlL)};
}

} // namespace kq
