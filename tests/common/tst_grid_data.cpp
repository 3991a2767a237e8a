#include "common/grid_data.h"
#include "common/grid_table_model.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using kq::GridData;

class TestGridData : public QObject {
    Q_OBJECT
private slots:
    void cellsOutsideTheGridAreIgnored();
    void deleteRowsKeepsRowCount();
    void rowTextsAreCutAtTheLastColumn();
    void clearColumnsEmptiesDataRowsOnly();
    void modelShowsCellsHeadersAndColours();
    void modelStaysConsistentThroughChanges();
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

QTEST_MAIN(TestGridData)
#include "tst_grid_data.moc"
