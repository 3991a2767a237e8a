#pragma once

#include "common/grid_data.h"
#include "common/grid_table_model.h"

#include <QTableView>

namespace kq {

// A grid shown on screen: the data's cells through its table model, its hidden columns, spans and
// header texts, and clicks reported with the grid's own row and column numbers.
class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(GridData* grid, QWidget* parent = nullptr);
    GridData* grid() const { return grid_; }

signals:
    // Data row and column as the grid numbers them (first data row 1, first data column 1).
    void cellClicked(int col, int row);

private:
    void applyLayout();

    GridData* grid_;
    GridTableModel model_;
};

} // namespace kq
