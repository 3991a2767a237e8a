/*
 * Opens the set-point dialog for one Multi Control row's meter. It fills the form from the
 * engine's multi set-point replies addressed to this dialog's waiter.
 */
#include "monitor/multi/multi_set_point_dialog.h"

#include "monitor/link/polling_engine.h"

namespace kq {

frmKQ_MultiSV::frmKQ_MultiSV(const WindowContext& context, int row, QWidget* parent)
    : ReadSetPointDialog(std::make_unique<MultiSetPointForm>(context.meters, context.state, row), context,
                         parent) {
    connect(&context.engine, &PollingEngine::multiSetPointReply, this, &frmKQ_MultiSV::fillFromReply);
}

void frmKQ_MultiSV::fillFromReply(const SetPointReply& reply, int meter, int waiter) {
    if (isMine(waiter) && form().fill(reply, meter))
        showTexts();
    // The state update runs after every reply, including one for another waiter.
    tmrState_Timer();
}

} // namespace kq
