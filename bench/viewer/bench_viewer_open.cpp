// Times File > Open of a data file up to the chart drawn, in the real main window (offscreen).
// Usage: bench_viewer_open FILE.KQD

#include "bench_desktop.h"
#include "viewer/ui/data_chart.h"
#include "viewer/ui/frm_px_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.KQD\n", argv[0]);
        return 2;
    }
    BenchDesktop desktop(QString::fromLocal8Bit(argv[1]));
    kq::viewer::frmPX_Main window(desktop);
    window.resize(1280, 800);
    window.show();
    QApplication::processEvents();

    QElapsedTimer clock;
    clock.start();
    window.mFileLoad_Click();
    window.tmrDataLoad.stop(); // run the load now instead of 50 ms later
    window.tmrDataLoad_Timer();
    const qint64 loaded = clock.nsecsElapsed();
    window.Chart1->redraw();
    const qint64 drawn = clock.nsecsElapsed();

    std::printf("records %d\nload_s %.3f\nopen_to_drawn_s %.3f\ndrawn_points %d\n",
                window.store.recordCount(), loaded / 1e9, drawn / 1e9, window.Chart1->drawnPointCount(0));
    return window.store.recordCount() > 0 ? 0 : 1;
}
