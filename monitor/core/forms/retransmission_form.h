#pragma once

#include "monitor/core/forms/parameter_form.h"

namespace kq {

// The retransmission dialog of the parameter map (frmKQ_P_RET): what the meter retransmits (RET)
// and its scale RET.H and RET.L, written with ReqWriteList under every protocol.
class RetransmissionForm : public ParameterForm {
public:
    enum Field : int { RetType, RetHigh, RetLow, FieldCount };

    // For the meter selected now; the map opens this form only while the store holds its read.
    RetransmissionForm(const ParameterStoreView& store, const KqState& state);

    // Field texts: registers 500 to 502.
    void load() override;

    // The scale exists only for "PV" and "SV" (and a text that names no quantity).
    bool isEnabled(int field) const override;
    std::optional<FieldLimits> limits(int field) const override;
    QString fieldName(int field) const override;
    FormOutcome accept() const override;

private:
    bool hasScale() const;
};

} // namespace kq
