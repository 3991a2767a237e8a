/*
 * Holds a grid's cells for views that follow it through signals. Rows 0 to maxRows are stored,
 * with row 0 as the first header row; any further header rows are kept apart in headerRows_. A
 * row's cell vector grows only when a cell in it is written, and a cell never stored reads as an
 * empty Cell. Every cell writer compares before storing and reports only the changed range through
 * cellsChanged. Changes of shape (columns, hidden columns, spans, header rows) come between
 * layoutAboutToChange and layoutChanged, and row-count changes between their own before and after
 * signals.
 */
#include "common/grid_data.h"

#include <algorithm>
#include <utility>

namespace kq {

GridData::GridData(int maxRows, int maxCols, QObject* parent) : QObject(parent) {
    // One more row than maxRows, since row 0 is stored too; a negative count leaves only row 0.
    rows_.resize(size_t(std::max(0, maxRows)) + 1);
    maxCols_ = std::max(0, maxCols);
    // One hidden flag for each column from 0 to maxCols.
    hiddenColumns_.assign(size_t(maxCols_) + 1, false);
}

void GridData::setMaxRows(int rows) {
    rows = std::max(0, rows);
    const int old = maxRows();
    if (rows == old)
        return;
    if (rows > old) {
        // The row numbers being added: going from 10 to 15 rows announces 11 to 15.
        emit rowsAboutToBeAppended(old + 1, rows);
        rows_.resize(size_t(rows) + 1);
        emit rowsAppended();
    } else {
        // Announced before removal, while the rows still exist: going from 15 to 10 rows announces
        // 11 to 15.
        emit rowsAboutToBeDeleted(rows + 1, old);
        rows_.resize(size_t(rows) + 1);
        emit rowsDeleted();
    }
}

void GridData::setMaxCols(int cols) {
    cols = std::max(0, cols);
    // Emitted even when the column count does not change, unlike setMaxRows.
    emit layoutAboutToChange();
    maxCols_ = cols;
    for (auto& row : rows_) {
        // Only rows that hold cells beyond the new last column are cut; shorter rows stay as they
        // are.
        if (row.size() > size_t(cols) + 1)
            row.resize(size_t(cols) + 1);
    }
    hiddenColumns_.resize(size_t(cols) + 1, false);
    emit layoutChanged();
}

bool GridData::contains(int row, int col) const {
    return row >= 0 && row <= maxRows() && col >= 0 && col <= maxCols_;
}

const GridData::Cell* GridData::cell(int row, int col) const {
    if (!contains(row, col))
        return nullptr;
    const auto& cells = rows_[size_t(row)];
    // A cell inside the grid that was never stored gives nullptr, which the readers below treat as
    // empty.
    return size_t(col) < cells.size() ? &cells[size_t(col)] : nullptr;
}

GridData::Cell* GridData::mutableCell(int row, int col) {
    if (!contains(row, col))
        return nullptr;
    auto& cells = rows_[size_t(row)];
    // Grows the row up to `col` with default cells so the returned pointer is valid.
    if (cells.size() <= size_t(col))
        cells.resize(size_t(col) + 1);
    return &cells[size_t(col)];
}

QString GridData::text(int row, int col) const {
    const Cell* c = cell(row, col);
    return c ? c->text : QString();
}

quint32 GridData::backColor(int row, int col) const {
    const Cell* c = cell(row, col);
    return c ? c->back : kDefaultColour;
}

quint32 GridData::foreColor(int row, int col) const {
    const Cell* c = cell(row, col);
    return c ? c->fore : kDefaultColour;
}

namespace {

bool SameCell(const GridData::Cell& a, const GridData::Cell& b) {
    return a.text == b.text && a.back == b.back && a.fore == b.fore && a.type == b.type &&
           a.buttonColour == b.buttonColour && a.note == b.note;
}

} // namespace

// Every write below changes only what differs and reports only the cells it changed: a view repaints
// what it is told about, and a poll that brings the same values must cost it nothing.
void GridData::writeCell(int row, int col, const Cell& value) {
    if (!contains(row, col))
        return;
    const Cell* old = cell(row, col);
    // A cell never stored is compared as an empty Cell, so writing an empty cell there stores
    // nothing and emits nothing.
    if (SameCell(old ? *old : Cell(), value))
        return;
    *mutableCell(row, col) = value;
    emit cellsChanged(row, col, row, col);
}

GridData::Cell GridData::cellOrEmpty(int row, int col) const {
    const Cell* c = cell(row, col);
    return c ? *c : Cell();
}

template <typename ChangeCell>
void GridData::changeRow(int row, int firstCol, int lastCol, ChangeCell changeCell) {
    // Groups changed cells into runs, one signal per run: changes at columns 2, 3 and 5 give
    // signals for 2 to 3 and for 5 to 5.
    int runStart = -1;
    for (int col = firstCol; col <= lastCol; ++col) {
        if (changeCell(col)) {
            if (runStart < 0)
                runStart = col;
        } else if (runStart >= 0) {
            emit cellsChanged(row, runStart, row, col - 1);
            runStart = -1;
        }
    }
    if (runStart >= 0)
        emit cellsChanged(row, runStart, row, lastCol);
}

void GridData::setText(int row, int col, const QString& text) {
    // Read, change one property, write back: the cell's other properties are kept, and writeCell
    // decides whether anything changed.
    Cell value = cellOrEmpty(row, col);
    value.text = text;
    writeCell(row, col, value);
}

void GridData::setBackColor(int row, int col, quint32 colour) {
    Cell value = cellOrEmpty(row, col);
    value.back = colour;
    writeCell(row, col, value);
}

void GridData::setForeColor(int row, int col, quint32 colour) {
    Cell value = cellOrEmpty(row, col);
    value.fore = colour;
    writeCell(row, col, value);
}

void GridData::setCell(int row, int col, const QString& text, quint32 back) {
    Cell value = cellOrEmpty(row, col);
    value.text = text;
    value.back = back;
    writeCell(row, col, value);
}

void GridData::setButton(int row, int col, const QString& caption, quint32 colour) {
    Cell value = cellOrEmpty(row, col);
    value.text = caption;
    value.type = CellType::Button;
    value.buttonColour = colour;
    writeCell(row, col, value);
}

void GridData::setCellType(int row, int col, CellType type) {
    Cell value = cellOrEmpty(row, col);
    value.type = type;
    writeCell(row, col, value);
}

GridData::CellType GridData::cellType(int row, int col) const {
    const Cell* c = cell(row, col);
    return c ? c->type : CellType::Text;
}

quint32 GridData::buttonColor(int row, int col) const {
    const Cell* c = cell(row, col);
    return c ? c->buttonColour : kDefaultColour;
}

QString GridData::note(int row, int col) const {
    const Cell* c = cell(row, col);
    return c ? c->note : QString();
}

void GridData::setNote(int row, int col, const QString& note) {
    Cell value = cellOrEmpty(row, col);
    value.note = note;
    writeCell(row, col, value);
}

template <typename ChangeCell>
void GridData::changeBlock(int top, int left, int bottom, int right, ChangeCell changeCell) {
    // Clamped to the grid; a range that ends up empty runs no loop and emits nothing.
    top = std::max(0, top);
    left = std::max(0, left);
    bottom = std::min(maxRows(), bottom);
    right = std::min(maxCols_, right);
    // changedLeft starts past the last column so that the first std::min takes the real column.
    int changedTop = -1, changedBottom = -1, changedLeft = maxCols_ + 1, changedRight = -1;
    for (int row = top; row <= bottom; ++row) {
        for (int col = left; col <= right; ++col) {
            // mutableCell stores every cell of the block, including those that do not change.
            if (!changeCell(*mutableCell(row, col)))
                continue;
            if (changedTop < 0)
                changedTop = row;
            changedBottom = row;
            changedLeft = std::min(changedLeft, col);
            changedRight = std::max(changedRight, col);
        }
    }
    // One signal for the smallest rectangle holding all changed cells; it can include cells that
    // did not change.
    if (changedTop >= 0)
        emit cellsChanged(changedTop, changedLeft, changedBottom, changedRight);
}

void GridData::setBlockBackColor(int top, int left, int bottom, int right, quint32 colour) {
    // std::exchange returns the old colour, so a cell counts as changed only when that differs
    // from the new one.
    changeBlock(top, left, bottom, right,
                [colour](Cell& c) { return std::exchange(c.back, colour) != colour; });
}

void GridData::setBlockForeColor(int top, int left, int bottom, int right, quint32 colour) {
    changeBlock(top, left, bottom, right,
                [colour](Cell& c) { return std::exchange(c.fore, colour) != colour; });
}

// `texts` is taken by value so that its strings can be moved into the cells.
void GridData::setRowTexts(int row, int firstCol, QVector<QString> texts) {
    if (texts.isEmpty() || !contains(row, firstCol))
        return;
    // Texts past the last column are ignored: with maxCols 5, firstCol 4 and three texts, only
    // columns 4 and 5 are written.
    const int lastCol = std::min(maxCols_, firstCol + int(texts.size()) - 1);
    auto& cells = rows_[size_t(row)];
    if (cells.size() <= size_t(lastCol))
        cells.resize(size_t(lastCol) + 1);
    changeRow(row, firstCol, lastCol, [&](int col) {
        QString& text = cells[size_t(col)].text;
        QString& given = texts[col - firstCol];
        if (text == given)
            return false;
        text = std::move(given);
        return true;
    });
}

void GridData::clearColumns(int firstCol, int lastCol) {
    firstCol = std::max(0, firstCol);
    lastCol = std::min(maxCols_, lastCol);
    // Starts at row 1, so the header row 0 is never cleared.
    for (size_t row = 1; row < rows_.size(); ++row) {
        auto& cells = rows_[row];
        // Only stored cells are visited, since a cell never stored is already empty; for a row
        // with no cells the last column is -1 and the loop does nothing.
        changeRow(int(row), firstCol, std::min(lastCol, int(cells.size()) - 1), [&](int col) {
            Cell& c = cells[size_t(col)];
            if (SameCell(c, Cell()))
                return false;
            c = Cell();
            return true;
        });
    }
}

void GridData::deleteRows(int row, int count) {
    const int max = maxRows();
    // Row 0 cannot be deleted, and neither can an out-of-range row or a count below 1.
    if (row < 1 || row > max || count < 1)
        return;
    // Limited to the rows that exist: with 10 rows, deleting 5 from row 8 deletes 3.
    count = std::min(count, max - row + 1);
    rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
    // Empty rows are added at the bottom, so the row count stays the same.
    rows_.resize(size_t(max) + 1);
    // The rows stay where they are and their cells change: a view, and a screen reader holding cells
    // it has read, then only repaint or re-read, where a removal and an insertion would make them walk
    // everything they hold for each call.
    emit cellsChanged(row, 0, max, maxCols_);
}

void GridData::setHeaderRowCount(int count) {
    emit layoutAboutToChange();
    // The count includes row 0: a count of 3 keeps 2 extra header rows, and 1 or less keeps none.
    headerRows_.resize(size_t(std::max(1, count) - 1));
    emit layoutChanged();
}

QString GridData::headerText(int headerRow, int col) const {
    if (headerRow == 0)
        return text(0, col);
    // Header row k is stored at headerRows_[k - 1]; an out-of-range row or column reads as empty.
    if (headerRow < 0 || size_t(headerRow) > headerRows_.size() || col < 0 || col > maxCols_)
        return QString();
    const auto& cells = headerRows_[size_t(headerRow) - 1];
    return size_t(col) < cells.size() ? cells[size_t(col)].text : QString();
}

void GridData::setHeaderText(int headerRow, int col, const QString& text) {
    if (headerRow == 0) {
        setText(0, col, text);
        return;
    }
    if (headerRow < 0 || size_t(headerRow) > headerRows_.size() || col < 0 || col > maxCols_)
        return;
    auto& cells = headerRows_[size_t(headerRow) - 1];
    if (headerText(headerRow, col) == text)
        return;
    if (cells.size() <= size_t(col))
        cells.resize(size_t(col) + 1);
    cells[size_t(col)].text = text;
    // Extra header rows have no row number of their own, so the change is reported on row 0 of
    // that column.
    emit cellsChanged(0, col, 0, col);
}

bool GridData::isColumnHidden(int col) const {
    return col >= 0 && size_t(col) < hiddenColumns_.size() && hiddenColumns_[size_t(col)];
}

void GridData::setColumnHidden(int col, bool hidden) {
    // Emits nothing for a column outside the grid or one already in the requested state.
    if (col < 0 || col > maxCols_ || hiddenColumns_[size_t(col)] == hidden)
        return;
    emit layoutAboutToChange();
    hiddenColumns_[size_t(col)] = hidden;
    emit layoutChanged();
}

void GridData::addSpan(int row, int col, int rowCount, int colCount) {
    emit layoutAboutToChange();
    // Spans are appended without any check, so overlapping or repeated spans are all kept.
    spans_.append(Span{row, col, rowCount, colCount});
    emit layoutChanged();
}

void GridData::setActiveCell(int row, int col) {
    activeRow_ = row;
    activeCol_ = col;
    // Emitted on every call, even when the active cell stays the same.
    emit activeCellChanged(row, col);
}

} // namespace kq
