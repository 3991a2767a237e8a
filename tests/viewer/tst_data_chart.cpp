/*
 * Checks DataChart on a shown widget by reading back what its QCustomPlot holds: tick keys, tick
 * labels, axis ranges and rendered pixels. Each test builds a chart and feeds it series through
 * setData, which takes a point count, three per-index value functions, a label function and the
 * value meaning "no value". It then sets ranges, decimals, zoom or 3D and redraws, so that the
 * ticks, labels and pixels read back reflect those settings. A dragged zoom rectangle is imitated
 * by calling the axis rect's zoom or an axis's setRange directly. The helpers fill a RecordStore
 * with evenly spaced records and classify pixels by colour.
 */
#include "viewer/core/date_time_text.h"
#include "viewer/core/record_store.h"
#include "viewer/ui/data_chart.h"

#include "tests/support/axis_labels.h"

#include <QtTest>
#include <qcustomplot.h>

#include <cmath>

using namespace kq::viewer;
using Axis = DataChart::Axis;

// Registered so that XLabelFormat can be a QTest data column in tickLabelsFitTheAxis_data.
Q_DECLARE_METATYPE(XLabelFormat)

namespace {

// Handed to setData as the value that means a point has no value; the tests' hidden series return
// it for every index.
constexpr double kHidden = RecordStore::kHiddenValue;

// Records one every 7 seconds from 2024-03-01 00:00:00; with `longTexts` their date-time texts are
// long ones kept as read.
void Fill(RecordStore& store, int count, bool longTexts) {
    // Cleared first, so the store holds only this call's records however often Fill runs.
    store.clear();
    // Dereferenced without a check: this literal is expected to parse.
    const std::int64_t start = *ParseDateTime(QStringLiteral("2024-03-01 00:00:00"));
    for (int k = 0; k < count; ++k) {
        // k is widened before the multiply so that 7 * k is taken in 64 bits; for the last of
        // 20000 records, k = 19999 gives start + 139993 s, about 38.9 hours in.
        const std::int64_t seconds = start + 7 * std::int64_t(k);
        // A 28-character prefix, 27 x's and a blank come before the usual text, so each long label
        // ends in the formatted date-time but is far wider than it, which makes the x axis thin
        // its labels much harder.
        const QString text = QStringLiteral("Friday, first of March 2024 ") + QString(27, u'x') + u' ' +
                             FormatDateTime(seconds);
        // An empty view leaves the store without a text of its own for the record; SV, PV and MV
        // are constant because only the x labels are under test.
        store.append(seconds, longTexts ? QStringView(text) : QStringView(), 1, 2, 3);
    }
    store.finishLoad();
}

// Redraws before grabbing, and grabs at the plot's own size, so image pixels line up with the rect
// PlotArea returns.
QImage Render(DataChart& chart) {
    chart.redraw();
    auto* plot = chart.findChild<QCustomPlot*>();
    return plot->toPixmap(plot->width(), plot->height()).toImage();
}

QRect PlotArea(DataChart& chart) {
    return chart.findChild<QCustomPlot*>()->axisRect()->rect();
}

// Green must beat both red and blue by more than 60, so greys, white and faded edges do not count:
// (40, 200, 100) is green, (120, 170, 120) is not.
bool IsGreen(QRgb pixel) {
    return qGreen(pixel) > qRed(pixel) + 60 && qGreen(pixel) > qBlue(pixel) + 60;
}

// Same rule for red; in ribbonsAreCutAtThePlotEdge PV is the only series with values, and its
// pixels are expected to pass this test.
bool IsRed(QRgb pixel) {
    return qRed(pixel) > qGreen(pixel) + 60 && qRed(pixel) > qBlue(pixel) + 60;
}

} // namespace

class TestDataChart : public QObject {
    Q_OBJECT
private slots:
    void tickLabelsFitTheAxis_data();
    void tickLabelsFitTheAxis();
    void valuesTheAxesCannotHoldAreNotDrawn();
    void hugeValuesKeepThePlotArea_data();
    void hugeValuesKeepThePlotArea();
    void yLabelsNameTheValuesAtTheirTicks_data();
    void yLabelsNameTheValuesAtTheirTicks();
    void newDecimalsKeepAZoomedRange();
    void zoomedAxesKeepTwoLabels_data();
    void zoomedAxesKeepTwoLabels();
    void zoomBetweenTwoPointsLabelsBoth();
    void threeDRibbonsStayInsideThePlot();
    void ribbonsAreCutAtThePlotEdge_data();
    void ribbonsAreCutAtThePlotEdge();
};

