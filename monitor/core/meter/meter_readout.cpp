#include "monitor/core/meter/meter_readout.h"

#include "common/cell_number.h"
#include "monitor/link/mdl_kq.h"

namespace kq {

MeterReadout ReadMeter(const MainGrids& grids, int meterIndex) {
    MeterReadout r;
    const int row = meterIndex + 1;
    const GridData& mon = grids.sprdMon;
    r.valuesRead = grids.valuesRead(meterIndex);
    r.answers = MeterAnswers(grids, meterIndex);
    r.inputType = CellInteger(mon, row, MonInp);
    r.unit = CellInteger(mon, row, MonUnit);
    r.decimals = GetDecimalPlaces(r.inputType, r.unit, CellInteger(mon, row, MonDpP));
    r.pv = CellInteger(mon, row, MonNpv);
    r.sv = CellInteger(mon, row, MonNsv);
    r.mv = CellInteger(mon, row, MonMvOut);
    r.out1 = CellInteger(mon, row, MonCh1Out);
    r.out2 = CellInteger(mon, row, MonCh2Out);
    r.svNo = CellInteger(mon, row, MonSvNo);
    r.almSts = CellInteger(mon, row, MonAlmSts);
    r.errSts = CellInteger(mon, row, MonErrSts);
    r.modSts = CellInteger(mon, row, MonModSts);
    return r;
}

bool MeterAnswers(const MainGrids& grids, int meterIndex) {
    return grids.valuesLive(meterIndex) &&
           grids.sprdStatus.text(meterIndex + 1, StatusSts) == QLatin1String("OK");
}

MeterStatus ShownStatus(const MainGrids& grids, int meterIndex) {
    const int row = meterIndex + 1;
    const QString text = grids.sprdStatus.text(row, StatusSts);
    // "OK" from values that are no longer live, or from before the port closed, is no answer now.
    if (text == QLatin1String("OK") && !MeterAnswers(grids, meterIndex) &&
        (grids.valuesRead(meterIndex) || !grids.lineOpen()))
        return {QStringLiteral("NG"), kColourBlack, 0xFFFFFF};
    return {text, grids.sprdStatus.backColor(row, StatusSts), grids.sprdStatus.foreColor(row, StatusSts)};
}

} // namespace kq
