/*
 * Feeds the shared set-point logic from the parameter store. Texts come straight from the
 * registers starting at RegSvNo, the range from INP and the FR and SL registers, and the decimals
 * from the store for both limits and the written values.
 */
#include "monitor/core/forms/set_value_form.h"

#include "monitor/link/request_codes.h"

namespace kq {

SetValueForm::SetValueForm(const ParameterStoreView& store, const KqState& state)
    : ParameterForm(SpFieldCount, store, state) {}

void SetValueForm::load() {
    // The field index doubles as the register offset, so SpSvNo to SpSv3 must keep the register
    // order.
    for (int field = SpSvNo; field < SpFieldCount; ++field)
        setText(field, storeText(RegSvNo + field));
}

std::optional<FieldLimits> SetValueForm::limits(int field) const {
    if (field < SpSv1 || field > SpSv3)
        return std::nullopt;
    return SetValueRange(store().raw(RegInp), store().raw(RegFrH), store().raw(RegFrL), store().raw(RegSlH),
                         store().raw(RegSlL), store().decimals());
}

FormOutcome SetValueForm::accept() const {
    // Another meter selected meanwhile would receive this meter's values, scaled by its decimals.
    if (const auto refused = refuseStoreChanged())
        return *refused;
    // No wait check here, unlike the read-on-open dialogs, because the form opens only while the
    // store holds this meter's read.
    return SetPointOutcome(texts(), store().decimals(), ReqWriteSvParam, meter());
}

} // namespace kq
