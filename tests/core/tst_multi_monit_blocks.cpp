/*
 * Checks how MultiMonitBlocks lays meters out on a nine-column grid, and how it fills and colours
 * that grid. Each meter gets a 4x4 block, two blocks side by side, and each pair of blocks is
 * followed by a black separator row. An odd meter count leaves a grey block in the last right-hand
 * slot. The tests cover grid coordinates mapped back to a block anchor and meter, refresh from a
 * MeterModel filled by Grids, change signals raised only for cells that differ, and per-block
 * colours. BlockTexts and BlockBack read a block back out of the GridData.
 */
#include "meter_cells.h"
#include "monitor/core/forms/multi_monit_blocks.h"
#include "monitor/link/meter_registers.h"
#include "tests/support/protocol_names.h"

#include <QSignalSpy>
#include <QtTest>

using namespace kq;

namespace {

// The texts of a block's sixteen cells, row by row, cells joined by "|".
QStringList BlockTexts(const GridData& grid, BlockAnchor a) {
    // Walks rows a.row to a.row+3 and columns a.col to a.col+3, so the result always has four
    // entries of four cells each.
    QStringList rows;
    for (int row = a.row; row < a.row + 4; ++row) {
        QStringList cells;
        for (int col = a.col; col < a.col + 4; ++col)
            cells << grid.text(row, col);
        rows << cells.join('|');
    }
    return rows;
}

// Stops at the first cell whose background differs, so true means all sixteen cells match.
bool BlockBack(const GridData& grid, BlockAnchor a, quint32 colour) {
    for (int row = a.row; row < a.row + 4; ++row)
        for (int col = a.col; col < a.col + 4; ++col)
            if (grid.backColor(row, col) != colour)
                return false;
    return true;
}

// An unfilled block shows only its labels: Meter and Status on the first row, OUT1 and SV on the
// third, and OUT2 on the fourth.
const QStringList kLabelsOnly{"Meter||Status|", "|||", "OUT1||SV|", "OUT2|||"};

// Meters at stations 1.. with their monitor rows and "STS" cells, as the engine leaves them.
struct Grids {
    MeterModel model;
    // Stations run from 1, so meter index m is station m+1; meter index 2 therefore shows as
    // "Meter|3".
    explicit Grids(int meters) {
        QVector<int> stations;
        for (int s = 1; s <= meters; ++s)
            stations << s;
        model.setMeters(stations);
        model.setLineOpen(true);
        model.setLiveWindowMs(60000);
    }
    // INP, UNIT, DP-P, PV, SV, OUT1, OUT2 of meter index m ("" leaves a cell empty), as a monitor
    // read leaves them.
    void setRow(int m, const QStringList& cells) {
        // Marks both register blocks as read before storing, matching the state a monitor read
        // leaves behind.
        model.markMonitorRead(m, MeterModel::InputBlock | MeterModel::ValueBlock);
        // The order matches the cells list, so a shorter list leaves the later columns untouched.
        const int cols[] = {MonInp, MonUnit, MonDpP, MonNpv, MonNsv, MonCh1Out, MonCh2Out};
        for (int i = 0; i < cells.size(); ++i)
            StoreMonitorCell(model, m, cols[i], cells[i]);
    }
};

} // namespace

class TestMultiMonitBlocks : public QObject {
    Q_OBJECT
private slots:
    void layout_data();
    void layout();
    void rightClickAnchor_data();
    void rightClickAnchor();
    void refreshShowsTheMainGrids_data();
    void refreshShowsTheMainGrids();
    void emptyValueCellsLeaveTheBlock();
    void refreshReportsOnlyChangedCells();
    void coloursBelongToWholeBlocks();
};

