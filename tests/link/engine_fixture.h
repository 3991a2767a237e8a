#pragma once

#include "monitor/core/presentation/main_grids.h"
#include "monitor/link/polling_engine.h"
#include "monitor/link/request_codes.h"
#include "tests/support/engine_steps.h"
#include "tools/metersim/meter_simulator.h"

#include <memory>

// The engine on an in-memory line with simulated meters, driven by calling its handlers: no waiting.
struct EngineFixture {
    kq::FakeSerialPort port;
    kq::KqState state;
    kq::MeterModel meters;
    kq::MainGrids grids;
    kq::sim::MeterSimulator sim;
    std::unique_ptr<kq::PollingEngine> engine;
    QVector<QByteArray> sent; // every frame written, in order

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

    void deliver() { DeliverReply(*engine, port); }
    void step() { StepEngine(*engine, port); }
    void run(int limit) { RunEngine(*engine, port, limit); }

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
