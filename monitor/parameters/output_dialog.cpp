/*
 * Builds the output settings dialog over an OutputForm that reads the parameter store through a
 * ParameterStoreView. The form is loaded first, the type list is filled from it, and each box is
 * bound to its field from OUT to OL-L with a short name and a caption. A type picked from the list
 * is handed to the form by its text, and every box is then shown again from the form.
 */
#include "monitor/parameters/output_dialog.h"

#include <QComboBox>

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kq {

frmKQ_P_OUT::frmKQ_P_OUT(const WindowContext& context, QWidget* parent)
    : FormDialog(
          std::make_unique<OutputForm>(ParameterStoreView(context.meters, context.state), context.state),
          context, parent),
      cmbOUT(new QComboBox(this)), cmbOACT(new QComboBox(this)), txtCT(new QLineEdit(this)),
      txtCTC(new QLineEdit(this)), txtHYS(new QLineEdit(this)), txtPO(new QLineEdit(this)),
      txtPOC(new QLineEdit(this)), txtOLH(new QLineEdit(this)), txtOLL(new QLineEdit(this)),
      Label1(new QLabel(QStringLiteral("-. Please search for output type in KQ manual."), this)),
      Label6(new QLabel(QStringLiteral("-. CTC, POC is only use to heating / cooling type."), this)) {
    setWindowTitle(QStringLiteral("Output Setting"));
    // The form is loaded before outputTypes() is asked for the list and before any field is bound.
    form().load();
    cmbOUT->addItems(form().outputTypes());
    // A fixed list of two items, unlike cmbOUT, whose items come from the form.
    cmbOACT->addItems({QStringLiteral("REV"), QStringLiteral("DIR")});

    addFieldRow(OutOut, cmbOUT, QStringLiteral("OUT"), QStringLiteral("Ouput Type"));
    addFieldRow(OutOAct, cmbOACT, QStringLiteral("O.ACT"), QStringLiteral("Output Action"));
    addFieldRow(OutCt, txtCT, QStringLiteral("CT"), QStringLiteral("Cycle Time"));
    addFieldRow(OutCtc, txtCTC, QStringLiteral("CTC"), QStringLiteral("Cycle Time(Cooling)"));
    addFieldRow(OutHys, txtHYS, QStringLiteral("HYS"), QStringLiteral("Hysteresis"));
    addFieldRow(OutPo, txtPO, QStringLiteral("PO"), QStringLiteral("Break Output 1"));
    addFieldRow(OutPoc, txtPOC, QStringLiteral("POC"), QStringLiteral("Break Output 2"));
    addFieldRow(OutOlH, txtOLH, QStringLiteral("OL-H"), QStringLiteral("Output Limit(High)"));
    addFieldRow(OutOlL, txtOLL, QStringLiteral("OL-L"), QStringLiteral("Output Limit(Low)"));
    // After the binding's own handler, which takes the chosen text into the form.
    connect(cmbOUT, &QComboBox::activated, this, &frmKQ_P_OUT::cmbOUT_Click);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fieldRows());
    layout->addWidget(Label1);
    layout->addWidget(Label6);
    layout->addLayout(buttonRow());
    // Runs only after every box is bound and laid out, so the form is shown into widgets that all
    // exist.
    showForm();
}

void frmKQ_P_OUT::cmbOUT_Click(int index) {
    // The index is turned back into the item's text, so the form gets the type by name; showForm
    // follows because a chosen type can change fields other than OUT.
    form().cmbOUT_Click(cmbOUT->itemText(index));
    showForm();
}

} // namespace kq
