#include "common/grid_table_model.h"

#include "common/windows_colour.h"

#include <algorithm>

namespace kq {

namespace {

QVariant ColourVariant(quint32 value) {
    // The default and the system colours (top bit set) are left to the view's palette.
    if (value & 0x80000000u)
        return QVariant();
    return FromWindowsColour(value);
}

} // namespace

GridTableModel::GridTableModel(GridData* grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {
    connect(grid, &GridData::cellsChanged, this, &GridTableModel::onCellsChanged);
    connect(grid, &GridData::rowsAboutToBeDeleted, this,
            [this](int first, int last) { beginRemoveRows(QModelIndex(), first - 1, last - 1); });
    connect(grid, &GridData::rowsDeleted, this, [this] { endRemoveRows(); });
    connect(grid, &GridData::rowsAboutToBeAppended, this,
            [this](int first, int last) { beginInsertRows(QModelIndex(), first - 1, last - 1); });
    connect(grid, &GridData::rowsAppended, this, [this] { endInsertRows(); });
    connect(grid, &GridData::layoutAboutToChange, this, [this] { beginResetModel(); });
    connect(grid, &GridData::layoutChanged, this, [this] { endResetModel(); });
}

int GridTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !grid_ ? 0 : grid_->maxRows();
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !grid_ ? 0 : grid_->maxCols();
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    if (!grid_ || !index.isValid())
        return QVariant();
    const GridData::Cell* cell = grid_->cell(index.row() + 1, index.column() + 1);
    if (!cell)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return cell->text;
    case Qt::BackgroundRole:
        return ColourVariant(cell->back);
    case Qt::ForegroundRole:
        return ColourVariant(cell->fore);
    case Qt::ToolTipRole:
        return cell->note.isEmpty() ? QVariant() : QVariant(cell->note);
    default:
        return QVariant();
    }
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!grid_ || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString text =
        orientation == Qt::Horizontal ? grid_->text(0, section + 1) : grid_->text(section + 1, 0);
    if (text.isEmpty())
        return QAbstractTableModel::headerData(section, orientation, role);
    return text;
}

void GridTableModel::onCellsChanged(int top, int left, int bottom, int right) {
    if (!grid_)
        return;
    if (top == 0 || left == 0) {
        if (top == 0)
            emit headerDataChanged(Qt::Horizontal, std::max(0, left - 1), std::max(0, right - 1));
        if (left == 0)
            emit headerDataChanged(Qt::Vertical, std::max(0, top - 1), std::max(0, bottom - 1));
    }
    const int firstRow = std::max(1, top), firstCol = std::max(1, left);
    if (firstRow <= bottom && firstCol <= right)
        emit dataChanged(index(firstRow - 1, firstCol - 1), index(bottom - 1, right - 1));
}

} // namespace kq
