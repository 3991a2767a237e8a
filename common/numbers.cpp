/*
 * Reads typed numbers by copying the leading sign, digits, point and exponent into an ASCII buffer
 * and handing that to std::from_chars, which does not depend on the locale. It also rounds doubles
 * half to even into 64-bit integers, and turns scaled register integers into exact decimal text or
 * into doubles. FormatScaled and ScaledValue cap a negative decimal count at the same 18 powers of
 * ten.
 */
#include "common/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace kq {

namespace {

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

double ReadNumber(QStringView text) {
    return ReadLeadingNumber(text).value_or(0.0);
}

std::optional<double> ReadLeadingNumber(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;

    // Only ASCII sign, digit, point and exponent characters are copied, so the buffer holds
    // nothing but what from_chars reads; a lone sign or a lone "." gives no digits and so nothing.
    std::string ascii;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ascii += char(text[i++].unicode());

    bool haveDigits = false;
    while (i < n && IsDigit(text[i])) {
        ascii += char(text[i++].unicode());
        haveDigits = true;
    }
    // A point is taken even with no digits before it, so ".5" reads 0.5 and "5." reads 5.
    if (i < n && text[i] == u'.') {
        ascii += '.';
        ++i;
        while (i < n && IsDigit(text[i])) {
            ascii += char(text[i++].unicode());
            haveDigits = true;
        }
    }
    if (!haveDigits)
        return std::nullopt;

    // An exponent counts only when digits follow it ("12e" reads 12).
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            exponent += char(text[j++].unicode());
        bool exponentDigits = false;
        while (j < n && IsDigit(text[j])) {
            exponent += char(text[j++].unicode());
            exponentDigits = true;
        }
        if (exponentDigits)
            ascii += exponent;
    }

    double value = 0.0;
    // from_chars does not take a leading '+', so the pointer steps past it; a '-' is left for
    // from_chars to read.
    const char* begin = ascii.data();
    if (*begin == '+')
        ++begin;
    const auto result = std::from_chars(begin, ascii.data() + ascii.size(), value);
    // For example "1e400" reads infinity and "-1e-400" reads -0.0.
    if (result.ec == std::errc::result_out_of_range) {
        const bool negative = ascii.front() == '-';
        // Out of range means either overflow or underflow; tell them apart by the exponent's sign.
        const bool tiny = ascii.find("e-") != std::string::npos;
        if (tiny)
            return negative ? -0.0 : 0.0;
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    if (result.ec != std::errc())
        return 0.0;
    return value;
}

// NaN and the infinities give 0 before any rounding is done.
long long RoundHalfEven(double value) {
    if (!std::isfinite(value))
        return 0;
    // nearbyint follows the current rounding mode, which is to-nearest-even unless someone changed it.
    const double rounded = std::nearbyint(value);
    constexpr double limit = 9.2233720368547748e18;
    // Anything at or past the limit on either side is clamped rather than cast, because casting a
    // double outside the long long range is undefined.
    if (rounded >= limit)
        return std::numeric_limits<long long>::max();
    if (rounded <= -limit)
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(rounded);
}

// Writes the magnitude's digits, then either appends zeros for a negative d or pads with leading
// zeros so that one digit stands before the point. Example: -5 at d = 2 gives "5", padded to
// "005", the point goes in to make "0.05", and the sign makes "-0.05".
QString FormatScaled(long long value, int decimals) {
    const bool negative = value < 0;
    // Work on the magnitude as unsigned so that the most negative value has no overflow.
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    QString digits = QString::number(magnitude);

    if (decimals <= 0) {
        // Zero gets no zeros appended, so it stays "0"; a larger magnitude gets at most 18.
        if (magnitude != 0)
            digits += QString(qMin(-decimals, 18), u'0');
        return negative ? u'-' + digits : digits;
    }
    if (digits.size() <= decimals)
        digits = QString(decimals + 1 - digits.size(), u'0') + digits;
    digits.insert(digits.size() - decimals, u'.');
    return negative ? u'-' + digits : digits;
}

// Example: 1234 at d = 2 gives 1234 / 100 = 12.34, and at d = -3 it gives 1234 * 1000. The power
// of ten is built by repeated multiplication; past the double range it becomes infinity, and
// dividing by it gives 0.
double ScaledValue(long long value, int decimals) {
    // FormatScaled writes at most 18 zeros; beyond 10^400 a register value is 0 all the same.
    const int powers = decimals < 0 ? std::min(-decimals, 18) : std::min(decimals, 400);
    double scale = 1;
    for (int i = 0; i < powers; ++i)
        scale *= 10;
    return decimals >= 0 ? double(value) / scale : double(value) * scale;
}

} // namespace kq
