/*
 * Builds the main window of the meter monitor and drives it from the polling engine, the data
 * recorder and shared state `s`. It creates the menus, the toolbar, the status grid, the
 * single-meter panel, the lamps, the trend chart and the communication view. The dialogs reach the
 * same state, meter model, grids and engine through one WindowContext. Engine signals set the port
 * captions, the online state, the lamps and the line messages. Four kinds of timer run the panel
 * refresh while online, the trend sample every 500 ms, recording on a single-shot timer rearmed
 * from the recorder's schedule, and the lamp off-times. When `s.gLocked` is set, most commands
 * return without doing anything.
 */
#include "monitor/main/frm_kq_main.h"

#include "common/desktop_seam.h"
#include "common/paths.h"
#include "common/status_panels.h"
#include "common/windows_colour.h"
#include "monitor/core/forms/window_context.h"
#include "monitor/core/meter/meter_readout.h"
#include "monitor/core/recording/data_recorder.h"
#include "monitor/core/settings/data_save_config.h"
#include "monitor/core/settings/pass_word_store.h"
#include "monitor/core/settings/settings_loaders.h"
#include "monitor/link/port_catalog.h"
#include "monitor/link/request_builders.h"
#include "monitor/link/request_codes.h"
#include "monitor/main/lamp.h"
#include "monitor/main/single_meter_panel.h"
#include "monitor/main/trend_panel.h"
#include "monitor/multi/main_set_point_dialog.h"
#include "monitor/multi/multi_control_dialog.h"
#include "monitor/multi/multi_monit_dialog.h"
#include "monitor/parameters/map_dialog.h"
#include "monitor/settings/about_dialog.h"
#include "monitor/settings/data_save_dialog.h"
#include "monitor/settings/pass_word_change_dialog.h"
#include "monitor/settings/pass_word_check_dialog.h"
#include "monitor/settings/port_setting_dialog.h"
#include "monitor/settings/usable_meter_dialog.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace kq {

namespace {

constexpr quint32 kUnlockedColour = 0xC0FFC0; // light green
constexpr quint32 kLockedColour = 0x8080FF;   // light red
// Default on-time of the SEND and RECV lamps. Clicks on their labels change it in 50 ms steps.
constexpr int kLampMs = 250;

// Every row of the Communication Data View moves with each frame logged: it is shown twice a second
// rather than repainted whole for every frame.
constexpr int kCommViewRefreshMs = 500;

// The order of these captions is the index used by btnMenu_Click, setPortCaptions (3),
// updateSettingCommands (0, 2) and SetOnlineState (4, 10, 5).
const char* const kToolbarCaptions[frmKQ_Main::kToolbarButtons] = {
    "Usable Meter", "Save Setting", "Port Setting", "Port Open",    "Multi-Control",    "Parameter",
    "About",        "Help",         "KQ Manual",    "Graph Viewer", "Multi-Monitoring", "Com. Data View"};

void SetButtonColour(QPushButton* button, quint32 windowsColour) {
    button->setStyleSheet(
        QStringLiteral("background-color: %1;").arg(FromWindowsColour(windowsColour).name()));
}

// Sunken panel label, used for the status bar panels and the Data Save values.
QLabel* FrameLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(60);
    return label;
}

// The port panel is bounded so that a long device path leaves the messages their room; the middle of
// the path goes, the whole is its tooltip.
constexpr int kPortPanelMaxWidth = 240;

} // namespace

