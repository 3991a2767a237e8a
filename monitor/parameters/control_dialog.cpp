#include "monitor/parameters/control_dialog.h"

#include "monitor/core/meter/control_code_lists.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kq {

frmKQ_P_Control::frmKQ_P_Control(const WindowContext& context, QWidget* parent)
    : FormDialog(
          std::make_unique<ControlForm>(ParameterStoreView(context.meters, context.state), context.state),
          context, parent),
      cmbZONE(new QComboBox(this)), cmbFUZY(new QComboBox(this)), cmbDIS(new QComboBox(this)),
      txtALPHA(new QLineEdit(this)), txtUPRT(new QLineEdit(this)), txtDNRT(new QLineEdit(this)),
      cmbRTMU(new QComboBox(this)) {
    setWindowTitle(QStringLiteral("Control Setting"));
    for (QComboBox* box : {cmbZONE, cmbFUZY, cmbDIS})
        box->addItems(OnOffCodes().texts);
    cmbRTMU->addItems(RampTimeUnitCodes().texts);

    addFieldRow(ControlForm::Zone, cmbZONE, QStringLiteral("ZONE"), QStringLiteral("Zone"));
    addFieldRow(ControlForm::Fuzy, cmbFUZY, QStringLiteral("FUZY"), QStringLiteral("Fuzy"));
    addFieldRow(ControlForm::Dis, cmbDIS, QStringLiteral("DIS"), QStringLiteral("External Contact Input"));
    addFieldRow(ControlForm::Alpha, txtALPHA, QStringLiteral("ALPHA"),
                QStringLiteral("Double Degree PID Setting"));
    addFieldRow(ControlForm::UpRt, txtUPRT, QStringLiteral("UP.RT"),
                QStringLiteral("Initial Increasing Temp."));
    addFieldRow(ControlForm::DnRt, txtDNRT, QStringLiteral("DN.RT"),
                QStringLiteral("Initial Decreasing Temp."));
    addFieldRow(ControlForm::Rtmu, cmbRTMU, QStringLiteral("RTMU"), QStringLiteral("Time Unit"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fieldRows());
    layout->addLayout(buttonRow());

    form().load();
    showForm();
}

} // namespace kq
