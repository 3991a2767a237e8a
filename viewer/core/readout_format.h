#pragma once

#include <QString>

namespace kq::viewer {

// An axis value under the pointer as the status bar shows it: no decimals gives a whole number ("0"),
// otherwise that many decimals without a leading zero (0.5 reads ".5", -0.25 at two decimals "-.25");
// a value too long for an axis label is written as one would be, with an exponent ("1.5e+99").
QString FormatReadout(double value, int decimals);

} // namespace kq::viewer
