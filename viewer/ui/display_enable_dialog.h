#pragma once

#include "viewer/core/display_enable_form.h"
#include "viewer/ui/settings_dialog.h"

#include <vector>

class QCheckBox;

namespace kq::viewer {

class DataChart;

// The Display Enable dialog: which of the PV, SV and MV series the chart shows.
class frmPX_DispEnable : public SettingsDialog {
    Q_OBJECT
public:
    frmPX_DispEnable(DisplayEnable& display, DataChart& chart, DesktopSeam& desktop,
                     QWidget* parent = nullptr);

    DisplayEnableForm form;
    // The switch of a PV, SV or MV cell (columns 2 .. 4) of a row.
    QCheckBox* cell(int row, int col) const;

    void btnOK_Click();

private:
    DisplayEnable& display_;
    DataChart& chart_;
    std::vector<QCheckBox*> cells_; // row by row, three a row
};

} // namespace kq::viewer
