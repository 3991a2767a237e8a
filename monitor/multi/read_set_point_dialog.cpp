/*
 * Builds a set-point dialog that asks its meter for values when it opens. It takes a waiter id
 * from a waiting scope and posts each of the form's opening requests tagged with that id. It then
 * keeps the wait text and field states current from the engine's signals and a 250 ms timer.
 * isMine filters the engine's outcomes, so only requests posted here reach the form. done stops
 * the timer, closes the form and drops the scope before the base dialog closes.
 */
#include "monitor/multi/read_set_point_dialog.h"

#include "monitor/link/polling_engine.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kq {

ReadSetPointDialog::ReadSetPointDialog(std::unique_ptr<ReadSetPointForm> form, const WindowContext& context,
                                       QWidget* parent)
    : SetPointDialog(std::move(form), context, parent), lblWait(new QLabel(this)) {
    // count() - 1 puts the wait label just before the body's last item; with three items it goes
    // in at index 2.
    body()->insertWidget(body()->count() - 1, lblWait);
    tmrState.setInterval(kStateIntervalMs);
    connect(&tmrState, &QTimer::timeout, this, &ReadSetPointDialog::tmrState_Timer);

    waiting_.emplace(context.state);
    bool posted = true;
    for (PostedRequest request : readForm().openingRequests()) {
        request.waiter = waiting_->id();
        // The post is on the left of && so every request is still posted after one is refused;
        // written the other way round, the loop would stop posting after the first refusal.
        posted = PostRequest(context, request) && posted;
    }
    // This runs before showForm, so the first display already shows the closed port.
    if (!posted)
        readForm().portClosed();
    showForm();
    lblWait->setText(readForm().waitingFor());
    // The third argument is not used here; only the waiter and the meter matter.
    connect(&context.engine, &PollingEngine::requestGivenUp, this, [this](int waiter, int meter, bool) {
        if (!isMine(waiter))
            return;
        readForm().readGivenUp(meter);
        // Ticks at once, so the wait text changes without waiting up to 250 ms.
        tmrState_Timer();
    });
    connect(&context.engine, &PollingEngine::portStateChanged, this, [this](bool open) {
        // A port that opens changes nothing here; only a close is passed on to the form.
        if (open)
            return;
        readForm().portClosed();
        tmrState_Timer();
    });
    tmrState.start();
}

bool ReadSetPointDialog::isMine(int waiter) const {
    // This is false once done has reset the scope, so signals that arrive after closing are
    // ignored.
    return waiting_ && waiter == waiting_->id();
}

void ReadSetPointDialog::tmrState_Timer() {
    followSources();
    showStates();
    lblWait->setText(readForm().waitingFor());
}

void ReadSetPointDialog::done(int result) {
    // The timer stops first, so no tick runs on a form that is already closed.
    tmrState.stop();
    readForm().close();
    waiting_.reset();
    SetPointDialog::done(result);
}

} // namespace kq
