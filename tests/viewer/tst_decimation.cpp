/*
 * Checks DecimateMinMax, which thins a run of indexed values into chart points for a given number
 * of pixel columns. Each case passes the first and last index, the column count, a reader of the
 * value at an index and a predicate that marks hidden values, then inspects each returned point's
 * x (the index) and y. A short run comes back whole. A long run is cut to a few points per column
 * but keeps its extremes and both ends. A run of hidden values becomes a single NaN point that
 * breaks the line.
 */
#include "viewer/core/min_max_decimation.h"

#include <QtTest>

#include <cmath>

using namespace kq::viewer;

class TestDecimation : public QObject {
    Q_OBJECT
private slots:
    void fewPointsPassUnchanged();
    void manyPointsKeepEveryPeak();
    void hiddenValuesBreakTheLine();
};

namespace {
// Hidden-value predicate for runs with no hidden values, so every value is charted.
const auto kNeverHidden = [](double) { return false; };
}

void TestDecimation::fewPointsPassUnchanged() {
    // Four values on 100 columns is fewer points than columns, so each value comes back; the
    // 1E+108 value at index 1 is marked hidden and returns as NaN.
    const std::vector<double> values{5, 1E+108, 7, 9};
    const auto points = DecimateMinMax(
        0, 3, 100, [&](int i) { return values[std::size_t(i)]; }, [](double v) { return v == 1E+108; });
    QCOMPARE(points.size(), std::size_t(4));
    QCOMPARE(points[0].y, 5.0);
    QVERIFY(std::isnan(points[1].y));
    QCOMPARE(points[3].x, 3.0);
    QCOMPARE(points[3].y, 9.0);
}

void TestDecimation::manyPointsKeepEveryPeak() {
    // A million points of a gentle wave with one spike and one dip, on 1000 pixel columns.
    const int count = 1000000;
    const auto value = [](int i) {
        if (i == 123457)
            return 900.0;
        if (i == 876543)
            return -900.0;
        return 100 + 10 * std::sin(i / 1000.0);
    };
    const auto points = DecimateMinMax(0, count - 1, 1000, value, kNeverHidden);
    // Bounds for 1000 columns: at most five points per column and at least two (a low and a high)
    // per column.
    QVERIFY(points.size() <= std::size_t(5 * 1000));
    QVERIFY(points.size() >= std::size_t(2 * 1000));
    bool spike = false, dip = false;
    double previousX = -1;
    for (const ChartPoint& p : points) {
        QVERIFY(p.x > previousX); // in order, each a real point
        // Each y equals the reader's value at that x, so points are real records, never averages.
        QCOMPARE(p.y, value(int(p.x)));
        previousX = p.x;
        spike = spike || (p.x == 123457 && p.y == 900);
        dip = dip || (p.x == 876543 && p.y == -900);
    }
    QVERIFY(spike);
    QVERIFY(dip);
    QCOMPARE(points.front().x, 0.0);
    QCOMPARE(points.back().x, double(count - 1));

    // A part of the range, as when zoomed in, is thinned on its own.
    const auto part = DecimateMinMax(500000, 500999, 1000, value, kNeverHidden);
    // 1000 indices on 1000 columns give one point each, and the part starts at its own first index
    // rather than at 0.
    QCOMPARE(part.size(), std::size_t(1000));
    QCOMPARE(part.front().x, 500000.0);
}

void TestDecimation::hiddenValuesBreakTheLine() {
    const auto value = [](int i) { return i >= 40000 && i < 40010 ? 1E+108 : 1.0; };
    // 100000 indices on 100 columns gives 1000 indices a column, so the ten hidden values
    // 40000..40009 all fall in the column that starts at 40000; one NaN point at x 40000 is
    // expected.
    const auto points = DecimateMinMax(0, 99999, 100, value, [](double v) { return v == 1E+108; });
    int gaps = 0;
    for (const ChartPoint& p : points) {
        if (std::isnan(p.y)) {
            ++gaps;
            QCOMPARE(p.x, 40000.0);
        }
    }
    QCOMPARE(gaps, 1);
}

QTEST_GUILESS_MAIN(TestDecimation)
#include "tst_decimation.moc"
