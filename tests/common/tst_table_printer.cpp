/*
 * Checks how TablePrinter counts pages and prints a GridTableModel over a GridData into an A4 PDF
 * file. Pages grow with rows, with orientation and with margins, and columns too wide for one page
 * spill onto further pages. The written PDF holds exactly the counted pages, and a progress
 * callback can stop the job. The grid is changed after the model and printer are built, so each
 * count relies on the printer seeing the grid's current contents through the model.
 */
#include "common/grid_data.h"
#include "common/grid_table_model.h"
#include "common/table_printer.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using kq::GridData;
using kq::GridTableModel;
using kq::TablePrinter;

class TestTablePrinter : public QObject {
    Q_OBJECT
private slots:
    void pagesFollowRowsAndOrientation();
    void tooManyColumnsGoOnFurtherPages();
    void printedFileHasTheCountedPages_data();
    void printedFileHasTheCountedPages();
    void progressCanStopThePrint();
};

namespace {

// Resets the grid to the given number of data rows. Each row gets a number, a fixed value and a
// status text starting at column 0, and the background of column 2 alternates from row to row.
void FillRows(GridData& grid, int rows) {
    grid.setMaxRows(rows);
    for (int row = 1; row <= rows; ++row) {
        grid.setRowTexts(row, 0, {QString::number(row), "25.0", "OK"});
        grid.setBackColor(row, 2, row % 2 ? 0x00FF00 : 0x0000FF);
    }
}

// A PDF printer writing into `dir`.
std::unique_ptr<QPrinter> PdfPrinter(const QTemporaryDir& dir) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setOutputFileName(dir.filePath("table.pdf"));
    return printer;
}

// The rows one page holds: the fewest rows that need a second page, less one.
int RowsPerPage(TablePrinter& printer, QPrinter* device, GridData& grid) {
    // Grows the table one row at a time until the count turns to two pages. A result of 0 means
    // even 999 rows fit on one page, which the range check in the caller then rejects.
    for (int rows = 1; rows < 1000; ++rows) {
        FillRows(grid, rows);
        if (printer.pageCount(device) == 2)
            return rows - 1;
    }
    return 0;
}

} // namespace

void TestTablePrinter::pagesFollowRowsAndOrientation() {
    QTemporaryDir dir;
    auto device = PdfPrinter(dir);
    GridData grid(0, 2);
    grid.setRowTexts(0, 1, {"PV", "STS"});
    GridTableModel model(&grid);
    TablePrinter printer(&model);
    // Even an empty table prints its header row on one page.
    QCOMPARE(printer.pageCount(device.get()), 1);

    const int portrait = RowsPerPage(printer, device.get(), grid);
    // An A4 page with 10 mm margins holds some tens of rows of the default font.
    QVERIFY2(portrait > 20 && portrait < 200, qPrintable(QString::number(portrait)));
    FillRows(grid, 3 * portrait);
    // Exactly three pages of the measured size fit, so every page holds as many rows as the first
    // one; a single extra row opens a fourth page.
    QCOMPARE(printer.pageCount(device.get()), 3);
    FillRows(grid, 3 * portrait + 1);
    QCOMPARE(printer.pageCount(device.get()), 4);

    printer.setOrientation(QPageLayout::Landscape);
    const int landscape = RowsPerPage(printer, device.get(), grid);
    // In landscape, A4's page height is about 210/297, roughly 0.71, of the portrait height, so
    // fewer than three quarters as many rows fit.
    QVERIFY(landscape < portrait * 3 / 4);
    // Counting pages applies the printer's orientation to the device as well.
    QCOMPARE(device->pageLayout().orientation(), QPageLayout::Landscape);

    // Wider margins leave fewer rows a page.
    printer.setOrientation(QPageLayout::Portrait);
    printer.setMargins(QMarginsF(60, 60, 60, 60));
    QVERIFY(RowsPerPage(printer, device.get(), grid) < portrait * 3 / 4);
}

void TestTablePrinter::tooManyColumnsGoOnFurtherPages() {
    QTemporaryDir dir;
    auto device = PdfPrinter(dir);
    GridData grid(5, 12);
    for (int col = 1; col <= 12; ++col)
        grid.setText(1, col, QString(40, QChar('W')));
    GridTableModel model(&grid);
    TablePrinter printer(&model);
    // Five short rows fit one page in height, so every extra page here comes from columns that do
    // not fit across.
    const int wide = printer.pageCount(device.get());
    QVERIFY2(wide >= 4, qPrintable(QString::number(wide)));
    // A single column too wide for the page is cut to the page, not spread over more pages.
    grid.setMaxCols(1);
    grid.setText(1, 1, QString(2000, QChar('W')));
    QCOMPARE(printer.pageCount(device.get()), 1);
}

void TestTablePrinter::printedFileHasTheCountedPages_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("orientation");
    QTest::newRow("a few rows") << 3 << int(QPageLayout::Portrait);
    QTest::newRow("several pages") << 150 << int(QPageLayout::Portrait);
    QTest::newRow("several pages, landscape") << 150 << int(QPageLayout::Landscape);
}

void TestTablePrinter::printedFileHasTheCountedPages() {
    QFETCH(int, rows);
    QFETCH(int, orientation);
    QTemporaryDir dir;
    auto device = PdfPrinter(dir);
    GridData grid(0, 2);
    grid.setRowTexts(0, 1, {"PV", "STS"});
    FillRows(grid, rows);
    GridTableModel model(&grid);
    TablePrinter printer(&model);
    printer.setOrientation(QPageLayout::Orientation(orientation));
    const int pages = printer.pageCount(device.get());
    QVERIFY(printer.print(device.get()));

    QFile file(dir.filePath("table.pdf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF"));
    // The \b keeps "/Type /Pages", the page tree, from being counted as a page.
    const int printed = int(QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page\\b")));
    QCOMPARE(printed, pages);
    // Three rows fit on one page, while 150 rows need more than one page in either orientation.
    QVERIFY(rows < 10 ? pages == 1 : pages > 1);
}

// The progress hears of every page before it is printed and can stop the job between pages.
void TestTablePrinter::progressCanStopThePrint() {
    QTemporaryDir dir;
    auto device = PdfPrinter(dir);
    GridData grid(0, 2);
    FillRows(grid, 150);
    GridTableModel model(&grid);
    TablePrinter printer(&model);
    const int pages = printer.pageCount(device.get());
    QVERIFY(pages > 2);
    QList<QPair<int, int>> heard;
    // Pages 1 to INT_MAX means every page. The callback is told the pages done and the total
    // before each page, and it stops the job by returning false.
    const bool printed = printer.print(device.get(), 1, INT_MAX, [&](int done, int total) {
        heard.append({done, total});
        return done < 1;
    });
    QVERIFY(!printed);
    // The callback is told 0 before the first page and 1 before the second. Returning false at 1
    // stops the job there, so print reports failure.
    QCOMPARE(heard, (QList<QPair<int, int>>{{0, pages}, {1, pages}}));
}

QTEST_MAIN(TestTablePrinter)
#include "tst_table_printer.moc"
