#pragma once

#include <qcustomplot.h>

#include <functional>

namespace kq::viewer {

// X axis ticks on whole point numbers, each labelled with its point's own text. Only as many ticks as
// fit are labelled, so a million points cost no more than fifty.
class PointLabelTicker : public QCPAxisTicker {
public:
    using LabelAt = std::function<QString(int point)>;

    void setLabels(int pointCount, LabelAt labelAt);
    // The text of point `point`; empty outside the points.
    QString label(int point) const;

protected:
    double getTickStep(const QCPRange& range) override;
    int getSubTickCount(double tickStep) override;
    QString getTickLabel(double tick, const QLocale& locale, QChar formatChar, int precision) override;

private:
    int pointCount_ = 0;
    LabelAt labelAt_;
};

} // namespace kq::viewer
