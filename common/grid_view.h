#pragma once

#include "common/grid_data.h"
#include "common/grid_table_model.h"

#include <QTableView>
#include <QTimer>

namespace kq {

// A grid shown on screen: the data's cells through its table model (without its hidden columns, which
// a screen reader is not handed either), spans, header rows and button cells, and clicks reported with
// the grid's own row and column numbers.
class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(GridData* grid, QWidget* parent = nullptr);
    GridData* grid() const { return grid_; }

    // Shows the grid's changes at most once per `ms` milliseconds (0, the default: at once). For a
    // log whose rows all move with each new one, a repaint per row would cost a repaint of the whole
    // table each time. Such a view does not scroll to its current cell by itself.
    void setRefreshInterval(int ms);
    // Shows the changes held for the next refresh now; a picture of a view that holds them would
    // show nothing of it.
    void showHeldChanges();

signals:
    // Data row and column as the grid numbers them (first data row 1, first data column 1).
    void cellClicked(int col, int row);
    // A click on a button cell, after its cellClicked.
    void buttonClicked(int col, int row);
    // A press of the right mouse button on a data cell, with the pointer's place on the screen.
    void cellRightClicked(int col, int row, const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void applyLayout();
    void applyHeaderRows();
    void showActiveCell();
    void holdRepaints();
    void refresh();

    GridData* grid_;
    GridTableModel model_;
    QTimer refreshTimer_;
    bool activeCellPending_ = false;
};

} // namespace kq
