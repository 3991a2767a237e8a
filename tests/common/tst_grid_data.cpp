/*
 * Tests GridData, whose data cells are addressed from row 1 and column 1 with row 0 and column 0
 * holding headers, and GridTableModel, which presents those cells to views. The grid tests cover
 * clipping of writes outside the grid, row deletion and column clearing. The model tests check
 * that model row r is data row r + 1, that hidden columns are left out of the model's columns, and
 * that each write emits dataChanged only for cells whose text, colours, note or type really
 * changed, and never resets the model.
 */
#include "common/grid_data.h"
#include "common/grid_table_model.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <functional>

using kq::GridData;
using GridWrite = std::function<void(GridData&)>;
// Registering the std::function type lets a grid writer be a data column of the table-driven test.
Q_DECLARE_METATYPE(GridWrite)

class TestGridData : public QObject {
    Q_OBJECT
private slots:
    void cellsOutsideTheGridAreIgnored();
    void deleteRowsKeepsRowCount();
    void rowTextsAreCutAtTheLastColumn();
    void clearColumnsEmptiesDataRowsOnly();
    void modelShowsCellsHeadersAndColours();
    void modelHoldsOnlyTheColumnsShown();
    void modelStaysConsistentThroughChanges();
    void notesAndButtonsAreKeptPerCell();
    void modelReportsExactlyTheChangedCells_data();
    void modelReportsExactlyTheChangedCells();
};

void TestGridData::cellsOutsideTheGridAreIgnored() {
    GridData grid(2, 3);
    // Row 3 lies past a two-row grid and column 4 past three columns; these writes, and the one at
    // row -1, leave nothing behind.
    grid.setText(3, 1, "x");
    grid.setText(1, 4, "x");
    grid.setText(-1, 1, "x");
    QCOMPARE(grid.text(3, 1), QString());
    // Row 2, column 3 is the last cell, so both bounds are inclusive.
    grid.setText(2, 3, "corner");
    QCOMPARE(grid.text(2, 3), QString("corner"));
    QCOMPARE(grid.backColor(1, 1), GridData::kDefaultColour);
}

void TestGridData::deleteRowsKeepsRowCount() {
    GridData grid(3, 2);
    for (int row = 1; row <= 3; ++row)
        grid.setCell(row, 1, QString::number(row), 0x00FF00);
    // With rows reading 1, 2 and 3, deleting row 1 leaves 2, 3 and a blank last row in the default
    // colour.
    grid.deleteRows(1, 1);
    QCOMPARE(grid.maxRows(), 3);
    QCOMPARE(grid.text(1, 1), QString("2"));
    QCOMPARE(grid.text(2, 1), QString("3"));
    QCOMPARE(grid.text(3, 1), QString());
    QCOMPARE(grid.backColor(3, 1), GridData::kDefaultColour);
}

void TestGridData::rowTextsAreCutAtTheLastColumn() {
    GridData grid(1, 3);
    // Starting at column 0 of a three-column grid, the six texts fill columns 0 to 3, and "d" and
    // "e" fall past the last column.
    grid.setRowTexts(1, 0, {"SEND", "a", "b", "c", "d", "e"});
    QCOMPARE(grid.text(1, 0), QString("SEND"));
    QCOMPARE(grid.text(1, 3), QString("c"));
    QCOMPARE(grid.text(1, 4), QString());
}

void TestGridData::clearColumnsEmptiesDataRowsOnly() {
    GridData grid(2, 4);
    grid.setText(0, 2, "Header");
    grid.setCell(1, 2, "7", 0);
    grid.setText(2, 3, "9");
    grid.setText(2, 4, "keep");
    // Only data rows of columns 2 to 3 are cleared: the header in row 0 stays, and column 4 lies
    // outside the range.
    grid.clearColumns(2, 3);
    QCOMPARE(grid.text(0, 2), QString("Header"));
    QCOMPARE(grid.text(1, 2), QString());
    QCOMPARE(grid.backColor(1, 2), GridData::kDefaultColour);
    QCOMPARE(grid.text(2, 3), QString());
    QCOMPARE(grid.text(2, 4), QString("keep"));
}

void TestGridData::modelShowsCellsHeadersAndColours() {
    GridData grid(2, 2);
    kq::GridTableModel model(&grid);
    grid.setText(0, 1, "STS");
    grid.setText(1, 0, "01");
    grid.setCell(1, 1, "OK", 0x00FF00);
    // Read as 0x00BBGGRR, 0x8080FF gives red 255, green 128, blue 128, as checked below.
    grid.setForeColor(1, 1, 0x8080FF); // light red in Windows order
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString("STS"));
    QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QString("01"));
    QCOMPARE(model.data(model.index(0, 0)).toString(), QString("OK"));
    // Model index (0, 0) is data cell (1, 1): both coordinates shift down by one.
    QCOMPARE(model.data(model.index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 0));
    QCOMPARE(model.data(model.index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(255, 128, 128));
    // A cell never coloured returns no background value at all.
    QVERIFY(!model.data(model.index(1, 1), Qt::BackgroundRole).isValid());
}

