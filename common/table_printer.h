#pragma once

#include "common/print_codes.h"

#include <QAbstractTableModel>
#include <QMarginsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPointer>
#include <QVector>

#include <climits>
#include <functional>

class QPainter;

namespace kq {

// Prints any table model as a table: a row of column headers on every page, each cell's text on its
// back colour, with lines between the cells, and a page head and foot given in print codes. Rows that
// do not fit a page go on to the next one; columns too wide for one page are printed in groups, each
// group's pages after the ones before.
class TablePrinter {
public:
    explicit TablePrinter(const QAbstractTableModel* model);

    // Margins in millimetres; applied to the device by pageCount and print.
    void setMargins(const QMarginsF& millimetres) { margins_ = millimetres; }
    void setOrientation(QPageLayout::Orientation orientation) { orientation_ = orientation; }
    // Texts above and below the table on every page, in print codes ("/c", "/p", ...).
    void setPageHead(const QString& codes) { head_ = PrintCodes(codes); }
    void setPageFoot(const QString& codes) { foot_ = PrintCodes(codes); }

    // Where every page's rows and columns go on a device; made once and reused while nothing changes.
    struct Layout {
        int dpi = 72;
        QRect page; // the room inside the margins, in device units
        int rowHeight = 0, rowsPerPage = 0, headerWidth = 0, headHeight = 0, footHeight = 0;
        int rowPages = 1;
        QVector<int> widths;                   // per column
        QVector<QPair<int, int>> columnGroups; // first, last column of each group of pages
        int pageCount() const { return rowPages * std::max(1, int(columnGroups.size())); }
    };
    // Sets the device's orientation and margins and lays the table out on it.
    Layout layOut(QPagedPaintDevice* device) const;

    // How many pages print would give on `device`.
    int pageCount(QPagedPaintDevice* device) const;
    // Before each page: the pages printed so far and the pages to print; false stops the print.
    using PrintProgress = std::function<bool(int printed, int total)>;
    // Prints pages first .. last (1-based, clipped to the pages there are); all pages by default.
    // False when no page is in the range, the device cannot be painted on, or `progress` stopped it.
    bool print(QPagedPaintDevice* device, int firstPage = 1, int lastPage = INT_MAX,
               const PrintProgress& progress = {}) const;
    // Paints page `page` (1-based) of `layout` in the device units it was made for, on any painter.
    void paintPage(QPainter& painter, const Layout& layout, int page) const;

private:
    void prepare(QPagedPaintDevice* device) const;

    QPointer<const QAbstractTableModel> model_;
    QMarginsF margins_{10, 10, 10, 10};
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    PrintCodes head_;
    PrintCodes foot_;
};

} // namespace kq
