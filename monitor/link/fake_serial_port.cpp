/*
 * Imitates a serial port in memory. Each write is recorded in line_ and as an event line of
 * uppercase hex, and may be answered by the peer_ function. Those answers wait in pending_ until
 * deliverPending injects them as received input, which raises received once thresholdReached
 * allows it. An open error can be set to fail the next open only.
 */
#include "monitor/link/fake_serial_port.h"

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
    if (open_)
        result.errorNumber = kSerialPortAlreadyOpen;
    else if (openError_ != kSerialNoError)
        result.errorNumber = openError_;
    // The open error applies to one attempt only: it is cleared whether or not this open failed,
    // so a later open succeeds unless an error is set again.
    openError_ = kSerialNoError;
    if (!result.ok()) {
        result.description = SerialErrorText(result.errorNumber);
        return result;
    }
    open_ = true;
    events_ << QStringLiteral("OPEN");
    return result;
}

void FakeSerialPort::close() {
    if (!open_)
        return;
    open_ = false;
    // Unread input and undelivered peer answers are dropped, so nothing from the closed connection
    // arrives after a reopen.
    input_.clear();
    pending_.clear();
    events_ << QStringLiteral("CLOSE");
}

QByteArray FakeSerialPort::readAll() {
    QByteArray bytes;
    // Swapping hands over the buffered input and leaves input_ empty, so each byte is read once.
    bytes.swap(input_);
    return bytes;
}

void FakeSerialPort::write(const QByteArray& bytes) {
    if (!open_)
        return;
    line_ += bytes;
    events_ << QStringLiteral("WRITE ") + QString::fromLatin1(bytes.toHex(' ').toUpper());
    // The peer's answer is held rather than injected, so it arrives only when deliverPending is
    // called.
    if (peer_)
        pending_ += peer_(bytes);
}

void FakeSerialPort::setRts(bool raised) {
    rts_ = raised;
    events_ << (raised ? QStringLiteral("RTS ON") : QStringLiteral("RTS OFF"));
}

void FakeSerialPort::inject(const QByteArray& bytes) {
    // Nothing is buffered while closed, and an empty injection does nothing.
    if (!open_ || bytes.isEmpty())
        return;
    input_ += bytes;
    if (thresholdReached())
        emit received();
}

void FakeSerialPort::deliverPending() {
    QByteArray bytes;
    bytes.swap(pending_);
    inject(bytes);
}

void FakeSerialPort::clearLog() {
    line_.clear();
    events_.clear();
}

} // namespace kq
