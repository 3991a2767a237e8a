/*
 * Drives the main window, on a simulated line, through the Multi Control dialog and checks which
 * meter each of its actions reaches. The `MultiLine` fixture loads registers into three stations,
 * goes online and steps the engine until those meters have been read once. Each test then opens
 * Multi Control with `withMultiControl`, which queues a desktop handler first so the code that
 * runs inside the modal dialog is in place before the menu opens it. Inside that handler, further
 * handlers are queued for the set-point dialog, and grid clicks are emitted to open it. Frames
 * captured in `sent` are decoded back to station numbers and register-306 writes, so each test can
 * assert that only the meter of the clicked row was addressed.
 */
#include "../main/window_fixture.h"
#include "../parameters/context_fixture.h"
#include "../parameters/line_fixture.h"

#include "monitor/core/forms/multi_control_lamps.h"
#include "monitor/multi/multi_control_dialog.h"
#include "monitor/multi/multi_set_point_dialog.h"
#include "tests/support/protocol_names.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

using namespace kq;

namespace {

// The main window with stations 1, 2, 3 and 5 in use (grid rows 1 to 4), 2 silent, past the
// connection pass and one monitor read of every answering meter. Each answering station holds one
// decimal, SVNO 1 and SV1 = station x 10.0.
struct MultiLine : WindowFixture {
    // The default protocol is PC-LINK SUM; data-driven tests pass MODBUS RTU through the same
    // constructor.
    explicit MultiLine(sim::Protocol protocol = sim::Protocol::PcLinkSum) : WindowFixture("No", protocol) {
        for (int station : {1, 3, 5}) {
            // Traced through the tests below: register 1 = 253 shows as PV 25.3 and 303 = -15 as
            // -1.5, both at one decimal; 301 = station * 100 gives SV1 30.0 for station 3.
            const QVector<QPair<int, int>> regs{{610, 2},     {611, 0},   {612, 9999},
                                                {613, -1999}, {300, 1},   {301, station * 100},
                                                {302, 0},     {303, -15}, {1, 253}};
            for (const auto& [reg, value] : regs)
                sim.setReg(station, reg, qint16(value));
        }
        // Station 2 gets no registers here and is expected to stay silent, so `valuesRead(1)` is
        // deliberately left out of the wait.
        goOnline();
        // Indices 0, 2 and 3 are the meters of rows 1, 3 and 4, that is stations 1, 3 and 5. The
        // result is not checked, so a setup that never reaches this point shows up as later
        // assertion failures.
        runUntil([this] {
            const MeterModel& g = window->meters();
            return g.valuesRead(0) && g.valuesRead(2) && g.valuesRead(3);
        });
    }
    // Steps the line at most `limit` times while `done` is false, then checks `done` once more, so
    // a condition met on the final step still counts as success.
    template <typename Done> bool runUntil(Done done, int limit = 60) {
        for (int i = 0; i < limit && !done(); ++i)
            step();
        return done();
    }
    QString protocolText() const { return window->state().commSettings.protocol; }
    // Opens Multi Control from the menu and runs `inside` while it is open.
    void withMultiControl(const std::function<void(frmKQ_Multi&)>& inside) {
        // The handler must be queued before the trigger, because the trigger runs the modal dialog
        // and calls the handler from inside it; `inside` is captured by value so it outlives this
        // call.
        desktop.handlers.push_back([inside](QDialog& dialog) { inside(static_cast<frmKQ_Multi&>(dialog)); });
        window->mOnlineMonitoring->trigger();
    }
    // The station a frame is addressed to.
    int station(const QByteArray& frame) const {
        const QString body = FrameBody(protocolText(), frame);
        // The station is the first two characters of the frame body: hex for MODBUS RTU and
        // decimal for PC-LINK. For example, "03DWR..." and "0310..." both give 3, but "10" would
        // read as 16 under MODBUS.
        return body.left(2).toInt(nullptr, protocolText() == kProtocolModbusRtu ? 16 : 10);
    }
    QList<int> stationsOf(const QVector<QByteArray>& frames) const {
        QList<int> out;
        for (const QByteArray& frame : frames)
            out << station(frame);
        return out;
    }
    // The frames that write register 306 (AT).
    QVector<QByteArray> atWrites() const {
        QVector<QByteArray> out;
        for (const QByteArray& frame : sent) {
            const QString body = FrameBody(protocolText(), frame);
            // PC-LINK matches a one-register DWR at 0306. For MODBUS the match is function 10 at
            // address 0132 hex, which is 306 decimal.
            if (body.mid(2, 11) == "DWR,01,0306" || body.mid(2, 8) == "10013200")
                out << frame;
        }
        return out;
    }
};

} // namespace

