#pragma once

#include "common/grid_data.h"
#include "common/grid_view.h"
#include "monitor/core/forms/input_type_picker_form.h"
#include "monitor/dialog_frame/form_dialog.h"

class QComboBox;

namespace kq {

// The input type picker ("Input Type Setup"): the table of input types; a click on a row or a
// number chosen in the list picks a type, and OK writes it to register 610.
class frmKQ_P_INP : public FormDialog {
    Q_OBJECT
public:
    frmKQ_P_INP(const WindowContext& context, QWidget* parent = nullptr);

    InputTypePickerForm& form() { return static_cast<InputTypePickerForm&>(model()); }
    const GridData& inputTypes() const { return inputTypes_; }

    GridView* vaSpread1;
    QComboBox* cmbINP;

    void vaSpread1_Click(int col, int row);

private:
    GridData inputTypes_;
};

} // namespace kq
