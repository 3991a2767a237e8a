#include "monitor/parameters/map_dialog.h"

#include "common/desktop_seam.h"
#include "common/windows_colour.h"
#include "monitor/core/forms/map_display.h"
#include "monitor/core/meter/register_map.h"
#include "monitor/dialog_frame/form_dialog.h"
#include "monitor/link/polling_engine.h"
#include "monitor/link/request_builders.h"
#include "monitor/link/request_codes.h"
#include "monitor/parameters/alarm_code_picker_dialog.h"
#include "monitor/parameters/alarm_dialog.h"
#include "monitor/parameters/auto_tuning_dialog.h"
#include "monitor/parameters/control_dialog.h"
#include "monitor/parameters/heater_break_dialog.h"
#include "monitor/parameters/input_settings_dialog.h"
#include "monitor/parameters/input_type_picker_dialog.h"
#include "monitor/parameters/output_dialog.h"
#include "monitor/parameters/pid_dialog.h"
#include "monitor/parameters/retransmission_dialog.h"
#include "monitor/parameters/set_value_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kq {

frmKQ_P_Main::frmKQ_P_Main(const WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context), map_(kMapRows, kMapCols) {
    setWindowTitle(QStringLiteral("Parameter"));
    buildMapGrid();

    sprdMap = new GridView(&map_, this);
    sprdMap->horizontalHeader()->setDefaultSectionSize(72);
    sprdMap->setAccessibleName(QStringLiteral("Parameter map"));
    lblMsg = new QLabel(QStringLiteral("메시지 표시 영역"), this);
    GradientLabel1 = new QLabel(QStringLiteral("Meter No."), this);
    lblMC_No = new QLabel(this);
    btnRefresh = CaptionedButton(QStringLiteral("&Refresh"), this);
    btnClose = CaptionedButton(QStringLiteral("&Close"), this);

    auto* top = new QHBoxLayout();
    top->addWidget(GradientLabel1);
    top->addWidget(lblMC_No);
    top->addSpacing(24);
    top->addWidget(lblMsg, 1);
    QHBoxLayout* buttons = RightAlignedButtons({btnRefresh, btnClose});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(sprdMap, 1);
    layout->addLayout(buttons);
    resize(1100, 760);

    connect(sprdMap, &GridView::cellClicked, this, &frmKQ_P_Main::sprdMap_Click);
    connect(btnRefresh, &QPushButton::clicked, this, &frmKQ_P_Main::btnRefresh_Click);
    connect(btnClose, &QPushButton::clicked, this, &frmKQ_P_Main::btnClose_Click);
    tmrRefresh.setInterval(50);
    tmrRefresh.setSingleShot(true);
    connect(&tmrRefresh, &QTimer::timeout, this, &frmKQ_P_Main::tmrRefresh_Timer);
    connect(&context_.engine, &PollingEngine::parameterMapRefresh, this, [this](int waiter) {
        if (isMine(waiter))
            tmrRefresh.start();
    });
    // From a write to its meter, whatever becomes of the write and of the read that follows it, its
    // values are not current until a read after it completes; any complete read shows what it holds.
    connect(&context_.engine, &PollingEngine::storeWritten, this, [this] {
        current_ = false;
        ShowMapCurrent(map_, false);
    });
    connect(&context_.engine, &PollingEngine::parameterStoreComplete, this, [this] {
        if (!current_)
            tmrRefresh.start();
    });
    connect(&context_.engine, &PollingEngine::requestGivenUp, this, &frmKQ_P_Main::requestGivenUp);
    // What became of a write of its own is told after this, by the engine that cut it short.
    connect(&context_.engine, &PollingEngine::portStateChanged, this, [this](bool open) {
        if (!open && waiting_)
            lblMsg->setText(QStringLiteral("The port is closed."));
    });
    connect(&context_.engine, &PollingEngine::writeCutShort, this, [this](int waiter, int meter, bool sent) {
        if (isMine(waiter))
            showFailure(CutShortWriteText(context_.state.gMeterNo.value(meter), sent));
    });
    tmrToggleColor.setInterval(1000);
    connect(&tmrToggleColor, &QTimer::timeout, this, &frmKQ_P_Main::tmrToggleColor_Timer);
    tmrToggleColor.start();
    showMsgColour();

    Form_Load();
}

