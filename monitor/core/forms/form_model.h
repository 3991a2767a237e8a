#pragma once

#include "monitor/core/meter/field_value.h"
#include "monitor/link/kq_state.h"

#include <QString>
#include <QVector>

#include <optional>
#include <variant>

namespace kq {

// What OK gives: the request to post, or a refusal naming the field that stops it (-1: the form as
// a whole) and why. A refused OK posts nothing and leaves the dialog open.
struct FormOutcome {
    std::optional<PostedRequest> request;
    int refusedField = -1;
    QString message;

    static FormOutcome post(const PostedRequest& request) { return FormOutcome{request, -1, QString()}; }
    static FormOutcome refuse(int field, const QString& why) { return FormOutcome{std::nullopt, field, why}; }
};

// The widget-free half of a dialog: its fields' texts and enabled states, the edit check of each
// field, and OK. The dialog shows the texts, routes every user edit through edit() (or the
// validator that asks acceptsEdit()), and posts what accept() returns.
class FormModel {
public:
    explicit FormModel(int fieldCount) : texts_(fieldCount) {}
    virtual ~FormModel() = default;
    FormModel(const FormModel&) = delete;
    FormModel& operator=(const FormModel&) = delete;

    int fieldCount() const { return int(texts_.size()); }
    QString text(int field) const { return texts_.value(field); }
    const QVector<QString>& texts() const { return texts_; }

    virtual bool isEnabled(int field) const;
    virtual bool isOkEnabled() const { return true; }

    // The limits of a field now, read from the model's sources at the moment of asking; none for a
    // field without an edit check.
    virtual std::optional<FieldLimits> limits(int field) const;

    // The edit check for a user's edit: a disabled field takes none, a field with limits takes a
    // text whose value lies within them. It never runs on texts the program sets.
    bool acceptsEdit(int field, const QString& newText) const;
    // The user's edit: the new text stands when the check accepts it, else the old text stays.
    bool edit(int field, const QString& newText);

    virtual FormOutcome accept() const = 0;

    // The field's name as its dialog labels it; refusals name the field with it.
    virtual QString fieldName(int field) const;

protected:
    // OK checks every enabled field once more against its limits as they stand now: a change of unit
    // or decimal point after an edit can leave a field outside. The first field outside is refused.
    std::optional<FormOutcome> refuseOutsideLimits() const;
    // A combo box's code: the text must be one of its list (a typed text that matches none is
    // refused, naming the field, instead of writing some code the user did not choose).
    std::variant<int, FormOutcome> comboCode(int field, const CodeList& codes) const;

    void setText(int field, const QString& text);

private:
    QVector<QString> texts_;
};

} // namespace kq
