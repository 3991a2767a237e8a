/*
 * Keeps a rolling SV and PV trend on a QCustomPlot chart whose x keys are rising sample numbers. A
 * parallel list of time texts is read back by the x-axis ticker through labelAt. addSample appends
 * at the next key and drops the oldest samples beyond maxPoints. It then updates the scroll bar,
 * the visible x range and the y range, and queues a replot. An optional scroll bar pages through
 * kScrollPagePoints samples at a time. Optional shadow graphs that share each series' points give
 * the 3D look.
 */
#include "monitor/main/trend_chart.h"

#include "common/value_ticker.h"

#include <QScrollBar>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include <cmath>
#include <functional>
#include <limits>

namespace kq {

namespace {

// A copy of a line drawn a few pixels up and to the right, behind it: the chart's 3D look.
class ShadowGraph : public QCPGraph {
public:
    ShadowGraph(QCPAxis* keyAxis, QCPAxis* valueAxis) : QCPGraph(keyAxis, valueAxis) {}

protected:
    void draw(QCPPainter* painter) override {
        painter->save();
        // Shifts right and up by kDepthPixels; save and restore keep the offset from reaching
        // whatever is drawn next.
        painter->translate(kDepthPixels, -kDepthPixels);
        QCPGraph::draw(painter);
        painter->restore();
    }

private:
    static constexpr double kDepthPixels = 5.0;
};

QCPGraph* AddSeries(QCustomPlot* plot, const QString& name, const QColor& colour, QCPGraph* shadow) {
    auto* graph = plot->addGraph();
    graph->setName(name);
    // A one-pixel line is drawn by Qt's fast cosmetic stroker; a wider one is filled as a polygon,
    // which costs ten times as much at every sample.
    graph->setPen(QPen(colour, 1));
    QColor shade = colour;
    shade.setAlpha(70);
    shadow->setPen(QPen(shade, 4.0));
    // Because of this sharing, addData and removeBefore on the series need no matching calls on
    // the shadow.
    shadow->setData(graph->data()); // the shadow shares the series' points
    shadow->removeFromLegend();
    // Hidden until set3D turns the 3D look on; the legend lists only the two real series.
    shadow->setVisible(false);
    return graph;
}

} // namespace

TrendChart::TrendChart(QWidget* parent)
    : QWidget(parent), Chart1(new QCustomPlot(this)), scrollBar_(new QScrollBar(Qt::Horizontal, this)) {
    Chart1->setObjectName(QStringLiteral("Chart1"));
    scrollBar_->setObjectName(QStringLiteral("trendScrollBar"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Chart1, 1);
    layout->addWidget(scrollBar_);
    scrollBar_->hide();

    // Shadows first, so that they lie under the lines.
    svShadow_ = new ShadowGraph(Chart1->xAxis, Chart1->yAxis);
    pvShadow_ = new ShadowGraph(Chart1->xAxis, Chart1->yAxis);
    sv_ = AddSeries(Chart1, QStringLiteral("SV"), QColor(0, 0, 255), svShadow_);
    pv_ = AddSeries(Chart1, QStringLiteral("PV"), QColor(255, 0, 0), pvShadow_);

    // The ticker asks labelAt for each tick's key, so the tick labels are the recorded time texts
    // and not key numbers.
    ticker_.reset(new LabelTicker);
    ticker_->setLabelAt([this](long long key) { return labelAt(key); });
    UseLabelTicks(*Chart1->xAxis, ticker_);
    Chart1->xAxis->setLabel(QStringLiteral("Time"));
    Chart1->yAxis->setLabel(QStringLiteral("Temp"));
    UseValueTicks(*Chart1->yAxis);
    Chart1->legend->setVisible(true);

    // Scrolling moves only the visible x range; the data stays as it is.
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this] {
        showXRange();
        Chart1->replot(QCustomPlot::rpQueuedReplot);
    });
    // Starts empty, with the default ranges and zero decimals.
    clear(0);
}

TrendChart::~TrendChart() = default;

void TrendChart::setMaxPoints(int maxPoints) {
    // At least one point, so the trim loop in addSample always keeps the newest sample.
    maxPoints_ = std::max(1, maxPoints);
}

void TrendChart::clear(int decimals) {
    times_.clear();
    firstKey_ = 0;
    sv_->data()->clear();
    pv_->data()->clear();
    Chart1->xAxis->setRange(0, 10);
    Chart1->yAxis->setRange(0, 100);
    // Forces the bar to the newest end, which is position 0 while there are no points.
    updateScrollBar(true);
    setDecimals(decimals);
    Chart1->replot(QCustomPlot::rpQueuedReplot);
}

