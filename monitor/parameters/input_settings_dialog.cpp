/*
 * Builds the input settings dialog: ten bound fields in a grid on the left and, in a group box on
 * the right, a grid of input types for reference. Changing the input type or the unit makes the
 * form apply that type's defaults and redisplays the whole form. Changing the decimal point moves
 * it in the form's values and redisplays only the texts. Loading and the first display come last,
 * after all bindings and signal connections.
 */
#include "monitor/parameters/input_settings_dialog.h"

#include "monitor/core/meter/input_type_table.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kq {

frmKQ_P_IN::frmKQ_P_IN(const WindowContext& context, QWidget* parent)
    : FormDialog(std::make_unique<InputSettingsForm>(ParameterStoreView(context.meters, context.state),
                                                     context.state),
                 context, parent),
      cmbINP(new QComboBox(this)), cmbUnit(new QComboBox(this)), txtFRH(new QLineEdit(this)),
      txtFRL(new QLineEdit(this)), cmbDPP(new QComboBox(this)), txtSLH(new QLineEdit(this)),
      txtSLL(new QLineEdit(this)), txtFILT(new QLineEdit(this)), txtBIAS(new QLineEdit(this)),
      cmbBOUT(new QComboBox(this)), Frame1(new QGroupBox(QStringLiteral("INP infomation"), this)) {
    setWindowTitle(QStringLiteral("Input Setting"));
    cmbINP->addItems(InputTypeNumbers(false));
    cmbUnit->addItems({QStringLiteral("℃"), QStringLiteral("℉")});
    cmbDPP->addItems({"0", "1", "2", "3"});
    cmbBOUT->addItems({"OFF", "UP", "DOWN"});

    auto* fields = new QGridLayout();
    // Rows are taken from rowCount, so they follow call order. Here the long label sits between
    // the caption and the widget.
    const auto add = [this, fields](int field, auto* widget, const QString& label, const QString& longLabel) {
        bindField(field, widget, label);
        const int row = fields->rowCount();
        auto* caption = new QLabel(label, this);
        caption->setBuddy(widget);
        fields->addWidget(caption, row, 0);
        fields->addWidget(new QLabel(longLabel, this), row, 1);
        fields->addWidget(widget, row, 2);
    };
    add(InInp, cmbINP, "INP", "Input Type");
    add(InUnit, cmbUnit, "UNIT", "Input Unit");
    add(InFrH, txtFRH, "FR-H", "High Limit");
    add(InFrL, txtFRL, "FR-L", "Low Limit");
    add(InDpP, cmbDPP, "DP-P", "Decimal Point");
    add(InSlH, txtSLH, "SL-H", "Scale High");
    add(InSlL, txtSLL, "SL-L", "Scale Low");
    add(InFilt, txtFILT, "FILT", "PV Filter");
    add(InBias, txtBIAS, "BIAS", "PV Bias");
    add(InBOut, cmbBOUT, "B.OUT", "Burn-out");

    // The reference grid is filled with these four column titles; vaSpread1 shows inputTypes_
    // inside Frame1.
    FillInputTypeGrid(inputTypes_, {"번호", "종류", "레인지 (℃)", "레인지 (℉)"}, false);
    vaSpread1 = new GridView(&inputTypes_, Frame1);
    vaSpread1->setAccessibleName(Frame1->title());
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(vaSpread1);

    auto* columns = new QHBoxLayout();
    columns->addLayout(fields);
    columns->addWidget(Frame1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttonRow());
    resize(820, 480);

    // After the field's own binding has taken the chosen text into the form.
    connect(cmbUnit, &QComboBox::activated, this, &frmKQ_P_IN::cmbUnit_Click);
    // A new input type also goes through cmbUnit_Click, so it too resets the fields to that type's
    // defaults.
    connect(cmbINP, &QComboBox::activated, this, &frmKQ_P_IN::cmbUnit_Click);
    // A change of decimal point goes to its own handler, which does not apply the defaults.
    connect(cmbDPP, &QComboBox::activated, this, &frmKQ_P_IN::cmbDPP_Click);

    form().load();
    showForm();
}

// This calls showForm rather than showTexts, so states are redrawn along with texts once the
// defaults are applied.
void frmKQ_P_IN::cmbUnit_Click() {
    form().applyInputTypeDefaults();
    showForm();
}

void frmKQ_P_IN::cmbDPP_Click() {
    // Only texts are redrawn; moving the decimal point changes values and leaves the states as
    // they were.
    form().moveDecimalPoint();
    showTexts();
}

} // namespace kq
