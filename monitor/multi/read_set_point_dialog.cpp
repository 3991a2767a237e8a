#include "monitor/multi/read_set_point_dialog.h"

#include "monitor/link/polling_engine.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kq {

ReadSetPointDialog::ReadSetPointDialog(std::unique_ptr<ReadSetPointForm> form, const WindowContext& context,
                                       QWidget* parent)
    : SetPointDialog(std::move(form), context, parent), lblWait(new QLabel(this)) {
    body()->insertWidget(body()->count() - 1, lblWait);
    tmrState.setInterval(kStateIntervalMs);
    connect(&tmrState, &QTimer::timeout, this, &ReadSetPointDialog::tmrState_Timer);

    waiting_.emplace(context.state);
    for (const PostedRequest& request : readForm().openingRequests())
        context.state.post(request);
    showForm();
    lblWait->setText(readForm().waitingFor());
    connect(&context.engine, &PollingEngine::meterRequestGivenUp, this, [this](int meter) {
        readForm().readGivenUp(meter);
        tmrState_Timer();
    });
    tmrState.start();
}

void ReadSetPointDialog::tmrState_Timer() {
    followSources();
    showStates();
    lblWait->setText(readForm().waitingFor());
}

void ReadSetPointDialog::done(int result) {
    tmrState.stop();
    readForm().close();
    waiting_.reset();
    SetPointDialog::done(result);
}

} // namespace kq
