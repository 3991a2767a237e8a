#pragma once

#include "monitor/link/serial_port.h"

#include <QStringList>

#include <functional>

namespace kq {

// A serial port in memory. Everything written is kept as the line's bytes and as a list of events
// (writes, RTS changes, drains), so tests can check what went on the line and in which order.
// A peer (simulated meters) may answer each write; its answer waits until deliverPending(), so a
// reply never arrives inside the write that caused it.
class FakeSerialPort : public SerialPort {
    Q_OBJECT
public:
    using Peer = std::function<QByteArray(const QByteArray& written)>;

    explicit FakeSerialPort(QObject* parent = nullptr);

    void setPortName(const QString& port) override { portName_ = port; }
    QString portName() const override { return portName_; }
    bool setSettings(const QString& settings) override;
    QString settings() const override { return settings_; }

    OpenResult open() override;
    bool isOpen() const override { return open_; }
    void close() override;

    qint64 inBufferCount() const override { return input_.size(); }
    void discardInput() override { input_.clear(); }
    QByteArray readAll() override;
    void write(const QByteArray& bytes) override;

    // Test controls.
    // The next open fails with the error and the system's words for it, if any.
    void failNextOpen(int errorNumber, const QString& detail = QString()) {
        openError_ = errorNumber;
        openErrorDetail_ = detail;
    }
    // From now on a write fails as on a vanished device: the port closes and reports `description`.
    void failWrites(const QString& description) { writeFailure_ = description; }
    // The device goes away now, between writes: the port closes and reports `description`.
    void vanish(const QString& description) {
        close();
        emit failed(description);
    }
    // Milliseconds the bytes written so far still need on the line (0: they have left).
    void setUnsentMs(int ms) { unsentMs_ = ms; }
    void setPeer(Peer peer) { peer_ = std::move(peer); }
    // Puts bytes into the input as if they had arrived, raising received() at the threshold.
    void inject(const QByteArray& bytes);
    // Hands over what the peer answered so far.
    void deliverPending();
    bool hasPending() const { return !pending_.isEmpty(); }
    // Takes what the peer answered without delivering it, to hand it over in pieces.
    QByteArray takePending();

    const QByteArray& line() const { return line_; }
    // "OPEN", "CLOSE", "RTS ON", "RTS OFF", "DRAIN" and "WRITE" with the bytes in hex.
    QStringList events() const;
    void clearLog();

protected:
    void applyRts(bool raised) override;
    int msUntilSent() const override { return unsentMs_; }
    void drainLine() override { events_.append({QStringLiteral("DRAIN"), QByteArray()}); }

private:
    QString portName_;
    QString settings_ = QStringLiteral("9600,N,8,1");
    bool open_ = false;
    int openError_ = kSerialNoError;
    QString openErrorDetail_;
    QString writeFailure_;
    int unsentMs_ = 0;
    QByteArray input_;
    QByteArray pending_;
    QByteArray line_;
    struct Event {
        QString kind;
        QByteArray bytes;
    };
    QVector<Event> events_;
    Peer peer_;
};

} // namespace kq
