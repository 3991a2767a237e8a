#include "monitor/link/qt_serial_port.h"

#include "monitor/link/port_name.h"

#ifdef Q_OS_UNIX
#include <termios.h>
#endif

namespace kq {

namespace {

QSerialPort::Parity ToQtParity(char parity) {
    switch (parity) {
    case 'E':
        return QSerialPort::EvenParity;
    case 'O':
        return QSerialPort::OddParity;
    default:
        return QSerialPort::NoParity;
    }
}

// Longest wait for the driver to take a frame: 600 bytes at 1200 baud, with room to spare.
constexpr int kWriteWaitMs = 8000;

} // namespace

QtSerialPort::QtSerialPort(QObject* parent) : SerialPort(parent) {
    connect(&port_, &QSerialPort::readyRead, this, &QtSerialPort::onReadyRead);
}

bool QtSerialPort::setSettings(const QString& settings) {
    const auto parsed = ParseLineSettings(settings);
    if (!parsed)
        return false;
    settings_ = *parsed;
    settingsText_ = settings;
    return true;
}

SerialPort::OpenResult QtSerialPort::open() {
    OpenResult result;
    if (port_.isOpen()) {
        result.errorNumber = kSerialPortAlreadyOpen;
        result.description = SerialErrorText(result.errorNumber);
        return result;
    }
    const QString systemName = SystemPortName(portName_);
    const QString notADevice = SerialDeviceProblem(systemName);
    if (!notADevice.isEmpty()) {
        result.errorNumber = kSerialInvalidPort;
        result.description = SerialErrorText(result.errorNumber);
        result.detail = notADevice;
        return result;
    }
    port_.setPortName(systemName);
    if (!port_.open(QIODevice::ReadWrite)) {
        const QSerialPort::SerialPortError error = port_.error();
        result.errorNumber = (error == QSerialPort::PermissionError || error == QSerialPort::OpenError)
                                 ? kSerialPortAlreadyOpen
                                 : kSerialInvalidPort;
        result.description = SerialErrorText(result.errorNumber);
        result.detail = port_.errorString();
        port_.clearError();
        return result;
    }
    // Some devices refuse some settings (a pseudo-terminal refuses 7 data bits with even parity);
    // the line is still usable, so a refused setting does not fail the open.
    port_.setBaudRate(settings_.baud);
    port_.setParity(ToQtParity(settings_.parity));
    port_.setDataBits(static_cast<QSerialPort::DataBits>(settings_.dataBits));
    port_.setStopBits(settings_.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    port_.clearError();
    return result;
}

void QtSerialPort::close() {
    if (port_.isOpen())
        port_.close();
}

void QtSerialPort::discardInput() {
    if (!port_.isOpen())
        return;
    port_.clear(QSerialPort::Input);
    port_.readAll();
}

QByteArray QtSerialPort::readAll() {
    return port_.isOpen() ? port_.readAll() : QByteArray();
}

void QtSerialPort::write(const QByteArray& bytes) {
    if (port_.isOpen())
        port_.write(bytes);
}

void QtSerialPort::setRts(bool raised) {
    // Pseudo-terminals and adapters without RTS refuse this; switching is then simply not done.
    if (port_.isOpen() && !port_.setRequestToSend(raised))
        port_.clearError();
}

void QtSerialPort::waitForSent() {
    if (!port_.isOpen())
        return;
    while (port_.bytesToWrite() > 0) {
        if (!port_.waitForBytesWritten(kWriteWaitMs))
            break;
    }
#ifdef Q_OS_UNIX
    // The driver has the bytes; wait until the UART has shifted the last one out.
    if (port_.handle() >= 0)
        tcdrain(port_.handle());
#endif
}

void QtSerialPort::onReadyRead() {
    if (thresholdReached())
        emit received();
}

} // namespace kq