// A hidden column is none of the model's: a view, and a screen reader reading the table through it,
// gets the columns shown, each with its own cells, header and changes.
void TestGridData::modelHoldsOnlyTheColumnsShown() {
    GridData grid(2, 4);
    kq::GridTableModel model(&grid);
    grid.setRowTexts(0, 1, {"A", "B", "C", "D"});
    grid.setRowTexts(1, 1, {"a", "b", "c", "d"});
    grid.setColumnHidden(2, true);
    grid.setColumnHidden(4, true);
    // With columns 2 and 4 hidden, model column 0 is data column 1 and model column 1 is data
    // column 3.
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString("C"));
    QCOMPARE(model.data(model.index(0, 0)).toString(), QString("a"));
    QCOMPARE(model.data(model.index(0, 1)).toString(), QString("c"));
    QVERIFY(!model.data(model.index(0, 2)).isValid());
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy headerChanged(&model, &QAbstractItemModel::headerDataChanged);
    grid.setText(1, 2, "hidden");
    grid.setText(0, 4, "hidden");
    // Writes to hidden columns, data or header, raise no signal.
    QCOMPARE(changed.count() + headerChanged.count(), 0);
    grid.setRowTexts(1, 2, {"x", "y", "z"}); // columns 2 to 4: only column 3 is shown
    QCOMPARE(changed.count(), 1);
    // The change is reported at model column 1, the shown position of data column 3.
    QCOMPARE(changed[0][0].toModelIndex(), model.index(0, 1));
    QCOMPARE(changed[0][1].toModelIndex(), model.index(0, 1));
    grid.setColumnHidden(2, false);
    // Showing column 2 again puts it back at model column 1 and moves column 3 to model column 2.
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.data(model.index(0, 1)).toString(), QString("x"));
}

void TestGridData::modelStaysConsistentThroughChanges() {
    GridData grid(0, 4);
    kq::GridTableModel model(&grid);
    // The tester checks the model's answers and signals for consistency after each change and
    // fails the test through QtTest.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    for (int i = 0; i < 5; ++i) {
        // Growing the grid by a row is expected to raise no dataChanged; only the write after it
        // does.
        grid.setMaxRows(grid.maxRows() + 1);
        grid.setRowTexts(grid.maxRows(), 1, {QString::number(i)});
    }
    // The deletion adds one dataChanged for the rows that move up; hiding a column and shrinking
    // to zero rows add none.
    grid.deleteRows(1, 2);
    grid.setColumnHidden(2, true);
    grid.setMaxRows(0);
    QCOMPARE(model.rowCount(), 0);
    // One per row written, one for the rows that moved up.
    QCOMPARE(changed.count(), 6);
}

void TestGridData::notesAndButtonsAreKeptPerCell() {
    GridData grid(3, 3);
    kq::GridTableModel model(&grid);
    grid.setText(1, 1, "25.0");
    grid.setNote(1, 1, "Set value");
    grid.setButton(2, 3, "RUN", 0x00FF00);
    // The note is served as the tool tip of data cell (1, 1).
    QCOMPARE(model.data(model.index(0, 0), Qt::ToolTipRole).toString(), QString("Set value"));
    QCOMPARE(model.data(model.index(0, 0)).toString(), QString("25.0"));
    // The button at data cell (2, 3) has no note, so it has no tool tip.
    QVERIFY(!model.data(model.index(1, 2), Qt::ToolTipRole).isValid());
    QCOMPARE(model.data(model.index(1, 2)).toString(), QString("RUN"));
    QCOMPARE(grid.cellType(2, 3), GridData::CellType::Button);
    QCOMPARE(grid.buttonColor(2, 3), 0x00FF00u);
    QCOMPARE(grid.cellType(1, 1), GridData::CellType::Text);

    // Deleting a row moves the notes and buttons below it up with their rows.
    grid.deleteRows(1, 1);
    // Row 1 is deleted, so the button from row 2 now sits in row 1, and row 1's note has gone with
    // its row.
    QCOMPARE(grid.cellType(1, 3), GridData::CellType::Button);
    QVERIFY(grid.note(1, 1).isEmpty());
    // Turning the cell back into text keeps the button's caption as its text.
    grid.setCellType(1, 3, GridData::CellType::Text);
    QCOMPARE(grid.cellType(1, 3), GridData::CellType::Text);
    QCOMPARE(grid.text(1, 3), QString("RUN"));
    // Out of the grid nothing is kept.
    grid.setNote(4, 1, "x");
    // Row 4 and column 4 lie outside a 3 x 3 grid.
    grid.setButton(1, 4, "x", 0);
    QVERIFY(grid.note(4, 1).isEmpty());
    QCOMPARE(grid.cellType(1, 4), GridData::CellType::Text);
}

