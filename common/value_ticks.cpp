#include "common/value_ticks.h"

#include <algorithm>
#include <cmath>

namespace kq {

namespace {

// 10^decimals, exact.
double Scale(int decimals) {
    double scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    return scale;
}

// A count of steps, nudged by a rounding error's worth: 249.9 is 2498.9999... tenths, and stands on
// the tick 2499 all the same.
double Slack(double steps) {
    return 1e-9 * std::max(1.0, std::abs(steps));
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

} // namespace

ValueRange ShownValueRange(double lower, double upper, int decimals) {
    if (lower > upper)
        std::swap(lower, upper);
    const double scale = Scale(std::clamp(decimals, 0, kMaxValueDecimals));
    const double low = lower * scale;
    const double high = upper * scale;
    if (!std::isfinite(low) || !std::isfinite(high) || StepAtOrBelow(high, 1) - StepAtOrAbove(low, 1) >= 1)
        return {lower, upper};
    double first = StepAtOrBelow(low, 1);
    double last = StepAtOrAbove(high, 1);
    if (first == last) {
        first -= 1;
        last += 1;
    }
    // Far from zero a unit of the last decimal is lost in rounding: nothing wider can be shown.
    if (first >= last)
        return {lower, upper};
    return {first / scale, last / scale};
}

ValueTicks ChooseValueTicks(double lower, double upper, int decimals) {
    decimals = std::clamp(decimals, 0, kMaxValueDecimals);
    ValueTicks ticks;
    ticks.shown = ShownValueRange(lower, upper, decimals);
    const double scale = Scale(decimals);
    const double low = ticks.shown.lower * scale;
    const double high = ticks.shown.upper * scale;
    if (!std::isfinite(low) || !std::isfinite(high))
        return ticks;
    // Steps in units of the last decimal: 1, 2, 5, 10, 20, 50, ...
    double power = 1;
    double step = 1;
    for (int k = 0;; ++k) {
        step = power * (k % 3 == 0 ? 1 : k % 3 == 1 ? 2 : 5);
        if (StepAtOrBelow(high, step) - StepAtOrAbove(low, step) + 1 <= kMaxValueTicks)
            break;
        if (k % 3 == 2)
            power *= 10;
    }
    ticks.step = step / scale;
    const double first = StepAtOrAbove(low, step);
    const int count = int(StepAtOrBelow(high, step) - first + 1);
    for (int i = 0; i < count; ++i) {
        const double value = (first + i) * step / scale;
        ticks.values.append(value);
        ticks.labels.append(QString::number(value, 'f', decimals));
    }
    return ticks;
}

} // namespace kq
