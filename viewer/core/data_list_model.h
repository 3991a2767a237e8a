#pragma once

#include <QAbstractTableModel>

namespace kq::viewer {

class RecordStore;

// The Data List's grid: the records of the store shown as rows, read from the store as the view asks
// for them, so that a million records cost no copy. Columns: "Date / Time", "PV", "SV", "MV"; a
// "no value" point is an empty cell.
class DataListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Mode {
        SelectedRange, // the selected records, labelled in the X label format in force
        AllData,       // every record; those inside the shown range on light yellow
    };
    enum Column { kDateTime, kPV, kSV, kMV, kColumnCount };

    // Back colour of a row inside the shown range, Windows value 0x00BBGGRR.
    static constexpr quint32 kRangeColour = 0xC0FFFF;

    explicit DataListModel(const RecordStore& store, QObject* parent = nullptr);

    Mode mode() const { return mode_; }
    // Shows the store anew in `mode` (also after the store changed).
    void fill(Mode mode);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    QString text(int row, int column) const;
    // Whether an "All Data" row lies inside the shown range (both ends included, by text).
    bool inRange(int row) const;

private:
    const RecordStore& store_;
    Mode mode_ = Mode::SelectedRange;
    int rows_ = 0;
};

// A record value as the list shows it: as the exports write it ("25", "26.5", "1E+307"), but empty for
// the "no value" point.
QString ListValueText(double value);

} // namespace kq::viewer
