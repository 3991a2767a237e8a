#pragma once

#include "monitor/link/serial_port.h"

#include <QSerialPort>

namespace kq {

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
    void setRts(bool raised) override;
    void waitForSent() override;

private:
    void onReadyRead();

    QSerialPort port_;
    QString portName_;
    QString settingsText_ = QStringLiteral("9600,N,8,1");
    LineSettings settings_;
};

} // namespace kq
