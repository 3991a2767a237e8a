#pragma once

#include "monitor/core/forms/dialog_waiting_scope.h"
#include "monitor/core/forms/read_set_point_form.h"
#include "monitor/dialog_frame/set_point_dialog.h"

#include <QTimer>

#include <optional>

class QLabel;

namespace kq {

// A set-point dialog that asks its meter for the set values when it opens: it takes a waiter id and
// posts its form's reads with it, takes only the outcomes delivered with that id, shows what OK
// waits for (or that the meter did not answer, or that the port closed), and keeps its fields and
// OK off until the form is ready.
class ReadSetPointDialog : public SetPointDialog {
    Q_OBJECT
public:
    static constexpr int kStateIntervalMs = 250;

    QLabel* lblWait; // what OK waits for
    // Follows the main window's grids that the form depends on while it is open.
    QTimer tmrState;

    void tmrState_Timer();

protected:
    ReadSetPointDialog(std::unique_ptr<ReadSetPointForm> form, const WindowContext& context, QWidget* parent);

    ReadSetPointForm& readForm() { return static_cast<ReadSetPointForm&>(model()); }
    // Whether an outcome delivered for `waiter` is this dialog's.
    bool isMine(int waiter) const;
    // Run at each state tick before the states are shown.
    virtual void followSources() {}

    // Form_Unload: gives the waiter id back whichever way the dialog is closed.
    void done(int result) override;

private:
    std::optional<DialogWaitingScope> waiting_;
};

} // namespace kq
