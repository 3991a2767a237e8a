/*
 * Builds the input type picker: a grid of input types above a combo box bound to the form's INP
 * field. Clicking a grid row makes the form pick that row, and only the texts are redrawn so the
 * combo box shows the pick. Choosing in the combo box goes through its binding. The form is loaded
 * and shown after the binding and the click connection.
 */
#include "monitor/parameters/input_type_picker_dialog.h"

#include "monitor/core/meter/input_type_table.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kq {

frmKQ_P_INP::frmKQ_P_INP(const WindowContext& context, QWidget* parent)
    : FormDialog(std::make_unique<InputTypePickerForm>(ParameterStoreView(context.meters, context.state),
                                                       context.state),
                 context, parent),
      cmbINP(new QComboBox(this)) {
    setWindowTitle(QStringLiteral("Input Type Setup"));
    FillInputTypeGrid(inputTypes_, {"Num", "Type", "Range (℃)", "Range (℉)"}, true);
    vaSpread1 = new GridView(&inputTypes_, this);
    vaSpread1->setAccessibleName(QStringLiteral("Input types"));
    cmbINP->addItems(InputTypeNumbers(true));
    // The binding comes after the items are added, so the loaded value can be matched to an entry.
    bindField(InputTypePickerForm::PickInp, cmbINP, QStringLiteral("INP"));

    auto* caption = new QLabel(QStringLiteral("INP"), this);
    caption->setBuddy(cmbINP);
    auto* pick = new QHBoxLayout();
    pick->addWidget(caption);
    pick->addWidget(new QLabel(QStringLiteral("Input Type"), this));
    pick->addWidget(cmbINP);
    pick->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(vaSpread1, 1);
    layout->addLayout(pick);
    layout->addLayout(buttonRow());
    resize(520, 560);

    // Grid clicks reach the form through vaSpread1_Click, not through a binding.
    connect(vaSpread1, &GridView::cellClicked, this, &frmKQ_P_INP::vaSpread1_Click);

    form().load();
    showForm();
}

// The column is ignored, so a click on any cell of a row picks that row.
void frmKQ_P_INP::vaSpread1_Click(int /*col*/, int row) {
    form().pickRow(row);
    // Only texts are redrawn, which is enough for the combo box to show the picked type.
    showTexts();
}

} // namespace kq
