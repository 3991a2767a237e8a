#include "monitor/core/meter/panel_model.h"

#include "monitor/core/meter/meter_readout.h"

#include <algorithm>

namespace kq {

namespace {

bool Bit(int value, int bit) {
    return (value & (1 << bit)) != 0;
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

void RefreshFromMeter(const MeterReadout& meter, PanelState& panel) {
    panel.unit = UnitText(meter.inputType, meter.unit, panel.unit);
    panel.decimals = meter.decimals;

    // The burn-out lamp of the previous refresh holds "BOUT" in place of PV for one more refresh
    // after the bit clears.
    if (!panel.errLamp[0]) {
        panel.pv = meter.pvText();
        panel.pvValue = meter.pvValue();
    }
    panel.sv = meter.svText();
    panel.svValue = meter.svValue();

    panel.alLamp[0] = Bit(meter.almSts, 0);
    panel.alLamp[1] = Bit(meter.almSts, 1);
    panel.atLamp = Bit(meter.modSts, 6);

    panel.mv = meter.mvText();
    panel.out1 = meter.out1Text();
    panel.out2 = meter.out2Text();
    panel.mvLamp = meter.mv > 0;
    panel.out1Lamp = meter.out1 > 0;
    panel.out2Lamp = meter.out2 > 0;

    panel.sv2Lamp = meter.svNo == 2;
    panel.sv3Lamp = meter.svNo == 3;

    // Bits 4 to 7 of the error word are not shown.
    for (int bit = 0; bit < 4; ++bit)
        panel.errLamp[bit] = Bit(meter.errSts, bit);
    panel.errLamp[4] = Bit(meter.errSts, 8);

    if (panel.errLamp[0]) {
        panel.pv = kBurnOutText;
        panel.pvValue.reset();
    }
}

} // namespace

bool PanelState::operator==(const PanelState& o) const {
    return pv == o.pv && sv == o.sv && pvValue == o.pvValue && svValue == o.svValue && unit == o.unit &&
           mv == o.mv && out1 == o.out1 && out2 == o.out2 &&
           std::equal(std::begin(errLamp), std::end(errLamp), std::begin(o.errLamp)) &&
           std::equal(std::begin(alLamp), std::end(alLamp), std::begin(o.alLamp)) && atLamp == o.atLamp &&
           sv2Lamp == o.sv2Lamp && sv3Lamp == o.sv3Lamp && mvLamp == o.mvLamp && out1Lamp == o.out1Lamp &&
           out2Lamp == o.out2Lamp && decimals == o.decimals && found == o.found;
}

PanelState RefreshPanel(const MeterModel& meters, int station, const PanelState& previous) {
    PanelState panel = previous;
    panel.found = false;
    // Every meter of the station is taken, in order; normally there is one.
    for (int m = 0; m < meters.meterCount(); ++m) {
        if (meters.station(m) != station)
            continue;
        const MeterReadout meter = ReadMeter(meters, m);
        if (!meter.valuesRead)
            continue;
        RefreshFromMeter(meter, panel);
        panel.found = true;
    }
    return panel;
}

} // namespace kq
