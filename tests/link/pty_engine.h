/*
 * Builds a polling engine on the real serial port layer. The constructor first fills the shared
 * state with the port, device, protocol and meters, then creates the engine on that state and
 * feeds its results to the meter model and main grids.
 */
#pragma once

#include "monitor/core/meter/meter_model.h"
#include "monitor/core/presentation/main_grids.h"
#include "monitor/link/polling_engine.h"
#include "monitor/link/qt_serial_port.h"

#include <memory>

// The engine on the real serial port layer, on `device`, with `meters` in use.
struct PtyEngine {
    kq::QtSerialPort port;
    kq::KqState state;
    kq::MeterModel meters;
    kq::MainGrids grids;
    std::unique_ptr<kq::PollingEngine> engine;

    PtyEngine(const QString& device, const QString& protocol, const QVector<int>& meters) {
        state.gComm = &port;
        state.commSettings.port = device;
        state.commSettings.protocol = protocol;
        state.gMeterNo = meters;
        state.gMeterName = QStringList(int(meters.size()), QString());
        // Index of the last meter, so {1, 3} gives 1.
        state.gMeterLast = int(meters.size()) - 1;
        this->meters.setMeters(meters);
        grids.buildMeterRows(meters);
        engine = std::make_unique<kq::PollingEngine>(state);
        kq::FeedMainGrids(*engine, state, this->meters, grids);
    }
};
