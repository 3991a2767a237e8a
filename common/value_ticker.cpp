#include "common/value_ticker.h"

#include "common/value_ticks.h"

#include <algorithm>

namespace kq {

namespace {

// The range `axis` shows, widened to two ticks at its decimals. The axis tells of the widened range
// in turn; that one needs no widening and ends the round.
void WidenToTwoTicks(QCPAxis& axis) {
    const QCPRange range = axis.range();
    const ValueRange shown = ShownValueRange(range.lower, range.upper, axis.numberPrecision());
    if (shown.lower != range.lower || shown.upper != range.upper)
        axis.setRange(shown.lower, shown.upper);
}

} // namespace

void ValueTicker::generate(const QCPRange& range, const QLocale&, QChar, int precision,
                           QVector<double>& ticks, QVector<double>* subTicks, QVector<QString>* tickLabels) {
    const ValueTicks chosen = ChooseValueTicks(range.lower, range.upper, precision);
    ticks.clear();
    QVector<QString> labels;
    for (int i = 0; i < chosen.values.size(); ++i) {
        if (range.contains(chosen.values[i])) {
            ticks.append(chosen.values[i]);
            labels.append(chosen.labels[i]);
        }
    }
    if (subTicks) {
        subTicks->clear();
        if (!chosen.values.isEmpty()) {
            // One step beyond the outer ticks, so that the sub ticks run out to the axis ends.
            QVector<double> around = chosen.values;
            around.prepend(around.first() - chosen.step);
            around.append(around.last() + chosen.step);
            *subTicks = createSubTickVector(getSubTickCount(chosen.step), around);
            trimTicks(range, *subTicks, false);
        }
    }
    if (tickLabels)
        *tickLabels = labels;
}

void KeepTwoTicks(QCPAxis& axis) {
    QObject::connect(&axis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), &axis,
                     [&axis] { WidenToTwoTicks(axis); });
    WidenToTwoTicks(axis);
}

void UseValueTicks(QCPAxis& axis) {
    axis.setNumberFormat(QStringLiteral("f"));
    axis.setTicker(QSharedPointer<ValueTicker>::create());
    KeepTwoTicks(axis);
}

void SetValueDecimals(QCPAxis& axis, int decimals) {
    axis.setNumberPrecision(std::clamp(decimals, 0, kMaxValueDecimals));
    WidenToTwoTicks(axis);
}

} // namespace kq
