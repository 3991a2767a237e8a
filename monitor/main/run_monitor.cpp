#include "monitor/main/run_monitor.h"

#include "common/clock.h"
#include "common/desktop_seam.h"
#include "common/paths.h"
#include "common/shell_open.h"
#include "common/user_prompt.h"
#include "monitor/link/qt_serial_port.h"
#include "monitor/main/frm_kq_main.h"

#include <QApplication>

namespace kq {

int RunMonitor(QApplication& app, const std::function<void(frmKQ_Main&)>& started) {
    QtSerialPort port;
    SystemClock clock;
    DesktopShell shell;
    MessageBoxPrompt prompt;
    QtDesktop desktop;
    MainWindowServices services;
    services.port = &port;
    services.clock = &clock;
    services.shell = &shell;
    services.prompt = &prompt;
    services.desktop = &desktop;
    services.programFolder = ProgramFolder();
    frmKQ_Main window(services);
    window.resize(1280, 860);
    window.show();
    if (started)
        started(window);
    return app.exec();
}

} // namespace kq
