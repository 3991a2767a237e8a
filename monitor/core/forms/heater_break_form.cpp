/*
 * Models the heater break dialog, whose two fields are loaded from registers from 400 on and each
 * limited to 0 to 50. After ParameterForm's refusals pass, accept() writes both as whole raw
 * values in one ReqWriteHba block, current first and then hysteresis.
 */
#include "monitor/core/forms/heater_break_form.h"

#include "monitor/link/request_builders.h"

namespace kq {

namespace {

constexpr int kRegHba = 400;

} // namespace

HeaterBreakForm::HeaterBreakForm(const ParameterStoreView& store, const KqState& state)
    : ParameterForm(HbaFieldCount, store, state) {}

void HeaterBreakForm::load() {
    // Each field reads register 400 plus its field number.
    for (int field = HbaCurrent; field < HbaFieldCount; ++field)
        setText(field, storeText(kRegHba + field));
}

std::optional<FieldLimits> HeaterBreakForm::limits(int field) const {
    if (field < HbaCurrent || field >= HbaFieldCount)
        return std::nullopt;
    // The bound is the same for every input type, unit and decimal setting.
    return FieldLimits{0, 50};
}

QString HeaterBreakForm::fieldName(int field) const {
    switch (field) {
    case HbaCurrent:
        return QStringLiteral("HBA");
    case HbaHysteresis:
        return QStringLiteral("HDB");
    default:
        return FormModel::fieldName(field);
    }
}

FormOutcome HeaterBreakForm::accept() const {
    if (const std::optional<FormOutcome> refused = refuseBeforeWrite())
        return *refused;
    // FieldKind::Raw with 0 decimals writes each text as a whole value, with no scaling.
    return FormOutcome::post(BlockWrite(ReqWriteHba,
                                        {FieldToRegister(FieldKind::Raw, text(HbaCurrent), 0),
                                         FieldToRegister(FieldKind::Raw, text(HbaHysteresis), 0)},
                                        meter()));
}

} // namespace kq
