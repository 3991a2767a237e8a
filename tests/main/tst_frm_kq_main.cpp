/*
 * Drives the main window frmKQ_Main through WindowFixture, whose simulated meters, port, recording
 * desktop, manual clock and temporary program folder take the place of the outside world. Tests
 * trigger actions, click buttons or call the window's timer slots themselves, so the test sets the
 * order of polling steps, recording, graph sampling and refresh. They then check widgets, the
 * shared state, files under the program folder, and the shell calls, messages and modal titles the
 * desktop recorded. Handlers pushed to f.desktop.handlers act inside a modal dialog while it is
 * open. Covered are command enabling, the lock, the single-meter panel and trend, recording,
 * settings files and the status bar.
 */
#include "window_fixture.h"

#include "common/about_box.h"
#include "monitor/link/request_builders.h"
#include "monitor/main/single_meter_panel.h"
#include "monitor/main/trend_panel.h"
#include "monitor/settings/data_save_dialog.h"
#include "monitor/settings/pass_word_check_dialog.h"
#include "tests/support/label_checks.h"
#include "tests/support/protocol_names.h"
#include "tests/support/special_files.h"
#include "tests/support/test_bytes.h"
#include "tools/metersim/protocol.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QtTest>

#include <cmath>

using namespace kq;

class TestFrmKqMain : public QObject {
    Q_OBJECT
private slots:
    void startUpShowsSettingsAndMeters();
    void enabledCommandsPerState_data();
    void enabledCommandsPerState();
    void lockGating_data();
    void lockGating();
    void lockCycleThroughThePassWordCheck();
    void cancelledCheckLeavesTheLockOn();
    void aboutAndPasswordChangeOpenEvenWhileLocked_data();
    void aboutAndPasswordChangeOpenEvenWhileLocked();
    void closingAsksAndIsRefusedWhileLocked();
    void panelShowsSelectedMeter();
    void trendPlotsTheMetersValues();
    void setPointLampsOfAnotherConnectionGo();
    void recordingWritesAnsweringMeters();
    void commandsFollowStateNotCaptions();
    void nothingRecordedSampledOrShownBeforeAMetersFirstRead_data();
    void nothingRecordedSampledOrShownBeforeAMetersFirstRead();
    void recorderMessagesLeaveTheEngineMessage();
    void fifoDataFileNeitherHoldsPollingNorTheOtherMeters();
    void unusableSettingsFilesAreReported_data();
    void unusableSettingsFilesAreReported();
    void specialSettingsFilesAtStartUp_data();
    void specialSettingsFilesAtStartUp();
    void mnemonicsOfTheWindowDoNotClash();
    void lampTimeAdjustment();
    void selectingAMeterFromTheStatusGrid();
    void highlightedRowFollowsTheSelectedMeter();
    void engineMessagesFitTheirPanel_data();
    void engineMessagesFitTheirPanel();
    void noticesShareTheStatusBar_data();
    void noticesShareTheStatusBar();
    void graphViewerChooserNamesTheViewerOfThisPlatform();
    void lostPortTakesTheWindowOffline();
    void parameterScreensOpenModally_data();
    void parameterScreensOpenModally();
    void dataSaveSettingOpensModally_data();
    void dataSaveSettingOpensModally();
    void savedSettingsTakeOverAtTheNextPeriod_data();
    void savedSettingsTakeOverAtTheNextPeriod();
};

// The checks read the fixture's settings files back through the window: the status bar panels from
// Comm.CFG, the Data Save frame from SaveData.INI, and four status rows ending in station 5 from
// the meter list.
void TestFrmKqMain::startUpShowsSettingsAndMeters() {
    WindowFixture f;
    frmKQ_Main& w = *f.window;
    QCOMPARE(w.StatusBar1[1]->text(), QString("COM1"));
    QCOMPARE(w.StatusBar1[2]->text(), QString("9600,N,8,1"));
    QCOMPARE(w.StatusBar1[3]->text(), QString("CLOSE"));
    QCOMPARE(w.StatusBar1[5]->text(), QString("PC-LINK SUM"));
    QCOMPARE(w.lblDSave_Enable->text(), QString("Yes"));
    QCOMPARE(w.lblDSave_Unit->text(), QString("sec"));
    QCOMPARE(w.lblDateSave_Enable->text(), QString("No"));
    QCOMPARE(w.grids().sprdStatus.maxRows(), 4);
    QCOMPARE(w.grids().sprdStatus.text(4, StatusMeter), QString("5"));
    // The Model column stays hidden while STS is shown; the click helper in
    // highlightedRowFollowsTheSelectedMeter aims at column 1 for STS.
    QVERIFY(w.grids().sprdStatus.isColumnHidden(StatusModel));
    QVERIFY(!w.grids().sprdStatus.isColumnHidden(StatusSts));
    QCOMPARE(w.mSetPortOpen->text(), QString("Port &Open"));
    QCOMPARE(w.mSetLock->text(), QString("&Lock ON"));
}

void TestFrmKqMain::enabledCommandsPerState_data() {
    QTest::addColumn<int>("steps"); // -1: not opened; 0: just opened; 99: online; 100: closed again
    QTest::addColumn<bool>("settings");
    QTest::addColumn<bool>("online");
    QTest::newRow("start-up") << -1 << true << false;
    QTest::newRow("connection pass") << 2 << false << false;
    QTest::newRow("online") << 99 << false << true;
    QTest::newRow("closed again") << 100 << true << false;
}

// Rows from 0 to 98 open the port and run that many f.step() calls, while 99 and 100 use goOnline,
// and 100 then closes again. Two steps leave the window in its connection pass, where the settings
// commands are already off but the online ones are not yet on.
void TestFrmKqMain::enabledCommandsPerState() {
    QFETCH(int, steps);
    QFETCH(bool, settings);
    QFETCH(bool, online);
    WindowFixture f;
    frmKQ_Main& w = *f.window;
    if (steps >= 0 && steps < 99) {
        w.mSetPortOpen_Click();
        for (int i = 0; i < steps; ++i)
            f.step();
    } else if (steps >= 99) {
        f.goOnline();
    }
    // Port Open acts as Port Close while the port is open. One step lets the close complete, after
    // which the caption reads Port &Open again.
    if (steps == 100) {
        w.mSetPortOpen_Click();
        f.step();
        QCOMPARE(w.mSetPortOpen->text(), QString("Port &Open"));
    }
    // Across these four states, the settings commands are on only before connecting and after
    // closing; the online commands, Save Start, the single-meter panel and the refresh timer are
    // on only while online.
    QCOMPARE(w.mSetMulti->isEnabled(), settings);
    QCOMPARE(w.mSetPort->isEnabled(), settings);
    QCOMPARE(w.btnMenu[0]->isEnabled(), settings);
    QCOMPARE(w.btnMenu[2]->isEnabled(), settings);
    for (QAction* action : {w.mOnlineMonitoring, w.mOnlineMonitoring2, w.mOnlinePrmt})
        QCOMPARE(action->isEnabled(), online);
    for (int index : {4, 5, 10})
        QCOMPARE(w.btnMenu[index]->isEnabled(), online);
    QCOMPARE(w.btnDSave_Start->isEnabled(), online);
    QCOMPARE(w.picSingle->isVisibleTo(&w), online);
    QCOMPARE(w.tmrRefresh.isActive(), online);
    // Commands the state never closes.
    for (QAction* action : {w.mSetDSave, w.mSetPass, w.mSetPortOpen, w.mHelpAbout, w.mSetLock})
        QVERIFY(action->isEnabled());
    QVERIFY(w.btnLock->isEnabled());
}

void TestFrmKqMain::lockGating_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("effect");
    // Each command appears twice, unlocked and locked. A gated command expects "nothing" when
    // locked, while an ungated one keeps its effect either way.
    const struct {
        const char* command;
        const char* effect;
        bool gated;
    } rows[] = {
        {"menu Quit", "asked", true},
        {"menu Help", "help", true},
        {"toolbar Help", "help", true},
        {"menu Graph Viewer", "viewer", true},
        {"toolbar Graph Viewer", "viewer", true},
        {"menu Port Open", "opened", true},
        {"toolbar Port Open", "opened", true},
        {"menu KQ Manual", "manual", false},
        {"toolbar KQ Manual", "manual", false},
        {"menu Com. Data View", "hidden", false},
        {"toolbar Com. Data View", "hidden", false},
        {"Count Clear", "counts cleared", false},
        {"Data Clear", "frames cleared", false},
        {"Save Start", "recording", false},
        {"AT", "refused offline", false},
    };
    for (const auto& row : rows) {
        for (bool locked : {false, true}) {
            // For example, "menu Help, locked" expects nothing, but "Count Clear, locked" still
            // expects "counts cleared".
            const bool works = !locked || !row.gated;
            QTest::newRow(qPrintable(QString("%1, %2").arg(row.command, locked ? "locked" : "unlocked")))
                << QString(row.command) << locked << (works ? QString(row.effect) : QString("nothing"));
        }
    }
}

