#pragma once

#include "monitor/core/forms/main_set_point_form.h"
#include "monitor/multi/read_set_point_dialog.h"

namespace kq {

// The set-point dialog of the selected meter ("SV Setting"), opened from the main window: it asks
// the meter for its set values at opening, shows them when the reply is in, and writes them with
// ReqWriteSv. Its fields and OK stay off until the values are in.
class frmKQ_MainSV : public ReadSetPointDialog {
    Q_OBJECT
public:
    // Loads the dialog: takes a waiter id and posts the set-value read with it.
    explicit frmKQ_MainSV(const WindowContext& context, QWidget* parent = nullptr);

    MainSetPointForm& form() { return static_cast<MainSetPointForm&>(model()); }

    // The engine's reply to the set-value read: registers 300 to 303 of meter index `meter`. They are
    // shown in the meter's own decimals, so the form holds them back until its monitor row has been
    // read in this connection; a reply for another waiter or from another meter is not this dialog's.
    void fillFromReply(const QVector<int>& registers, int meter, int waiter);

protected:
    // Fills a reply held back once the meter's monitor row gives its decimals.
    void followSources() override;
};

} // namespace kq
