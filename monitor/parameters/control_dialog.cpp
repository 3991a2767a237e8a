/*
 * Builds the control settings dialog from the control field table. ControlFieldOf gives each
 * field's name and caption, and combo boxes get their item texts from ControlCodes. Rows appear in
 * the order of the addRow calls, and the form is loaded and shown after all of them.
 */
#include "monitor/parameters/control_dialog.h"

#include "monitor/core/meter/control_fields.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include <type_traits>

namespace kq {

frmKQ_P_Control::frmKQ_P_Control(const WindowContext& context, QWidget* parent)
    : FormDialog(
          std::make_unique<ControlForm>(ParameterStoreView(context.meters, context.state), context.state),
          context, parent),
      cmbZONE(new QComboBox(this)), cmbFUZY(new QComboBox(this)), cmbDIS(new QComboBox(this)),
      txtALPHA(new QLineEdit(this)), txtUPRT(new QLineEdit(this)), txtDNRT(new QLineEdit(this)),
      cmbRTMU(new QComboBox(this)) {
    setWindowTitle(QStringLiteral("Control Setting"));
    // Each box in the row of its field, labelled and (when picked) filled from the field table.
    const auto addRow = [this](ControlField field, auto* box) {
        const ControlFieldSpec& spec = ControlFieldOf(field);
        // decltype(box) is the argument's pointer type, so this branch is compiled only for combo
        // boxes; a QLineEdit has no addItems.
        if constexpr (std::is_same_v<decltype(box), QComboBox*>)
            box->addItems(ControlCodes(field)->texts);
        addFieldRow(field, box, QLatin1String(spec.name), QLatin1String(spec.caption));
    };
    addRow(ControlZone, cmbZONE);
    addRow(ControlFuzy, cmbFUZY);
    addRow(ControlDis, cmbDIS);
    addRow(ControlAlpha, txtALPHA);
    addRow(ControlUpRt, txtUPRT);
    addRow(ControlDnRt, txtDNRT);
    addRow(ControlRtmu, cmbRTMU);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fieldRows());
    layout->addLayout(buttonRow());

    form().load();
    showForm();
}

} // namespace kq
