#include "common/value_ticker.h"

#include "common/value_ticks.h"

namespace kq {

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

} // namespace kq
