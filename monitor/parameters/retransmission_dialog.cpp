/*
 * Builds the retransmission dialog over a RetransmissionForm on the parameter store. The type list
 * is filled from the retransmission code texts, and the type and both limits are bound to the
 * form's fields. Picking a type or typing one into the list reruns showStates, so the high and low
 * boxes follow the type.
 */
#include "monitor/parameters/retransmission_dialog.h"

#include "monitor/core/meter/control_code_lists.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kq {

frmKQ_P_RET::frmKQ_P_RET(const WindowContext& context, QWidget* parent)
    : FormDialog(std::make_unique<RetransmissionForm>(ParameterStoreView(context.meters, context.state),
                                                      context.state),
                 context, parent),
      cmbRET(new QComboBox(this)), txtRETH(new QLineEdit(this)), txtRETL(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Retransmission Setting"));
    // The code texts fill the list before it is bound to RetType.
    cmbRET->addItems(RetransmissionCodes(true).texts);

    addFieldRow(RetransmissionForm::RetType, cmbRET, QStringLiteral("RET"), QStringLiteral("Type"));
    addFieldRow(RetransmissionForm::RetHigh, txtRETH, QStringLiteral("RET.H"), QStringLiteral("High Limit"));
    addFieldRow(RetransmissionForm::RetLow, txtRETL, QStringLiteral("RET.L"), QStringLiteral("Low Limit"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fieldRows());
    layout->addLayout(buttonRow());

    // The quantity decides whether the scale boxes take input; the model has taken the text first.
    connect(cmbRET, &QComboBox::activated, this, &frmKQ_P_RET::showStates);
    // Typing into the list's own text box has the same effect as picking an item.
    connect(cmbRET->lineEdit(), &QLineEdit::textEdited, this, &frmKQ_P_RET::showStates);

    // Loaded after the connections; showForm comes last so the boxes open with the store's values.
    form().load();
    showForm();
}

} // namespace kq
