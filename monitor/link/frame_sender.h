#pragma once

#include "monitor/link/kq_state.h"
#include "monitor/link/request_plan.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

namespace kq {

class Protocol;

// Puts the engine's frames on the line. Each frame is logged and sets the receive threshold; while the
// port is open it also starts the reply time-out, discards waiting input and goes out with RTS switched
// around it when the settings ask for RTS switching.
class FrameSender : public QObject {
    Q_OBJECT
public:
    // `replyTimeout` belongs to the owner, who also stops it.
    FrameSender(KqState& state, QTimer& replyTimeout, QObject* parent = nullptr);

    void send(const QByteArray& frame, int receiveThreshold);

    // Builds `plan` for `station` under `protocol` and sends it. Empty when sent (or logged with the
    // port closed), else the reason nothing was logged or sent.
    [[nodiscard]] QString sendRequest(const Protocol& protocol, int station, const RequestPlan& plan);

signals:
    void frameSent(const QByteArray& frame);

private:
    // Raising sets RTS; lowering writes one NUL byte after the frame and has RTS dropped once it has
    // left the line.
    void switchRts(bool raise);

    KqState& s;
    QTimer& replyTimeout_;
};

} // namespace kq
