#pragma once

#include "monitor/core/forms/auto_tuning_form.h"
#include "monitor/dialog_frame/form_dialog.h"

class QComboBox;

namespace kq {

// The auto-tuning dialog of the parameter map ("AT Setting"): AT.M and AT chosen from their lists,
// written with ReqWriteAutoTuning.
class frmKQ_P_AT : public FormDialog {
    Q_OBJECT
public:
    frmKQ_P_AT(const WindowContext& context, QWidget* parent = nullptr);

    QComboBox* cmbATM;
    QComboBox* cmbAT;

    AutoTuningForm& form() { return static_cast<AutoTuningForm&>(model()); }
};

} // namespace kq
