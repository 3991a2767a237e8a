#pragma once

#include "viewer/ui/settings_dialog.h"

#include <array>

class QRadioButton;

namespace kq::viewer {

class DataChart;

// The Y-axis Resolve dialog: the decimals of the Y1 axis labels.
class frmPX_YResolve : public SettingsDialog {
    Q_OBJECT
public:
    frmPX_YResolve(int& yDecimals, DataChart& chart, DesktopSeam& desktop, QWidget* parent = nullptr);

    std::array<QRadioButton*, 5> optResolve{};

    void btnOK_Click();

private:
    int& yDecimals_;
    DataChart& chart_;
};

} // namespace kq::viewer
