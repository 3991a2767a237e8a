/*
 * Builds the heater break alarm dialog over a HeaterBreakForm. It has two bound edit fields, the
 * current and its hysteresis, each in a row with its mnemonic and label. The values are shown once
 * both fields are bound.
 */
#include "monitor/parameters/heater_break_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kq {

frmKQ_P_HBA::frmKQ_P_HBA(const WindowContext& context, QWidget* parent)
    : FormDialog(
          std::make_unique<HeaterBreakForm>(ParameterStoreView(context.meters, context.state), context.state),
          context, parent),
      txtHBA(new QLineEdit(this)), txtHDB(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Heater Break Alarm(HBA) Setting"));
    // The form is loaded before the rows are bound, and the values still reach the fields because
    // showForm runs last.
    form().load();

    addFieldRow(HbaCurrent, txtHBA, QStringLiteral("HBA"), QStringLiteral("HBA - Current"));
    addFieldRow(HbaHysteresis, txtHDB, QStringLiteral("HDB"), QStringLiteral("HBA - Hysteresis"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fieldRows());
    layout->addLayout(buttonRow());
    showForm();
}

} // namespace kq
