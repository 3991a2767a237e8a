#pragma once

#include <QStringList>
#include <QVector>

namespace kq {

// The span a value axis shows.
struct ValueRange {
    double lower = 0;
    double upper = 0;
};

// The ticks of a value axis whose labels show a fixed number of decimals.
struct ValueTicks {
    ValueRange shown;
    double step = 0;
    // Ascending, within the shown range, each with its label.
    QVector<double> values;
    QStringList labels;
};

// A value axis never shows more ticks than this.
constexpr int kMaxValueTicks = 6;
// Labels show 0 to this many decimals.
constexpr int kMaxValueDecimals = 15;

// The range to show for `lower`..`upper` with `decimals` decimals (0 to 15): the range itself, or,
// when it holds fewer than two values of the last decimal, the smallest range of such values around
// it that holds two (three, centred, when both ends are one such value).
ValueRange ShownValueRange(double lower, double upper, int decimals);

// Ticks over the shown range of `lower`..`upper`. The step is 1, 2 or 5 times a power of ten and a
// whole number of units of the last decimal, the smallest such step that gives at most
// kMaxValueTicks ticks; so each label names the value at its tick, and no two labels are alike.
// A range whose ends are not finite gets no ticks.
ValueTicks ChooseValueTicks(double lower, double upper, int decimals);

} // namespace kq
