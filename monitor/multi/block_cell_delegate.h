#pragma once

#include "common/grid_data.h"

#include <QFont>
#include <QFontMetrics>
#include <QPointer>
#include <QStyledItemDelegate>

namespace kq {

// Paints the cells of the Multi Monitoring grid in large print: every cell centred, the PV cells
// right-aligned in their own large font, shrunk only when a value would not fit its cell. Cell
// colours are Windows values; system colours are taken from the view's palette.
class BlockCellDelegate : public QStyledItemDelegate {
public:
    BlockCellDelegate(const GridData* grid, const QFont& blockFont, const QFont& pvFont,
                      QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    QPointer<const GridData> grid_;
    QFont blockFont_;
    QFont pvFont_;
    QFontMetrics blockMetrics_;
    QFontMetrics pvMetrics_;
};

} // namespace kq
