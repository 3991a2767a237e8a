#pragma once

#include "monitor/link/kq_state.h"
#include "monitor/link/main_grids.h"

#include <QString>

namespace kq {

class DesktopSeam;
class PollingEngine;

// What every window of the monitor is handed instead of the main window: the shared state, the
// main window's data grids, the engine (for its signals only: windows post through state.post),
// the desktop and the CFG folder.
struct WindowContext {
    KqState& state;
    MainGrids& grids;
    PollingEngine& engine;
    DesktopSeam& desktop;
    QString cfgFolder;
};

} // namespace kq
