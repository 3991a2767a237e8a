/*
 * Supplies the default behaviour of a form model: every field number in range is enabled and none
 * has limits. A user's edit is stored only after the edit check passes.
 */
#include "monitor/core/form_model.h"

namespace kq {

bool FormModel::isEnabled(int field) const {
    return field >= 0 && field < fieldCount();
}

std::optional<FieldLimits> FormModel::limits(int /*field*/) const {
    return std::nullopt;
}

bool FormModel::acceptsEdit(int field, const QString& newText) const {
    if (!isEnabled(field))
        return false;
    const std::optional<FieldLimits> now = limits(field);
    // With no limits any text is taken; otherwise the text's value must lie within them.
    return !now || EditWithinLimits(newText, *now);
}

bool FormModel::edit(int field, const QString& newText) {
    if (!acceptsEdit(field, newText))
        return false;
    setText(field, newText);
    return true;
}

void FormModel::setText(int field, const QString& text) {
    // A field number outside the text list is ignored rather than growing it.
    if (field >= 0 && field < fieldCount())
        texts_[field] = text;
}

} // namespace kq
