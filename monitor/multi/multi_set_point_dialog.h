#pragma once

#include "monitor/core/forms/multi_set_point_form.h"
#include "monitor/multi/read_set_point_dialog.h"

namespace kq {

// The set-point dialog of a Multi Control meter ("SV Setting"): the meter of one grid row, whether
// selected or not. It reads that meter's set values and input settings at opening and writes the
// set values back to it with ReqWriteSvMulti. Its fields and OK stay off until the meter's own
// reply has filled them and its monitor row gives the range.
class frmKQ_MultiSV : public ReadSetPointDialog {
    Q_OBJECT
public:
    // Loads the dialog for the meter of Multi Control grid row `row` (meter index row - 1): takes
    // a waiter id and posts the read for that meter with it.
    frmKQ_MultiSV(const WindowContext& context, int row, QWidget* parent = nullptr);

    MultiSetPointForm& form() { return static_cast<MultiSetPointForm&>(model()); }

    // The engine's reply to a read of window `waiter`, from meter index `meter`.
    void fillFromReply(const kq::SetPointReply& reply, int meter, int waiter);
};

} // namespace kq
