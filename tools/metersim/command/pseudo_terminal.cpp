/*
 * Opens a pseudo-terminal pair step by step and keeps both descriptors and the slave device's
 * path. If a step fails, the name of the failing call and the errno text are recorded, and the
 * result is false. Any descriptor opened before the failure stays in its member, and the
 * destructor closes it.
 */
#include "tools/metersim/command/pseudo_terminal.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace kq::sim {

// Closes only the descriptors that open() got; -1 marks one that was never opened.
PseudoTerminal::~PseudoTerminal() {
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
}

// Must run right after the failing call, before anything else can change errno. It always returns
// false, so callers can return its result directly.
bool PseudoTerminal::fail(const char* what) {
    error_ =
        QStringLiteral("%1: %2").arg(QString::fromLatin1(what), QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

bool PseudoTerminal::open() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0)
        return fail("posix_openpt");
    if (grantpt(master_) != 0)
        return fail("grantpt");
    if (unlockpt(master_) != 0)
        return fail("unlockpt");
    char name[128];
    // ptsname_r writes into the local buffer and returns nonzero on failure, which includes a name
    // that does not fit in 128 bytes.
    if (ptsname_r(master_, name, sizeof name) != 0)
        return fail("ptsname");
    slave_ = ::open(name, O_RDWR | O_NOCTTY);
    if (slave_ < 0)
        return fail("open slave");
    // Raw: no echo, no line editing, no CR/LF translation; the replies carry CR LF and binary RTU bytes.
    termios settings{};
    // The slave's current settings are read and changed in place, so fields that cfmakeraw and the
    // speed calls leave alone keep the device's values.
    if (tcgetattr(slave_, &settings) != 0)
        return fail("tcgetattr");
    cfmakeraw(&settings);
    cfsetispeed(&settings, B9600);
    cfsetospeed(&settings, B9600);
    if (tcsetattr(slave_, TCSANOW, &settings) != 0)
        return fail("tcsetattr");
    // With the master non-blocking, a read returns at once with EAGAIN when no bytes are waiting.
    const int flags = fcntl(master_, F_GETFL);
    if (flags < 0 || fcntl(master_, F_SETFL, flags | O_NONBLOCK) != 0)
        return fail("fcntl");
    slavePath_ = QString::fromLocal8Bit(name);
    return true;
}

} // namespace kq::sim
