// One refresh of Multi Control with 99 meters in use, every value and lamp changing from one refresh
// to the next: the CPU time of the refresh pass alone, and of the pass with the repaint of its
// on-screen grid. Prints the median and the worst of each over the runs.
#include "bench/thread_cpu.h"
#include "common/desktop_seam.h"
#include "monitor/core/presentation/main_grids.h"
#include "monitor/link/polling_engine.h"
#include "monitor/link/request_codes.h"
#include "monitor/multi/multi_control_dialog.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kMeters = 99;
constexpr int kRuns = 200;

// Every meter answers; run `run` gives each of its cells another value than run - 1.
void FillMainGrids(kq::MeterModel& meters, int run) {
    for (int row = 1; row <= kMeters; ++row) {
        const int v = run * 7 + row;
        const QStringList cells{QString::number(1 + run % 2),
                                "0",
                                "1",
                                QString::number(v),
                                QString::number(v + 1),
                                "0",
                                "0",
                                "0",
                                "1",
                                QString::number(run % 2 ? 3 : 0),
                                QString::number(run % 2 ? 271 : 0),
                                QString::number(run % 2 ? 16384 : 0),
                                "OK",
                                QString::number(2 + run % 2),
                                "9999",
                                "-1999",
                                "100",
                                "0",
                                QString::number(run % 2 ? 505 : 0),
                                QString::number(run % 2 ? 0 : 12)};
        // The PC-LINK monitor read that gives these cells: columns 1..12 and 14..20 in its order.
        kq::MeterOutcome read;
        read.meter = row - 1;
        read.code = kq::ReqMonitor;
        read.registers = {610, 611, 614, 1, 2, 3, 4, 5, 8, 9, 17, 18, 300, 612, 613, 615, 616, 6, 7};
        for (int k = 0; k < cells.size(); ++k) {
            if (k != kq::MonComSts - 1)
                read.values.append(cells[k].toInt());
        }
        meters.take(read);
    }
}

void Report(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-28s median %.3f ms CPU, worst %.3f ms CPU (%d refreshes)\n", what, ms[ms.size() / 2],
                ms.back(), int(ms.size()));
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    kq::KqState state;
    kq::MeterModel meters;
    kq::MainGrids grids;
    for (int station = 1; station <= kMeters; ++station)
        state.gMeterNo.append(station);
    state.gMeterLast = kMeters - 1;
    meters.setMeters(state.gMeterNo);
    grids.buildMeterRows(state.gMeterNo);
    kq::PollingEngine engine(state);
    kq::FeedMainGrids(engine, state, meters, grids);
    kq::QtDesktop desktop;
    const kq::WindowContext context{state, meters, grids, engine, desktop, QString()};

    kq::frmKQ_Multi window(context);
    window.tmrRefresh.stop();
    window.show();
    QApplication::processEvents();

    std::vector<double> pass, withRepaint;
    for (int run = 0; run < kRuns; ++run) {
        FillMainGrids(meters, run);
        const double start = ThreadCpuMs();
        window.tmrRefresh_Timer();
        const double refreshed = ThreadCpuMs();
        window.sprdMon->viewport()->repaint();
        const double painted = ThreadCpuMs();
        pass.push_back(refreshed - start);
        withRepaint.push_back(painted - start);
        window.tmrRefresh.stop();
    }
    Report("refresh pass", pass);
    Report("refresh pass with repaint", withRepaint);
    return 0;
}
