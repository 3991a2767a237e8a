/*
 * Carries loaded display-enable and colour settings over to the chart, one series at a time,
 * through its setters.
 */
#include "viewer/ui/chart_settings.h"

#include "common/windows_colour.h"
#include "viewer/core/viewer_settings.h"
#include "viewer/ui/data_chart.h"

namespace kq::viewer {

void ApplyDisplayEnable(DataChart& chart, const DisplayEnable& display) {
    for (int series = 0; series < DataChart::kSeriesCount; ++series)
        chart.setSeriesVisible(series, display.seriesShown(series));
}

void ApplyLineColours(DataChart& chart, const LineColours& colours) {
    for (int series = 0; series < DataChart::kSeriesCount; ++series) {
        const quint32 colour = colours.colour(series);
        // GridData::kDefaultColour marks a cell without a colour; such a series keeps the pen it
        // already has.
        if (colour != GridData::kDefaultColour)
            chart.setSeriesColour(series, FromWindowsColour(colour));
    }
}

} // namespace kq::viewer
