#pragma once

#include "monitor/core/forms/parameter_form.h"

namespace kq {

// The input type picker (frmKQ_P_INP): the input type INP of the selected meter, chosen from the
// table of input types, written alone with the generic write.
class InputTypePickerForm : public ParameterForm {
public:
    enum Field : int { PickInp, PickFieldCount };

    // For the meter selected now.
    InputTypePickerForm(const ParameterStoreView& store, const KqState& state);

    // The field text: register 610.
    void load() override;
    // A click on data row `row` of the type grid (1 = the first type) picks its type; the header
    // row and rows past the table pick nothing.
    void pickRow(int row);

    FormOutcome accept() const override;
    QString fieldName(int field) const override;
};

} // namespace kq
