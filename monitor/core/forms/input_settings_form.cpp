/*
 * Turns the input settings dialog's ten field texts into checked register writes. Fields map
 * one-to-one onto consecutive registers from RegInp. Every decimal count is worked out again from
 * the INP, UNIT and DP-P texts, so a choice made in the dialog changes the limits at once.
 * prevDpp_ holds the decimal point that the SL-H, SL-L and BIAS texts are written with, so that
 * moveDecimalPoint can shift them. accept checks the combos, then the limits, then the protocol,
 * and only then builds a write: analog types (30 and up) and the other types write different
 * register sets by different requests.
 */
#include "monitor/core/forms/input_settings_form.h"

#include "common/cell_number.h"
#include "common/numbers.h"
#include "monitor/core/meter/decimal_places.h"
#include "monitor/core/meter/input_type_table.h"
#include "monitor/link/request_builders.h"
#include "monitor/link/request_codes.h"

#include <algorithm>

namespace kq {

namespace {

// Indexed by InputField, so its order must follow the enum; fieldName reads it.
const char* const kFieldNames[InFieldCount] = {"INP",  "UNIT", "FR-H", "FR-L", "DP-P",
                                               "SL-H", "SL-L", "FILT", "BIAS", "B.OUT"};

const QString kCelsius = QStringLiteral("℃");
const QString kFahrenheit = QStringLiteral("℉");
const CodeList kUnitCodes{{kCelsius, kFahrenheit}, 0, 0};
const CodeList kDppCodes{{"0", "1", "2", "3"}, 0, 0};
const CodeList kBurnOutCodes{{"OFF", "UP", "DOWN"}, 0, 0};

// The meter holds four digits: a register integer lies between -1999 and 9999.
constexpr long long kDigitsMin = -1999;
constexpr long long kDigitsMax = 9999;

// Narrows `limits` to what a four-digit register can hold at `decimals`. For example, with one
// decimal the high bound becomes at most the value of register 9999.
FieldLimits WithinRegister(FieldLimits limits, int decimals) {
    return {std::max(limits.low, RegisterToValue(kDigitsMin, decimals)),
            std::min(limits.high, RegisterToValue(kDigitsMax, decimals))};
}

// One display step away from another field, counted on that field's register integer, so that the
// two fields can never be written as the same integer.
double StepAbove(const QString& text, int decimals) {
    // The clamp keeps reg + 1 from overflowing on a huge typed number. The result is still far
    // outside the four digits, and WithinRegister then trims it. Example: FR-L "10.0" at one
    // decimal is register 100, so FR-H may start at 10.1.
    const long long reg = std::clamp(FieldToRegister(FieldKind::Dec, text, decimals), -100000LL, 100000LL);
    return RegisterToValue(reg + 1, decimals);
}
// The mirror of StepAbove: one register step under the other field. For example, SL-H "100.0" at
// one decimal gives 99.9 as SL-L's high bound.
double StepBelow(const QString& text, int decimals) {
    const long long reg = std::clamp(FieldToRegister(FieldKind::Dec, text, decimals), -100000LL, 100000LL);
    return RegisterToValue(reg - 1, decimals);
}

} // namespace

InputSettingsForm::InputSettingsForm(const ParameterStoreView& store, const KqState& state)
    : ParameterForm(InFieldCount, store, state) {}

void InputSettingsForm::load() {
    // RegInp + field relies on the enum order matching the registers 610 to 619.
    for (int field = InInp; field < InFieldCount; ++field)
        setText(field, storeText(RegInp + field));
    // Starts prevDpp_ from the meter's own decimal point, so the first moveDecimalPoint rescales
    // from the loaded texts.
    prevDpp_ = CellInteger(text(InDpP));
}

int InputSettingsForm::inputType() const {
    return CellInteger(text(InInp));
}

int InputSettingsForm::unit() const {
    // Any text other than the Fahrenheit sign, including an empty one, counts as unit 0.
    return text(InUnit) == kFahrenheit ? 1 : 0;
}

int InputSettingsForm::decimals() const {
    return GetDecimalPlaces(inputType(), unit(), CellInteger(text(InDpP)));
}

int InputSettingsForm::rangeDecimals() const {
    switch (inputType()) {
    case 30:
        return 3;
    case 32:
    case 33:
        return 1;
    default:
        return decimals();
    }
}

// INP is never editable here. UNIT and B.OUT are editable only for types below 30, and DP-P, SL-H
// and SL-L only for types 30 and up.
bool InputSettingsForm::isEnabled(int field) const {
    switch (field) {
    case InInp:
        return false;
    case InUnit:
    case InBOut:
        return !isAnalog();
    case InDpP:
    case InSlH:
    case InSlL:
        return isAnalog();
    default:
        return FormModel::isEnabled(field);
    }
}

// An input type missing from the table gives the range 0 to 0. Otherwise FR-H runs from one step
// above FR-L up to the type's high, and FR-L from the type's low up to one step below FR-H, both
// counted in rangeDecimals.
FieldLimits InputSettingsForm::rangeLimits(int field) const {
    const int rd = rangeDecimals();
    const InputType* type = FindInputType(inputType());
    if (!type)
        return {0, 0};
    if (field == InFrH)
        return WithinRegister({StepAbove(text(InFrL), rd), ReadNumber(RangeHigh(*type, unit()))}, rd);
    return WithinRegister({ReadNumber(RangeLow(*type, unit())), StepBelow(text(InFrH), rd)}, rd);
}

std::optional<FieldLimits> InputSettingsForm::limits(int field) const {
    const int d = decimals();
    switch (field) {
    case InFrH:
    case InFrL:
        return rangeLimits(field);
    case InSlH:
        // The scale pair is bounded only by the four digits and by each other. It uses the display
        // decimals, not the range decimals.
        return WithinRegister({StepAbove(text(InSlL), d), RegisterToValue(kDigitsMax, d)}, d);
    case InSlL:
        return WithinRegister({RegisterToValue(kDigitsMin, d), StepBelow(text(InSlH), d)}, d);
    case InFilt:
        // FILT is unscaled, from 0 to 120. Fields without a case get no limit at all.
        return FieldLimits{0, 120};
    case InBias: {
        const InputType* type = FindInputType(inputType());
        return type ? WithinRegister(BiasLimits(*type, unit()), d) : FieldLimits{0, 0};
    }
    default:
        return std::nullopt;
    }
}

QString InputSettingsForm::fieldName(int field) const {
    // Out-of-range field numbers fall back to the base class name.
    if (field < 0 || field >= InFieldCount)
        return FormModel::fieldName(field);
    return QString::fromLatin1(kFieldNames[field]);
}

void InputSettingsForm::applyInputTypeDefaults() {
    const InputType* type = FindInputType(inputType());
    // An unknown input type leaves every field as it is.
    if (!type)
        return;
    setText(InFrH, RangeHigh(*type, unit()));
    setText(InFrL, RangeLow(*type, unit()));
    // Analog types get a scale of 100.0 to 0.0. prevDpp_ is set to 1 to match those one-decimal
    // texts.
    if (isAnalog()) {
        setText(InSlH, QStringLiteral("100.0"));
        setText(InSlL, QStringLiteral("0.0"));
        prevDpp_ = 1;
    } else {
        setText(InSlH, text(InFrH));
        setText(InSlL, text(InFrL));
        // Non-analog types copy the range into the scale, and take their decimal point from the
        // type with point 0.
        prevDpp_ = GetDecimalPlaces(type->inp, unit(), 0);
    }
    // Writing DP-P from prevDpp_ keeps decimals() in step with the texts just written.
    setText(InDpP, QString::number(prevDpp_));
}

void InputSettingsForm::moveDecimalPoint() {
    // Each text is read as a register integer at the old point and formatted at the new one. For
    // example, SL-H "100.0" with prevDpp_ 1 is 1000, and with n = 2 it becomes "10.00".
    const int n = CellInteger(text(InDpP));
    for (int field : {InSlH, InSlL, InBias})
        setText(field, FormatScaled(FieldToRegister(FieldKind::Dec, text(field), prevDpp_), n));
    // Updating prevDpp_ lets repeated choices chain from the last point shown.
    prevDpp_ = n;
}

FormOutcome InputSettingsForm::accept() const {
    const bool analog = isAnalog();
    ValueList values;
    RegisterList registers;
    if (analog) {
        // For analog types only DP-P is checked as a combo, since UNIT and B.OUT are disabled for
        // them.
        const auto dpp = comboCode(InDpP, kDppCodes);
        if (const auto* refused = std::get_if<FormOutcome>(&dpp))
            return *refused;
    } else {
        for (int field : {InUnit, InBOut}) {
            const auto code = comboCode(field, field == InUnit ? kUnitCodes : kBurnOutCodes);
            if (const auto* refused = std::get_if<FormOutcome>(&code))
                return *refused;
        }
    }
    if (const std::optional<FormOutcome> refused = refuseOutsideLimits())
        return *refused;
    if (!protocol())
        return refuseUnknownProtocol();

    // For types below 30, rangeDecimals falls to its default and equals d.
    const int d = decimals();
    const int rd = rangeDecimals();
    // Keeps the registers and values lists in the same order, one register per field.
    const auto add = [&](int field, long long value) {
        registers << RegInp + field;
        values << value;
    };
    if (analog) {
        // The analog write uses rd for the range and d for the scale and bias. It leaves out INP,
        // UNIT and B.OUT, and it is sent without a protocol.
        add(InFrH, FieldToRegister(FieldKind::Dec, text(InFrH), rd));
        add(InFrL, FieldToRegister(FieldKind::Dec, text(InFrL), rd));
        add(InDpP, CodeToRegister(text(InDpP), kDppCodes));
        add(InSlH, FieldToRegister(FieldKind::Dec, text(InSlH), d));
        add(InSlL, FieldToRegister(FieldKind::Dec, text(InSlL), d));
        add(InFilt, FieldToRegister(FieldKind::Raw, text(InFilt), 0));
        add(InBias, FieldToRegister(FieldKind::Dec, text(InBias), d));
        return FormOutcome::post(RegisterListWrite(registers, values, meter()));
    }
    // The non-analog write leaves out INP, DP-P, SL-H and SL-L.
    add(InUnit, CodeToRegister(text(InUnit), kUnitCodes));
    add(InFrH, FieldToRegister(FieldKind::Dec, text(InFrH), d));
    add(InFrL, FieldToRegister(FieldKind::Dec, text(InFrL), d));
    add(InFilt, FieldToRegister(FieldKind::Raw, text(InFilt), 0));
    add(InBias, FieldToRegister(FieldKind::Dec, text(InBias), d));
    add(InBOut, CodeToRegister(text(InBOut), kBurnOutCodes));
    // protocol() was checked above, so it is safe to dereference here.
    return FormOutcome::post(PairsWrite(*protocol(), ReqWriteInput, {registers, values}, meter()));
}

} // namespace kq