class TestMultiControlOnTheLine : public QObject {
    Q_OBJECT
private slots:
    void openedOnlyWhileUnlocked_data();
    void openedOnlyWhileUnlocked();
    void meterFallingSilentTurnsNgOnBlack();
    void meterOnlyCheckedTurnsNgAtPortClose();
    void setPointFromRow3WritesStation3Only_data();
    void setPointFromRow3WritesStation3Only();
    void autoTuningGoesOnlyToTheMeterOfItsRow_data();
    void autoTuningGoesOnlyToTheMeterOfItsRow();
    void setPointOfASilentMeterSaysSo();
    void firstRowAddressesStation1_data();
    void firstRowAddressesStation1();
};

void TestMultiControlOnTheLine::openedOnlyWhileUnlocked_data() {
    QTest::addColumn<bool>("toolbar");
    QTest::addColumn<bool>("locked");
    QTest::newRow("menu") << false << false;
    QTest::newRow("toolbar") << true << false;
    QTest::newRow("menu, locked") << false << true;
    QTest::newRow("toolbar, locked") << true << true;
}

void TestMultiControlOnTheLine::openedOnlyWhileUnlocked() {
    QFETCH(bool, toolbar);
    QFETCH(bool, locked);
    MultiLine f;
    // The lock must be set before the click, because a locked window opens no modal at all; the
    // handler never runs and `stations` stays empty.
    if (locked)
        f.window->mSetLock_Click();
    QStringList stations;
    f.desktop.handlers.push_back([&](QDialog& dialog) {
        auto& multi = static_cast<frmKQ_Multi&>(dialog);
        for (int row = 1; row <= multi.grid().maxRows(); ++row)
            stations << multi.grid().text(row, McMeter) + ' ' + multi.grid().text(row, McSts);
    });
    // `btnMenu[4]` is the toolbar path and the menu action is the other one; both must lead to the
    // same dialog.
    if (toolbar)
        f.window->btnMenu[4]->click();
    else
        f.window->mOnlineMonitoring->trigger();
    QCOMPARE(f.desktop.modalTitles, locked ? QStringList() : QStringList{"Multi Control"});
    // Station 2 shows NG from the start because it never answered the connection pass.
    QCOMPARE(stations, locked ? QStringList() : (QStringList{"1 OK", "2 NG", "3 OK", "5 OK"}));
}

// The polling engine marks station 3 "NG" once it stops answering; Multi Control shows it at its
// next refresh, on black, while the values stay as last read.
void TestMultiControlOnTheLine::meterFallingSilentTurnsNgOnBlack() {
    MultiLine f;
    f.withMultiControl([&](frmKQ_Multi& w) {
        w.tmrRefresh_Timer();
        QCOMPARE(w.grid().text(3, McSts), QString("OK"));
        QCOMPARE(w.grid().backColor(3, McSts), kColourGreen);
        QCOMPARE(w.grid().text(3, McPv), QString("25.3"));
        QCOMPARE(w.grid().text(2, McSts), QString("NG"));
        QCOMPARE(w.grid().backColor(2, McSts), kColourBlack);

        // The value of row 3 must stay as last read after the status turns NG, so the PV check
        // below repeats the earlier 25.3.
        f.sim.setFault(3, sim::Fault::Silent);
        // The engine's status grid turns NG first, and the dialog copies it only on its own
        // refresh tick, which is why `tmrRefresh_Timer` is called again afterwards.
        QVERIFY(f.runUntil([&] { return f.window->grids().sprdStatus.text(3, StatusSts) == "NG"; }));
        w.tmrRefresh_Timer();
        QCOMPARE(w.grid().text(3, McSts), QString("NG"));
        QCOMPARE(w.grid().backColor(3, McSts), kColourBlack);
        QCOMPARE(w.grid().foreColor(3, McSts), 0xFFFFFFu);
        QCOMPARE(w.grid().text(3, McPv), QString("25.3"));
        QCOMPARE(w.grid().text(1, McSts), QString("OK"));
    });
    QCOMPARE(f.desktop.modalTitles, QStringList{"Multi Control"});
}

