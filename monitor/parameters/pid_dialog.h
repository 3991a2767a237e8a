#pragma once

#include "monitor/core/forms/pid_form.h"
#include "monitor/dialog_frame/form_dialog.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace kq {

// The PID dialog of the parameter map ("PID Setting"): ARW with its AUTO box and the three PID
// groups in a grid of text boxes (index 0, 1, 2 for the groups 1, 2, 3), written with ReqWritePid.
class frmKQ_P_PID : public FormDialog {
    Q_OBJECT
public:
    frmKQ_P_PID(const WindowContext& context, QWidget* parent = nullptr);

    QLineEdit* txtARW;
    QCheckBox* chbAUTO;
    QLabel* Label1;
    std::array<QLineEdit*, 3> txtP, txtI, txtD, txtMR, txtPc, txtIc, txtDc, txtDB;
    std::array<QLineEdit*, 2> txtRP;

    // The box of a field, numbered as in pid_fields.h.
    QLineEdit* box(int field) const { return boxes_[field]; }
    PidForm& form() { return static_cast<PidForm&>(model()); }

    // The operator's click on AUTO: "0.0" and closed when checked, "50.0" and open when not.
    void chbAUTO_Click(bool checked);

private:
    std::array<QLineEdit*, kPidFieldCount> boxes_;
};

} // namespace kq