// Two header rows, the group titles and base numbers of the store, each over its column pair.
void frmKQ_P_Main::buildMapGrid() {
    const GridData& store = context_.grids.sprdMap;
    map_.setHeaderRowCount(2);
    map_.addSpan(0, 0, 2, 1);
    for (int headerRow = 0; headerRow < 2; ++headerRow) {
        for (int col = 1; col <= kMapCols; col += 2) {
            map_.setHeaderText(headerRow, col, store.headerText(headerRow, col));
            map_.addSpan(-headerRow, col, 1, 2);
        }
    }
    SetMnemonicCells(map_, MnemonicSet::Map);
}

void frmKQ_P_Main::Form_Load() {
    // The station is the one selected when the window opens; it stays while the window is open.
    lblMC_No->setText(QString::number(context_.state.gStation));
    RefreshMap();
    readsAtOpening_ = ParameterStoreView(context_.meters, context_.state).readsStarted();
    waiting_.emplace(context_.state);
    // The dialogs opened from here post for the map too: it refreshes after the read that follows
    // their writes, and hears when one is given up.
    context_.waiter = waiting_->id();
    postParameterRead();
}

bool frmKQ_P_Main::isMine(int waiter) const {
    return waiting_ && waiter == waiting_->id();
}

void frmKQ_P_Main::postParameterRead() {
    if (!PostRequest(context_, PlainRequest(ReqReadParams, context_.state.gSelMeter)))
        lblMsg->setText(kPortClosedRefusal);
}

void frmKQ_P_Main::requestGivenUp(int waiter, int meter, bool write) {
    if (!isMine(waiter))
        return;
    const int station = context_.state.gMeterNo.value(meter);
    showFailure(write ? UnconfirmedWriteText(station)
                      : QStringLiteral("Meter %1 did not answer.").arg(station));
}

void frmKQ_P_Main::showFailure(const QString& text) {
    lblMsg->setText(text);
    failureShown_ = true;
}

void frmKQ_P_Main::btnRefresh_Click() {
    postParameterRead();
}

void frmKQ_P_Main::btnClose_Click() {
    accept();
}

void frmKQ_P_Main::done(int result) {
    tmrRefresh.stop();
    waiting_.reset();
    context_.waiter = 0;
    QDialog::done(result);
}

void frmKQ_P_Main::RefreshMap() {
    kq::RefreshMap(ParameterStoreView(context_.meters, context_.state), map_);
}

// A read of the map's meter has completed: its values are current, and a failure told before is over.
void frmKQ_P_Main::tmrRefresh_Timer() {
    tmrRefresh.stop();
    RefreshMap();
    if (!current_) {
        current_ = true;
        ShowMapCurrent(map_, true);
    }
    if (failureShown_) {
        failureShown_ = false;
        lblMsg->clear();
    }
}

void frmKQ_P_Main::tmrToggleColor_Timer() {
    msgColour_ = msgColour_ == kMsgBlue ? kMsgGreen : kMsgBlue;
    showMsgColour();
}

void frmKQ_P_Main::showMsgColour() {
    QPalette palette = lblMsg->palette();
    palette.setColor(QPalette::WindowText, FromWindowsColour(msgColour_));
    lblMsg->setPalette(palette);
}

void frmKQ_P_Main::sprdMap_Click(int col, int row) {
    lastClick_ = MapClick(col, row, ParameterStoreView(context_.meters, context_.state),
                          context_.state.gStation, readsAtOpening_);
    lblMsg->setText(lastClick_.message);
    failureShown_ = false;
    if (lastClick_.dialog != ParameterDialog::None)
        showDialog(lastClick_);
}

// The dialog is modal, so the click returns when it is closed.
void frmKQ_P_Main::showDialog(const MapClickOutcome& outcome) {
    switch (outcome.dialog) {
    case ParameterDialog::SetValue:
        return runDialog<frmKQ_P_SV>();
    case ParameterDialog::AutoTuning:
        return runDialog<frmKQ_P_AT>();
    case ParameterDialog::Pid:
        return runDialog<frmKQ_P_PID>();
    case ParameterDialog::Output:
        return runDialog<frmKQ_P_OUT>();
    case ParameterDialog::AlarmCode:
        return runDialog<frmKQ_AlarmCode>(outcome.alarmNo);
    case ParameterDialog::Alarm:
        return runDialog<frmKQ_P_ALM>();
    case ParameterDialog::HeaterBreak:
        return runDialog<frmKQ_P_HBA>();
    case ParameterDialog::Retransmission:
        return runDialog<frmKQ_P_RET>();
    case ParameterDialog::Control:
        return runDialog<frmKQ_P_Control>();
    case ParameterDialog::Input:
        return runDialog<frmKQ_P_IN>();
    case ParameterDialog::InputType:
        return runDialog<frmKQ_P_INP>();
    case ParameterDialog::None:
        return;
    }
}

} // namespace kq