// The order of construction matters. `s.gComm` is set before the engine is built over `s`. The
// context is made last because it takes `*engine_` and must find the engine already made.
frmKQ_Main::frmKQ_Main(const MainWindowServices& services, QWidget* parent)
    : QMainWindow(parent), services_(services) {
    setWindowTitle(QStringLiteral("KQ"));
    resize(kStartSize);
    s.gComm = services_.port;
    // The age of the meters' values is measured on the clock the recorder and the tests use.
    meters_.setClock(services_.clock);
    engine_ = std::make_unique<PollingEngine>(s);
    engine_->setClock(services_.clock);
    FeedMainGrids(*engine_, s, meters_, grids_);
    recorder_ = std::make_unique<DataRecorder>(s, meters_, services_.programFolder);
    context_ = std::make_unique<WindowContext>(WindowContext{
        s, meters_, grids_, *engine_, *services_.desktop, services_.programFolder + QStringLiteral("/CFG")});

    buildMenus();
    setCentralWidget(buildCentralArea());
    // The panels are used from index 1 to 5, so slot 0 stays null.
    for (int panel = 1; panel <= 5; ++panel)
        StatusBar1[panel] = FrameLabel(this);
    StatusBar1[0] = nullptr;
    StatusBar1[4]->setAccessibleName(QStringLiteral("Line messages"));
    lblSettingsStatus = FrameLabel(this);
    lblRecordStatus = FrameLabel(this);
    lblSettingsStatus->setAccessibleName(QStringLiteral("Settings notice"));
    lblRecordStatus->setAccessibleName(QStringLiteral("Recording notice"));
    // Panel 4 takes the room the others leave; the notices beside it, shown only while they say
    // something, share the row with it by what each says.
    statusPanels_ = new StatusPanels(this);
    statusPanels_->addFixedPanel(StatusBar1[1], kPortPanelMaxWidth);
    statusPanels_->addFixedPanel(StatusBar1[2], QWIDGETSIZE_MAX);
    statusPanels_->addFixedPanel(StatusBar1[3], QWIDGETSIZE_MAX);
    statusPanels_->addStretchingPanel(StatusBar1[4], StatusPanels::StretchingText::KeptWhole);
    statusPanels_->addFixedPanel(StatusBar1[5], QWIDGETSIZE_MAX);
    statusPanels_->addNoticePanel(lblSettingsStatus);
    statusPanels_->addNoticePanel(lblRecordStatus);
    // The port panel reads CLOSE until the engine reports the port open.
    statusPanels_->showText(StatusBar1[3], QStringLiteral("CLOSE"));
    statusBar()->addWidget(statusPanels_, 1);
    // The filter lets a click on the recording notice acknowledge lost records (see eventFilter).
    lblRecordStatus->installEventFilter(this);

    // The refresh slot stops this timer and restarts it only while online, so each 50 ms counts
    // from the end of the previous refresh.
    tmrRefresh.setInterval(50);
    tmrDispGraph.setInterval(500);
    // The lamp timers are single-shot: each send or receive lights the lamp and starts the timer
    // again, and the lamp goes dark once the line has been quiet for the interval.
    for (QTimer* lampTimer : {&tmrBall_Send, &tmrBall_Recv}) {
        lampTimer->setInterval(kLampMs);
        lampTimer->setSingleShot(true);
    }
    connect(&tmrRefresh, &QTimer::timeout, this, &frmKQ_Main::tmrRefresh_Timer);
    connect(&tmrDispGraph, &QTimer::timeout, this, &frmKQ_Main::tmrDispGraph_Timer);
    // The interval is not fixed. After every tick the timer is armed with the delay the recorder
    // reports, so recording follows the recorder's schedule.
    tmrRecord.setSingleShot(true);
    // A coarse timer may fire a few percent early, before the period it was armed for.
    tmrRecord.setTimerType(Qt::PreciseTimer);
    connect(&tmrRecord, &QTimer::timeout, this, &frmKQ_Main::tmrRecord_Timer);
    connect(&tmrBall_Send, &QTimer::timeout, this, [this] { shpSend->setLit(false); });
    connect(&tmrBall_Recv, &QTimer::timeout, this, [this] { shpRecv->setLit(false); });

    wireEngine();
    Form_Load();
    tmrDispGraph.start();
    // The first recording tick is armed from the schedule at start-up, not after a full period.
    tmrRecord.start(recorder_->nextTickDelayMs(services_.clock->now()));
}

frmKQ_Main::~frmKQ_Main() = default;

// ---- Building the window ------------------------------------------------------------------------