void TestFrmKqMain::lockGating() {
    QFETCH(QString, command);
    QFETCH(bool, locked);
    QFETCH(QString, effect);
    WindowFixture f;
    frmKQ_Main& w = *f.window;
    // An executable KQ_Plovix in the program folder lets the Graph Viewer command start it
    // directly. Without that file the window offers a chooser, as
    // graphViewerChooserNamesTheViewerOfThisPlatform shows.
    QFile viewer(f.folder.filePath("KQ_Plovix"));
    QVERIFY(viewer.open(QIODevice::WriteOnly));
    viewer.setPermissions(viewer.permissions() | QFileDevice::ExeOwner);
    viewer.close();
    // A count and three frame rows are set first, so that the clear commands and Port Open visibly
    // reset them.
    w.grids().sprdCommCNT.setText(1, CountOk, "7");
    w.grids().sprdCommD.setMaxRows(3);
    // Save Start is enabled by hand because the window is offline, so whether a click starts
    // recording depends only on the lock.
    w.btnDSave_Start->setEnabled(true);
    if (locked)
        w.mSetLock_Click();

    // A data row naming a command missing here would get an empty std::function from value(), and
    // calling it throws std::bad_function_call.
    const QMap<QString, std::function<void()>> commands{
        {"menu Quit", [&] { w.mSetExit->trigger(); }},
        {"menu Help", [&] { w.mHelpHelp->trigger(); }},
        {"toolbar Help", [&] { w.btnMenu[7]->click(); }},
        {"menu Graph Viewer", [&] { w.mHelpPlovix->trigger(); }},
        {"toolbar Graph Viewer", [&] { w.btnMenu[9]->click(); }},
        {"menu Port Open", [&] { w.mSetPortOpen->trigger(); }},
        {"toolbar Port Open", [&] { w.btnMenu[3]->click(); }},
        {"menu KQ Manual", [&] { w.mHelpJW_M->trigger(); }},
        {"toolbar KQ Manual", [&] { w.btnMenu[8]->click(); }},
        {"menu Com. Data View", [&] { w.mHelpCommDataView->trigger(); }},
        {"toolbar Com. Data View", [&] { w.btnMenu[11]->click(); }},
        {"Count Clear", [&] { w.btnCountClear->click(); }},
        {"Data Clear", [&] { w.btnDataClear->click(); }},
        {"Save Start", [&] { w.btnDSave_Start->click(); }},
        {"AT", [&] { w.picSingle->btnAT->click(); }},
    };
    commands.value(command)();

    // Only help, viewer and manual go through the shell. Each call is recorded as a verb and its
    // target joined by '|', and the viewer's call ends with the program folder.
    const QString folder = f.folder.path();
    QStringList expectedShell;
    if (effect == "help")
        expectedShell << "open|" + folder + "/Help/KQZJ.chm";
    else if (effect == "viewer")
        expectedShell << "start|" + folder + "/KQ_Plovix||" + folder;
    else if (effect == "manual")
        expectedShell << "open|" + folder + "/KQ.pdf";
    QCOMPARE(f.desktop.recordingShell.calls, expectedShell);
    // Every row checks every effect, so each command must do its own and none of the others: Quit
    // asks "Exit ?", and AT while offline informs that nothing was sent.
    QStringList expectedMessages;
    if (effect == "asked")
        expectedMessages << "ask|Confirm|Exit ?";
    else if (effect == "refused offline")
        expectedMessages << "inform|KQ|The port is closed. Nothing was sent.";
    QCOMPARE(f.desktop.messages, expectedMessages);
    QCOMPARE(f.port.isOpen(), effect == "opened");
    QCOMPARE(w.picComm->isVisibleTo(&w), effect != "hidden");
    // Port Open starts the counters and the frame view afresh as well.
    const bool opened = effect == "opened";
    QCOMPARE(w.grids().sprdCommCNT.text(1, CountOk),
             effect == "counts cleared" || opened ? QString() : QString("7"));
    QCOMPARE(w.grids().sprdCommD.maxRows(), effect == "frames cleared" || opened ? 0 : 3);
    QCOMPARE(w.state().gDSaveRunning, effect == "recording");
    // No request reaches the engine in any row, the offline AT included.
    QCOMPARE(w.engine().requests().size(), 0);
}

// Lock asks nothing; while locked every gated command is refused, from the menu and the toolbar; the
// pass word check turns a wrong word away and lifts the lock on the right one.
void TestFrmKqMain::lockCycleThroughThePassWordCheck() {
    WindowFixture f;
    frmKQ_Main& w = *f.window;
    // As in lockGating, the viewer file exists, so a Graph Viewer command that got through would
    // record a start call.
    QFile viewer(f.folder.filePath("KQ_Plovix"));
    QVERIFY(viewer.open(QIODevice::WriteOnly));
    viewer.setPermissions(viewer.permissions() | QFileDevice::ExeOwner);
    viewer.close();
    // Shown, so that close() is a real attempt that can be refused.
    w.show();
    f.goOnline();
    QVERIFY(w.mSetLock->isEnabled() && w.btnLock->isEnabled());

    // Locking asks nothing: no dialog opens, and the captions and the colour switch at once.
    w.btnLock->click();
    QVERIFY(w.state().gLocked);
    QVERIFY(f.desktop.modalTitles.isEmpty());
    QCOMPARE(w.mSetLock->text(), QString("&Lock OFF"));
    QCOMPARE(w.btnLock->text(), QString("Lock OFF"));
    QVERIFY(w.btnLock->styleSheet().contains("#ff8080"));

    // Yes is answered to any question, so Quit or closing would go through if the lock did not
    // hold.
    f.desktop.yesNoAnswer = true;
    for (QAction* gated :
         {w.mSetMulti, w.mSetDSave, w.mSetPort, w.mSetPortOpen, w.mSetExit, w.mOnlineMonitoring,
          w.mOnlineMonitoring2, w.mOnlinePrmt, w.mHelpHelp, w.mHelpPlovix})
        gated->trigger();
    // Every toolbar button but 6, 8 and 11: About, the KQ Manual and the Com. Data View, which the
    // lock leaves open.
    for (int index : {0, 1, 2, 3, 4, 5, 7, 9, 10})
        w.btnMenu[index]->click();
    QVERIFY(!w.close());
    QVERIFY(f.desktop.modalTitles.isEmpty());
    QVERIFY(f.desktop.messages.isEmpty());
    QVERIFY(f.desktop.recordingShell.calls.isEmpty());
    // The port stayed open, so Port Open was refused too, and the window is still up.
    QVERIFY(f.port.isOpen());
    QVERIFY(w.isVisible());

    bool stayedOpenOnWrongWord = false;
    // The handler runs while the check dialog is open. The wrong word "kq" differs only by case,
    // and the dialog must stay open with the lock still on before "KQ" is typed.
    f.desktop.handlers.push_back([&](QDialog& dialog) {
        auto& check = dynamic_cast<frmKQ_PassChk&>(dialog);
        QTest::keyClicks(check.txtPass, "kq");
        check.btnOK->click();
        stayedOpenOnWrongWord = check.isVisible() && w.state().gLocked;
        check.txtPass->clear();
        QTest::keyClicks(check.txtPass, "KQ");
        check.btnOK->click();
    });
    w.mSetLock->trigger();
    QCOMPARE(f.desktop.modalTitles, QStringList{"Check User"});
    QVERIFY(stayedOpenOnWrongWord);
    // The wrong word gives one message; the right one closes the dialog and lifts the lock.
    QCOMPARE(f.desktop.messages, QStringList{"inform|KQ|Wrong PASSWORD!!"});
    QVERIFY(!w.state().gLocked);
    QCOMPARE(w.mSetLock->text(), QString("&Lock ON"));
    QCOMPARE(w.btnLock->text(), QString("Lock ON"));
    QVERIFY(w.btnLock->styleSheet().contains("#c0ffc0"));

    // The commands are back.
    w.mHelpHelp->trigger();
    w.btnMenu[9]->click();
    QCOMPARE(f.desktop.recordingShell.calls,
             (QStringList{"open|" + f.folder.filePath("Help/KQZJ.chm"),
                          "start|" + f.folder.filePath("KQ_Plovix") + "||" + f.folder.path()}));
    // Port Open now acts and closes the port after one step, and close() succeeds because yes is
    // still answered.
    w.mSetPortOpen->trigger();
    f.step();
    QVERIFY(!f.port.isOpen());
    QVERIFY(w.close());
}

