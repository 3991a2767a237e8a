#pragma once

#include "common/grid_table_model.h"

#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QStyledItemDelegate>

namespace kq {

// Paints the cells of a grid view, grid lines included (the view's own grid is off). Each painted look
// of a cell (text, colours, size, selection) is kept as a picture, so repainting a cell that looks as
// before is one copy: the Communication Data View repaints every cell in sight for each frame logged,
// and its cells show only a few hundred distinct texts. A text too wide for its cell, a cell with the
// keyboard focus and anything but plain text are left to the standard delegate. A button cell is drawn
// as a push button filling the cell, its caption on its button colour.
class GridCellDelegate : public QStyledItemDelegate {
public:
    GridCellDelegate(const GridTableModel* model, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    struct Look {
        QString text;
        QSize size;
        QRgb back = 0, fore = 0, grid = 0;
        qreal pixelRatio = 1;
        bool operator==(const Look& other) const;
    };

private:
    const QPixmap* picture(const Look& look, const QFont& font, int margin) const;
    static void paintButton(QPainter* painter, const QStyleOptionViewItem& option, const GridData::Cell& cell,
                            QRgb gridColour);
    void paintStandard(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                       QRgb gridColour) const;

    QPointer<const GridTableModel> model_;
    // A null picture marks a look whose text does not fit its cell.
    mutable QHash<Look, QPixmap> pictures_;
    mutable qint64 pictureBytes_ = 0;
    mutable QFont font_;
};

size_t qHash(const GridCellDelegate::Look& look, size_t seed = 0);

} // namespace kq