void frmKQ_Main::buildMenus() {
    // Each action is returned so the window can later rename it or enable it.
    auto add = [this](QMenu* menu, const char* caption, void (frmKQ_Main::*handler)()) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    QMenu* setting = menuBar()->addMenu(QStringLiteral("&Setting"));
    mSetMulti = add(setting, "Usable &Meter", &frmKQ_Main::mSetMulti_Click);
    mSetDSave = add(setting, "&Data Save Setting", &frmKQ_Main::mSetDSave_Click);
    setting->addSeparator();
    mSetLock = add(setting, "&Lock ON", &frmKQ_Main::mSetLock_Click);
    mSetPass = add(setting, "&Change Password", &frmKQ_Main::mSetPass_Click);
    setting->addSeparator();
    mSetPort = add(setting, "&Port Setting", &frmKQ_Main::mSetPort_Click);
    mSetPortOpen = add(setting, "Port &Open", &frmKQ_Main::mSetPortOpen_Click);
    setting->addSeparator();
    mSetExit = add(setting, "&Quit", &frmKQ_Main::mSetExit_Click);

    QMenu* online = menuBar()->addMenu(QStringLiteral("&Online"));
    mOnlineMonitoring = add(online, "&Multi-Control", &frmKQ_Main::mOnlineMonitoring_Click);
    mOnlineMonitoring2 = add(online, "&Multi-Monitoring", &frmKQ_Main::mOnlineMonitoring2_Click);
    online->addSeparator();
    mOnlinePrmt = add(online, "&Parameter", &frmKQ_Main::mOnlinePrmt_Click);

    QMenu* helper = menuBar()->addMenu(QStringLiteral("&Helper"));
    mHelpAbout = add(helper, "&About", &frmKQ_Main::mHelpAbout_Click);
    mHelpHelp = add(helper, "&Help", &frmKQ_Main::mHelpHelp_Click);
    helper->addSeparator();
    mHelpJW_M = add(helper, "&KQ Manual", &frmKQ_Main::mHelpJW_M_Click);
    helper->addSeparator();
    mHelpPlovix = add(helper, "&Graph Viewer", &frmKQ_Main::mHelpPlovix_Click);
    helper->addSeparator();
    mHelpCommDataView = add(helper, "&Communication Data View", &frmKQ_Main::mHelpCommDataView_Click);
}

// Casts the parent's layout to QVBoxLayout, so the parent must already have one. buildCentralArea
// creates `outer` before it calls this.
void frmKQ_Main::buildToolbar(QWidget* parent) {
    auto* row = new QHBoxLayout();
    for (int i = 0; i < kToolbarButtons; ++i) {
        btnMenu[i] = new QPushButton(QString::fromLatin1(kToolbarCaptions[i]), parent);
        connect(btnMenu[i], &QPushButton::clicked, this, [this, i] { btnMenu_Click(i); });
        row->addWidget(btnMenu[i]);
    }
    row->addStretch();
    static_cast<QVBoxLayout*>(parent->layout())->addLayout(row);
}

