#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>

// A peer program on the other end of a pseudo-terminal (metersim, the pymodbus slave), started by a
// test and always ended by it.
class PeerProcess {
public:
    ~PeerProcess() { stop(); }

    // Starts the program and returns its first output line, or an empty text when it gives none.
    QString start(const QString& program, const QStringList& arguments, int waitMs = 15000) {
        process_.start(program, arguments);
        if (!process_.waitForStarted(waitMs))
            return QString();
        const QDeadlineTimer deadline(waitMs);
        while (!process_.canReadLine() && !deadline.hasExpired()) {
            if (!process_.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
                break;
        }
        return QString::fromLocal8Bit(process_.readLine()).trimmed();
    }

    // Starts the meter simulator of this build.
    QString startMeterSim(const QStringList& arguments, int waitMs = 15000) {
        return start(QStringLiteral(KQ_BIN_DIR "/metersim"), arguments, waitMs);
    }

    void stop() {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.closeWriteChannel();
        process_.terminate();
        if (!process_.waitForFinished(3000)) {
            process_.kill();
            process_.waitForFinished(3000);
        }
    }

    QString errors() { return QString::fromLocal8Bit(process_.readAllStandardError()); }
    QProcess& process() { return process_; }

private:
    QProcess process_;
};

// QSerialPort locks a device by its file name alone, so names used by tests carry the process id.
inline QString UniqueDeviceName(const QString& stem) {
    return QStringLiteral("%1-%2").arg(stem).arg(QCoreApplication::applicationPid());
}
