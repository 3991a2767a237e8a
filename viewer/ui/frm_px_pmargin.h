#pragma once

#include "viewer/ui/settings_dialog.h"

class QLineEdit;

namespace kq::viewer {

struct ScaleSettings;

// The Print Margin dialog: the chart printout's margins in mm, used at the next print.
class frmPX_PMargin : public SettingsDialog {
    Q_OBJECT
public:
    frmPX_PMargin(ScaleSettings& settings, DesktopSeam& desktop, QWidget* parent = nullptr);

    QLineEdit* txtMarginT;
    QLineEdit* txtMarginB;
    QLineEdit* txtMarginL;
    QLineEdit* txtMarginR;

    void btnOK_Click();

private:
    ScaleSettings& settings_;
};

} // namespace kq::viewer
