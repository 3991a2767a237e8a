// What lost replies cost the monitor: the engine on an in-memory 9600 baud line (a manual clock moved as
// the line and the engine's timers would move it) with three simulated PC-LINK meters, every second
// reply lost on the line and the parameter map refreshed on meter 1 every 15 s. Prints the readings a
// minute and the monitor reads given up, then four runs of two writes to one register (auto-tuning
// stopped, then started) with every second write reply lost, the first tries among them: how many
// ended "not confirmed". Last, the same two writes to a meter answering 1.2 s late (just past the
// time-out), at eight points of the monitor cycle, once with every try of the start lost and once with
// nothing lost: writes confirmed that the meter never took, and writes reported not confirmed that it
// took.
#include "monitor/core/presentation/main_grids.h"
#include "monitor/link/polling_engine.h"
#include "monitor/link/request_builders.h"
#include "monitor/link/request_codes.h"
#include "tests/support/fake_serial_port.h"
#include "tests/support/paced_line.h"
#include "tests/support/protocol_names.h"
#include "tests/support/timed_line.h"
#include "tools/metersim/meter_simulator.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

namespace {

constexpr qint64 kRunMs = 140'000;
constexpr qint64 kRefreshMs = 15'000;

struct Line {
    kq::FakeSerialPort port;
    kq::KqState state;
    kq::MeterModel meters;
    kq::MainGrids grids;
    kq::sim::MeterSimulator sim{kq::sim::Protocol::PcLinkStd};
    kq::ManualClock clock{QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC)};
    std::unique_ptr<kq::PollingEngine> engine;
    std::optional<PacedLine> paced;
    int replies = 0;
    bool loseEverySecond = true;
    bool loseEverySecondWrite = false; // the first try of each write lost, then every second one
    int writes = 0;

    Line() {
        state.gComm = &port;
        state.commSettings.protocol = kq::kProtocolPcLinkStd;
        state.gMeterNo = {1, 2, 3};
        state.gMeterName = QStringList(3, QString());
        state.gMeterLast = 2;
        meters.setMeters(state.gMeterNo);
        grids.buildMeterRows(state.gMeterNo);
        for (int station : {1, 2, 3})
            sim.addStation(station);
        port.setPeer([this](const QByteArray& request) {
            const QByteArray reply = sim.answer(request);
            if (loseEverySecondWrite && request.contains("DWR"))
                return ++writes % 2 == 1 ? QByteArray() : reply;
            return loseEverySecond && ++replies % 2 == 0 ? QByteArray() : reply;
        });
        engine = std::make_unique<kq::PollingEngine>(state);
        kq::FeedMainGrids(*engine, state, meters, grids);
        paced.emplace(*engine, port, clock);
    }

    qint64 now() const { return clock.steadyMs(); }
};

void MonitorWithLostReplies() {
    Line line;
    int readings[3] = {};
    int failuresInARow[3] = {};
    int givenUp = 0;
    QObject::connect(
        line.engine.get(), &kq::PollingEngine::meterOutcome, [&](const kq::MeterOutcome& outcome) {
            if (outcome.code != kq::ReqMonitor)
                return;
            if (outcome.kind == kq::MeterOutcome::Good) {
                ++readings[outcome.meter];
                failuresInARow[outcome.meter] = 0;
            } else if (++failuresInARow[outcome.meter] == kq::PollingEngine::kFailuresBeforeGivingUp) {
                ++givenUp;
                failuresInARow[outcome.meter] = 0;
            }
        });
    line.engine->PortOpen();
    const qint64 start = line.now();
    qint64 nextRefresh = start + kRefreshMs;
    while (line.now() - start < kRunMs && line.engine->tmrSend.isActive()) {
        if (line.now() >= nextRefresh) {
            line.engine->post(kq::PlainRequest(kq::ReqReadParams, 0));
            nextRefresh += kRefreshMs;
        }
        line.paced->step();
    }
    const double minutes = double(kRunMs) / 60'000.0;
    std::printf("every second reply lost, map refresh every 15 s on meter 1, %lld s at 9600 baud:\n",
                static_cast<long long>(kRunMs / 1000));
    std::printf("  readings a minute: meter 1 %.1f, meter 2 %.1f, meter 3 %.1f\n", readings[0] / minutes,
                readings[1] / minutes, readings[2] / minutes);
    std::printf("  monitor reads given up: %d\n", givenUp);
}

