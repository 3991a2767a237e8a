/*
 * Builds the auto-tuning dialog: two combo boxes filled from the AT mode and AT start code lists.
 * Each box is bound to its AutoTuningForm field and placed in a grid row with its mnemonic and
 * title. The form is loaded only after both bindings exist, and showForm then puts its values into
 * the boxes.
 */
#include "monitor/parameters/auto_tuning_dialog.h"

#include "monitor/core/meter/auto_tuning_codes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kq {

frmKQ_P_AT::frmKQ_P_AT(const WindowContext& context, QWidget* parent)
    : FormDialog(
          std::make_unique<AutoTuningForm>(ParameterStoreView(context.meters, context.state), context.state),
          context, parent),
      cmbATM(new QComboBox(this)), cmbAT(new QComboBox(this)) {
    setWindowTitle(QStringLiteral("AT Setting"));
    // The item lists are filled before binding, so every code has an entry when the form's values
    // are shown.
    cmbATM->addItems(kAtModeCodes.texts);
    cmbAT->addItems(kAtStartCodes.texts);

    auto* fields = new QGridLayout();
    const auto add = [this, fields](int field, QComboBox* box, const QString& name, const QString& title) {
        bindField(field, box, name);
        auto* caption = new QLabel(name, this);
        caption->setBuddy(box);
        // The field id is also the grid row, so the rows follow the ids' values rather than the
        // order of the add calls, and the two ids must differ.
        fields->addWidget(caption, field, 0);
        fields->addWidget(new QLabel(title, this), field, 1);
        fields->addWidget(box, field, 2);
    };
    add(AutoTuningForm::AtMode, cmbATM, QStringLiteral("AT.M"), QStringLiteral("Auto Tuning Mode"));
    add(AutoTuningForm::AtStart, cmbAT, QStringLiteral("AT"), QStringLiteral("Auto Tuning Start"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttonRow());

    // This comes after the bindings, so load and showForm reach both boxes.
    form().load();
    showForm();
}

} // namespace kq
