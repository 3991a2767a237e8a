#pragma once

#include "monitor/link/serial_port.h"

#include <QStringList>

#include <functional>

namespace kq {

// A serial port in memory. Everything written is kept as the line's bytes and as a list of events
// (writes, RTS changes, waits), so tests can check what went on the line and in which order.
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
    void setRts(bool raised) override;
    void waitForSent() override { events_.append({QStringLiteral("WAIT"), QByteArray()}); }

    // Test controls.
    void failNextOpen(int errorNumber) { openError_ = errorNumber; }
    void setPeer(Peer peer) { peer_ = std::move(peer); }
    // Puts bytes into the input as if they had arrived, raising received() at the threshold.
    void inject(const QByteArray& bytes);
    // Hands over what the peer answered so far.
    void deliverPending();
    bool hasPending() const { return !pending_.isEmpty(); }
    // Takes what the peer answered without delivering it, to hand it over in pieces.
    QByteArray takePending();

    const QByteArray& line() const { return line_; }
    // "OPEN", "CLOSE", "RTS ON", "RTS OFF", "WAIT" and "WRITE" with the bytes in hex.
    QStringList events() const;
    void clearLog();

private:
    QString portName_;
    QString settings_ = QStringLiteral("9600,N,8,1");
    bool open_ = false;
    int openError_ = kSerialNoError;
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
