#pragma once

#include "monitor/core/forms/form_model.h"
#include "monitor/core/meter/parameter_store_view.h"

namespace kq {

class Protocol;

inline const QString kMsgStoreChanged = QStringLiteral(
    "The parameters of this meter are no longer in the store. Close the dialog and try again.");

// OK under a protocol none of the four: nothing can be written, and the operator is told so.
inline const QString kMsgUnknownProtocol =
    QStringLiteral("Unknown protocol \"%1\". Choose one under Setting > Port Setting.");

// A form of the parameter map's dialogs: it shows and scales its fields by what the store holds now
// (the map follows the store only at its next refresh, so its text may be older), and writes to the
// meter selected when it opened.
class ParameterForm : public FormModel {
public:
    // Form_Load: the field texts (and whatever else the dialog keeps) from the store.
    virtual void load() = 0;

    // The meter index the form writes to.
    int meter() const { return meter_; }

protected:
    ParameterForm(int fieldCount, const ParameterStoreView& store, const KqState& state);

    const ParameterStoreView& store() const { return store_; }
    const KqState& state() const { return state_; }
    // A register as the map displays it, from the store now, and the value it shows as a number.
    QString storeText(int reg) const;
    double storeNumber(int reg) const;

    // Another meter selected meanwhile, or a store that no longer holds a complete read of this one
    // (its values scale and limit the fields): the write would carry values meant for no meter.
    std::optional<FormOutcome> refuseStoreChanged() const;
    // What stops any write at OK: refuseStoreChanged, then a field outside its limits.
    std::optional<FormOutcome> refuseBeforeWrite() const;
    FormOutcome refuseUnknownProtocol() const;
    // The protocol in use; nullptr when the protocol setting names none.
    const Protocol* protocol() const;
    // Whether the protocol in use writes any list of registers in one frame; otherwise it writes the
    // blocks a write code fixes.
    bool writesRegisterLists() const;

private:
    ParameterStoreView store_;
    const KqState& state_;
    int meter_;
    int station_;
};

} // namespace kq
