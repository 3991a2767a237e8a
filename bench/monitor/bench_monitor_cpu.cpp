// The monitor as an operator leaves it running: Port Open at start, and once the connection pass has
// found the answering meters, Start Graph and Save Start. It runs until it is killed; run_cpu_bench.sh
// measures it from outside. Prints "online" on the first line of its output when polling has begun.
#include "monitor/main/frm_kq_main.h"
#include "monitor/main/run_monitor.h"
#include "monitor/main/trend_panel.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    return kq::RunMonitor(app, [](kq::frmKQ_Main& window) {
        QObject::connect(&window.engine(), &kq::PollingEngine::onlineStateChanged, &window,
                         [&window](bool online) {
                             if (!online)
                                 return;
                             window.trend->btnStart->click();
                             window.btnDSave_Start->click();
                             std::printf("online\n");
                             std::fflush(stdout);
                         });
        QTimer::singleShot(0, &window, [&window] { window.mSetPortOpen_Click(); });
    });
}
