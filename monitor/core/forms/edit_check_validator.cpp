/*
 * Asks the form model's edit check; no edit is ever reported as Intermediate.
 */
#include "monitor/core/forms/edit_check_validator.h"

namespace kq {

QValidator::State EditCheckValidator::validate(QString& input, int& /*pos*/) const {
    return model_.acceptsEdit(field_, input) ? Acceptable : Invalid;
}

} // namespace kq
