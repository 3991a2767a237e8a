#pragma once

#include "monitor/core/dialog_waiting_scope.h"
#include "monitor/core/read_set_point_form.h"
#include "monitor/parameters/set_point_dialog.h"

#include <QTimer>

#include <optional>

class QLabel;

namespace kq {

// A set-point dialog that asks its meter for the set values when it opens: it raises
// gDialogWaiting and posts its form's reads, shows what OK waits for, and keeps its fields and OK
// off until the form is ready.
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
    // Run at each state tick before the states are shown.
    virtual void followSources() {}

    // Form_Unload: lowers gDialogWaiting whichever way the dialog is closed.
    void done(int result) override;

private:
    std::optional<DialogWaitingScope> waiting_;
};

} // namespace kq
