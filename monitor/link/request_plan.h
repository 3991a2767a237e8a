#pragma once

#include "monitor/link/kq_state.h"

namespace kq {

class Protocol;

// What one request puts on the line, whatever the protocol: nothing, the meter's identification, a
// read or a write of registers. A block protocol reads or writes the block that starts at the first
// register and runs `count` registers.
struct RequestPlan {
    enum Kind { Nothing, Identify, Read, Write };
    Kind kind = Nothing;
    RegisterList registers; // in the order of the frame and of the reply's values
    int count = 0;          // registers read or written
    ValueList values;       // writes: the values, in register order

    int start() const { return registers.isEmpty() ? -1 : registers.first(); }
};

// How a protocol addresses registers: any list of them in one frame, or one block of consecutive
// registers per frame.
enum class RegisterAccess { Lists, Blocks };

// The meter's identification.
RequestPlan IdentifyPlan();
// The read of `registers` in this order, and the read of the block start..start + count - 1.
RequestPlan ReadPlan(RegisterList registers);
RequestPlan ReadBlockPlan(int start, int count);
// The write of the first `count` registers with the values at the same places.
RequestPlan WritePlan(RegisterList registers, ValueList values, int count);
RequestPlan WriteBlockPlan(int start, int count, ValueList values);

// The frame contents of `code` under `protocol`. Each code names its registers once; a list protocol
// takes them in one frame, a block protocol one block per code of the code's chain, in the blocks the
// meter takes them in. Writes take their values from `writes` in the order the posting window fills
// them. `toggleAtValue` is the value of ReqToggleAt (0 stops auto-tuning, 4 starts it). A value the
// code needs but the list lacks is missing from the plan's values, so the frame builder refuses the
// write instead of guessing.
RequestPlan PlanRequest(int code, const Protocol& protocol, const WriteList& writes, int toggleAtValue);

// The code that sends the next frame of `code`'s chain under `protocol`; 0 when `code` sends the last.
int NextPart(int code, const Protocol& protocol);

// Every register the chain of `code` reads under `protocol`.
RegisterList ChainRegisters(int code, const Protocol& protocol);

// Whether the plan writes INP, UNIT or DP-P (610, 611, 614), which the meter's decimals follow.
bool WritesInputSettings(const RequestPlan& plan);

} // namespace kq
