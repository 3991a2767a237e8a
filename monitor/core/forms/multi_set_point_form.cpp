#include "monitor/core/forms/multi_set_point_form.h"

#include "common/cell_number.h"
#include "monitor/link/mdl_kq.h"
#include "monitor/link/request_builders.h"
#include "monitor/link/request_codes.h"

namespace kq {

MultiSetPointForm::MultiSetPointForm(const MeterModel& meters, const KqState& state, int row)
    : ReadSetPointForm(row - 1, state.gMeterNo.value(row - 1), ReqWriteSvMulti), meters_(meters) {}

QVector<PostedRequest> MultiSetPointForm::openingRequests() const {
    return {PlainRequest(ReqReadSvMulti, meter())};
}

bool MultiSetPointForm::fill(const SetPointTexts& texts, int meter) {
    if (!isWaiting() || meter != this->meter() || texts.svNo.isEmpty())
        return false;
    inp_ = texts.inp;
    unit_ = texts.unit;
    dp_ = texts.dp;
    const int inputType = CellInteger(inp_);
    const QString setValues[3] = {texts.sv1, texts.sv2, texts.sv3};
    setFilled(texts.svNo, setValues, GetDecimalPlaces(inputType, CellInteger(unit_), CellInteger(dp_)),
              inputType);
    return true;
}

// The range registers of the row are scaled by the row's own input settings; they apply only while
// those are the ones the meter sent with its set values.
QString MultiSetPointForm::notReadyReason() const {
    const bool agrees = meters_.value(meter(), 610) == CellInteger(inp_) &&
                        meters_.value(meter(), 611) == CellInteger(unit_) &&
                        meters_.value(meter(), 614) == CellInteger(dp_);
    if (!meters_.valuesRead(meter()) || !agrees)
        return QStringLiteral("Reading the range of meter %1 ...").arg(station());
    return QString();
}

MultiSetPointForm::RangeRegisters MultiSetPointForm::rangeRegisters() const {
    return {meters_.value(meter(), 612), meters_.value(meter(), 613), meters_.value(meter(), 615),
            meters_.value(meter(), 616)};
}

} // namespace kq