void WritesWithLostFirstTries() {
    int unconfirmed = 0;
    int runs = 0;
    for (int run = 1; run <= 4; ++run) {
        Line line;
        line.loseEverySecond = false;
        QObject::connect(line.engine.get(), &kq::PollingEngine::statusMessage, [&](const QString& text) {
            if (text == kq::UnconfirmedWriteText(1))
                ++unconfirmed;
        });
        line.engine->PortOpen();
        // Each run posts the writes at another point of the monitor cycle.
        for (int i = 0; i < 10 + run || line.engine->currentCode() != kq::ReqMonitor; ++i)
            line.paced->step();
        line.loseEverySecondWrite = true;
        line.engine->post(kq::BlockWrite(kq::ReqWriteAt, {0}, 0));
        line.engine->post(kq::BlockWrite(kq::ReqWriteAt, {4}, 0));
        for (int i = 0; i < 12; ++i)
            line.paced->step();
        ++runs;
        std::printf("  run %d: register 306 of meter 1 holds %d\n", run, int(line.sim.reg(1, 306)));
    }
    std::printf("two writes to register 306 whose first tries were lost: \"not confirmed\" %d of %d runs\n",
                unconfirmed, runs);
}

// Meter 1 of three answers 1.2 s late from the writes on; the stop's tries reach it, and the start's
// are lost when `startLost`. Returns {confirmed but never taken, not confirmed but taken}.
std::pair<int, int> WritesToALateMeter(qint64 phaseMs, bool startLost) {
    Line line;
    line.loseEverySecond = false;
    TimedLine timed(*line.engine, line.port, line.clock,
                    [&line](const QByteArray& request) { return line.sim.answer(request); });
    bool givenUp[3] = {};
    QObject::connect(line.engine.get(), &kq::PollingEngine::requestGivenUp,
                     [&](int waiter, int, bool write) { givenUp[waiter] = write; });
    line.engine->PortOpen();
    timed.runFor(4000 + phaseMs);
    line.sim.setReg(1, 306, 4);
    timed.setAnswerAfter([&](const QByteArray& request) -> std::optional<qint64> {
        if (request.mid(1, 2) != "01")
            return 5;
        if (startLost && request.contains("DWR") && request.contains("0004"))
            return std::nullopt;
        return 1200;
    });
    kq::PostedRequest stop = kq::BlockWrite(kq::ReqWriteAt, {0}, 0);
    stop.waiter = 1;
    kq::PostedRequest start = kq::BlockWrite(kq::ReqWriteAt, {4}, 0);
    start.waiter = 2;
    line.engine->post(stop);
    line.engine->post(start);
    timed.runFor(15000);
    // The stop always reaches the meter; the start only when it is not lost.
    const int confirmedNeverTaken = startLost && !givenUp[2] ? 1 : 0;
    const int notConfirmedTaken = (givenUp[1] ? 1 : 0) + (!startLost && givenUp[2] ? 1 : 0);
    return {confirmedNeverTaken, notConfirmedTaken};
}

void WritesToALateMeter() {
    for (const bool startLost : {true, false}) {
        int confirmedNeverTaken = 0;
        int notConfirmedTaken = 0;
        int writes = 0;
        for (qint64 phase = 0; phase < 800; phase += 100) {
            const auto [confirmed, notConfirmed] = WritesToALateMeter(phase, startLost);
            confirmedNeverTaken += confirmed;
            notConfirmedTaken += notConfirmed;
            writes += 2;
        }
        std::printf("meter 1 late by 1.2 s, auto-tuning stopped then started%s, %d writes:\n",
                    startLost ? ", every try of the start lost" : "", writes);
        std::printf("  confirmed, never taken by the meter: %d\n", confirmedNeverTaken);
        std::printf("  not confirmed, taken by the meter: %d\n", notConfirmedTaken);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    MonitorWithLostReplies();
    WritesWithLostFirstTries();
    WritesToALateMeter();
    return 0;
}
