#include "../parameters/context_fixture.h"
#include "../parameters/line_fixture.h"
#include "window_fixture.h"

#include "monitor/core/forms/multi_control_lamps.h"
#include "monitor/multi/main_set_point_dialog.h"
#include "monitor/multi/multi_control_dialog.h"
#include "monitor/multi/multi_set_point_dialog.h"
#include "monitor/parameters/map_dialog.h"
#include "monitor/parameters/set_value_dialog.h"
#include "tests/support/protocol_names.h"
#include "tests/support/test_bytes.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace kq;

namespace {

// The main window over stations 1, 3 and 5 answering (2 silent), recording every second. Each
// exchange moves the clock on by as long as it takes on the line (a time-out by its interval), and
// before each one the PV of every meter changes, so that a record shows when its value was read.
struct SilentLine : WindowFixture {
    QMap<int, qint64> pvSetAtMs; // PV value -> when the meters took it
    int pv = 1000;
    QVector<QByteArray> frames; // every frame, in order, from the moment a test starts watching

    explicit SilentLine(sim::Protocol protocol = sim::Protocol::PcLinkSum) : WindowFixture("Yes", protocol) {
        for (int station : {1, 3, 5}) {
            const QVector<QPair<int, int>> regs{{610, 1}, {611, 0},   {612, 9999}, {613, -1999},
                                                {300, 1}, {301, 100}, {302, 0},    {303, 0}};
            for (const auto& [reg, value] : regs)
                sim.setReg(station, reg, qint16(value));
        }
        goOnline();
        for (int i = 0; i < 10; ++i)
            exchange();
        window->btnDSave_Start->click();
    }

    void exchange() {
        ++pv;
        pvSetAtMs[pv] = clock.steadyMs();
        for (int station : {1, 3, 5})
            sim.setReg(station, 1, qint16(pv));
        const qsizetype before = sent.size();
        engine().tmrSend_Timer();
        if (port.hasPending()) {
            clock.advanceMs(200);
            DeliverReply(engine(), port);
        } else if (engine().awaitingReply()) {
            clock.advanceMs(engine().tmrRecvErr.interval());
            engine().tmrRecvErr_Timer();
        }
        clock.advanceMs(PollingEngine::kSendTickMs);
        frames += sent.mid(before);
        window->tmrRecord_Timer();
    }
    template <typename Done> bool runUntil(Done done, int limit = 40) {
        for (int i = 0; i < limit && !done(); ++i)
            exchange();
        return done();
    }
    void runForMs(qint64 ms) {
        const qint64 end = clock.steadyMs() + ms;
        while (clock.steadyMs() < end)
            exchange();
    }

    static int stationOf(const QByteArray& frame) {
        return FrameBody(kProtocolPcLinkSum, frame).left(2).toInt();
    }
    static bool isMonitorRead(const QByteArray& frame) {
        return FrameBody(kProtocolPcLinkSum, frame).mid(2, 11) == "DRR,19,0610";
    }
    // The frames to `station` other than its monitor reads, from frame `from` on.
    QStringList requestsTo(int station, qsizetype from) const {
        QStringList out;
        for (const QByteArray& frame : frames.mid(from)) {
            if (stationOf(frame) == station && !isMonitorRead(frame))
                out << FrameBody(kProtocolPcLinkSum, frame);
        }
        return out;
    }
    QSet<int> stationsAsked(qsizetype from) const {
        QSet<int> out;
        for (const QByteArray& frame : frames.mid(from))
            out << stationOf(frame);
        return out;
    }
    // The records of a station as (milliseconds of the record's time, PV).
    QVector<QPair<qint64, int>> records(int station) const {
        QVector<QPair<qint64, int>> out;
        const QString name = folder.filePath(QString("DATA/KQ_%1.KQD").arg(station, 2, 10, QChar('0')));
        for (const QByteArray& line : ReadFileBytes(name).split('\n')) {
            const QList<QByteArray> fields = line.trimmed().split('\t');
            if (fields.size() < 4)
                continue;
            const QDateTime at = QDateTime::fromString(QString::fromLatin1(fields[0] + ' ' + fields[1]),
                                                       "yyyy-MM-dd HH:mm:ss");
            out.append({at.toMSecsSinceEpoch(), fields[3].toInt()});
        }
        return out;
    }
    // The first record of the station whose PV was read longer than `liveMs` before the record's
    // time (a second more for the recording tick), as a message; empty when there is none.
    QString staleRecord(int station, qint64 liveMs) const {
        for (const auto& [at, value] : records(station)) {
            if (!pvSetAtMs.contains(value))
                return QString("station %1 recorded PV %2, which no meter had").arg(station).arg(value);
            if (pvSetAtMs[value] < at - liveMs - 1000)
                return QString("station %1 recorded a value %2 ms old")
                    .arg(station)
                    .arg(at - pvSetAtMs[value]);
        }
        return QString();
    }
    QString status() const { return window->StatusBar1[4]->text(); }
};

enum class Window { MainSvRead, MainSvWrite, MapRefresh, MapWrite, MultiSvRead, MultiSvWrite };

} // namespace

