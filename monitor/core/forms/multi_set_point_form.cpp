#include "monitor/core/forms/multi_set_point_form.h"

#include "common/cell_number.h"
#include "monitor/link/mdl_kq.h"
#include "monitor/link/request_builders.h"
#include "monitor/link/request_codes.h"

namespace kq {

MultiSetPointForm::MultiSetPointForm(const MainGrids& grids, const KqState& state, int row)
    : ReadSetPointForm(row - 1, state.gMeterNo.value(row - 1), ReqWriteSvMulti), grids_(grids) {}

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
    const GridData& mon = grids_.sprdMon;
    const int row = meter() + 1;
    const bool agrees = CellInteger(mon, row, MonInp) == CellInteger(inp_) &&
                        CellInteger(mon, row, MonUnit) == CellInteger(unit_) &&
                        CellInteger(mon, row, MonDpP) == CellInteger(dp_);
    if (!grids_.valuesRead(meter()) || !agrees)
        return QStringLiteral("Reading the range of meter %1 ...").arg(station());
    return QString();
}

MultiSetPointForm::RangeRegisters MultiSetPointForm::rangeRegisters() const {
    const GridData& mon = grids_.sprdMon;
    const int row = meter() + 1;
    return {CellInteger(mon, row, MonFrH), CellInteger(mon, row, MonFrL), CellInteger(mon, row, MonSlH),
            CellInteger(mon, row, MonSlL)};
}

} // namespace kq
