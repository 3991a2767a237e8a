#pragma once

#include "monitor/core/forms/parameter_form.h"
#include "monitor/core/meter/output_type_enable_table.h"

#include <QStringList>

namespace kq {

// The fields of the output settings dialog, in the order of registers 600 to 608.
enum OutputField : int {
    OutOut,
    OutOAct,
    OutCt,
    OutCtc,
    OutHys,
    OutPo,
    OutPoc,
    OutOlH,
    OutOlL,
    OutFieldCount
};

// The output settings dialog (frmKQ_P_OUT): the output type decides which fields are editable and how
// the hysteresis is ranged and scaled; choosing another type proposes a hysteresis. Written with
// ReqWriteList of the type and the fields editable at OK under a protocol that writes register lists,
// else with the block of ReqWriteOutput (all nine registers).
class OutputForm : public ParameterForm {
public:
    OutputForm(const ParameterStoreView& store, const KqState& state);

    // Form_Load: the texts of registers 600 to 608, the type list and the enabled fields of the
    // stored output type.
    void load() override;

    // The list of cmbOUT: the family of the stored type, "0" to "3" or "4" to "12".
    const QStringList& outputTypes() const { return outputTypes_; }
    // The output type the dialog works with: the stored one, then the last chosen from the list.
    int mOutType() const { return mOutType_; }

    // A type chosen from the list (a typed type changes neither the enabled fields nor HYS).
    void cmbOUT_Click(const QString& type);

    bool isEnabled(int field) const override;
    std::optional<FieldLimits> limits(int field) const override;
    FormOutcome accept() const override;
    QString fieldName(int field) const override;

private:
    void ApplyOutputTypeEnables();
    QString proposedHysteresis() const;
    FieldLimits inputRange() const;

    QStringList outputTypes_;
    int mOutType_ = 0;
    OutputTypeEnables enables_{true, true, true, true, true, true, true};
};

} // namespace kq
