/*
 * Binds the main set-point form to the engine's set-point replies. A reply for this dialog's
 * waiter and the form's meter is filled in and shown once the form is complete. A reply the form
 * held back is shown later through followSources.
 */
#include "monitor/multi/main_set_point_dialog.h"

#include "monitor/link/polling_engine.h"

namespace kq {

frmKQ_MainSV::frmKQ_MainSV(const WindowContext& context, QWidget* parent)
    : ReadSetPointDialog(std::make_unique<MainSetPointForm>(context.meters, context.state), context, parent) {
    connect(&context.engine, &PollingEngine::mainSetPointReply, this, &frmKQ_MainSV::fillFromReply);
    // A completed parameter read, which OK depends on, is taken at once.
    connect(&context.engine, &PollingEngine::parameterStoreComplete, this, &frmKQ_MainSV::tmrState_Timer);
}

void frmKQ_MainSV::fillFromReply(const QVector<int>& registers, int meter, int waiter) {
    if (!isMine(waiter) || meter != form().meter())
        return;
    if (form().fill(registers) && form().isFilled())
        showTexts();
    tmrState_Timer();
}

void frmKQ_MainSV::followSources() {
    if (form().fillHeldReply())
        showTexts();
}

} // namespace kq
