#pragma once

#include "viewer/ui/settings_dialog.h"

class QLineEdit;

namespace kq::viewer {

class DataChart;
struct ScaleSettings;

// The Graph Title dialog: the title over the chart.
class frmPX_GHeader : public SettingsDialog {
    Q_OBJECT
public:
    frmPX_GHeader(ScaleSettings& settings, DataChart& chart, DesktopSeam& desktop, QWidget* parent = nullptr);

    QLineEdit* txtTitle;

    void btnOK_Click();

private:
    ScaleSettings& settings_;
    DataChart& chart_;
};

} // namespace kq::viewer
