#pragma once

#include "monitor/link/frame.h"
#include "monitor/link/kq_state.h"
#include "monitor/link/protocols/framing.h"

namespace kq {

// PC-LINK requests: "DRR" reads a list of registers, "DWR" writes one, "WHO" identifies the meter,
// each framed by `framing` (its SUM, when it has one, included).
// The builders refuse a station outside 1..99, a count outside 1..99 or beyond the lists,
// a register outside 0..9999 and a value outside -32768..65535, instead of sending a cut field.
Frame BuildPcLinkReadRandom(int station, int count, const RegisterList& registers, const Framing& framing);
Frame BuildPcLinkWriteRandom(int station, int count, const RegisterList& registers, const ValueList& values,
                             const Framing& framing);
Frame BuildPcLinkWho(int station, const Framing& framing);

} // namespace kq
