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
// Labels tell values apart to this many significant digits at most: far from zero the ticks stand on
// a unit coarser than the last decimal, so that every label keeps a bounded width.
constexpr int kMaxValueDigits = 9;
// No label is longer than this: a sign, the digits, a point, and an exponent of three digits.
constexpr int kMaxValueLabelLength = kMaxValueDigits + 7;

// The range to show for `lower`..`upper` with `decimals` decimals (0 to 15): the range itself, or,
// when it holds fewer than two units (a value of the last decimal, or of the kMaxValueDigits-th
// digit where that is coarser), the smallest range of such values around it that holds two (three,
// centred, when both ends are one such value).
ValueRange ShownValueRange(double lower, double upper, int decimals);

// Ticks over the shown range of `lower`..`upper`. The step is 1, 2 or 5 times a power of ten and a
// whole number of units, the smallest such step that gives at most kMaxValueTicks ticks; so each label
// names the value at its tick, and no two labels are alike. Labels show the decimals asked for, unless
// one of them would then be longer than kMaxValueLabelLength: then every label of the axis is written
// with an exponent ("-2.5e+99"). A range whose ends are not finite gets no ticks.
ValueTicks ChooseValueTicks(double lower, double upper, int decimals);

} // namespace kq
