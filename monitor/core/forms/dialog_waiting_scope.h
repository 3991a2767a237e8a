#pragma once

#include "monitor/link/kq_state.h"

namespace kq {

// A window's waiter id, held from its opening until it goes, whichever way it is closed. The window
// posts its requests with id() and takes only the outcomes the engine delivers with it.
class DialogWaitingScope {
public:
    explicit DialogWaitingScope(KqState& state) : state_(state), id_(state.openWaiter()) {}
    ~DialogWaitingScope() { state_.closeWaiter(id_); }
    DialogWaitingScope(const DialogWaitingScope&) = delete;
    DialogWaitingScope& operator=(const DialogWaitingScope&) = delete;

    int id() const { return id_; }

private:
    KqState& state_;
    int id_;
};

} // namespace kq
