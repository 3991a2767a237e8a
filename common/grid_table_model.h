#pragma once

#include "common/grid_data.h"

#include <QAbstractTableModel>
#include <QPointer>

namespace kq {

// Shows a GridData to a view: model row r is data row r + 1, model column c is data column c + 1;
// column 0 of the data gives the vertical header and row 0 the horizontal one.
class GridTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridTableModel(GridData* grid, QObject* parent = nullptr);

    GridData* grid() const { return grid_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void onCellsChanged(int top, int left, int bottom, int right);

    QPointer<GridData> grid_;
};

} // namespace kq
