#pragma once

#include "monitor/core/forms/parameter_form.h"

namespace kq {

// The fields of the alarm settings dialog: the dead bands and set values of alarms 1 and 2.
enum AlarmField : int { AlA1Db, AlA2Db, AlAl1, AlAl2, AlFieldCount };

// The alarm settings dialog (frmKQ_P_ALM): an alarm of type 0 (off) or 21 (heater break) has its
// fields disabled; the dead band is limited by the input type's span, the set value by the alarm's
// class and the input range. Written with ReqWriteList under a protocol that writes register
// lists, else with the block of ReqWriteAlarms.
class AlarmForm : public ParameterForm {
public:
    AlarmForm(const ParameterStoreView& store, const KqState& state);

    // Form_Load: the type labels and the field texts.
    void load() override;

    // The texts of lblA1TY and lblA2TY (alarm 1 or 2): the stored type, empty before a read.
    QString typeLabel(int alarmNo) const;

    bool isEnabled(int field) const override;
    std::optional<FieldLimits> limits(int field) const override;
    FormOutcome accept() const override;
    QString fieldName(int field) const override;

private:
    const std::optional<int>& storedType(int alarmNo) const { return types_[alarmNo == 1 ? 0 : 1]; }
    // The alarm's stored type; one no read covered reads 0 (off).
    int type(int alarmNo) const { return storedType(alarmNo).value_or(0); }
    bool isSwitchedOff(int alarmNo) const;
    FieldLimits setValueRange(int alarmNo) const;

    std::optional<int> types_[2]; // A1TY and A2TY as the store held them at opening
};

} // namespace kq
