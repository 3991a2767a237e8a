#pragma once

#include "common/grid_data.h"
#include "monitor/core/presentation/comm_log.h"
#include "monitor/link/kq_state.h"
#include "monitor/link/mdl_kq.h"
#include "monitor/link/protocols/protocol.h"

#include <QTimer>

// Owns the serial port first, so that the shared state can be wired to a port that already exists.
template <typename Port> struct PortOwner { Port port; };

// Shared state wired as the main window wires it: the port, a reply time-out timer of 1000 ms and a
// Communication Data View.
struct WiredState {
    QTimer recvTimer;
    kq::GridData commLog{0, kq::kCommLogByteColumns};
    kq::KqState state;

    WiredState(kq::SerialPort& port, const QString& protocol) {
        recvTimer.setSingleShot(true);
        recvTimer.setInterval(1000);
        state.gComm = &port;
        state.gRecvTimer = &recvTimer;
        state.commSettings.protocol = protocol;
        state.gFrameLog = [this](QStringView direction, const QByteArray& frame) {
            const kq::Protocol* inUse = kq::ProtocolOf(state);
            kq::AppendCommFrame(commLog, inUse && inUse->logsBytesAsHex(), direction, frame);
        };
    }
};
