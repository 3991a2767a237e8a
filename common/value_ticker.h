#pragma once

#include <qcustomplot.h>

namespace kq {

// Value axis ticks chosen by ChooseValueTicks for the axis's number precision, so that each label
// names the value at its tick. A range too narrow for two ticks should be widened by the chart with
// ShownValueRange; the ticker shows only the ticks inside the range it is given.
class ValueTicker : public QCPAxisTicker {
public:
    void generate(const QCPRange& range, const QLocale& locale, QChar formatChar, int precision,
                  QVector<double>& ticks, QVector<double>* subTicks, QVector<QString>* tickLabels) override;
};

} // namespace kq
