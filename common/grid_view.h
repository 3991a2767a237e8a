#pragma once

#include "common/grid_data.h"
#include "common/grid_table_model.h"

#include <QTableView>
#include <QTimer>

namespace kq {

// A grid shown on screen: the data's cells through its table model, its hidden columns, spans and
// header texts, and clicks reported with the grid's own row and column numbers.
class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(GridData* grid, QWidget* parent = nullptr);
    GridData* grid() const { return grid_; }

    // Shows the grid's changes at most once per `ms` milliseconds (0, the default: at once). For a
    // log whose rows all move with each new one, a repaint per row would cost a repaint of the whole
    // table each time. Such a view does not scroll to its current cell by itself.
    void setRefreshInterval(int ms);

signals:
    // Data row and column as the grid numbers them (first data row 1, first data column 1).
    void cellClicked(int col, int row);

private:
    void applyLayout();
    void showActiveCell();
    void holdRepaints();
    void refresh();

    GridData* grid_;
    GridTableModel model_;
    QTimer refreshTimer_;
    bool activeCellPending_ = false;
};

} // namespace kq
