#include "viewer/core/axis_range.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace kq::viewer {

namespace {

// Beyond this the chart draws no value either.
constexpr double kLimit = 1e100;

double Held(double value) {
    return std::isnan(value) ? 0.0 : std::clamp(value, -kLimit, kLimit);
}

} // namespace

AxisRange SaneAxisRange(double min, double max) {
    AxisRange range{Held(min), Held(max)};
    if (range.min > range.max)
        std::swap(range.min, range.max);
    if (range.min == range.max) {
        range.max = range.min + 1;
        // Far from zero one is lost in rounding: take the next larger number instead.
        if (range.max == range.min)
            range.max = std::nextafter(range.min, std::numeric_limits<double>::infinity());
    }
    return range;
}

} // namespace kq::viewer
