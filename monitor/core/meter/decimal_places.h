#pragma once

namespace kq {

// Number of decimal places of a meter's values from its input type, unit and decimal-point setting.
int GetDecimalPlaces(int inputType, int unit, int decimalPoint);

} // namespace kq
