// Starts the monitor as an operator would, opens the port, starts the trend and the recording, and
// saves a picture of the window after the meters have been polled for a while; given a second file,
// it then opens the parameter map and saves a picture of it once the parameters have been read.
#include "monitor/main/frm_kq_main.h"
#include "monitor/main/run_monitor.h"
#include "monitor/main/trend_panel.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

// The map is modal: its picture is taken from inside its own event loop.
void SaveParameterMap(kq::frmKQ_Main& window, const QString& out) {
    QTimer::singleShot(5000, &window, [out] {
        QWidget* map = QApplication::activeModalWidget();
        const bool saved = map && map->grab().save(out, "PNG");
        QCoreApplication::exit(saved ? 0 : 1);
    });
    window.mOnlinePrmt_Click();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: kq_screenshot OUT.png [MAP_OUT.png]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString mapOut = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    return kq::RunMonitor(app, [out, mapOut](kq::frmKQ_Main& window) {
        QTimer::singleShot(500, &window, [&window] { window.mSetPortOpen_Click(); });
        // Meter 4 is silent: the connection pass takes about three seconds for it.
        QTimer::singleShot(6000, &window, [&window] {
            window.trend->btnStart->click();
            window.btnDSave_Start->click();
        });
        QTimer::singleShot(24000, &window, [&window, out, mapOut] {
            if (!window.grab().save(out, "PNG")) {
                QCoreApplication::exit(1);
                return;
            }
            if (mapOut.isEmpty())
                QCoreApplication::exit(0);
            else
                SaveParameterMap(window, mapOut);
        });
    });
}
