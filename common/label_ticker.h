#pragma once

#include <qcustomplot.h>

#include <functional>

namespace kq {

// X axis ticks on whole keys, each labelled by its point's own text (a time, a date). Only as many
// ticks as fit are labelled, so a million points cost no more than a few dozen labels.
class LabelTicker : public QCPAxisTicker {
public:
    // The text of a key; empty where there is no point.
    using LabelAt = std::function<QString(long long key)>;

    void setLabelAt(LabelAt labelAt) { labelAt_ = std::move(labelAt); }
    QString label(long long key) const { return labelAt_ ? labelAt_(key) : QString(); }

protected:
    double getTickStep(const QCPRange& range) override;
    int getSubTickCount(double tickStep) override;
    QString getTickLabel(double tick, const QLocale& locale, QChar formatChar, int precision) override;

private:
    LabelAt labelAt_;
};

// Puts `ticker` on `axis`, and keeps two whole keys in every range the axis shows (KeepTwoTicks), so
// that a zoom between two points still labels the points around it.
void UseLabelTicks(QCPAxis& axis, const QSharedPointer<LabelTicker>& ticker);

} // namespace kq