void TestFrmKqMain::cancelledCheckLeavesTheLockOn() {
    WindowFixture f;
    frmKQ_Main& w = *f.window;
    w.mSetLock_Click();
    // The right word is typed but Cancel is pressed, so the word alone lifts nothing.
    f.desktop.handlers.push_back([](QDialog& dialog) {
        auto& check = dynamic_cast<frmKQ_PassChk&>(dialog);
        QTest::keyClicks(check.txtPass, "KQ");
        check.btnCancel->click();
    });
    w.btnLock->click();
    QCOMPARE(f.desktop.modalTitles, QStringList{"Check User"});
    QVERIFY(w.state().gLocked);
    QCOMPARE(w.btnLock->text(), QString("Lock OFF"));
    QCOMPARE(w.mSetLock->text(), QString("&Lock OFF"));
}

void TestFrmKqMain::aboutAndPasswordChangeOpenEvenWhileLocked_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("title");
    // Both About entries and Change Password are listed unlocked and locked, and each expects its
    // dialog either way.
    for (bool locked : {false, true}) {
        const QString lock = locked ? ", locked" : "";
        QTest::newRow(qPrintable("menu About" + lock)) << "menu About" << locked << "About";
        QTest::newRow(qPrintable("toolbar About" + lock)) << "toolbar About" << locked << "About";
        QTest::newRow(qPrintable("Change Password" + lock))
            << "Change Password" << locked << "Password Change";
    }
}

void TestFrmKqMain::aboutAndPasswordChangeOpenEvenWhileLocked() {
    QFETCH(QString, command);
    QFETCH(bool, locked);
    QFETCH(QString, title);
    WindowFixture f;
    frmKQ_Main& w = *f.window;
    if (locked)
        w.mSetLock_Click();
    QString line;
    // The handler acts only on the About box. It reads the version line and clicks the home page
    // label, which must record one link call; it leaves other dialogs alone.
    f.desktop.handlers.push_back([&](QDialog& dialog) {
        if (auto* about = dynamic_cast<AboutBox*>(&dialog)) {
            line = about->Label1->text();
            QTest::mouseClick(about->lblHomePage, Qt::LeftButton);
            about->btnClose->click();
        }
    });
    if (command == "menu About")
        w.mHelpAbout->trigger();
    else if (command == "toolbar About")
        w.btnMenu[6]->click();
    else
        w.mSetPass->trigger();
    QCOMPARE(f.desktop.modalTitles, QStringList{title});
    // Opening either dialog leaves the lock as it was.
    QCOMPARE(w.state().gLocked, locked);
    if (title == "About") {
        QCOMPARE(line, QString("KQ ZJ1.1.2"));
        QCOMPARE(f.desktop.recordingShell.calls, QStringList{"link|" + AboutBox::kHomePage});
    }
}

void TestFrmKqMain::closingAsksAndIsRefusedWhileLocked() {
    WindowFixture f;
    frmKQ_Main& w = *f.window;
    w.show();
    // No is answered, so the first close is refused after asking.
    f.desktop.yesNoAnswer = false;
    QVERIFY(!w.close());
    QCOMPARE(f.desktop.messages, QStringList{"ask|Confirm|Exit ?"});
    w.mSetLock_Click();
    QVERIFY(!w.close());
    QCOMPARE(f.desktop.messages.size(), 1); // not asked while locked
    // The lock is cleared in the state directly, skipping the check dialog, to reach the closing
    // path again.
    w.state().gLocked = false;
    f.desktop.yesNoAnswer = true;
    QVERIFY(w.close());
}

void TestFrmKqMain::panelShowsSelectedMeter() {
    WindowFixture f;
    frmKQ_Main& w = *f.window;
    // Registers of station 1 in the simulator. With INP 2, PV 1234 reads 123.4 and MV -5 reads
    // -0.5.
    f.sim.setReg(1, 610, 2); // one decimal
    f.sim.setReg(1, 611, 0);
    f.sim.setReg(1, 1, 1234);
    f.sim.setReg(1, 9, 3);   // AL1, AL2
    f.sim.setReg(1, 18, 64); // AT
    f.sim.setReg(1, 5, -5);
    f.goOnline();
    // Three steps after going online let station 1's reads come in before the refresh shows them.
    for (int i = 0; i < 3; ++i)
        f.step();
    w.tmrRefresh_Timer();
    QCOMPARE(w.picSingle->lblMC_No->text(), QString("1"));
    QCOMPARE(w.picSingle->lblPV->text(), QString("123.4"));
    QCOMPARE(w.picSingle->lblUnit[0]->text(), QString("℃"));
    QCOMPARE(w.picSingle->lblMV->text(), QString("-0.5"));
    QVERIFY(!w.picSingle->shpOUT->isLit());
    QVERIFY(w.picSingle->shpAL[0]->isLit());
    QVERIFY(w.picSingle->shpAL[1]->isLit());
    QVERIFY(w.picSingle->shpAT->isLit());
    QVERIFY(!w.picSingle->shpERR[0]->isLit());

    // Once burn-out is set, the error lamp lights and PV shows BOUT in place of the number.
    f.sim.setReg(1, 17, 1); // burn-out
    for (int i = 0; i < 3; ++i)
        f.step();
    w.tmrRefresh_Timer();
    w.tmrRefresh_Timer();
    QVERIFY(w.picSingle->shpERR[0]->isLit());
    QCOMPARE(w.picSingle->lblPV->text(), QString("BOUT"));

    // The auto-tuning button writes 0 (stop) while the AT lamp is lit.
    w.btnAT_Click();
    f.step();
    QVERIFY(f.sim.lastRequest().contains("DWR,01,0306,0000"));
}

// The trend plots the selected meter's values as numbers, not as the panel writes them: two decimals
// are 12.34, and a burn-out is a gap while its bit is set.
void TestFrmKqMain::trendPlotsTheMetersValues() {
    WindowFixture f;
    frmKQ_Main& w = *f.window;
    // With these registers PV has two decimals, as the comment above says, so 1234 plots as 12.34
    // and SV 2500 plots as 25.0.
    const QList<QPair<int, qint16>> registers{{610, 35}, {614, 2}, {1, 1234}, {2, 2500}};
    for (const auto& [address, value] : registers)
        f.sim.setReg(1, address, value);
    f.goOnline();
    for (int i = 0; i < 3; ++i)
        f.step();
    w.trend->btnStart->click();
    // Each sample sets the error status, lets three steps read it, refreshes the panel, takes one
    // trend sample and moves the clock one second.
    const auto sampleAfter = [&](qint16 errSts) {
        f.sim.setReg(1, 17, errSts);
        for (int i = 0; i < 3; ++i)
            f.step();
        w.tmrRefresh_Timer();
        w.tmrDispGraph_Timer();
        f.clock.advanceMs(1000);
    };
    sampleAfter(0);
    QCOMPARE(w.picSingle->lblPV->text(), QString("12.34"));
    sampleAfter(1); // burn-out
    QCOMPARE(w.picSingle->lblPV->text(), QString("BOUT"));
    sampleAfter(0);
    sampleAfter(0);
    QCOMPARE(w.picSingle->lblPV->text(), QString("12.34"));
    // Four samples in all: the burn-out one is NaN, a gap, while SV keeps plotting 25.0 through
    // it.
    const QVector<double> pv = w.trend->trendPV();
    QCOMPARE(pv.size(), 4);
    QCOMPARE(pv[0], 12.34);
    QVERIFY(std::isnan(pv[1]));
    QCOMPARE(pv[2], 12.34);
    QCOMPARE(pv[3], 12.34);
    QCOMPARE(w.trend->trendSV(), QVector<double>({25.0, 25.0, 25.0, 25.0}));
}

