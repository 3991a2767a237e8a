/*
 * Turns dialog field text into register integers and back, and checks typed values against limits.
 * ScaleHalfEven shifts the decimal point in the value's shortest text form before rounding.
 * FieldToRegister picks the shift for each field kind, and combo texts map to codes by list
 * position. Display-range cutting converts the register bounds through RegisterToValue.
 */
#include "monitor/core/meter/field_value.h"

#include "common/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace kq {

namespace {

// Called only for infinities and overflowing shifts; the sign of the input picks the end of the
// 64-bit range.
long long Clamped(double value) {
    return value > 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
}

} // namespace

long long ScaleHalfEven(double value, int decimals) {
    if (std::isnan(value))
        return 0;
    if (std::isinf(value))
        return Clamped(value);
    // The shortest text that reads back as `value` holds the digits the user typed.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string text(buffer, written.ptr);
    const std::size_t e = text.find('e');
    int exponent = 0;
    // The exponent is read past an optional '+'. For 1.015 at two decimals, "1.015e+00" becomes
    // "1.015e2", which parses as 101.5.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    text.resize(e);
    text += 'e' + std::to_string(exponent + decimals);

    double scaled = 0.0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), scaled);
    // The shifted text overflowed or underflowed. A positive shifted exponent clamps, and a
    // negative one gives 0.
    if (read.ec == std::errc::result_out_of_range)
        return exponent + decimals > 0 ? Clamped(value) : 0;
    return RoundHalfEven(scaled);
}

long long FieldToRegister(FieldKind kind, QStringView text, int decimals) {
    const double value = ReadNumber(text);
    switch (kind) {
    case FieldKind::Dec:
        return ScaleHalfEven(value, decimals);
    case FieldKind::One:
        return ScaleHalfEven(value, 1);
    case FieldKind::Raw:
        return ScaleHalfEven(value, 0);
    }
    // Reached only for a kind outside the three enumerators.
    return 0;
}

int CodeToRegister(const QString& text, const CodeList& codes) {
    return MatchCode(text, codes).value_or(codes.unmatched);
}

std::optional<int> MatchCode(const QString& text, const CodeList& codes) {
    const qsizetype index = codes.texts.indexOf(text);
    if (index < 0)
        return std::nullopt;
    // Codes count from `first` by list position: with first 1, the third text gives 3.
    return codes.first + int(index);
}

QString FormatLimit(double value) {
    return QString::number(value, 'g', 15);
}

double RegisterToValue(long long value, int decimals) {
    return decimals >= 0 ? double(value) / std::pow(10.0, decimals)
                         : double(value) * std::pow(10.0, -decimals);
}

FieldLimits CutToDisplayRange(FieldLimits limits, int decimals) {
    return {std::max(limits.low, RegisterToValue(kDisplayMin, decimals)),
            std::min(limits.high, RegisterToValue(kDisplayMax, decimals))};
}

bool EditWithinLimits(QStringView newText, const FieldLimits& limits) {
    const double value = ReadNumber(newText);
    return value >= limits.low && value <= limits.high;
}

} // namespace kq
