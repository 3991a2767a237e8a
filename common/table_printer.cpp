/*
 * Prints a table model: layOut measures the texts for one device and decides the column widths,
 * which columns share a page and how many rows fit, and paintPage draws one numbered page from
 * that Layout, so the preview and the printout use the same arithmetic. Pages run through every
 * row page of the first column group before the next group begins. print lays the table out anew,
 * walks the asked range with one QPainter on the device and lets a progress callback stop the job.
 */
#include "common/table_printer.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace kq {

namespace {

constexpr int kCellPadding = 4; // device pixels at each side of a cell's text, at 72 dpi

QString Text(const QAbstractItemModel* model, int row, int col) {
    return model->index(row, col).data(Qt::DisplayRole).toString();
}

QString HeaderText(const QAbstractItemModel* model, int section, Qt::Orientation orientation) {
    return model->headerData(section, orientation, Qt::DisplayRole).toString();
}

// Scales the 72 dpi padding to the device: 600 dpi gives 4 * 600 / 72 = 33 pixels; the floor of 1
// keeps very low resolutions padded.
int Padding(int dpi) {
    return std::max(1, kCellPadding * dpi / 72);
}

// Text widths for a table of a million rows: shaping every cell's text takes seconds, so a text of
// Latin-1 characters is measured as the sum of its characters' advances, each measured once. Other
// texts are shaped as they are.
class TextWidths {
public:
    explicit TextWidths(const QFont& font) : metrics_(font) { advances_.fill(-1); }

    int width(const QString& text) {
        double sum = 0;
        for (QChar c : text) {
            const ushort code = c.unicode();
            // Only codes 32 to 255 are cached; a control character or any character above them
            // sends the whole text to shaping.
            if (code >= advances_.size() || code < 32)
                return int(std::ceil(metrics_.horizontalAdvance(text)));
            double& advance = advances_[code];
            if (advance < 0)
                advance = metrics_.horizontalAdvance(c);
            sum += advance;
        }
        return int(std::ceil(sum));
    }

private:
    QFontMetricsF metrics_;
    std::array<double, 256> advances_;
};

} // namespace

TablePrinter::TablePrinter(const QAbstractTableModel* model) : model_(model) {}

void TablePrinter::prepare(QPagedPaintDevice* device) const {
    device->setPageOrientation(orientation_);
    device->setPageMargins(margins_, QPageLayout::Millimeter);
}

// Each column is as wide as its widest text, but never wider than the page.
TablePrinter::Layout TablePrinter::layOut(QPagedPaintDevice* device) const {
    Layout layout;
    if (!model_ || !device)
        return layout;
    // Orientation and margins are set before the device's width and height are read below.
    prepare(device);
    layout.dpi = device->logicalDpiY();
    const QFont font = DeviceFont(QFont(), layout.dpi);
    const QFontMetrics metrics(font);
    TextWidths widths(font);
    const int padding = Padding(layout.dpi);
    layout.page = QRect(0, 0, device->width(), device->height());
    const int pageWidth = layout.page.width();
    const int rows = model_->rowCount(), cols = model_->columnCount();
    layout.rowHeight = metrics.height() + padding;
    layout.headHeight = head_.isEmpty() ? 0 : head_.height(font, layout.dpi) + padding;
    layout.footHeight = foot_.isEmpty() ? 0 : foot_.height(font, layout.dpi) + padding;
    for (int row = 0; row < rows; ++row)
        layout.headerWidth =
            std::max(layout.headerWidth, widths.width(HeaderText(model_, row, Qt::Vertical)));
    // The row header column is the widest row label plus padding, but at most half the page, so
    // data columns keep room.
    layout.headerWidth = std::min(pageWidth / 2, layout.headerWidth + 2 * padding);
    const int columnRoom = pageWidth - layout.headerWidth;
    for (int col = 0; col < cols; ++col) {
        int width = widths.width(HeaderText(model_, col, Qt::Horizontal));
        for (int row = 0; row < rows; ++row)
            width = std::max(width, widths.width(Text(model_, row, col)));
        // A column wider than the room beside the row header is narrowed to it, so each column
        // fits on some page.
        layout.widths.append(std::clamp(width + 2 * padding, 1, std::max(1, columnRoom)));
    }
    // Packs consecutive columns greedily into groups that fit beside the row header, each group
    // taking at least one: with 1000 pixels of room and widths 400, 500 and 300 the groups are 0
    // to 1 and 2.
    for (int col = 0; col < cols;) {
        const int first = col;
        int used = layout.widths[col++];
        while (col < cols && used + layout.widths[col] <= columnRoom)
            used += layout.widths[col++];
        layout.columnGroups.append({first, col - 1});
    }
    const int tableHeight = layout.page.height() - layout.headHeight - layout.footHeight;
    // One row slot of each page goes to the column header row: 1000 pixels of table at 40 per row
    // gives 25 - 1 = 24 data rows; the floor of 1 keeps the next line from dividing by zero.
    layout.rowsPerPage = std::max(1, tableHeight / layout.rowHeight - 1);
    // Rounds up, and an empty model still makes one row page so that its headers print.
    layout.rowPages = std::max(1, (rows + layout.rowsPerPage - 1) / layout.rowsPerPage);
    return layout;
}

