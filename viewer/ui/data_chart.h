#pragma once

#include <QColor>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class QCustomPlot;
class QCPAxis;
class QCPRange;
class QCPItemStraightLine;
class QCPTextElement;
class QPrinter;
class QScrollBar;

namespace kq::viewer {

class RibbonGraph;
class XLabelTicker;

// The data chart: three series over evenly spaced points, PV and SV on the Y1 axis and MV on Y2, with
// the operations the viewer uses. Values are fetched on demand and thinned to a few points per pixel
// column, so a million points draw as fast as a thousand.
class DataChart : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSeriesCount = 3;
    enum class Axis { X, Y1, Y2 };

    using ValueAt = std::function<double(int point)>;
    using LabelAt = std::function<QString(int point)>;

    explicit DataChart(QWidget* parent = nullptr);
    ~DataChart() override;

    // Values beyond this (and those that are not finite) are not drawn: the axes could not hold them.
    static constexpr double kLargestShownValue = 1e100;

    // Replaces the data: `pointCount` points per series at X = 0 .. pointCount - 1. A value equal to
    // `hiddenValue` is not drawn. The X axis then spans all points.
    void setData(int pointCount, std::array<ValueAt, kSeriesCount> values, LabelAt labels,
                 double hiddenValue);
    int pointCount() const { return pointCount_; }
    // The X axis label of a point, the text of the point itself; empty outside the points.
    QString xLabel(int point) const;

    // Ends that cannot span an axis are made drawable (SaneAxisRange). A value axis shows at least two
    // labelled ticks whatever range it is given, here or by a zoom, and whatever its decimals.
    void setAxisRange(Axis axis, double min, double max);
    double axisMin(Axis axis) const;
    double axisMax(Axis axis) const;
    // Sets the Y axes to span the shown values of their series (all points).
    void fitYAxesToData();
    void setAxisDecimals(Axis axis, int decimals);
    int axisDecimals(Axis axis) const;
    void setAxisTitle(Axis axis, const QString& title);
    QString axisTitle(Axis axis) const;
    void setAxisGrid(Axis axis, bool on);
    // Degrees counter-clockwise, -90 .. 90.
    void setXLabelAngle(int degrees);
    int xLabelAngle() const { return xLabelAngle_; }
    // The axis value at a pixel position of this widget (horizontal for X, vertical for Y).
    double pixelToValue(Axis axis, double pixel) const;
    double valueToPixel(Axis axis, double value) const;

    void setSeriesLegend(int series, const QString& legend);
    QString seriesLegend(int series) const;
    void setSeriesVisible(int series, bool visible);
    bool seriesVisible(int series) const;
    void setSeriesColour(int series, const QColor& colour);
    QColor seriesColour(int series) const;
    void setSeriesOnY2(int series, bool onY2);
    void setLineWidth(int width);
    int lineWidth() const { return lineWidth_; }

    void setTitle(const QString& title);
    QString title() const;

    void setThreeD(bool on);
    bool threeD() const { return threeD_; }
    void setCluster(bool on);
    bool cluster() const { return cluster_; }
    // With zoom on, a dragged rectangle zooms in; switching it off shows the whole chart again.
    void setZoom(bool on);
    bool zoom() const { return zoom_; }
    void setScrollBar(bool on);
    bool scrollBar() const;

    // Two constant lines (0 and 1) across the chart at a value of an axis.
    void setConstantLine(int line, double value, Axis axis, const QColor& colour);
    void setConstantLineVisible(int line, bool visible);
    bool constantLineVisible(int line) const;

    // Prints the chart on one page, within the printer's margins.
    bool print(QPrinter& printer);
    // Draws the chart now (the next paint would too); for exports and measurements.
    void redraw();
    // Points handed to the plot for series `series` at the last drawing.
    int drawnPointCount(int series) const;

signals:
    void pointerMoved(QPointF position);
    void pointerLeft();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCPAxis* axis(Axis axis) const;
    // Shows the range last set on an axis.
    void showHomeRange(Axis axis);
    RibbonGraph* graph(int series) const { return graphs_[std::size_t(series)]; }
    void thinToView();
    void applyRibbons();
    void updateScrollBar();
    void scrollTo(int value);

    QCustomPlot* plot_;
    QScrollBar* scroll_;
    QCPTextElement* title_;
    std::array<RibbonGraph*, kSeriesCount> graphs_{};
    std::array<QCPItemStraightLine*, 2> lines_{};
    QSharedPointer<XLabelTicker> ticker_;

    int pointCount_ = 0;
    std::array<ValueAt, kSeriesCount> values_;
    double hiddenValue_ = 0;
    // What the thinned data was made for, to make it again only when the view changed.
    double thinnedLower_ = 0, thinnedUpper_ = -1;
    int thinnedColumns_ = 0;

    std::array<double, 3> homeMin_{0, 0, 0};
    std::array<double, 3> homeMax_{50, 100, 100};
    // What the axes showed for those ranges, as wide as their decimals needed then.
    std::array<double, 3> shownHomeMin_{}, shownHomeMax_{};
    int xLabelAngle_ = 0;
    int lineWidth_ = 1;
    bool threeD_ = false;
    bool cluster_ = false;
    bool zoom_ = false;
    bool scrolling_ = false;
};

} // namespace kq::viewer