void TestMultiMonitBlocks::layout_data() {
    QTest::addColumn<int>("meters");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QVector<int>>("separators");
    QTest::addColumn<int>("lastCol");
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<bool>("greyBlock"); // columns 6 to 9 of the last four rows
    // Rows are five per pair of meters, minus the final separator. For example, 99 meters make 50
    // block rows and 5*50-1 = 249 grid rows. An even meter index sits at column 1 and an odd one
    // at column 6, at row 5*(m/2)+1, so index 98 anchors at row 246.
    QTest::newRow("1") << 1 << 4 << QVector<int>{} << 1 << 1 << true;
    QTest::newRow("2") << 2 << 4 << QVector<int>{} << 6 << 1 << false;
    QTest::newRow("3") << 3 << 9 << QVector<int>{5} << 1 << 6 << true;
    QTest::newRow("4") << 4 << 9 << QVector<int>{5} << 6 << 6 << false;
    QTest::newRow("5") << 5 << 14 << QVector<int>{5, 10} << 1 << 11 << true;
    QVector<int> every5;
    for (int row = 5; row < 249; row += 5)
        every5 << row;
    QTest::newRow("99") << 99 << 249 << every5 << 1 << 246 << true;
}

void TestMultiMonitBlocks::layout() {
    QFETCH(int, meters);
    QFETCH(int, rows);
    QFETCH(QVector<int>, separators);
    QFETCH(int, lastCol);
    QFETCH(int, lastRow);
    QFETCH(bool, greyBlock);
    MultiMonitBlocks blocks(meters, {0xFFFFFF, 0x000000});
    const GridData& grid = blocks.grid();
    QCOMPARE(grid.maxRows(), rows);
    QCOMPARE(grid.maxCols(), 9);

    // Black is the separator rows' own: the blocks are white here, the grey block grey.
    for (int row = 1; row <= rows; ++row)
        for (int col = 1; col <= 9; ++col)
            QCOMPARE(grid.backColor(row, col) == 0x000000, separators.contains(row));
    // A BlockAnchor is built column first, then row.
    QCOMPARE(MultiMonitBlocks::AnchorOfMeter(meters - 1), (BlockAnchor{lastCol, lastRow}));
    QCOMPARE(blocks.meterAt({lastCol, lastRow}), meters - 1);
    QVERIFY(BlockBack(grid, {lastCol, lastRow}, 0xFFFFFF));
    QCOMPARE(BlockTexts(grid, {lastCol, lastRow}), kLabelsOnly);
    // The grey block only exists when the meter count is odd, and meterAt reports a negative value
    // for it.
    QCOMPARE(BlockBack(grid, {6, rows - 3}, 0x808080), greyBlock);
    QCOMPARE(blocks.meterAt({6, rows - 3}) < 0, greyBlock);
    if (greyBlock)
        QCOMPARE(BlockTexts(grid, {6, rows - 3}), kLabelsOnly);

    // PV across the block, the SV label and value each over two rows.
    const QVector<GridData::Span> expected{
        {lastRow + 1, lastCol, 1, 4}, {lastRow + 2, lastCol + 2, 2, 1}, {lastRow + 2, lastCol + 3, 2, 1}};
    for (const GridData::Span& span : expected) {
        const bool found =
            std::any_of(grid.spans().begin(), grid.spans().end(), [&](const GridData::Span& s) {
                return s.row == span.row && s.col == span.col && s.rowCount == span.rowCount &&
                       s.colCount == span.colCount;
            });
        QVERIFY2(found, qPrintable(QString("span at %1,%2").arg(span.col).arg(span.row)));
    }
    // Each block, the grey one included, carries three spans. Three meters make two block rows, so
    // 3*2*2 = 12 spans.
    QCOMPARE(grid.spans().size(), 3 * 2 * ((meters - 1) / 2 + 1));
}

