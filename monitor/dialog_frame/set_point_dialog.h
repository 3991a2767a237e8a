#pragma once

#include "monitor/dialog_frame/form_dialog.h"

class QComboBox;
class QLineEdit;
class QVBoxLayout;

namespace kq {

// The fields both set-value dialogs share ("SV Setting"): SVNO in an editable combo box with the
// list "1", "2", "3", and the set values SV1 to SV3 in text boxes with the range check.
class SetPointDialog : public FormDialog {
    Q_OBJECT
public:
    QComboBox* cmbSV_No;
    QLineEdit* txtSV1;
    QLineEdit* txtSV2;
    QLineEdit* txtSV3;

protected:
    SetPointDialog(std::unique_ptr<FormModel> model, const WindowContext& context, QWidget* parent);

    // The dialog's layout, fields first and OK and Cancel last.
    QVBoxLayout* body() { return body_; }

private:
    QVBoxLayout* body_;
};

} // namespace kq
