#pragma once

#include "monitor/core/forms/heater_break_form.h"
#include "monitor/dialog_frame/form_dialog.h"

class QLineEdit;

namespace kq {

// The heater break alarm dialog of the parameter map ("Heater Break Alarm(HBA) Setting"): the heater
// current and its hysteresis, 0 to 50 each.
class frmKQ_P_HBA : public FormDialog {
    Q_OBJECT
public:
    frmKQ_P_HBA(const WindowContext& context, QWidget* parent = nullptr);

    HeaterBreakForm& form() { return static_cast<HeaterBreakForm&>(model()); }

    QLineEdit* txtHBA;
    QLineEdit* txtHDB;
};

} // namespace kq
