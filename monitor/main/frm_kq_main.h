#pragma once

#include "common/clock.h"
#include "common/desktop_seam.h"
#include "common/grid_view.h"
#include "monitor/core/presentation/main_grids.h"
#include "monitor/link/kq_state.h"
#include "monitor/link/polling_engine.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace kq {

class DataRecorder;
class DesktopSeam;
class PortCatalog;
class SingleMeterPanel;
class StatusPanels;
class TrendPanel;
struct WindowContext;

// What the main window takes from its surroundings; tests hand in stand-ins.
struct MainWindowServices {
    SerialPort* port = nullptr;
    const Clock* clock = nullptr;
    DesktopSeam* desktop = nullptr;
    QString programFolder;
    const PortCatalog* ports = nullptr; // the Port Setting dialog's ports; none: the system's
};

// The monitor's main window: start-up, commands and lock, the grids, the single-meter panel, the
// trend chart, the recorder and the Communication Data View.
class frmKQ_Main : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kToolbarButtons = 12;
    static constexpr QSize kStartSize{1280, 860};

    explicit frmKQ_Main(const MainWindowServices& services, QWidget* parent = nullptr);
    ~frmKQ_Main() override;

    KqState& state() { return s; }
    MainGrids& grids() { return grids_; }
    const MeterModel& meters() const { return meters_; }
    PollingEngine& engine() { return *engine_; }

    // Menu items.
    QAction *mSetMulti, *mSetDSave, *mSetLock, *mSetPass, *mSetPort, *mSetPortOpen, *mSetExit;
    QAction *mOnlineMonitoring, *mOnlineMonitoring2, *mOnlinePrmt;
    QAction *mHelpAbout, *mHelpHelp, *mHelpJW_M, *mHelpPlovix, *mHelpCommDataView;
    // Toolbar.
    QPushButton* btnMenu[kToolbarButtons];
    // Status bar panels 1..5 (index 0 unused); panel 4 holds the polling engine's messages alone.
    QLabel* StatusBar1[6];
    // Beside them: settings files and folders that could not be used at start-up, and the recorder's
    // failures, each in a panel of its own so that no source wipes another's message.
    QLabel *lblSettingsStatus, *lblRecordStatus;
    // Window buttons.
    QPushButton *btnLock, *btnCountClear, *btnDataClear, *btnExitCommView, *btnDSave_Start;
    // "Data Save" frame.
    QLabel *lblDSave_Enable, *lblDSave_Intv, *lblDSave_Unit, *lblDateSave_Enable;
    // SEND and RECV lamps with their captions.
    QLabel *Label16, *Label17;
    QWidget* picComm;
    SingleMeterPanel* picSingle;
    TrendPanel* trend;
    GridView *sprdStatusView, *sprdCommCNTView, *sprdCommDView;

    QTimer tmrRefresh, tmrDispGraph, tmrBall_Send, tmrBall_Recv;
    // The recorder's tick, one-shot, armed to just past the next recording period.
    QTimer tmrRecord;

    // Handlers, callable from tests.
    void mSetMulti_Click();
    void mSetDSave_Click();
    void mSetLock_Click();
    void mSetPass_Click();
    void mSetPort_Click();
    void mSetPortOpen_Click();
    void mSetExit_Click();
    void mOnlineMonitoring_Click();
    void mOnlineMonitoring2_Click();
    void mOnlinePrmt_Click();
    void mHelpAbout_Click();
    void mHelpHelp_Click();
    void mHelpJW_M_Click();
    void mHelpPlovix_Click();
    void mHelpCommDataView_Click();
    void btnMenu_Click(int index);
    void btnCountClear_Click();
    void btnDataClear_Click();
    void btnDSave_Start_Click();
    void btnAT_Click();
    void btnSV_Click();
    void tmrRefresh_Timer();
    void tmrDispGraph_Timer();
    void tmrRecord_Timer();
    void SetOnlineState(bool online);
    // The hidden adjustment of a lamp's lit time by mouse button on its caption.
    void adjustLampTime(QTimer& timer, Qt::MouseButton button);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildToolbar(QWidget* parent);
    QWidget* buildCentralArea();
    void wireEngine();
    void Form_Load();
    void showDataSaveSettings();
    void showPortSettings();
    void showSelectedMeterRow();
    enum SettingsNotice {
        GraphNotice,
        DataSaveNotice,
        CommNotice,
        MetersNotice,
        PassWordNotice,
        SettingsNoticeCount
    };
    void clearSettingsNotice(SettingsNotice which);
    // Names the pass word files that are there but cannot be used, as they stand now.
    void checkPassWordFiles();
    void showSettingsNotices();
    void showLock();
    void setPortCaptions(bool open);
    void updateSettingCommands();
    bool portOpen() const { return portOpen_; }

    MainWindowServices services_;
    KqState s;
    MeterModel meters_;
    MainGrids grids_;
    std::unique_ptr<PollingEngine> engine_;
    std::unique_ptr<DataRecorder> recorder_;
    QString settingsNotices_[SettingsNoticeCount]; // the start-up notices of the settings files
    std::unique_ptr<WindowContext> context_;       // what the windows opened from here are handed
    StatusPanels* statusPanels_;                   // the status bar's row of panels
    class Lamp* shpSend;
    class Lamp* shpRecv;
    bool online_ = false;
    bool portOpen_ = false; // as the engine last reported it
};

} // namespace kq
