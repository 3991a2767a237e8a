#pragma once

#include "monitor/core/meter/field_value.h"

namespace kq {

// What the meter retransmits (RET): "PV", "SV", "MV", "SPS", counted from 0 on a new model and from
// 1 on an old one. The parameter map shows register 500 with the same lists.
CodeList RetransmissionCodes(bool newModel);

// The switches of the control group (ZONE, FUZY, DIS): "OFF" 0, "ON" 1.
CodeList OnOffCodes();

// The time unit of the ramp rates (RTMU): "Hour" 0, "Min" 1.
CodeList RampTimeUnitCodes();

} // namespace kq
