// CPU cost of the polling engine: one exchange (build, send to the in-memory port, collect, judge,
// parse, update the grids) and one monitor cycle over 99 meters, per protocol. The meters' replies
// are made once and then replayed, so the simulator's own cost is not measured.
#include "bench/thread_cpu.h"
#include "monitor/core/presentation/main_grids.h"
#include "monitor/link/polling_engine.h"
#include "monitor/link/protocols/protocol_list.h"
#include "monitor/link/request_chains.h"
#include "monitor/link/request_codes.h"
#include "tests/support/fake_serial_port.h"
#include "tests/support/protocol_names.h"
#include "tools/metersim/meter_simulator.h"

#include <QCoreApplication>
#include <QHash>

#include <cstdio>

namespace {

struct Line {
    kq::FakeSerialPort port;
    kq::KqState state;
    kq::MeterModel meters;
    kq::MainGrids grids;
    kq::sim::MeterSimulator sim;
    QHash<QByteArray, QByteArray> replies;
    std::unique_ptr<kq::PollingEngine> engine;

    explicit Line(const QString& protocol) : sim(*kq::sim::ProtocolFromText(protocol)) {
        state.gComm = &port;
        state.commSettings.protocol = protocol;
        for (int station = 1; station <= 99; ++station) {
            state.gMeterNo << station;
            state.gMeterName << QString();
            sim.addStation(station);
        }
        state.gMeterLast = 98;
        meters.setMeters(state.gMeterNo);
        grids.buildMeterRows(state.gMeterNo);
        port.setPeer([this](const QByteArray& request) {
            auto it = replies.find(request);
            if (it == replies.end())
                it = replies.insert(request, sim.answer(request));
            return it.value();
        });
        engine = std::make_unique<kq::PollingEngine>(state);
        kq::FeedMainGrids(*engine, state, meters, grids);
    }

    void exchange() {
        engine->tmrSend_Timer();
        port.deliverPending();
        engine->ReceiveWaitOver();
    }
};

void Measure(const QString& protocol, int cycles, bool report) {
    Line line(protocol);
    line.engine->PortOpen();
    while (line.engine->currentCode() != kq::ReqMonitor || !line.engine->requests().isEmpty())
        line.exchange();
    // Every meter's monitor read takes one exchange per frame of its chain.
    const int perCycle = kq::ChainLength(kq::ReqMonitor, *kq::ProtocolOf(line.state)) * 99;
    for (int i = 0; i < 10 * perCycle; ++i) // fill the reply cache and warm up
        line.exchange();

    const double start = ThreadCpuMs();
    for (int i = 0; i < cycles * perCycle; ++i)
        line.exchange();
    const double ns = (ThreadCpuMs() - start) * 1e6;
    if (!report)
        return;
    std::printf("%-13s %8.2f us per exchange %9.1f us per monitor cycle of 99 meters (%d exchanges)\n",
                qPrintable(protocol), ns / (cycles * perCycle) / 1000.0, ns / cycles / 1000.0, perCycle);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // Optional: the number of monitor cycles to measure, then the protocols to measure.
    const QStringList args = app.arguments().mid(1);
    const int cycles = args.isEmpty() ? 50 : qMax(1, args[0].toInt());
    QStringList protocols = args.mid(1);
    if (protocols.isEmpty())
        protocols = {kq::kProtocolPcLinkStd, kq::kProtocolPcLinkSum, kq::kProtocolModbusRtu,
                     kq::kProtocolModbusAscii};
    // The first pass only warms the processor and the allocator up.
    for (bool report : {false, true}) {
        for (const QString& protocol : protocols)
            Measure(protocol, cycles, report);
    }
    return 0;
}
