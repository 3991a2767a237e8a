#pragma once

namespace kq {

// The upper limit of an alarm's dead band in display units: the span of the input type's range in
// the unit (UNIT 0 for degrees Celsius, any other for Fahrenheit), 999.9 where a one-decimal span
// is wider; 100 for the analog inputs and any type not listed.
double AlarmDeadBandLimit(int inputType, int unit);

} // namespace kq
