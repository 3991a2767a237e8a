/*
 * Paints the Multi Monitoring grid cells. GridData supplies each cell's colours and text, and its
 * rows and columns count from 1. Text is drawn in the block font, or in the larger PV font
 * right-aligned for PV cells, and is scaled down when too wide. Each cell then draws its own right
 * and bottom grid lines in the style's grid-line colour.
 */
#include "monitor/multi/block_cell_delegate.h"

#include "common/system_colour.h"
#include "monitor/core/forms/multi_monit_blocks.h"

#include <QApplication>
#include <QPainter>

namespace kq {

BlockCellDelegate::BlockCellDelegate(const GridData* grid, const QFont& blockFont, const QFont& pvFont,
                                     QObject* parent)
    : QStyledItemDelegate(parent), grid_(grid), blockFont_(blockFont), pvFont_(pvFont),
      blockMetrics_(blockFont), pvMetrics_(pvFont) {}

void BlockCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    // Model indices count from 0, GridData's from 1.
    const int row = index.row() + 1, col = index.column() + 1;
    const GridData::Cell* cell = grid_ ? grid_->cell(row, col) : nullptr;
    const quint32 back = cell ? cell->back : GridData::kDefaultColour;
    const quint32 fore = cell ? cell->fore : GridData::kDefaultColour;
    painter->save();
    painter->setClipRect(option.rect);
    painter->fillRect(option.rect, ResolveWindowsColour(back, option.palette, QPalette::Base));

    if (cell && !cell->text.isEmpty()) {
        const bool pv = MultiMonitBlocks::IsPvCell(col, row);
        const QRect textRect = option.rect.adjusted(4, 0, -6, 0);
        QFont font = pv ? pvFont_ : blockFont_;
        const int width = (pv ? pvMetrics_ : blockMetrics_).horizontalAdvance(cell->text);
        // The font shrinks in the ratio of room to text width, but never below 6 points. For
        // example, text 300 px wide in a 150 px rect at 72 pt is drawn at 36 pt.
        if (width > textRect.width() && textRect.width() > 0)
            font.setPointSizeF(qMax(6.0, font.pointSizeF() * textRect.width() / width));
        painter->setFont(font);
        painter->setPen(ResolveWindowsColour(fore, option.palette, QPalette::Text));
        painter->drawText(textRect, (pv ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter, cell->text);
    }

    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const QColor lines =
        QColor::fromRgb(QRgb(style->styleHint(QStyle::SH_Table_GridLineColor, &option, widget)));
    const QRect r = option.rect;
    // The grid lines are drawn by hand, one pixel on the right and bottom edges, inside the clip.
    painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), lines);
    painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), lines);
    painter->restore();
}

} // namespace kq
