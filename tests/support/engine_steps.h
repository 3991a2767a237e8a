#pragma once

#include "monitor/link/polling_engine.h"
#include "tests/support/fake_serial_port.h"

// Drives the engine by calling its handlers, with no waiting.

// Hands over what the peer answered and lets the receive wait run out.
inline void DeliverReply(kq::PollingEngine& engine, kq::FakeSerialPort& port) {
    port.deliverPending();
    if (engine.tmrRecvWait.isActive())
        engine.ReceiveWaitOver();
}

// One exchange: the send tick, then the reply or, when none comes, the time-out.
inline void StepEngine(kq::PollingEngine& engine, kq::FakeSerialPort& port) {
    engine.tmrSend_Timer();
    if (port.hasPending())
        DeliverReply(engine, port);
    else if (engine.awaitingReply())
        engine.tmrRecvErr_Timer();
}

// Runs exchanges while the engine keeps going, at most `limit`.
inline void RunEngine(kq::PollingEngine& engine, kq::FakeSerialPort& port, int limit) {
    for (int i = 0; i < limit && engine.tmrSend.isActive(); ++i)
        StepEngine(engine, port);
}