int TablePrinter::pageCount(QPagedPaintDevice* device) const {
    if (!model_ || !device)
        return 0;
    return layOut(device).pageCount();
}

bool TablePrinter::print(QPagedPaintDevice* device, int firstPage, int lastPage,
                         const PrintProgress& progress) const {
    if (!model_ || !device)
        return false;
    const Layout layout = layOut(device);
    firstPage = std::max(1, firstPage);
    lastPage = std::min(lastPage, layout.pageCount());
    if (firstPage > lastPage)
        return false; // not even an empty sheet
    QPainter painter;
    if (!painter.begin(device))
        return false;
    for (int page = firstPage; page <= lastPage; ++page) {
        // progress gets the pages done so far and the total; returning false stops the job.
        if (progress && !progress(page - firstPage, lastPage - firstPage + 1)) {
            if (auto* printer = dynamic_cast<QPrinter*>(device))
                printer->abort(); // nothing of a stopped job goes to the printer
            painter.end();
            return false;
        }
        // newPage only between pages: the first page is the one that begin opened.
        if (page > firstPage && !device->newPage())
            return false;
        paintPage(painter, layout, page);
    }
    return painter.end();
}

void TablePrinter::paintPage(QPainter& painter, const Layout& layout, int page) const {
    if (!model_ || page < 1 || page > layout.pageCount())
        return;
    const QFont font = DeviceFont(QFont(), layout.dpi);
    const int padding = Padding(layout.dpi);
    const QRect& area = layout.page;
    head_.paint(painter, area, font, layout.dpi, page);
    // The foot takes the last footHeight pixels of the page, moved down by the padding that was
    // added to its height.
    foot_.paint(
        painter,
        QRect(area.left(), area.bottom() + 1 - layout.footHeight + padding, area.width(), layout.footHeight),
        font, layout.dpi, page);

    const int rows = model_->rowCount();
    const QPair<int, int> group = layout.columnGroups.isEmpty()
                                      ? QPair<int, int>{0, -1}
                                      : layout.columnGroups[(page - 1) / layout.rowPages];
    const int firstRow = (page - 1) % layout.rowPages * layout.rowsPerPage;
    const int lastRow = std::min(rows, firstRow + layout.rowsPerPage);
    // Width 0 is a cosmetic pen, one device pixel thick however the preview scales the painter.
    const QPen line(Qt::black, 0);
    painter.setFont(font);
    // Row -1 is the column header row.
    for (int row = firstRow - 1; row < lastRow; ++row) {
        const int y =
            area.top() + layout.headHeight + (row < firstRow ? 0 : row - firstRow + 1) * layout.rowHeight;
        QRect cell(area.left(), y, layout.headerWidth, layout.rowHeight);
        painter.setPen(line);
        painter.fillRect(cell, QColor(0xE0, 0xE0, 0xE0));
        painter.drawRect(cell);
        if (row >= 0)
            painter.drawText(cell.adjusted(padding, 0, -padding, 0), Qt::AlignLeft | Qt::AlignVCenter,
                             HeaderText(model_, row, Qt::Vertical));
        for (int col = group.first; col <= group.second; ++col) {
            // Starting at the previous cell's right edge, which QRect puts one pixel inside it,
            // makes neighbouring cells share one border line.
            cell = QRect(cell.right(), y, layout.widths[col], layout.rowHeight);
            QString text;
            QColor back(0xE0, 0xE0, 0xE0), fore(Qt::black);
            if (row < 0) {
                text = HeaderText(model_, col, Qt::Horizontal);
            } else {
                const QModelIndex index = model_->index(row, col);
                text = index.data(Qt::DisplayRole).toString();
                const QVariant backData = index.data(Qt::BackgroundRole);
                const QVariant foreData = index.data(Qt::ForegroundRole);
                // Data cells without a background of their own print white, against the grey of
                // the header row and column.
                back = backData.isValid() ? backData.value<QColor>() : QColor(Qt::white);
                if (foreData.isValid())
                    fore = foreData.value<QColor>();
            }
            painter.fillRect(cell, back);
            painter.setPen(line);
            painter.drawRect(cell);
            painter.setPen(fore);
            painter.drawText(cell.adjusted(padding, 0, -padding, 0),
                             (row < 0 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter, text);
        }
    }
}

} // namespace kq
