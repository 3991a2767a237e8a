/*
 * Serves the store's records to a Qt table view without copying them. fill fixes the mode and the
 * row count inside a model reset, and data, text and inRange then read each cell from the store by
 * row index. In All Data mode a row is a record index; in Selected Range mode it is an index among
 * the selected records. rows_ is set only in fill, so after the store changes the view keeps the
 * old count until fill runs again, and the store must outlive the model.
 */
#include "viewer/core/data_list_model.h"

#include "common/windows_colour.h"
#include "viewer/core/record_store.h"
#include "viewer/core/value_text.h"

#include <QColor>

namespace kq::viewer {

DataListModel::DataListModel(const RecordStore& store, QObject* parent)
    : QAbstractTableModel(parent), store_(store) {}

void DataListModel::fill(Mode mode) {
    beginResetModel();
    mode_ = mode;
    rows_ = mode == Mode::AllData ? store_.recordCount() : store_.selectedCount();
    endResetModel();
}

int DataListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int DataListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QString DataListModel::text(int row, int column) const {
    // Rows outside the cached count give an empty text and never reach the store.
    if (row < 0 || row >= rows_)
        return QString();
    const bool all = mode_ == Mode::AllData;
    switch (column) {
    case kDateTime:
        return all ? store_.dateTimeText(row) : store_.selectedLabel(row);
    case kPV:
        return ListValueText(all ? store_.pv(row) : store_.selectedPV(row));
    case kSV:
        return ListValueText(all ? store_.sv(row) : store_.selectedSV(row));
    case kMV:
        return ListValueText(all ? store_.mv(row) : store_.selectedMV(row));
    default:
        return QString();
    }
}

bool DataListModel::inRange(int row) const {
    if (mode_ != Mode::AllData || row < 0 || row >= rows_)
        return false;
    const QString text = store_.dateTimeText(row);
    // Both ends count as inside, and the test compares strings in text order, not parsed times.
    return text >= store_.gRangeStart && text <= store_.gRangeEnd;
}

QVariant DataListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::BackgroundRole:
        return inRange(index.row()) ? QVariant(FromWindowsColour(kRangeColour)) : QVariant();
    case Qt::TextAlignmentRole:
        return index.column() == kDateTime ? QVariant(Qt::AlignCenter)
                                           : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

QVariant DataListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    static const char* const heads[kColumnCount] = {"Date / Time", "PV", "SV", "MV"};
    return section >= 0 && section < kColumnCount ? QString::fromLatin1(heads[section]) : QVariant();
}

QString ListValueText(double value) {
    // This is an exact comparison with the marker, so any other value, even a close one, is
    // formatted.
    return value == RecordStore::kHiddenValue ? QString() : ValueText(value);
}

} // namespace kq::viewer
