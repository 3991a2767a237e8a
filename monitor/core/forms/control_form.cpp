#include "monitor/core/forms/control_form.h"

#include "monitor/core/meter/control_code_lists.h"
#include "monitor/core/meter/ramp_limit_table.h"
#include "monitor/link/request_codes.h"

namespace kq {

namespace {

constexpr int kRegisters[ControlForm::FieldCount] = {102, 103, 106, 107, 108, 109, 110};
const char* const kNames[ControlForm::FieldCount] = {"ZONE",  "FUZY",  "DIS", "ALPHA",
                                                     "UP.RT", "DN.RT", "RTMU"};

} // namespace

ControlForm::ControlForm(const ParameterStoreView& store, const KqState& state)
    : ParameterForm(FieldCount, store, state), zoneEnabled_(store.raw(RegOut) != 0) {}

void ControlForm::load() {
    for (int field = Zone; field < FieldCount; ++field)
        setText(field, storeText(kRegisters[field]));
}

bool ControlForm::isEnabled(int field) const {
    if (field == Zone || field == Fuzy)
        return zoneEnabled_;
    return FormModel::isEnabled(field);
}

std::optional<FieldLimits> ControlForm::limits(int field) const {
    switch (field) {
    case Alpha:
        // A whole number the meter's display can show.
        return CutToDisplayRange({double(kDisplayMin), double(kDisplayMax)}, 0);
    case UpRt:
    case DnRt:
        return CutToDisplayRange({0, RampLimit(store().raw(RegInp), store().raw(RegUnit))},
                                 store().decimals());
    default:
        return std::nullopt;
    }
}

QString ControlForm::fieldName(int field) const {
    return field >= 0 && field < FieldCount ? QLatin1String(kNames[field]) : FormModel::fieldName(field);
}

FormOutcome ControlForm::accept() const {
    // Another meter selected meanwhile would receive these values, scaled by its decimals.
    if (const auto refused = refuseStoreChanged())
        return *refused;
    if (!protocol())
        return refuseUnknownProtocol();
    if (const auto refused = refuseOutsideLimits())
        return *refused;

    // ZONE and FUZY go with the output type the store holds at OK; disabled, they carry what was read.
    const bool withZone = store().raw(RegOut) != 0;
    const int d = store().decimals();
    WriteList writes;
    for (int field = withZone ? Zone : Dis; field < FieldCount; ++field) {
        long long value = 0;
        switch (field) {
        case Alpha:
            value = FieldToRegister(FieldKind::Raw, text(field), 0);
            break;
        case UpRt:
        case DnRt:
            value = FieldToRegister(FieldKind::Dec, text(field), d);
            break;
        default: {
            const auto code = comboCode(field, field == Rtmu ? RampTimeUnitCodes() : OnOffCodes());
            if (const auto* refused = std::get_if<FormOutcome>(&code))
                return *refused;
            value = std::get<int>(code);
        }
        }
        writes.registers << kRegisters[field];
        writes.values << value;
    }
    writes.count = int(writes.registers.size());

    // The list is no single block of registers: a block protocol writes it in the blocks its code fixes.
    const int code = writesRegisterLists() ? ReqWriteList
                     : withZone            ? ReqWriteControl
                                           : ReqWriteControlNoZone;
    return FormOutcome::post(PostedRequest{code, meter(), writes});
}

} // namespace kq
