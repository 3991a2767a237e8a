// One refresh pass of Multi Monitoring with 99 meters in use, every PV, SV, OUT1 and OUT2 changed since
// the pass before: the pass alone, and the pass with the repaint of the shown window. Prints CPU time
// per refresh in microseconds.
#include "common/desktop_seam.h"
#include "monitor/core/forms/window_context.h"
#include "monitor/link/polling_engine.h"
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

// What the engine leaves after a monitor cycle: new values in every meter's row.
void ChangeAllValues(kq::MainGrids& grids, int round) {
    for (int row = 1; row <= grids.sprdMon.maxRows(); ++row) {
        const int base = (round * 7 + row) % 2000;
        grids.sprdMon.setRowTexts(row, kq::MonInp,
                                  {"2", "0", "0", QString::number(base), QString::number(base + 3)});
        grids.sprdMon.setText(row, kq::MonCh1Out, QString::number(base % 1000));
        grids.sprdMon.setText(row, kq::MonCh2Out, QString::number(999 - base % 1000));
        grids.sprdStatus.setText(row, kq::StatusSts, round % 2 ? "OK" : "NG");
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QTemporaryDir folder;
    kq::KqState state;
    kq::MainGrids grids;
    QVector<int> stations;
    for (int station = 1; station <= 99; ++station)
        stations << station;
    grids.buildMeterRows(stations);
    kq::PollingEngine engine(state, grids);
    kq::QtDesktop desktop;
    const kq::WindowContext context{state, grids, engine, desktop, folder.path()};
    kq::frmKQ_MultiMonit window(context);

    constexpr int kRounds = 200;
    double passOnly = 0;
    for (int round = 0; round < kRounds; ++round) {
        ChangeAllValues(grids, round);
        const double start = CpuSeconds();
        window.tmrRefresh_Timer();
        passOnly += CpuSeconds() - start;
    }

    window.show();
    app.processEvents();
    double withRepaint = 0;
    for (int round = 0; round < kRounds; ++round) {
        ChangeAllValues(grids, round + 1);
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
