#pragma once

#include "monitor/link/protocols/modbus_frames.h"
#include "monitor/link/protocols/protocol.h"

namespace kq {

// The bytes of a reply, from the station on, that tell which request it answers: up to a read's byte
// count (3), up to a write's echoed count (6).
qsizetype ModbusAnsweringBytes(RequestPlan::Kind kind);
// Whether a reply of the expected station and function answers the request `expected` describes:
// a read's byte count is twice its count; a write echoes its start and count. `pdu` is the reply's
// bytes from the station on (fewer than ModbusAnsweringBytes: it does not).
bool ModbusReplyAnswers(const ExpectedReply& expected, const QByteArray& pdu);

// What MODBUS RTU and ASCII share: function 3 reads and function 16 writes of register blocks, the
// check by reading SVNO, and the register words of a read reply. The framing row tells them apart;
// how a reply is cut out of the input is each one's own.
class ModbusProtocol : public Protocol {
public:
    using Protocol::Protocol;

    RegisterAccess access() const override { return RegisterAccess::Blocks; }
    RequestPlan checkPlan() const override;
    Frame build(int station, const RequestPlan& plan) const override;
    std::optional<QVector<int>> replyRegisters(const RequestPlan& plan,
                                               const QByteArray& frame) const override;
    bool repliesAlike(const ExpectedReply& a, const ExpectedReply& b) const override;
    MeterIdentity identity(const QByteArray& frame) const override;
    bool parameterReadCarriesMonitorValues() const override { return true; }

protected:
    // The function a request of that kind is sent with, and its reply answers: 3 reads, 16 writes.
    static int FunctionOf(RequestPlan::Kind kind) { return kind == RequestPlan::Read ? 3 : 16; }
};

// MODBUS RTU: binary frames closed by the CRC; a frame ends at the length its function announces.
class ModbusRtuProtocol final : public ModbusProtocol {
public:
    using ModbusProtocol::ModbusProtocol;

    int dataBits() const override { return 8; }
    bool logsBytesAsHex() const override { return true; }
    Collected collect(ReplyCollector& collector, const QByteArray& input) const override;
};

// MODBUS ASCII: every byte as two hex digits between a start and end bytes, on seven data bits.
class ModbusAsciiProtocol final : public ModbusProtocol {
public:
    using ModbusProtocol::ModbusProtocol;

    int dataBits() const override { return 7; }
    Collected collect(ReplyCollector& collector, const QByteArray& input) const override;
};

} // namespace kq
