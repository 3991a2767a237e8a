#pragma once

#include "tools/metersim/protocol.h"

#include <QByteArray>
#include <QVector>

namespace kq::sim {

// Cuts the bytes that arrive from the line into request frames, as a meter's receiver does, and
// drops what fails the protocol's framing checks:
// - PC-LINK: STX ... CR LF, with a good SUM under "PC-LINK SUM";
// - MODBUS ASCII: ":" hex pairs, LRC, CR LF;
// - MODBUS RTU: no start character, so a frame is found by its length (from the function code and,
//   for function 16, the byte count) and its CRC. Stray bytes in front of a frame are skipped.
// Frames may arrive in pieces over several calls.
class RequestScanner {
public:
    explicit RequestScanner(Protocol protocol) : protocol_(protocol) {}

    // Takes the next bytes from the line and returns the complete frames that passed, in order.
    QVector<QByteArray> take(const QByteArray& bytes);

    // Frames (or runs of bytes, under RTU) that were dropped. Stray bytes outside a frame under the
    // protocols with a start character, and NUL bytes between RTU frames, do not count: a monitor
    // that switches RTS sends one NUL after every frame.
    int rejectedCount() const { return rejected_; }

    // Forgets a partly received frame.
    void clear();

private:
    void takeDelimited(const QByteArray& bytes, char start, QVector<QByteArray>& frames);
    bool passesDelimitedChecks(const QByteArray& frame) const;
    void takeRtu(QVector<QByteArray>& frames);
    void dropRtuBytes(qsizetype count);

    Protocol protocol_;
    QByteArray buffer_;
    bool inDroppedRun_ = false;
    int rejected_ = 0;
};

} // namespace kq::sim
