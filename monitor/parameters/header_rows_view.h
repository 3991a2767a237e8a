#pragma once

#include "common/grid_data.h"

#include <QHeaderView>
#include <QPointer>

namespace kq {

// The column header of a grid with several header rows: every header row's texts, with the grid's
// header spans joined. A span in the header rows is kept in the grid with row -h for header row h
// (row 0 is the first header row) and reaches down over rowCount header rows; spans from row 1 on
// are data spans, which the table view joins itself. The row-header corner needs no span here: the
// table's corner already covers every header row.
class HeaderRowsView : public QHeaderView {
    Q_OBJECT
public:
    explicit HeaderRowsView(GridData* grid, QWidget* parent = nullptr);

    // The header span that holds the cell, or the cell alone.
    GridData::Span spanAt(int headerRow, int col) const;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    int rowCount() const;

    QPointer<GridData> grid_;
};

} // namespace kq
