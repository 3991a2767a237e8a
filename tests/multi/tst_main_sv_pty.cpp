// The windows that wait for one meter, end to end while that meter falls silent: the engine on the
// real serial port layer on a pseudo-terminal, against the simulated meters run as their own command.

#include "../common/fake_desktop.h"
#include "../link/peer_process.h"
#include "../link/pty_engine.h"
#include "../parameters/context_fixture.h"

#include "monitor/core/forms/window_context.h"
#include "monitor/core/meter/parameter_store_view.h"
#include "monitor/multi/main_set_point_dialog.h"
#include "monitor/multi/multi_set_point_dialog.h"
#include "monitor/parameters/map_dialog.h"
#include "monitor/parameters/set_value_dialog.h"
#include "tests/support/protocol_names.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using namespace kq;

namespace {

enum class Window { MainSv, MapRefresh, MapWrite, MultiSv };

const QString kMonitor3Sum = "STX03DRR,19,0610,0611,0614,0001,0002,0003,0004,0005,0008,0009,0017,0018,0300,"
                             "0612,0613,0615,0616,0006,0007ECCRLF";

// Tells the simulated meters, through their control input, how station 1 behaves from now on.
bool Control(PeerProcess& peer, const QByteArray& line) {
    peer.process().write(line + '\n');
    if (!QTest::qWaitFor([&] { return peer.process().canReadLine(); }, 3000))
        return false;
    return peer.process().readLine().trimmed() == line;
}

} // namespace

class TestMainSetPointPty : public QObject {
    Q_OBJECT
private slots:
    void requestToASilentMeterIsGivenUp_data();
    void requestToASilentMeterIsGivenUp();
};

void TestMainSetPointPty::requestToASilentMeterIsGivenUp_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("told");
    // As the Communication Data View shows them: the window's request to station 1, the monitor
    // read of 3.
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("monitor3");
    const QString readAgain = "Meter 1 did not answer. Close and open the dialog again.";
    QTest::newRow("Change SV, PC-LINK SUM") << kProtocolPcLinkSum << int(Window::MainSv) << readAgain
                                            << "STX01DRR,04,0300,0301,0302,03039BCRLF" << kMonitor3Sum;
    QTest::newRow("Change SV, MODBUS RTU")
        << kProtocolModbusRtu << int(Window::MainSv) << readAgain << "0103012C0004843C"
        << "030302620007A58C";
    QTest::newRow("map, Refresh")
        << kProtocolPcLinkSum << int(Window::MapRefresh) << "Meter 1 did not answer."
        << "STX01DRR,28,0001,0002,0003,0004,0005,0006,0007,0008,0009,0010,0011,0012,"
           "0013,0014,0015,0016,0017,0018,0100,0101,0102,0103,0104,0106,0107,0108,0109,"
           "01103CCRLF"
        << kMonitor3Sum;
    QTest::newRow("map, SV write") << kProtocolPcLinkSum << int(Window::MapWrite)
                                   << "The write to meter 1 was not confirmed."
                                   << "STX01DWR,04,0300,0001,0301,0302,0302,03E8,0303,01F491CRLF"
                                   << kMonitor3Sum;
    QTest::newRow("Multi Control SV")
        << kProtocolPcLinkSum << int(Window::MultiSv) << readAgain
        << "STX01DRR,07,0300,0301,0302,0303,0610,0611,06147CCRLF" << kMonitor3Sum;
}