QWidget* frmKQ_Main::buildCentralArea() {
    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    buildToolbar(central);

    // Left: the meter list, the lock and the recording frame.
    auto* left = new QVBoxLayout();
    sprdStatusView = new GridView(&grids_.sprdStatus, central);
    sprdStatusView->setAccessibleName(QStringLiteral("Meter list"));
    sprdStatusView->setMinimumWidth(150);
    sprdStatusView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The engine changes the selected meter first, then the highlight follows from the new
    // selection.
    connect(sprdStatusView, &GridView::cellClicked, this, [this](int col, int row) {
        engine_->sprdStatus_Click(col, row);
        showSelectedMeterRow();
    });
    left->addWidget(sprdStatusView, 1);
    btnLock = new QPushButton(QStringLiteral("Lock ON"), central);
    // The button and the menu item share one handler, so both lock and unlock the same way.
    connect(btnLock, &QPushButton::clicked, this, &frmKQ_Main::mSetLock_Click);
    left->addWidget(btnLock);

    auto* dataSave = new QGroupBox(QStringLiteral("Data Save"), central);
    auto* dataSaveLayout = new QGridLayout(dataSave);
    lblDSave_Enable = FrameLabel(dataSave);
    lblDSave_Intv = FrameLabel(dataSave);
    lblDSave_Unit = FrameLabel(dataSave);
    lblDateSave_Enable = FrameLabel(dataSave);
    dataSaveLayout->addWidget(new QLabel(QStringLiteral("Enable"), dataSave), 0, 0);
    dataSaveLayout->addWidget(lblDSave_Enable, 0, 1, 1, 2);
    dataSaveLayout->addWidget(new QLabel(QStringLiteral("Interval"), dataSave), 1, 0);
    dataSaveLayout->addWidget(lblDSave_Intv, 1, 1);
    dataSaveLayout->addWidget(lblDSave_Unit, 1, 2);
    dataSaveLayout->addWidget(new QLabel(QStringLiteral("Daily file"), dataSave), 2, 0);
    dataSaveLayout->addWidget(lblDateSave_Enable, 2, 1, 1, 2);
    btnDSave_Start = new QPushButton(QStringLiteral("Save Start"), dataSave);
    connect(btnDSave_Start, &QPushButton::clicked, this, &frmKQ_Main::btnDSave_Start_Click);
    dataSaveLayout->addWidget(btnDSave_Start, 3, 0, 1, 3);
    left->addWidget(dataSave);

    // Middle: the selected meter, the line lamps and the trend chart.
    auto* middle = new QVBoxLayout();
    auto* top = new QHBoxLayout();
    picSingle = new SingleMeterPanel(central);
    connect(picSingle->btnAT, &QPushButton::clicked, this, &frmKQ_Main::btnAT_Click);
    connect(picSingle->btnSV, &QPushButton::clicked, this, &frmKQ_Main::btnSV_Click);
    top->addWidget(picSingle, 1);
    auto* lineLamps = new QGridLayout();
    shpSend = new Lamp(0x0000FF, central);
    shpRecv = new Lamp(0x00FF00, central);
    Label17 = new QLabel(QStringLiteral("SEND"), central);
    Label16 = new QLabel(QStringLiteral("RECV"), central);
    // The filters turn clicks on these labels into lamp-time changes.
    Label17->installEventFilter(this);
    Label16->installEventFilter(this);
    lineLamps->addWidget(shpSend, 0, 0);
    lineLamps->addWidget(Label17, 0, 1);
    lineLamps->addWidget(shpRecv, 1, 0);
    lineLamps->addWidget(Label16, 1, 1);
    lineLamps->setRowStretch(2, 1);
    top->addLayout(lineLamps);
    middle->addLayout(top);
    trend = new TrendPanel(central);
    middle->addWidget(trend, 1);

    auto* upper = new QHBoxLayout();
    upper->addLayout(left);
    upper->addLayout(middle, 1);
    outer->addLayout(upper, 3);

    // Bottom: the Communication Data View with the counters beside it.
    picComm = new QWidget(central);
    auto* comm = new QHBoxLayout(picComm);
    comm->setContentsMargins(0, 0, 0, 0);
    sprdCommDView = new GridView(&grids_.sprdCommD, picComm);
    sprdCommDView->setAccessibleName(QStringLiteral("Communication Data View"));
    sprdCommDView->horizontalHeader()->setDefaultSectionSize(34);
    sprdCommDView->setRefreshInterval(kCommViewRefreshMs);
    comm->addWidget(sprdCommDView, 3);
    auto* counters = new QVBoxLayout();
    sprdCommCNTView = new GridView(&grids_.sprdCommCNT, picComm);
    sprdCommCNTView->setAccessibleName(QStringLiteral("Communication counters"));
    counters->addWidget(sprdCommCNTView, 1);
    auto* commButtons = new QHBoxLayout();
    btnDataClear = new QPushButton(QStringLiteral("Data Clear"), picComm);
    btnCountClear = new QPushButton(QStringLiteral("Count Clear"), picComm);
    btnExitCommView = new QPushButton(QStringLiteral("Close"), picComm);
    connect(btnDataClear, &QPushButton::clicked, this, &frmKQ_Main::btnDataClear_Click);
    connect(btnCountClear, &QPushButton::clicked, this, &frmKQ_Main::btnCountClear_Click);
    // Close toggles the view just as the menu item does; the view is always visible when this
    // button is pressed, so it hides it.
    connect(btnExitCommView, &QPushButton::clicked, this, &frmKQ_Main::mHelpCommDataView_Click);
    commButtons->addWidget(btnDataClear);
    commButtons->addWidget(btnCountClear);
    commButtons->addWidget(btnExitCommView);
    counters->addLayout(commButtons);
    comm->addLayout(counters, 2);
    outer->addWidget(picComm, 2);
    return central;
}

