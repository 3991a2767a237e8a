/*
 * Drives the main window online through a fixture, opens one of seven windows that wait on the
 * port, makes the port fail its next write, and checks what that open window shows and what the
 * main window keeps afterwards. Each data row picks a Waiting case. The switch queues a handler on
 * the fixture's desktop that runs with the case's dialog open, acts on it, records texts into
 * `told` and closes it. After the switch, common checks run for every case: the status bar text,
 * an empty request queue, a store not counted as complete and no dialog left waiting.
 */
#include "../parameters/context_fixture.h"
#include "window_fixture.h"

#include "monitor/core/forms/multi_control_lamps.h"
#include "monitor/core/forms/multi_monit_blocks.h"
#include "monitor/multi/main_set_point_dialog.h"
#include "monitor/multi/multi_control_dialog.h"
#include "monitor/multi/multi_monit_dialog.h"
#include "monitor/multi/multi_set_point_dialog.h"
#include "monitor/parameters/map_dialog.h"
#include "monitor/parameters/set_value_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace kq;

namespace {

// The wait label and the inform message must carry this text in the SV cases. kRefused is the
// map's message line and the text of the Multi Control inform.
const QString kClosedDialog = "The port is closed. Nothing can be read or written.";
const QString kRefused = "The port is closed. Nothing was sent.";

// The main window online over stations 1, 3 and 5 (2 silent), every answering meter read.
struct OnlineWindow : WindowFixture {
    // The ten steps after going online let the engine exchange frames, so meter values are read
    // before any case starts, which windowIsTold checks with valuesRead(0).
    OnlineWindow() : WindowFixture("No") {
        goOnline();
        for (int i = 0; i < 10; ++i)
            step();
    }
    // The device goes away at the next frame the engine writes.
    void losePort() {
        // Later writes fail with this text. The single step makes the engine write and meet the
        // failure, and the final status check expects this text after "The port failed and was
        // closed: ".
        port.failWrites("Input/output error");
        step();
    }
    // The fifth status bar panel (index 4), where the port failure is reported.
    QString status() const { return window->StatusBar1[4]->text(); }
};

// One value per window that can be open when the port goes. It is stored as int in the data table
// and cast back in the switch.
enum class Waiting { MainSvReading, MainSvFilled, Map, MapDialog, MultiSv, MultiControl, MultiMonitoring };

} // namespace

class TestPortLostWhileWaiting : public QObject {
    Q_OBJECT
private slots:
    void windowIsTold_data();
    void windowIsTold();
};

void TestPortLostWhileWaiting::windowIsTold_data() {
    QTest::addColumn<int>("waiting");
    QTest::newRow("Change SV reading") << int(Waiting::MainSvReading);
    QTest::newRow("Change SV filled") << int(Waiting::MainSvFilled);
    QTest::newRow("parameter map") << int(Waiting::Map);
    QTest::newRow("set value dialog of the map") << int(Waiting::MapDialog);
    QTest::newRow("Multi Control SV dialog") << int(Waiting::MultiSv);
    QTest::newRow("Multi Control") << int(Waiting::MultiControl);
    QTest::newRow("Multi Monitoring") << int(Waiting::MultiMonitoring);
}

