#pragma once

#include "common/label_ticker.h"

#include <QSharedPointer>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <deque>

class QCPGraph;
class QCustomPlot;
class QScrollBar;

namespace kq {

// The trend chart: SV and PV of the newest samples, one point per sample, each labelled with its time
// of day. A value that is not a number (NaN) leaves a gap in its line. The chart holds the samples
// itself; the oldest is dropped when a new one would exceed the point limit.
class TrendChart : public QWidget {
    Q_OBJECT
public:
    explicit TrendChart(QWidget* parent = nullptr);
    ~TrendChart() override;

    void setMaxPoints(int maxPoints);

    // Drops every sample and shows the empty starting frame (X 0..10, Y 0..100).
    void clear(int decimals);
    void addSample(const QString& time, double sv, double pv);
    // Decimals of the Y axis labels; the ticks stand on values these decimals name.
    void setDecimals(int decimals);

    // The 3D look: each line gets a shadow drawn a few pixels behind it.
    void set3D(bool on);
    bool is3D() const;

    // A scroll bar under the chart; while it is shown the chart shows a page of samples and the bar
    // pans over all of them, following the newest while it stands at its end.
    void setScrollBarShown(bool shown);
    bool scrollBarShown() const;

    QStringList times() const;
    QVector<double> svValues() const;
    QVector<double> pvValues() const;

    QCustomPlot* plot() const { return Chart1; }
    QScrollBar* scrollBar() const { return scrollBar_; }

    // Samples shown at once while the scroll bar is shown.
    static constexpr int kScrollPagePoints = 60;

private:
    int count() const { return int(times_.size()); }
    QString labelAt(long long key) const;
    void updateScrollBar(bool followNewest);
    void showXRange();
    void rescaleY();

    QCustomPlot* Chart1;
    QScrollBar* scrollBar_;
    QSharedPointer<LabelTicker> ticker_;
    QCPGraph* sv_;
    QCPGraph* pv_;
    QCPGraph* svShadow_;
    QCPGraph* pvShadow_;
    // Time labels of the held samples; sample k has the X key firstKey_ + k.
    std::deque<QString> times_;
    long long firstKey_ = 0;
    int maxPoints_ = 120;
};

} // namespace kq
