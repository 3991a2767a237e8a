#pragma once

// The chains of frames a request code goes out as, read from the tables of each code's registers.

#include "monitor/link/request_plan.h"

namespace kq {

class Protocol;

// The frame contents of frame `part` of `code`'s chain under `protocol`. A list protocol takes a
// request in one frame. A block protocol takes it in the blocks the meter's block table splits its
// registers into, one frame each: a read's registers as its chain lists them, a write's as the posted
// pairs hold them. Writes are the (register, value) pairs of `writes`. `toggleAtValue` is the value of
// ReqToggleAt (0 stops auto-tuning, 4 starts it). A value the write needs but the list lacks is missing from
// the plan's values, so the frame builder refuses the write instead of guessing. Registers that do not follow
// one another never share a block; a register no block of the meter holds, or a read whose blocks do not
// match its chain's codes, leaves the plan Nothing, with the refusal.
RequestPlan PlanRequest(int code, const Protocol& protocol, const WriteList& writes, int toggleAtValue,
                        int part = 0);

// The number of frames of `code`'s chain under `protocol` (a write's with `writes`).
int ChainLength(int code, const Protocol& protocol, const WriteList& writes = WriteList());

// The request code frame `part` of `code`'s chain goes out as: a read's frames have codes of their
// own, a write's go out as the posted code.
int ChainCode(int code, int part);

// The read that follows `code` in the parameter read (ReqReadParams to ReqReadParamsOutIn); 0 after the
// last.
int NextParameterRead(int code);

// Every register the chain of `code` reads or writes under `protocol` (a write's with `writes`).
RegisterList ChainRegisters(int code, const Protocol& protocol, const WriteList& writes = WriteList());

// The read chains and the registers each reads, for checking them against the meter's block table.
QVector<int> ReadChainCodes();
// The registers the chain of `code` has to read under a protocol that reads blocks.
RegisterList BlockReadRegisters(int code);

} // namespace kq
