#include "monitor/link/register_blocks.h"

#include "monitor/link/pid_registers.h"

#include <algorithm>

namespace kq {

namespace {

// The meter answers the set values with PID group 1, and groups 2 and 3 together.
constexpr RegisterSpan kSetValuesAndFirstPidGroup{300, PidRegister(PidField(1, kPidGroupFields - 1))};
constexpr RegisterSpan kOtherPidGroups{PidRegister(PidField(2, 0)), PidRegister(kPidFieldCount - 1)};

} // namespace

const QVector<RegisterSpan>& MeterReadSpans() {
    static const QVector<RegisterSpan> spans{
        {1, 18}, {100, 110}, kSetValuesAndFirstPidGroup, kOtherPidGroups, {400, 418}, {500, 516}, {600, 619},
    };
    return spans;
}

// As read, but the meter takes the ramp settings (108 to 110) in a write of their own.
const QVector<RegisterSpan>& MeterWriteSpans() {
    static const QVector<RegisterSpan> spans{
        {1, 18},         {100, 107}, {108, 110}, kSetValuesAndFirstPidGroup,
        kOtherPidGroups, {400, 418}, {500, 516}, {600, 619},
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
