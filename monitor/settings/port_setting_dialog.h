#pragma once

#include "monitor/core/forms/port_setting_form.h"
#include "monitor/core/forms/window_context.h"
#include "monitor/link/port_catalog.h"

#include <QDialog>

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;

namespace kq {

// The Port Setting dialog: the port, its line settings, the protocol and RTS switching. A chosen port
// is tried at once with a port of the dialog's own; OK writes Comm.CFG and puts the settings in use
// for the next Port Open. The main window opens it only while its port is closed.
class frmKQ_S_Port : public QDialog {
    Q_OBJECT
public:
    frmKQ_S_Port(const WindowContext& context, const PortCatalog& catalog, QWidget* parent = nullptr);
    ~frmKQ_S_Port() override;

    QComboBox *cmbPort, *cmbBaud, *cmbParity, *cmbData, *cmbStop, *cmbProtocol, *cmbRTS;
    QLabel* lblMsg; // the port test's outcome
    QLabel* Label1;
    QPushButton *btnOK, *btnCancel;

    // Tries the port and shows the outcome in lblMsg (empty when it opened).
    void TestPort(const QString& portName);
    // Writes Comm.CFG and takes the settings into use, then closes; a refusal or a failed write is
    // told through the desktop and the dialog stays open with nothing changed.
    void btnOK_Click();

    const PortSettingForm& form() const { return form_; }

private:
    QComboBox* combo(PortSettingForm::Field field) const { return combos_[field]; }
    void choose(PortSettingForm::Field field, const QString& text);
    void showForm();

    WindowContext context_;
    PortSettingForm form_;
    std::unique_ptr<SerialPort> MSComm1;
    std::array<QComboBox*, PortSettingForm::FieldCount> combos_{};
};

} // namespace kq
