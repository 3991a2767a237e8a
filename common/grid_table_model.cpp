/*
 * Presents a GridData as a Qt table model. The constructor relays GridData's row deletion, row
 * append and layout signals as the matching begin and end calls, shifting data rows down by one to
 * model rows, and turns cell changes into dataChanged and headerDataChanged. shown_ lists the
 * visible data columns in ascending order; mapColumns rebuilds it at construction and at each
 * layout change, before the reset ends. dataColumn, modelColumn and modelColumns translate through
 * it by direct indexing or binary search, and data and headerData read cells through that map.
 */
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
    connect(grid, &GridData::layoutChanged, this, [this] {
        // The column map is rebuilt before the reset ends, so views asking columnCount afterwards
        // see the new hidden columns.
        mapColumns();
        endResetModel();
    });
    mapColumns();
}

void GridTableModel::mapColumns() {
    shown_.clear();
    // Column 0 is the row header and never becomes a model column; without a grid the map stays
    // empty.
    for (int col = 1; grid_ && col <= grid_->maxCols(); ++col) {
        if (!grid_->isColumnHidden(col))
            shown_.push_back(col);
    }
}

int GridTableModel::dataColumn(int column) const {
    // Negative or too large model columns give -1.
    return column >= 0 && size_t(column) < shown_.size() ? shown_[size_t(column)] : -1;
}

int GridTableModel::modelColumn(int col) const {
    // Binary search on the ascending map: with shown_ {1, 2, 4}, data column 4 gives model column
    // 2 and data column 3 gives -1.
    const auto at = std::lower_bound(shown_.begin(), shown_.end(), col);
    return at != shown_.end() && *at == col ? int(at - shown_.begin()) : -1;
}

std::pair<int, int> GridTableModel::modelColumns(int left, int right) const {
    // With shown_ {1, 2, 4, 7}, left 3 and right 6 give {2, 2}; left 5 and right 6 give {3, 2},
    // first past last, as no shown column lies in between.
    const auto first = std::lower_bound(shown_.begin(), shown_.end(), left);
    const auto end = std::upper_bound(first, shown_.end(), right);
    return {int(first - shown_.begin()), int(end - shown_.begin()) - 1};
}

const GridData::Cell* GridTableModel::cellAt(const QModelIndex& index) const {
    const int col = dataColumn(index.column());
    // col > 0 also turns away the -1 of an unmapped column.
    return grid_ && index.isValid() && col > 0 ? grid_->cell(index.row() + 1, col) : nullptr;
}

int GridTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !grid_ ? 0 : grid_->maxRows();
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !grid_ ? 0 : int(shown_.size());
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    const GridData::Cell* cell = cellAt(index);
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
    // The horizontal header reads row 0 of the shown data column, the vertical header column 0 of
    // data row section + 1; an empty text falls back to Qt's numbered default.
    const QString text =
        orientation == Qt::Horizontal ? grid_->text(0, dataColumn(section)) : grid_->text(section + 1, 0);
    if (text.isEmpty())
        return QAbstractTableModel::headerData(section, orientation, role);
    return text;
}

void GridTableModel::onCellsChanged(int top, int left, int bottom, int right) {
    if (!grid_)
        return;
    const auto [firstCol, lastCol] = modelColumns(left, right);
    // A change reaching row 0 renames the shown columns it covers.
    if (top == 0 && firstCol <= lastCol)
        emit headerDataChanged(Qt::Horizontal, firstCol, lastCol);
    // A change reaching column 0 renames rows, shifted to model rows and clamped at 0.
    if (left == 0)
        emit headerDataChanged(Qt::Vertical, std::max(0, top - 1), std::max(0, bottom - 1));
    // Row 0 is header only, so cell changes start at data row 1: top 0 and bottom 3 report model
    // rows 0..2.
    const int firstRow = std::max(1, top);
    if (firstRow <= bottom && firstCol <= lastCol)
        emit dataChanged(index(firstRow - 1, firstCol), index(bottom - 1, lastCol));
}

} // namespace kq
