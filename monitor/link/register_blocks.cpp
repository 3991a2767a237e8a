#include "monitor/link/register_blocks.h"

#include <algorithm>

namespace kq {

namespace {

// A block of the meter's table: its first register and how many it holds.
constexpr RegisterSpan Block(int start, int length) {
    return {start, start + length - 1};
}

} // namespace

// What the meter answers in one read: the set values with PID group 1, and groups 2 and 3 together.
const QVector<RegisterSpan>& MeterReadSpans() {
    static const QVector<RegisterSpan> spans{
        Block(1, 18),   Block(100, 11), Block(300, 19), Block(320, 18),
        Block(400, 19), Block(500, 17), Block(600, 20),
    };
    return spans;
}

// As read, but the meter takes the ramp settings (108 to 110) in a write of their own.
const QVector<RegisterSpan>& MeterWriteSpans() {
    static const QVector<RegisterSpan> spans{
        Block(1, 18),   Block(100, 8),  Block(108, 3),  Block(300, 19),
        Block(320, 18), Block(400, 19), Block(500, 17), Block(600, 20),
    };
    return spans;
}

std::optional<QVector<RegisterSpan>> SplitIntoBlocks(const RegisterList& registers,
                                                     const QVector<RegisterSpan>& spans, bool bridgeGaps) {
    QVector<RegisterSpan> blocks;
    const RegisterSpan* span = nullptr; // the span of the last block
    for (int reg : registers) {
        const bool follows = !blocks.isEmpty() && span->contains(reg) &&
                             (reg == blocks.last().last + 1 || (bridgeGaps && reg > blocks.last().last));
        if (follows) {
            blocks.last().last = reg;
            continue;
        }
        const auto found = std::find_if(spans.cbegin(), spans.cend(), [reg](const RegisterSpan& candidate) {
            return candidate.contains(reg);
        });
        if (found == spans.cend())
            return std::nullopt;
        span = &*found;
        blocks.append({reg, reg});
    }
    return blocks;
}

} // namespace kq
