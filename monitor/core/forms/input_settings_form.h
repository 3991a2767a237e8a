#pragma once

#include "monitor/core/forms/parameter_form.h"

namespace kq {

// The fields of the input settings dialog, in the order of registers 610 to 619.
enum InputField : int {
    InInp,
    InUnit,
    InFrH,
    InFrL,
    InDpP,
    InSlH,
    InSlL,
    InFilt,
    InBias,
    InBOut,
    InFieldCount
};

// The input settings dialog (frmKQ_P_IN): UNIT, the input range, the decimal point, the scale, the
// filter, the bias and the burn-out of the selected meter, limited by its input type (shown, never
// changed here). Every rule takes the input type, the unit and the decimal point from the fields.
class InputSettingsForm : public ParameterForm {
public:
    // For the meter selected now; the protocol is read at OK.
    InputSettingsForm(const ParameterStoreView& store, const KqState& state);

    // Field texts: registers 610 to 619.
    void load() override;

    bool isEnabled(int field) const override;
    std::optional<FieldLimits> limits(int field) const override;
    FormOutcome accept() const override;
    QString fieldName(int field) const override;

    // A unit chosen from the list: the range, scale and decimal point proposed for the input type.
    void applyInputTypeDefaults();
    // A decimal point chosen from the list: SL-H, SL-L and BIAS keep their digits and the point moves.
    void moveDecimalPoint();

    int inputType() const;
    int unit() const;
    int decimals() const;

private:
    bool isAnalog() const { return inputType() >= 30; }
    // Decimals of the FR-H and FR-L registers: 3 for type 30, 1 for types 32 and 33 (held in tenths).
    int rangeDecimals() const;
    FieldLimits rangeLimits(int field) const;

    int prevDpp_ = 0; // mPrevDpp: the decimal point SL-H, SL-L and BIAS are written with
};

} // namespace kq
