#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kq::viewer {

struct ChartPoint {
    double x;
    double y; // NaN breaks the line
};

// Below this many points per pixel column every point is drawn as it is.
constexpr int kPointsPerColumn = 4;

// The points that draw values first..last (x = index) on `columns` pixel columns exactly as all of them
// would: each column keeps its first, lowest, highest and last value in index order, so no peak is lost
// while the chart gets at most a few points per column. A hidden value (isHidden) becomes a gap.
template <typename ValueAt, typename IsHidden>
std::vector<ChartPoint> DecimateMinMax(int first, int last, int columns, ValueAt valueAt, IsHidden isHidden) {
    std::vector<ChartPoint> points;
    if (last < first)
        return points;
    const double gap = std::numeric_limits<double>::quiet_NaN();
    const long long count = (long long)last - first + 1;
    columns = std::max(columns, 1);
    if (count <= (long long)columns * kPointsPerColumn) {
        points.reserve(std::size_t(count));
        for (int i = first; i <= last; ++i) {
            const double value = valueAt(i);
            points.push_back({double(i), isHidden(value) ? gap : value});
        }
        return points;
    }
    points.reserve(std::size_t(columns) * 5);
    for (int column = 0; column < columns; ++column) {
        const int from = first + int(count * column / columns);
        const int to = first + int(count * (column + 1) / columns) - 1;
        int firstShown = -1, lastShown = -1, lowest = -1, highest = -1, firstHidden = -1;
        double low = 0.0, high = 0.0;
        for (int i = from; i <= to; ++i) {
            const double value = valueAt(i);
            if (isHidden(value)) {
                if (firstHidden < 0)
                    firstHidden = i;
                continue;
            }
            if (firstShown < 0) {
                firstShown = lowest = highest = i;
                low = high = value;
            } else if (value < low) {
                lowest = i;
                low = value;
            } else if (value > high) {
                highest = i;
                high = value;
            }
            lastShown = i;
        }
        int kept[5] = {firstShown, lowest, highest, lastShown, firstHidden};
        std::sort(kept, kept + 5);
        int previous = -1;
        for (int i : kept) {
            if (i < 0 || i == previous)
                continue;
            previous = i;
            const double value = i == firstHidden ? gap : valueAt(i);
            points.push_back({double(i), value});
        }
    }
    return points;
}

} // namespace kq::viewer
