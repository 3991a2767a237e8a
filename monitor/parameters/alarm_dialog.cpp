/*
 * Builds the alarm settings dialog over an AlarmForm read through the meters' store view. The two
 * alarm types are shown as plain labels, and the dead bands and set values as bound edit fields.
 * The form is loaded before the labels are set because their texts come from it. showForm runs
 * last, so every field bound by then is filled.
 */
#include "monitor/parameters/alarm_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kq {

frmKQ_P_ALM::frmKQ_P_ALM(const WindowContext& context, QWidget* parent)
    : FormDialog(
          std::make_unique<AlarmForm>(ParameterStoreView(context.meters, context.state), context.state),
          context, parent),
      lblA1TY(new QLabel(this)), lblA2TY(new QLabel(this)), txtA1DB(new QLineEdit(this)),
      txtA2DB(new QLineEdit(this)), txtAL1(new QLineEdit(this)), txtAL2(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Alarm Setting"));
    form().load();
    lblA1TY->setText(form().typeLabel(1));
    lblA2TY->setText(form().typeLabel(2));

    // The type labels go through the overload that takes no field id, so they only get a row and
    // no binding.
    addFieldRow(lblA1TY, QStringLiteral("A1TY"), QStringLiteral("Alarm 1 Type"));
    addFieldRow(lblA2TY, QStringLiteral("A2TY"), QStringLiteral("Alarm 2 Type"));
    addFieldRow(AlA1Db, txtA1DB, QStringLiteral("A1DB"), QStringLiteral("Alarm 1 Dead Band"));
    addFieldRow(AlA2Db, txtA2DB, QStringLiteral("A2DB"), QStringLiteral("Alarm 2 Dead Band"));
    addFieldRow(AlAl1, txtAL1, QStringLiteral("AL-1"), QStringLiteral("Alarm 1 Set value"));
    addFieldRow(AlAl2, txtAL2, QStringLiteral("AL-2"), QStringLiteral("Alarm 2 Set value"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fieldRows());
    layout->addLayout(buttonRow());
    // This comes after every addFieldRow, so each bound field is filled.
    showForm();
}

} // namespace kq
