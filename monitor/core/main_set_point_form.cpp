/*
 * Drives the main window's set-point dialog through Waiting, Filled and Closed. The meter and
 * station are fixed at construction, and fill moves to Filled only once, on a reply of at least
 * four registers. After that, waitingFor still holds OK off while the selection points elsewhere
 * or the store lacks this station's parameter read, which openingRequests asks for. limits takes
 * FR and SL from the store but input type and decimals from the monitor grid as captured at fill,
 * and accept writes with ReqWriteSv.
 */
#include "monitor/core/main_set_point_form.h"

#include "common/cell_number.h"
#include "common/numbers.h"
#include "monitor/link/request_builders.h"
#include "monitor/link/request_codes.h"

namespace kq {

MainSetPointForm::MainSetPointForm(const MainGrids& grids, const KqState& state)
    : FormModel(SpFieldCount), grids_(grids), store_(grids, state), state_(state), meter_(state.gSelMeter),
      station_(state.gStation) {}

QVector<PostedRequest> MainSetPointForm::openingRequests() const {
    QVector<PostedRequest> requests{PlainRequest(ReqReadSv, meter_)};
    if (needsParameterRead())
        requests.append(PlainRequest(ReqReadParams, meter_));
    return requests;
}

bool MainSetPointForm::fill(const QVector<int>& registers) {
    // A second reply, a late one after close, or a short one is ignored and reported as false.
    if (stage_ != Stage::Waiting || registers.size() < SpFieldCount)
        return false;
    // Decimals and input type are captured here, at the reply, so the shown fields and the later
    // write share one scale.
    decimals_ = MeterDecimals(grids_.sprdMon, meter_);
    inputType_ = CellInteger(grids_.sprdMon, meter_ + 1, MonInp);
    // Direct indexing relies on the size check above.
    setText(SpSvNo, QString::number(registers[0]));
    for (int field = SpSv1; field <= SpSv3; ++field)
        setText(field, FormatScaled(registers[field], decimals_));
    stage_ = Stage::Filled;
    return true;
}

bool MainSetPointForm::close() {
    const bool unanswered = stage_ == Stage::Waiting;
    stage_ = Stage::Closed;
    return unanswered;
}

QString MainSetPointForm::waitingFor() const {
    switch (stage_) {
    case Stage::Closed:
        return QStringLiteral("The dialog is closed.");
    case Stage::Waiting:
        return QStringLiteral("Reading the set values of meter %1 ...").arg(station_);
    case Stage::Filled:
        break;
    }
    // Checked only once filled: without it OK would write this meter's values while another meter
    // is selected.
    if (state_.gSelMeter != meter_ || state_.gStation != station_)
        return QStringLiteral("Meter %1 is no longer the selected meter.").arg(station_);
    // The range needs the store's FR and SL registers for this station, so OK waits until that
    // read has completed.
    if (needsParameterRead())
        return QStringLiteral("Reading the parameters of meter %1 ...").arg(station_);
    return QString();
}

bool MainSetPointForm::isEnabled(int field) const {
    return FormModel::isEnabled(field) && isOkEnabled();
}

std::optional<FieldLimits> MainSetPointForm::limits(int field) const {
    if (field < SpSv1 || field > SpSv3)
        return std::nullopt;
    return SetValueRange(inputType_, store_.raw(RegFrH), store_.raw(RegFrL), store_.raw(RegSlH),
                         store_.raw(RegSlL), decimals_);
}

FormOutcome MainSetPointForm::accept() const {
    const QString waiting = waitingFor();
    if (!waiting.isEmpty())
        return FormOutcome::refuse(-1, waiting);
    // Uses the decimals the reply was shown in: 123.4 typed with 1 decimal is written as 1234.
    return SetPointOutcome(texts(), decimals_, ReqWriteSv, meter_);
}

} // namespace kq
