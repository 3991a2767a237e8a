#pragma once

#include "monitor/core/forms/alarm_form.h"
#include "monitor/dialog_frame/form_dialog.h"

class QLabel;
class QLineEdit;

namespace kq {

// The alarm settings dialog of the parameter map ("Alarm Setting"): the two alarms' types as labels,
// their dead bands and set values as the map shows them.
class frmKQ_P_ALM : public FormDialog {
    Q_OBJECT
public:
    frmKQ_P_ALM(const WindowContext& context, QWidget* parent = nullptr);

    AlarmForm& form() { return static_cast<AlarmForm&>(model()); }

    QLabel* lblA1TY;
    QLabel* lblA2TY;
    QLineEdit* txtA1DB;
    QLineEdit* txtA2DB;
    QLineEdit* txtAL1;
    QLineEdit* txtAL2;
};

} // namespace kq
