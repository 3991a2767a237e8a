/*
 * Maps a request code to the frames it goes out as. A read code finds its chain in the table of
 * read chains; a write code finds its fixed registers in the table of writes, or uses the posted
 * pairs as they are. A list protocol sends the whole request as part 0. A block protocol has
 * SplitIntoBlocks cut the registers into the meter's blocks, one frame per part, and the caller
 * asks for the parts one by one. ChainLength, ChainCode and ChainRegisters use the same tables, so
 * the number of parts and their codes stay in step with PlanRequest. BlockWrite and PairsWrite
 * build the write requests that windows post.
 */
#include "monitor/link/request_chains.h"

#include "monitor/link/control_registers.h"
#include "monitor/link/meter_registers.h"
#include "monitor/link/pid_registers.h"
#include "monitor/link/protocols/protocol.h"
#include "monitor/link/register_blocks.h"
#include "monitor/link/request_builders.h"
#include "monitor/link/request_codes.h"

#include <algorithm>

namespace kq {

namespace {

RegisterList Join(std::initializer_list<RegisterList> parts) {
    RegisterList list;
    for (const RegisterList& part : parts)
        list += part;
    return list;
}

// The PID dialog's fields in register order: ARW, then groups 1, 2 and 3.
RegisterList PidRegisters() {
    // ARW comes first. After that, each group's fields are taken in offset order, and any offset
    // for which PidField gives a negative value is skipped.
    RegisterList registers{PidRegister(kPidArw)};
    for (int group = 1; group <= kPidGroups; ++group) {
        for (int offset = 0; offset < kPidGroupFields; ++offset) {
            if (const int field = PidField(group, offset); field >= 0)
                registers << PidRegister(field);
        }
    }
    return registers;
}

// The Control dialog's fields from `first` on, in register order.
RegisterList ControlRegisters(ControlField first) {
    RegisterList registers;
    // The starting field decides which fields are written: ReqWriteControl starts at ControlZone,
    // and ReqWriteControlNoZone starts at ControlDis.
    for (int field = first; field < kControlFieldCount; ++field)
        registers << kControlRegisters[field];
    return registers;
}

// What a read chain asks for: the registers a list protocol asks for in its one frame, in the order
// the replies are taken in; the registers a block protocol has to read, in the order of its frames
// (the list when empty); and the codes of the block protocol's frames, one per block.
struct ReadChain {
    QVector<int> codes;
    RegisterList list;
    RegisterList blockOrder;

