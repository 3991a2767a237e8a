#include "common/grid_view.h"

#include <QHeaderView>

namespace kq {

GridView::GridView(GridData* grid, QWidget* parent) : QTableView(parent), grid_(grid), model_(grid) {
    setModel(&model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(&model_, &QAbstractItemModel::modelReset, this, &GridView::applyLayout);
    connect(this, &QTableView::clicked, this,
            [this](const QModelIndex& index) { emit cellClicked(index.column() + 1, index.row() + 1); });
    connect(verticalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit cellClicked(0, section + 1); });
    // The grid's active cell is where its writer wants the eye: the newest frame of the data view.
    connect(grid, &GridData::activeCellChanged, this, [this](int row, int col) {
        if (row >= 1 && row <= grid_->maxRows())
            scrollTo(model_.index(row - 1, qMax(0, col - 1)));
    });
    applyLayout();
}

void GridView::applyLayout() {
    for (int col = 1; col <= grid_->maxCols(); ++col)
        setColumnHidden(col - 1, grid_->isColumnHidden(col));
    clearSpans();
    for (const GridData::Span& span : grid_->spans()) {
        if (span.row >= 1 && span.col >= 1)
            setSpan(span.row - 1, span.col - 1, span.rowCount, span.colCount);
    }
}

} // namespace kq