// Five formats, four angles and two widths make 40 rows.
void TestDataChart::tickLabelsFitTheAxis_data() {
    QTest::addColumn<XLabelFormat>("format");
    QTest::addColumn<bool>("longTexts");
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("width");
    const struct {
        const char* name;
        XLabelFormat format;
        bool longTexts;
    } formats[] = {{"date/time", XLabelFormat::DateTime, false},
                   {"time", XLabelFormat::Time, false},
                   {"elapsed", XLabelFormat::ElapsedTime, false},
                   {"long kept texts", XLabelFormat::DateTime, true},
                   {"long kept texts, time", XLabelFormat::Time, true}};
    for (const auto& f : formats) {
        for (int angle : {0, 30, -45, 90}) {
            for (int width : {500, 1300})
                QTest::addRow("%s, %d degrees, %d px", f.name, angle, width)
                    << f.format << f.longTexts << angle << width;
        }
    }
}

void TestDataChart::tickLabelsFitTheAxis() {
    QFETCH(XLabelFormat, format);
    QFETCH(bool, longTexts);
    QFETCH(int, angle);
    QFETCH(int, width);
    RecordStore store;
    // 20000 records seven seconds apart, so the axis has far more keys than labels can fit at
    // either width.
    Fill(store, 20000, longTexts);
    store.setLabelFormat(format);
    DataChart chart;
    chart.resize(width, 500);
    chart.show();
    chart.setXLabelAngle(angle);
    const RecordStore* s = &store;
    // Only the first series function is given (PV from the selection); the other two are left
    // empty.
    chart.setData(
        store.selectedCount(), {[s](int i) { return s->selectedPV(i); }, {}, {}},
        [s](int i) { return s->selectedLabel(i); }, kHidden);
    chart.redraw();

    // Read after the redraw above, so the tick vector and its labels belong to this angle, width
    // and format.
    QCPAxis* x = chart.findChild<QCustomPlot*>()->xAxis;
    const QVector<double> ticks = x->tickVector();
    const QVector<QString> labels = x->tickVectorLabels();
    const QFontMetricsF metrics(x->tickLabelFont());
    // c and s2 project tick spacing along and across a turned label: at 30 degrees c is about
    // 0.866 and s2 is 0.5.
    const double c = std::abs(std::cos(qDegreesToRadians(double(angle))));
    const double s2 = std::abs(std::sin(qDegreesToRadians(double(angle))));
    int shown = 0;
    for (int k = 0; k < ticks.size(); ++k) {
        if (labels[k].isEmpty())
            continue;
        ++shown;
        // A labelled tick must sit on a whole key, since the key is the record index whose label
        // it shows.
        QCOMPARE(ticks[k], std::round(ticks[k])); // one key per record
        QCOMPARE(labels[k], store.selectedLabel(int(ticks[k])));
        if (k == 0 || labels[k - 1].isEmpty())
            continue;
        // Neighbours do not touch: level labels are centred on their ticks, turned ones lie parallel.
        const double d = x->coordToPixel(ticks[k]) - x->coordToPixel(ticks[k - 1]);
        const double w1 = metrics.horizontalAdvance(labels[k - 1]);
        const double w2 = metrics.horizontalAdvance(labels[k]);
        // Level labels are centred, so half of each width must fit between the ticks. Turned
        // labels pass when the spacing along their direction clears the longer one, or across it
        // clears a text line: at 90 degrees c is 0, so only d >= line height counts.
        const bool apart =
            angle == 0 ? d >= (w1 + w2) / 2 : d * c >= std::max(w1, w2) || d * s2 >= metrics.height();
        QVERIFY2(
            apart,
            qPrintable(QStringLiteral("'%1' and '%2' %3 px apart").arg(labels[k - 1], labels[k]).arg(d)));
    }
    // And no fewer than fit, give or take the round steps: a third of what the widest label allows.
    double widest = 0;
    for (const QString& label : labels)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    // The room a label needs along the axis: its width when level, otherwise the smaller of width
    // / c and height / s2. At -45 degrees, a 140 px widest label and a 15 px line give min(198,
    // 21.2) = 21.2 px; c near 0 takes the height term alone.
    const double room = angle == 0 ? widest : std::min(c > 0.01 ? widest / c : 1e9, metrics.height() / s2);
    const int fit = int(x->axisRect()->width() / room);
    // At least one label, and no fewer than a third of how many would fit, so thinning cannot
    // simply drop nearly all labels.
    QVERIFY2(shown >= 1 && shown >= fit / 3, qPrintable(QStringLiteral("%1 of %2").arg(shown).arg(fit)));
}