    const RegisterList& blockRegisters() const { return blockOrder.isEmpty() ? list : blockOrder; }
};

const QVector<ReadChain>& ReadChains() {
    // The table is built once, on the first call. PlanRead refuses a chain whose block split does
    // not give exactly as many blocks as the chain has codes.
    static const QVector<ReadChain> chains{
        // A block protocol reads the input settings first, and not SV.NO (300).
        {{ReqMonitor, ReqMonitor2},
         {610, 611, 614, 1, 2, 3, 4, 5, 8, 9, 17, 18, 300, 612, 613, 615, 616, 6, 7},
         Join({RegisterRange(610, 616), RegisterRange(1, 9), {17, 18}})},
        {{ReqReadParams, ReqReadParamsPart2},
         Join({RegisterRange(1, 18), RegisterRange(100, 104), RegisterRange(106, 110)}),
         {}},
        {{ReqReadParamsSvPid, ReqReadParamsSvPidPart2},
         Join({RegisterRange(300, 303), {305, 306}, PidRegisters().mid(1)}),
         {}},
        {{ReqReadParamsAlmRet, ReqReadParamsAlmRetPart2},
         Join({RegisterRange(400, 402), RegisterRange(410, 418), RegisterRange(500, 502),
               RegisterRange(510, 516)}),
         {}},
        {{ReqReadParamsOutIn}, Join({RegisterRange(600, 608), RegisterRange(610, 619)}), {}},
        {{ReqReadSv}, RegisterRange(300, 303), {}},
        // The input settings come first: the set values are scaled by them.
        {{ReqReadSvMulti, ReqReadSvMulti2},
         {300, 301, 302, 303, 610, 611, 614},
         Join({{610, 611, 614}, RegisterRange(300, 303)})},
    };
    return chains;
}

// Looks a chain up by its first code only, so a second code such as ReqMonitor2 finds no chain.
// PlanRequest then gives Nothing for it.
const ReadChain* ReadChainOf(int code) {
    for (const ReadChain& chain : ReadChains()) {
        if (chain.codes.first() == code)
            return &chain;
    }
    return nullptr;
}

// The registers a write code fixes, in the order of its values, and a register it always writes with
// a fixed value.
struct CodeRegisters {
    RegisterList registers;
    int fixedRegister = -1;
    qint64 fixedValue = 0;
};

const CodeRegisters* RegistersOf(int code) {
    // For ReqWriteAlarms, A3DB is given the fixed value 0 and takes no value from the window.
    static const std::pair<int, CodeRegisters> writes[] = {
        {ReqWriteSv, {RegisterRange(300, 303)}},
        {ReqWriteSvParam, {RegisterRange(300, 303)}},
        {ReqWriteSvMulti, {RegisterRange(300, 303)}},
        {ReqWriteAutoTuning, {{305, 306}}},
        {ReqWriteHba, {{400, 401}}},
        {ReqWriteAt, {{306}}},
        {ReqWritePid, {PidRegisters()}},
        // The dialog's two pairs (413, 414 and 416, 417) go in one block, with A3DB (415) written 0.
        {ReqWriteAlarms, {RegisterRange(413, 417), 415, 0}},
        {ReqWriteControl, {ControlRegisters(ControlZone)}},
        {ReqWriteControlNoZone, {ControlRegisters(ControlDis)}},
        {ReqWriteInput, {Join({RegisterRange(611, 613), RegisterRange(617, 619)})}},
        {ReqWriteOutput, {RegisterRange(600, 608)}},
    };
    for (const auto& [writeCode, registers] : writes) {
        if (writeCode == code)
            return &registers;
    }
    return nullptr;
}

// The (register, value) pairs a write carries, the values stopping where the posted ones end.
RegisterValues WritePairs(const WriteList& writes) {
    // The values are cut to the posted count, with a negative count giving none; the registers are
    // not cut. For example, a count of 2 with three values keeps only two values.
    return {writes.registers, writes.values.mid(0, qMax(0, writes.count))};
}

std::optional<QVector<RegisterSpan>> WriteBlocks(const RegisterValues& pairs) {
    return SplitIntoBlocks(pairs.registers, MeterWriteSpans(), false);
}

RequestPlan Refused(const QString& why) {
    RequestPlan plan;
    plan.refusal = why;
    return plan;
}

// A list protocol reads the whole list in part 0, and every later part is Nothing without a
// refusal. A part outside the blocks is also Nothing without a refusal.
RequestPlan PlanRead(const ReadChain& chain, bool lists, int part) {
    if (lists)
        return part == 0 ? ReadPlan(chain.list) : RequestPlan();
    const auto blocks = SplitIntoBlocks(chain.blockRegisters(), MeterReadSpans(), true);
    if (!blocks || blocks->size() != chain.codes.size())
        return Refused(QStringLiteral("request %1 does not fit the meter's blocks").arg(chain.codes.first()));
    if (part < 0 || part >= blocks->size())
        return RequestPlan();
    return ReadBlockPlan((*blocks)[part].first, (*blocks)[part].count());
}

// A list protocol writes every register in part 0, even when the values fall short. With blocks,
// the slice for a part starts after the counts of the blocks before it. For example, with blocks
// of 4 and 2 registers, part 1 takes registers 4 and 5 of the pairs.
RequestPlan PlanWrite(int code, const WriteList& writes, bool lists, int part) {
    const RegisterValues pairs = WritePairs(writes);
    if (lists)
        return part == 0 ? WritePlan(pairs.registers, pairs.values, int(pairs.registers.size()))
                         : RequestPlan();
    const auto blocks = WriteBlocks(pairs);
    if (!blocks)
        return Refused(QStringLiteral("request %1 writes a register the meter takes in no block").arg(code));
    if (part < 0 || part >= blocks->size())
        return RequestPlan();
    qsizetype at = 0;
    for (int b = 0; b < part; ++b)
        at += (*blocks)[b].count();
    const int count = (*blocks)[part].count();
    return WritePlan(pairs.registers.mid(at, count), pairs.values.mid(at, count), count);
}

} // namespace

// The checks run in this order: the meter check, the auto-tuning toggle, the read chains, then the
// writes. Any other code, and any part past the end, gives a Nothing plan with no refusal.
RequestPlan PlanRequest(int code, const Protocol& protocol, const WriteList& writes, int toggleAtValue,
                        int part) {
    const bool lists = protocol.access() == RegisterAccess::Lists;
    if (code == ReqCheckMeter)
        return part == 0 ? protocol.checkPlan() : RequestPlan();
    if (code == ReqToggleAt)
        return part == 0 ? WritePlan({RegAt}, {toggleAtValue}, 1) : RequestPlan();
    if (const ReadChain* chain = ReadChainOf(code))
        return PlanRead(*chain, lists, part);
    if (code == ReqWriteList || RegistersOf(code))
        return PlanWrite(code, writes, lists, part);
    return RequestPlan();
}

// A write whose registers cannot be split still counts as one frame, so that part 0 is asked for
// and carries PlanWrite's refusal.
int ChainLength(int code, const Protocol& protocol, const WriteList& writes) {
    if (protocol.access() == RegisterAccess::Lists)
        return 1;
    if (const ReadChain* chain = ReadChainOf(code))
        return int(chain->codes.size());
    if (code == ReqWriteList || RegistersOf(code)) {
        const auto blocks = WriteBlocks(WritePairs(writes));
        return blocks ? qMax(1, int(blocks->size())) : 1;
    }
    return 1;
}

// A code that is not the first code of a read chain, or a part outside the chain, gives back the
// code itself.
int ChainCode(int code, int part) {
    const ReadChain* chain = ReadChainOf(code);
    return chain && part >= 0 && part < chain->codes.size() ? chain->codes[part] : code;
}

// For example, ReqReadParamsSvPid is followed by ReqReadParamsAlmRet. ReqReadParamsOutIn, and any
// code not in the list, gives 0.
int NextParameterRead(int code) {
    static const int reads[] = {ReqReadParams, ReqReadParamsSvPid, ReqReadParamsAlmRet, ReqReadParamsOutIn};
    const auto* at = std::find(std::begin(reads), std::end(reads), code);
    return at != std::end(reads) && at + 1 != std::end(reads) ? *(at + 1) : 0;
}

// Refused and Nothing plans have no registers, so they add nothing to the result. The toggle value
// 0 does not affect which registers are listed.
RegisterList ChainRegisters(int code, const Protocol& protocol, const WriteList& writes) {
    RegisterList registers;
    for (int part = 0; part < ChainLength(code, protocol, writes); ++part)
        registers += PlanRequest(code, protocol, writes, 0, part).registers;
    return registers;
}

QVector<int> ReadChainCodes() {
    QVector<int> codes;
    for (const ReadChain& chain : ReadChains())
        codes << chain.codes.first();
    return codes;
}

RegisterList BlockReadRegisters(int code) {
    const ReadChain* chain = ReadChainOf(code);
    return chain ? chain->blockRegisters() : RegisterList();
}

// Takes the values in order and puts the fixed value at the fixed register. For example,
// ReqWriteAlarms with a, b, c, d gives 413 to 417 the values a, b, 0, c, d. The loop stops at the
// first register that has no value left, which leaves the value list short. An unknown code has no
// registers, so fixed is never read.
PostedRequest BlockWrite(int code, const ValueList& values, int meter) {
    const CodeRegisters* fixed = RegistersOf(code);
    const RegisterList registers = fixed ? fixed->registers : RegisterList();
    ValueList taken;
    qsizetype next = 0;
    for (int reg : registers) {
        if (reg == fixed->fixedRegister)
            taken << fixed->fixedValue;
        else if (next < values.size())
            taken << values[next++];
        else
            break;
    }
    return PairsPost(code, registers, taken, meter);
}

// A list protocol posts the pairs as they are. A block protocol looks each of the code's registers
// up in the pairs first and in shown second. The first register found in neither, or found without
// a value, ends the value list there. An unknown blockCode posts no values.
PostedRequest PairsWrite(const Protocol& protocol, int blockCode, const RegisterValues& pairs, int meter,
                         const RegisterValues& shown) {
    if (protocol.access() == RegisterAccess::Lists)
        return RegisterListWrite(pairs.registers, pairs.values, meter);
    ValueList values;
    if (const CodeRegisters* fixed = RegistersOf(blockCode)) {
        for (int reg : fixed->registers) {
            if (reg == fixed->fixedRegister)
                continue;
            qsizetype at = pairs.registers.indexOf(reg);
            const RegisterValues& from = at >= 0 ? pairs : shown;
            if (at < 0)
                at = shown.registers.indexOf(reg);
            if (at < 0 || at >= from.values.size())
                return BlockWrite(blockCode, values, meter);
            values << from.values[at];
        }
    }
    return BlockWrite(blockCode, values, meter);
}

} // namespace kq
