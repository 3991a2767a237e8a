/*
 * Builds the main window on the real serial port, clock and desktop, shows it, runs the optional
 * callback, and then enters the event loop.
 */
#include "monitor/main/run_monitor.h"

#include "common/clock.h"
#include "common/desktop_seam.h"
#include "common/paths.h"
#include "monitor/link/qt_serial_port.h"
#include "monitor/main/frm_kq_main.h"

#include <QApplication>

namespace kq {

int RunMonitor(QApplication& app, const std::function<void(frmKQ_Main&)>& started) {
    QtSerialPort port;
    SystemClock clock;
    QtDesktop desktop;
    MainWindowServices services;
    services.port = &port;
    services.clock = &clock;
    services.desktop = &desktop;
    services.programFolder = ProgramFolder();
    // The services point at these locals, which live until exec returns.
    frmKQ_Main window(services);
    window.show();
    if (started)
        started(window);
    return app.exec();
}

} // namespace kq
