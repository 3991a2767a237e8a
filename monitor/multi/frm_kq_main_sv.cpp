#include "monitor/multi/frm_kq_main_sv.h"

#include "common/cell_number.h"
#include "monitor/core/field_value.h"
#include "monitor/link/polling_engine.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kq {

frmKQ_MainSV::frmKQ_MainSV(const WindowContext& context, QWidget* parent)
    : SetPointDialog(std::make_unique<MainSetPointForm>(context.grids, context.state), context, parent),
      lblWait(new QLabel(this)) {
    body()->insertWidget(body()->count() - 1, lblWait);
    connect(&context.engine, &PollingEngine::mainSetPointReply, this, &frmKQ_MainSV::fillFromReply);
    tmrState.setInterval(kStateIntervalMs);
    connect(&tmrState, &QTimer::timeout, this, &frmKQ_MainSV::tmrState_Timer);

    waiting_.emplace(context.state);
    for (const PostedRequest& request : form().openingRequests())
        context.state.gReqCmd.post(request.code, request.writes, request.meter);
    showTexts();
    tmrState_Timer();
    tmrState.start();
}

// The engine hands the set values over as texts scaled by the decimals of the parameter store, as it
// stands when the reply comes in; they are taken back to the register integers the form scales
// by the meter's own decimals.
void frmKQ_MainSV::fillFromReply(const SetPointTexts& texts) {
    if (texts.svNo.isEmpty())
        return;
    const int decimals = ParameterStoreView(context().grids, context().state).decimals();
    QVector<int> registers{CellInteger(texts.svNo)};
    for (const QString& text : {texts.sv1, texts.sv2, texts.sv3})
        registers.append(
            int(qBound(kRegisterMin, FieldToRegister(FieldKind::Dec, text, decimals), kRegisterMax)));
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
