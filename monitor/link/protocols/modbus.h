#pragma once

#include "monitor/link/mdl_modbus.h"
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
// check by reading SVNO, and the register words of a read reply. The framing is their own.
class ModbusProtocol : public Protocol {
public:
    explicit ModbusProtocol(ModbusFraming framing) : framing_(framing) {}

    RegisterAccess access() const override { return RegisterAccess::Blocks; }
    RequestPlan checkPlan() const override;
    Frame build(int station, const RequestPlan& plan) const override;
    std::optional<QVector<int>> replyRegisters(const RequestPlan& plan,
                                               const QByteArray& frame) const override;
    qsizetype requestBytes(const RequestPlan& plan) const override;
    qsizetype longestReplyBytes(const RequestPlan& plan) const override;
    bool repliesAlike(const ExpectedReply& a, const ExpectedReply& b) const override;
    MeterIdentity identity(const QByteArray& frame) const override;
    bool parameterReadCarriesMonitorValues() const override { return true; }

protected:
    // The function a request of that kind is sent with, and its reply answers: 3 reads, 16 writes.
    static int FunctionOf(RequestPlan::Kind kind) { return kind == RequestPlan::Read ? 3 : 16; }
    // The length of a frame that carries `pduBytes` bytes of station, function and fields.
    virtual qsizetype framedBytes(qsizetype pduBytes) const = 0;
    // The data bytes of a function 3 reply; false when the frame does not hold them as it should.
    virtual bool readData(const QByteArray& frame, QByteArray& data) const = 0;

private:
    ModbusFraming framing_;
};

} // namespace kq