class TestMeterFallsSilent : public QObject {
    Q_OBJECT
private slots:
    void windowIsToldAndPollingGoesOn_data();
    void windowIsToldAndPollingGoesOn();
    void portCloseTellsOfTheWriteItCutShort_data();
    void portCloseTellsOfTheWriteItCutShort();
    void lostValueBlockStopsTheRecords_data();
    void lostValueBlockStopsTheRecords();
    void writeMessageStaysUntilNewsOfItsMeter_data();
    void writeMessageStaysUntilNewsOfItsMeter();
    void closeNamesEveryWriteItCutShort_data();
    void closeNamesEveryWriteItCutShort();
};

void TestMeterFallsSilent::windowIsToldAndPollingGoesOn_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("silent");
    QTest::addColumn<QString>("told");
    QTest::newRow("Change SV, its read")
        << int(Window::MainSvRead) << 1 << "Meter 1 did not answer. Close and open the dialog again.";
    QTest::newRow("Change SV, its write")
        << int(Window::MainSvWrite) << 1 << "The write to meter 1 was not confirmed.";
    QTest::newRow("map, Refresh") << int(Window::MapRefresh) << 1 << "Meter 1 did not answer.";
    QTest::newRow("map, SV write") << int(Window::MapWrite) << 1 << "The write to meter 1 was not confirmed.";
    QTest::newRow("Multi Control SV, its read")
        << int(Window::MultiSvRead) << 3 << "Meter 3 did not answer. Close and open the dialog again.";
    QTest::newRow("Multi Control SV, its write")
        << int(Window::MultiSvWrite) << 3 << "The write to meter 3 was not confirmed.";
}

