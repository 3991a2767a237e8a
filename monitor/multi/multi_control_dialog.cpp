/*
 * Shows the Multi Control grid, reloads it every second from a timer, and turns clicks into
 * actions. An SV cell opens that row's set-point dialog modally, and an AT button posts the
 * request the grid returns.
 */
#include "monitor/multi/multi_control_dialog.h"

#include "common/desktop_seam.h"
#include "monitor/dialog_frame/form_dialog.h"
#include "monitor/multi/multi_set_point_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace kq {

frmKQ_Multi::frmKQ_Multi(const WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context), grid_(context.meters) {
    setWindowTitle(QStringLiteral("Multi Control"));
    // The grid is loaded before the view is built on it.
    grid_.load();

    sprdMon = new GridView(&grid_.grid(), this);
    sprdMon->horizontalHeader()->setDefaultSectionSize(60);
    sprdMon->setAccessibleName(QStringLiteral("Multi Control"));
    btnClose = CaptionedButton(QStringLiteral("&Close"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sprdMon, 1);
    layout->addLayout(RightAlignedButtons({btnClose}));
    resize(1180, 560);

    connect(sprdMon, &GridView::cellClicked, this, &frmKQ_Multi::sprdMon_Click);
    connect(sprdMon, &GridView::buttonClicked, this, &frmKQ_Multi::sprdMon_ButtonClicked);
    connect(btnClose, &QPushButton::clicked, this, &frmKQ_Multi::btnClose_Click);
    tmrRefresh.setInterval(kRefreshIntervalMs);
    connect(&tmrRefresh, &QTimer::timeout, this, &frmKQ_Multi::tmrRefresh_Timer);
    tmrRefresh.start();
}

void frmKQ_Multi::tmrRefresh_Timer() {
    // The timer is restarted only after the refresh, so the next pass comes a full interval after
    // this one ends.
    tmrRefresh.stop();
    grid_.refresh();
    tmrRefresh.start();
}

// The dialog is modal, so the click returns when it is closed.
void frmKQ_Multi::sprdMon_Click(int col, int row) {
    if (!grid_.isSetPointCell(col, row))
        return;
    frmKQ_MultiSV dialog(context_, row, this);
    context_.desktop.runModal(dialog);
}

void frmKQ_Multi::sprdMon_ButtonClicked(int col, int row) {
    const auto request = grid_.autoTuningClick(col, row);
    // A click that yields no request does nothing. A request that cannot be posted is reported
    // with kPortClosedRefusal.
    if (request && !PostRequest(context_, *request))
        context_.desktop.inform(this, windowTitle(), kPortClosedRefusal);
}

void frmKQ_Multi::btnClose_Click() {
    accept();
}

void frmKQ_Multi::done(int result) {
    // Stopping the timer in done() covers every way of closing, so no refresh runs once the dialog
    // is finished.
    tmrRefresh.stop();
    QDialog::done(result);
}

} // namespace kq