void frmKQ_Main::wireEngine() {
    PollingEngine* engine = engine_.get();
    // Engine messages go to panel 4, the one that stretches.
    connect(engine, &PollingEngine::statusMessage, this,
            [this](const QString& text) { statusPanels_->showText(StatusBar1[4], text); });
    connect(engine, &PollingEngine::portStateChanged, this, &frmKQ_Main::setPortCaptions);
    connect(engine, &PollingEngine::onlineStateChanged, this, &frmKQ_Main::SetOnlineState);
    connect(engine, &PollingEngine::portOpenFailed, this,
            [this](const QString& text) { services_.desktop->inform(this, windowTitle(), text); });
    // A newly opened port starts a fresh trend and a fresh recording schedule.
    connect(engine, &PollingEngine::portOpened, this, [this] {
        trend->stopSampling();
        recorder_->restartSchedule();
    });
    connect(engine, &PollingEngine::selectedStationChanged, this, [this](int station) {
        picSingle->lblMC_No->setText(QString::number(station));
        showSelectedMeterRow();
    });
    // Each lamp signal lights the lamp and restarts its off-timer, so a busy line keeps the lamp
    // lit.
    connect(engine, &PollingEngine::sendLampLit, this, [this] {
        shpSend->setLit(true);
        tmrBall_Send.start();
    });
    connect(engine, &PollingEngine::recvLampLit, this, [this] {
        shpRecv->setLit(true);
        tmrBall_Recv.start();
    });
    connect(engine, &PollingEngine::trendReset, this, [this] { trend->startNewRun(); });
    connect(recorder_.get(), &DataRecorder::recordFailed, this,
            [this](const QString& text) { statusPanels_->showText(lblRecordStatus, text); });
    connect(recorder_.get(), &DataRecorder::recordsResumed, this,
            [this](const QString& text) { statusPanels_->showText(lblRecordStatus, text); });
}

// ---- Start-up -------------------------------------------------------------------------------------

void frmKQ_Main::Form_Load() {
    // These status-grid columns are kept in the model but never shown.
    for (int col : {StatusModel, StatusNewOld, StatusOpt})
        grids_.sprdStatus.setColumnHidden(col, true);
    // Zero rows empties the communication view.
    grids_.sprdCommD.setMaxRows(0);
    const QString cfg = services_.programFolder + QStringLiteral("/CFG");
    // Each loader writes any problem into its own notice slot, and showSettingsNotices joins the
    // filled slots later.
    settingsNotices_[GraphNotice] = trend->LoadGraphMaxX(cfg);
    LoadDataSaveConfig(s, services_.programFolder, &settingsNotices_[DataSaveNotice]);
    showDataSaveSettings();
    // With recording enabled this enables Save Start, but SetOnlineState(false) below disables it
    // again. The button therefore becomes usable only once the window goes online.
    btnDSave_Start->setEnabled(s.saveSettings.enable == QLatin1String("Yes"));
    LoadCommConfig(s, cfg, &settingsNotices_[CommNotice]);
    showPortSettings();
    LoadUsedMeters(s, meters_, grids_, cfg, &settingsNotices_[MetersNotice]);
    SetOnlineState(false);
    showLock();
    checkPassWordFiles();
}

void frmKQ_Main::checkPassWordFiles() {
    // Newlines become spaces so the notice fits the one-line status panel.
    settingsNotices_[PassWordNotice] = PassWordStore(context_->cfgFolder).problem().replace(u'\n', u' ');
    showSettingsNotices();
}

// A settings file that a dialog has since written whole no longer needs its start-up notice.
void frmKQ_Main::clearSettingsNotice(SettingsNotice which) {
    // Only this slot is cleared; notices from the other files stay.
    settingsNotices_[which].clear();
    showSettingsNotices();
}

void frmKQ_Main::showSettingsNotices() {
    QStringList shown;
    // Empty slots are skipped. When every slot is empty the panel gets empty text.
    for (const QString& notice : settingsNotices_) {
        if (!notice.isEmpty())
            shown << notice;
    }
    statusPanels_->showText(lblSettingsStatus, shown.join(u' '));
}

void frmKQ_Main::showDataSaveSettings() {
    lblDSave_Enable->setText(s.saveSettings.enable);
    lblDSave_Intv->setText(QString::number(s.saveSettings.interval));
    lblDSave_Unit->setText(s.saveSettings.unit);
    lblDateSave_Enable->setText(s.saveSettings.daily ? QStringLiteral("Yes") : QStringLiteral("No"));
}

void frmKQ_Main::showPortSettings() {
    statusPanels_->showText(StatusBar1[1], s.commSettings.port);
    statusPanels_->showText(StatusBar1[2], s.commSettings.lineSettingsText());
    statusPanels_->showText(StatusBar1[5], s.commSettings.protocol);
}

// The highlighted row of the status grid is the selected meter's, whichever row was clicked last.
void frmKQ_Main::showSelectedMeterRow() {
    // A station of 0 clears the highlight; otherwise the selected meter's row is highlighted.
    if (s.gStation == 0)
        sprdStatusView->clearSelection();
    else
        sprdStatusView->selectRow(s.gSelMeter);
}