// SVNO is read under PC-LINK only. After a PC-LINK connection with SV2 in use, the meters are
// monitored under MODBUS: no SV lamp stays lit from the other connection.
void TestFrmKqMain::setPointLampsOfAnotherConnectionGo() {
    WindowFixture f;
    frmKQ_Main& w = *f.window;
    // Under PC-LINK, register 300 set to 2 lights shpSV[0] after the refresh; this is the state
    // that must not carry over.
    f.sim.setReg(1, 300, 2);
    f.goOnline();
    for (int i = 0; i < 3; ++i)
        f.step();
    w.tmrRefresh_Timer();
    QVERIFY(w.picSingle->shpSV[0]->isLit());
    // Port Open closes the connection, and one step completes the close.
    w.mSetPortOpen_Click();
    f.step();
    QCOMPARE(w.mSetPortOpen->text(), QString("Port &Open"));

    // A second simulator, speaking MODBUS RTU with stations 1, 3 and 5, takes over the port's
    // replies.
    sim::MeterSimulator modbus(sim::Protocol::ModbusRtu);
    for (int station : {1, 3, 5})
        modbus.addStation(station);
    modbus.setReg(1, 610, 2);
    modbus.setReg(1, 1, 1234);
    f.port.setPeer([&](const QByteArray& bytes) { return modbus.answer(bytes); });
    // The protocol is switched in the state directly. The window then goes online again, and six
    // steps let station 1's reads come in.
    w.state().commSettings.protocol = kProtocolModbusRtu;
    f.goOnline();
    for (int i = 0; i < 6; ++i)
        f.step();
    w.tmrRefresh_Timer();
    QCOMPARE(w.picSingle->lblPV->text(), QString("123.4"));
    // No SV number is read under MODBUS, so the cell stays empty and both lamps are dark.
    QCOMPARE(w.grids().sprdMon.text(1, MonSvNo), QString());
    QVERIFY(!w.picSingle->shpSV[0]->isLit());
    QVERIFY(!w.picSingle->shpSV[1]->isLit());
    // Every frame the window sent was one the MODBUS simulator accepted.
    QCOMPARE(modbus.rejectedCount(), 0);
    f.port.setPeer({}); // the simulator goes before the window
}

void TestFrmKqMain::recordingWritesAnsweringMeters() {
    WindowFixture f;
    frmKQ_Main& w = *f.window;
    f.goOnline();
    // Four steps read the meters' values, which recording waits for, as
    // nothingRecordedSampledOrShownBeforeAMetersFirstRead shows.
    for (int i = 0; i < 4; ++i)
        f.step();
    w.btnDSave_Start->click();
    QCOMPARE(w.btnDSave_Start->text(), QString("Save End"));
    w.tmrRecord_Timer();
    const QDir data(f.folder.filePath("DATA"));
    // One file per answering station: station 2, one of the four in use, never answers and gets
    // none. The record starts with the fixture clock's date and time.
    QCOMPARE(data.entryList(QDir::Files), (QStringList{"KQ_01.KQD", "KQ_03.KQD", "KQ_05.KQD"}));
    QFile file(data.filePath("KQ_01.KQD"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("2026-12-14\t10:00:00\t"));

    // Closing the port stops recording.
    w.mSetPortOpen_Click();
    f.step();
    // Both the caption and the running flag go back.
    QCOMPARE(w.btnDSave_Start->text(), QString("Save Start"));
    QVERIFY(!w.state().gDSaveRunning);
}

// Some desktops put accelerator marks of their own into captions: Port Close and Save Start still act
// on what the port and the recorder are doing.
void TestFrmKqMain::commandsFollowStateNotCaptions() {
    WindowFixture f;
    frmKQ_Main& w = *f.window;
    f.goOnline();
    for (int i = 0; i < 4; ++i)
        f.step();
    // A caption with an accelerator mark added, as some desktops do; the click must still start
    // recording.
    w.btnDSave_Start->setText("&Save Start");
    w.btnDSave_Start->click();
    QVERIFY(w.state().gDSaveRunning);
    QCOMPARE(w.btnDSave_Start->text(), QString("Save End"));
    w.tmrRecord_Timer();
    QVERIFY(QFileInfo::exists(f.folder.filePath("DATA/KQ_01.KQD")));

    // Likewise, Port Close must still act although the caption is not the one the window set.
    w.mSetPortOpen->setText("&Port Close");
    w.mSetPortOpen_Click();
    f.step();
    QVERIFY(!f.port.isOpen());
    QCOMPARE(w.StatusBar1[3]->text(), QString("CLOSE"));
}

// The connection pass marks the meters "OK" before any of their values is read: Save Start and Start
// Graph pressed at once must wait for each meter's first monitor read (under MODBUS both blocks).
void TestFrmKqMain::nothingRecordedSampledOrShownBeforeAMetersFirstRead_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<int>("readsBeforeValues");
    // readsBeforeValues counts the steps after goOnline that still bring no values: none under
    // PC-LINK SUM, one under MODBUS RTU.
    QTest::newRow("PC-LINK SUM") << "PC-LINK SUM" << 0;
    QTest::newRow("MODBUS RTU") << "MODBUS RTU" << 1;
}

