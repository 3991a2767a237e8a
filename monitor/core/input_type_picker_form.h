#pragma once

#include "common/grid_data.h"
#include "monitor/core/form_model.h"
#include "monitor/link/kq_state.h"

namespace kq {

// The input type picker (frmKQ_P_INP): the input type INP of the selected meter, chosen from the
// table of input types, written alone with the generic write.
class InputTypePickerForm : public FormModel {
public:
    enum Field : int { PickInp, PickFieldCount };

    // For the meter selected now.
    explicit InputTypePickerForm(const KqState& state);

    // The field text: the map's text of register 610.
    void load(const GridData& map);
    // A click on data row `row` of the type grid (1 = the first type) picks its type; the header
    // row and rows past the table pick nothing.
    void pickRow(int row);

    FormOutcome accept() const override;
    QString fieldName(int field) const override;

    int meter() const { return meter_; }

private:
    int meter_;
};

} // namespace kq