// Port Close: station 1, read once, and stations 3 and 5, which have answered only the connection
// check, all turn "NG" on black at the next refresh (2 never answered).
void TestMultiControlOnTheLine::meterOnlyCheckedTurnsNgAtPortClose() {
    WindowFixture f("No");
    f.goOnline();
    const MeterModel& meters = f.window->meters();
    // A plain WindowFixture stops after the first meter's read, so stations 3 and 5 have answered
    // only the connection check.
    for (int i = 0; i < 10 && !meters.valuesRead(0); ++i)
        f.step();
    QVERIFY(meters.valuesRead(0));
    QVERIFY(!meters.valuesRead(2) && !meters.valuesRead(3));
    QStringList open, closed;
    QList<quint32> closedBack;
    f.desktop.handlers.push_back([&](QDialog& dialog) {
        auto& w = static_cast<frmKQ_Multi&>(dialog);
        w.tmrRefresh_Timer();
        for (int row = 1; row <= 4; ++row)
            open << w.grid().text(row, McSts);
        // Toggling Port Open while the port is open closes it. The following single step lets the
        // engine carry out the close before the refresh reads the statuses.
        f.window->mSetPortOpen_Click();
        f.step();
        QVERIFY(!f.port.isOpen());
        w.tmrRefresh_Timer();
        for (int row = 1; row <= 4; ++row) {
            closed << w.grid().text(row, McSts);
            closedBack << w.grid().backColor(row, McSts);
        }
    });
    f.window->mOnlineMonitoring->trigger();
    QCOMPARE(open, (QStringList{"OK", "NG", "OK", "OK"}));
    QCOMPARE(closed, QStringList(4, "NG"));
    QCOMPARE(closedBack, QList<quint32>(4, kColourBlack));
}

void TestMultiControlOnTheLine::setPointFromRow3WritesStation3Only_data() {
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("write");
    // 09C9 is 2505, the typed 250.5 at one decimal, and FFF1 is -15; SVNO becomes 2.
    QTest::newRow("PC-LINK SUM") << int(sim::Protocol::PcLinkSum)
                                 << "03DWR,04,0300,0002,0301,09C9,0302,0000,0303,FFF1";
    QTest::newRow("MODBUS RTU") << int(sim::Protocol::ModbusRtu) << "0310012C000408000209C90000FFF1";
}

