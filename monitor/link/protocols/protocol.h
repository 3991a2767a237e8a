#pragma once

#include "monitor/link/meter_outcome.h"
#include "monitor/link/protocols/framing.h"
#include "monitor/link/protocols/reply_collector.h"
#include "monitor/link/request_plan.h"

#include <QString>

#include <optional>

namespace kq {

struct Frame;

// One protocol of the meter line: how a request becomes bytes and how a reply's bytes become
// registers. Each family of protocols lives in its own file under protocols/; each protocol is one
// line of the list in protocol_list.cpp, naming it and its family and framing row.
// The engine calls it once per frame or per receive event, never per byte.
class Protocol {
public:
    Protocol(const QString& name, const Framing& framing) : name_(name), framing_(framing) {}
    virtual ~Protocol() = default;

    // The name the port dialog offers and Comm.CFG stores.
    const QString& name() const { return name_; }
    // The bytes around the fields of each frame, and the lengths of requests and replies.
    const Framing& framing() const { return framing_; }
    // Lists: any registers in one frame; Blocks: one run of consecutive registers per frame.
    virtual RegisterAccess access() const = 0;
    // The data bits the framing needs (0: any the port dialog offers).
    virtual int dataBits() const { return 0; }

    // The request that asks a meter whether it answers, at Port Open.
    virtual RequestPlan checkPlan() const = 0;
    // The frame of `plan` for `station`, or the reason the builder refused it.
    virtual Frame build(int station, const RequestPlan& plan) const = 0;
    // The receive threshold the port is set to for the reply.
    virtual int receiveThreshold(const RequestPlan&) const { return 1; }
    // The request's length in bytes, and the longest good reply to it.
    qsizetype requestBytes(const RequestPlan& plan) const {
        return framing_.requestBytes(plan.kind, plan.count);
    }
    qsizetype longestReplyBytes(const RequestPlan& plan) const {
        return framing_.longestReplyBytes(plan.kind, plan.count);
    }

    // Whether a good reply to `a` would also pass every check of a reply to `b` (what the replies
    // carry does not tell the two requests apart).
    virtual bool repliesAlike(const ExpectedReply& a, const ExpectedReply& b) const = 0;
    // Judges the bytes of one receive event against the reply `collector` expects.
    virtual Collected collect(ReplyCollector& collector, const QByteArray& input) const = 0;
    // The register values of a good read reply, in the order of the request; nothing when the reply
    // does not carry exactly the registers the request asked for.
    virtual std::optional<QVector<int>> replyRegisters(const RequestPlan& plan,
                                                       const QByteArray& frame) const = 0;
    // What a good reply to checkPlan() says of the meter.
    virtual MeterIdentity identity(const QByteArray& frame) const = 0;

    // The Communication Data View shows each byte as two hex digits (binary framing) or as its
    // character.
    virtual bool logsBytesAsHex() const { return false; }
    // The parameter read's first frame also carries the monitor's values (they refresh the meter's
    // row).
    virtual bool parameterReadCarriesMonitorValues() const { return false; }

private:
    QString name_;
    const Framing& framing_;
};

} // namespace kq
