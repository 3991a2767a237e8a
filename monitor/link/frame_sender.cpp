/*
 * Puts frames on the line through the port held in the shared state, using the owner's reply
 * timer. sendRequest has the protocol build the frame and passes it to send, which reports it
 * through frameSent before anything else is done.
 */
#include "monitor/link/frame_sender.h"

#include "monitor/link/frame.h"
#include "monitor/link/protocols/protocol.h"

namespace kq {

FrameSender::FrameSender(KqState& state, QTimer& replyTimeout, QObject* parent)
    : QObject(parent), s(state), replyTimeout_(replyTimeout) {}

void FrameSender::switchRts(bool raise) {
    if (s.commSettings.rts != QLatin1String("ON") || !s.gComm)
        return;
    if (raise) {
        s.gComm->setRts(true);
        return;
    }
    s.gComm->write(QByteArray(1, '\0'));
    s.gComm->dropRtsWhenSent();
}

void FrameSender::send(const QByteArray& frame, int receiveThreshold) {
    // Emitted even with no port or a closed port, so every frame handed to send is reported.
    emit frameSent(frame);
    SerialPort* port = s.gComm;
    if (!port)
        return;
    // The threshold is set before the open check, so a closed port still takes it.
    port->setRThreshold(receiveThreshold);
    if (!port->isOpen())
        return;
    // The time-out is started and waiting input discarded before the write, so input that arrived
    // earlier is not read as this frame's reply.
    replyTimeout_.start();
    port->discardInput();
    switchRts(true);
    port->write(frame);
    switchRts(false);
}

QString FrameSender::sendRequest(const Protocol& protocol, int station, const RequestPlan& plan) {
    const Frame frame = protocol.build(station, plan);
    if (!frame.ok())
        return frame.error;
    send(frame.bytes, protocol.receiveThreshold(plan));
    return QString();
}

} // namespace kq
