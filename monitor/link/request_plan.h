#pragma once

#include "monitor/link/kq_state.h"

namespace kq {

// What one request puts on the line, whatever the protocol: nothing, the meter's identification, a
// read or a write of registers. A block protocol reads or writes the block that starts at the first
// register and runs `count` registers.
struct RequestPlan {
    enum Kind { Nothing, Identify, Read, Write };
    Kind kind = Nothing;
    RegisterList registers; // in the order of the frame and of the reply's values
    int count = 0;          // registers read or written
    ValueList values;       // writes: the values, in register order
    QString refusal;        // Nothing: why the request has no frame, where it could have had one

    int start() const { return registers.isEmpty() ? -1 : registers.first(); }
};

// How a protocol addresses registers: any list of them in one frame, or one block of consecutive
// registers per frame.
enum class RegisterAccess { Lists, Blocks };

// Registers first..last, in order.
RegisterList RegisterRange(int first, int last);

// The meter's identification.
RequestPlan IdentifyPlan();
// The read of `registers` in this order, and the read of the block start..start + count - 1.
RequestPlan ReadPlan(RegisterList registers);
RequestPlan ReadBlockPlan(int start, int count);
// The write of the first `count` registers with the values at the same places.
RequestPlan WritePlan(RegisterList registers, ValueList values, int count);
RequestPlan WriteBlockPlan(int start, int count, ValueList values);

// Whether the plan writes INP, UNIT or DP-P (610, 611, 614), which the meter's decimals follow.
bool WritesInputSettings(const RequestPlan& plan);

} // namespace kq
