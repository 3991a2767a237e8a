/*
 * Holds the base logic the dialogs share: text storage checked by field number, and the edit check
 * that joins isEnabled() and limits(). It also holds the helpers accept() uses to refuse a field
 * by its name.
 */
#include "monitor/core/forms/form_model.h"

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
    // limits() is asked on every edit, so a subclass whose limits depend on other values checks
    // against them as they stand now.
    return !now || EditWithinLimits(newText, *now);
}

bool FormModel::edit(int field, const QString& newText) {
    if (!acceptsEdit(field, newText))
        return false;
    setText(field, newText);
    return true;
}

QString FormModel::fieldName(int field) const {
    // Example: field 0 is named "Field 1".
    return QStringLiteral("Field %1").arg(field + 1);
}

std::optional<FormOutcome> FormModel::refuseOutsideLimits() const {
    for (int field = 0; field < fieldCount(); ++field) {
        // A disabled field is skipped whatever its text.
        if (!isEnabled(field))
            continue;
        const std::optional<FieldLimits> now = limits(field);
        // The loop returns at the lowest-numbered field outside its limits, so later fields go
        // unchecked.
        if (now && !EditWithinLimits(text(field), *now)) {
            return FormOutcome::refuse(
                field, QStringLiteral("%1 must lie between %2 and %3.")
                           .arg(fieldName(field), FormatLimit(now->low), FormatLimit(now->high)));
        }
    }
    return std::nullopt;
}

std::variant<int, FormOutcome> FormModel::comboCode(int field, const CodeList& codes) const {
    // Without a match the refusal lists every text of the list, joined by commas.
    const std::optional<int> code = MatchCode(text(field), codes);
    if (code)
        return *code;
    return FormOutcome::refuse(field, QStringLiteral("%1: choose one of %2.")
                                          .arg(fieldName(field), codes.texts.join(QStringLiteral(", "))));
}

void FormModel::setText(int field, const QString& text) {
    if (field >= 0 && field < fieldCount())
        texts_[field] = text;
}

} // namespace kq
