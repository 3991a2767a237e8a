#include "monitor/core/forms/input_type_picker_form.h"

#include "monitor/core/meter/input_type_table.h"
#include "monitor/link/request_builders.h"

namespace kq {

InputTypePickerForm::InputTypePickerForm(const ParameterStoreView& store, const KqState& state)
    : ParameterForm(PickFieldCount, store, state) {}

void InputTypePickerForm::load() {
    setText(PickInp, storeText(RegInp));
}

void InputTypePickerForm::pickRow(int row) {
    const QStringList numbers = InputTypeNumbers(true);
    if (row >= 1 && row <= numbers.size())
        setText(PickInp, numbers[row - 1]);
}

QString InputTypePickerForm::fieldName(int field) const {
    return field == PickInp ? QStringLiteral("INP") : FormModel::fieldName(field);
}

FormOutcome InputTypePickerForm::accept() const {
    // Only a type of the table is written: a typed number that is no type would leave the meter
    // measuring with an input it does not have.
    const auto index = comboCode(PickInp, CodeList{InputTypeNumbers(true), 0, 0});
    if (const auto* refused = std::get_if<FormOutcome>(&index))
        return *refused;
    const int inp = InputTypeTable()[std::size_t(std::get<int>(index))].inp;
    return FormOutcome::post(RegisterListWrite({RegInp}, {inp}, meter()));
}

} // namespace kq
