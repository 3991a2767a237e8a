#pragma once

#include "monitor/core/forms/retransmission_form.h"
#include "monitor/dialog_frame/form_dialog.h"

class QComboBox;
class QLineEdit;

namespace kq {

// The retransmission dialog of the parameter map ("Retransmission Setting").
class frmKQ_P_RET : public FormDialog {
    Q_OBJECT
public:
    QComboBox* cmbRET;
    QLineEdit* txtRETH;
    QLineEdit* txtRETL;

    frmKQ_P_RET(const WindowContext& context, QWidget* parent = nullptr);

    RetransmissionForm& form() { return static_cast<RetransmissionForm&>(model()); }
};

} // namespace kq
