#include "common/grid_data.h"
#include "common/grid_header_rows_view.h"
#include "common/grid_view.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QtTest>

using kq::GridData;
using kq::GridView;

// Records the region of every paint of a widget.
class PaintRecorder : public QObject {
public:
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// Shows the view refreshing every `refreshMs` and logs forty rows into its grid, as the Communication
// Data View does while frames arrive: the view holds its repaints meanwhile.
void LogFortyRows(GridView& view, GridData& grid, int refreshMs) {
    view.setRefreshInterval(refreshMs);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    for (int row = 1; row <= 40; ++row) {
        grid.setMaxRows(row);
        grid.setRowTexts(row, 0, {"SEND", QString::number(row)});
        grid.setActiveCell(row, 0);
    }
    QVERIFY(!view.updatesEnabled());
}

class TestGridView : public QObject {
    Q_OBJECT
private slots:
    void cellsShowTheirTextColoursAndLines();
    void aRowChangeRepaintsOnlyItsChangedCells();
    void headerWidensForALongerRowText();
    void refreshIntervalHoldsRepaintsAndThenShowsTheNewestRow();
    void heldChangesShownAtOnceForAPicture();
    void clicksReportTheGridsCell_data();
    void clicksReportTheGridsCell();
    void buttonCellIsDrawnInItsButtonColour();
    void severalHeaderRowsGetTheHeaderRowsView();
};

namespace {

// How many pixels of `rect` in `image` are within `tolerance` of `colour` in each channel (text is
// drawn smoothed, so few of its pixels have its colour exactly).
int CountColour(const QImage& image, const QRect& rect, QRgb colour, int tolerance = 0) {
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            count += qAbs(qRed(pixel) - qRed(colour)) <= tolerance &&
                     qAbs(qGreen(pixel) - qGreen(colour)) <= tolerance &&
                     qAbs(qBlue(pixel) - qBlue(colour)) <= tolerance;
        }
    }
    return count;
}

} // namespace

void TestGridView::cellsShowTheirTextColoursAndLines() {
    // Cells away from the first, which the view makes its current cell and draws as such.
    GridData grid(3, 3);
    grid.setCell(2, 2, "OK", 0x00FF00); // green, in Windows order
    grid.setForeColor(2, 2, 0x0000FF);  // red
    grid.setText(3, 3, "NG");
    GridView view(&grid);
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage image = view.viewport()->grab().toImage();
    const QRect ok = view.visualRect(view.model()->index(1, 1));

    // The cell is green but for its red text and its grid lines at the right and bottom edge.
    const int green = CountColour(image, ok, qRgb(0, 255, 0));
    QVERIFY(green > ok.width() * ok.height() / 2);
    QVERIFY(CountColour(image, ok, qRgb(255, 0, 0), 100) > 5);
    const QRgb line = image.pixel(ok.right(), ok.center().y());
    QCOMPARE(image.pixel(ok.center().x(), ok.bottom()), line);
    QVERIFY((line & 0xFFFFFF) != qRgb(0, 255, 0));
    // A default cell shows the view's base colour and its text in the text colour.
    const QRect ng = view.visualRect(view.model()->index(2, 2));
    QVERIFY(CountColour(image, ng, view.palette().color(QPalette::Base).rgb()) >
            ng.width() * ng.height() / 2);
    QVERIFY(CountColour(image, ng, view.palette().color(QPalette::Text).rgb(), 100) > 5);
}

