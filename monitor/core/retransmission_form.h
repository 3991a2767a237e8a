#pragma once

#include "common/grid_data.h"
#include "monitor/core/form_model.h"
#include "monitor/core/parameter_store_view.h"

namespace kq {

// The retransmission dialog of the parameter map (frmKQ_P_RET): what the meter retransmits (RET)
// and its scale RET.H and RET.L, written with ReqWriteList under every protocol.
class RetransmissionForm : public FormModel {
public:
    enum Field : int { RetType, RetHigh, RetLow, FieldCount };

    // For the meter selected now; the map opens this form only while the store holds its read.
    RetransmissionForm(const ParameterStoreView& store, const KqState& state);

    // Field texts: the map's texts of registers 500 to 502.
    void load(const GridData& map);

    // The scale exists only for "PV" and "SV" (and a text that names no quantity).
    bool isEnabled(int field) const override;
    std::optional<FieldLimits> limits(int field) const override;
    QString fieldName(int field) const override;
    FormOutcome accept() const override;

private:
    bool hasScale() const;

    ParameterStoreView store_;
    const KqState& state_;
    int meter_;
    int station_;
};

} // namespace kq
