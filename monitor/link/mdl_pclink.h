#pragma once

#include "monitor/link/frame.h"
#include "monitor/link/kq_state.h"

namespace kq {

// PC-LINK requests: "DRR" reads a list of registers, "DWR" writes one, "WHO" identifies the meter.
// sumLength is 2 under "PC-LINK SUM" and 0 under "PC-LINK STD".
// The builders refuse a station outside 1..99, a count outside 1..99 or beyond the lists,
// a register outside 0..9999 and a value outside -32768..65535, instead of sending a cut field.
Frame BuildPcLinkReadRandom(int station, int count, const RegisterList& registers, int sumLength);
Frame BuildPcLinkWriteRandom(int station, int count, const RegisterList& registers, const ValueList& values,
                             int sumLength);
Frame BuildPcLinkWho(int station, int sumLength);

// The receive threshold of a write request.
inline int PcLinkWriteThreshold(int sumLength) {
    return 11 + sumLength;
}

// Writes the two SUM digits into the two bytes before CR LF of a frame built with room for them.
void SetPcLinkSum(QByteArray& frame);

// True when no SUM is in use; otherwise true exactly when the frame carries the SUM computed over it.
// A frame too short to hold STX, SUM and CR LF, or whose SUM digits are not uppercase hex, fails.
bool CheckPcLinkSum(const QByteArray& frame, int sumLength);

} // namespace kq
