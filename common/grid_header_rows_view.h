#pragma once

#include "common/grid_data.h"
#include "common/grid_header_view.h"

#include <QPointer>

namespace kq {

// The column header of a grid with several header rows: every header row's texts, with the grid's
// header spans joined (see GridData for how they are addressed). Data spans the table view joins
// itself. The row-header corner needs no span here: the table's corner already covers every header row.
class HeaderRowsView : public GridHeaderView {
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
