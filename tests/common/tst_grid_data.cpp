#include "common/grid_data.h"
#include "common/grid_table_model.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <functional>

using kq::GridData;
using GridWrite = std::function<void(GridData&)>;
Q_DECLARE_METATYPE(GridWrite)

class TestGridData : public QObject {
    Q_OBJECT
private slots:
    void cellsOutsideTheGridAreIgnored();
    void deleteRowsKeepsRowCount();
    void rowTextsAreCutAtTheLastColumn();
    void clearColumnsEmptiesDataRowsOnly();
    void modelShowsCellsHeadersAndColours();
    void modelStaysConsistentThroughChanges();
    void modelReportsExactlyTheChangedCells_data();
    void modelReportsExactlyTheChangedCells();
};

void TestGridData::cellsOutsideTheGridAreIgnored() {
    GridData grid(2, 3);
    grid.setText(3, 1, "x");
    grid.setText(1, 4, "x");
    grid.setText(-1, 1, "x");
    QCOMPARE(grid.text(3, 1), QString());
    grid.setText(2, 3, "corner");
    QCOMPARE(grid.text(2, 3), QString("corner"));
    QCOMPARE(grid.backColor(1, 1), GridData::kDefaultColour);
}

void TestGridData::deleteRowsKeepsRowCount() {
    GridData grid(3, 2);
    for (int row = 1; row <= 3; ++row)
        grid.setCell(row, 1, QString::number(row), 0x00FF00);
    grid.deleteRows(1, 1);
    QCOMPARE(grid.maxRows(), 3);
    QCOMPARE(grid.text(1, 1), QString("2"));
    QCOMPARE(grid.text(2, 1), QString("3"));
    QCOMPARE(grid.text(3, 1), QString());
    QCOMPARE(grid.backColor(3, 1), GridData::kDefaultColour);
}

void TestGridData::rowTextsAreCutAtTheLastColumn() {
    GridData grid(1, 3);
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
    grid.setForeColor(1, 1, 0x8080FF); // light red in Windows order
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString("STS"));
    QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QString("01"));
    QCOMPARE(model.data(model.index(0, 0)).toString(), QString("OK"));
    QCOMPARE(model.data(model.index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 0));
    QCOMPARE(model.data(model.index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(255, 128, 128));
    QVERIFY(!model.data(model.index(1, 1), Qt::BackgroundRole).isValid());
}

void TestGridData::modelStaysConsistentThroughChanges() {
    GridData grid(0, 4);
    kq::GridTableModel model(&grid);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    for (int i = 0; i < 5; ++i) {
        grid.setMaxRows(grid.maxRows() + 1);
        grid.setRowTexts(grid.maxRows(), 1, {QString::number(i)});
    }
    grid.deleteRows(1, 2);
    grid.setColumnHidden(2, true);
    grid.setMaxRows(0);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(changed.count(), 5);
}

void TestGridData::modelReportsExactlyTheChangedCells_data() {
    QTest::addColumn<GridWrite>("write");
    // Model cells changed, as "row,col-row,col" in model numbering (data row/column minus one).
    QTest::addColumn<QStringList>("expected");
    // The grid starts 3 x 5 with row 1 reading a b c d e and cell (2,2) "OK" on green with black text.
    QTest::newRow("same text") << GridWrite([](GridData& g) { g.setText(1, 2, "b"); }) << QStringList();
    QTest::newRow("new text") << GridWrite([](GridData& g) { g.setText(1, 2, "x"); })
                              << QStringList{"0,1-0,1"};
    QTest::newRow("empty text into an unused cell")
        << GridWrite([](GridData& g) { g.setText(3, 5, QString()); }) << QStringList();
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
        g.setRowTexts(1, 1, {"a", "X", "Y", "d", "Z"});
    }) << QStringList{"0,1-0,2", "0,4-0,4"};
    QTest::newRow("clear columns touches only cells with something in them")
        << GridWrite([](GridData& g) { g.clearColumns(2, 4); }) << QStringList{"0,1-0,3", "1,1-1,1"};
    QTest::newRow("clear of empty columns")
        << GridWrite([](GridData& g) { g.clearColumns(5, 5); }) << QStringList{"0,4-0,4"};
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
    QSignalSpy reset(&model, &QAbstractItemModel::modelAboutToBeReset);
    write(grid);
    QStringList ranges;
    for (const QList<QVariant>& signal : changed) {
        const auto from = signal[0].toModelIndex(), to = signal[1].toModelIndex();
        ranges << QString("%1,%2-%3,%4").arg(from.row()).arg(from.column()).arg(to.row()).arg(to.column());
    }
    QCOMPARE(ranges, expected);
    QCOMPARE(reset.count(), 0);
}

QTEST_MAIN(TestGridData)
#include "tst_grid_data.moc"
