#include "viewer/ui/x_label_ticker.h"

#include <cmath>
#include <limits>

namespace kq::viewer {

namespace {

// The smallest step of 1, 2 or 5 times a power of ten that is at least `step`.
double NiceStep(double step) {
    double power = 1;
    while (power * 10 <= step)
        power *= 10;
    for (double mantissa : {1.0, 2.0, 5.0, 10.0}) {
        if (mantissa * power >= step)
            return mantissa * power;
    }
    return 10 * power;
}

} // namespace

double LabelSpacing(double width, double height, double degrees) {
    const double radians = qDegreesToRadians(degrees);
    const double c = std::abs(std::cos(radians));
    const double s = std::abs(std::sin(radians));
    constexpr double kTiny = 1e-9;
    const double along = c > kTiny ? width / c : std::numeric_limits<double>::infinity();
    const double across = s > kTiny ? height / s : std::numeric_limits<double>::infinity();
    return std::min(along, across);
}

double XLabelTicker::getTickStep(const QCPRange& range) {
    const double keys = range.size();
    const double length = axis_ ? double(axis_->axisRect()->width()) : 0.0;
    if (length <= 0 || !(keys > 0) || !std::isfinite(keys))
        return LabelTicker::getTickStep(range);
    const QFontMetricsF metrics(axis_->tickLabelFont());
    const double gap = metrics.height() / 2;
    const auto stepFor = [&](double labelWidth) {
        const double spacing =
            LabelSpacing(labelWidth + gap, metrics.height() + gap, axis_->tickLabelRotation());
        return keys * spacing / length;
    };
    const auto widthAt = [&](double key) { return metrics.horizontalAdvance(label(std::llround(key))); };

    // A first guess from one label, then wider steps until the widest label placed fits, counting the
    // tick the plot keeps beyond each end.
    double step = NiceStep(std::max(1.0, stepFor(widthAt(std::ceil(range.lower)))));
    for (;;) {
        double widest = 0;
        const double last = (std::floor(range.upper / step) + 1) * step;
        for (double key = (std::ceil(range.lower / step) - 1) * step; key <= last; key += step)
            widest = std::max(widest, widthAt(key));
        const double needed = stepFor(widest);
        if (step >= needed)
            return step;
        step = NiceStep(std::max(needed, step + 1));
    }
}

} // namespace kq::viewer
