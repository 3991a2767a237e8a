/*
 * Builds RequestPlan values: each builder sets the kind and only the fields that kind uses.
 */
#include "monitor/link/request_plan.h"

#include "monitor/link/meter_registers.h"

#include <algorithm>

namespace kq {

// Gives an empty list when first is greater than last, so a block of count 0 reads no registers.
RegisterList RegisterRange(int first, int last) {
    RegisterList list;
    for (int r = first; r <= last; ++r)
        list.append(r);
    return list;
}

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
    RequestPlan plan = ReadPlan(RegisterRange(start, start + count - 1));
    plan.count = count;
    return plan;
}

// count is taken as given and not checked against the values. A short value list stays short, and
// the frame builder refuses the plan.
RequestPlan WritePlan(RegisterList registers, ValueList values, int count) {
    RequestPlan plan;
    plan.kind = RequestPlan::Write;
    plan.registers = std::move(registers);
    plan.values = std::move(values);
    plan.count = count;
    return plan;
}

RequestPlan WriteBlockPlan(int start, int count, ValueList values) {
    return WritePlan(RegisterRange(start, start + count - 1), std::move(values), count);
}

// Only Write plans count, so a read of these registers gives false.
bool WritesInputSettings(const RequestPlan& plan) {
    if (plan.kind != RequestPlan::Write)
        return false;
    const auto isInputSetting = [](int reg) { return reg == RegInp || reg == RegUnit || reg == RegDpP; };
    return std::any_of(plan.registers.cbegin(), plan.registers.cend(), isInputSetting);
}

} // namespace kq