// Infinities and NaN, and also 1e300 and -1e200, must be left out of the fit: only 10, 20 and 30
// decide it, with some margin on each side.
void TestDataChart::valuesTheAxesCannotHoldAreNotDrawn() {
    const QVector<double> pv{10, qInf(), 20, -qInf(), qQNaN(), 1e300, -1e200, 30};
    DataChart chart;
    chart.resize(600, 400);
    chart.show();
    // pv is captured by reference and outlives the chart's use of it within this test.
    chart.setData(int(pv.size()), {[&pv](int i) { return pv[i]; }, {}, {}}, {}, kHidden);
    chart.fitYAxesToData();
    QVERIFY2(
        chart.axisMin(Axis::Y1) > 0 && chart.axisMin(Axis::Y1) < 10 && chart.axisMax(Axis::Y1) > 30 &&
            chart.axisMax(Axis::Y1) < 40,
        qPrintable(QStringLiteral("%1 .. %2").arg(chart.axisMin(Axis::Y1)).arg(chart.axisMax(Axis::Y1))));
}

void TestDataChart::hugeValuesKeepThePlotArea_data() {
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<QVector<double>>("pv");
    // A range of zero width at a huge value, one whose width overflows to infinity (2e308 exceeds
    // the largest double), and one with a NaN end.
    QTest::newRow("scales 1e23 .. 1e23") << 1e23 << 1e23 << QVector<double>{};
    QTest::newRow("scales -1e308 .. 1e308") << -1e308 << 1e308 << QVector<double>{};
    QTest::newRow("scales nan .. 1e308") << qQNaN() << 1e308 << QVector<double>{};
    // Here the range comes from fitting to data, with the same PV feeding series 0 on Y1 and
    // series 2 on Y2.
    QTest::newRow("PV 1e99 and -9e98") << 0.0 << 0.0 << QVector<double>{25, 1e99, -9e98, 26};
}

// Labels of huge values keep a bounded width, so the plot keeps most of the chart's width.
void TestDataChart::hugeValuesKeepThePlotArea() {
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(QVector<double>, pv);
    DataChart chart;
    chart.resize(1000, 500);
    chart.show();
    if (pv.isEmpty()) {
        chart.setAxisRange(Axis::Y1, min, max);
        chart.setAxisRange(Axis::Y2, min, max);
    } else {
        chart.setData(int(pv.size()), {[&pv](int i) { return pv[i]; }, {}, [&pv](int i) { return pv[i]; }},
                      {}, kHidden);
        // Series 2 is moved to Y2 before fitting, so both axes are fitted to the huge values.
        chart.setSeriesOnY2(2, true);
        chart.fitYAxesToData();
    }
    chart.redraw();
    auto* plot = chart.findChild<QCustomPlot*>();
    for (QCPAxis* y : {plot->yAxis, plot->yAxis2}) {
        const QVector<QString> labels = y->tickVectorLabels();
        const QString all = QStringList(labels.begin(), labels.end()).join(u' ');
        QVERIFY2(labels.size() >= 2, qPrintable(all));
        // At most 16 characters per label and at least two labels on each axis, whatever the
        // magnitude.
        for (const QString& label : labels)
            QVERIFY2(label.size() <= 16, qPrintable(all));
    }
    // With a 1000 px chart the plot must keep at least 700 px of width.
    QVERIFY2(PlotArea(chart).width() >= chart.width() * 0.7,
             qPrintable(QStringLiteral("%1 of %2 px").arg(PlotArea(chart).width()).arg(chart.width())));
}

