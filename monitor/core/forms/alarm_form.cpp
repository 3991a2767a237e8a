/*
 * Models the alarm settings dialog over the parameter store. load() snapshots both alarm types and
 * fills the four fields from registers 413, 414, 416 and 417. From then on those types decide
 * which fields are enabled, while the limits are worked out again from the store's input type,
 * unit, range and decimals each time they are asked for. accept() runs the refusals ParameterForm
 * gives before a write and needs a known protocol. It then writes all four fields as decimal
 * values through PairsWrite.
 */
#include "monitor/core/forms/alarm_form.h"

#include "monitor/core/meter/alarm_dead_band_table.h"
#include "monitor/core/meter/alarm_type_table.h"
#include "monitor/link/request_builders.h"

#include <cmath>

namespace kq {

namespace {

const int kRegisters[AlFieldCount] = {413, 414, 416, 417};
const char* const kFieldNames[AlFieldCount] = {"A1DB", "A2DB", "AL-1", "AL-2"};

// AlA1Db and AlAl1 belong to alarm 1, every other field to alarm 2.
int AlarmNoOf(int field) {
    return field == AlA1Db || field == AlAl1 ? 1 : 2;
}

// A type beyond plus or minus kAlarmTypeMax is not looked up and counts as Unknown, whose set
// value range is 0 to 0.
AlarmClass ClassOfType(int type) {
    return std::abs(type) <= kAlarmTypeMax ? AlarmClassOf(type) : AlarmClass::Unknown;
}

} // namespace

AlarmForm::AlarmForm(const ParameterStoreView& store, const KqState& state)
    : ParameterForm(AlFieldCount, store, state) {}

void AlarmForm::load() {
    types_[0] = store().value(RegA1Ty);
    types_[1] = store().value(RegA2Ty);
    for (int field = AlA1Db; field < AlFieldCount; ++field)
        setText(field, storeText(kRegisters[field]));
}

QString AlarmForm::typeLabel(int alarmNo) const {
    const std::optional<int>& stored = storedType(alarmNo);
    return stored ? QString::number(*stored) : QString();
}

bool AlarmForm::isSwitchedOff(int alarmNo) const {
    // An alarm whose type no read covered counts as type 0, so its fields start disabled.
    const int stored = type(alarmNo);
    return stored == 0 || stored == kAlarmTypeMax;
}

bool AlarmForm::isEnabled(int field) const {
    return field >= 0 && field < AlFieldCount && !isSwitchedOff(AlarmNoOf(field));
}

// A process alarm may lie a span below the range and up to its top, a deviation one span either way.
// The input range as the map shows it: SL-L to SL-H, FR-L to FR-H for an input type above 30.
FieldLimits AlarmForm::setValueRange(int alarmNo) const {
    // Example: SL-L 100 and SL-H 400 give a span of 300, so a process alarm takes -200 to 400 and
    // a deviation alarm -300 to 300.
    const bool fullRange = store().raw(RegInp) > 30;
    const double high = storeNumber(fullRange ? RegFrH : RegSlH);
    const double low = storeNumber(fullRange ? RegFrL : RegSlL);
    const double span = high - low;
    switch (ClassOfType(type(alarmNo))) {
    case AlarmClass::Process:
        return {low - span, high};
    case AlarmClass::Deviation:
        return {-span, span};
    // An unknown class gives the range 0 to 0.
    default:
        return {0, 0};
    }
}

std::optional<FieldLimits> AlarmForm::limits(int field) const {
    const int decimals = store().decimals();
    switch (field) {
    case AlA1Db:
    case AlA2Db:
        // The dead band's top depends on the input type and unit; both ends are then cut to what
        // the display shows at the current decimals.
        return CutToDisplayRange({0, AlarmDeadBandLimit(store().raw(RegInp), store().raw(RegUnit))},
                                 decimals);
    case AlAl1:
    case AlAl2:
        return CutToDisplayRange(setValueRange(AlarmNoOf(field)), decimals);
    default:
        return std::nullopt;
    }
}

QString AlarmForm::fieldName(int field) const {
    return field >= 0 && field < AlFieldCount ? QLatin1String(kFieldNames[field])
                                              : FormModel::fieldName(field);
}

FormOutcome AlarmForm::accept() const {
    // A write is built only after ParameterForm's own refusals pass and the protocol is known.
    if (const std::optional<FormOutcome> refused = refuseBeforeWrite())
        return *refused;
    if (!protocol())
        return refuseUnknownProtocol();
    // Every field is converted at the decimals the store holds at OK, not those of the opening.
    const int decimals = store().decimals();
    RegisterValues pairs;
    // Fields of a switched-off alarm are written back as they were shown.
    for (int field = AlA1Db; field < AlFieldCount; ++field)
        pairs.add(kRegisters[field], FieldToRegister(FieldKind::Dec, text(field), decimals));
    // The register and value pairs go to PairsWrite together with the protocol and ReqWriteAlarms,
    // for the meter the form holds.
    return FormOutcome::post(PairsWrite(*protocol(), ReqWriteAlarms, pairs, meter()));
}

} // namespace kq
