#pragma once

#include "monitor/core/presentation/main_grids.h"
#include "monitor/link/polling_engine.h"
#include "monitor/link/request_codes.h"
#include "tests/support/engine_steps.h"
#include "tests/support/paced_line.h"
#include "tools/metersim/meter_simulator.h"

#include <memory>
#include <optional>

// The engine on an in-memory line with simulated meters, driven by calling its handlers: no waiting.
// Unless the line is paced, no time passes: every reply arrives as it is sent.
struct EngineFixture {
    kq::FakeSerialPort port;
    kq::KqState state;
    kq::MeterModel meters;
    kq::MainGrids grids;
    kq::sim::MeterSimulator sim;
    std::unique_ptr<kq::PollingEngine> engine;
    QVector<QByteArray> sent; // every frame written, in order
    kq::ManualClock clock{QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC)};
    std::optional<PacedLine> paced;

    EngineFixture(const QString& protocol, const QVector<int>& inUse, const QVector<int>& answering)
        : sim(*kq::sim::ProtocolFromText(protocol)) {
        state.gComm = &port;
        state.commSettings.protocol = protocol;
        state.gMeterNo = inUse;
        state.gMeterName = QStringList(int(inUse.size()), QString());
        state.gMeterLast = int(inUse.size()) - 1;
        meters.setMeters(inUse);
        grids.buildMeterRows(inUse);
        for (int station : answering)
            sim.addStation(station);
        port.setPeer([this](const QByteArray& bytes) {
            if (bytes != QByteArray(1, '\0'))
                sent.append(bytes);
            return sim.answer(bytes);
        });
        engine = std::make_unique<kq::PollingEngine>(state);
        kq::FeedMainGrids(*engine, state, meters, grids);
    }

    // From now on the engine's clock moves as a 9600 baud line and the engine's timers would move it.
    void paceLine() { paced.emplace(*engine, port, clock); }

    void send() { paced ? paced->send() : engine->tmrSend_Timer(); }
    void deliver() { paced ? void(paced->deliver()) : DeliverReply(*engine, port); }
    // `bytes` arrive (now, on a paced line) and are read at the end of the receive wait.
    void arrive(const QByteArray& bytes) {
        if (paced) {
            paced->arrive(bytes);
            return;
        }
        port.inject(bytes);
        if (engine->tmrRecvWait.isActive())
            engine->ReceiveWaitOver();
    }
    void timeOut() { paced ? paced->timeOut() : engine->tmrRecvErr_Timer(); }
    void step() { paced ? paced->step() : StepEngine(*engine, port); }
    void run(int limit) {
        for (int i = 0; i < limit && engine->tmrSend.isActive(); ++i)
            step();
    }

    // Runs until the engine is about to send `code` (or stops), at most `limit` exchanges.
    bool runUntilCode(int code, int limit = 100) {
        for (int i = 0; i < limit && engine->tmrSend.isActive(); ++i) {
            if (engine->currentCode() == code && engine->requests().isEmpty())
                return true;
            step();
        }
        return engine->currentCode() == code;
    }

    void openAndPass() {
        engine->PortOpen();
        runUntilCode(kq::ReqReadParams, 40);
    }

    QString sts(int row) const { return grids.sprdStatus.text(row, kq::StatusSts); }
    QString count(int row, kq::CounterColumn col) const { return grids.sprdCommCNT.text(row, col); }
};
