/*
 * Holds one spec row per control field and looks rows up by field index. A compile-time check ties
 * the table's length and order to the ControlField enum. That check is what lets ControlFieldOf
 * index the array directly.
 */
#include "monitor/core/meter/control_fields.h"

#include "monitor/core/meter/control_code_lists.h"

#include <cstddef>
#include <iterator>

namespace kq {

namespace {

constexpr ControlFieldSpec kFields[] = {
    {ControlZone, "ZONE", "ZONE", "Zone", ControlValue::OnOff},
    {ControlFuzy, "FUZY", "FUZY", "Fuzy", ControlValue::OnOff},
    {ControlDis, "DIS", "DIS", "External Contact Input", ControlValue::OnOff},
    {ControlAlpha, "ALPHA", nullptr, "Double Degree PID Setting", ControlValue::Whole},
    {ControlUpRt, "UP.RT", "UP.RT", "Initial Increasing Temp.", ControlValue::Decimals},
    {ControlDnRt, "DN.RT", "DN.RT", "Initial Decreasing Temp.", ControlValue::Decimals},
    {ControlRtmu, "RTMU", "RT.RU", "Time Unit", ControlValue::TimeUnit},
};

constexpr bool HasEveryFieldInOrder() {
    // Fails the build if a row is added or removed without the enum changing in step.
    if (std::size(kFields) != std::size_t(kControlFieldCount))
        return false;
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        // Row i must describe field i, so kFields[field] finds that field's row.
        if (kFields[i].field != ControlField(i))
            return false;
    }
    return true;
}
static_assert(HasEveryFieldInOrder(), "one row per control field, in the fields' order");

} // namespace

const ControlFieldSpec& ControlFieldOf(int field) {
    // No bounds check: the caller must pass 0 to kControlFieldCount - 1.
    return kFields[field];
}

std::optional<CodeList> ControlCodes(int field) {
    // Only picked kinds have a list; the typed Whole and Decimals fields get none.
    switch (ControlFieldOf(field).value) {
    case ControlValue::OnOff:
        return OnOffCodes();
    case ControlValue::TimeUnit:
        return RampTimeUnitCodes();
    case ControlValue::Whole:
    case ControlValue::Decimals:
        break;
    }
    return std::nullopt;
}

} // namespace kq