// ---- Online state and port captions -----------------------------------------------------------

void frmKQ_Main::setPortCaptions(bool open) {
    portOpen_ = open;
    mSetPortOpen->setText(open ? QStringLiteral("Port &Close") : QStringLiteral("Port &Open"));
    // Toolbar button 3 is Port Open.
    btnMenu[3]->setText(open ? QStringLiteral("Port Close") : QStringLiteral("Port Open"));
    statusPanels_->showText(StatusBar1[3], open ? QStringLiteral("OPEN") : QStringLiteral("CLOSE"));
    updateSettingCommands();
}

// The port settings and the meters in use stay as they are from Port Open until the port is closed,
// the connection pass included.
void frmKQ_Main::updateSettingCommands() {
    // Usable Meter and Port Setting are offered only while the window is offline and the port is
    // closed.
    const bool settable = !online_ && !portOpen();
    for (QAction* action : {mSetMulti, mSetPort})
        action->setEnabled(settable);
    btnMenu[0]->setEnabled(settable);
    btnMenu[2]->setEnabled(settable);
}

void frmKQ_Main::SetOnlineState(bool online) {
    online_ = online;
    for (QAction* action : {mOnlineMonitoring, mOnlineMonitoring2, mOnlinePrmt})
        action->setEnabled(online);
    // Buttons 4, 10 and 5 are Multi-Control, Multi-Monitoring and Parameter, the same commands as
    // the three menu actions above.
    for (int index : {4, 10, 5})
        btnMenu[index]->setEnabled(online);
    updateSettingCommands();
    picSingle->setVisible(online);
    if (online)
        tmrRefresh.start();
    else
        tmrRefresh.stop();
    // When recording is not enabled the button is left as Form_Load set it.
    if (s.saveSettings.enable == QLatin1String("Yes"))
        btnDSave_Start->setEnabled(online);
    if (online) {
        trend->stopSampling();
        trend->startNewRun();
    } else {
        // Going offline stops recording and resets the button caption, so recording must be
        // started again after reconnecting.
        s.gDSaveRunning = false;
        btnDSave_Start->setText(QStringLiteral("Save Start"));
    }
}

// ---- Commands -------------------------------------------------------------------------------------

void frmKQ_Main::mSetMulti_Click() {
    // Checked again here as well as by disabling, so the lock also blocks this command.
    if (s.gLocked || online_ || portOpen())
        return;
    frmKQ_S_UseMeter dialog(*context_, this);
    if (services_.desktop->runModal(dialog) == QDialog::Accepted)
        clearSettingsNotice(MetersNotice);
}

void frmKQ_Main::mSetDSave_Click() {
    if (s.gLocked)
        return;
    // The settings are copied before the dialog opens so that an accepted dialog with nothing
    // changed leaves the running period alone.
    const DataSaveSettings before = s.saveSettings;
    frmKQ_S_DSave dialog(*context_, services_.programFolder, this);
    if (services_.desktop->runModal(dialog) != QDialog::Accepted)
        return;
    clearSettingsNotice(DataSaveNotice);
    showDataSaveSettings();
    // Enabled only if recording is "Yes" and the port is open.
    btnDSave_Start->setEnabled(s.saveSettings.enable == QLatin1String("Yes") && portOpen());
    // New settings take over at a fresh period: the schedule starts again from the last record made.
    if (s.saveSettings != before) {
        recorder_->restartSchedule();
        tmrRecord.start(recorder_->nextTickDelayMs(services_.clock->now()));
    }
}

void frmKQ_Main::mSetPort_Click() {
    if (s.gLocked || online_ || portOpen())
        return;
    // The system catalog is used when the services give none. It is declared before the dialog, so
    // it is destroyed after the dialog and stays valid while the dialog uses it.
    const SystemPortCatalog systemPorts;
    frmKQ_S_Port dialog(*context_, services_.ports ? *services_.ports : systemPorts, this);
    if (services_.desktop->runModal(dialog) == QDialog::Accepted) {
        clearSettingsNotice(CommNotice);
        showPortSettings();
    }
}

void frmKQ_Main::mOnlineMonitoring_Click() {
    if (s.gLocked)
        return;
    frmKQ_Multi window(*context_, this);
    services_.desktop->runModal(window);
}

void frmKQ_Main::mOnlineMonitoring2_Click() {
    if (s.gLocked)
        return;
    frmKQ_MultiMonit window(*context_, this);
    services_.desktop->runModal(window);
}

