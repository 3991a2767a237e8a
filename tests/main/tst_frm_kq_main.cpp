#include "window_fixture.h"

#include "monitor/main/single_meter_panel.h"

#include <QtTest>

using namespace kq;

class TestFrmKqMain : public QObject {
    Q_OBJECT
private slots:
    void startUpShowsSettingsAndMeters();
    void enabledCommandsPerState_data();
    void enabledCommandsPerState();
    void lockGating_data();
    void lockGating();
    void lockShowsItself();
    void closingAsksAndIsRefusedWhileLocked();
    void panelShowsSelectedMeter();
    void recordingWritesAnsweringMeters();
    void lampTimeAdjustment();
    void selectingAMeterFromTheStatusGrid();
    void lostPortTakesTheWindowOffline();
};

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
    if (steps == 100) {
        w.mSetPortOpen_Click();
        f.step();
        QCOMPARE(w.mSetPortOpen->text(), QString("Port &Open"));
    }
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
    for (QAction* action : {w.mSetDSave, w.mSetLock, w.mSetPass, w.mSetPortOpen, w.mHelpAbout})
        QVERIFY(action->isEnabled());
}

void TestFrmKqMain::lockGating_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("effect");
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
        {"AT", "posted", false},
    };
    for (const auto& row : rows) {
        for (bool locked : {false, true}) {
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
    QFile viewer(f.folder.filePath("KQ_Plovix"));
    QVERIFY(viewer.open(QIODevice::WriteOnly));
    viewer.setPermissions(viewer.permissions() | QFileDevice::ExeOwner);
    viewer.close();
    w.grids().sprdCommCNT.setText(1, CountOk, "7");
    w.grids().sprdCommD.setMaxRows(3);
    w.btnDSave_Start->setEnabled(true);
    if (locked)
        w.mSetLock_Click();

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

    const QString folder = f.folder.path();
    QStringList expectedShell;
    if (effect == "help")
        expectedShell << "open|" + folder + "/Help/KQZJ.chm";
    else if (effect == "viewer")
        expectedShell << "start|" + folder + "/KQ_Plovix||" + folder;
    else if (effect == "manual")
        expectedShell << "open|" + folder + "/KQ.pdf";
    QCOMPARE(f.shell.calls, expectedShell);
    QCOMPARE(f.prompt.shown, effect == "asked" ? QStringList{"Confirm: Exit ?"} : QStringList{});
    QCOMPARE(f.port.isOpen(), effect == "opened");
    QCOMPARE(w.picComm->isVisibleTo(&w), effect != "hidden");
    // Port Open starts the counters and the frame view afresh as well.
    const bool opened = effect == "opened";
    QCOMPARE(w.grids().sprdCommCNT.text(1, CountOk),
             effect == "counts cleared" || opened ? QString() : QString("7"));
    QCOMPARE(w.grids().sprdCommD.maxRows(), effect == "frames cleared" || opened ? 0 : 3);
    QCOMPARE(w.state().gDSaveRunning, effect == "recording");
    QCOMPARE(w.state().gReqCmd.size(), effect == "posted" ? 1 : 0);
}

void TestFrmKqMain::lockShowsItself() {
    WindowFixture f;
    frmKQ_Main& w = *f.window;
    w.btnLock->click();
    QVERIFY(w.state().gLocked);
    QCOMPARE(w.mSetLock->text(), QString("&Lock OFF"));
    QCOMPARE(w.btnLock->text(), QString("Lock OFF"));
    QVERIFY(w.btnLock->styleSheet().contains("#ff8080"));
    // Lock while locked does not unlock without the pass word.
    w.mSetLock->trigger();
    QVERIFY(w.state().gLocked);
}

void TestFrmKqMain::closingAsksAndIsRefusedWhileLocked() {
    WindowFixture f;
    frmKQ_Main& w = *f.window;
    w.show();
    f.prompt.answer = false;
    QVERIFY(!w.close());
    QCOMPARE(f.prompt.shown, QStringList{"Confirm: Exit ?"});
    w.mSetLock_Click();
    QVERIFY(!w.close());
    QCOMPARE(f.prompt.shown.size(), 1); // not asked while locked
    w.state().gLocked = false;
    f.prompt.answer = true;
    QVERIFY(w.close());
}

void TestFrmKqMain::panelShowsSelectedMeter() {
    WindowFixture f;
    frmKQ_Main& w = *f.window;
    f.sim.setReg(1, 610, 2); // one decimal
    f.sim.setReg(1, 611, 0);
    f.sim.setReg(1, 1, 1234);
    f.sim.setReg(1, 9, 3);   // AL1, AL2
    f.sim.setReg(1, 18, 64); // AT
    f.sim.setReg(1, 5, -5);
    f.goOnline();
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

void TestFrmKqMain::recordingWritesAnsweringMeters() {
    WindowFixture f;
    frmKQ_Main& w = *f.window;
    f.goOnline();
    for (int i = 0; i < 4; ++i)
        f.step();
    w.btnDSave_Start->click();
    QCOMPARE(w.btnDSave_Start->text(), QString("Save End"));
    w.tmrDispGraph_Timer();
    const QDir data(f.folder.filePath("DATA"));
    QCOMPARE(data.entryList(QDir::Files), (QStringList{"KQ_01.KQD", "KQ_03.KQD", "KQ_05.KQD"}));
    QFile file(data.filePath("KQ_01.KQD"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("2026-12-14\t10:00:00\t"));

    // Closing the port stops recording.
    w.mSetPortOpen_Click();
    f.step();
    QCOMPARE(w.btnDSave_Start->text(), QString("Save Start"));
    QVERIFY(!w.state().gDSaveRunning);
}

void TestFrmKqMain::lampTimeAdjustment() {
    WindowFixture f;
    frmKQ_Main& w = *f.window;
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
    QCOMPARE(w.picSingle->lblMC_No->text(), QString("3"));
    emit w.sprdStatusView->cellClicked(1, 2); // station 2 never answered: not selectable
    QCOMPARE(w.state().gStation, 3);
}

void TestFrmKqMain::lostPortTakesTheWindowOffline() {
    WindowFixture f;
    frmKQ_Main& w = *f.window;
    f.goOnline();
    QVERIFY(w.picSingle->isVisibleTo(&w));
    f.port.failWrites("Input/output error");
    f.step();
    QCOMPARE(w.StatusBar1[3]->text(), QString("CLOSE"));
    QCOMPARE(w.StatusBar1[4]->text(), QString("Port COM1 failed and was closed: Input/output error"));
    QCOMPARE(w.mSetPortOpen->text(), QString("Port &Open"));
    QVERIFY(!w.picSingle->isVisibleTo(&w));
    QVERIFY(w.mSetPort->isEnabled());
}

QTEST_MAIN(TestFrmKqMain)
#include "tst_frm_kq_main.moc"
