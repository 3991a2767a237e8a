#pragma once

class QWidget;

namespace kq::viewer {

class DataChart;

// A small chart with a few made-up records, on which a dialog shows what its setting will look like.
DataChart* NewSampleChart(QWidget* parent = nullptr);

} // namespace kq::viewer
