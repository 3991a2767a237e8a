#pragma once

#include "monitor/link/kq_state.h"

namespace kq {

// The requests a window posts. `meter` is the index (into gMeterNo) the request is meant for; -1
// leaves it to PollingEngine::post: the meter selected at the post for a code of the selected meter.

// A request that carries no values: a read, or the auto-tuning toggle whose value the engine takes
// from the panel's lamp. `waiter`: the window that waits for its outcome.
inline PostedRequest PlainRequest(int code, int meter, int waiter = 0) {
    return PostedRequest{code, meter, WriteList(), waiter};
}

// A write whose registers the code fixes (ReqWriteSv: 300 to 303, ...): its values in that order.
inline PostedRequest BlockWrite(int code, ValueList values, int meter) {
    WriteList writes;
    writes.values = std::move(values);
    return PostedRequest{code, meter, writes, 0};
}

// The generic write ReqWriteList: each register with the value at the same place. A list whose
// values fall short of its registers is refused by the frame builder, never padded.
inline PostedRequest RegisterListWrite(RegisterList registers, ValueList values, int meter) {
    WriteList writes;
    writes.count = int(registers.size());
    writes.registers = std::move(registers);
    writes.values = std::move(values);
    return PostedRequest{ReqWriteList, meter, writes, 0};
}

} // namespace kq
