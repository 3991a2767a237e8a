#include "tools/metersim/command/line_server.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace kq::sim {

namespace {

constexpr int kAdvanceIntervalMs = 500;

void LogBytes(const char* direction, const QByteArray& bytes) {
    std::fprintf(stderr, "%s %s\n", direction, bytes.toHex(' ').constData());
}

} // namespace

LineServer::LineServer(MeterSimulator& simulator, int masterFd, QObject* parent)
    : QObject(parent), simulator_(simulator), master_(masterFd), notifier_(masterFd, QSocketNotifier::Read) {
    connect(&notifier_, &QSocketNotifier::activated, this, &LineServer::readLine);
    line_.start();
    chunkTimer_.setSingleShot(true);
    chunkTimer_.setTimerType(Qt::PreciseTimer);
    connect(&chunkTimer_, &QTimer::timeout, this, &LineServer::sendDue);
    connect(&advanceTimer_, &QTimer::timeout, this, &LineServer::advanceClock);
}

void LineServer::startAdvancing() {
    clock_.start();
    advanceTimer_.start(kAdvanceIntervalMs);
}

void LineServer::readLine() {
    char buffer[512];
    for (;;) {
        const ssize_t count = ::read(master_, buffer, sizeof buffer);
        if (count > 0) {
            const QByteArray bytes(buffer, count);
            if (verbose_)
                LogBytes("<-", bytes);
            // Each piece is due its delay after the one before it, the first after the request; the
            // replies still leave in the order of their requests.
            qint64 dueMs = line_.elapsed();
            for (const Chunk& chunk : simulator_.feed(bytes)) {
                dueMs = qMax(dueMs + chunk.delayMs, outgoing_.isEmpty() ? 0 : outgoing_.last().dueMs);
                outgoing_.enqueue(Outgoing{dueMs, chunk.bytes});
            }
            continue;
        }
        // EAGAIN: all read. EIO cannot happen while our own slave descriptor is open.
        if (count < 0 && errno == EINTR)
            continue;
        break;
    }
    sendDue();
}

// Writes the chunks whose time has come; the first one not yet due waits on the timer and holds back
// the rest.
void LineServer::sendDue() {
    chunkTimer_.stop();
    while (!outgoing_.isEmpty()) {
        const qint64 waitMs = outgoing_.head().dueMs - line_.elapsed();
        if (waitMs > 0) {
            chunkTimer_.start(int(waitMs));
            return;
        }
        writeBytes(outgoing_.dequeue().bytes);
    }
}

void LineServer::writeBytes(const QByteArray& bytes) {
    if (verbose_)
        LogBytes("->", bytes);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::write(master_, bytes.constData() + done, size_t(bytes.size() - done));
        if (count > 0) {
            done += count;
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        // The slave's input queue is full (nobody reads it): the rest is lost, as on a real line.
        std::fprintf(stderr, "metersim: %lld reply bytes not written\n",
                     static_cast<long long>(bytes.size() - done));
        return;
    }
}

void LineServer::advanceClock() {
    simulator_.advance(double(clock_.restart()) / 1000.0);
}

} // namespace kq::sim
