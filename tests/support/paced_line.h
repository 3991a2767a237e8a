#pragma once

#include "common/clock.h"
#include "monitor/link/polling_engine.h"
#include "tests/support/fake_serial_port.h"

// Drives the engine on the in-memory port as a serial line at its baud rate would, on a manual clock
// that the engine reads: the send tick, the request and its reply crossing the line, the receive wait
// and the reply time-out each take their time.
class PacedLine {
public:
    PacedLine(kq::PollingEngine& engine, kq::FakeSerialPort& port, kq::ManualClock& clock,
              const kq::LineSettings& line = kq::LineSettings())
        : engine_(engine), port_(port), clock_(clock), line_(line) {
        engine_.setClock(&clock_);
    }

    // The send tick, or what is left of it (`tickMs`): the request goes out at its end.
    void send(qint64 tickMs = kq::PollingEngine::kSendTickMs) {
        clock_.advanceMs(tickMs);
        sentAtMs_ = clock_.steadyMs();
        const qsizetype before = port_.line().size();
        engine_.tmrSend_Timer();
        requestBytes_ = port_.line().size() - before;
    }

    // What the meter answered arrives once the request and the reply have crossed the line; returns it.
    QByteArray deliver() {
        const QByteArray reply = port_.takePending();
        const qint64 arrivesAt = sentAtMs_ + kq::TransmissionMs(line_, requestBytes_ + reply.size());
        clock_.advanceMs(qMax<qint64>(0, arrivesAt - clock_.steadyMs()));
        arrive(reply);
        return reply;
    }

    // `bytes` arrive now; the engine reads them when the receive wait is over.
    void arrive(const QByteArray& bytes) {
        port_.inject(bytes);
        if (!engine_.tmrRecvWait.isActive())
            return;
        clock_.advanceMs(kq::PollingEngine::kReceiveWaitMs);
        engine_.ReceiveWaitOver();
    }

    // The reply time-out of the request on the line runs out.
    void timeOut() {
        clock_.advanceMs(qMax<qint64>(0, sentAtMs_ + engine_.tmrRecvErr.interval() - clock_.steadyMs()));
        engine_.tmrRecvErr_Timer();
    }

    // One exchange: the send tick, then the reply, and the time-out when no reply the engine takes
    // comes.
    void step() {
        send();
        if (port_.hasPending())
            deliver();
        if (engine_.awaitingReply())
            timeOut();
    }

    qint64 sentAtMs() const { return sentAtMs_; }

private:
    kq::PollingEngine& engine_;
    kq::FakeSerialPort& port_;
    kq::ManualClock& clock_;
    kq::LineSettings line_;
    qint64 sentAtMs_ = 0;
    qsizetype requestBytes_ = 0;
};