void TestFrmKqMain::nothingRecordedSampledOrShownBeforeAMetersFirstRead() {
    QFETCH(QString, protocol);
    QFETCH(int, readsBeforeValues);
    WindowFixture f("Yes", *kq::sim::ProtocolFromText(protocol));
    frmKQ_Main& w = *f.window;
    // INP 2 on station 1, so the record shows SV 250.0, PV 123.4, OUT1 35.2 and OUT2 0.0.
    const QList<QPair<int, qint16>> registers{{610, 2},  {611, 0}, {614, 0}, {1, 1234},
                                              {2, 2500}, {6, 352}, {7, 0}};
    for (const auto& [address, value] : registers)
        f.sim.setReg(1, address, value);
    // The PV text before any read, which must still be shown after the early ticks.
    const QString pvBefore = w.picSingle->lblPV->text();
    const QDir data(f.folder.filePath("DATA"));

    f.goOnline();
    // The meter already reads OK here, before any of its values are in.
    QCOMPARE(w.grids().sprdStatus.text(1, StatusSts), QString("OK"));
    w.btnDSave_Start->click();
    w.trend->btnStart->click();
    // One tick runs the recording, graph and refresh slots in that order, then moves the clock one
    // second.
    auto tick = [&] {
        w.tmrRecord_Timer();
        w.tmrDispGraph_Timer();
        w.tmrRefresh_Timer();
        f.clock.advanceMs(1000);
    };
    // The tick at 10:00:00 comes before any read. Under MODBUS, one step and a tick at 10:00:01
    // still bring no values.
    tick();
    for (int i = 0; i < readsBeforeValues; ++i) {
        f.step();
        tick();
    }
    QCOMPARE(data.entryList(QDir::Files), QStringList());
    QCOMPARE(w.trend->graphPoints(), 0);
    QCOMPARE(w.picSingle->lblPV->text(), pvBefore);

    f.step(); // station 1's values are in
    tick();
    QCOMPARE(data.entryList(QDir::Files), QStringList{"KQ_01.KQD"});
    QFile file(data.filePath("KQ_01.KQD"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The first record carries the time of the tick after the values arrived: 10:00:01 under
    // PC-LINK, 10:00:02 under MODBUS.
    const QByteArray time = readsBeforeValues ? "10:00:02" : "10:00:01";
    QCOMPARE(file.readAll(), "2026-12-14\t" + time + "\t250.0\t123.4\t35.2\t0.0\r\n");
    QCOMPARE(w.trend->trendPV(), QVector<double>{123.4});
    QCOMPARE(w.picSingle->lblPV->text(), QString("123.4"));
}

// The engine's messages have panel 4 of the status bar to themselves: the recorder's failure and its
// recovery show beside it and leave a communication error visible; a click on the recovery notice
// tells that the operator has seen it.
void TestFrmKqMain::recorderMessagesLeaveTheEngineMessage() {
    WindowFixture f;
    frmKQ_Main& w = *f.window;
    f.goOnline();
    for (int i = 0; i < 3; ++i)
        f.step();
    // DATA is swapped for an empty file of the same name, so the folder cannot be created.
    QFile blocker(f.folder.filePath("DATA"));
    QVERIFY(QDir(f.folder.path()).rmdir("DATA"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    w.btnDSave_Start->click();
    const QString engineMessage = "Meter [2] ==> Communication Error.";
    // The engine's message is set through its signal, as a communication error would set it.
    emit w.engine().statusMessage(engineMessage);

    w.tmrRecord_Timer();
    QVERIFY2(w.lblRecordStatus->text().startsWith("Data not saved: "), qPrintable(w.lblRecordStatus->text()));
    // The recorder's failure goes to its own label, and panel 4 keeps the engine's text.
    QCOMPARE(w.StatusBar1[4]->text(), engineMessage);

    QVERIFY(blocker.remove());
    // One second later the way is free; each of the three files lost one record, the one from the
    // failed period.
    f.clock.advanceMs(1000);
    w.tmrRecord_Timer();
    QVERIFY(QFileInfo::exists(f.folder.filePath("DATA/KQ_01.KQD")));
    // The gap stays told until the operator has seen it.
    QCOMPARE(
        w.lblRecordStatus->text(),
        QString("Data saving resumed. Records lost: KQ_01.KQD 1, KQ_03.KQD 1, KQ_05.KQD 1. Click to clear."));
    f.clock.advanceMs(1000);
    w.tmrRecord_Timer();
    QVERIFY(!w.lblRecordStatus->text().isEmpty());
    QTest::mouseClick(w.lblRecordStatus, Qt::LeftButton);
    QCOMPARE(w.lblRecordStatus->text(), QString());
    QCOMPARE(w.StatusBar1[4]->text(), engineMessage);

    // Seen is cleared: the next loss is counted from none.
    const QString data = f.folder.filePath("DATA");
    QVERIFY(QDir(data).removeRecursively());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    f.clock.advanceMs(1000);
    w.tmrRecord_Timer();
    // The full message gives the file, why it failed, and the losses of this outage only.
    QCOMPARE(w.lblRecordStatus->text(), "Data not saved: " + data + "/KQ_01.KQD: the folder " + data +
                                            " cannot be created. Records lost: KQ_01.KQD 1, KQ_03.KQD 1, "
                                            "KQ_05.KQD 1.");
}

// A FIFO as one meter's data file is refused at once, where opening it waited for a reader and held
// every poll; the other meters get their records and the engine goes on asking.
void TestFrmKqMain::fifoDataFileNeitherHoldsPollingNorTheOtherMeters() {
    WindowFixture f;
    frmKQ_Main& w = *f.window;
    f.goOnline();
    for (int i = 0; i < 3; ++i)
        f.step();
    // DATA exists, and KQ_03.KQD is a FIFO placed there with no reader.
    QVERIFY(QDir().mkpath(f.folder.filePath("DATA")));
    QVERIFY(PlaceAt(Placed::Fifo, f.folder.filePath("DATA/KQ_03.KQD"), f.folder.path()));
    w.btnDSave_Start->click();
    w.tmrRecord_Timer();
    // The notice names only KQ_03.KQD with one record lost, while stations 1 and 5 are written in
    // the same period.
    QCOMPARE(w.lblRecordStatus->text(),
             "Data not saved: " + f.folder.filePath("DATA/KQ_03.KQD") +
                 ": the path is a FIFO, not a regular file. Records lost: KQ_03.KQD 1.");
    QVERIFY(QFileInfo(f.folder.filePath("DATA/KQ_01.KQD")).size() > 0);
    QVERIFY(QFileInfo(f.folder.filePath("DATA/KQ_05.KQD")).size() > 0);
    // Three further steps send three frames, so polling goes on after the refused file.
    const qsizetype asked = f.sent.size();
    for (int i = 0; i < 3; ++i)
        f.step();
    QCOMPARE(f.sent.size(), asked + 3);
}

// A settings file that cannot be used gives the built-in values, and the window names the file.
void TestFrmKqMain::unusableSettingsFilesAreReported_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content"); // a null array: the file is removed
    QTest::addColumn<QString>("reason");
    // Ten megabytes and a line of 5000 characters go past the limits the reasons quote, 1024 KB
    // and 4096 characters.
    const QByteArray tenMegabytes = QByteArray(10 * 1024 * 1024, 'C') + "\r\n";
    const QByteArray longLine = QByteArray(5000, 'x') + "\r\n";
    // Each file also gets a short content of its own and the reason it must give, such as 3 of the
    // 7 lines Comm.CFG needs.
    const struct {
        const char* file;
        QByteArray shortContent;
        const char* shortReason;
    } files[] = {
        {"Comm.CFG", "COM3\r\n19200\r\nE\r\n", "only 3 of 7 lines"},
        {"SetEnv.INI", "O\tA\r\n\r\nO\tC\r\n", "line 2 is empty"},
        {"SaveData.INI", "Yes\r\n5\r\nsec\r\n", "only 3 of 8 lines"},
    };
    for (const auto& row : files) {
        const QString name = row.file;
        // A null array marks the file as removed. QByteArray("") is empty but not null, so that
        // row writes an empty file.
        QTest::addRow("%s missing", row.file) << name << QByteArray() << "not found";
        QTest::addRow("%s empty", row.file) << name << QByteArray("") << "empty";
        QTest::addRow("%s short", row.file) << name << row.shortContent << row.shortReason;
        // The length is given as 7 so that the NUL byte is written with the rest.
        QTest::addRow("%s garbled", row.file)
            << name << QByteArray("\x01\x02\xff\xfe\x00\r\n", 7) << "line 1 is not text";
        QTest::addRow("%s 5000-character line", row.file)
            << name << longLine << "line 1 is longer than 4096 characters";
        QTest::addRow("%s 10 MB line", row.file) << name << tenMegabytes << "larger than 1024 KB";
    }
}

// A FIFO or a device in a settings file's place: start-up neither waits on it nor writes through it,
// and says so.
void TestFrmKqMain::specialSettingsFilesAtStartUp_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<Placed>("placed");
    QTest::addColumn<QString>("notice");
    // Each of four settings files gets a FIFO and a link to a device in its place.
    for (const char* file : {"Comm.CFG", "SetEnv.INI", "SaveData.INI", "GrpMaxX.CFG"}) {
        QTest::addRow("%s: FIFO", file)
            << file << Placed::Fifo << "could not be used (the path is a FIFO, not a regular file)";
        QTest::addRow("%s: link to a device", file)
            << file << Placed::DeviceLink << "could not be used (the path is a device, not a regular file)";
    }
}

void TestFrmKqMain::specialSettingsFilesAtStartUp() {
    QFETCH(QString, file);
    QFETCH(Placed, placed);
    QFETCH(QString, notice);
    WindowFixture f;
    // The file is removed first, so that PlaceAt can put the special file at its path, with aside
    // as the other folder it is given.
    const QString path = f.folder.filePath("CFG/" + file);
    QFile::remove(path);
    QVERIFY(QDir(f.folder.path()).mkdir("aside"));
    QVERIFY(PlaceAt(placed, path, f.folder.filePath("aside")));
    // A snapshot of both folders before start-up. Comparing it afterwards shows that start-up
    // wrote nothing through the special file and changed nothing beside it.
    const QStringList before = TreeState(f.folder.filePath("CFG")) + TreeState(f.folder.filePath("aside"));
    // f.open() runs the window's start-up with the special file in place.
    f.open();
    const QString shown = f.window->lblSettingsStatus->text();
    QVERIFY2(shown.contains(file + ' ' + notice), qPrintable(shown));
    QCOMPARE(TreeState(f.folder.filePath("CFG")) + TreeState(f.folder.filePath("aside")), before);
}

void TestFrmKqMain::unusableSettingsFilesAreReported() {
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    WindowFixture f;
    // The fixture's own files load, so no notice is shown before the file is changed.
    QCOMPARE(f.window->lblSettingsStatus->text(), QString());
    const QString path = f.folder.filePath("CFG/" + file);
    QVERIFY(QFile::remove(path));
    if (!content.isNull()) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // Written only for non-null content; the file is closed when out leaves scope, before the
        // window reads it.
        out.write(content);
    }
    // Start-up must take less than two seconds, even with the 10 MB file.
    QElapsedTimer started;
    started.start();
    f.open();
    QVERIFY2(started.elapsed() < 2000, qPrintable(QString::number(started.elapsed())));
    frmKQ_Main& w = *f.window;

    const QString notice = w.lblSettingsStatus->text();
    QVERIFY2(notice.startsWith(file + " could not be used (") && notice.contains(reason), qPrintable(notice));
    QCOMPARE(w.lblSettingsStatus->toolTip(), notice);
    // Only the unusable file's settings fall back: PC-LINK STD for Comm.CFG, a single meter 1 for
    // SetEnv.INI, and No with min for SaveData.INI. The others keep the fixture's values.
    const bool comm = file == "Comm.CFG", meters = file == "SetEnv.INI", save = file == "SaveData.INI";
    QCOMPARE(w.StatusBar1[1]->text(), QString("COM1"));
    QCOMPARE(w.StatusBar1[5]->text(), comm ? QString("PC-LINK STD") : QString("PC-LINK SUM"));
    QCOMPARE(w.grids().sprdStatus.maxRows(), meters ? 1 : 4);
    QCOMPARE(w.grids().sprdStatus.text(1, StatusMeter), QString("1"));
    QCOMPARE(w.lblDSave_Enable->text(), save ? QString("No") : QString("Yes"));
    QCOMPARE(w.lblDSave_Unit->text(), save ? QString("min") : QString("sec"));
    // The defaults are shown, the file is left as it was.
    QCOMPARE(QFileInfo::exists(path), !content.isNull());
    if (!content.isNull())
        QCOMPARE(QFileInfo(path).size(), qint64(content.size()));
}

// Alt+S opens the Setting menu at the first press: no button of the window may take its letter, nor
// any other of the menu bar's.
void TestFrmKqMain::mnemonicsOfTheWindowDoNotClash() {
    WindowFixture f;
    frmKQ_Main& w = *f.window;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Alt+S must open the Setting menu at once and must not start the trend.
    QTest::keyClick(&w, Qt::Key_S, Qt::AltModifier);
    QMenu* setting = w.menuBar()->actions().first()->menu();
    QCOMPARE(setting->title(), QString("&Setting"));
    QCOMPARE(QApplication::activePopupWidget(), setting);
    QVERIFY(!w.trend->running());
    setting->close();

    QMap<QChar, QStringList> owners;
    // Each mnemonic letter collects every caption that uses it, so a letter with two owners fails
    // the last check.
    auto note = [&](const QString& text) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(text);
        if (!mnemonic.isEmpty())
            owners[QChar(mnemonic[0].key())] << text;
    };
    for (QAction* menu : w.menuBar()->actions())
        note(menu->text());
    const QList<QAbstractButton*> buttons = w.findChildren<QAbstractButton*>();
    QVERIFY(buttons.contains(w.trend->btnStart));
    for (QAbstractButton* button : buttons)
        note(button->text());
    w.trend->btnStart->click(); // its other caption
    note(w.trend->btnStart->text());
    // S belongs to the Setting menu alone.
    QCOMPARE(owners.value(QChar('S')), QStringList{"&Setting"});
    for (const QStringList& texts : owners)
        QVERIFY2(texts.size() == 1, qPrintable(texts.join(", ")));
}

