#pragma once

#include <QObject>
#include <QString>
#include <QVector>

#include <deque>
#include <vector>

namespace kq {

// The cells of one grid: text, back colour and fore colour, as the windows and the engine write them.
// Addressing follows the grids of the original program: data rows 1..maxRows and data columns
// 1..maxCols; row 0 is the (first) column header row and column 0 the row header column.
// Further header rows are reached through headerText/setHeaderText: header row 0 is row 0, header
// row h (1..headerRowCount()-1) lies below it, just above the data. A span over header rows is kept
// with row -h for its first header row h and reaches down over rowCount header rows (so row 0 with
// rowCount 2 joins header rows 0 and 1); spans from row 1 on join data cells. A grid with more than
// one header row is shown with every header row and its spans by GridView.
// A cell is text or a button; a button shows its text as the caption on its button colour.
// Each cell may carry a note, which the view shows as the cell's tool tip.
// Colours are Windows values 0x00BBGGRR; kDefaultColour means "the view's own colour".
class GridData : public QObject {
    Q_OBJECT
public:
    static constexpr quint32 kDefaultColour = 0xFFFFFFFFu;

    enum class CellType { Text, Button };

    struct Cell {
        QString text;
        quint32 back = kDefaultColour;
        quint32 fore = kDefaultColour;
        CellType type = CellType::Text;
        quint32 buttonColour = kDefaultColour;
        QString note;
    };

    struct Span {
        int row, col, rowCount, colCount;
    };

    explicit GridData(int maxRows = 0, int maxCols = 0, QObject* parent = nullptr);

    int maxRows() const { return int(rows_.size()) - 1; }
    int maxCols() const { return maxCols_; }
    void setMaxRows(int rows);
    void setMaxCols(int cols);

    bool contains(int row, int col) const;

    QString text(int row, int col) const;
    quint32 backColor(int row, int col) const;
    quint32 foreColor(int row, int col) const;
    const Cell* cell(int row, int col) const;

    // A write that leaves a cell as it was is no change and is not reported; cellsChanged names only the
    // cells whose text or colour differ, one notice per run of neighbouring changed cells in a row.
    void setText(int row, int col, const QString& text);
    void setBackColor(int row, int col, quint32 colour);
    void setForeColor(int row, int col, quint32 colour);
    void setCell(int row, int col, const QString& text, quint32 back);

    // Makes the cell a button with `caption` on `colour`; setCellType(Text) makes it a text cell again.
    void setButton(int row, int col, const QString& caption, quint32 colour);
    void setCellType(int row, int col, CellType type);
    CellType cellType(int row, int col) const;
    quint32 buttonColor(int row, int col) const;

    QString note(int row, int col) const;
    void setNote(int row, int col, const QString& note);

    // Colours every cell of the block top..bottom, left..right (clipped to the grid) with one notice,
    // over the cells that changed.
    void setBlockBackColor(int top, int left, int bottom, int right, quint32 colour);
    void setBlockForeColor(int top, int left, int bottom, int right, quint32 colour);

    // Writes texts from column `firstCol` on in one go.
    void setRowTexts(int row, int firstCol, QVector<QString> texts);

    // Empties the texts (and colours) of the data cells of the columns first..last, every data row.
    void clearColumns(int firstCol, int lastCol);

    // Removes `count` data rows from `row` on; the rows below move up and as many empty rows are
    // added at the end, so maxRows stays the same. Reported as a change of the cells from `row` down.
    void deleteRows(int row, int count);

    int headerRowCount() const { return int(headerRows_.size()) + 1; }
    void setHeaderRowCount(int count);
    QString headerText(int headerRow, int col) const;
    void setHeaderText(int headerRow, int col, const QString& text);

    bool isColumnHidden(int col) const;
    void setColumnHidden(int col, bool hidden);

    const QVector<Span>& spans() const { return spans_; }
    void addSpan(int row, int col, int rowCount, int colCount);

    int activeRow() const { return activeRow_; }
    int activeCol() const { return activeCol_; }
    void setActiveCell(int row, int col);

signals:
    void cellsChanged(int top, int left, int bottom, int right);
    void rowsAboutToBeDeleted(int first, int last);
    void rowsDeleted();
    void rowsAboutToBeAppended(int first, int last);
    void rowsAppended();
    void layoutAboutToChange();
    void layoutChanged();
    void activeCellChanged(int row, int col);

private:
    Cell* mutableCell(int row, int col);
    Cell cellOrEmpty(int row, int col) const;
    void writeCell(int row, int col, const Cell& value);
    // Calls changeCell(col) for the columns first..last of `row` and reports the runs it changed.
    template <typename ChangeCell>
    void changeBlock(int top, int left, int bottom, int right, ChangeCell changeCell);
    template <typename ChangeCell> void changeRow(int row, int firstCol, int lastCol, ChangeCell changeCell);

    // rows_[0] is header row 0, rows_[r] data row r; each row holds cells up to the last one used.
    std::deque<std::vector<Cell>> rows_;
    std::vector<std::vector<Cell>> headerRows_; // header rows 1.. above the data
    std::vector<bool> hiddenColumns_;
    QVector<Span> spans_;
    int maxCols_ = 0;
    int activeRow_ = 0;
    int activeCol_ = 0;
};

} // namespace kq