void TestGridView::aRowChangeRepaintsOnlyItsChangedCells() {
    GridData grid(6, 8);
    grid.setRowTexts(3, 2, {"a", "b", "c"});
    GridView view(&grid);
    view.resize(600, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    PaintRecorder recorder;
    view.viewport()->installEventFilter(&recorder);

    // Only "b" changes: the rewrite of its neighbours with their own texts repaints nothing.
    grid.setRowTexts(3, 2, {"a", "X", "c"});
    QTRY_VERIFY(!recorder.painted.isEmpty());
    const QRect changed = view.visualRect(view.model()->index(2, 2));
    const QRect painted = recorder.painted.boundingRect();
    QVERIFY2(changed.contains(painted), qPrintable(QString("painted %1,%2 %3x%4, cell %5,%6 %7x%8")
                                                       .arg(painted.x())
                                                       .arg(painted.y())
                                                       .arg(painted.width())
                                                       .arg(painted.height())
                                                       .arg(changed.x())
                                                       .arg(changed.y())
                                                       .arg(changed.width())
                                                       .arg(changed.height())));
}

void TestGridView::headerWidensForALongerRowText() {
    GridData grid(0, 4);
    GridView view(&grid);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    for (int row = 1; row <= 3; ++row) {
        grid.setMaxRows(row);
        grid.setText(row, 0, "SEND");
    }
    const int narrow = view.verticalHeader()->sizeHint().width();
    grid.setMaxRows(4);
    grid.setText(4, 0, "A much longer row header");
    QVERIFY(view.verticalHeader()->sizeHint().width() >
            narrow + view.fontMetrics().horizontalAdvance("A much longer") / 2);
}

void TestGridView::refreshIntervalHoldsRepaintsAndThenShowsTheNewestRow() {
    GridData grid(0, 4);
    GridView view(&grid);
    view.resize(300, 150);
    LogFortyRows(view, grid, 100);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY(view.updatesEnabled());
    // The newest row is brought into sight when the held changes are shown.
    const QRect last = view.visualRect(view.model()->index(39, 0));
    QVERIFY(view.viewport()->rect().intersects(last));
}

// A view that holds its repaints paints nothing into a picture taken meanwhile.
void TestGridView::heldChangesShownAtOnceForAPicture() {
    GridData grid(0, 4);
    GridView view(&grid);
    view.resize(500, 150);
    LogFortyRows(view, grid, 60000);
    if (QTest::currentTestFailed())
        return;
    view.showHeldChanges();
    QVERIFY(view.updatesEnabled());
    const QImage picture = view.grab().toImage();
    const QRect last = view.visualRect(view.model()->index(39, 0));
    QVERIFY(view.viewport()->rect().intersects(last));
    // The newest row's empty last cell shows the view's ground.
    const QPoint inEmptyCell =
        view.viewport()->mapTo(&view, view.visualRect(view.model()->index(39, 3)).center());
    QCOMPARE(picture.pixelColor(inEmptyCell), view.palette().color(QPalette::Base));
}

// A hidden column is not shown: the cells after it stand one place to the left and still report
// their own column.
void TestGridView::clicksReportTheGridsCell_data() {
    QTest::addColumn<int>("hidden"); // a data column hidden, 0 for none
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("shownAt"); // the column clicked as it stands on screen, 1 the leftmost
    QTest::addColumn<int>("button");
    // Signals seen, as "name col,row".
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("left on a button")
        << 0 << 2 << 3 << int(Qt::LeftButton) << QStringList{"cellClicked 3,2", "buttonClicked 3,2"};
    QTest::newRow("left on a text cell")
        << 0 << 1 << 2 << int(Qt::LeftButton) << QStringList{"cellClicked 2,1"};
    QTest::newRow("right on a text cell")
        << 0 << 3 << 1 << int(Qt::RightButton) << QStringList{"cellRightClicked 1,3"};
    QTest::newRow("right on a button")
        << 0 << 2 << 3 << int(Qt::RightButton) << QStringList{"cellRightClicked 3,2"};
    QTest::newRow("left on a button after a hidden column")
        << 2 << 2 << 2 << int(Qt::LeftButton) << QStringList{"cellClicked 3,2", "buttonClicked 3,2"};
    QTest::newRow("right on a text cell after a hidden column")
        << 2 << 3 << 2 << int(Qt::RightButton) << QStringList{"cellRightClicked 3,3"};
    QTest::newRow("left before a hidden column")
        << 2 << 1 << 1 << int(Qt::LeftButton) << QStringList{"cellClicked 1,1"};
}

void TestGridView::clicksReportTheGridsCell() {
    QFETCH(int, hidden);
    QFETCH(int, row);
    QFETCH(int, shownAt);
    QFETCH(int, button);
    QFETCH(QStringList, expected);
    GridData grid(3, 3);
    grid.setButton(2, 3, "RUN", 0x00FF00);
    if (hidden)
        grid.setColumnHidden(hidden, true);
    GridView view(&grid);
    view.resize(400, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QStringList seen;
    connect(&view, &GridView::cellClicked, this,
            [&](int c, int r) { seen << QString("cellClicked %1,%2").arg(c).arg(r); });
    connect(&view, &GridView::buttonClicked, this,
            [&](int c, int r) { seen << QString("buttonClicked %1,%2").arg(c).arg(r); });
    QPoint global;
    connect(&view, &GridView::cellRightClicked, this, [&](int c, int r, const QPoint& at) {
        seen << QString("cellRightClicked %1,%2").arg(c).arg(r);
        global = at;
    });
    const QPoint centre = view.visualRect(view.model()->index(row - 1, shownAt - 1)).center();
    QTest::mouseClick(view.viewport(), Qt::MouseButton(button), Qt::NoModifier, centre);
    QCOMPARE(seen, expected);
    if (button == Qt::RightButton)
        QCOMPARE(global, view.viewport()->mapToGlobal(centre));
}

void TestGridView::buttonCellIsDrawnInItsButtonColour() {
    GridData grid(2, 2);
    grid.setBackColor(2, 2, 0x0000FF); // red around the button
    grid.setButton(2, 2, "", 0x00FF00);
    GridView view(&grid);
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage image = view.viewport()->grab().toImage();
    const QRect cell = view.visualRect(view.model()->index(1, 1));
    // The style shades the button face, so its green is not exact.
    QVERIFY(CountColour(image, cell, qRgb(0, 255, 0), 110) > cell.width() * cell.height() / 3);
    // Made a text cell again, it shows its back colour.
    grid.setCellType(2, 2, GridData::CellType::Text);
    QTRY_VERIFY(CountColour(view.viewport()->grab().toImage(), cell, qRgb(255, 0, 0)) >
                cell.width() * cell.height() / 2);
}

void TestGridView::severalHeaderRowsGetTheHeaderRowsView() {
    GridData grid(2, 4);
    grid.setHeaderRowCount(2);
    grid.setHeaderText(0, 1, "SV");
    grid.setHeaderText(1, 1, "Base");
    grid.addSpan(0, 1, 1, 2);
    GridView view(&grid);
    view.horizontalHeader()->setDefaultSectionSize(60);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto* header = qobject_cast<kq::HeaderRowsView*>(view.horizontalHeader());
    QVERIFY(header);
    QVERIFY(header->sizeHint().height() >= 2 * header->fontMetrics().height());
    const GridData::Span span = header->spanAt(0, 2);
    QCOMPARE(QString("%1,%2,%3,%4").arg(span.row).arg(span.col).arg(span.rowCount).arg(span.colCount),
             QString("0,1,1,2"));
    const GridData::Span single = header->spanAt(1, 2);
    QCOMPARE(QString("%1,%2,%3,%4").arg(single.row).arg(single.col).arg(single.rowCount).arg(single.colCount),
             QString("-1,2,1,1"));

    // Back to one header row: the plain header, keeping the section size.
    grid.setHeaderRowCount(1);
    QVERIFY(!qobject_cast<kq::HeaderRowsView*>(view.horizontalHeader()));
    QCOMPARE(view.horizontalHeader()->defaultSectionSize(), 60);
    grid.setHeaderRowCount(3);
    QVERIFY(qobject_cast<kq::HeaderRowsView*>(view.horizontalHeader()));
}

QTEST_MAIN(TestGridView)
#include "tst_grid_view.moc"
