#pragma once

#include "monitor/link/serial_port.h"

#include <QSerialPort>

namespace kq {

// The error number for a port the driver would not open. Qt tells a port in use and one this user may
// not open by the same error; `accessAllowed` (whether the system lets this user read and write the
// device) tells them apart.
int OpenErrorNumber(QSerialPort::SerialPortError error, bool accessAllowed);

// The serial port on the system's serial driver.
class QtSerialPort : public SerialPort {
    Q_OBJECT
public:
    explicit QtSerialPort(QObject* parent = nullptr);

    void setPortName(const QString& port) override { portName_ = port; }
    QString portName() const override { return portName_; }
    bool setSettings(const QString& settings) override;
    QString settings() const override { return settingsText_; }

    OpenResult open() override;
    bool isOpen() const override { return port_.isOpen(); }
    void close() override;

    qint64 inBufferCount() const override { return port_.isOpen() ? port_.bytesAvailable() : 0; }
    void discardInput() override;
    QByteArray readAll() override;
    void write(const QByteArray& bytes) override;

protected:
    void applyRts(bool raised) override;
    int msUntilSent() const override;
    void drainLine() override;

private:
    void onReadyRead();
    void onError(QSerialPort::SerialPortError error);
    void fail(const QString& description);

    QSerialPort port_;
    QString portName_;
    QString settingsText_ = QStringLiteral("9600,N,8,1");
    LineSettings settings_;
    bool switchingRts_ = false; // a refused RTS change is no failure of the port
    bool failing_ = false;      // a failure is reported once, on the next turn of the event loop
    quint64 opening_ = 0;       // counts the opens, so that a late report never closes a later one
};

} // namespace kq
