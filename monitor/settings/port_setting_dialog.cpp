#include "monitor/settings/port_setting_dialog.h"

#include "common/desktop_seam.h"
#include "monitor/core/settings/comm_config_writer.h"
#include "monitor/dialog_frame/form_dialog.h"
#include "monitor/link/port_test.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kq {

namespace {

const QString kTitle = QStringLiteral("Port Setting");

} // namespace

frmKQ_S_Port::frmKQ_S_Port(const WindowContext& context, const PortCatalog& catalog, QWidget* parent)
    : QDialog(parent), context_(context), MSComm1(catalog.makePort()) {
    setWindowTitle(kTitle);
    form_.load(context.state, catalog.ports());

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout();
    for (int f = 0; f < PortSettingForm::FieldCount; ++f) {
        const auto field = PortSettingForm::Field(f);
        auto* box = new QComboBox(this);
        box->addItems(form_.items(field));
        box->setAccessibleName(PortSettingForm::fieldName(field));
        combos_[field] = box;
        grid->addWidget(new QLabel(PortSettingForm::fieldName(field), this), f, 0);
        grid->addWidget(box, f, 1);
        connect(box, &QComboBox::activated, this, [this, field, box] { choose(field, box->currentText()); });
    }
    cmbPort = combos_[PortSettingForm::Port];
    cmbBaud = combos_[PortSettingForm::Baud];
    cmbParity = combos_[PortSettingForm::Parity];
    cmbData = combos_[PortSettingForm::DataBits];
    cmbStop = combos_[PortSettingForm::StopBits];
    cmbProtocol = combos_[PortSettingForm::Protocol];
    cmbRTS = combos_[PortSettingForm::Rts];
    // A device that is not listed (a link made for it, a pseudo-terminal) may be typed.
    cmbPort->setEditable(true);
    cmbPort->setInsertPolicy(QComboBox::NoInsert);
    // What is typed is what is tried and saved: an editable combo box would otherwise fill in the first
    // listed name that begins with it ("/dev/ttyUSB1" becoming "/dev/ttyUSB10"), and take a listed name
    // that differs in case. The list stays in the drop-down.
    cmbPort->setCompleter(nullptr);
    cmbPort->lineEdit()->setMaxLength(kMaxPortNameLength);
    // Wide enough for a /dev/serial/by-id name to be read.
    cmbPort->setMinimumContentsLength(32);
    cmbPort->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    connect(cmbPort->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { form_.choose(PortSettingForm::Port, text); });
    // Enter on a typed name tries it; on a listed one the combo reports the choice itself.
    connect(cmbPort->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (cmbPort->findText(cmbPort->currentText()) < 0)
            choose(PortSettingForm::Port, cmbPort->currentText());
    });
    layout->addLayout(grid);

    lblMsg = new QLabel(this);
    lblMsg->setWordWrap(true);
    layout->addWidget(lblMsg);
    Label1 = new QLabel(QStringLiteral("F/W V over Modbus ASCII/RTU support"), this);
    layout->addWidget(Label1);

    btnOK = CaptionedButton(QStringLiteral("&OK"), this);
    btnCancel = CaptionedButton(QStringLiteral("&Cancel"), this);
    // Enter in the port box tries the port; it does not close the dialog.
    btnOK->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, &frmKQ_S_Port::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(RightAlignedButtons({btnOK, btnCancel}));

    showForm();
    if (!form_.text(PortSettingForm::Port).isEmpty())
        TestPort(form_.text(PortSettingForm::Port));
}

frmKQ_S_Port::~frmKQ_S_Port() = default;

void frmKQ_S_Port::showForm() {
    for (int f = 0; f < PortSettingForm::FieldCount; ++f) {
        const auto field = PortSettingForm::Field(f);
        QComboBox* box = combos_[field];
        if (field == PortSettingForm::Port)
            box->setEditText(form_.text(field));
        else
            box->setCurrentIndex(form_.index(field)); // -1 (blank) for a value not in the list
        box->setEnabled(form_.isEnabled(field));
    }
}

void frmKQ_S_Port::choose(PortSettingForm::Field field, const QString& text) {
    form_.choose(field, text);
    showForm();
    if (field == PortSettingForm::Port)
        TestPort(text);
}

void frmKQ_S_Port::TestPort(const QString& portName) {
    lblMsg->setText(MSComm1 ? kq::TestPort(*MSComm1, portName) : QString());
}

void frmKQ_S_Port::btnOK_Click() {
    const PortSettingForm::Outcome outcome = form_.accept();
    if (!outcome.settings) {
        context_.desktop.inform(this, kTitle, outcome.message);
        if (outcome.refusedField >= 0)
            combos_[outcome.refusedField]->setFocus();
        return;
    }
    QString notice;
    if (!WriteCommConfig(*outcome.settings, context_.cfgFolder, &notice)) {
        context_.desktop.inform(this, kTitle, notice);
        return;
    }
    context_.state.commSettings = *outcome.settings;
    accept();
}

} // namespace kq
