#pragma once

namespace kq::viewer {

// The span of a value axis.
struct AxisRange {
    double min, max;
};

// A span the chart can draw whatever the settings hold: ends that are not numbers read 0, ends beyond
// the largest drawable value are held there, reversed ends are swapped, and equal ends get the maximum
// raised to minimum + 1, so the axis never spans nothing.
AxisRange SaneAxisRange(double min, double max);

} // namespace kq::viewer
