#include "monitor/link/qt_serial_port.h"

#include "monitor/link/port_name.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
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

// Whether the system lets this user read and write the device; true where it cannot tell.
bool AccessAllowed(const QString& path) {
#ifdef Q_OS_UNIX
    return ::access(QFile::encodeName(path).constData(), R_OK | W_OK) == 0 || errno != EACCES;
#else
    Q_UNUSED(path);
    return true;
#endif
}

} // namespace

int OpenErrorNumber(QSerialPort::SerialPortError error, bool accessAllowed) {
    if (error == QSerialPort::PermissionError && !accessAllowed)
        return kSerialAccessDenied;
    if (error == QSerialPort::PermissionError || error == QSerialPort::OpenError)
        return kSerialPortAlreadyOpen;
    return kSerialInvalidPort;
}

QtSerialPort::QtSerialPort(QObject* parent) : SerialPort(parent) {
    connect(&port_, &QSerialPort::readyRead, this, &QtSerialPort::onReadyRead);
    connect(&port_, &QSerialPort::errorOccurred, this, &QtSerialPort::onError);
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
    failing_ = false;
    ++opening_;
    port_.setPortName(systemName);
    if (!port_.open(QIODevice::ReadWrite)) {
        const QSerialPort::SerialPortError error = port_.error();
        result.errorNumber = OpenErrorNumber(error, AccessAllowed(systemName));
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
    if (port_.isOpen() && !failing_ && port_.write(bytes) != bytes.size())
        fail(port_.errorString());
}

void QtSerialPort::applyRts(bool raised) {
    // Pseudo-terminals and adapters without RTS refuse this; switching is then simply not done.
    if (!port_.isOpen())
        return;
    switchingRts_ = true;
    if (!port_.setRequestToSend(raised))
        port_.clearError();
    switchingRts_ = false;
}

int QtSerialPort::msUntilSent() const {
    if (!port_.isOpen())
        return 0;
    qint64 waiting = port_.bytesToWrite();
#ifdef Q_OS_UNIX
    // What the driver still holds; it has not reached the UART yet.
    int queued = 0;
    if (port_.handle() >= 0 && ioctl(port_.handle(), TIOCOUTQ, &queued) == 0)
        waiting += queued;
#endif
    return waiting > 0 ? int(qMax<qint64>(1, TransmissionMs(settings_, waiting))) : 0;
}

void QtSerialPort::drainLine() {
#ifdef Q_OS_UNIX
    // The queues are empty: only the UART's own few characters are left to shift out.
    if (port_.isOpen() && port_.handle() >= 0)
        tcdrain(port_.handle());
#endif
}

void QtSerialPort::onError(QSerialPort::SerialPortError error) {
    switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
    case QSerialPort::DeviceNotFoundError:
        break;
    default:
        return;
    }
    if (!port_.isOpen() || switchingRts_)
        return;
    fail(port_.errorString());
}

// A lost device keeps its notifiers firing, each attempt failing again: the port is closed, on the next
// turn of the event loop because QSerialPort is still inside its own notification here.
void QtSerialPort::fail(const QString& description) {
    if (failing_)
        return;
    failing_ = true;
    QMetaObject::invokeMethod(
        this,
        [this, description, opening = opening_] {
            if (!port_.isOpen() || opening != opening_)
                return;
            port_.close();
            port_.clearError();
            emit failed(description);
        },
        Qt::QueuedConnection);
}

void QtSerialPort::onReadyRead() {
    if (thresholdReached())
        emit received();
}

} // namespace kq