void TestFrmKqMain::lampTimeAdjustment() {
    WindowFixture f;
    frmKQ_Main& w = *f.window;
    // Right clicks on Label17 set the send lamp's time, and left clicks on Label16 set the receive
    // lamp's. Ten right clicks end at 50 ms, and a middle click leaves the receive time at 300 ms.
    for (int i = 0; i < 10; ++i)
        QTest::mouseClick(w.Label17, Qt::RightButton);
    QCOMPARE(w.tmrBall_Send.interval(), 50);
    QTest::mouseClick(w.Label16, Qt::LeftButton);
    QCOMPARE(w.tmrBall_Recv.interval(), 300);
    QTest::mouseClick(w.Label16, Qt::MiddleButton);
    QCOMPARE(w.tmrBall_Recv.interval(), 300);
}

void TestFrmKqMain::selectingAMeterFromTheStatusGrid() {
    WindowFixture f;
    frmKQ_Main& w = *f.window;
    f.goOnline();
    emit w.sprdStatusView->cellClicked(1, 3); // station 3
    QCOMPARE(w.state().gStation, 3);
    // The panel follows the selection at once.
    QCOMPARE(w.picSingle->lblMC_No->text(), QString("3"));
    emit w.sprdStatusView->cellClicked(1, 2); // station 2 never answered: not selectable
    // A meter that never answered cannot be selected, so station 3 stays selected.
    QCOMPARE(w.state().gStation, 3);
}

// The status grid highlights the selected meter's row: a click on a meter that cannot be selected
// leaves it, and the connection check of the next Port Open moves it to the meter it selects.
void TestFrmKqMain::highlightedRowFollowsTheSelectedMeter() {
    WindowFixture f;
    frmKQ_Main& w = *f.window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    GridView* view = w.sprdStatusView;
    auto click = [&](int row) {
        // Grid rows count from 1 and model rows from 0, hence row - 1. A mouse click on the
        // viewport goes through the view's own selection handling.
        const QRect cell = view->visualRect(view->model()->index(row - 1, 1)); // "STS", shown second
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    };
    // Returns the current row and the set of selected rows, both counted from 1, so one comparison
    // checks that exactly one row is highlighted and that it is the current one.
    auto highlighted = [&] {
        QSet<int> rows;
        for (const QModelIndex& index : view->selectionModel()->selectedIndexes())
            rows << index.row() + 1;
        return QPair<int, QSet<int>>(view->currentIndex().row() + 1, rows);
    };
    f.goOnline();
    click(3);
    QCOMPARE(w.state().gStation, 3);
    QCOMPARE(highlighted(), (QPair<int, QSet<int>>(3, {3})));
    // The refused click must not move the highlight either.
    click(2); // station 2 never answered
    QCOMPARE(w.state().gStation, 3);
    QCOMPARE(highlighted(), (QPair<int, QSet<int>>(3, {3})));

    // After Port Close and a fresh connection, the connection check selects station 1 and the
    // highlight goes with it.
    w.mSetPortOpen_Click();
    f.step();
    QVERIFY(!f.port.isOpen());
    f.goOnline();
    QCOMPARE(w.state().gStation, 1);
    QCOMPARE(highlighted(), (QPair<int, QSet<int>>(1, {1})));
}

namespace {

// A device path too long for the port panel to show whole.
const QString kLongPortPath = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";

// Meter 99 alone in use, on a port with a long device path: the longest texts of the status bar's
// own panels.
bool UseMeter99OnALongPortPath(WindowFixture& f) {
    const QString cfg = f.folder.filePath("CFG");
    // SetEnv.INI gets one line per meter, 99 in all: the first 98 marked X and the last O with
    // station 99. Meter 99 alone is in use, so the simulator must answer for it.
    QStringList used(98, "X\t");
    used << "O\t99";
    f.sim.addStation(99);
    // Comm.CFG's seven lines in order: port, baud rate, parity, data bits, stop bits, protocol and
    // RTS.
    return WriteTextLines(cfg + "/Comm.CFG", {kLongPortPath, "19200", "N", "8", "1", "PC-LINK SUM", "OFF"}) &&
           WriteTextLines(cfg + "/SetEnv.INI", used);
}

} // namespace

void TestFrmKqMain::engineMessagesFitTheirPanel_data() {
    QTest::addColumn<bool>("onTheLine"); // the write has gone out
    QTest::addColumn<bool>("lost");      // the device goes away instead of Port Close
    QTest::addColumn<QString>("message");
    // The message starts with what became of the write: a write still waiting was not sent, and
    // one already on the line was not confirmed. When the device went away, the port failure
    // follows.
    QTest::newRow("port lost, write waiting")
        << false << true
        << "The write to meter 99 was not sent: the port was closed. The port failed and was closed: "
           "Resource temporarily unavailable";
    QTest::newRow("port lost, write on the line")
        << true << true
        << "The write to meter 99 was not confirmed. The port failed and was closed: Resource temporarily "
           "unavailable";
    QTest::newRow("Port Close, write waiting")
        << false << false << "The write to meter 99 was not sent: the port was closed.";
}

// Meter 99 on a port with a long device path, at the window's start size: the engine's longest
// messages, write first, fit panel 4 whole beside the other panels, and are whole in its tooltip
// and for a screen reader.
void TestFrmKqMain::engineMessagesFitTheirPanel() {
    QFETCH(bool, onTheLine);
    QFETCH(bool, lost);
    QFETCH(QString, message);
    WindowFixture f;
    QVERIFY(UseMeter99OnALongPortPath(f));
    f.open();
    frmKQ_Main& w = *f.window;
    // The window's start size; the width check below is made at this size.
    QCOMPARE(w.size(), QSize(1280, 860));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    f.goOnline();
    QCOMPARE(w.state().gStation, 99);
    // A write of 123 to register 301 is queued, and calling the send timer slot puts it on the
    // line.
    QVERIFY(w.engine().post(RegisterListWrite({301}, {123}, 0)));
    if (onTheLine)
        w.engine().tmrSend_Timer();
    if (lost) {
        // vanish makes the device go away with this error text. The other branch closes by Port
        // Close, and one more send slot call lets the engine act on the close.
        f.port.vanish("Resource temporarily unavailable");
    } else {
        w.mSetPortOpen_Click();
        w.engine().tmrSend_Timer();
    }
    QVERIFY(!f.port.isOpen());
    // Pending events run, so the labels and the layout take the new text before they are measured.
    QApplication::processEvents();

    QLabel* panel = w.StatusBar1[4];
    QCOMPARE(panel->text(), message);
    QCOMPARE(panel->toolTip(), message);
    QCOMPARE(panel->accessibleDescription(), message);
    // The pixel width the text needs must be below the panel's content width, so none of the text
    // is cut.
    const int needed = panel->fontMetrics().horizontalAdvance(message);
    QVERIFY2(needed < panel->contentsRect().width(),
             qPrintable(QString("%1 px needed, %2 px given").arg(needed).arg(panel->contentsRect().width())));
    // The panels beside it keep their own texts whole; the port's is cut in the middle.
    for (int other : {1, 2, 3, 5})
        QVERIFY2(w.StatusBar1[other]->width() >= w.StatusBar1[other]->sizeHint().width(),
                 qPrintable(w.StatusBar1[other]->text()));
    QCOMPARE(w.StatusBar1[1]->toolTip(), kLongPortPath);
    QVERIFY(w.StatusBar1[1]->text().startsWith("/dev/serial/"));
    QVERIFY(w.StatusBar1[1]->text().endsWith("-port0"));
}