void TrendChart::addSample(const QString& time, double sv, double pv) {
    // Read before adding: the view follows new samples only when the bar was already at its right
    // end, so a user looking back stays where they are.
    const bool followNewest = scrollBar_->value() == scrollBar_->maximum();
    // Keys keep rising across trims. Example: with firstKey_ 5 and ten samples held, the new key
    // is 15.
    const long long key = firstKey_ + count();
    times_.push_back(time);
    sv_->addData(double(key), sv);
    pv_->addData(double(key), pv);
    // Each trim drops the oldest time and both series' points below the new first key together, so
    // time i always belongs to key firstKey_ + i.
    while (count() > maxPoints_) {
        times_.pop_front();
        ++firstKey_;
        sv_->data()->removeBefore(double(firstKey_));
        pv_->data()->removeBefore(double(firstKey_));
    }
    updateScrollBar(followNewest);
    showXRange();
    rescaleY();
    Chart1->replot(QCustomPlot::rpQueuedReplot);
}

void TrendChart::setDecimals(int decimals) {
    // Skips the rescale and replot when the axis precision already equals decimals.
    if (Chart1->yAxis->numberPrecision() == decimals)
        return;
    SetValueDecimals(*Chart1->yAxis, decimals);
    rescaleY();
    Chart1->replot(QCustomPlot::rpQueuedReplot);
}

void TrendChart::set3D(bool on) {
    svShadow_->setVisible(on);
    pvShadow_->setVisible(on);
    Chart1->replot(QCustomPlot::rpQueuedReplot);
}

bool TrendChart::is3D() const {
    // The shadows' visibility is the 3D state; set3D always sets both together.
    return svShadow_->visible();
}

void TrendChart::setScrollBarShown(bool shown) {
    scrollBar_->setVisible(shown);
    updateScrollBar(true);
    showXRange();
    Chart1->replot(QCustomPlot::rpQueuedReplot);
}

bool TrendChart::scrollBarShown() const {
    // isHidden rather than isVisible, so the answer holds even while the chart itself is not on
    // screen.
    return !scrollBar_->isHidden();
}

QStringList TrendChart::times() const {
    return QStringList(times_.begin(), times_.end());
}

namespace {

QVector<double> Values(const QCPGraph* graph) {
    QVector<double> values;
    for (const QCPGraphData& point : *graph->data())
        values.append(point.value);
    return values;
}

} // namespace

QVector<double> TrendChart::svValues() const {
    return Values(sv_);
}

QVector<double> TrendChart::pvValues() const {
    return Values(pv_);
}

QString TrendChart::labelAt(long long key) const {
    const long long index = key - firstKey_;
    // Keys outside the held samples, such as ticks past either end, get an empty label.
    if (index < 0 || index >= count())
        return QString();
    return times_[std::size_t(index)];
}

void TrendChart::updateScrollBar(bool followNewest) {
    // A page holds at most kScrollPagePoints samples, and the range covers every start whose full
    // page fits. Fewer samples than a page give a range of 0 to 0.
    const int page = std::min(count(), kScrollPagePoints);
    // Blocks valueChanged so these changes do not run showXRange and a replot a second time
    // through the slot.
    const QSignalBlocker block(scrollBar_);
    scrollBar_->setRange(0, std::max(0, count() - page));
    scrollBar_->setPageStep(std::max(1, page));
    if (followNewest)
        scrollBar_->setValue(scrollBar_->maximum());
}

void TrendChart::showXRange() {
    // With no samples, the axis keeps the range that clear set.
    if (count() == 0)
        return;
    long long first = firstKey_;
    long long last = firstKey_ + count() - 1;
    if (scrollBarShown()) {
        // With the bar shown, the view starts at the bar's value past the first key and spans at
        // most one page; with it hidden, the view spans every held sample.
        first = firstKey_ + scrollBar_->value();
        last = std::min(last, first + kScrollPagePoints - 1);
    }
    // Half a key of padding on each side keeps the end points off the axis edges. Example: keys 5
    // to 14 give a range of 4.5 to 14.5.
    Chart1->xAxis->setRange(double(first) - 0.5, double(last) + 0.5);
}

void TrendChart::rescaleY() {
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (const QCPGraph* graph : {sv_, pv_}) {
        for (const QCPGraphData& point : *graph->data()) {
            // NaN and infinite values are left out of the range.
            if (std::isfinite(point.value)) {
                low = std::min(low, point.value);
                high = std::max(high, point.value);
            }
        }
    }
    // No finite value at all: the current range is kept.
    if (!std::isfinite(low))
        return;
    const double span = high - low;
    // Ten percent of the span goes on each side, and a flat line gets five percent of its size, at
    // least 1. Example: values from 20 to 30 give 19 to 31, and values all at 200 give 190 to 210.
    const double margin = span > 0 ? span * 0.1 : std::max(1.0, std::abs(high) * 0.05);
    Chart1->yAxis->setRange(low - margin, high + margin);
}

} // namespace kq
