#pragma once

#include "monitor/link/protocols/protocol.h"

namespace kq {

// PC-LINK: text frames of a station's two digits, a command and comma-separated fields, read and
// written as any list of registers; the framing row adds the start, SUM and end bytes.
class PcLinkProtocol final : public Protocol {
public:
    using Protocol::Protocol;

    RegisterAccess access() const override { return RegisterAccess::Lists; }
    RequestPlan checkPlan() const override { return IdentifyPlan(); }
    Frame build(int station, const RequestPlan& plan) const override;
    int receiveThreshold(const RequestPlan& plan) const override;
    bool repliesAlike(const ExpectedReply& a, const ExpectedReply& b) const override;
    Collected collect(ReplyCollector& collector, const QByteArray& input) const override;
    std::optional<QVector<int>> replyRegisters(const RequestPlan& plan,
                                               const QByteArray& frame) const override;
    MeterIdentity identity(const QByteArray& frame) const override;
};

} // namespace kq