// Registered so that Axis can be a QTest data column.
Q_DECLARE_METATYPE(Axis)

void TestDataChart::yLabelsNameTheValuesAtTheirTicks_data() {
    QTest::addColumn<Axis>("axis");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("shownMin");
    QTest::addColumn<double>("shownMax");
    QTest::addColumn<QStringList>("labels");
    // A range wider than a few steps is kept as set, with ticks at the half units 249.0, 249.5 and
    // 250.0.
    QTest::newRow("Y1 248.53..250.07, 1")
        << Axis::Y1 << 248.53 << 250.07 << 1 << 248.53 << 250.07 << QStringList{"249.0", "249.5", "250.0"};
    // Narrower than one whole number: widened when the decimals are set after the range.
    QTest::newRow("Y2 249.9..250.0, 0")
        << Axis::Y2 << 249.9 << 250.0 << 0 << 249.0 << 250.0 << QStringList{"249", "250"};
    // 0..1 at two decimals keeps its ends and steps by 0.2.
    QTest::newRow("Y1 0..1, 2") << Axis::Y1 << 0.0 << 1.0 << 2 << 0.0 << 1.0
                                << QStringList{"0.00", "0.20", "0.40", "0.60", "0.80", "1.00"};
}

void TestDataChart::yLabelsNameTheValuesAtTheirTicks() {
    QFETCH(Axis, axis);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(int, decimals);
    QFETCH(double, shownMin);
    QFETCH(double, shownMax);
    QFETCH(QStringList, labels);
    DataChart chart;
    chart.resize(600, 400);
    chart.show();
    chart.setAxisRange(axis, min, max);
    // Decimals set after the range, which the second row needs to widen 249.9..250.0 to whole
    // units.
    chart.setAxisDecimals(axis, decimals);
    chart.redraw();
    // Compared exactly: the shown ends must be these very values, not something near them.
    QCOMPARE(chart.axisMin(axis), shownMin);
    QCOMPARE(chart.axisMax(axis), shownMax);
    auto* plot = chart.findChild<QCustomPlot*>();
    QCPAxis* y = axis == Axis::Y1 ? plot->yAxis : plot->yAxis2;
    kq::test::CompareAxisLabels(*y, decimals, labels);
}

// Needs no show or resize: only the axis ranges are checked.
void TestDataChart::newDecimalsKeepAZoomedRange() {
    DataChart chart;
    chart.setAxisRange(Axis::Y1, 0, 100);
    chart.setAxisDecimals(Axis::Y1, 1);
    chart.setZoom(true);
    // Changes the range while zoom is on, as a drag would, so that the new decimals meet a zoomed
    // range.
    chart.findChild<QCustomPlot*>()->yAxis->setRange(40, 60); // what a dragged rectangle does
    // New decimals while zoomed must leave 40..60 alone.
    chart.setAxisDecimals(Axis::Y1, 2);
    QCOMPARE(chart.axisMin(Axis::Y1), 40.0);
    QCOMPARE(chart.axisMax(Axis::Y1), 60.0);
    // Leaving zoom brings back the home range set through setAxisRange before zooming.
    chart.setZoom(false);
    QCOMPARE(chart.axisMin(Axis::Y1), 0.0);
    QCOMPARE(chart.axisMax(Axis::Y1), 100.0);
}