// Station 1, selected and polled, falls silent while a window waits for it: the window's request goes
// out three times and no more, the window says the meter did not answer, and station 3 is polled
// again while the window stays open. A write given up never reaches the meter once it answers again.
void TestMainSetPointPty::requestToASilentMeterIsGivenUp() {
    QFETCH(QString, protocol);
    QFETCH(int, window);
    QFETCH(QString, told);
    QFETCH(QString, request);
    QFETCH(QString, monitor3);

    QTemporaryDir dir;
    const QString link = dir.filePath(UniqueDeviceName("ttyKQ"));
    PeerProcess peer;
    const QString ready =
        peer.startMeterSim({"--protocol", protocol, "--stations", "1,3", "--link", link, "--control"});
    QVERIFY2(!ready.isEmpty(), qPrintable(peer.errors()));

    PtyEngine f(link, protocol, {1, 3});
    FakeDesktop desktop;
    const WindowContext context{f.state, f.meters, f.grids, *f.engine, desktop, QString()};
    QStringList sent; // every frame sent, its cells joined
    QObject::connect(&f.grids.sprdCommD, &GridData::activeCellChanged, [&](int row, int) {
        if (f.grids.sprdCommD.text(row, 0) != QLatin1String("SEND"))
            return;
        QString frame;
        for (int col = 1; col <= f.grids.sprdCommD.maxCols() && !f.grids.sprdCommD.text(row, col).isEmpty();
             ++col)
            frame += f.grids.sprdCommD.text(row, col);
        sent << frame;
    });
    const auto okCount = [&](int row) { return f.grids.sprdCommCNT.text(row, CountOk).toInt(); };

    QVERIFY(f.engine->PortOpen());
    QTRY_VERIFY_WITH_TIMEOUT(f.state.storeComplete, 5000);
    QCOMPARE(f.state.gStation, 1);
    QTRY_VERIFY_WITH_TIMEOUT(okCount(1) > 0 && okCount(2) > 0 && f.grids.sprdMon.text(1, MonComSts) == "OK",
                             3000);

    const ParameterStoreView store(f.meters, f.state);
    std::unique_ptr<frmKQ_P_Main> map;
    QString sv1Before;
    if (window == int(Window::MapRefresh) || window == int(Window::MapWrite)) {
        const int readsBefore = store.readsStarted();
        map = std::make_unique<frmKQ_P_Main>(context);
        map->show();
        QTRY_VERIFY_WITH_TIMEOUT(store.isCompleteSince(readsBefore), 3000);
        sv1Before = store.text(301);
        QVERIFY(!sv1Before.isEmpty());
        QVERIFY(sv1Before != "77");
    }

    QVERIFY(Control(peer, "1=silent"));
    qsizetype from = sent.size();
    int okAtGiveUp = -1; // of station 3
    QObject::connect(f.engine.get(), &PollingEngine::requestGivenUp, [&] { okAtGiveUp = okCount(2); });

    std::unique_ptr<ReadSetPointDialog> dialog;
    std::function<QString()> shown;
    switch (Window(window)) {
    case Window::MainSv:
    case Window::MultiSv:
        if (window == int(Window::MainSv))
            dialog = std::make_unique<frmKQ_MainSV>(context);
        else
            dialog = std::make_unique<frmKQ_MultiSV>(context, 1);
        dialog->show();
        shown = [&] { return dialog->lblWait->text(); };
        break;
    case Window::MapRefresh:
        map->btnRefresh->click();
        shown = [&] { return map->lblMsg->text(); };
        break;
    case Window::MapWrite:
        desktop.handlers.push_back([&](QDialog& svDialog) {
            auto& sv = static_cast<frmKQ_P_SV&>(svDialog);
            Type(sv.txtSV1, "77");
            from = sent.size();
            sv.btnOK->click();
        });
        map->sprdMap_Click(RegisterCol(301), RegisterRow(301));
        shown = [&] { return map->lblMsg->text(); };
        break;
    }
    // Three time-outs of about a second each, after at most one of a monitor read already on the line.
    QTRY_COMPARE_WITH_TIMEOUT(shown(), told, 6000);
    if (dialog) {
        QVERIFY(!dialog->btnOK->isEnabled());
        QVERIFY(dialog->isVisible());
    }
    QCOMPARE(f.grids.sprdMon.text(1, MonComSts), QString("NG"));

    // The request went out three times with nothing else meanwhile, and never again. Monitoring goes
    // on where its round stood, so the silent meter's own monitor read (three time-outs) may come first.
    QTRY_VERIFY_WITH_TIMEOUT(okCount(2) > okAtGiveUp, 6000);
    QCOMPARE(sent.mid(from, 3), QStringList(3, request));
    QCOMPARE(sent.mid(from + 3).count(request), 0);
    QVERIFY(sent.mid(from + 3).contains(monitor3));
    QCOMPARE(f.grids.sprdMon.text(2, MonComSts), QString("OK"));

    if (window == int(Window::MapWrite)) {
        // The meter answers again: a few rounds on, the write given up has not reached it, and a
        // fresh read of its parameters finds SV1 as it was.
        QVERIFY(Control(peer, "1=none"));
        const int okBack = okCount(1);
        QTRY_VERIFY_WITH_TIMEOUT(okCount(1) >= okBack + 3, 3000);
        const int readsBefore = store.readsStarted();
        map->btnRefresh->click();
        QTRY_VERIFY_WITH_TIMEOUT(store.isCompleteSince(readsBefore), 3000);
        QCOMPARE(store.text(301), sv1Before);
        QCOMPARE(sent.mid(from + 3).filter(QRegularExpression("^STX01DWR")), QStringList());
    }

    if (dialog)
        dialog->btnCancel->click();
    if (map)
        map->btnClose->click();
    f.engine->PortClose();
    QTRY_VERIFY_WITH_TIMEOUT(!f.port.isOpen(), 3000);
}

QTEST_MAIN(TestMainSetPointPty)
#include "tst_main_sv_pty.moc"
