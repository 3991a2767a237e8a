// One refresh pass of Multi Monitoring with 99 meters in use, every PV, SV, OUT1 and OUT2 changed since
// the pass before: the pass alone, and the pass with the repaint of the shown window. Prints CPU time
// per refresh in microseconds.
#include "common/desktop_seam.h"
#include "monitor/core/forms/window_context.h"
#include "monitor/core/presentation/main_grids.h"
#include "monitor/link/polling_engine.h"
#include "monitor/link/request_codes.h"
#include "monitor/multi/multi_monit_dialog.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

namespace {

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// What the engine leaves after a monitor cycle: new values for every meter.
void ChangeAllValues(kq::MeterModel& meters, int round) {
    for (int row = 1; row <= meters.meterCount(); ++row) {
        const int base = (round * 7 + row) % 2000;
        kq::MeterOutcome read;
        read.meter = row - 1;
        read.code = kq::ReqMonitor;
        read.registers = {610, 611, 614, 1, 2, 6, 7};
        read.values = {2, 0, 0, base, base + 3, base % 1000, 999 - base % 1000};
        meters.take(read);
        meters.noteOutcome(row - 1, round % 2 ? kq::MeterOutcome::Good : kq::MeterOutcome::Ng);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QTemporaryDir folder;
    kq::KqState state;
    kq::MeterModel meters;
    kq::MainGrids grids;
    QVector<int> stations;
    for (int station = 1; station <= 99; ++station)
        stations << station;
    meters.setMeters(stations);
    grids.buildMeterRows(stations);
    kq::PollingEngine engine(state);
    kq::FeedMainGrids(engine, state, meters, grids);
    kq::QtDesktop desktop;
    const kq::WindowContext context{state, meters, grids, engine, desktop, folder.path()};
    kq::frmKQ_MultiMonit window(context);

    constexpr int kRounds = 200;
    double passOnly = 0;
    for (int round = 0; round < kRounds; ++round) {
        ChangeAllValues(meters, round);
        const double start = CpuSeconds();
        window.tmrRefresh_Timer();
        passOnly += CpuSeconds() - start;
    }

    window.show();
    app.processEvents();
    double withRepaint = 0;
    for (int round = 0; round < kRounds; ++round) {
        ChangeAllValues(meters, round + 1);
        const double start = CpuSeconds();
        window.tmrRefresh_Timer();
        window.sprdList->viewport()->repaint();
        app.processEvents();
        withRepaint += CpuSeconds() - start;
    }
    window.tmrRefresh.stop();
    std::printf("Multi Monitoring, 99 meters, all values changing (%d refreshes)\n", kRounds);
    std::printf("  refresh pass:               %8.1f us CPU per refresh\n", passOnly / kRounds * 1e6);
    std::printf("  refresh pass and repaint:   %8.1f us CPU per refresh\n", withRepaint / kRounds * 1e6);
    return 0;
}
