// Starts the monitor as an operator would, opens the port, starts the trend and the recording, and
// saves a picture of the window after the meters have been polled for a while.
#include "monitor/main/frm_kq_main.h"
#include "monitor/main/run_monitor.h"
#include "monitor/main/trend_panel.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: kq_screenshot OUT.png\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    return kq::RunMonitor(app, [out](kq::frmKQ_Main& window) {
        QTimer::singleShot(500, &window, [&window] { window.mSetPortOpen_Click(); });
        // Meter 4 is silent: the connection pass takes about three seconds for it.
        QTimer::singleShot(6000, &window, [&window] {
            window.trend->btnStart->click();
            window.btnDSave_Start->click();
        });
        QTimer::singleShot(24000, &window, [&window, out] {
            const bool saved = window.grab().save(out, "PNG");
            QCoreApplication::exit(saved ? 0 : 1);
        });
    });
}
