#include "monitor/core/forms/retransmission_form.h"

#include "monitor/core/meter/control_code_lists.h"
#include "monitor/link/request_builders.h"

namespace kq {

namespace {

constexpr int kRegRet = 500;

} // namespace

RetransmissionForm::RetransmissionForm(const ParameterStoreView& store, const KqState& state)
    : ParameterForm(FieldCount, store, state) {}

void RetransmissionForm::load() {
    for (int field = RetType; field < FieldCount; ++field)
        setText(field, storeText(kRegRet + field));
}

bool RetransmissionForm::hasScale() const {
    return text(RetType) != QLatin1String("MV") && text(RetType) != QLatin1String("SPS");
}

bool RetransmissionForm::isEnabled(int field) const {
    if (field == RetHigh || field == RetLow)
        return hasScale();
    return FormModel::isEnabled(field);
}

// Inside the input range (FR-L to FR-H for a temperature input, SL-L to SL-H for an analog one),
// the high limit at least one display step above its low end, the low limit one below its high end.
std::optional<FieldLimits> RetransmissionForm::limits(int field) const {
    if (field != RetHigh && field != RetLow)
        return std::nullopt;
    const bool analog = store().raw(RegInp) >= 30;
    const long long low = store().raw(analog ? RegSlL : RegFrL);
    const long long high = store().raw(analog ? RegSlH : RegFrH);
    const int d = store().decimals();
    const FieldLimits range = field == RetHigh
                                  ? FieldLimits{RegisterToValue(low + 1, d), RegisterToValue(high, d)}
                                  : FieldLimits{RegisterToValue(low, d), RegisterToValue(high - 1, d)};
    return CutToDisplayRange(range, d);
}

QString RetransmissionForm::fieldName(int field) const {
    static const char* const names[FieldCount] = {"RET", "RET.H", "RET.L"};
    return field >= 0 && field < FieldCount ? QLatin1String(names[field]) : FormModel::fieldName(field);
}

FormOutcome RetransmissionForm::accept() const {
    // Another meter selected meanwhile would receive this meter's scale, at its decimals and model.
    if (const auto refused = refuseStoreChanged())
        return *refused;
    const auto type = comboCode(RetType, RetransmissionCodes(store().isNewModel()));
    if (const auto* refused = std::get_if<FormOutcome>(&type))
        return *refused;
    if (const auto refused = refuseOutsideLimits())
        return *refused;

    RegisterList registers{kRegRet};
    ValueList values{std::get<int>(type)};
    if (hasScale()) {
        const int d = store().decimals();
        registers << kRegRet + 1 << kRegRet + 2;
        values << FieldToRegister(FieldKind::Dec, text(RetHigh), d)
               << FieldToRegister(FieldKind::Dec, text(RetLow), d);
    }
    return FormOutcome::post(RegisterListWrite(registers, values, meter()));
}

} // namespace kq
