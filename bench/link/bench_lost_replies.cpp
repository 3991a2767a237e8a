// What lost replies cost the monitor: the engine on an in-memory 9600 baud line (a manual clock moved as
// the line and the engine's timers would move it) with three simulated PC-LINK meters, every second
// reply lost on the line and the parameter map refreshed on meter 1 every 15 s. Prints the readings a
// minute and the monitor reads given up, then four runs of two writes to one register (auto-tuning
// stopped, then started) with every second write reply lost, the first tries among them: how many
// ended "not confirmed".
#include "monitor/core/presentation/main_grids.h"
#include "monitor/link/polling_engine.h"
#include "monitor/link/request_builders.h"
#include "monitor/link/request_codes.h"
#include "tests/support/fake_serial_port.h"
#include "tests/support/paced_line.h"
#include "tests/support/protocol_names.h"
#include "tools/metersim/meter_simulator.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>
#include <optional>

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

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    MonitorWithLostReplies();
    WritesWithLostFirstTries();
    return 0;
}
