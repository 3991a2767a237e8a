#pragma once

#include "monitor/link/protocols/framing.h"

namespace kq {

// The framing of each protocol in use, one row each; protocol.cpp pairs each row with its family.

// PC-LINK: STX, station (two digits), command (three letters). A request carries ",NN" and a register
// (",RRRR") or a register and its value (",RRRR,VVVV") each; a reply ",OK" and a value (",VVVV")
// per register read. An identification answer has no fixed length: 56 characters are more than any
// meter sends.
inline constexpr FieldRule kPcLinkFields{{{}, {0, 0}, {3, 5}, {3, 10}}, {{}, {56, 0}, {3, 5}, {3, 0}}};

// MODBUS: station and function. A read asks with start and count and is answered by a byte count and
// the words; a write sends start, count, byte count and words and is answered by start and count.
inline constexpr FieldRule kModbusFields{{{}, {}, {4, 0}, {5, 2}}, {{}, {}, {1, 2}, {4, 0}}};

inline constexpr Framing kPcLinkStdFraming{'\x02', "\r\n", Checksum::None, 0, 5, 1, kPcLinkFields};
inline constexpr Framing kPcLinkSumFraming{'\x02', "\r\n", Checksum::PcLinkSum, 2, 5, 1, kPcLinkFields};
inline constexpr Framing kModbusAsciiFraming{':', "\r\n", Checksum::ModbusLrc, 2, 2, 2, kModbusFields};
inline constexpr Framing kModbusRtuFraming{0, {}, Checksum::ModbusCrc, 2, 2, 1, kModbusFields};

} // namespace kq
