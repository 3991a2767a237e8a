// Starts the monitor as an operator would, opens the port, starts the trend and the recording, and
// saves a picture of the window after the meters have been polled for a while; given more files, it
// then opens the parameter map, Multi Control and Multi Monitoring in turn and saves a picture of each
// once it has shown the meters' values.
#include "common/grid_view.h"
#include "monitor/main/frm_kq_main.h"
#include "monitor/main/run_monitor.h"
#include "monitor/main/trend_panel.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

// Saves a picture of `window` as it stands: the events at hand handled first (a chart's queued
// redraw), then the changes its grids hold back until their next refresh shown, since a view that
// holds them paints nothing into a picture.
bool SavePainted(QWidget* window, const QString& out) {
    QCoreApplication::processEvents();
    for (kq::GridView* view : window->findChildren<kq::GridView*>())
        view->showHeldChanges();
    return window->grab().save(out, "PNG");
}

// A modal window to open and the file for its picture.
struct ModalShot {
    void (kq::frmKQ_Main::*open)();
    QString out;
};

// The windows are modal: each picture is taken from inside the window's own event loop, which is then
// closed before the next window opens.
void SaveModalShots(kq::frmKQ_Main& window, QList<ModalShot> shots) {
    if (shots.isEmpty()) {
        QCoreApplication::exit(0);
        return;
    }
    const ModalShot shot = shots.takeFirst();
    QTimer::singleShot(5000, &window, [&window, shot, shots] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !SavePainted(modal, shot.out)) {
            QCoreApplication::exit(1);
            return;
        }
        modal->close();
        QTimer::singleShot(0, &window, [&window, shots] { SaveModalShots(window, shots); });
    });
    (window.*shot.open)();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: kq_screenshot OUT.png [MAP_OUT.png [MULTI_OUT.png [MONIT_OUT.png]]]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QList<ModalShot> shots;
    const QList<void (kq::frmKQ_Main::*)()> opens{&kq::frmKQ_Main::mOnlinePrmt_Click,
                                                  &kq::frmKQ_Main::mOnlineMonitoring_Click,
                                                  &kq::frmKQ_Main::mOnlineMonitoring2_Click};
    for (int k = 2; k < argc && k - 2 < opens.size(); ++k)
        shots.append({opens[k - 2], QString::fromLocal8Bit(argv[k])});
    return kq::RunMonitor(app, [out, shots](kq::frmKQ_Main& window) {
        QTimer::singleShot(500, &window, [&window] { window.mSetPortOpen_Click(); });
        // Meter 4 is silent: the connection pass takes about three seconds for it.
        QTimer::singleShot(6000, &window, [&window] {
            window.trend->btnStart->click();
            window.btnDSave_Start->click();
        });
        QTimer::singleShot(24000, &window, [&window, out, shots] {
            if (!SavePainted(&window, out)) {
                QCoreApplication::exit(1);
                return;
            }
            SaveModalShots(window, shots);
        });
    });
}
