/*
 * Builds a fixed 380×260 preview chart from seven made-up furnace records: PV climbs to the SV of
 * 70 while MV falls from 100, and the X labels are times five minutes apart.
 */
#include "viewer/ui/sample_chart.h"

#include "viewer/core/record_store.h"
#include "viewer/ui/data_chart.h"

namespace kq::viewer {

namespace {

// A furnace heating up to its set value.
constexpr int kPoints = 7;
constexpr double kPV[kPoints] = {20, 35, 52, 63, 68, 70, 70};
constexpr double kSV[kPoints] = {70, 70, 70, 70, 70, 70, 70};
constexpr double kMV[kPoints] = {100, 100, 85, 60, 42, 35, 33};

} // namespace

DataChart* NewSampleChart(QWidget* parent) {
    auto* chart = new DataChart(parent);
    chart->setFixedSize(380, 260);
    // Each series reads its value by record index from the tables above; record i is labelled
    // 10:MM:00 with MM = i*5 padded to two digits, so record 3 reads 10:15:00.
    chart->setData(
        kPoints, {[](int i) { return kPV[i]; }, [](int i) { return kSV[i]; }, [](int i) { return kMV[i]; }},
        [](int i) { return QStringLiteral("10:%1:00").arg(i * 5, 2, 10, QLatin1Char('0')); },
        RecordStore::kHiddenValue);
    const char* legends[DataChart::kSeriesCount] = {"PV", "SV", "MV"};
    for (int series = 0; series < DataChart::kSeriesCount; ++series)
        chart->setSeriesLegend(series, QLatin1String(legends[series]));
    // Series 2 (MV) moves to the second Y axis; both axes span 0 to 100 with one decimal, so the
    // two scales line up.
    chart->setSeriesOnY2(2, true);
    for (const DataChart::Axis axis : {DataChart::Axis::Y1, DataChart::Axis::Y2}) {
        chart->setAxisRange(axis, 0, 100);
        chart->setAxisDecimals(axis, 1);
    }
    return chart;
}

} // namespace kq::viewer
