#pragma once

#include "common/grid_data.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <utility>
#include <vector>

namespace kq {

// Shows a GridData to a view as the eye sees it: model row r is data row r + 1, and the model's
// columns are the data columns that are not hidden, in order. A hidden column is no part of the table,
// so neither the view nor a screen reader reading the table through it is handed its cells. Column 0
// of the data gives the vertical header and row 0 the horizontal one.
class GridTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridTableModel(GridData* grid, QObject* parent = nullptr);

    GridData* grid() const { return grid_; }

    // The data column shown as model column `column`, or -1 for none.
    int dataColumn(int column) const;
    // The model column that shows data column `col`, or -1 when it is hidden or beyond the grid.
    int modelColumn(int col) const;
    // The model columns that show data columns `left` to `right`: first > last when none does.
    std::pair<int, int> modelColumns(int left, int right) const;
    // The data cell at a model index, or nullptr.
    const GridData::Cell* cellAt(const QModelIndex& index) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void onCellsChanged(int top, int left, int bottom, int right);
    void mapColumns();

    QPointer<GridData> grid_;
    std::vector<int> shown_; // the data column of each model column, ascending
};

} // namespace kq
