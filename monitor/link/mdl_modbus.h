#pragma once

#include "monitor/link/frame.h"
#include "monitor/link/kq_state.h"

namespace kq {

enum class ModbusFraming { Rtu, Ascii };

// Function 3 (read holding registers) and function 16 (write multiple registers).
// The builders refuse a station outside 1..247, a start register outside 0..65535, a block that runs
// past register 65535, a count outside 1..125 (read) or 1..123 (write) or beyond the value list,
// and a value outside -32768..65535, instead of sending a cut or wrapped field.
Frame BuildModbusRead(ModbusFraming framing, int station, int start, int count);
Frame BuildModbusWrite(ModbusFraming framing, int station, int start, int count, const ValueList& values);

// CRC-16 of the MODBUS serial line (polynomial 0xA001 reflected, start 0xFFFF).
quint16 ModbusCrc16(const char* data, qsizetype length);
// CRC over all bytes but the last two, stored there low byte first.
void SetModbusCrc(QByteArray& frame);
// A frame of fewer than two bytes fails; "FF FF" alone passes (the CRC of nothing).
bool CheckModbusCrc(const QByteArray& frame);

// LRC of an ASCII frame (":" ... LRC CR LF), stored as two uppercase hex digits before CR LF.
void SetModbusLrc(QByteArray& frame);
// True when the frame is ":" hex pairs, LRC, CR LF and its LRC matches; ":00" CR LF passes.
bool CheckModbusLrc(const QByteArray& frame);

// Decode the data field of a read reply (function codes 1, 3, 23 and 103) into data.
// Returns false, leaving data as it was, for a frame too short for its header, a byte count of 0,
// a byte count that does not match the frame's length, an odd byte count for a register function,
// or (ASCII) characters that are not hex. Other function codes are not decoded and return true.
bool ParseModbusRtuReply(int functionCode, const QByteArray& frame, QByteArray& data);
bool ParseModbusAsciiReply(int functionCode, const QByteArray& frame, QByteArray& data);

} // namespace kq