// Row 3 is station 3; the selected meter is station 1. The dialog reads station 3 alone, shows its
// values, and OK writes station 3 alone.
void TestMultiControlOnTheLine::setPointFromRow3WritesStation3Only() {
    QFETCH(int, protocol);
    QFETCH(QString, write);
    MultiLine f{sim::Protocol(protocol)};
    QCOMPARE(f.window->state().gStation, 1);
    QVector<QByteArray> reads;
    QStringList shown;
    f.withMultiControl([&](frmKQ_Multi& w) {
        f.desktop.handlers.push_back([&](QDialog& dialog) {
            auto& sv = static_cast<frmKQ_MultiSV&>(dialog);
            f.sent.clear();
            // `sent` is cleared first so `reads` holds only the frames sent while the dialog
            // loaded station 3.
            QVERIFY(f.runUntil([&] { return sv.btnOK->isEnabled(); }));
            reads = f.sent;
            shown = QStringList{sv.cmbSV_No->currentText(), sv.txtSV1->text(), sv.txtSV2->text(),
                                sv.txtSV3->text()};
            Type(sv.txtSV1, "250.5");
            Type(sv.cmbSV_No, "2");
            sv.btnOK->click();
        });
        // Cells are clicked by emitting the grid signal with column then row; row 3 is station 3
        // while the selected station stays 1.
        emit w.sprdMon->cellClicked(McSv, 3);
    });
    QVERIFY(!reads.isEmpty());
    QCOMPARE(f.stationsOf(reads), QList<int>(reads.size(), 3));
    QCOMPARE(shown, (QStringList{"1", "30.0", "0.0", "-1.5"}));

    f.sent.clear();
    // The limit of 10 steps bounds how long the write may wait behind the monitor polling before
    // it reaches station 3.
    QVERIFY(f.runUntil([&] { return f.sim.reg(3, 301) == 2505; }, 10));
    QCOMPARE(FrameBody(f.protocolText(), f.sent.first()), write);
    QCOMPARE(f.sim.reg(3, 300), qint16(2));
    for (int station : {1, 5}) {
        QCOMPARE(f.sim.reg(station, 300), qint16(1));
        QCOMPARE(f.sim.reg(station, 301), qint16(station * 100));
    }
    QCOMPARE(f.sim.rejectedCount(), 0);
}

// An AT click on a row never starts or stops auto-tuning on another meter: not on the silent meter's
// neighbours while its write is repeated and given up, nor on any other once it is written.
void TestMultiControlOnTheLine::autoTuningGoesOnlyToTheMeterOfItsRow_data() {
    QTest::addColumn<int>("protocol");
    QTest::newRow("PC-LINK SUM") << int(sim::Protocol::PcLinkSum);
    QTest::newRow("MODBUS RTU") << int(sim::Protocol::ModbusRtu);
}

void TestMultiControlOnTheLine::autoTuningGoesOnlyToTheMeterOfItsRow() {
    QFETCH(int, protocol);
    MultiLine f{sim::Protocol(protocol)};
    f.withMultiControl([&](frmKQ_Multi& w) {
        // Row 2: the silent station 2.
        f.sent.clear();
        emit w.sprdMon->buttonClicked(McAt, 2);
        // Eight steps cover three sends and give-ups to the silent station, so exactly three AT
        // writes are expected, all to station 2.
        for (int i = 0; i < 8; ++i)
            f.step();
        QCOMPARE(f.stationsOf(f.atWrites()), (QList<int>{2, 2, 2}));
        for (int station : {1, 3, 5})
            QCOMPARE(f.sim.reg(station, 306), qint16(0));

        // Row 4: station 5 starts.
        f.sent.clear();
        emit w.sprdMon->buttonClicked(McAt, 4);
        // A start writes 4 to register 306, and the later stop writes 0, as the two waits show.
        QVERIFY(f.runUntil([&] { return f.sim.reg(5, 306) == 4; }, 10));
        QCOMPARE(f.stationsOf(f.atWrites()), QList<int>{5});
        QCOMPARE(f.sim.reg(1, 306), qint16(0));
        QCOMPARE(f.sim.reg(3, 306), qint16(0));

        // Once its mode word shows auto-tuning running, the button stops it.
        f.sim.setReg(5, 18, 0x4000);
        // The button turns 0000FF only after a poll has read mode word 0x4000 and a refresh has
        // shown it; only then does a second click send the stop.
        QVERIFY(f.runUntil([&] {
            w.tmrRefresh_Timer();
            return w.grid().buttonColor(4, McAt) == 0x0000FFu;
        }));
        f.sent.clear();
        emit w.sprdMon->buttonClicked(McAt, 4);
        QVERIFY(f.runUntil([&] { return f.sim.reg(5, 306) == 0; }, 10));
        QCOMPARE(f.stationsOf(f.atWrites()), QList<int>{5});
    });
    QCOMPARE(f.sim.rejectedCount(), 0);
}

