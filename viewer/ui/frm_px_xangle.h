#pragma once

#include "viewer/ui/settings_dialog.h"

class QLineEdit;

namespace kq::viewer {

class DataChart;

// The X Label Angle dialog: the angle of the X axis labels, tried out on a sample chart.
class frmPX_XAngle : public SettingsDialog {
    Q_OBJECT
public:
    frmPX_XAngle(int& xLabelAngle, DataChart& chart, DesktopSeam& desktop, QWidget* parent = nullptr);

    DataChart* Chart1; // the sample
    QLineEdit* txtAngle;

    void txtAngle_Change();
    void btnOK_Click();

private:
    int& xLabelAngle_;
    DataChart& chart_;
};

} // namespace kq::viewer
