#include "common/grid_view.h"

#include "common/grid_cell_delegate.h"
#include "common/grid_header_rows_view.h"
#include "common/grid_header_view.h"

#include <QMouseEvent>

#include <algorithm>

namespace kq {

GridView::GridView(GridData* grid, QWidget* parent) : QTableView(parent), grid_(grid), model_(grid) {
    setHorizontalHeader(new GridHeaderView(Qt::Horizontal, this));
    setVerticalHeader(new GridHeaderView(Qt::Vertical, this));
    // The delegate draws the grid lines with each cell.
    setShowGrid(false);
    setItemDelegate(new GridCellDelegate(&model_, this));
    setModel(&model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(&model_, &QAbstractItemModel::modelReset, this, &GridView::applyLayout);
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
        const int col = model_.dataColumn(index.column()), row = index.row() + 1;
        emit cellClicked(col, row);
        if (grid_->cellType(row, col) == GridData::CellType::Button)
            emit buttonClicked(col, row);
    });
    connect(verticalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit cellClicked(0, section + 1); });
    // The grid's active cell is where its writer wants the eye: the newest frame of the data view.
    connect(grid, &GridData::activeCellChanged, this, [this] {
        if (refreshTimer_.interval() > 0) {
            activeCellPending_ = true;
            holdRepaints();
        } else {
            showActiveCell();
        }
    });
    refreshTimer_.setSingleShot(true);
    connect(&refreshTimer_, &QTimer::timeout, this, &GridView::refresh);
    for (auto changed : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(&model_, changed, this, &GridView::holdRepaints);
    connect(&model_, &QAbstractItemModel::dataChanged, this, &GridView::holdRepaints);
    applyLayout();
}

void GridView::setRefreshInterval(int ms) {
    refreshTimer_.setInterval(std::max(0, ms));
    // Dropping the oldest row moves the current cell, and Qt would scroll to it, to the top and back
    // with every row; such a view scrolls to its active cell itself.
    setAutoScroll(refreshTimer_.interval() == 0);
    if (refreshTimer_.interval() == 0)
        showHeldChanges();
}

void GridView::showHeldChanges() {
    if (!refreshTimer_.isActive())
        return;
    refreshTimer_.stop();
    executeDelayedItemsLayout(); // rows added since the last event loop pass are laid out
    refresh();
}

void GridView::showActiveCell() {
    const int row = grid_->activeRow();
    if (row >= 1 && row <= grid_->maxRows())
        scrollTo(model_.index(row - 1, std::max(0, model_.modelColumn(grid_->activeCol()))));
}

// The first change after a refresh stops the view from painting until the interval is over; the
// changes that follow within it are shown together. Cells, headers and scroll bars all change with
// every row a full log adds, so the whole view waits.
void GridView::holdRepaints() {
    if (refreshTimer_.interval() == 0 || refreshTimer_.isActive() || !isVisible())
        return;
    setUpdatesEnabled(false);
    refreshTimer_.start();
}

void GridView::refresh() {
    if (activeCellPending_) {
        activeCellPending_ = false;
        showActiveCell();
    }
    setUpdatesEnabled(true);
}

void GridView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid())
            emit cellRightClicked(model_.dataColumn(index.column()), index.row() + 1,
                                  event->globalPosition().toPoint());
    }
    QTableView::mousePressEvent(event);
}

// A grid with several header rows gets a header that draws them all; one that has gone back to a
// single row gets the plain header again.
void GridView::applyHeaderRows() {
    const bool rows = grid_->headerRowCount() > 1;
    if (rows == bool(qobject_cast<HeaderRowsView*>(horizontalHeader())))
        return;
    const int sectionSize = horizontalHeader()->defaultSectionSize();
    if (rows)
        setHorizontalHeader(new HeaderRowsView(grid_, this));
    else
        setHorizontalHeader(new GridHeaderView(Qt::Horizontal, this));
    horizontalHeader()->setDefaultSectionSize(sectionSize);
}

// Hidden columns are none of the model's; a span joins the columns of it that are shown.
void GridView::applyLayout() {
    applyHeaderRows();
    clearSpans();
    for (const GridData::Span& span : grid_->spans()) {
        const auto [first, last] = model_.modelColumns(span.col, span.col + span.colCount - 1);
        if (span.row >= 1 && span.col >= 1 && first <= last)
            setSpan(span.row - 1, first, span.rowCount, last - first + 1);
    }
}

} // namespace kq