void TestDataChart::zoomedAxesKeepTwoLabels_data() {
    QTest::addColumn<double>("y1Home");
    QTest::addColumn<int>("y1Decimals");
    QTest::addColumn<double>("y2Home");
    QTest::addColumn<double>("zoomLow");
    QTest::addColumn<double>("zoomHigh");
    QTest::addColumn<int>("decimalsAfter");
    QTest::addColumn<double>("y1Min");
    QTest::addColumn<double>("y1Max");
    QTest::addColumn<QStringList>("y1Labels");
    QTest::addColumn<QStringList>("y2Labels");
    // Both axes start at 0 and end at their home; Y2 has one decimal. The rectangle's ends are Y1 values.
    QTest::newRow("narrower than one step") << 10.0 << 0 << 1.0 << 4.15 << 4.35 << 0 << 4.0 << 5.0
                                            << QStringList{"4", "5"} << QStringList{"0.4", "0.5"};
    // Y1 0..1200 dragged to 600.3..600.6 widens to 600..601; on Y2 (0..100) that is 50..50.08,
    // labelled 50.0 and 50.1.
    QTest::newRow("flat rectangle") << 1200.0 << 0 << 100.0 << 600.3 << 600.6 << 0 << 600.0 << 601.0
                                    << QStringList{"600", "601"} << QStringList{"50.0", "50.1"};
    // Setting Y1 to 0 decimals after the drag widens only Y1 to 40..41; Y2 keeps the dragged
    // 40.25..40.75 and labels it in tenths.
    QTest::newRow("decimals 0 while zoomed")
        << 100.0 << 1 << 100.0 << 40.25 << 40.75 << 0 << 40.0 << 41.0 << QStringList{"40", "41"}
        << QStringList{"40.3", "40.4", "40.5", "40.6", "40.7"};
}

// A dragged rectangle however narrow leaves every value axis two labelled ticks.
void TestDataChart::zoomedAxesKeepTwoLabels() {
    QFETCH(double, y1Home);
    QFETCH(int, y1Decimals);
    QFETCH(double, y2Home);
    QFETCH(double, zoomLow);
    QFETCH(double, zoomHigh);
    QFETCH(int, decimalsAfter);
    QFETCH(double, y1Min);
    QFETCH(double, y1Max);
    QFETCH(QStringList, y1Labels);
    QFETCH(QStringList, y2Labels);
    DataChart chart;
    chart.resize(600, 400);
    chart.show();
    chart.setAxisRange(Axis::Y1, 0, y1Home);
    chart.setAxisDecimals(Axis::Y1, y1Decimals);
    chart.setAxisRange(Axis::Y2, 0, y2Home);
    chart.setAxisDecimals(Axis::Y2, 1);
    chart.setZoom(true);
    chart.redraw();
    auto* plot = chart.findChild<QCustomPlot*>();
    const QRect area = PlotArea(chart);
    // Pixel rows grow downward, so the upper value gives the rectangle's top.
    const double top = chart.valueToPixel(Axis::Y1, zoomHigh);
    const double bottom = chart.valueToPixel(Axis::Y1, zoomLow);
    // A rectangle the plot's full width between the two rows, applied to the vertical zoom axes
    // only, so both Y axes change while X stays put.
    plot->axisRect()->zoom(QRectF(area.left(), top, area.width(), bottom - top), // what a drag does
                           plot->axisRect()->rangeZoomAxes(Qt::Vertical));
    // Decimals are set after the zoom, which the third row needs.
    chart.setAxisDecimals(Axis::Y1, decimalsAfter);
    chart.redraw();
    QCOMPARE(chart.axisMin(Axis::Y1), y1Min);
    QCOMPARE(chart.axisMax(Axis::Y1), y1Max);
    kq::test::CompareAxisLabels(*plot->yAxis, decimalsAfter, y1Labels);
    kq::test::CompareAxisLabels(*plot->yAxis2, 1, y2Labels);
}

void TestDataChart::zoomBetweenTwoPointsLabelsBoth() {
    DataChart chart;
    chart.resize(600, 400);
    chart.show();
    // Ten points with keys 0..9 and values equal to their index, labelled P0 to P9.
    chart.setData(
        10, {[](int i) { return double(i); }, {}, {}}, [](int i) { return QStringLiteral("P%1").arg(i); },
        kHidden);
    chart.setZoom(true);
    chart.redraw();
    auto* plot = chart.findChild<QCustomPlot*>();
    const QRect area = PlotArea(chart);
    // A drag from 3.2 to 3.6 lies between points 3 and 4; it must widen to 3..4 with both points
    // labelled.
    const double left = chart.valueToPixel(Axis::X, 3.2);
    const double right = chart.valueToPixel(Axis::X, 3.6);
    // Only the horizontal zoom axes are zoomed, so Y keeps its range.
    plot->axisRect()->zoom(QRectF(left, area.top(), right - left, area.height()),
                           plot->axisRect()->rangeZoomAxes(Qt::Horizontal));
    chart.redraw();
    QCOMPARE(chart.axisMin(Axis::X), 3.0);
    QCOMPARE(chart.axisMax(Axis::X), 4.0);
    QCOMPARE(plot->xAxis->tickVector(), (QVector<double>{3, 4}));
    QCOMPARE(plot->xAxis->tickVectorLabels(), (QVector<QString>{"P3", "P4"}));
}

