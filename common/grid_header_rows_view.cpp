/*
 * Draws a horizontal header that stacks every header row of a GridData inside each section and
 * joins the grid's header spans across sections and rows. paintSection maps the section to its
 * data column through GridTableModel, asks spanAt for the span holding each header row, and draws
 * that span only at its first header row, widened to cover the other shown columns of the span.
 * sectionSizeFromContents multiplies the base height by the row count, so each header row gets an
 * equal band.
 */
#include "common/grid_header_rows_view.h"

#include "common/grid_table_model.h"

#include <QPainter>
#include <QStyleOptionHeader>

#include <algorithm>

namespace kq {

HeaderRowsView::HeaderRowsView(GridData* grid, QWidget* parent)
    : GridHeaderView(Qt::Horizontal, parent), grid_(grid) {
    setSectionsClickable(true);
}

int HeaderRowsView::rowCount() const {
    // Never less than one, so the band height in paintSection always has a nonzero divisor, even
    // when the grid is gone.
    return grid_ ? std::max(1, grid_->headerRowCount()) : 1;
}

GridData::Span HeaderRowsView::spanAt(int headerRow, int col) const {
    if (grid_) {
        for (const GridData::Span& span : grid_->spans()) {
            // Header spans keep their first header row negated: row 0 with rowCount 2 covers
            // header rows 0 and 1, and row -1 starts at header row 1.
            const int first = -span.row;
            if (span.row <= 0 && headerRow >= first && headerRow < first + span.rowCount && col >= span.col &&
                col < span.col + span.colCount)
                return span;
        }
    }
    // An uncovered cell comes back as a one-by-one span in the same negated addressing.
    return GridData::Span{-headerRow, col, 1, 1};
}

void HeaderRowsView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    const auto* table = qobject_cast<const GridTableModel*>(model());
    if (!grid_ || !table || !rect.isValid())
        return;
    const int rows = rowCount();
    // Each header row gets an equal share, e.g. a 45 px section over 3 header rows gives 15 px
    // bands.
    const int rowHeight = rect.height() / rows;
    const int col = table->dataColumn(logicalIndex);
    for (int headerRow = 0; headerRow < rows; ++headerRow) {
        const GridData::Span span = spanAt(headerRow, col);
        const int first = -span.row;
        // A span is drawn whole from each of its sections, so that any one of them repaints it.
        if (headerRow != first)
            continue;
        int left = rect.left();
        int width = 0;
        for (int c = span.col; c < span.col + span.colCount; ++c) {
            const int section = table->modelColumn(c);
            if (section < 0 || isSectionHidden(section))
                continue;
            // Shown columns of the span left of this section move the drawn rectangle's left edge
            // back by their widths; hidden columns take no room.
            if (c < col)
                left -= sectionSize(section);
            width += sectionSize(section);
        }
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = QRect(left, rect.top() + first * rowHeight, width, span.rowCount * rowHeight);
        option.section = logicalIndex;
        option.text = grid_->headerText(first, span.col);
        option.textAlignment = Qt::AlignCenter;
        option.position = QStyleOptionHeader::Middle;
        painter->save();
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
        painter->restore();
    }
}

QSize HeaderRowsView::sectionSizeFromContents(int logicalIndex) const {
    QSize size = GridHeaderView::sectionSizeFromContents(logicalIndex);
    size.setHeight(size.height() * rowCount());
    return size;
}

} // namespace kq
