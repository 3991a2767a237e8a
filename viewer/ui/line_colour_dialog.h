#pragma once

#include "viewer/core/line_colour_form.h"
#include "viewer/ui/settings_dialog.h"

namespace kq {
class GridView;
}

namespace kq::viewer {

class DataChart;
struct LineColours;

// The Line Color dialog: the colours of the PV, SV and MV series, each chosen with the colour chooser.
class frmPX_LineColor : public SettingsDialog {
    Q_OBJECT
public:
    frmPX_LineColor(LineColours& colours, DataChart& chart, DesktopSeam& desktop, QWidget* parent = nullptr);

    LineColourForm form;
    GridView* sprdColor;

    void sprdColor_Click(int col, int row);
    void btnOK_Click();

private:
    LineColours& colours_;
    DataChart& chart_;
};

} // namespace kq::viewer
