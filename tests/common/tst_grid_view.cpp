#include "common/grid_data.h"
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

class TestGridView : public QObject {
    Q_OBJECT
private slots:
    void cellsShowTheirTextColoursAndLines();
    void aRowChangeRepaintsOnlyItsChangedCells();
    void headerWidensForALongerRowText();
    void refreshIntervalHoldsRepaintsAndThenShowsTheNewestRow();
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
    view.setRefreshInterval(100);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    for (int row = 1; row <= 40; ++row) {
        grid.setMaxRows(row);
        grid.setRowTexts(row, 0, {"SEND", QString::number(row)});
        grid.setActiveCell(row, 0);
    }
    QVERIFY(!view.updatesEnabled());
    QTRY_VERIFY(view.updatesEnabled());
    // The newest row is brought into sight when the held changes are shown.
    const QRect last = view.visualRect(view.model()->index(39, 0));
    QVERIFY(view.viewport()->rect().intersects(last));
}

QTEST_MAIN(TestGridView)
#include "tst_grid_view.moc"
