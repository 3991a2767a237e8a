/*
 * Adapts the plot library's ticker so that ticks fall on whole keys at least one apart, carry no
 * sub-ticks, and take their text from the label callback; UseLabelTicks puts it on an axis.
 */
#include "common/label_ticker.h"

#include "common/value_ticker.h"

#include <cmath>

namespace kq {

double LabelTicker::getTickStep(const QCPRange& range) {
    // The base step is rounded to a whole key and kept at 1 or more: a base step of 0.4 rounds to
    // 0, and max turns that into 1.
    return std::max(1.0, std::round(QCPAxisTicker::getTickStep(range)));
}

int LabelTicker::getSubTickCount(double) {
    return 0;
}

QString LabelTicker::getTickLabel(double tick, const QLocale&, QChar, int) {
    return label(std::llround(tick));
}

void UseLabelTicks(QCPAxis& axis, const QSharedPointer<LabelTicker>& ticker) {
    axis.setTicker(ticker);
    axis.setNumberPrecision(0); // keys are whole numbers
    KeepTwoTicks(axis);
}

} // namespace kq
