#pragma once

#include "tools/metersim/meter_simulator.h"

#include <QElapsedTimer>
#include <QObject>
#include <QQueue>
#include <QSocketNotifier>
#include <QTimer>

namespace kq::sim {

// Serves the simulated meters on the master side of a pseudo-terminal: reads requests as they
// arrive, writes the reply chunks in order with their delays (a delay counts from the request, so a
// meter that answers late answers each request as late), and optionally lets time pass for PV.
class LineServer : public QObject {
    Q_OBJECT
public:
    LineServer(MeterSimulator& simulator, int masterFd, QObject* parent = nullptr);

    // PV follows the set point in real time.
    void startAdvancing();
    // Requests and replies in hex on the error output.
    void setVerbose(bool verbose) { verbose_ = verbose; }

private:
    void readLine();
    void sendDue();
    void writeBytes(const QByteArray& bytes);
    void advanceClock();

    MeterSimulator& simulator_;
    int master_;
    QSocketNotifier notifier_;
    // A reply's bytes and when they are due, in milliseconds of `line_`.
    struct Outgoing {
        qint64 dueMs;
        QByteArray bytes;
    };
    QQueue<Outgoing> outgoing_;
    QElapsedTimer line_;
    QTimer chunkTimer_;
    QTimer advanceTimer_;
    QElapsedTimer clock_;
    bool verbose_ = false;
};

} // namespace kq::sim
