#pragma once

#include "monitor/core/meter/meter_readout.h"

#include <QString>

namespace kq {

// Columns of the Multi Control grid.
enum MultiControlColumn : int {
    McMeter = 1,
    McName,
    McSts,
    McPv,
    McSv,
    McOut1,
    McOut2,
    McAl1, // first lamp
    McAl2,
    McSv2,
    McSv3,
    McAt, // the auto-tuning button
    McOut1Lamp,
    McOut2Lamp,
    McPvBout,
    McRjcErr,
    McPvPovr,
    McPvMovr,
    McAtErr, // last lamp
    McColumnCount = McAtErr
};

// The second header row's caption of a lamp column (McAl1..McAtErr).
QString LampCaption(int column);

// Whether the lamp of `column` (McAl1..McAtErr; McAt: auto-tuning running, the button shown red) is
// lit for the meter's status words, set-point number and outputs. The words are taken as the 16-bit
// registers they are, so a negative word has its top bits set.
bool LampLit(int column, const MeterReadout& meter);

} // namespace kq
