#pragma once

#include "monitor/core/forms/control_form.h"
#include "monitor/dialog_frame/form_dialog.h"

class QComboBox;
class QLineEdit;

namespace kq {

// The control settings dialog of the parameter map ("Control Setting").
class frmKQ_P_Control : public FormDialog {
    Q_OBJECT
public:
    QComboBox* cmbZONE;
    QComboBox* cmbFUZY;
    QComboBox* cmbDIS;
    QLineEdit* txtALPHA;
    QLineEdit* txtUPRT;
    QLineEdit* txtDNRT;
    QComboBox* cmbRTMU;

    frmKQ_P_Control(const WindowContext& context, QWidget* parent = nullptr);

    ControlForm& form() { return static_cast<ControlForm&>(model()); }
};

} // namespace kq
