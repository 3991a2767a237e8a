#pragma once

#include "tools/metersim/protocol.h"
#include "tools/metersim/simulated_meter.h"

#include <QByteArray>
#include <QVector>

#include <optional>

namespace kq::sim {

// A MODBUS request with its framing taken off: station, function code and the data after it.
struct ModbusRequest {
    int station = 0;
    quint8 function = 0;
    QByteArray data;
};

// The registers a function 16 request writes, in order; none for any other request.
QVector<int> ModbusWrittenRegisters(const ModbusRequest& request);

// Exception codes of the MODBUS application protocol.
constexpr quint8 kModbusIllegalFunction = 1;
constexpr quint8 kModbusIllegalAddress = 2;
constexpr quint8 kModbusIllegalValue = 3;
constexpr quint8 kModbusDeviceFailure = 4;

// Takes the framing off a frame that passed the framing checks. Nothing when a function 3 request
// does not carry exactly start and count, or a function 16 request not exactly as many value bytes
// as its byte count says (the framing checks already pin this under RTU; ASCII needs it here).
std::optional<ModbusRequest> ParseModbusRequest(const QByteArray& frame, Protocol protocol);

// The reply's function code and data, doing the writes of function 16. Exceptions: 1 for a function
// other than 3 and 16, 3 for a count outside 1..125 (read) or 1..123 (write) or a byte count that is
// not twice the count, 2 for a block reaching outside registers 0..699 (nothing written then).
QByteArray ModbusReplyPdu(SimulatedMeter& meter, const ModbusRequest& request);
// Function code with bit 7 set, then the exception code.
QByteArray ModbusExceptionPdu(const ModbusRequest& request, quint8 code);

// RTU: station, PDU, CRC low then high. ASCII: ":", the same bytes as uppercase hex with the LRC,
// CR LF. A spoiled check is one too high (CRC: its low byte).
QByteArray FrameModbus(int station, const QByteArray& pdu, Protocol protocol, bool spoilCheck);

} // namespace kq::sim