// The meter falls silent while a window waits for it: its request goes out three times and no more,
// the window (or, once a dialog has closed on OK, the status bar) says so, the other meters are
// polled again while the window stays open, the write never reaches the meter when it answers
// again, and no record carries values older than one polling round.
void TestMeterFallsSilent::windowIsToldAndPollingGoesOn() {
    QFETCH(int, window);
    QFETCH(int, silent);
    QFETCH(QString, told);
    SilentLine f;
    const bool write = window == int(Window::MainSvWrite) || window == int(Window::MapWrite) ||
                       window == int(Window::MultiSvWrite);
    qint64 silentSinceMs = 0;
    qsizetype action = 0; // the first frame after the window's request was made
    QString shown;
    QStringList requests;
    QSet<int> askedAfterwards;
    const auto fallSilent = [&] {
        f.sim.setFault(silent, sim::Fault::Silent);
        silentSinceMs = f.clock.steadyMs();
        action = f.frames.size();
    };
    // Runs until `text()` tells, then keeps the window open for twenty seconds more.
    const auto awaitTold = [&](const std::function<QString()>& text) {
        QVERIFY(f.runUntil([&] { return text() == told; }));
        shown = text();
        requests = f.requestsTo(silent, action);
        const qsizetype toldAt = f.frames.size();
        f.runForMs(20000);
        askedAfterwards = f.stationsAsked(toldAt);
    };
    const auto statusText = [&] { return f.status(); };

    switch (Window(window)) {
    case Window::MainSvRead:
    case Window::MainSvWrite:
        f.desktop.handlers.push_back([&](QDialog& dialog) {
            auto& sv = static_cast<frmKQ_MainSV&>(dialog);
            if (window == int(Window::MainSvRead)) {
                fallSilent();
                awaitTold([&] { return sv.lblWait->text(); });
                QVERIFY(!sv.btnOK->isEnabled());
                sv.btnCancel->click();
                return;
            }
            QVERIFY(f.runUntil([&] { return sv.btnOK->isEnabled(); }));
            fallSilent();
            Type(sv.txtSV1, "77");
            sv.btnOK->click();
        });
        f.window->btnSV_Click();
        if (window == int(Window::MainSvWrite))
            awaitTold(statusText);
        break;
    case Window::MapRefresh:
    case Window::MapWrite:
        f.desktop.handlers.push_back([&](QDialog& dialog) {
            auto& map = static_cast<frmKQ_P_Main&>(dialog);
            QVERIFY(f.runUntil([&] { return map.tmrRefresh.isActive(); }));
            map.tmrRefresh_Timer();
            fallSilent();
            if (window == int(Window::MapRefresh)) {
                map.btnRefresh->click();
            } else {
                f.desktop.handlers.push_back([&](QDialog& svDialog) {
                    auto& sv = static_cast<frmKQ_P_SV&>(svDialog);
                    Type(sv.txtSV1, "77");
                    sv.btnOK->click();
                });
                map.sprdMap_Click(RegisterCol(301), RegisterRow(301));
            }
            awaitTold([&] { return map.lblMsg->text(); });
            map.btnClose->click();
        });
        f.window->mOnlinePrmt_Click();
        break;
    case Window::MultiSvRead:
    case Window::MultiSvWrite:
        f.desktop.handlers.push_back([&](QDialog& dialog) {
            auto& multi = static_cast<frmKQ_Multi&>(dialog);
            f.desktop.handlers.push_back([&](QDialog& svDialog) {
                auto& sv = static_cast<frmKQ_MultiSV&>(svDialog);
                if (window == int(Window::MultiSvRead)) {
                    fallSilent();
                    awaitTold([&] { return sv.lblWait->text(); });
                    sv.btnCancel->click();
                    return;
                }
                QVERIFY(f.runUntil([&] { return sv.btnOK->isEnabled(); }));
                fallSilent();
                Type(sv.txtSV1, "77");
                sv.btnOK->click();
            });
            emit multi.sprdMon->cellClicked(McSv, 3);
            if (window == int(Window::MultiSvWrite))
                awaitTold(statusText);
            multi.btnClose->click();
        });
        f.window->mOnlineMonitoring_Click();
        break;
    }

    QCOMPARE(shown, told);
    QCOMPARE(requests.size(), 3);
    QCOMPARE(requests, QStringList(3, requests.first()));
    QVERIFY2(requests.first().contains(write ? "DWR" : "DRR"), qPrintable(requests.first()));
    const QSet<int> others = silent == 1 ? QSet<int>{3, 5} : QSet<int>{1, 5};
    QVERIFY(askedAfterwards.contains(others));

    // The meter answers again: nothing it was not confirmed of reaches it.
    f.sim.setFault(silent, sim::Fault::None);
    const qint64 backAtMs = f.clock.steadyMs();
    const qsizetype back = f.frames.size();
    for (int i = 0; i < 12; ++i)
        f.exchange();
    QCOMPARE(f.requestsTo(silent, back).filter("DWR"), QStringList());
    QCOMPARE(f.sim.reg(silent, 301), qint16(100));

    // Records: the silent meter none after its first period of silence; the others only values read
    // within one polling round.
    const qint64 liveMs = f.window->meters().liveWindowMs();
    QVERIFY(liveMs > 0);
    for (const auto& [at, value] : f.records(silent)) {
        // A late tick makes a missed period up with the values of its own time, so the records of the
        // last second or two before the meter is back may carry values read after it.
        if (at > silentSinceMs + 1000 && at < backAtMs - 2000)
            QFAIL(qPrintable(
                QString("a record of the silent meter %1 ms after it fell silent").arg(at - silentSinceMs)));
    }
    for (int station : others) {
        QVERIFY(f.records(station).size() > 20);
        QCOMPARE(f.staleRecord(station, liveMs), QString());
    }
}

