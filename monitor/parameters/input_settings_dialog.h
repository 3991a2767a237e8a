#pragma once

#include "common/grid_data.h"
#include "common/grid_view.h"
#include "monitor/core/forms/input_settings_form.h"
#include "monitor/dialog_frame/form_dialog.h"

class QComboBox;
class QGroupBox;
class QLineEdit;

namespace kq {

// The input settings dialog ("Input Setting"): registers 611 to 619 of the selected meter as the
// map shows them, with the input type table beside them for reference.
class frmKQ_P_IN : public FormDialog {
    Q_OBJECT
public:
    frmKQ_P_IN(const WindowContext& context, QWidget* parent = nullptr);

    InputSettingsForm& form() { return static_cast<InputSettingsForm&>(model()); }
    const GridData& inputTypes() const { return inputTypes_; }

    QComboBox* cmbINP;
    QComboBox* cmbUnit;
    QLineEdit* txtFRH;
    QLineEdit* txtFRL;
    QComboBox* cmbDPP;
    QLineEdit* txtSLH;
    QLineEdit* txtSLL;
    QLineEdit* txtFILT;
    QLineEdit* txtBIAS;
    QComboBox* cmbBOUT;
    QGroupBox* Frame1;
    GridView* vaSpread1;

    void cmbUnit_Click();
    void cmbDPP_Click();

private:
    GridData inputTypes_;
};

} // namespace kq
