#include "monitor/link/request_plan.h"

#include "monitor/link/meter_registers.h"
#include "monitor/link/pid_registers.h"
#include "monitor/link/protocols/protocol.h"
#include "monitor/link/request_builders.h"
#include "monitor/link/request_codes.h"

#include <algorithm>

namespace kq {

namespace {

RegisterList Range(int first, int last) {
    RegisterList list;
    for (int r = first; r <= last; ++r)
        list.append(r);
    return list;
}

RegisterList Join(std::initializer_list<RegisterList> parts) {
    RegisterList list;
    for (const RegisterList& part : parts)
        list += part;
    return list;
}

// A chain: the codes that send the frames of one request, one per block under a block protocol.
// The first is the code posted; the others follow it.
const QVector<QVector<int>>& Chains() {
    static const QVector<QVector<int>> chains{
        {ReqMonitor, ReqMonitor2},
        {ReqReadParams, ReqReadParamsPart2},
        {ReqReadParamsSvPid, ReqReadParamsSvPidPart2},
        {ReqReadParamsAlmRet, ReqReadParamsAlmRetPart2},
        {ReqReadSvMulti, ReqReadSvMulti2},
        {ReqWriteControl, ReqWriteControlPart2, ReqWriteControlPart3},
        {ReqWriteControlNoZone, ReqWriteControlNoZonePart2},
        {ReqWriteInput, ReqWriteInputPart2},
        {ReqWritePid, ReqWritePidPart2, ReqWritePidPart3, ReqWritePidPart4},
    };
    return chains;
}

// The first code of `code`'s chain and the place of `code` in it.
std::pair<int, int> ChainPlace(int code) {
    for (const QVector<int>& chain : Chains()) {
        const qsizetype at = chain.indexOf(code);
        if (at >= 0)
            return {chain.first(), int(at)};
    }
    return {code, 0};
}

// The PID dialog's fields in register order: ARW, then one block per group.
QVector<RegisterList> PidBlocks() {
    QVector<RegisterList> blocks{{PidRegister(kPidArw)}};
    for (int group = 1; group <= kPidGroups; ++group) {
        RegisterList block;
        for (int offset = 0; offset < kPidGroupFields; ++offset) {
            if (const int field = PidField(group, offset); field >= 0)
                block << PidRegister(field);
        }
        blocks << block;
    }
    return blocks;
}

// The registers of the PID groups, in order (ARW is read with the control settings).
RegisterList PidGroupRegisters() {
    RegisterList registers;
    for (const RegisterList& block : PidBlocks().mid(1))
        registers += block;
    return registers;
}

struct Block {
    int start;
    int count;
};

// What a read code asks for: the registers a list protocol asks for, in the order the replies are
// taken in, and the blocks the meter answers a block protocol with (they span registers the list
// skips).
struct ReadRegisters {
    RegisterList list;
    QVector<Block> blocks;
};

const ReadRegisters* ReadsOf(int code) {
    static const std::pair<int, ReadRegisters> reads[] = {
        {ReqMonitor,
         {{610, 611, 614, 1, 2, 3, 4, 5, 8, 9, 17, 18, 300, 612, 613, 615, 616, 6, 7}, {{610, 7}, {1, 18}}}},
        {ReqReadParams, {Join({Range(1, 18), Range(100, 104), Range(106, 110)}), {{1, 18}, {100, 11}}}},
        {ReqReadParamsSvPid,
         {Join({Range(300, 303), {305, 306}, PidGroupRegisters()}), {{300, 19}, {320, 18}}}},
        {ReqReadParamsAlmRet,
         {Join({Range(400, 402), Range(410, 418), Range(500, 502), Range(510, 516)}),
          {{400, 19}, {500, 17}}}},
        {ReqReadParamsOutIn, {Join({Range(600, 608), Range(610, 619)}), {{600, 20}}}},
        {ReqReadSv, {Range(300, 303), {{300, 4}}}},
        {ReqReadSvMulti, {{300, 301, 302, 303, 610, 611, 614}, {{610, 5}, {300, 4}}}},
    };
    for (const auto& [readCode, registers] : reads) {
        if (readCode == code)
            return &registers;
    }
    return nullptr;
}

// What a write code sets: its registers in the blocks the meter takes them in (a list protocol
// writes them all in one frame), and a register the code always writes with a fixed value.
struct WriteRegisters {
    QVector<RegisterList> blocks;
    int fixedRegister = -1;
    qint64 fixedValue = 0;
};

const WriteRegisters* WritesOf(int code) {
    static const std::pair<int, WriteRegisters> writes[] = {
        {ReqWriteSv, {{Range(300, 303)}}},
        {ReqWriteSvParam, {{Range(300, 303)}}},
        {ReqWriteSvMulti, {{Range(300, 303)}}},
        {ReqWriteAutoTuning, {{{305, 306}}}},
        {ReqWriteHba, {{{400, 401}}}},
        {ReqWriteAt, {{{306}}}},
        {ReqWritePid, {PidBlocks()}},
        // The dialog's two pairs (413, 414 and 416, 417) go in one block, with A3DB (415) written 0.
        {ReqWriteAlarms, {{Range(413, 417)}, 415, 0}},
        {ReqWriteControl, {{{102, 103}, {106, 107}, {108, 109, 110}}}},
        {ReqWriteControlNoZone, {{{106, 107}, {108, 109, 110}}}},
        {ReqWriteInput, {{{611, 612, 613}, {617, 618, 619}}}},
        {ReqWriteOutput, {{Range(600, 608)}}},
    };
    for (const auto& [writeCode, registers] : writes) {
        if (writeCode == code)
            return &registers;
    }
    return nullptr;
}

// The values of blocks [first, last] of `table`, taken from the posted values in register order
// from the block's place on; stops where the posted values end.
RequestPlan PlanWrite(const WriteRegisters& table, int first, int last, const ValueList& posted) {
    RequestPlan plan;
    plan.kind = RequestPlan::Write;
    qsizetype next = 0;
    for (int b = 0; b < first; ++b) {
        for (int reg : table.blocks[b])
            next += reg == table.fixedRegister ? 0 : 1;
    }
    bool ended = false;
    for (int b = first; b <= last; ++b) {
        for (int reg : table.blocks[b]) {
            plan.registers << reg;
            if (ended)
                continue;
            if (reg == table.fixedRegister)
                plan.values << table.fixedValue;
            else if (next < posted.size())
                plan.values << posted[next++];
            else
                ended = true;
        }
    }
    plan.count = int(plan.registers.size());
    return plan;
}

} // namespace

RequestPlan IdentifyPlan() {
    RequestPlan plan;
    plan.kind = RequestPlan::Identify;
    return plan;
}

RequestPlan ReadPlan(RegisterList registers) {
    RequestPlan plan;
    plan.kind = RequestPlan::Read;
    plan.count = int(registers.size());
    plan.registers = std::move(registers);
    return plan;
}

RequestPlan ReadBlockPlan(int start, int count) {
    RequestPlan plan = ReadPlan(Range(start, start + count - 1));
    plan.count = count;
    return plan;
}

RequestPlan WritePlan(RegisterList registers, ValueList values, int count) {
    RequestPlan plan;
    plan.kind = RequestPlan::Write;
    plan.registers = std::move(registers);
    plan.values = std::move(values);
    plan.count = count;
    return plan;
}

RequestPlan WriteBlockPlan(int start, int count, ValueList values) {
    return WritePlan(Range(start, start + count - 1), std::move(values), count);
}

RequestPlan PlanRequest(int code, const Protocol& protocol, const WriteList& writes, int toggleAtValue) {
    const bool lists = protocol.access() == RegisterAccess::Lists;
    const auto [first, part] = ChainPlace(code);
    if (lists && part > 0)
        return RequestPlan();

    if (code == ReqCheckMeter)
        return protocol.checkPlan();
    if (code == ReqToggleAt)
        return WritePlan({RegAt}, {toggleAtValue}, 1);
    if (code == ReqWriteList) {
        if (lists)
            return WritePlan(writes.registers, writes.values, writes.count);
        // A block protocol writes the block from the first register on.
        const int start = writes.registers.isEmpty() ? -1 : writes.registers.first();
        ValueList values = writes.values.mid(0, qMax(0, writes.count));
        return WritePlan(start < 0 ? RegisterList() : Range(start, start + writes.count - 1), values,
                         writes.count);
    }
    if (const ReadRegisters* reads = ReadsOf(first)) {
        if (lists)
            return ReadPlan(reads->list);
        if (part >= reads->blocks.size())
            return RequestPlan();
        return ReadBlockPlan(reads->blocks[part].start, reads->blocks[part].count);
    }
    if (const WriteRegisters* table = WritesOf(first)) {
        const int last = int(table->blocks.size()) - 1;
        if (lists)
            return PlanWrite(*table, 0, last, writes.values);
        if (part > last)
            return RequestPlan();
        return PlanWrite(*table, part, part, writes.values);
    }
    return RequestPlan();
}

int NextPart(int code, const Protocol& protocol) {
    if (protocol.access() == RegisterAccess::Lists)
        return 0;
    for (const QVector<int>& chain : Chains()) {
        const qsizetype at = chain.indexOf(code);
        if (at >= 0 && at + 1 < chain.size())
            return chain[at + 1];
    }
    return 0;
}

RegisterList ChainRegisters(int code, const Protocol& protocol) {
    RegisterList registers;
    for (int part = code; part != 0; part = NextPart(part, protocol))
        registers += PlanRequest(part, protocol, WriteList(), 0).registers;
    return registers;
}

PostedRequest PairsWrite(const Protocol& protocol, int blockCode, const RegisterValues& pairs, int meter,
                         const RegisterValues& shown) {
    if (protocol.access() == RegisterAccess::Lists)
        return RegisterListWrite(pairs.registers, pairs.values, meter);
    ValueList values;
    if (const WriteRegisters* table = WritesOf(blockCode)) {
        for (const RegisterList& block : table->blocks) {
            for (int reg : block) {
                if (reg == table->fixedRegister)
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
    }
    return BlockWrite(blockCode, values, meter);
}

bool WritesInputSettings(const RequestPlan& plan) {
    if (plan.kind != RequestPlan::Write)
        return false;
    const auto isInputSetting = [](int reg) { return reg == RegInp || reg == RegUnit || reg == RegDpP; };
    return std::any_of(plan.registers.cbegin(), plan.registers.cend(), isInputSetting);
}

} // namespace kq
