#include "monitor/core/panel_model.h"

#include "common/cell_number.h"
#include "common/numbers.h"
#include "monitor/link/mdl_kq.h"

#include <algorithm>

namespace kq {

namespace {

bool Bit(long long value, int bit) {
    return (value & (1LL << bit)) != 0;
}

// The unit beside PV and SV from the input type and the unit code; a thermocouple or RTD input with
// an unknown unit code keeps the unit shown.
QString UnitText(int inputType, int unit, const QString& shown) {
    if (inputType >= 1 && inputType <= 29) {
        if (unit == 0)
            return QStringLiteral("\u2103"); // ℃
        if (unit == 1)
            return QStringLiteral("\u2109"); // ℉
        return shown;
    }
    if (inputType == 30)
        return QStringLiteral("V");
    return QStringLiteral("\u33B7"); // ㎷
}

void RefreshFromRow(const GridData& mon, int row, PanelState& panel) {
    const int inputType = CellInteger(mon, row, MonInp);
    const int unit = CellInteger(mon, row, MonUnit);
    panel.unit = UnitText(inputType, unit, panel.unit);
    panel.decimals = GetDecimalPlaces(inputType, unit, CellInteger(mon, row, MonDpP));

    // The burn-out lamp of the previous refresh holds "BOUT" in place of PV for one more refresh
    // after the bit clears.
    if (!panel.errLamp[0])
        panel.pv = FormatScaled(CellInteger(mon, row, MonNpv), panel.decimals);
    panel.sv = FormatScaled(CellInteger(mon, row, MonNsv), panel.decimals);

    const long long alarms = CellInteger(mon, row, MonAlmSts);
    panel.alLamp[0] = Bit(alarms, 0);
    panel.alLamp[1] = Bit(alarms, 1);
    panel.atLamp = Bit(CellInteger(mon, row, MonModSts), 6);

    const long long mv = CellInteger(mon, row, MonMvOut);
    const long long out1 = CellInteger(mon, row, MonCh1Out);
    const long long out2 = CellInteger(mon, row, MonCh2Out);
    panel.mv = FormatTenths(mv);
    panel.out1 = FormatTenths(out1);
    panel.out2 = FormatTenths(out2);
    panel.mvLamp = mv > 0;
    panel.out1Lamp = out1 > 0;
    panel.out2Lamp = out2 > 0;

    const long long svNo = CellInteger(mon, row, MonSvNo);
    panel.sv2Lamp = svNo == 2;
    panel.sv3Lamp = svNo == 3;

    // Bits 4 to 7 of the error word are not shown.
    const long long errors = CellInteger(mon, row, MonErrSts);
    for (int bit = 0; bit < 4; ++bit)
        panel.errLamp[bit] = Bit(errors, bit);
    panel.errLamp[4] = Bit(errors, 8);

    if (panel.errLamp[0])
        panel.pv = kBurnOutText;
}

} // namespace

bool PanelState::operator==(const PanelState& o) const {
    return pv == o.pv && sv == o.sv && unit == o.unit && mv == o.mv && out1 == o.out1 && out2 == o.out2 &&
           std::equal(std::begin(errLamp), std::end(errLamp), std::begin(o.errLamp)) &&
           std::equal(std::begin(alLamp), std::end(alLamp), std::begin(o.alLamp)) && atLamp == o.atLamp &&
           sv2Lamp == o.sv2Lamp && sv3Lamp == o.sv3Lamp && mvLamp == o.mvLamp && out1Lamp == o.out1Lamp &&
           out2Lamp == o.out2Lamp && decimals == o.decimals && found == o.found;
}

PanelState RefreshPanel(const MainGrids& grids, int station, const PanelState& previous) {
    PanelState panel = previous;
    panel.found = false;
    const QString stationText = QString::number(station);
    const GridData& mon = grids.sprdMon;
    // Every row of the station is taken, in order; normally there is one.
    for (int row = 1; row <= mon.maxRows(); ++row) {
        if (mon.text(row, 0) != stationText || !grids.valuesRead(row - 1))
            continue;
        RefreshFromRow(mon, row, panel);
        panel.found = true;
    }
    return panel;
}

} // namespace kq
