#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

namespace kq {

// Error numbers of the serial port services, as the settings dialogs and Port Open report them.
enum SerialError : int {
    kSerialNoError = 0,
    kSerialInvalidPort = 8002, // no such port
    kSerialPortAlreadyOpen = 8005,
    kSerialAccessDenied = 8100, // the system denies this user the port; not a number of the old control
};

QString SerialErrorText(int errorNumber);

// "9600,N,8,1": baud, parity letter (N, E, O), data bits, stop bits.
struct LineSettings {
    int baud = 9600;
    char parity = 'N';
    int dataBits = 8;
    int stopBits = 1;
};

std::optional<LineSettings> ParseLineSettings(const QString& text);

// The time `bytes` characters take on the line, in whole milliseconds rounded up.
qint64 TransmissionMs(const LineSettings& line, qint64 bytes);

// "COMn" names the n-th serial port of the system (on Linux /dev/ttyS(n-1)); any other name or device
// path ("/dev/ttyUSB0", "ttyUSB0", "/tmp/kq-sim") is used as it is.
QString SystemPortName(const QString& port);

// What the program relies on from a serial port: settings, open with an error number and text, close,
// receive threshold, discard input, read all, write, RTS, a signal when data has arrived and one when the
// port has failed.
class SerialPort : public QObject {
    Q_OBJECT
public:
    struct OpenResult {
        int errorNumber = kSerialNoError;
        QString description;
        QString detail; // the operating system's own words, when it gave any
        bool ok() const { return errorNumber == kSerialNoError; }
    };

    explicit SerialPort(QObject* parent = nullptr);

    virtual void setPortName(const QString& port) = 0;
    virtual QString portName() const = 0;
    // Returns false (and keeps the old settings) when the text is not "baud,parity,data,stop".
    virtual bool setSettings(const QString& settings) = 0;
    virtual QString settings() const = 0;

    virtual OpenResult open() = 0;
    virtual bool isOpen() const = 0;
    virtual void close() = 0;

    // The number of waiting bytes that raises received(); 0 raises nothing.
    void setRThreshold(int bytes) { rThreshold_ = bytes; }
    int rThreshold() const { return rThreshold_; }

    virtual qint64 inBufferCount() const = 0;
    virtual void discardInput() = 0;
    virtual QByteArray readAll() = 0;
    virtual void write(const QByteArray& bytes) = 0;

    // Ports without an RTS line (pseudo-terminals, some adapters) ignore this. Raising cancels a drop
    // that is still waiting for the line.
    void setRts(bool raised);
    // Drops RTS once every byte written so far has left the line. Nothing waits here: tmrRtsDrop looks
    // at the line again after the time the bytes still queued need, so the window never freezes.
    void dropRtsWhenSent();
    QTimer tmrRtsDrop;
    void tmrRtsDrop_Timer();

signals:
    // The receive event: data arrived and the waiting bytes have reached the threshold.
    void received();
    // The port failed while open (the device vanished, a write was refused); it has been closed.
    void failed(const QString& description);

protected:
    bool thresholdReached() const { return rThreshold_ > 0 && inBufferCount() >= rThreshold_; }

    virtual void applyRts(bool raised) = 0;
    // Milliseconds until the bytes written and still queued have left; 0 when no queue holds any.
    virtual int msUntilSent() const = 0;
    // Waits for the last bytes the hardware itself holds (a few characters at most).
    virtual void drainLine() = 0;

private:
    int rThreshold_ = 1;
};

} // namespace kq
