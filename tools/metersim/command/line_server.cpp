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
    chunkTimer_.setSingleShot(true);
    connect(&chunkTimer_, &QTimer::timeout, this, [this] {
        writeBytes(outgoing_.dequeue().bytes);
        sendDue();
    });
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
            const QVector<Chunk> chunks = simulator_.feed(bytes);
            for (const Chunk& chunk : chunks)
                outgoing_.enqueue(chunk);
            continue;
        }
        // EAGAIN: all read. EIO cannot happen while our own slave descriptor is open.
        if (count < 0 && errno == EINTR)
            continue;
        break;
    }
    sendDue();
}

// Writes the chunks whose time has come; a delayed one waits on the timer and holds back the rest,
// so that replies leave in the order of their requests.
void LineServer::sendDue() {
    while (!outgoing_.isEmpty() && !chunkTimer_.isActive()) {
        if (outgoing_.head().delayMs > 0) {
            chunkTimer_.start(outgoing_.head().delayMs);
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