void frmKQ_Main::mOnlinePrmt_Click() {
    if (s.gLocked)
        return;
    frmKQ_P_Main window(*context_, this);
    services_.desktop->runModal(window);
}

// Not closed by the lock.
void frmKQ_Main::mSetPass_Click() {
    // Once the dialog is accepted, the password files are checked again and their notice is
    // updated.
    frmKQ_PassMdy dialog(*context_, this);
    if (services_.desktop->runModal(dialog) == QDialog::Accepted)
        checkPassWordFiles();
}

void frmKQ_Main::mHelpAbout_Click() {
    frmKQ_About dialog(services_.desktop->shell(), this);
    services_.desktop->runModal(dialog);
}

// Locking asks nothing; lifting the lock takes the pass word check.
void frmKQ_Main::mSetLock_Click() {
    // When locked, only the check dialog runs. showLock runs after both branches, so the captions
    // show whatever `gLocked` the dialog left.
    if (s.gLocked) {
        frmKQ_PassChk dialog(*context_, this);
        services_.desktop->runModal(dialog);
    } else {
        s.gLocked = true;
    }
    showLock();
}

void frmKQ_Main::showLock() {
    mSetLock->setText(s.gLocked ? QStringLiteral("&Lock OFF") : QStringLiteral("&Lock ON"));
    btnLock->setText(s.gLocked ? QStringLiteral("Lock OFF") : QStringLiteral("Lock ON"));
    SetButtonColour(btnLock, s.gLocked ? kLockedColour : kUnlockedColour);
}

void frmKQ_Main::mSetPortOpen_Click() {
    if (s.gLocked)
        return;
    // The menu and button captions change only through the engine's portStateChanged signal, not
    // here.
    if (portOpen())
        engine_->PortClose();
    else
        engine_->PortOpen();
}

void frmKQ_Main::mSetExit_Click() {
    if (s.gLocked)
        return;
    // close() goes through closeEvent, which asks for confirmation.
    close();
}

void frmKQ_Main::mHelpHelp_Click() {
    if (s.gLocked)
        return;
    ShellOpen(services_.desktop->shell(), services_.programFolder + QStringLiteral("/Help/KQZJ.chm"),
              services_.programFolder);
}

// Opens even while locked, since there is no lock check here.
void frmKQ_Main::mHelpJW_M_Click() {
    ShellOpen(services_.desktop->shell(), services_.programFolder + QStringLiteral("/KQ.pdf"),
              services_.programFolder);
}

void frmKQ_Main::mHelpPlovix_Click() {
    if (s.gLocked)
        return;
    ShellOpen(services_.desktop->shell(), services_.programFolder + QStringLiteral("/KQ_Plovix.exe"),
              services_.programFolder);
}

void frmKQ_Main::mHelpCommDataView_Click() {
    // isVisibleTo(this) reports the view's own state even while the main window is hidden, so the
    // toggle still flips correctly.
    picComm->setVisible(!picComm->isVisibleTo(this));
}

// A switch, not a table of member-function pointers: GCC 12 miscompiles such a table's bounds check
// under -fsanitize=bounds.
void frmKQ_Main::btnMenu_Click(int index) {
    // An index outside 0 to 11 does nothing.
    switch (index) {
    case 0:
        mSetMulti_Click();
        break;
    case 1:
        mSetDSave_Click();
        break;
    case 2:
        mSetPort_Click();
        break;
    case 3:
        mSetPortOpen_Click();
        break;
    case 4:
        mOnlineMonitoring_Click();
        break;
    case 5:
        mOnlinePrmt_Click();
        break;
    case 6:
        mHelpAbout_Click();
        break;
    case 7:
        mHelpHelp_Click();
        break;
    case 8:
        mHelpJW_M_Click();
        break;
    case 9:
        mHelpPlovix_Click();
        break;
    case 10:
        mOnlineMonitoring2_Click();
        break;
    case 11:
        mHelpCommDataView_Click();
        break;
    default:
        break;
    }
}

void frmKQ_Main::btnCountClear_Click() {
    grids_.sprdCommCNT.clearColumns(1, grids_.sprdCommCNT.maxCols());
}

void frmKQ_Main::btnDataClear_Click() {
    // Zero rows drops every logged frame from the view.
    grids_.sprdCommD.setMaxRows(0);
}

