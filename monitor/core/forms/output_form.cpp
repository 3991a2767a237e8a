/*
 * Models the output settings dialog. load reads the output registers from the store, builds the
 * type list from the stored type's family, and sets the enabled fields from the output type enable
 * table. cmbOUT_Click reapplies the enables and proposes a hysteresis when the type really
 * changes. limits gives each field's range, and some ranges come from other fields' current text.
 * accept checks the fields and encodes all nine values, then posts a write of the type and the
 * enabled fields, with every value carried as shown.
 */
#include "monitor/core/forms/output_form.h"

#include "common/numbers.h"
#include "monitor/link/request_builders.h"

namespace kq {

namespace {

// Indexed by OutputField, so its order must follow the enum.
const char* const kFieldNames[OutFieldCount] = {"OUT", "O.ACT", "CT",   "CTC", "HYS",
                                                "PO",  "POC",   "OL-H", "OL-L"};
// The O.ACT choices that comboCode checks the field against at OK.
const CodeList kOutputAction{{QStringLiteral("REV"), QStringLiteral("DIR")}, 0, 0};

// A limit one display step from another field's value, without the binary noise of the sum.
double Tidy(double value) {
    // For example, 0.2 + 0.1 is 0.30000000000000004 in binary, which 12 significant digits turn
    // back into 0.3.
    return QString::number(value, 'g', 12).toDouble();
}

// Relies on the fields being in the same order as the consecutive registers that start at RegOut.
int RegisterOf(int field) {
    return RegOut + field;
}

} // namespace

OutputForm::OutputForm(const ParameterStoreView& store, const KqState& state)
    : ParameterForm(OutFieldCount, store, state) {}

void OutputForm::load() {
    mOutType_ = store().raw(RegOut);
    // A negative stored type is treated like a heat/cool type, which gives the list of "4" up to
    // kOutputTypeCount − 1. Any other type gives "0" to "3".
    const bool heatCool = mOutType_ < 0 || IsHeatCoolType(mOutType_);
    outputTypes_.clear();
    for (int type = heatCool ? 4 : 0; type <= (heatCool ? kOutputTypeCount - 1 : 3); ++type)
        outputTypes_ << QString::number(type);
    for (int field = OutOut; field < OutFieldCount; ++field)
        setText(field, storeText(RegisterOf(field)));
    ApplyOutputTypeEnables();
}

void OutputForm::ApplyOutputTypeEnables() {
    // When the OUT text names no row of the table, the previous enables stay, which are all true
    // before the first match.
    if (const std::optional<OutputTypeEnables> row = OutputTypeEnableRow(ReadNumber(text(OutOut))))
        enables_ = *row;
}

void OutputForm::cmbOUT_Click(const QString& type) {
    setText(OutOut, type);
    ApplyOutputTypeEnables();
    // The comparison uses the rounded number, so picking the type already in use keeps the HYS
    // that is already entered.
    const long long newType = RoundHalfEven(ReadNumber(type));
    if (newType == mOutType_)
        return;
    // A heat/cool type always proposes the fixed "0.5". Other types propose 0.5 % of the input
    // range.
    setText(OutHys, IsHeatCoolType(double(newType)) ? QStringLiteral("0.5") : proposedHysteresis());
    mOutType_ = int(newType);
}

// 0.5 % of the input range, in the meter's display units.
QString OutputForm::proposedHysteresis() const {
    const FieldLimits range = inputRange();
    const int decimals = store().decimals();
    // (high − low) × 5 / 1000 is 0.5 % of the range, so a range of 0 to 400 gives 2, which is then
    // scaled and formatted at the store's decimals.
    return FormatScaled(ScaleHalfEven((range.high - range.low) * 5 / 1000, decimals), decimals);
}

// The input range as the map shows it: FR-L to FR-H for a temperature input, SL-L to SL-H otherwise.
FieldLimits OutputForm::inputRange() const {
    // A stored INP below 30 takes the FR range, and any other value takes the SL range.
    if (store().raw(RegInp) < 30)
        return {storeNumber(RegFrL), storeNumber(RegFrH)};
    return {storeNumber(RegSlL), storeNumber(RegSlH)};
}

// OUT and PO are always open. The other fields follow the row of the last type applied, and an
// unknown field index is closed.
bool OutputForm::isEnabled(int field) const {
    switch (field) {
    case OutOut:
    case OutPo:
        return true;
    case OutOAct:
        return enables_.oAct;
    case OutCt:
        return enables_.ct;
    case OutCtc:
        return enables_.ctc;
    case OutHys:
        return enables_.hys;
    case OutPoc:
        return enables_.poc;
    case OutOlH:
        return enables_.olH;
    case OutOlL:
        return enables_.olL;
    default:
        return false;
    }
}

// OL-H must stay at least 0.1 above the current OL-L text and OL-L at least 0.1 below OL-H, so
// editing one moves the other's limit. HYS for a heat/cool type is 0 to 10, and otherwise it is
// the input range cut to what the display can show.
std::optional<FieldLimits> OutputForm::limits(int field) const {
    switch (field) {
    case OutCt:
    case OutCtc:
        return FieldLimits{1, 1000};
    case OutHys:
        if (IsHeatCoolType(mOutType_))
            return FieldLimits{0, 10};
        return CutToDisplayRange(inputRange(), store().decimals());
    case OutPo:
        return FieldLimits{-5, 105};
    case OutPoc:
        return FieldLimits{0, 105};
    case OutOlH:
        return FieldLimits{Tidy(ReadNumber(text(OutOlL)) + 0.1), 105};
    case OutOlL:
        return FieldLimits{-5, Tidy(ReadNumber(text(OutOlH)) - 0.1)};
    default:
        return std::nullopt;
    }
}

// Indices outside the dialog's fields fall back to the base form's name.
QString OutputForm::fieldName(int field) const {
    return field >= 0 && field < OutFieldCount ? QLatin1String(kFieldNames[field])
                                               : FormModel::fieldName(field);
}

// Order of refusals: the store or selection changed, a field out of limits, a combo text not in
// its list, and only then an unknown protocol. Field errors are therefore reported even when no
// protocol is set.
FormOutcome OutputForm::accept() const {
    if (const std::optional<FormOutcome> refused = refuseBeforeWrite())
        return *refused;
    // The type must be one of the listed types, the same list load built from the stored type's
    // family.
    const auto type = comboCode(OutOut, CodeList{outputTypes_, outputTypes_.first().toInt(), 0});
    if (const auto* refused = std::get_if<FormOutcome>(&type))
        return *refused;
    const auto action = comboCode(OutOAct, kOutputAction);
    if (const auto* refused = std::get_if<FormOutcome>(&action))
        return *refused;

    const int decimals = store().decimals();
    const int outType = std::get<int>(type);
    ValueList values{outType, std::get<int>(action)};
    values << FieldToRegister(FieldKind::Raw, text(OutCt), 0)
           << FieldToRegister(FieldKind::Raw, text(OutCtc), 0)
           << FieldToRegister(IsHeatCoolType(outType) ? FieldKind::One : FieldKind::Dec, text(OutHys),
                              decimals);
    // PO through OL-L are all encoded at one decimal.
    for (int field = OutPo; field <= OutOlL; ++field)
        values << FieldToRegister(FieldKind::One, text(field), 0);

    if (!protocol())
        return refuseUnknownProtocol();
    // The type, then only the fields its row leaves editable; a block carries the others as shown.
    RegisterValues written, shown;
    // values is indexed by field, which holds because it was built in field order. OUT is always
    // written, and the other fields only while enabled.
    for (int field = OutOut; field < OutFieldCount; ++field) {
        shown.add(RegisterOf(field), values[field]);
        if (field == OutOut || isEnabled(field))
            written.add(RegisterOf(field), values[field]);
    }
    return FormOutcome::post(PairsWrite(*protocol(), ReqWriteOutput, written, meter(), shown));
}

} // namespace kq