// Row 2 is the silent station 2: once the engine gives its read up, the dialog says so instead of
// waiting on, and OK stays off.
void TestMultiControlOnTheLine::setPointOfASilentMeterSaysSo() {
    MultiLine f;
    QString told;
    bool okEnabled = true;
    f.withMultiControl([&](frmKQ_Multi& w) {
        f.desktop.handlers.push_back([&](QDialog& dialog) {
            auto& sv = static_cast<frmKQ_MultiSV&>(dialog);
            QCOMPARE(sv.lblWait->text(), QString("Reading the set values of meter 2 ..."));
            // The return value is ignored; `told` and `okEnabled` below carry the assertion, so a
            // timeout shows up as a text mismatch.
            f.runUntil([&] { return sv.lblWait->text().contains("did not answer"); }, 10);
            told = sv.lblWait->text();
            okEnabled = sv.btnOK->isEnabled();
            sv.btnCancel->click();
        });
        emit w.sprdMon->cellClicked(McSv, 2);
    });
    QCOMPARE(told, QString("Meter 2 did not answer. Close and open the dialog again."));
    QVERIFY(!okEnabled);
}

void TestMultiControlOnTheLine::firstRowAddressesStation1_data() {
    QTest::addColumn<int>("protocol");
    QTest::newRow("PC-LINK SUM") << int(sim::Protocol::PcLinkSum);
    QTest::newRow("MODBUS RTU") << int(sim::Protocol::ModbusRtu);
}

// Row 1 is meter index 0, station 1. Clicked while the engine is about to poll station 5, its AT
// button and its set-point dialog still address station 1 alone.
void TestMultiControlOnTheLine::firstRowAddressesStation1() {
    QFETCH(int, protocol);
    MultiLine f{sim::Protocol(protocol)};
    // Waits until the engine's current meter index is 2. It returns false if this does not happen
    // within the fixture's 60 steps.
    const auto aboutToPollStation5 = [&] {
        return f.runUntil([&] { return f.window->engine().currentMeter() == 2; });
    };
    QVector<QByteArray> reads;
    QStringList shown;
    f.withMultiControl([&](frmKQ_Multi& w) {
        QVERIFY(aboutToPollStation5());
        f.sent.clear();
        emit w.sprdMon->buttonClicked(McAt, 1);
        QVERIFY(f.runUntil([&] { return f.sim.reg(1, 306) == 4; }, 10));
        QCOMPARE(f.stationsOf(f.atWrites()), QList<int>{1});

        // The wait is repeated so the set-point click also lands at the same point in the polling
        // round, after the AT write has moved the engine on.
        QVERIFY(aboutToPollStation5());
        f.desktop.handlers.push_back([&](QDialog& dialog) {
            auto& sv = static_cast<frmKQ_MultiSV&>(dialog);
            f.sent.clear();
            QVERIFY(f.runUntil([&] { return sv.btnOK->isEnabled(); }));
            reads = f.sent;
            shown = QStringList{sv.cmbSV_No->currentText(), sv.txtSV1->text()};
            Type(sv.txtSV1, "12.5");
            sv.btnOK->click();
        });
        emit w.sprdMon->cellClicked(McSv, 1);
    });
    QVERIFY(!reads.isEmpty());
    QCOMPARE(f.stationsOf(reads), QList<int>(reads.size(), 1));
    QCOMPARE(shown, (QStringList{"1", "10.0"}));
    // 12.5 at one decimal is stored as 125. Stations 3 and 5 keep both their AT and SV1 values, so
    // nothing reached them during the round.
    QVERIFY(f.runUntil([&] { return f.sim.reg(1, 301) == 125; }, 10));
    for (int station : {3, 5}) {
        QCOMPARE(f.sim.reg(station, 306), qint16(0));
        QCOMPARE(f.sim.reg(station, 301), qint16(station * 100));
    }
    QCOMPARE(f.sim.rejectedCount(), 0);
}

QTEST_MAIN(TestMultiControlOnTheLine)
#include "tst_multi_control_line.moc"
