#pragma once

#include "common/grid_data.h"
#include "common/grid_view.h"
#include "monitor/core/forms/alarm_code_picker.h"
#include "monitor/core/forms/window_context.h"

#include <QDialog>

class QPushButton;

namespace kq {

// The alarm type picker ("Alarm Code Setting (A1TY)" or "(A2TY)"): types 1 to 20 in a grid, 0 and 21
// on buttons; one click writes the type when it differs from the stored one, and closes.
class frmKQ_AlarmCode : public QDialog {
    Q_OBJECT
public:
    // `alarmNo` (gAlarmNo) is the alarm whose type cell was clicked on the map: 1 or 2.
    frmKQ_AlarmCode(const WindowContext& context, int alarmNo, QWidget* parent = nullptr);

    const AlarmCodePicker& picker() const { return picker_; }
    GridData& pictures() { return pictures_; }

    GridView* vaSpread1;
    QPushButton* btnAlarmOff;
    QPushButton* btnCode21;

    void vaSpread1_Click(int col, int row);
    void btnAlarmOff_Click();
    void btnCode21_Click();

private:
    void pick(int code);

    WindowContext context_;
    AlarmCodePicker picker_;
    GridData pictures_;
};

} // namespace kq
