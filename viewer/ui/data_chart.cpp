/*
 * Draws the chart with QCustomPlot: a title row and an axis rect holding three ribbon graphs and
 * two straight-line items, above a horizontal scroll bar. setData only stores per-point value and
 * label callbacks; before every replot thinToView asks DecimateMinMax for the points of the
 * visible X range, given the plot's width in pixel columns, and does nothing when range and width
 * are unchanged. Each axis keeps a home range that setAxisRange sets and showHomeRange restores,
 * when zoom is switched off and when decimals change. The scroll bar and the X range drive each
 * other; scrolling_ and a signal blocker stop that from looping.
 */
#include "viewer/ui/data_chart.h"

#include "common/value_ticker.h"
#include "viewer/core/axis_range.h"
#include "viewer/core/min_max_decimation.h"
#include "viewer/ui/ribbon_graph.h"
#include "viewer/ui/x_label_ticker.h"

#include <QPrinter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include <cmath>

namespace kq::viewer {

namespace {

// The 3D view's depth of one series: to the right and up, in pixels.
const QPointF kDepth(10, -7);

// The pens the series start with, series 0..2 in order; setSeriesColour replaces them.
const std::array<QColor, DataChart::kSeriesCount> kDefaultColours{QColor(255, 0, 0), QColor(0, 0, 255),
                                                                  QColor(0, 150, 0)};

// X, Y1 and Y2 have the values 0, 1 and 2, which index homeMin_, homeMax_ and their shown copies.
int AxisIndex(DataChart::Axis axis) {
    return int(axis);
}

} // namespace

// The plot and the scroll bar get this widget as parent, so Qt deletes them with it; the ticker
// lives in a shared pointer that is also handed to the X axis.
DataChart::DataChart(QWidget* parent)
    : QWidget(parent), plot_(new QCustomPlot(this)), scroll_(new QScrollBar(Qt::Horizontal, this)),
      ticker_(new XLabelTicker) {
    auto* layout = new QVBoxLayout(this);
    // No margins and no spacing, so the scroll bar sits directly under the plot.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(plot_, 1);
    layout->addWidget(scroll_);
    // Hidden until setScrollBar(true); scrollBar() reports this state.
    scroll_->hide();

    plot_->setPlottingHint(QCP::phFastPolylines, true);
    plot_->setAutoAddPlottableToLegend(false);
    // The new top row takes the title, and the axis rect moves down to row 1.
    plot_->plotLayout()->insertRow(0);
    title_ = new QCPTextElement(plot_, QString(), QFont(font().family(), 12, QFont::Bold));
    plot_->plotLayout()->addElement(0, 0, title_);
    ticker_->setAxis(plot_->xAxis);
    UseLabelTicks(*plot_->xAxis, ticker_);
    plot_->yAxis2->setVisible(true);
    for (QCPAxis* valueAxis : {plot_->yAxis, plot_->yAxis2})
        UseValueTicks(*valueAxis);
    // The rectangle zoom switched on by setZoom acts on these axes, so a dragged rectangle zooms
    // both Y axes along with X.
    plot_->axisRect()->setRangeZoomAxes({plot_->xAxis, plot_->yAxis, plot_->yAxis2});
    plot_->legend->setVisible(true);

    // Made back to front: the plot draws in order of making, and series 0 stands in front.
    for (int series = kSeriesCount - 1; series >= 0; --series)
        graphs_[std::size_t(series)] = new RibbonGraph(plot_->xAxis, plot_->yAxis);
    // The plot adds nothing to the legend by itself, so the entries are added here in series order
    // and the legend lists series 0 first although its graph was made last.
    for (int series = 0; series < kSeriesCount; ++series) {
        graph(series)->addToLegend();
        graph(series)->setPen(QPen(kDefaultColours[std::size_t(series)], 1));
    }
    // Both constant lines exist from the start but stay hidden until setConstantLineVisible shows
    // them.
    for (auto& line : lines_) {
        line = new QCPItemStraightLine(plot_);
        line->setVisible(false);
    }

    // Every replot first rebuilds the thinned points for the current view, so zooming and
    // scrolling need no call of their own.
    connect(plot_, &QCustomPlot::beforeReplot, this, &DataChart::thinToView);
    // The overload is named because rangeChanged has more than one signature.
    connect(plot_->xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this,
            &DataChart::updateScrollBar);
    connect(plot_, &QCustomPlot::mouseMove, this,
            [this](QMouseEvent* event) { emit pointerMoved(event->position()); });
    connect(scroll_, &QScrollBar::valueChanged, this, &DataChart::scrollTo);
    plot_->setMouseTracking(true); // the readout follows the pointer without a button held
    // Lets eventFilter see the plot's Leave events.
    plot_->installEventFilter(this);
    // Gives the X axis its home range and records what it shows, before any data arrives.
    setAxisRange(Axis::X, 0, 50);
}

DataChart::~DataChart() = default;

// A Leave event of the plot becomes pointerLeft so the readout can clear; the event still goes on
// to its normal handling.
bool DataChart::eventFilter(QObject* watched, QEvent* event) {
    if (watched == plot_ && event->type() == QEvent::Leave)
        emit pointerLeft();
    return QWidget::eventFilter(watched, event);
}

// Y2 returns after the switch, so every path returns an axis.
QCPAxis* DataChart::axis(Axis which) const {
    switch (which) {
    case Axis::X:
        return plot_->xAxis;
    case Axis::Y1:
        return plot_->yAxis;
    case Axis::Y2:
        break;
    }
    return plot_->yAxis2;
}

void DataChart::setData(int pointCount, std::array<ValueAt, kSeriesCount> values, LabelAt labels,
                        double hiddenValue) {
    // A negative count is treated as no points.
    pointCount_ = std::max(pointCount, 0);
    values_ = std::move(values);
    hiddenValue_ = hiddenValue;
    // The lambda captures the count, so any point outside 0 .. count - 1, or a call with no label
    // callback, gives an empty label.
    ticker_->setLabelAt([count = pointCount_, labels = std::move(labels)](long long point) {
        return point < 0 || point >= count || !labels ? QString() : labels(int(point));
    });
    // An upper end below the lower matches no range the axis holds, so the next thinToView
    // rebuilds the points even when the X range stays the same.
    thinnedUpper_ = thinnedLower_ - 1;
    // With 1000 points the X axis spans 0 .. 999; with 0 or 1 point it spans 0 .. 1.
    setAxisRange(Axis::X, 0, std::max(pointCount_ - 1, 1));
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

QString DataChart::xLabel(int point) const {
    return ticker_->label(point);
}

void DataChart::thinToView() {
    const QCPRange range = plot_->xAxis->range();
    // At least one column, so the decimation is never asked for zero columns, even before the plot
    // has a size.
    const int columns = std::max(plot_->axisRect()->width(), 1);
    // Repeated replots of an unchanged view reuse the points already handed to the graphs.
    if (range.lower == thinnedLower_ && range.upper == thinnedUpper_ && columns == thinnedColumns_)
        return;
    thinnedLower_ = range.lower;
    thinnedUpper_ = range.upper;
    thinnedColumns_ = columns;
    // One point beyond each edge keeps the lines running out of the view.
    const int first = std::max(0, int(std::floor(range.lower)) - 1);
    // For a view of 10.4 .. 20.6 over 1000 points, first is 9 and last is 22; last never passes
    // the final point.
    const int last = std::min(pointCount_ - 1, int(std::ceil(range.upper)) + 1);
    const double hidden = hiddenValue_;
    // The negated comparison is also true for NaN, so NaN and infinite values are hidden along
    // with the marker value and anything beyond kLargestShownValue.
    const auto isHidden = [hidden](double value) {
        return value == hidden || !(std::abs(value) <= kLargestShownValue);
    };
    for (int series = 0; series < kSeriesCount; ++series) {
        QVector<QCPGraphData> data;
        // A series without a value callback gets no points at all.
        if (values_[std::size_t(series)]) {
            const auto points = DecimateMinMax(first, last, columns, values_[std::size_t(series)], isHidden);
            data.reserve(int(points.size()));
            for (const ChartPoint& p : points)
                data.append(QCPGraphData(p.x, p.y));
        }
        // The true flag tells the plot the points are already sorted by X, so it does not sort
        // them again.
        graph(series)->data()->set(data, true);
    }
}

int DataChart::drawnPointCount(int series) const {
    return graph(series)->data()->size();
}

void DataChart::setAxisRange(Axis which, double min, double max) {
    // The plot ignores a span of nothing and swaps reversed ends behind our back: take a drawable one.
    const AxisRange range = SaneAxisRange(min, max);
    // The range as made drawable becomes the axis's home, the range that switching zoom off
    // returns to.
    homeMin_[std::size_t(AxisIndex(which))] = range.min;
    homeMax_[std::size_t(AxisIndex(which))] = range.max;
    // Showing it also ends any zoom on this axis.
    showHomeRange(which);
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void DataChart::showHomeRange(Axis which) {
    const auto index = std::size_t(AxisIndex(which));
    axis(which)->setRange(homeMin_[index], homeMax_[index]);
    // The range as the axis actually took it, so setAxisDecimals can tell later whether the axis
    // still shows its home.
    shownHomeMin_[index] = axisMin(which);
    shownHomeMax_[index] = axisMax(which);
}

double DataChart::axisMin(Axis which) const {
    return axis(which)->range().lower;
}

double DataChart::axisMax(Axis which) const {
    return axis(which)->range().upper;
}

void DataChart::fitYAxesToData() {
    thinToView(); // the thinned points keep every extreme
    for (QCPAxis* valueAxis : {plot_->yAxis, plot_->yAxis2}) {
        double low = qInf(), high = -qInf();
        for (RibbonGraph* g : graphs_) {
            // Only visible series on this axis count, so hidden series do not stretch it.
            if (g->valueAxis() != valueAxis || !g->visible())
                continue;
            for (const QCPGraphData& point : *g->data()) {
                // NaN points are passed over so they cannot spoil the minimum and maximum.
                if (std::isnan(point.value))
                    continue;
                low = std::min(low, point.value);
                high = std::max(high, point.value);
            }
        }
        // No value on this axis leaves low at +inf above high at -inf, and the axis keeps its
        // range.
        if (low > high)
            continue;
        // Values 10 .. 30 give a margin of 1 and the axis 9 .. 31; values all 5 give 4 .. 6.
        const double margin = low == high ? 1.0 : (high - low) * 0.05;
        setAxisRange(valueAxis == plot_->yAxis ? Axis::Y1 : Axis::Y2, low - margin, high + margin);
    }
}

void DataChart::setAxisDecimals(Axis which, int decimals) {
    // Unless zoomed in, the axis goes on showing the range last set, as wide as the new decimals need.
    const auto index = std::size_t(AxisIndex(which));
    const bool atHome = axisMin(which) == shownHomeMin_[index] && axisMax(which) == shownHomeMax_[index];
    SetValueDecimals(*axis(which), decimals);
    // Showing the home range again lets it widen or narrow to the new decimals; a zoomed axis
    // keeps its view.
    if (atHome)
        showHomeRange(which);
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

int DataChart::axisDecimals(Axis which) const {
    return axis(which)->numberPrecision();
}

void DataChart::setAxisTitle(Axis which, const QString& title) {
    axis(which)->setLabel(title);
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

QString DataChart::axisTitle(Axis which) const {
    return axis(which)->label();
}

void DataChart::setAxisGrid(Axis which, bool on) {
    axis(which)->grid()->setVisible(on);
}

void DataChart::setXLabelAngle(int degrees) {
    // An angle of 120 is held to 90, and -200 to -90.
    xLabelAngle_ = std::clamp(degrees, -90, 90);
    // The plot turns labels clockwise.
    plot_->xAxis->setTickLabelRotation(-xLabelAngle_);
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

double DataChart::pixelToValue(Axis which, double pixel) const {
    return axis(which)->pixelToCoord(pixel);
}

double DataChart::valueToPixel(Axis which, double value) const {
    return axis(which)->coordToPixel(value);
}

void DataChart::setSeriesLegend(int series, const QString& legend) {
    graph(series)->setName(legend);
}

QString DataChart::seriesLegend(int series) const {
    return graph(series)->name();
}

void DataChart::setSeriesVisible(int series, bool visible) {
    graph(series)->setVisible(visible);
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

bool DataChart::seriesVisible(int series) const {
    return graph(series)->visible();
}

void DataChart::setSeriesColour(int series, const QColor& colour) {
    // Only the colour changes; the width from setLineWidth stays.
    QPen pen = graph(series)->pen();
    pen.setColor(colour);
    graph(series)->setPen(pen);
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

QColor DataChart::seriesColour(int series) const {
    return graph(series)->pen().color();
}

void DataChart::setSeriesOnY2(int series, bool onY2) {
    // No replot here: the series moves to the other axis at the next drawing.
    graph(series)->setValueAxis(onY2 ? plot_->yAxis2 : plot_->yAxis);
}

void DataChart::setLineWidth(int width) {
    lineWidth_ = width;
    for (RibbonGraph* g : graphs_) {
        // Only the width changes, so each series keeps its colour.
        QPen pen = g->pen();
        pen.setWidth(width);
        g->setPen(pen);
    }
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void DataChart::setTitle(const QString& title) {
    title_->setText(title);
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

QString DataChart::title() const {
    return title_->text();
}

void DataChart::setThreeD(bool on) {
    threeD_ = on;
    applyRibbons();
}

void DataChart::setCluster(bool on) {
    cluster_ = on;
    applyRibbons();
}

void DataChart::applyRibbons() {
    // Clustered, each series has a depth slot of its own; otherwise they share the front one.
    for (int series = 0; series < kSeriesCount; ++series)
        graph(series)->setRibbon(threeD_, cluster_ ? series : 0, cluster_ ? kSeriesCount : 1, kDepth);
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void DataChart::setZoom(bool on) {
    zoom_ = on;
    // In srmZoom mode a dragged rectangle zooms the view; srmNone turns dragging back to no
    // effect.
    plot_->setSelectionRectMode(on ? QCP::srmZoom : QCP::srmNone);
    if (!on) {
        // All three axes go back to their home ranges, undoing any zoom.
        for (Axis which : {Axis::X, Axis::Y1, Axis::Y2})
            showHomeRange(which);
        plot_->replot(QCustomPlot::rpQueuedReplot);
    }
}

void DataChart::setScrollBar(bool on) {
    scroll_->setVisible(on);
    updateScrollBar();
}

bool DataChart::scrollBar() const {
    return !scroll_->isHidden();
}

void DataChart::updateScrollBar() {
    // While scrollTo moves the axis, the bar already shows the value the user chose; setting it
    // again from the rounded range would make it jump.
    if (scrolling_)
        return;
    const QCPRange range = plot_->xAxis->range();
    // For 1000 points and a view of 100 .. 300, page is 200, the bar runs 0 .. 799 and its value
    // is 100.
    const int page = std::max(1, int(std::lround(range.size())));
    // Blocks valueChanged so that setting the bar here does not call scrollTo and move the axis
    // again.
    const QSignalBlocker block(scroll_);
    scroll_->setRange(0, std::max(0, pointCount_ - 1 - page));
    scroll_->setPageStep(page);
    scroll_->setValue(int(std::lround(range.lower)));
}

void DataChart::scrollTo(int value) {
    // setRange emits rangeChanged, which calls updateScrollBar; the flag makes that call return
    // early.
    scrolling_ = true;
    const double size = plot_->xAxis->range().size();
    // The view keeps its width and starts at the scrolled-to point.
    plot_->xAxis->setRange(value, value + size);
    scrolling_ = false;
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void DataChart::setConstantLine(int line, double value, Axis which, const QColor& colour) {
    QCPItemStraightLine* item = lines_[std::size_t(line)];
    // For an X line the value axis does not matter, so it stays Y1.
    QCPAxis* valueAxis = which == Axis::Y2 ? plot_->yAxis2 : plot_->yAxis;
    for (QCPItemPosition* position : {item->point1, item->point2})
        position->setAxes(plot_->xAxis, valueAxis);
    if (which == Axis::X) {
        // A straight line through (value, 0) and (value, 1) is vertical at that X; the Y branch
        // gives a horizontal line the same way.
        item->point1->setCoords(value, 0);
        item->point2->setCoords(value, 1);
    } else {
        item->point1->setCoords(0, value);
        item->point2->setCoords(1, value);
    }
    item->setPen(QPen(colour, 1));
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void DataChart::setConstantLineVisible(int line, bool visible) {
    lines_[std::size_t(line)]->setVisible(visible);
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

bool DataChart::constantLineVisible(int line) const {
    return lines_[std::size_t(line)]->visible();
}

bool DataChart::print(QPrinter& printer) {
    QCPPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Drawn at the size shown on screen and scaled to the page, so text and lines keep their proportions.
    const int width = std::max(plot_->width(), 1);
    const int height = std::max(plot_->height(), 1);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    // A plot of 800 x 600 pixels on a 4000 x 3000 page gives a scale of 5, keeping the aspect
    // ratio.
    const double scale = std::min(page.width() / width, page.height() / height);
    // Vector output without cached pixmaps, so the printed page stays sharp at the printer's
    // resolution.
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    painter.scale(scale, scale);
    plot_->toPainter(&painter, width, height);
    return painter.end();
}

void DataChart::redraw() {
    // Repaints at once, unlike the queued replots the setters ask for.
    plot_->replot(QCustomPlot::rpImmediateRefresh);
}

} // namespace kq::viewer