// The port fails while a window is open: the window is told and its OK posts nothing, nothing is kept
// for the next Port Open, the store counts as not current, and the Multi windows show every meter as
// not answering.
void TestPortLostWhileWaiting::windowIsTold() {
    QFETCH(int, waiting);
    OnlineWindow f;
    QVERIFY(f.window->meters().valuesRead(0));
    QStringList told;
    switch (Waiting(waiting)) {
    case Waiting::MainSvReading:
    case Waiting::MainSvFilled:
        // Both SV rows open the same dialog; only the filled row waits for OK before losing the
        // port.
        f.desktop.handlers.push_back([&](QDialog& dialog) {
            auto& sv = static_cast<frmKQ_MainSV&>(dialog);
            if (waiting == int(Waiting::MainSvFilled)) {
                // Steps up to ten times until OK turns on, so the loss comes after the dialog is
                // filled rather than while it reads.
                for (int i = 0; i < 10 && !sv.btnOK->isEnabled(); ++i)
                    f.step();
                QVERIFY(sv.btnOK->isEnabled());
            }
            f.losePort();
            told << sv.lblWait->text();
            QVERIFY(!sv.btnOK->isEnabled());
            // OK is already off, so calling btnOK_Click directly gets past the disabled button to
            // show it posts only an inform message.
            sv.btnOK_Click();
            told << f.desktop.messages;
            sv.btnCancel->click();
        });
        f.window->btnSV_Click();
        QCOMPARE(told, (QStringList{kClosedDialog, "inform|SV Setting|" + kClosedDialog}));
        break;
    case Waiting::Map:
    case Waiting::MapDialog:
        f.desktop.handlers.push_back([&](QDialog& dialog) {
            auto& map = static_cast<frmKQ_P_Main&>(dialog);
            // Waits, up to ten steps, for the map's refresh timer to start, then runs one refresh
            // by hand so the map shows data before the port is lost.
            for (int i = 0; i < 10 && !map.tmrRefresh.isActive(); ++i)
                f.step();
            map.tmrRefresh_Timer();
            if (waiting == int(Waiting::MapDialog)) {
                // A nested handler. Clicking the register 301 cell opens the set-value dialog,
                // where the port is lost before 77 is typed and OK is pressed. The dialog stays
                // visible with one inform message.
                f.desktop.handlers.push_back([&](QDialog& svDialog) {
                    auto& sv = static_cast<frmKQ_P_SV&>(svDialog);
                    f.losePort();
                    Type(sv.txtSV1, "77");
                    sv.btnOK->click();
                    told << f.desktop.messages;
                    QVERIFY(sv.isVisible());
                    sv.btnCancel->click();
                });
                map.sprdMap_Click(RegisterCol(301), RegisterRow(301));
            } else {
                // With only the map open, Refresh after the loss must put kRefused on the message
                // line.
                f.losePort();
                map.btnRefresh->click();
            }
            told << map.lblMsg->text();
            map.btnClose->click();
        });
        f.window->mOnlinePrmt_Click();
        QCOMPARE(told, waiting == int(Waiting::Map)
                           ? QStringList{kRefused}
                           : (QStringList{
                                 "inform|SV Setting|The parameters of this meter are no longer in the store. "
                                 "Close the dialog and try again.",
                                 "The port is closed."}));
        break;
    case Waiting::MultiSv:
        f.desktop.handlers.push_back([&](QDialog& dialog) {
            auto& multi = static_cast<frmKQ_Multi&>(dialog);
            // Clicking the SV cell of row 3 opens the Multi SV dialog, where the port is lost at
            // once. After it closes, the AT button of row 1 must add only the Multi Control inform
            // with kRefused.
            f.desktop.handlers.push_back([&](QDialog& svDialog) {
                auto& sv = static_cast<frmKQ_MultiSV&>(svDialog);
                f.losePort();
                told << sv.lblWait->text();
                QVERIFY(!sv.btnOK->isEnabled());
                sv.btnCancel->click();
            });
            emit multi.sprdMon->cellClicked(McSv, 3);
            // The AT button posts nothing either.
            emit multi.sprdMon->buttonClicked(McAt, 1);
            told << f.desktop.messages;
            multi.btnClose->click();
        });
        f.window->mOnlineMonitoring_Click();
        QCOMPARE(told, (QStringList{kClosedDialog, "inform|Multi Control|" + kRefused}));
        break;
    case Waiting::MultiControl:
        f.desktop.handlers.push_back([&](QDialog& dialog) {
            auto& multi = static_cast<frmKQ_Multi&>(dialog);
            // One refresh while the port works shows row 1 as OK on green. After the loss, one
            // more refresh must turn every row from 1 to 4 into NG on black.
            multi.tmrRefresh_Timer();
            QCOMPARE(multi.grid().text(1, McSts), QString("OK"));
            QCOMPARE(multi.grid().backColor(1, McSts), kColourGreen);
            f.losePort();
            multi.tmrRefresh_Timer();
            for (int row = 1; row <= 4; ++row) {
                told << multi.grid().text(row, McSts);
                QCOMPARE(multi.grid().backColor(row, McSts), kColourBlack);
            }
            multi.btnClose->click();
        });
        f.window->mOnlineMonitoring_Click();
        QCOMPARE(told, QStringList(4, "NG"));
        break;
    case Waiting::MultiMonitoring:
        f.desktop.handlers.push_back([&](QDialog& dialog) {
            auto& monit = static_cast<frmKQ_MultiMonit&>(dialog);
            monit.tmrRefresh_Timer();
            QCOMPARE(monit.blocks().grid().text(1, 4), QString("OK"));
            f.losePort();
            monit.tmrRefresh_Timer();
            // Each meter's status cell sits three columns right of the anchor of its block.
            for (int m = 0; m < 4; ++m) {
                const BlockAnchor a = MultiMonitBlocks::AnchorOfMeter(m);
                told << monit.blocks().grid().text(a.row, a.col + 3);
            }
            monit.btnClose->click();
        });
        f.window->mOnlineMonitoring2_Click();
        QCOMPARE(told, QStringList(4, "NG"));
        break;
    }
    // Checked after every case, whichever window was open.
    QCOMPARE(f.status(), QString("The port failed and was closed: Input/output error"));
    // No request is left queued, so nothing is kept to be sent on the next Port Open.
    QVERIFY(f.window->engine().requests().isEmpty());
    QVERIFY(!f.window->state().storeComplete);
    QVERIFY(!f.window->state().dialogWaiting());
}

QTEST_MAIN(TestPortLostWhileWaiting)
#include "tst_port_lost_while_waiting.moc"
