#pragma once

#include <QString>

namespace kq::viewer {

// Room FormatValueText needs; its longest text is "-1.23456789012346E-308".
constexpr int kValueTextCapacity = 32;

// The text of a value as the exports write it: at most 15 significant digits, "." as the decimal point
// whatever the locale, exponent form with a capital E and at least two exponent digits for very large
// and very small values ("1E+108" for a no-value point, "1E-05"), and "0" for minus zero. Writes into
// `out`, which has room for kValueTextCapacity characters, and returns the length.
int FormatValueText(double value, char* out);

QString ValueText(double value);

} // namespace kq::viewer
