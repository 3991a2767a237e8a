#pragma once

#include "monitor/link/polling_engine.h"
#include "monitor/link/qt_serial_port.h"

#include <memory>

// The engine on the real serial port layer, on `device`, with `meters` in use.
struct PtyEngine {
    kq::QtSerialPort port;
    kq::KqState state;
    kq::MainGrids grids;
    std::unique_ptr<kq::PollingEngine> engine;

    PtyEngine(const QString& device, const QString& protocol, const QVector<int>& meters) {
        state.gComm = &port;
        state.gCommPort = device;
        state.gProtocol = protocol;
        state.gMeterNo = meters;
        state.gMeterName = QStringList(int(meters.size()), QString());
        state.gMeterOnline = QVector<bool>(meters.size(), false);
        state.gMeterLast = int(meters.size()) - 1;
        grids.buildMeterRows(meters);
        engine = std::make_unique<kq::PollingEngine>(state, grids);
    }
};
