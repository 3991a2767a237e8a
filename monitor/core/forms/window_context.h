#pragma once

#include "monitor/core/meter/meter_model.h"
#include "monitor/core/presentation/main_grids.h"
#include "monitor/link/kq_state.h"
#include "monitor/link/polling_engine.h"

#include <QString>

namespace kq {

class DesktopSeam;

// What every window of the monitor is handed instead of the main window: the shared state, the
// meter model, the main window's data grids, the engine (for its signals and its post alone), the
// desktop and the CFG folder.
struct WindowContext {
    KqState& state;
    MeterModel& meters;
    MainGrids& grids;
    PollingEngine& engine;
    DesktopSeam& desktop;
    QString cfgFolder;
    // The waiting window the requests of dialogs opened with this context are posted for (0: none):
    // the parameter map hands its own, so that it hears how its dialogs' writes end.
    int waiter = 0;
};

// Posts `request` for the context's waiting window, unless it names its own. False, and nothing is
// posted, while the port is closed or closing.
inline bool PostRequest(const WindowContext& context, PostedRequest request) {
    if (request.waiter == 0)
        request.waiter = context.waiter;
    return context.engine.post(request);
}

} // namespace kq