void TestFrmKqMain::noticesShareTheStatusBar_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("start size") << 1280;
    QTest::newRow("1024 px wide") << 1024;
}

// Each panel's longest text at once: the line messages, two settings files that cannot be used, and a
// FIFO as the data file deep in its folders. Each notice shows what it names and why, the line
// message is whole, and every text is whole in its tooltip and for a screen reader.
void TestFrmKqMain::noticesShareTheStatusBar() {
    QFETCH(int, width);
    WindowFixture f;
    QVERIFY(UseMeter99OnALongPortPath(f));
    const QString cfg = f.folder.filePath("CFG");
    // A deep data folder, so that the record notice's path is long enough to need shortening.
    const QString data = f.folder.filePath("furnace_hall_2/line_4/recordings_of_the_week/KQ_DATA");
    QVERIFY(QDir().mkpath(data));
    // SaveData.INI's eight lines: enabled, every 1 sec, this folder, stem KQ, and three zeros.
    QVERIFY(WriteTextLines(cfg + "/SaveData.INI", {"Yes", "1", "sec", data, "KQ", "0", "0", "0"}));
    // A FIFO as station 99's data file, a FIFO in place of GrpMaxX.CFG, and KQ.PAS as a link out
    // of CFG: three notices, two of them about settings files.
    QVERIFY(PlaceAt(Placed::Fifo, data + "/KQ_99.KQD", data));
    QVERIFY(QFile::remove(cfg + "/GrpMaxX.CFG"));
    QVERIFY(PlaceAt(Placed::Fifo, cfg + "/GrpMaxX.CFG", cfg));
    QVERIFY(QDir(f.folder.path()).mkdir("aside"));
    QVERIFY(PlaceAt(Placed::OutsideLink, cfg + "/KQ.PAS", f.folder.filePath("aside")));
    f.open();
    frmKQ_Main& w = *f.window;
    w.resize(width, 860);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    f.goOnline();
    // One step before Save Start; the record then fails on the FIFO.
    f.step();
    w.btnDSave_Start->click();
    w.tmrRecord_Timer();
    // A queued write followed by the device vanishing gives the longest line message.
    QVERIFY(w.engine().post(RegisterListWrite({301}, {123}, 0)));
    f.port.vanish("Resource temporarily unavailable");
    QApplication::processEvents();
    // The toolbar's buttons keep the window wider than 1024 px: the panels are checked at the width the
    // window takes.
    QCOMPARE(w.width(), qMax(width, w.minimumSizeHint().width()));

    const QString lineMessage = "The write to meter 99 was not sent: the port was closed. The port failed "
                                "and was closed: Resource temporarily unavailable";
    QLabel* line = w.StatusBar1[4];
    QLabel* settings = w.lblSettingsStatus;
    QLabel* record = w.lblRecordStatus;
    QCOMPARE(line->toolTip(), lineMessage);
    QVERIFY2(record->toolTip().startsWith("Data not saved: " + data +
                                          "/KQ_99.KQD: the path is a FIFO, "
                                          "not a regular file."),
             qPrintable(record->toolTip()));
    // Each settings file with its reason, as the notice names them.
    const QRegularExpression fileAndReason(R"(\S+ could not be \w+ \([^)]*\))");
    QStringList settingsFiles;
    for (const QRegularExpressionMatch& match : fileAndReason.globalMatch(settings->toolTip()))
        settingsFiles << match.captured();
    // Exactly two settings notices, GrpMaxX.CFG first and KQ.PAS last.
    QCOMPARE(settingsFiles.size(), 2);
    QVERIFY2(settingsFiles.first().startsWith("GrpMaxX.CFG") && settingsFiles.last().startsWith("KQ.PAS"),
             qPrintable(settings->toolTip()));

    // Each notice panel must be shown, must describe for a screen reader what its tooltip says,
    // must fit its text within its size, and must keep its right edge inside the window.
    for (QLabel* panel : {line, settings, record}) {
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->accessibleDescription(), panel->toolTip());
        QVERIFY2(ShowsItsTextWithin(panel), qPrintable(QString("%1 px wide, %2 high: %3")
                                                           .arg(panel->width())
                                                           .arg(panel->height())
                                                           .arg(panel->text())));
        QVERIFY(panel->mapTo(&w, QPoint(panel->width(), 0)).x() <= w.width());
    }
    for (int other : {1, 2, 3, 5})
        QVERIFY2(ShowsItsTextWithin(w.StatusBar1[other]), qPrintable(w.StatusBar1[other]->text()));
    // The line message is never shortened, and the settings panel keeps each file together with
    // its reason.
    QCOMPARE(line->text(), lineMessage);
    for (const QString& fileNotice : settingsFiles)
        QVERIFY2(settings->text().contains(fileNotice), qPrintable(settings->text()));
    // The middle of the folder path gives way, never the file's name and the reason after it.
    QVERIFY2(record->text().startsWith("Data not saved: /") &&
                 record->text().contains("/KQ_99.KQD: the path is a FIFO, not a regular file."),
             qPrintable(record->text()));
}

// The viewer is not in the program folder: the chooser offered names it as it is called here.
void TestFrmKqMain::graphViewerChooserNamesTheViewerOfThisPlatform() {
    WindowFixture f;
    // Documents do not open, so the attempt on KQ_Plovix.exe in the program folder fails and the
    // window offers a chooser instead.
    f.desktop.recordingShell.documentsOpen = false;
    f.window->mHelpPlovix_Click();
#ifdef Q_OS_WIN
    const QString viewer = "KQ_Plovix.exe";
#else
    const QString viewer = "KQ_Plovix";
#endif
    // The first try names KQ_Plovix.exe on every platform; only the chooser uses this platform's
    // name.
    QCOMPARE(f.desktop.recordingShell.calls, (QStringList{"open|" + f.folder.filePath("KQ_Plovix.exe"),
                                                          "choose|" + f.folder.filePath(viewer)}));
}

void TestFrmKqMain::lostPortTakesTheWindowOffline() {
    WindowFixture f;
    frmKQ_Main& w = *f.window;
    f.goOnline();
    QVERIFY(w.picSingle->isVisibleTo(&w));
    // Writes fail from now on with this error, so the next step's send fails.
    f.port.failWrites("Input/output error");
    f.step();
    // The window goes offline as after Port Close: the error shows in panel 4 and the port
    // settings are enabled again.
    QCOMPARE(w.StatusBar1[3]->text(), QString("CLOSE"));
    QCOMPARE(w.StatusBar1[4]->text(), QString("The port failed and was closed: Input/output error"));
    QCOMPARE(w.mSetPortOpen->text(), QString("Port &Open"));
    QVERIFY(!w.picSingle->isVisibleTo(&w));
    QVERIFY(w.mSetPort->isEnabled());
}

void TestFrmKqMain::parameterScreensOpenModally_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("title"); // empty: nothing opens
    QTest::addColumn<QString>("read");  // the window's read, the first frame while it is open
    for (bool locked : {false, true}) {
        const QString lock = locked ? ", locked" : "";
        // Parameter is gated by the lock and opens nothing while locked, while Change SV opens SV
        // Setting either way. read is the first request sent while the dialog is open, such as
        // "01DRR,28,0001" for Parameter.
        QTest::newRow(qPrintable("menu Parameter" + lock))
            << "menu Parameter" << locked << (locked ? "" : "Parameter") << "01DRR,28,0001";
        QTest::newRow(qPrintable("toolbar Parameter" + lock))
            << "toolbar Parameter" << locked << (locked ? "" : "Parameter") << "01DRR,28,0001";
        QTest::newRow(qPrintable("Change SV" + lock)) << "Change SV" << locked << "SV Setting"
                                                      << "01DRR,04,0300";
    }
}

