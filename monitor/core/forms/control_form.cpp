#include "monitor/core/forms/control_form.h"

#include "monitor/core/meter/control_fields.h"
#include "monitor/core/meter/ramp_limit_table.h"
#include "monitor/link/request_codes.h"

namespace kq {

ControlForm::ControlForm(const ParameterStoreView& store, const KqState& state)
    : ParameterForm(kControlFieldCount, store, state), zoneEnabled_(store.raw(RegOut) != 0) {}

void ControlForm::load() {
    for (int field = 0; field < kControlFieldCount; ++field)
        setText(field, storeText(kControlRegisters[field]));
}

bool ControlForm::isEnabled(int field) const {
    if (field == ControlZone || field == ControlFuzy)
        return zoneEnabled_;
    return FormModel::isEnabled(field);
}

std::optional<FieldLimits> ControlForm::limits(int field) const {
    switch (field) {
    case ControlAlpha:
        // A whole number the meter's display can show.
        return CutToDisplayRange({double(kDisplayMin), double(kDisplayMax)}, 0);
    case ControlUpRt:
    case ControlDnRt:
        return CutToDisplayRange({0, RampLimit(store().raw(RegInp), store().raw(RegUnit))},
                                 store().decimals());
    default:
        return std::nullopt;
    }
}

QString ControlForm::fieldName(int field) const {
    return field >= 0 && field < kControlFieldCount ? QLatin1String(ControlFieldOf(field).name)
                                                    : FormModel::fieldName(field);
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
    for (int field = withZone ? ControlZone : ControlDis; field < kControlFieldCount; ++field) {
        long long value = 0;
        switch (ControlFieldOf(field).value) {
        case ControlValue::Whole:
            value = FieldToRegister(FieldKind::Raw, text(field), 0);
            break;
        case ControlValue::Decimals:
            value = FieldToRegister(FieldKind::Dec, text(field), d);
            break;
        case ControlValue::OnOff:
        case ControlValue::TimeUnit: {
            const auto code = comboCode(field, *ControlCodes(field));
            if (const auto* refused = std::get_if<FormOutcome>(&code))
                return *refused;
            value = std::get<int>(code);
        }
        }
        writes.registers << kControlRegisters[field];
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
