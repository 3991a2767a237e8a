#pragma once

namespace kq {

// The upper limit of the ramp rates UP.RT and DN.RT in display units: the span of the input type's
// range in the unit (UNIT 1 ℉, any other ℃), 999.9 where a one-decimal span would exceed it; 0 for
// an input type without a row. The lower limit is 0.
double RampLimit(int inputType, int unit);

} // namespace kq