void frmKQ_Main::btnDSave_Start_Click() {
    // Starting restarts the schedule so recording begins at the next tick. Stopping only clears
    // the flag.
    s.gDSaveRunning = !s.gDSaveRunning;
    btnDSave_Start->setText(s.gDSaveRunning ? QStringLiteral("Save End") : QStringLiteral("Save Start"));
    if (s.gDSaveRunning)
        recorder_->restartSchedule();
}

void frmKQ_Main::btnAT_Click() {
    // When post returns false, the operator is told the port is closed.
    if (!engine_->post(PlainRequest(ReqToggleAt, -1)))
        services_.desktop->inform(this, windowTitle(), kPortClosedRefusal);
}

// Not closed by the lock.
void frmKQ_Main::btnSV_Click() {
    // Opens even while locked.
    frmKQ_MainSV dialog(*context_, this);
    services_.desktop->runModal(dialog);
}

// ---- Timers -----------------------------------------------------------------------------------------

void frmKQ_Main::tmrRefresh_Timer() {
    // The timer is stopped first, so a slow refresh cannot pile up ticks. It is restarted only
    // while online, so it dies once the window goes offline.
    tmrRefresh.stop();
    const PanelState state = RefreshPanel(meters_, s.gStation, picSingle->shown());
    if (state.found) {
        picSingle->display(state);
        trend->setDecimals(state.decimals);
        // The engine is given the panel's AT lamp state.
        engine_->setAutoTuningLit(state.atLamp);
    }
    if (online_)
        tmrRefresh.start();
}

void frmKQ_Main::tmrDispGraph_Timer() {
    // Stopped and restarted around the sample, so the 500 ms count from the end of each sample.
    tmrDispGraph.stop();
    const QDateTime now = services_.clock->now();
    // The sample is the selected meter's values as a panel refresh reads them (numbers, no PV while it
    // reads "BOUT"), once they have been read, taken from the model now so that it never lags behind
    // the panel's own refresh.
    const PanelState panel = RefreshPanel(meters_, s.gStation, picSingle->shown());
    // False when no station is selected, the panel found no meter, or the selected meter does not
    // answer. The trend gets this together with the values.
    const bool selectedAnswers = s.gStation != 0 && panel.found && MeterAnswers(meters_, s.gSelMeter);
    trend->tick(now, selectedAnswers, panel.pvValue, panel.svValue);
    tmrDispGraph.start();
}

void frmKQ_Main::tmrRecord_Timer() {
    recorder_->tick(services_.clock->now(), portOpen());
    // The delay is computed from a fresh clock reading after the tick, so time spent writing
    // records is not added to the period.
    tmrRecord.start(recorder_->nextTickDelayMs(services_.clock->now()));
}

void frmKQ_Main::adjustLampTime(QTimer& timer, Qt::MouseButton button) {
    // A left click lengthens the lamp time by 50 ms and a right click shortens it. From 250 ms,
    // right clicks go 200, 150, 100, 50 and stop, since 50 is below 51. Left clicks stop once
    // 60000 is reached.
    if (button == Qt::LeftButton && timer.interval() < 60000)
        timer.setInterval(timer.interval() + 50);
    else if (button == Qt::RightButton && timer.interval() >= 51)
        timer.setInterval(timer.interval() - 50);
}

bool frmKQ_Main::eventFilter(QObject* watched, QEvent* event) {
    // The click is consumed: lost records are acknowledged and the notice is cleared.
    if (event->type() == QEvent::MouseButtonPress && watched == lblRecordStatus) {
        // The operator has seen which records were lost; a failure that goes on is told again.
        recorder_->acknowledgeLostRecords();
        statusPanels_->showText(lblRecordStatus, QString());
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && (watched == Label16 || watched == Label17)) {
        // Label16 is RECV and Label17 is SEND, so each click adjusts its own lamp's timer.
        adjustLampTime(watched == Label16 ? tmrBall_Recv : tmrBall_Send,
                       static_cast<QMouseEvent*>(event)->button());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmKQ_Main::closeEvent(QCloseEvent* event) {
    // While locked the window refuses to close without asking. Otherwise it closes only on a Yes,
    // after the port has been closed.
    if (s.gLocked ||
        !services_.desktop->askYesNo(this, QStringLiteral("Confirm"), QStringLiteral("Exit ?"))) {
        event->ignore();
        return;
    }
    engine_->ClosePort();
    event->accept();
}

} // namespace kq
