#pragma once

#include <qcustomplot.h>

namespace kq {

// Value axis ticks chosen by ChooseValueTicks for the axis's number precision, so that each label
// names the value at its tick. The ticker shows only the ticks inside the range it is given; an axis
// set up by UseValueTicks is never given a range too narrow for two of them.
class ValueTicker : public QCPAxisTicker {
public:
    void generate(const QCPRange& range, const QLocale& locale, QChar formatChar, int precision,
                  QVector<double>& ticks, QVector<double>* subTicks, QVector<QString>* tickLabels) override;
};

// From now on every range `axis` shows, whoever sets it (the program, a zoom, a drag), is widened by
// ShownValueRange at the axis's number precision, so that it holds two ticks at least. Call it before
// anything else listens to the axis's range.
void KeepTwoTicks(QCPAxis& axis);

// Puts value ticks on `axis` with labels of fixed decimals, and keeps two of them shown (KeepTwoTicks).
void UseValueTicks(QCPAxis& axis);

// Sets the decimals of the labels of an axis set up by UseValueTicks, widening the range it shows
// where the new decimals need it.
void SetValueDecimals(QCPAxis& axis, int decimals);

} // namespace kq