void TestGridData::modelReportsExactlyTheChangedCells_data() {
    QTest::addColumn<GridWrite>("write");
    // Model cells changed, as "row,col-row,col" in model numbering (data row/column minus one).
    QTest::addColumn<QStringList>("expected");
    // The grid starts 3 x 5 with row 1 reading a b c d e and cell (2,2) "OK" on green with black text.
    QTest::newRow("same text") << GridWrite([](GridData& g) { g.setText(1, 2, "b"); }) << QStringList();
    QTest::newRow("new text") << GridWrite([](GridData& g) { g.setText(1, 2, "x"); })
                              << QStringList{"0,1-0,1"};
    // An empty text written into a cell never used also counts as no change.
    QTest::newRow("empty text into an unused cell")
        << GridWrite([](GridData& g) { g.setText(3, 5, QString()); }) << QStringList();
    // Writing the same text and both colours again emits nothing.
    QTest::newRow("same text and colours") << GridWrite([](GridData& g) {
        g.setCell(2, 2, "OK", 0x00FF00);
        g.setForeColor(2, 2, 0);
    }) << QStringList();
    QTest::newRow("same text, new back colour")
        << GridWrite([](GridData& g) { g.setCell(2, 2, "OK", 0); }) << QStringList{"1,1-1,1"};
    QTest::newRow("new fore colour") << GridWrite([](GridData& g) { g.setForeColor(2, 2, 0xFFFFFF); })
                                     << QStringList{"1,1-1,1"};
    QTest::newRow("row texts all the same") << GridWrite([](GridData& g) {
        g.setRowTexts(1, 1, {"a", "b", "c", "d", "e"});
    }) << QStringList();
    QTest::newRow("row texts changed in two runs") << GridWrite([](GridData& g) {
        // "b" and "c" become X and Y in data columns 2 and 3, one run reported as model 0,1-0,2;
        // "e" becomes Z in column 5, reported as 0,4-0,4.
        g.setRowTexts(1, 1, {"a", "X", "Y", "d", "Z"});
    }) << QStringList{"0,1-0,2", "0,4-0,4"};
    QTest::newRow("clear columns touches only cells with something in them")
        << GridWrite([](GridData& g) { g.clearColumns(2, 4); }) << QStringList{"0,1-0,3", "1,1-1,1"};
    QTest::newRow("clear of empty columns")
        << GridWrite([](GridData& g) { g.clearColumns(5, 5); }) << QStringList{"0,4-0,4"};
    QTest::newRow("block back colour in one notice")
        << GridWrite([](GridData& g) { g.setBlockBackColor(1, 1, 3, 5, 0x0000FF); })
        << QStringList{"0,0-2,4"};
    QTest::newRow("block colour reports only the cells it changed")
        << GridWrite([](GridData& g) { g.setBlockBackColor(1, 2, 2, 2, 0x00FF00); })
        << QStringList{"0,1-0,1"};
    QTest::newRow("block fore colour clipped to the grid")
        << GridWrite([](GridData& g) { g.setBlockForeColor(3, 4, 9, 9, 0xFF); }) << QStringList{"2,3-2,4"};
    QTest::newRow("block colour already there")
        << GridWrite([](GridData& g) { g.setBlockForeColor(2, 2, 2, 2, 0); }) << QStringList();
    QTest::newRow("new note") << GridWrite([](GridData& g) { g.setNote(1, 1, "hint"); })
                              << QStringList{"0,0-0,0"};
    QTest::newRow("empty note into an unused cell")
        << GridWrite([](GridData& g) { g.setNote(3, 5, QString()); }) << QStringList();
    QTest::newRow("text cell made a button with its own caption")
        << GridWrite([](GridData& g) { g.setButton(1, 2, "b", 0x00FF00); }) << QStringList{"0,1-0,1"};
}

void TestGridData::modelReportsExactlyTheChangedCells() {
    QFETCH(GridWrite, write);
    QFETCH(QStringList, expected);
    GridData grid(3, 5);
    grid.setRowTexts(1, 1, {"a", "b", "c", "d", "e"});
    grid.setCell(2, 2, "OK", 0x00FF00);
    grid.setForeColor(2, 2, 0);
    kq::GridTableModel model(&grid);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The reset spy confirms that changes arrive as dataChanged, never as a model reset.
    QSignalSpy reset(&model, &QAbstractItemModel::modelAboutToBeReset);
    write(grid);
    QStringList ranges;
    // The first two arguments of each recorded signal are its top-left and bottom-right indexes.
    for (const QList<QVariant>& signal : changed) {
        const auto from = signal[0].toModelIndex(), to = signal[1].toModelIndex();
        ranges << QString("%1,%2-%3,%4").arg(from.row()).arg(from.column()).arg(to.row()).arg(to.column());
    }
    QCOMPARE(ranges, expected);
    QCOMPARE(reset.count(), 0);
}

// QTEST_MAIN supplies main, which runs each private slot, with its data rows, as a test.
QTEST_MAIN(TestGridData)
#include "tst_grid_data.moc"
