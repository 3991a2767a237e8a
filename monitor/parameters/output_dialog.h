#pragma once

#include "monitor/core/forms/output_form.h"
#include "monitor/dialog_frame/form_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace kq {

// The output settings dialog of the parameter map ("Output Setting"): OUT to OL-L as the map shows
// them; a type chosen from the list sets the editable fields and proposes a hysteresis.
class frmKQ_P_OUT : public FormDialog {
    Q_OBJECT
public:
    frmKQ_P_OUT(const WindowContext& context, QWidget* parent = nullptr);

    OutputForm& form() { return static_cast<OutputForm&>(model()); }

    QComboBox* cmbOUT;
    QComboBox* cmbOACT;
    QLineEdit* txtCT;
    QLineEdit* txtCTC;
    QLineEdit* txtHYS;
    QLineEdit* txtPO;
    QLineEdit* txtPOC;
    QLineEdit* txtOLH;
    QLineEdit* txtOLL;
    QLabel* Label1;
    QLabel* Label6;

    // A type chosen from the list.
    void cmbOUT_Click(int index);
};

} // namespace kq
