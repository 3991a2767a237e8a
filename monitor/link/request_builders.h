#pragma once

#include "monitor/link/kq_state.h"
#include "monitor/link/protocols/protocol.h"

namespace kq {

// The requests a window posts. `meter` is the index (into gMeterNo) the request is meant for; -1
// leaves it to PollingEngine::post: the meter selected at the post for a code of the selected meter.

// A request that carries no values: a read, or the auto-tuning toggle whose value the engine takes
// from the panel's lamp. `waiter`: the window that waits for its outcome.
inline PostedRequest PlainRequest(int code, int meter, int waiter = 0) {
    return PostedRequest{code, meter, WriteList(), waiter};
}

// A write of `code`: each register with the value at the same place. A list whose values fall short
// of its registers is refused by the frame builder, never padded.
inline PostedRequest PairsPost(int code, RegisterList registers, ValueList values, int meter) {
    WriteList writes;
    writes.count = int(registers.size());
    writes.registers = std::move(registers);
    writes.values = std::move(values);
    return PostedRequest{code, meter, writes, 0};
}

// The generic write ReqWriteList of the pairs.
inline PostedRequest RegisterListWrite(RegisterList registers, ValueList values, int meter) {
    return PairsPost(ReqWriteList, std::move(registers), std::move(values), meter);
}

// A write whose registers the code fixes (ReqWriteSv: 300 to 303, ...), with its values in that
// order: the pairs of those registers, a register the code always writes with a fixed value taking it.
PostedRequest BlockWrite(int code, const ValueList& values, int meter);

// A window's (register, value) pairs as `protocol` writes them: a protocol that writes register
// lists writes the pairs (ReqWriteList); one that writes blocks posts `blockCode` with the values in
// the order of the code's registers, taking a register the pairs lack from `shown` (a field shown but
// not written). A register neither gives ends the values there, so the frame builder refuses the
// write instead of guessing.
PostedRequest PairsWrite(const Protocol& protocol, int blockCode, const RegisterValues& pairs, int meter,
                         const RegisterValues& shown = {});

} // namespace kq
