#pragma once

#include <QAbstractTableModel>
#include <QMarginsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPointer>
#include <QVector>

namespace kq {

// Prints any table model as a table: a row of column headers on every page, each cell's text on its
// back colour, with lines between the cells. Rows that do not fit a page go on to the next one;
// columns too wide for one page are printed in groups, each group's pages after the ones before.
class TablePrinter {
public:
    explicit TablePrinter(const QAbstractTableModel* model);

    // Margins in millimetres; applied to the device by pageCount and print.
    void setMargins(const QMarginsF& millimetres) { margins_ = millimetres; }
    void setOrientation(QPageLayout::Orientation orientation) { orientation_ = orientation; }

    // How many pages print would give on `device` (the device takes the margins and orientation).
    int pageCount(QPagedPaintDevice* device) const;
    // False when the device cannot be painted on.
    bool print(QPagedPaintDevice* device) const;

private:
    struct Layout {
        int rowHeight = 0, rowsPerPage = 0, headerWidth = 0;
        QVector<int> widths;                   // per column
        QVector<QPair<int, int>> columnGroups; // first, last column of each group of pages
    };
    Layout layOut(QPagedPaintDevice* device) const;
    void prepare(QPagedPaintDevice* device) const;

    QPointer<const QAbstractTableModel> model_;
    QMarginsF margins_{10, 10, 10, 10};
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
};

} // namespace kq