void TestMultiMonitBlocks::rightClickAnchor_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("anchorCol");
    QTest::addColumn<int>("anchorRow");
    QTest::addColumn<int>("meter"); // of three meters; -1 for the grey block
    QTest::newRow("anchor itself") << 1 << 1 << 1 << 1 << 0;
    QTest::newRow("PV cell") << 3 << 2 << 1 << 1 << 0;
    QTest::newRow("SV value, lower row") << 4 << 4 << 1 << 1 << 0;
    QTest::newRow("separator column") << 5 << 3 << 1 << 1 << 0;
    // Separator rows and the separator column belong to the block above or to the left. The corner
    // (5,5) therefore anchors at (1,1), and the header cell (0,0) also maps to (1,1).
    QTest::newRow("separator row") << 7 << 5 << 6 << 1 << 1;
    QTest::newRow("separator corner") << 5 << 5 << 1 << 1 << 0;
    QTest::newRow("right block") << 9 << 4 << 6 << 1 << 1;
    QTest::newRow("second block row") << 2 << 8 << 1 << 6 << 2;
    QTest::newRow("grey block") << 8 << 9 << 6 << 6 << -1;
    QTest::newRow("header cell") << 0 << 0 << 1 << 1 << 0;
}

void TestMultiMonitBlocks::rightClickAnchor() {
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(int, anchorCol);
    QFETCH(int, anchorRow);
    QFETCH(int, meter);
    const BlockAnchor anchor = MultiMonitBlocks::AnchorAt(col, row);
    QCOMPARE(anchor, (BlockAnchor{anchorCol, anchorRow}));
    // With three meters, the block at (6,6) is the grey one, so meterAt gives -1 there.
    QCOMPARE(MultiMonitBlocks(3).meterAt(anchor), meter);
}

void TestMultiMonitBlocks::refreshShowsTheMainGrids_data() {
    QTest::addColumn<QStringList>("row"); // INP, UNIT, DP-P, PV, SV, OUT1, OUT2
    QTest::addColumn<QString>("sts");
    QTest::addColumn<QStringList>("shown");
    // Input type 2 at unit 0 has one decimal; type 0 none; analog type 30 takes DP-P.
    QTest::newRow("one decimal") << QStringList{"2", "0", "0", "253", "5", "455", "1000"} << "OK"
                                 << QStringList{"Meter|3|Status|OK", "25.3|||", "OUT1|45.5|SV|.5",
                                                "OUT2|100.0||"};
    QTest::newRow("below one, negative")
        << QStringList{"2", "0", "0", "-5", "0", "-5", "0"} << "NG"
        << QStringList{"Meter|3|Status|NG", "-.5|||", "OUT1|-0.5|SV|.0", "OUT2|0.0||"};
    QTest::newRow("no decimals") << QStringList{"0", "0", "2", "253", "5", "0", "0"} << "불량"
                                 << QStringList{"Meter|3|Status|불량", "253|||", "OUT1|0.0|SV|5",
                                                "OUT2|0.0||"};
    QTest::newRow("analog, three decimals")
        << QStringList{"30", "0", "3", "1234", "-12345", "", ""} << ""
        << QStringList{"Meter|3|Status|", "1.234|||", "OUT1|0.0|SV|-12.345", "OUT2|0.0||"};
    // The expected texts show lenient reading: "99.5x" becomes 100 and so 10.0, "abc" becomes 0,
    // "7e1" becomes 70 and so 7.0, and " 3" becomes 0.3.
    QTest::newRow("cells read leniently")
        << QStringList{"2.4", "0", "0", "99.5x", "abc", "7e1", " 3"} << "OK"
        << QStringList{"Meter|3|Status|OK", "10.0|||", "OUT1|7.0|SV|.0", "OUT2|0.3||"};
    // A DP-P of 30000 shows PV 5 with nine decimal places, as .000000005.
    QTest::newRow("absurd decimal point")
        << QStringList{"30", "0", "30000", "5", "", "", ""} << "OK"
        << QStringList{"Meter|3|Status|OK", ".000000005|||", "OUT1|0.0|SV|", "OUT2|0.0||"};
}

