// "Change SV" end to end while its meter falls silent: the engine on the real serial port layer on
// a pseudo-terminal, against the simulated meters run as their own command.

#include "../common/fake_desktop.h"
#include "../link/peer_process.h"
#include "../link/pty_engine.h"

#include "monitor/core/window_context.h"
#include "monitor/multi/frm_kq_main_sv.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace kq;

class TestMainSetPointPty : public QObject {
    Q_OBJECT
private slots:
    void readOfASilentMeterIsGivenUp_data();
    void readOfASilentMeterIsGivenUp();
};

void TestMainSetPointPty::readOfASilentMeterIsGivenUp_data() {
    QTest::addColumn<QString>("protocol");
    // As the Communication Data View shows them: the set-value read of station 1, the monitor read of 3.
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("monitor3");
    QTest::newRow("PC-LINK SUM")
        << kProtocolPcLinkSum << "STX01DRR,04,0300,0301,0302,03039BCRLF"
        << "STX03DRR,19,0610,0611,0614,0001,0002,0003,0004,0005,0008,0009,0017,0018,0300,"
           "0612,0613,0615,0616,0006,0007ECCRLF";
    QTest::newRow("MODBUS RTU") << kProtocolModbusRtu << "0103012C0004843C"
                                << "030302620007A58C";
}

// Station 1, selected and polled, falls silent as "Change SV" opens: its set-value read goes out three
// times and no more, the dialog says the meter did not answer, and station 3 is polled again while the
// dialog stays open.
void TestMainSetPointPty::readOfASilentMeterIsGivenUp() {
    QFETCH(QString, protocol);
    QFETCH(QString, read);
    QFETCH(QString, monitor3);

    QTemporaryDir dir;
    const QString link = dir.filePath(UniqueDeviceName("ttyKQ"));
    PeerProcess peer;
    const QString ready =
        peer.start(QStringLiteral(KQ_BIN_DIR "/metersim"),
                   {"--protocol", protocol, "--stations", "1,3", "--link", link, "--control"});
    QVERIFY2(!ready.isEmpty(), qPrintable(peer.errors()));

    PtyEngine f(link, protocol, {1, 3});
    FakeDesktop desktop;
    const WindowContext context{f.state, f.grids, *f.engine, desktop, QString()};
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

    peer.process().write("1=silent\n");
    QTRY_VERIFY_WITH_TIMEOUT(peer.process().canReadLine(), 3000);
    QCOMPARE(peer.process().readLine().trimmed(), QByteArray("1=silent"));
    const qsizetype from = sent.size();

    int okAtGiveUp = -1; // of station 3
    QObject::connect(f.engine.get(), &PollingEngine::requestGivenUp, [&] { okAtGiveUp = okCount(2); });
    frmKQ_MainSV dialog(context);
    dialog.show();
    // Three time-outs of about a second each, after at most one of a monitor read already on the line.
    QTRY_COMPARE_WITH_TIMEOUT(dialog.lblWait->text(),
                              QString("Meter 1 did not answer. Close and open the dialog again."), 6000);
    QVERIFY(!dialog.btnOK->isEnabled());
    QCOMPARE(f.grids.sprdMon.text(1, MonComSts), QString("NG"));

    // The read went out three times with nothing else meanwhile, and never again. Monitoring goes on
    // where its round stood, so the silent meter's own monitor read (three time-outs) may come first.
    QTRY_VERIFY_WITH_TIMEOUT(okCount(2) > okAtGiveUp, 6000);
    QCOMPARE(sent.mid(from, 3), QStringList(3, read));
    QCOMPARE(sent.mid(from + 3).count(read), 0);
    QVERIFY(sent.mid(from + 3).contains(monitor3));
    QCOMPARE(f.grids.sprdMon.text(2, MonComSts), QString("OK"));
    QVERIFY(dialog.isVisible());
    dialog.btnCancel->click();
    f.engine->PortClose();
    QTRY_VERIFY_WITH_TIMEOUT(!f.port.isOpen(), 3000);
}

QTEST_MAIN(TestMainSetPointPty)
#include "tst_main_sv_pty.moc"
