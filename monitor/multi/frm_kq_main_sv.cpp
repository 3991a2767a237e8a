#include "monitor/multi/frm_kq_main_sv.h"

#include "monitor/link/polling_engine.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kq {

frmKQ_MainSV::frmKQ_MainSV(const WindowContext& context, QWidget* parent)
    : SetPointDialog(std::make_unique<MainSetPointForm>(context.grids, context.state), context, parent),
      lblWait(new QLabel(this)) {
    body()->insertWidget(body()->count() - 1, lblWait);
    connect(&context.engine, &PollingEngine::mainSetPointReply, this, &frmKQ_MainSV::fillFromReply);
    connect(&context.engine, &PollingEngine::parameterStoreComplete, this, &frmKQ_MainSV::tmrState_Timer);
    tmrState.setInterval(kStateIntervalMs);
    connect(&tmrState, &QTimer::timeout, this, &frmKQ_MainSV::tmrState_Timer);

    waiting_.emplace(context.state);
    for (const PostedRequest& request : form().openingRequests())
        context.state.post(request);
    showTexts();
    tmrState_Timer();
    tmrState.start();
}

void frmKQ_MainSV::fillFromReply(const QVector<int>& registers, int meter) {
    if (meter != form().meter())
        return;
    reply_ = registers;
    tmrState_Timer();
}

// Before the meter's first monitor read its decimals read 0, and a set value of 100.0 would show as
// 1000, inviting the user to type 100 for 10.0.
void frmKQ_MainSV::fillWhenDecimalsKnown() {
    const GridData& mon = context().grids.sprdMon;
    const int row = form().meter() + 1;
    if (!reply_ || mon.text(row, MonInp).isEmpty() || mon.text(row, MonUnit).isEmpty() ||
        mon.text(row, MonDpP).isEmpty())
        return;
    if (form().fill(*reply_))
        showTexts();
    reply_.reset();
}

void frmKQ_MainSV::tmrState_Timer() {
    fillWhenDecimalsKnown();
    showStates();
    lblWait->setText(form().waitingFor());
}

void frmKQ_MainSV::done(int result) {
    tmrState.stop();
    form().close();
    waiting_.reset();
    SetPointDialog::done(result);
}

} // namespace kq
