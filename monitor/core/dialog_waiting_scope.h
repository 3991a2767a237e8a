#pragma once

#include "monitor/link/kq_state.h"

namespace kq {

// Holds gDialogWaiting raised while a window waits for values from the engine, and lowers it when
// the window goes, whichever way it is closed.
class DialogWaitingScope {
public:
    explicit DialogWaitingScope(KqState& state) : state_(state) { raise(); }
    ~DialogWaitingScope() { state_.gDialogWaiting = false; }
    DialogWaitingScope(const DialogWaitingScope&) = delete;
    DialogWaitingScope& operator=(const DialogWaitingScope&) = delete;

    // Raised again before each further read the window posts (the map's Refresh).
    void raise() { state_.gDialogWaiting = true; }

private:
    KqState& state_;
};

} // namespace kq
