/*
 * Maps axis ticks to point numbers. The step that QCustomPlot suggests is rounded to a whole
 * number of at least 1, subticks are dropped, and each tick's label comes from the callback for
 * its nearest point.
 */
#include "viewer/ui/point_label_ticker.h"

#include <cmath>

namespace kq::viewer {

void PointLabelTicker::setLabels(int pointCount, LabelAt labelAt) {
    pointCount_ = pointCount;
    labelAt_ = std::move(labelAt);
}

QString PointLabelTicker::label(int point) const {
    if (point < 0 || point >= pointCount_ || !labelAt_)
        return QString();
    return labelAt_(point);
}

double PointLabelTicker::getTickStep(const QCPRange& range) {
    // A suggested step of 0.3 becomes 1 and 2.6 becomes 3, so every tick lands on a whole point
    // number.
    return std::max(1.0, std::round(QCPAxisTicker::getTickStep(range)));
}

int PointLabelTicker::getSubTickCount(double tickStep) {
    Q_UNUSED(tickStep)
    return 0;
}

// Rounding to the nearest point guards against a tick such as 4.9999999 being read as point 4.
QString PointLabelTicker::getTickLabel(double tick, const QLocale& locale, QChar formatChar, int precision) {
    Q_UNUSED(locale)
    Q_UNUSED(formatChar)
    Q_UNUSED(precision)
    return label(int(std::lround(tick)));
}

} // namespace kq::viewer
