#include "monitor/core/forms/auto_tuning_form.h"

#include "monitor/core/meter/auto_tuning_codes.h"
#include "monitor/link/request_builders.h"
#include "monitor/link/request_codes.h"

namespace kq {

namespace {

constexpr int kRegAtMode = 305;

} // namespace

AutoTuningForm::AutoTuningForm(const ParameterStoreView& store, const KqState& state)
    : ParameterForm(FieldCount, store, state) {}

void AutoTuningForm::load() {
    for (int field = AtMode; field < FieldCount; ++field)
        setText(field, storeText(kRegAtMode + field));
}

QString AutoTuningForm::fieldName(int field) const {
    return field == AtMode ? QStringLiteral("AT.M") : QStringLiteral("AT");
}

// Only a text of the list is written: a typed "auto" or "2.5" would otherwise write some code the
// operator did not choose, and 0 stops a running auto-tuning.
FormOutcome AutoTuningForm::accept() const {
    const auto mode = comboCode(AtMode, kAtModeCodes);
    if (const auto* refused = std::get_if<FormOutcome>(&mode))
        return *refused;
    const auto start = comboCode(AtStart, kAtStartCodes);
    if (const auto* refused = std::get_if<FormOutcome>(&start))
        return *refused;
    return FormOutcome::post(
        BlockWrite(ReqWriteAutoTuning, {std::get<int>(mode), std::get<int>(start)}, meter()));
}

} // namespace kq
