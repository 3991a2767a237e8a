/*
 * Gives each lamp column its caption and decides whether it is lit from a MeterReadout. The alarm,
 * mode and error words are tested bit by bit, SV2 and SV3 by the set-point number, and the output
 * lamps by a positive output.
 */
#include "monitor/core/forms/multi_control_lamps.h"

namespace kq {

namespace {

bool Bit(int word, int bit) {
    // Bit 0 is the lowest. A negative word has its top bits set: for example, -1 has every bit
    // set, so every lamp tested on it is lit.
    return (word & (1 << bit)) != 0;
}

} // namespace

QString LampCaption(int column) {
    switch (column) {
    case McAl1:
        return QStringLiteral("AL1");
    case McAl2:
        return QStringLiteral("AL2");
    case McSv2:
        return QStringLiteral("SV2");
    case McSv3:
        return QStringLiteral("SV3");
    case McAt:
        return QStringLiteral("AT");
    case McOut1Lamp:
        return QStringLiteral("OUT1");
    case McOut2Lamp:
        return QStringLiteral("OUT2");
    case McPvBout:
        return QStringLiteral("PV BOUT");
    case McRjcErr:
        return QStringLiteral("RJC ERR");
    case McPvPovr:
        return QStringLiteral("PV POVR");
    case McPvMovr:
        return QStringLiteral("PV MOVR");
    case McAtErr:
        return QStringLiteral("AT ERR");
    default:
        return QString();
    }
}

bool LampLit(int column, const MeterReadout& meter) {
    switch (column) {
    case McAl1:
        return Bit(meter.almSts, 0);
    case McAl2:
        return Bit(meter.almSts, 1);
    case McSv2:
        // Any set-point number other than 2 or 3 leaves both lamps dark.
        return meter.svNo == 2;
    case McSv3:
        return meter.svNo == 3;
    // Bit 14 of the mode word, not bit 6 as on the single-meter panel.
    case McAt:
        return Bit(meter.modSts, 14);
    case McOut1Lamp:
        // A zero or negative output leaves the lamp dark.
        return meter.out1 > 0;
    case McOut2Lamp:
        return meter.out2 > 0;
    case McPvBout:
        return Bit(meter.errSts, 0);
    case McRjcErr:
        return Bit(meter.errSts, 1);
    case McPvPovr:
        return Bit(meter.errSts, 2);
    case McPvMovr:
        return Bit(meter.errSts, 3);
    case McAtErr:
        return Bit(meter.errSts, 8);
    default:
        // A column outside the lamp range is never lit, and its caption is empty.
        return false;
    }
}

} // namespace kq
