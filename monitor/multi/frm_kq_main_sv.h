#pragma once

#include "monitor/core/dialog_waiting_scope.h"
#include "monitor/core/main_set_point_form.h"
#include "monitor/parameters/set_point_dialog.h"

#include <QTimer>

#include <optional>

class QLabel;

namespace kq {

// The set-point dialog of the selected meter ("SV Setting"), opened from the main window: it asks
// the meter for its set values at opening, shows them when the reply is in, and writes them with
// ReqWriteSv. Its fields and OK stay off until the values are in.
class frmKQ_MainSV : public SetPointDialog {
    Q_OBJECT
public:
    static constexpr int kStateIntervalMs = 250;

    // Loads the dialog: raises gDialogWaiting and posts the set-value read.
    explicit frmKQ_MainSV(const WindowContext& context, QWidget* parent = nullptr);

    QLabel* lblWait; // what OK waits for
    // Follows the meter's monitor row, which gives the decimals the reply is shown in, and the
    // selection; a completed parameter read, which OK depends on, is taken at once.
    QTimer tmrState;

    MainSetPointForm& form() { return static_cast<MainSetPointForm&>(model()); }

    // The engine's reply to the set-value read: registers 300 to 303 of meter index `meter`. They are
    // shown in the meter's own decimals, so they are held back until its monitor row holds its input
    // settings; a reply from another meter is not this dialog's.
    void fillFromReply(const QVector<int>& registers, int meter);
    void tmrState_Timer();

protected:
    // Form_Unload: lowers gDialogWaiting whichever way the dialog is closed.
    void done(int result) override;

private:
    void fillWhenDecimalsKnown();

    std::optional<DialogWaitingScope> waiting_;
    std::optional<QVector<int>> reply_;
};

} // namespace kq
