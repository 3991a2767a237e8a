// The monitor as an operator leaves it running: Port Open at start, and once the connection pass has
// found the answering meters, Start Graph and Save Start. It runs until it is killed; run_cpu_bench.sh
// measures it from outside. Prints "online" on the first line of its output when polling has begun.
// With --screen-reader, accessibility is on from the start and, once the Communication Data View is
// full, every cell of the window's tables is read as a screen reader's review reads them; "read N
// cells" is printed then.
#include "common/grid_view.h"
#include "monitor/core/presentation/comm_log.h"
#include "monitor/main/frm_kq_main.h"
#include "monitor/main/run_monitor.h"
#include "monitor/main/trend_panel.h"
#include "tests/support/screen_reader.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

// Reads every cell of the window's tables once its log is full.
void ReadEveryCellWhenTheLogIsFull(kq::frmKQ_Main& window) {
    auto* wait = new QTimer(&window);
    QObject::connect(wait, &QTimer::timeout, &window, [&window, wait] {
        if (window.sprdCommDView->grid()->maxRows() < kq::kCommLogMaxRows)
            return;
        wait->stop();
        const int cells = screen_reader::ReadTableCells(&window);
        std::printf("read %d cells\n", cells);
        std::fflush(stdout);
    });
    wait->start(500);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const bool screenReader = argc > 1 && std::strcmp(argv[1], "--screen-reader") == 0;
    if (screenReader && !screen_reader::SwitchOn()) {
        std::fprintf(stderr, "no accessibility on this platform\n");
        return 1;
    }
    return kq::RunMonitor(app, [screenReader](kq::frmKQ_Main& window) {
        QObject::connect(&window.engine(), &kq::PollingEngine::onlineStateChanged, &window,
                         [&window, screenReader](bool online) {
                             if (!online)
                                 return;
                             window.trend->btnStart->click();
                             window.btnDSave_Start->click();
                             std::printf("online\n");
                             std::fflush(stdout);
                             if (screenReader) {
                                 window.picComm->show();
                                 ReadEveryCellWhenTheLogIsFull(window);
                             }
                         });
        QTimer::singleShot(0, &window, [&window] { window.mSetPortOpen_Click(); });
    });
}
