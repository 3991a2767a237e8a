/*
 * Reads control lines from a descriptor whenever a socket notifier reports it readable. It splits
 * the input on newlines and emits each complete line, trimmed, through lineRead. pending_ and
 * overlong_ carry a partial line from one call of readInput to the next.
 */
#include "tools/metersim/command/control_input.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace kq::sim {

ControlInput::ControlInput(int fd, QObject* parent)
    : QObject(parent), fd_(fd), notifier_(fd, QSocketNotifier::Read) {
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    connect(&notifier_, &QSocketNotifier::activated, this, &ControlInput::readInput);
}

void ControlInput::readInput() {
    char buffer[256];
    for (;;) {
        const ssize_t count = ::read(fd_, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        // The constructor put the descriptor in non-blocking mode, so an empty input returns
        // EAGAIN here instead of stalling the event loop.
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        // Zero means end of input, and other errors are final; disabling the notifier stops it
        // firing again on a descriptor that stays readable at end of file.
        if (count <= 0) {
            notifier_.setEnabled(false);
            return;
        }
        for (ssize_t i = 0; i < count; ++i) {
            const char byte = buffer[i];
            if (byte == '\n') {
                if (!overlong_)
                    emit lineRead(QString::fromLatin1(pending_).trimmed());
                pending_.clear();
                overlong_ = false;
            } else if (pending_.size() < kMaxLineBytes) {
                pending_.append(byte);
            } else {
                // The rest of an overlong line is discarded up to its newline, which then resets
                // the flag without emitting.
                overlong_ = true;
            }
        }
    }
}

} // namespace kq::sim
