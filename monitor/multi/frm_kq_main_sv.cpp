#include "monitor/multi/frm_kq_main_sv.h"

#include "monitor/link/polling_engine.h"

namespace kq {

frmKQ_MainSV::frmKQ_MainSV(const WindowContext& context, QWidget* parent)
    : ReadSetPointDialog(std::make_unique<MainSetPointForm>(context.grids, context.state), context, parent) {
    connect(&context.engine, &PollingEngine::mainSetPointReply, this, &frmKQ_MainSV::fillFromReply);
    // A completed parameter read, which OK depends on, is taken at once.
    connect(&context.engine, &PollingEngine::parameterStoreComplete, this, &frmKQ_MainSV::tmrState_Timer);
}

void frmKQ_MainSV::fillFromReply(const QVector<int>& registers, int meter, int waiter) {
    if (!isMine(waiter) || meter != form().meter())
        return;
    reply_ = registers;
    tmrState_Timer();
}

// Before the meter's first monitor read its decimals read 0, and a set value of 100.0 would show as
// 1000, inviting the user to type 100 for 10.0.
void frmKQ_MainSV::followSources() {
    const GridData& mon = context().grids.sprdMon;
    const int row = form().meter() + 1;
    if (!reply_ || mon.text(row, MonInp).isEmpty() || mon.text(row, MonUnit).isEmpty() ||
        mon.text(row, MonDpP).isEmpty())
        return;
    if (form().fill(*reply_))
        showTexts();
    reply_.reset();
}

} // namespace kq
