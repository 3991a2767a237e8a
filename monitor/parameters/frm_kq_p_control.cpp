/*
 * Builds a control settings dialog whose form is loaded from the given map grid. ZONE, FUZY and
 * DIS pick from the on/off codes, RTMU picks from the ramp time units, and the other three fields
 * are edits. Each field gets a grid row through AddFieldRow and a binding to its ControlForm
 * field. The map is loaded only after all bindings exist, and texts and states are shown last.
 */
#include "monitor/parameters/frm_kq_p_control.h"

#include "monitor/core/control_code_lists.h"
#include "monitor/parameters/field_rows.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kq {

frmKQ_P_Control::frmKQ_P_Control(const WindowContext& context, const GridData& map, QWidget* parent)
    : FormDialog(
          std::make_unique<ControlForm>(ParameterStoreView(context.grids, context.state), context.state),
          context, parent),
      cmbZONE(new QComboBox(this)), cmbFUZY(new QComboBox(this)), cmbDIS(new QComboBox(this)),
      txtALPHA(new QLineEdit(this)), txtUPRT(new QLineEdit(this)), txtDNRT(new QLineEdit(this)),
      cmbRTMU(new QComboBox(this)) {
    setWindowTitle(QStringLiteral("Control Setting"));
    // The combo boxes are filled before the load, so each loaded code has an entry to show.
    for (QComboBox* box : {cmbZONE, cmbFUZY, cmbDIS})
        box->addItems(OnOffCodes().texts);
    cmbRTMU->addItems(RampTimeUnitCodes().texts);

    auto* rows = new QGridLayout();
    // The parameter is auto*, so this one lambda serves both combo boxes and line edits.
    const auto add = [this, rows](int field, auto* widget, const QString& mnemonic, const QString& label) {
        AddFieldRow(rows, widget, mnemonic, label);
        bindField(field, widget, mnemonic);
    };
    add(ControlForm::Zone, cmbZONE, QStringLiteral("ZONE"), QStringLiteral("Zone"));
    add(ControlForm::Fuzy, cmbFUZY, QStringLiteral("FUZY"), QStringLiteral("Fuzy"));
    add(ControlForm::Dis, cmbDIS, QStringLiteral("DIS"), QStringLiteral("External Contact Input"));
    add(ControlForm::Alpha, txtALPHA, QStringLiteral("ALPHA"), QStringLiteral("Double Degree PID Setting"));
    add(ControlForm::UpRt, txtUPRT, QStringLiteral("UP.RT"), QStringLiteral("Initial Increasing Temp."));
    add(ControlForm::DnRt, txtDNRT, QStringLiteral("DN.RT"), QStringLiteral("Initial Decreasing Temp."));
    add(ControlForm::Rtmu, cmbRTMU, QStringLiteral("RTMU"), QStringLiteral("Time Unit"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    layout->addLayout(buttonRow());

    // The map reaches the form only here, through load; the form itself is built from the grids
    // and the state.
    form().load(map);
    showTexts();
    showStates();
}

} // namespace kq
