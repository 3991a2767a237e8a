/*
 * Drives one meter's set-point dialog. The opening requests read the set values and, when the
 * store lacks this meter, the parameters. A reply waits in heldReply_ until the meter model knows
 * the meter's decimals, and is then shown through setFilled. The range comes from the parameter
 * store view.
 */
#include "monitor/core/forms/main_set_point_form.h"

#include "monitor/link/request_builders.h"
#include "monitor/link/request_codes.h"

namespace kq {

MainSetPointForm::MainSetPointForm(const MeterModel& meters, const KqState& state)
    : ReadSetPointForm(state.gSelMeter, state.gStation, ReqWriteSv), meters_(meters), store_(meters, state),
      state_(state) {}

QVector<PostedRequest> MainSetPointForm::openingRequests() const {
    QVector<PostedRequest> requests{PlainRequest(ReqReadSv, meter())};
    if (needsParameterRead())
        requests.append(PlainRequest(ReqReadParams, meter()));
    return requests;
}

bool MainSetPointForm::fill(const QVector<int>& registers) {
    // A reply that comes when the dialog is not waiting, or that is shorter than the field count,
    // is dropped.
    if (!isWaiting() || registers.size() < SpFieldCount)
        return false;
    // The reply is stored first, so fillHeldReply can show it now or on a later call.
    heldReply_ = registers;
    fillHeldReply();
    return true;
}

bool MainSetPointForm::fillHeldReply() {
    const std::optional<int> known = meters_.decimals(meter());
    if (!isWaiting() || heldReply_.isEmpty() || !known)
        return false;
    setFilled(heldReply_, *known, meters_.value(meter(), RegInp));
    // Clearing the reply makes a second call return false.
    heldReply_.clear();
    return true;
}

QString MainSetPointForm::notReadyReason() const {
    // A change of selection since opening is reported before a pending read. An empty reason means
    // ready.
    if (state_.gSelMeter != meter() || state_.gStation != station())
        return QStringLiteral("Meter %1 is no longer the selected meter.").arg(station());
    if (needsParameterRead())
        return QStringLiteral("Reading the parameters of meter %1 ...").arg(station());
    return QString();
}

MainSetPointForm::RangeRegisters MainSetPointForm::rangeRegisters() const {
    return {store_.raw(RegFrH), store_.raw(RegFrL), store_.raw(RegSlH), store_.raw(RegSlL)};
}

} // namespace kq
