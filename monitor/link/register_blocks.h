#pragma once

#include "monitor/link/kq_state.h"

#include <optional>

namespace kq {

// Registers first..last, inclusive.
struct RegisterSpan {
    int first = 0;
    int last = -1;
    int count() const { return last - first + 1; }
    bool contains(int reg) const { return reg >= first && reg <= last; }
};

// The meter's block table, as the meter answers: the spans within which it answers one read block, and
// within which it takes one write block. Written out, never derived from a dialog's fields: a field
// the table does not hold is a register the meter may not answer in that block.
const QVector<RegisterSpan>& MeterReadSpans();
const QVector<RegisterSpan>& MeterWriteSpans();

// Splits `registers`, in their order, into the blocks a block protocol sends. A register starts a new
// block where it leaves the span of the block before, or where it does not follow that block's last
// register: directly, or with `bridgeGaps` (a read, whose reply carries the registers between) anywhere
// further up the same span. Nothing when a register lies in no span: the meter would not take it.
std::optional<QVector<RegisterSpan>> SplitIntoBlocks(const RegisterList& registers,
                                                     const QVector<RegisterSpan>& spans, bool bridgeGaps);

} // namespace kq