void TestMeterFallsSilent::portCloseTellsOfTheWriteItCutShort_data() {
    QTest::addColumn<int>("tries"); // how often the write went out before the port closed
    QTest::addColumn<bool>("lost"); // the device failed instead of Port Close
    QTest::addColumn<QString>("told");
    QTest::newRow("not yet sent") << 0 << false << "The write to meter 1 was not sent: the port was closed.";
    QTest::newRow("waiting for its first reply") << 1 << false << "The write to meter 1 was not confirmed.";
    QTest::newRow("in its second try") << 2 << false << "The write to meter 1 was not confirmed.";
    QTest::newRow("port lost at its second try")
        << 1 << true
        << "The write to meter 1 was not confirmed. The port failed and was closed: Input/output error";
}

// Change SV on meter 1, which has stopped answering; OK closes the dialog, and Port Close (or a lost
// device) comes while the write waits: once the port is closed the status bar says what became of it.
void TestMeterFallsSilent::portCloseTellsOfTheWriteItCutShort() {
    QFETCH(int, tries);
    QFETCH(bool, lost);
    QFETCH(QString, told);
    WindowFixture f("No");
    f.goOnline();
    for (int i = 0; i < 10; ++i)
        f.step();
    f.desktop.handlers.push_back([&](QDialog& dialog) {
        auto& sv = static_cast<frmKQ_MainSV&>(dialog);
        for (int i = 0; i < 40 && !sv.btnOK->isEnabled(); ++i)
            f.step();
        QVERIFY(sv.btnOK->isEnabled());
        f.sim.setFault(1, sim::Fault::Silent);
        Type(sv.txtSV1, "77");
        sv.btnOK->click();
    });
    f.window->btnSV_Click();
    const qsizetype before = f.sent.size();
    for (int i = 0; i < tries; ++i) {
        if (i > 0)
            f.engine().tmrRecvErr_Timer();
        f.engine().tmrSend_Timer();
    }
    QStringList writes;
    for (const QByteArray& frame : f.sent.mid(before))
        writes << FrameBody(kProtocolPcLinkSum, frame);
    QCOMPARE(writes, QStringList(tries, "01DWR,04,0300,0001,0301,0302,0302,03E8,0303,01F4"));

    if (lost) {
        f.port.failWrites("Input/output error");
        f.engine().tmrRecvErr_Timer();
        f.engine().tmrSend_Timer(); // the next try finds the device gone
    } else {
        f.window->mSetPortOpen_Click();
        f.engine().tmrSend_Timer(); // the engine's next turn completes the close
    }
    QVERIFY(!f.port.isOpen());
    QCOMPARE(f.window->StatusBar1[4]->text(), told);
}

void TestMeterFallsSilent::lostValueBlockStopsTheRecords_data() {
    QTest::addColumn<int>("protocol");
    QTest::newRow("rtu") << int(sim::Protocol::ModbusRtu);
    QTest::newRow("ascii") << int(sim::Protocol::ModbusAscii);
}

// Every read of meter 3's values (registers 1 to 18) is lost on the line while its input registers
// still answer: its records stop once the values read last are a polling round old, and meter 1 is
// recorded on.
void TestMeterFallsSilent::lostValueBlockStopsTheRecords() {
    QFETCH(int, protocol);
    SilentLine f{sim::Protocol(protocol)};
    const QString name = sim::ProtocolText(sim::Protocol(protocol));
    f.runForMs(30000);
    const qint64 lostAtMs = f.clock.steadyMs();
    int lost = 0;
    f.port.setPeer([&](const QByteArray& bytes) {
        f.sent.append(bytes);
        if (FrameBody(name, bytes) == "030300010012") {
            ++lost;
            return QByteArray();
        }
        return f.sim.answer(bytes);
    });
    const int inputReadsBefore = f.sim.requestCount(3);
    f.runForMs(90000);
    QVERIFY(lost > 6);
    QVERIFY(f.sim.requestCount(3) > inputReadsBefore + 3);

    const qint64 liveMs = f.window->meters().liveWindowMs();
    QVERIFY(liveMs > 0 && liveMs < 60000);
    QCOMPARE(f.staleRecord(3, liveMs), QString());
    QCOMPARE(f.staleRecord(1, liveMs), QString());
    const auto recordedAfter = [&](int station, qint64 fromMs) {
        int count = 0;
        for (const auto& record : f.records(station))
            count += record.first > fromMs;
        return count;
    };
    QVERIFY(recordedAfter(3, lostAtMs - 10000) > 0);
    QCOMPARE(recordedAfter(3, lostAtMs + liveMs + 1000), 0);
    QVERIFY(recordedAfter(1, lostAtMs + liveMs + 1000) > 20);
}

