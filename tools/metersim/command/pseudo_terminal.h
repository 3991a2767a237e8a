#pragma once

#include <QString>

namespace kq::sim {

// A pseudo-terminal pair: the simulator works the master side, a client opens the slave device.
// One slave descriptor stays open inside the simulator, so the master never sees a hang-up when the
// client closes the device and opens it again.
class PseudoTerminal {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Creates the pair, raw mode, 9600 baud; the master is non-blocking. False with errorString() set.
    bool open();

    int masterFd() const { return master_; }
    QString slavePath() const { return slavePath_; }
    QString errorString() const { return error_; }

private:
    bool fail(const char* what);

    int master_ = -1;
    int slave_ = -1;
    QString slavePath_;
    QString error_;
};

} // namespace kq::sim