void TestDataChart::threeDRibbonsStayInsideThePlot() {
    // MV at the top of its axis over all points: its ribbon stands in the last depth slot, furthest
    // up and to the right.
    DataChart chart;
    chart.resize(640, 480);
    chart.show();
    // Hidden so that legend swatches are not counted as ribbon pixels.
    chart.findChild<QCustomPlot*>()->legend->setVisible(false);
    const auto hidden = [](int) { return kHidden; };
    // Only the third series (MV) has values, 100 at each of 20 points; on Y2 with 0..100 it sits
    // at the top of its axis.
    chart.setData(20, {hidden, hidden, [](int) { return 100.0; }}, {}, kHidden);
    chart.setSeriesOnY2(2, true);
    chart.setAxisRange(Axis::Y1, 0, 100);
    chart.setAxisRange(Axis::Y2, 0, 100);
    chart.setThreeD(true);
    chart.setCluster(true);
    const QImage image = Render(chart);
    const QRect area = PlotArea(chart);
    // Whether any pixel of column x inside the plot area passes IsGreen.
    const auto greenIn = [&](int x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (IsGreen(image.pixel(x, y)))
                return true;
        }
        return false;
    };
    // Seen all along the middle, and up to its end at the right edge.
    for (int x = area.left() + area.width() / 4; x < area.right() - area.width() / 4; ++x)
        QVERIFY2(
            greenIn(x),
            qPrintable(QStringLiteral("column %1 of %2 .. %3").arg(x).arg(area.left()).arg(area.right())));
    bool end = false;
    // Some column among the last 12 before the right edge must hold green, so the ribbon reaches
    // the edge and is not clipped short.
    for (int x = area.right() - 12; x < area.right() && !end; ++x)
        end = greenIn(x);
    QVERIFY(end);
}

void TestDataChart::ribbonsAreCutAtThePlotEdge_data() {
    QTest::addColumn<double>("far");
    QTest::newRow("far above") << 1e90;
    QTest::newRow("infinite") << qInf();
}

void TestDataChart::ribbonsAreCutAtThePlotEdge() {
    // The middle point lies far above the axis, or has no value: either way nothing is drawn between
    // its neighbours, where the lines to a far point leave the plot almost straight up.
    QFETCH(double, far);
    // PV 50 at keys 0, 1, 3 and 4, and the row's far value at key 2.
    const QVector<double> pv{50, 50, far, 50, 50};
    DataChart chart;
    chart.resize(640, 480);
    chart.show();
    chart.findChild<QCustomPlot*>()->legend->setVisible(false);
    const auto hidden = [](int) { return kHidden; };
    chart.setData(int(pv.size()), {[&pv](int i) { return pv[i]; }, hidden, hidden}, {}, kHidden);
    chart.setAxisRange(Axis::Y1, 0, 100);
    // The same chart is checked drawn flat and then in 3D.
    for (bool threeD : {false, true}) {
        chart.setThreeD(threeD);
        const QImage image = Render(chart);
        const QRect area = PlotArea(chart);
        // The band starts 40 px right of point 1 and ends 40 px left of point 3, so the drawn ends
        // at those points do not count.
        const double left = chart.valueToPixel(Axis::X, 1) + 40;
        const double right = chart.valueToPixel(Axis::X, 3) - 40;
        int red = 0;
        int between = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (IsRed(image.pixel(x, y))) {
                    ++red;
                    between += x > left && x < right;
                }
            }
        }
        // More than 200 red pixels show that the segments 0–1 and 3–4 were drawn; none may fall
        // inside the band.
        QVERIFY2(red > 200, qPrintable(QString::number(red)));
        QCOMPARE(between, 0);
    }
}

// A full QApplication, since the tests show widgets and render them.
QTEST_MAIN(TestDataChart)
#include "tst_data_chart.moc"