void TestFrmKqMain::parameterScreensOpenModally() {
    QFETCH(QString, command);
    QFETCH(bool, locked);
    QFETCH(QString, title);
    QFETCH(QString, read);
    WindowFixture f;
    frmKQ_Main& w = *f.window;
    w.show();
    f.goOnline();
    if (locked)
        w.mSetLock_Click();
    QString readWhileOpen;
    bool waitedWhileOpen = false;
    // Runs inside the open dialog. It records whether the window waits for the dialog, drops
    // earlier frames, takes one step, and keeps the 13 characters of the first frame that follow
    // its first byte.
    f.desktop.handlers.push_back([&](QDialog&) {
        waitedWhileOpen = w.state().dialogWaiting();
        f.sent.clear();
        f.step();
        readWhileOpen = f.sent.isEmpty() ? QString() : QString::fromLatin1(f.sent.first().mid(1, 13));
    });
    if (command == "menu Parameter")
        w.mOnlinePrmt->trigger();
    else if (command == "toolbar Parameter")
        w.btnMenu[5]->click();
    else
        w.picSingle->btnSV->click();

    // When nothing opens, no read happens, the window never waited, and no request is queued.
    QCOMPARE(f.desktop.modalTitles, title.isEmpty() ? QStringList() : QStringList{title});
    QCOMPARE(readWhileOpen, title.isEmpty() ? QString() : read);
    QCOMPARE(waitedWhileOpen, !title.isEmpty());
    // The wait ends with the dialog.
    QVERIFY(!w.state().dialogWaiting());
    if (title.isEmpty())
        QVERIFY(w.engine().requests().isEmpty());
}

// Data Save Setting opens offline and online unless locked; its OK shows the settings in the "Data
// Save" frame and enables Save Start only while the port is open.
void TestFrmKqMain::dataSaveSettingOpensModally_data() {
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("toolbar");
    QTest::newRow("offline, menu") << false << false << false;
    QTest::newRow("offline, toolbar") << false << false << true;
    QTest::newRow("online, menu") << true << false << false;
    QTest::newRow("locked, menu") << false << true << false;
    QTest::newRow("locked, toolbar") << false << true << true;
}

void TestFrmKqMain::dataSaveSettingOpensModally() {
    QFETCH(bool, online);
    QFETCH(bool, locked);
    QFETCH(bool, toolbar);
    // Saving starts disabled, so Save Start is off whether online or not.
    WindowFixture f("No");
    frmKQ_Main& w = *f.window;
    if (online)
        f.goOnline();
    if (locked)
        w.mSetLock_Click();
    QVERIFY(!w.btnDSave_Start->isEnabled());
    // From No and sec, Up selects Yes and Down selects min; static_cast is enough because only
    // this dialog opens here.
    f.desktop.handlers.push_back([](QDialog& dialog) {
        auto& d = static_cast<frmKQ_S_DSave&>(dialog);
        QTest::keyClick(d.cmbSave, Qt::Key_Up);   // "Yes"
        QTest::keyClick(d.cmbUnit, Qt::Key_Down); // "min"
        d.btnOK->click();
    });
    if (toolbar)
        w.btnMenu[1]->click();
    else
        w.mSetDSave->trigger();

    QCOMPARE(f.desktop.modalTitles, locked ? QStringList() : QStringList{"Data Save Setting"});
    QCOMPARE(w.lblDSave_Enable->text(), QString(locked ? "No" : "Yes"));
    QCOMPARE(w.lblDSave_Unit->text(), QString(locked ? "sec" : "min"));
    QCOMPARE(w.state().saveSettings.unit, QString(locked ? "sec" : "min"));
    // Save Start comes on only when online and unlocked.
    QCOMPARE(w.btnDSave_Start->isEnabled(), online && !locked);
    // The file's eight CR LF lines: enable, interval 1, unit, the DATA folder, stem KQ and three
    // zeros. While locked it still reads No and sec.
    const QByteArray rest = "\r\n1\r\n" + QByteArray(locked ? "sec" : "min") + "\r\n" +
                            f.folder.filePath("DATA").toLocal8Bit() + "\r\nKQ\r\n0\r\n0\r\n0\r\n";
    QCOMPARE(ReadFileBytes(f.folder.filePath("CFG/SaveData.INI")), (locked ? "No" : "Yes") + rest);
}

// Recording every second, settings are saved at 10:00:01.5: the records go on under the new settings
// from the next period, none lost and none written twice.
void TestFrmKqMain::savedSettingsTakeOverAtTheNextPeriod_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("seconds");         // recording runs up to 10:00:00 plus this
    QTest::addColumn<QStringList>("records"); // "file: times" for each file of station 1
    QTest::newRow("nothing changed") << "" << 4
                                     << QStringList{
                                            "DATA/KQ_01.KQD: 10:00:00 10:00:01 10:00:02 10:00:03 10:00:04"};
    // The dialog is saved at 10:00:01.5, after the records at 10:00:00 and 10:00:01, so each
    // change shows from 10:00:02. A new folder or stem starts a new file, daily naming adds
    // 20261214, and a longer period next records at 10:00:05 or 10:01:00.
    QTest::newRow("folder") << "folder" << 4
                            << QStringList{"DATA/KQ_01.KQD: 10:00:00 10:00:01",
                                           "DATA2/KQ_01.KQD: 10:00:02 10:00:03 10:00:04"};
    QTest::newRow("file name") << "stem" << 4
                               << QStringList{"DATA/KQ_01.KQD: 10:00:00 10:00:01",
                                              "DATA/RUN_01.KQD: 10:00:02 10:00:03 10:00:04"};
    QTest::newRow("daily files") << "daily" << 3
                                 << QStringList{"DATA/KQ_01.KQD: 10:00:00 10:00:01",
                                                "DATA/KQ_01_20261214.KQD: 10:00:02 10:00:03"};
    QTest::newRow("1 min") << "unit" << 60 << QStringList{"DATA/KQ_01.KQD: 10:00:00 10:00:01 10:01:00"};
    QTest::newRow("5 sec") << "interval" << 12
                           << QStringList{"DATA/KQ_01.KQD: 10:00:00 10:00:01 10:00:05 10:00:10"};
    // No stops recording after 10:00:01; the caption still reads Save End, but Save Start is
    // disabled.
    QTest::newRow("No") << "no" << 4 << QStringList{"DATA/KQ_01.KQD: 10:00:00 10:00:01"};
}

void TestFrmKqMain::savedSettingsTakeOverAtTheNextPeriod() {
    QFETCH(QString, change);
    QFETCH(int, seconds);
    QFETCH(QStringList, records);
    WindowFixture f;
    frmKQ_Main& w = *f.window;
    f.goOnline();
    for (int i = 0; i < 4; ++i)
        f.step();
    w.btnDSave_Start->click();
    const QDateTime start = f.clock.now();
    // The engine keeps polling meanwhile: only values read lately are recorded.
    auto runUntil = [&](const QDateTime& end) {
        // Ticks every 500 ms up to and including end, recording before each step; the half-second
        // ticks fall between periods.
        for (; f.clock.now() <= end; f.clock.advanceMs(500)) {
            w.tmrRecord_Timer();
            f.step();
        }
    };
    runUntil(start.addSecs(1));

    // The folder chooser answers DATA2 when the dialog's folder label is clicked.
    f.desktop.folderPath = f.folder.filePath("DATA2");
    f.desktop.handlers.push_back([&](QDialog& dialog) {
        auto& d = static_cast<frmKQ_S_DSave&>(dialog);
        if (change == "folder") {
            d.lblFolder->click();
        } else if (change == "stem") {
            d.txtFName->selectAll();
            QTest::keyClicks(d.txtFName, "RUN");
        } else if (change == "daily") {
            d.chbDSaveF->click();
        } else if (change == "unit") {
            QTest::keyClick(d.cmbUnit, Qt::Key_Down);
        } else if (change == "interval") {
            d.txtSaveInterval->selectAll();
            QTest::keyClicks(d.txtSaveInterval, "5");
        } else if (change == "no") {
            QTest::keyClick(d.cmbSave, Qt::Key_Down);
        }
        d.btnOK->click();
    });
    w.mSetDSave_Click();
    // Saving the settings asks nothing and reports nothing.
    QCOMPARE(f.desktop.messages, QStringList());
    runUntil(start.addSecs(seconds));

    QStringList found;
    for (const QString folder : {"DATA", "DATA2"}) {
        const QDir dir(f.folder.filePath(folder));
        // Every file of station 1 in either folder, with its times joined in file order, so a
        // duplicated or missing record shows in the comparison.
        for (const QString& name : dir.entryList({"*_01*.KQD"}, QDir::Files)) {
            QStringList times;
            for (const QByteArray& line : ReadFileBytes(dir.filePath(name)).split('\n')) {
                if (!line.isEmpty())
                    times << QString::fromLatin1(line.split('\t').value(1));
            }
            found << folder + "/" + name + ": " + times.join(' ');
        }
    }
    QCOMPARE(found, records);
    QCOMPARE(w.btnDSave_Start->text(), QString("Save End"));
    QCOMPARE(w.btnDSave_Start->isEnabled(), change != "no");
}

QTEST_MAIN(TestFrmKqMain)
#include "tst_frm_kq_main.moc"
