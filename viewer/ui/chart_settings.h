#pragma once

namespace kq::viewer {

class DataChart;
struct DisplayEnable;
struct LineColours;

// Shows the series that the display enable table enables and hides the others.
void ApplyDisplayEnable(DataChart& chart, const DisplayEnable& display);

// Gives each series the colour of its cell; a cell without a colour leaves the series as it is.
void ApplyLineColours(DataChart& chart, const LineColours& colours);

} // namespace kq::viewer
