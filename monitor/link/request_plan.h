#pragma once

#include "monitor/link/kq_state.h"

namespace kq {

// What one request code puts on the line under one protocol family.
struct RequestPlan {
    enum Kind { Nothing, PcLinkWho, PcLinkRead, PcLinkWrite, ModbusRead, ModbusWrite };
    Kind kind = Nothing;
    RegisterList registers; // PC-LINK: the register list, in order
    int start = 0;          // MODBUS: the first register of the block
    int count = 0;          // registers read or written
    ValueList values;       // writes: the values, in register order
};

// The frame contents of `code`: the register lists and blocks are fixed per code; writes take their
// values from `writes` in the order the posting window fills them. `toggleAtValue` is the value of
// ReqToggleAt (0 stops auto-tuning, 4 starts it). A value the code needs but the list lacks is
// missing from the plan's values, so the frame builder refuses the write instead of guessing.
RequestPlan PlanRequest(int code, bool modbus, const WriteList& writes, int toggleAtValue);

// Whether the plan writes INP, UNIT or DP-P (610, 611, 614), which the meter's decimals follow.
bool WritesInputSettings(const RequestPlan& plan);

} // namespace kq
