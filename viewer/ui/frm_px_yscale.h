#pragma once

#include "viewer/ui/settings_dialog.h"

#include <array>

class QLineEdit;

namespace kq::viewer {

class DataChart;
struct ScaleSettings;

// The Y-axis Scale dialog: the minimum and maximum of the Y1 (PV / SV) and Y2 (MV) axes, tried out on
// a sample chart.
class frmPX_YScale : public SettingsDialog {
    Q_OBJECT
public:
    frmPX_YScale(ScaleSettings& settings, DataChart& chart, DesktopSeam& desktop, QWidget* parent = nullptr);

    DataChart* Chart1; // the sample
    // Item 0 the minimum, item 1 the maximum.
    std::array<QLineEdit*, 2> txtPSV{};
    std::array<QLineEdit*, 2> txtMV{};

    void btnOK_Click();

private:
    void showOnSample();

    ScaleSettings& settings_;
    DataChart& chart_;
};

} // namespace kq::viewer
