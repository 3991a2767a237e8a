#pragma once

#include "common/grid_view.h"
#include "monitor/core/forms/multi_control_grid.h"
#include "monitor/core/forms/window_context.h"

#include <QDialog>
#include <QTimer>

class QPushButton;

namespace kq {

// Multi Control ("Multi Control"): every meter in use in one row with its state, values and lamps,
// refreshed once a second from the main window's grids. A click on a row's SV cell opens the
// set-point dialog of that meter; its AT button starts or stops auto-tuning of that meter.
class frmKQ_Multi : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRefreshIntervalMs = 1000;

    explicit frmKQ_Multi(const WindowContext& context, QWidget* parent = nullptr);

    GridData& grid() { return grid_.grid(); }
    GridView* sprdMon;
    QPushButton* btnClose;
    QTimer tmrRefresh;

    void tmrRefresh_Timer();
    void sprdMon_Click(int col, int row);
    void sprdMon_ButtonClicked(int col, int row);
    void btnClose_Click();

protected:
    void done(int result) override;

private:
    WindowContext context_;
    MultiControlGrid grid_;
};

} // namespace kq
