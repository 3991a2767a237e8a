#pragma once

#include "common/grid_data.h"
#include "monitor/core/presentation/comm_log.h"
#include "monitor/link/frame_sender.h"
#include "monitor/link/kq_state.h"
#include "monitor/link/protocols/protocol_list.h"

#include <QTimer>

// Owns the serial port first, so that the shared state can be wired to a port that already exists.
template <typename Port> struct PortOwner { Port port; };

// Shared state wired as the engine wires it: the port, a frame sender with a reply time-out timer of
// 1000 ms, and a Communication Data View that shows every frame sent.
struct WiredState {
    QTimer recvTimer;
    kq::GridData commLog{0, kq::kCommLogByteColumns};
    kq::KqState state;
    kq::FrameSender sender{state, recvTimer};

    WiredState(kq::SerialPort& port, const QString& protocol) {
        recvTimer.setSingleShot(true);
        recvTimer.setInterval(1000);
        state.gComm = &port;
        state.commSettings.protocol = protocol;
        QObject::connect(&sender, &kq::FrameSender::frameSent,
                         [this](const QByteArray& frame) { logFrame(u"SEND", frame); });
    }

    // Sends `plan` to `station` under the protocol in use.
    QString sendRequest(int station, const kq::RequestPlan& plan) {
        return sender.sendRequest(*kq::ProtocolOf(state), station, plan);
    }

    // Shows one frame in the Communication Data View, as the main window does with the engine's log.
    void logFrame(QStringView direction, const QByteArray& frame) {
        const kq::Protocol* inUse = kq::ProtocolOf(state);
        kq::AppendCommFrame(commLog, inUse && inUse->logsBytesAsHex(), direction, frame);
    }
};
