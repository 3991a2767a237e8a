#pragma once

#include <functional>

class QApplication;

namespace kq {

class frmKQ_Main;

// Builds the monitor's main window on the system's serial ports, clock, shell and message boxes,
// shows it, lets `started` act on it, and runs the program until the window closes.
int RunMonitor(QApplication& app, const std::function<void(frmKQ_Main&)>& started = {});

} // namespace kq