void TestMeterFallsSilent::writeMessageStaysUntilNewsOfItsMeter_data() {
    QTest::addColumn<int>("newer"); // the station (and status grid row) whose read is given up next; 0: none
    QTest::addColumn<QString>("shown");  // the status bar then
    QTest::addColumn<QString>("closed"); // and after Port Close
    const QString write = "The write to meter 1 was not confirmed.";
    QTest::newRow("nothing newer") << 0 << write << write;
    QTest::newRow("news of another meter") << 3 << write + " Meter [3] ==> Communication Error." << write;
    QTest::newRow("news of the meter written to") << 1 << "Meter [1] ==> Communication Error."
                                                  << "";
}

// AT on meter 1, which has stopped answering: after its third time-out the status bar says the write
// was not confirmed, and goes on saying so through Port Close, until a newer message about meter 1 or
// the next Port Open.
void TestMeterFallsSilent::writeMessageStaysUntilNewsOfItsMeter() {
    QFETCH(int, newer);
    QFETCH(QString, shown);
    QFETCH(QString, closed);
    WindowFixture f("No");
    f.goOnline();
    for (int i = 0; i < 10; ++i)
        f.step();
    const auto status = [&] { return f.window->StatusBar1[4]->text(); };
    const auto runUntilShown = [&](const QString& text) {
        for (int i = 0; i < 40 && status() != text; ++i)
            f.step();
        return status() == text;
    };
    f.sim.setFault(1, sim::Fault::Silent);
    f.window->btnAT_Click();
    QVERIFY(runUntilShown("The write to meter 1 was not confirmed."));
    if (newer != 0) {
        f.sim.setFault(newer, sim::Fault::Silent);
        emit f.window->sprdStatusView->cellClicked(0, newer);
        QVERIFY(runUntilShown(shown));
    }
    for (int i = 0; i < 6; ++i)
        f.step();
    QCOMPARE(status(), shown);

    f.window->mSetPortOpen_Click();
    f.engine().tmrSend_Timer(); // the engine's next turn completes the close
    QVERIFY(!f.port.isOpen());
    QCOMPARE(status(), closed);
    f.window->mSetPortOpen_Click();
    QCOMPARE(status(), QString("Connection checking ..."));
}

void TestMeterFallsSilent::closeNamesEveryWriteItCutShort_data() {
    QTest::addColumn<bool>("lost"); // the device went away instead of Port Close
    QTest::addColumn<QString>("told");
    const QString writes =
        "The write to meter 3 was not confirmed. The write to meter 1 was not sent: the port was closed.";
    QTest::newRow("Port Close") << false << writes;
    QTest::newRow("port lost") << true << writes + " The port failed and was closed: Input/output error";
}

// Multi Control: AT on meter 3, which has stopped answering, then AT on meter 1, and the window is
// closed. The port closes during meter 3's tries: the status bar names both writes, and meter 1's
// never goes out.
void TestMeterFallsSilent::closeNamesEveryWriteItCutShort() {
    QFETCH(bool, lost);
    QFETCH(QString, told);
    WindowFixture f("No");
    f.goOnline();
    for (int i = 0; i < 10; ++i)
        f.step();
    f.desktop.handlers.push_back([&](QDialog& dialog) {
        auto& multi = static_cast<frmKQ_Multi&>(dialog);
        f.sim.setFault(3, sim::Fault::Silent);
        emit multi.sprdMon->buttonClicked(McAt, 3);
        emit multi.sprdMon->buttonClicked(McAt, 1);
        f.step();
        multi.btnClose->click();
    });
    f.window->mOnlineMonitoring_Click();
    QVERIFY(FrameBody(kProtocolPcLinkSum, f.sent.last()).startsWith("03DWR"));
    const qsizetype closing = f.sent.size();

    if (lost) {
        f.port.vanish("Input/output error");
    } else {
        f.window->mSetPortOpen_Click();
        f.engine().tmrSend_Timer();
    }
    QVERIFY(!f.port.isOpen());
    QCOMPARE(f.window->StatusBar1[4]->text(), told);
    QCOMPARE(f.sent.size(), closing);
    QCOMPARE(f.sim.reg(1, 306), qint16(0));
}

QTEST_MAIN(TestMeterFallsSilent)
#include "tst_meter_falls_silent.moc"
