/*
 * Holds what both set-point dialogs share: the range check for SV1 to SV3 and the conversion of
 * the four field texts into one block write. SetValueRange picks the register pair by input type.
 * SetPointOutcome validates the fields and packs them in field order, stopping at the first bad
 * one.
 */
#include "monitor/core/forms/set_point_values.h"

#include "common/cell_number.h"
#include "common/numbers.h"
#include "monitor/link/request_builders.h"

namespace kq {

namespace {

const char* const kFieldLabels[SpFieldCount] = {"SV.NO", "SV1", "SV2", "SV3"};

} // namespace

FieldLimits SetValueRange(int inp, int frH, int frL, int slH, int slL, int decimals) {
    // Example: INP 5 with frL -2000, frH 13700 and 1 decimal gives -200.0 to 1370.0. INP 30 or
    // above takes the SL pair instead.
    if (inp < 30)
        return {RegisterToValue(frL, decimals), RegisterToValue(frH, decimals)};
    return {RegisterToValue(slL, decimals), RegisterToValue(slH, decimals)};
}

FormOutcome SetPointOutcome(const QVector<QString>& texts, int decimals, int code, int meter) {
    ValueList values;
    const long long svNo = FieldToRegister(FieldKind::Raw, texts.value(SpSvNo), 0);
    // SVNO is converted with no decimals, and anything outside 1 to 3 is refused before any set
    // value is looked at.
    if (svNo < 1 || svNo > 3)
        return FormOutcome::refuse(
            SpSvNo, QStringLiteral("%1 must be 1, 2 or 3.").arg(QLatin1String(kFieldLabels[SpSvNo])));
    values.append(svNo);
    for (int field = SpSv1; field <= SpSv3; ++field) {
        const long long value = FieldToRegister(FieldKind::Dec, texts.value(field), decimals);
        // Each set value must fit a register, and the message shows the register bounds in the
        // same decimals the user typed in.
        if (!FitsRegister(value)) {
            return FormOutcome::refuse(field, QStringLiteral("%1 must lie between %2 and %3.")
                                                  .arg(QLatin1String(kFieldLabels[field]),
                                                       FormatScaled(kRegisterMin, decimals),
                                                       FormatScaled(kRegisterMax, decimals)));
        }
        values.append(value);
    }
    // Four values in field order, SVNO then SV1 to SV3, go out as one block write under the
    // caller's request code.
    return FormOutcome::post(BlockWrite(code, values, meter));
}

} // namespace kq
