#pragma once

#include "monitor/core/forms/form_model.h"

#include <QValidator>

namespace kq {

// The edit check of one text box of a form: an edit the model refuses is never taken into the box,
// so the old text stays. QLineEdit::setText is not validated, so texts the program sets pass.
class EditCheckValidator : public QValidator {
    Q_OBJECT
public:
    EditCheckValidator(const FormModel& model, int field, QObject* parent = nullptr)
        : QValidator(parent), model_(model), field_(field) {}

    State validate(QString& input, int& pos) const override;

private:
    const FormModel& model_;
    int field_;
};

} // namespace kq
