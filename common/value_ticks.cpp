#include "common/value_ticks.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>

namespace kq {

namespace {

// The double nearest to digits * 10^exponent.
double DecimalValue(qint64 digits, int exponent) {
    return (QByteArray::number(digits) + 'e' + QByteArray::number(exponent)).toDouble();
}

// `value` in units of 10^unit: exact where the power of ten is (up to 10^22).
double InUnits(double value, int unit) {
    return unit <= 0 ? value * DecimalValue(1, -unit) : value / DecimalValue(1, unit);
}

// The exponent of the leading digit of `value` (finite, not zero); never too small, so that the value
// is below 10^(exponent + 1).
int LeadingExponent(double value) {
    const QByteArray text = QByteArray::number(value, 'e', 16);
    return text.mid(text.indexOf('e') + 1).toInt();
}

// The unit the ticks of `lower`..`upper` stand on, as a power of ten: the last decimal's, or coarser
// where the ends have more than kMaxValueDigits digits above it.
int UnitExponent(double lower, double upper, int decimals) {
    const double largest = std::max(std::abs(lower), std::abs(upper));
    if (!std::isfinite(largest) || largest == 0)
        return -decimals;
    return std::max(-decimals, LeadingExponent(largest) - (kMaxValueDigits - 1));
}

// A count of steps, nudged by a rounding error's worth: 249.9 is 2498.9999... tenths, and stands on
// the tick 2499 all the same.
double Slack(double steps) {
    return 1e-12 * std::max(1.0, std::abs(steps));
}

// The first step at or above `units` and the last at or below it.
double StepAtOrAbove(double units, double step) {
    const double steps = units / step;
    return std::ceil(steps - Slack(steps));
}

double StepAtOrBelow(double units, double step) {
    const double steps = units / step;
    return std::floor(steps + Slack(steps));
}

// `lower`..`upper` (ascending), or, when it holds fewer than two units of 10^unit, the smallest range
// of such values around it that holds two (three when both ends are one).
ValueRange WidenToTwoUnits(double lower, double upper, int unit) {
    const double low = InUnits(lower, unit);
    const double high = InUnits(upper, unit);
    if (!std::isfinite(low) || !std::isfinite(high) || StepAtOrBelow(high, 1) - StepAtOrAbove(low, 1) >= 1)
        return {lower, upper};
    double first = StepAtOrBelow(low, 1);
    double last = StepAtOrAbove(high, 1);
    if (first == last) {
        first -= 1;
        last += 1;
    }
    return {DecimalValue(qint64(first), unit), DecimalValue(qint64(last), unit)};
}

// digits * 10^unit with `decimals` decimals (unit >= -decimals), written out whole.
QString FixedLabel(qint64 digits, int unit, int decimals) {
    QString text = digits == 0 ? QStringLiteral("0")
                               : QString::number(std::abs(digits)) + QString(unit + decimals, u'0');
    if (decimals > 0) {
        text = text.rightJustified(decimals + 1, u'0');
        text.insert(text.size() - decimals, u'.');
    }
    return digits < 0 ? u'-' + text : text;
}

// digits * 10^unit with an exponent, as many digits as it takes and no more ("2.5e+99", "1e-05").
QString ExponentLabel(qint64 digits, int unit) {
    if (digits == 0)
        return QStringLiteral("0");
    QString text = QString::number(std::abs(digits));
    const int exponent = unit + int(text.size()) - 1;
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.size() > 1)
        text.insert(1, u'.');
    const QString sign = digits < 0 ? QStringLiteral("-") : QString();
    const QString exponentSign = exponent < 0 ? QStringLiteral("e-") : QStringLiteral("e+");
    return sign + text + exponentSign + QString::number(std::abs(exponent)).rightJustified(2, u'0');
}

} // namespace

ValueRange ShownValueRange(double lower, double upper, int decimals) {
    if (lower > upper)
        std::swap(lower, upper);
    decimals = std::clamp(decimals, 0, kMaxValueDecimals);
    // A range widened to two units may reach a place where the unit is coarser: widened again by that
    // one, until the unit holds. Units only grow, so this ends.
    int unit = UnitExponent(lower, upper, decimals);
    for (;;) {
        const ValueRange shown = WidenToTwoUnits(lower, upper, unit);
        const int needed = UnitExponent(shown.lower, shown.upper, decimals);
        if (needed <= unit)
            return shown;
        unit = needed;
    }
}

ValueTicks ChooseValueTicks(double lower, double upper, int decimals) {
    decimals = std::clamp(decimals, 0, kMaxValueDecimals);
    ValueTicks ticks;
    ticks.shown = ShownValueRange(lower, upper, decimals);
    const int unit = UnitExponent(ticks.shown.lower, ticks.shown.upper, decimals);
    const double low = InUnits(ticks.shown.lower, unit);
    const double high = InUnits(ticks.shown.upper, unit);
    if (!std::isfinite(low) || !std::isfinite(high))
        return ticks;
    // Steps in units: 1, 2, 5, 10, 20, 50, ... The ends are below 10^kMaxValueDigits units.
    qint64 power = 1;
    qint64 step = 1;
    for (int k = 0;; ++k) {
        step = power * (k % 3 == 0 ? 1 : k % 3 == 1 ? 2 : 5);
        if (StepAtOrBelow(high, double(step)) - StepAtOrAbove(low, double(step)) + 1 <= kMaxValueTicks)
            break;
        if (k % 3 == 2)
            power *= 10;
    }
    ticks.step = DecimalValue(step, unit);
    const double first = StepAtOrAbove(low, double(step));
    const int count = int(StepAtOrBelow(high, double(step)) - first + 1);
    QVector<qint64> digits;
    bool fixed = true;
    for (int i = 0; i < count; ++i) {
        digits.append((qint64(first) + i) * step);
        fixed = fixed && FixedLabel(digits.last(), unit, decimals).size() <= kMaxValueLabelLength;
    }
    for (const qint64 tick : digits) {
        ticks.values.append(DecimalValue(tick, unit));
        ticks.labels.append(fixed ? FixedLabel(tick, unit, decimals) : ExponentLabel(tick, unit));
    }
    return ticks;
}

} // namespace kq
