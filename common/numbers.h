#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace kq {

// Reads the leading number of a text the way the meters' operators type it: leading blanks skipped,
// an optional sign, digits with "." as decimal point whatever the locale, an optional exponent.
// "12abc" reads 12, "12,5" reads 12, an empty or non-numeric text reads 0.
double ReadNumber(QStringView text);
// The same number, or nothing when the text does not start with one (after blanks and a sign).
std::optional<double> ReadLeadingNumber(QStringView text);

// The nearest whole number, halves to the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// qRound and std::round take halves away from zero, which is not what the registers expect.
// Values that are not finite read 0; values beyond the 64-bit range are clamped.
long long RoundHalfEven(double value);

// A register integer shown with d decimals: value / 10^d, exact, with "0" for d = 0 and
// "0." plus d zeros otherwise; the sign is kept (-5 at d = 1 is "-0.5"), zero never shows a sign.
// A negative d scales up (value * 10^-d) and is shown without decimals.
QString FormatScaled(long long value, int decimals);

// The number FormatScaled shows: value / 10^d (value * 10^-d for a negative d).
double ScaledValue(long long value, int decimals);

// MV, OUT1 and OUT2 are held in tenths and shown with "0.0".
inline QString FormatTenths(long long value) {
    return FormatScaled(value, 1);
}

} // namespace kq
