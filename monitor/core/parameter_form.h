#pragma once

#include "common/grid_data.h"
#include "monitor/core/form_model.h"
#include "monitor/core/parameter_store_view.h"

namespace kq {

// OK under a protocol none of the four: nothing can be written, and the operator is told so.
inline const QString kMsgUnknownProtocol =
    QStringLiteral("Unknown protocol \"%1\". Choose one under Setting > Port Setting.");

// A form of the parameter map's dialogs: it shows the map's texts, reads the store when a rule needs
// it, and writes to the meter selected when it opened. The map is the one the dialog opens over; it
// may refresh itself while the dialog is open.
class ParameterForm : public FormModel {
public:
    // The meter index the form writes to.
    int meter() const { return meter_; }

protected:
    ParameterForm(int fieldCount, const ParameterStoreView& store, const KqState& state, const GridData& map);

    const ParameterStoreView& store() const { return store_; }
    const KqState& state() const { return state_; }
    // The map's display text of a register now, and that text read as a number.
    QString mapText(int reg) const;
    double mapNumber(int reg) const;

    // What stops any write at OK: another meter selected meanwhile, or a store that no longer holds
    // a complete read of this one (its values scale and limit the fields), then a field outside its
    // limits.
    std::optional<FormOutcome> refuseBeforeWrite() const;
    FormOutcome refuseUnknownProtocol() const;

private:
    ParameterStoreView store_;
    const KqState& state_;
    const GridData& map_;
    int meter_;
    int station_;
};

} // namespace kq
