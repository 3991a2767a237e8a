/*
 * Models the PID dialog for the selected meter. load records OUT, ZONE and the AUTO state from the
 * store along with the field texts. isEnabled and limits follow each field's PID template, with
 * every limit cut to the meter's four-digit register range, and the two RP fields bound each
 * other. accept encodes every field, refuses any value outside the register bounds, and posts all
 * pairs with ReqWritePid.
 */
#include "monitor/core/forms/pid_form.h"

#include "common/numbers.h"
#include "monitor/core/forms/set_point_values.h"
#include "monitor/link/control_registers.h"
#include "monitor/link/request_builders.h"
#include "monitor/link/request_codes.h"

#include <algorithm>

namespace kq {

namespace {

// Gives the number of decimals a field kind is held at, which is used both to cut limits and to
// format refusal bounds.
int ScaleOf(FieldKind kind, int decimals) {
    switch (kind) {
    case FieldKind::Dec:
        return decimals;
    case FieldKind::One:
        return 1;
    case FieldKind::Raw:
        return 0;
    }
    return 0;
}

// The meter holds four digits: a limit past -1999 or 9999 at the field's scale would let through a
// value the meter cannot take.
FieldLimits CutToMeterRange(FieldLimits limits, int scale) {
    // Intersects the limits with the register bounds −1999 and 9999, converted at the field's
    // scale.
    return {std::max(limits.low, RegisterToValue(-1999, scale)),
            std::min(limits.high, RegisterToValue(9999, scale))};
}

} // namespace

PidForm::PidForm(const ParameterStoreView& store, const KqState& state)
    : ParameterForm(kPidFieldCount, store, state) {}

void PidForm::load() {
    out_ = store().raw(RegOut);
    zone_ = store().raw(kControlRegisters[ControlZone]);
    for (int field = 0; field < kPidFieldCount; ++field)
        setText(field, storeText(PidRegister(field)));
    // AUTO is on unless the stored ARW is above zero.
    auto_ = !(store().raw(PidRegister(kPidArw)) > 0);
}

void PidForm::setAuto(bool checked) {
    auto_ = checked;
    // Checking AUTO resets the ARW text to "0.0". Unchecking it sets "50.0", which is then
    // editable.
    setText(kPidArw, checked ? QStringLiteral("0.0") : QStringLiteral("50.0"));
}

bool PidForm::isEnabled(int field) const {
    if (field < 0 || field >= kPidFieldCount)
        return false;
    if (field == kPidArw)
        return !auto_;
    switch (PidTemplate(PidOffsetOf(field)).enable) {
    case PidEnable::Always:
        return true;
    case PidEnable::IZero:
        return ReadNumber(text(PidField(PidGroupOf(field), PidI))) == 0;
    case PidEnable::HeatCool:
        // Uses the OUT stored at opening: a negative type or one above 3 opens these fields.
        return out_ < 0 || out_ > 3;
    case PidEnable::Zone:
        return zone_ >= 1;
    }
    return false;
}

std::optional<FieldLimits> PidForm::limits(int field) const {
    if (field < 0 || field >= kPidFieldCount)
        return std::nullopt;
    if (field == kPidArw)
        return CutToMeterRange(kArwLimits, 1);
    const PidGroupField& spec = PidTemplate(PidOffsetOf(field));
    // For non-RP fields, decimals are passed as 0, so a Dec-kind field is cut at scale 0.
    if (PidOffsetOf(field) != PidRp)
        return CutToMeterRange({spec.low, spec.high}, ScaleOf(spec.kind, 0));

    // The reference points split the input range: 1.RP may not pass 2.RP, nor 2.RP fall below 1.RP.
    const int d = store().decimals();
    FieldLimits range =
        CutToMeterRange(SetValueRange(store().raw(RegInp), store().raw(RegFrH), store().raw(RegFrL),
                                      store().raw(RegSlH), store().raw(RegSlL), d),
                        d);
    // Group 1's RP may not exceed the current 2.RP text. Every other group's RP may not fall below
    // 1.RP.
    if (PidGroupOf(field) == 1)
        range.high = std::min(range.high, ReadNumber(text(PidField(2, PidRp))));
    else
        range.low = std::max(range.low, ReadNumber(text(PidField(1, PidRp))));
    return range;
}

QString PidForm::fieldName(int field) const {
    return PidFieldName(field);
}

FormOutcome PidForm::accept() const {
    // Another meter selected meanwhile would receive this meter's values, RP scaled by its decimals.
    if (const auto refused = refuseBeforeWrite())
        return *refused;
    // Every field is written, the closed ones with the values last read.
    const int d = store().decimals();
    RegisterValues pairs;
    for (int field = 0; field < kPidFieldCount; ++field) {
        const int scale = ScaleOf(PidKind(field), d);
        const long long value = FieldToRegister(PidKind(field), text(field), d);
        // Each field is checked in order, and the first value outside kRegisterMin to kRegisterMax
        // stops the write, with the bounds shown at that field's scale.
        if (!FitsRegister(value)) {
            return FormOutcome::refuse(field, QStringLiteral("%1 must lie between %2 and %3.")
                                                  .arg(fieldName(field), FormatScaled(kRegisterMin, scale),
                                                       FormatScaled(kRegisterMax, scale)));
        }
        pairs.add(PidRegister(field), value);
    }
    // All fields are sent, including closed ones, which still hold the values loaded from the
    // store.
    return FormOutcome::post(PairsPost(ReqWritePid, pairs.registers, pairs.values, meter()));
}

} // namespace kq
