/*
 * An in-memory serial port. Opening and closing it decide whether writes and injected input are
 * taken at all. Each write is logged both as line bytes and as an event. A peer's answer to a
 * write is held in the pending buffer until deliverPending() or takePending() hands it on. A
 * failure armed with failNextOpen() lasts for one open only.
 */
#include "tests/support/fake_serial_port.h"

namespace kq {

FakeSerialPort::FakeSerialPort(QObject* parent) : SerialPort(parent) {}

bool FakeSerialPort::setSettings(const QString& settings) {
    if (!ParseLineSettings(settings))
        return false;
    settings_ = settings;
    return true;
}

SerialPort::OpenResult FakeSerialPort::open() {
    OpenResult result;
    // The armed failure is cleared on every call, even when the port was already open, so it is
    // used up by this attempt whatever its outcome.
    if (open_)
        result.errorNumber = kSerialPortAlreadyOpen;
    else if (openError_ != kSerialNoError)
        result.errorNumber = openError_;
    openError_ = kSerialNoError;
    if (!result.ok()) {
        result.description = SerialErrorText(result.errorNumber);
        if (result.errorNumber != kSerialPortAlreadyOpen)
            result.detail = openErrorDetail_;
        return result;
    }
    open_ = true;
    events_.append({QStringLiteral("OPEN"), QByteArray()});
    return result;
}

void FakeSerialPort::close() {
    if (!open_)
        return;
    open_ = false;
    // Unread input and undelivered peer answers are dropped, so no reply from before the close can
    // arrive after a reopen.
    input_.clear();
    pending_.clear();
    events_.append({QStringLiteral("CLOSE"), QByteArray()});
}

QByteArray FakeSerialPort::readAll() {
    QByteArray bytes;
    // Swapping leaves the input empty, so each byte is read once and inBufferCount() falls to 0.
    bytes.swap(input_);
    return bytes;
}

void FakeSerialPort::write(const QByteArray& bytes) {
    if (!open_)
        return;
    if (!writeFailure_.isEmpty()) {
        // The failure is not cleared: after this close every write is ignored, and once the port
        // is reopened every write fails again.
        close();
        emit failed(writeFailure_);
        return;
    }
    line_ += bytes;
    events_.append({QStringLiteral("WRITE"), bytes});
    if (peer_)
        pending_ += peer_(bytes);
}

void FakeSerialPort::applyRts(bool raised) {
    events_.append({raised ? QStringLiteral("RTS ON") : QStringLiteral("RTS OFF"), QByteArray()});
}

void FakeSerialPort::inject(const QByteArray& bytes) {
    // Empty bytes change nothing and raise no received().
    if (!open_ || bytes.isEmpty())
        return;
    input_ += bytes;
    if (thresholdReached())
        emit received();
}

void FakeSerialPort::deliverPending() {
    inject(takePending());
}

QByteArray FakeSerialPort::takePending() {
    QByteArray bytes;
    bytes.swap(pending_);
    return bytes;
}

QStringList FakeSerialPort::events() const {
    QStringList list;
    for (const Event& event : events_) {
        list << (event.kind == QLatin1String("WRITE")
                     ? event.kind + u' ' + QString::fromLatin1(event.bytes.toHex(' ').toUpper())
                     : event.kind);
    }
    return list;
}

void FakeSerialPort::clearLog() {
    line_.clear();
    events_.clear();
}

} // namespace kq