void TestMultiMonitBlocks::refreshShowsTheMainGrids() {
    QFETCH(QStringList, row);
    QFETCH(QString, sts);
    QFETCH(QStringList, shown);
    Grids g(3);
    g.setRow(2, row);
    // No status: the values stay from the earlier connection, and no exchange has ended in this one.
    if (sts.isEmpty())
        g.model.startConnection(MonitorRegistersOf(kProtocolPcLinkStd));
    NoteStatus(g.model, 2, sts);
    MultiMonitBlocks blocks(3);
    blocks.refresh(g.model);
    // Meter index 2 is even and in the second pair, so its block is anchored at column 1, row 6.
    QCOMPARE(BlockTexts(blocks.grid(), {1, 6}), shown);
    // The other meters show their own rows, and the grey block stays without values.
    QCOMPARE(BlockTexts(blocks.grid(), {6, 1}),
             (QStringList{"Meter|2|Status|", "|||", "OUT1|0.0|SV|", "OUT2|0.0||"}));
    QCOMPARE(BlockTexts(blocks.grid(), {6, 6}), kLabelsOnly);
}

void TestMultiMonitBlocks::emptyValueCellsLeaveTheBlock() {
    Grids g(2);
    g.setRow(0, {"2", "0", "0", "253", "1000", "455", "12"});
    MultiMonitBlocks blocks(2);
    blocks.refresh(g.model);
    // Port Open under a monitor that reads the input registers alone: the values are no longer there,
    // and no exchange has ended yet.
    g.model.startConnection({RegInp, RegUnit, RegDpP});
    // After the restart, the expected block keeps the earlier PV and SV texts, while both outputs
    // read 0.0.
    g.model.markMonitorRead(0, MeterModel::InputBlock | MeterModel::ValueBlock);
    blocks.refresh(g.model);
    QCOMPARE(BlockTexts(blocks.grid(), {1, 1}),
             (QStringList{"Meter|1|Status|", "25.3|||", "OUT1|0.0|SV|100.0", "OUT2|0.0||"}));
}

void TestMultiMonitBlocks::refreshReportsOnlyChangedCells() {
    Grids g(99);
    for (int m = 0; m < 99; ++m)
        g.setRow(m, {"2", "0", "0", "253", "1000", "455", "12"});
    MultiMonitBlocks blocks(99);
    blocks.refresh(g.model);
    // The spy is attached after the first refresh, so the initial fill is not counted, and an
    // unchanged model then raises no signal.
    QSignalSpy changes(&blocks.grid(), &GridData::cellsChanged);
    blocks.refresh(g.model);
    QCOMPARE(changes.size(), 0);

    // Index 97 is odd and in pair 48, so its anchor is column 6, row 5*48+1 = 241. Its Status cell
    // is (241,9) and its PV cell is (242,6).
    StoreMonitorCell(g.model, 97, MonNpv, "254"); // meter index 97: right block, rows 241..244
    NoteStatus(g.model, 97, "NG");
    blocks.refresh(g.model);
    // Each changed cell comes as its own signal carrying the range's first and last row and
    // column. The status change is reported before the PV change.
    QCOMPARE(changes.size(), 2);
    QCOMPARE(changes[0], (QVariantList{241, 9, 241, 9}));
    QCOMPARE(changes[1], (QVariantList{242, 6, 242, 6}));
    QCOMPARE(blocks.grid().text(242, 6), QString("25.4"));
}

void TestMultiMonitBlocks::coloursBelongToWholeBlocks() {
    MultiMonitBlocks blocks(3, {0xFFFFFF, 0x000000});
    // Painting meter index 2 colours only its block at (1,6), and the grey block keeps 0x808080.
    blocks.paintBack(2, 0x00FF00);
    blocks.paintFore(1, 0x0000FF);
    QVERIFY(BlockBack(blocks.grid(), {1, 6}, 0x00FF00));
    QVERIFY(BlockBack(blocks.grid(), {6, 6}, 0x808080));
    QCOMPARE(blocks.grid().foreColor(4, 9), 0x0000FFu);
    // colours() holds one back and fore pair per meter, in meter order; meters that were not
    // painted keep white and 0.
    QCOMPARE(blocks.colours(), (QVector<BlockColour>{{0xFFFFFF, 0}, {0xFFFFFF, 0x0000FF}, {0x00FF00, 0}}));
}

// The test uses no widgets, so it runs without a GUI application.
QTEST_GUILESS_MAIN(TestMultiMonitBlocks)
#include "tst_multi_monit_blocks.moc"
