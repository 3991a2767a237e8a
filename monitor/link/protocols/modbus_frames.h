#pragma once

#include "monitor/link/frame.h"
#include "monitor/link/kq_state.h"
#include "monitor/link/protocols/framing.h"

namespace kq {

// Function 3 (read holding registers) and function 16 (write multiple registers), framed by
// `framing` (RTU: the bytes and their CRC; ASCII: the bytes as hex digits between ":" and LRC CR LF).
// The builders refuse a station outside 1..247, a start register outside 0..65535, a block that runs
// past register 65535, a count outside 1..125 (read) or 1..123 (write) or beyond the value list,
// and a value outside -32768..65535, instead of sending a cut or wrapped field.
Frame BuildModbusRead(const Framing& framing, int station, int start, int count);
Frame BuildModbusWrite(const Framing& framing, int station, int start, int count, const ValueList& values);

// Decode the data field of a read reply (function codes 1, 3, 23 and 103) into data.
// Returns false, leaving data as it was, for a frame too short for its header, a byte count of 0,
// a byte count that does not match the frame's length, an odd byte count for a register function,
// or (hex digits) characters that are not hex. Other function codes are not decoded and return true.
bool ParseModbusReply(const Framing& framing, int functionCode, const QByteArray& frame, QByteArray& data);

} // namespace kq
