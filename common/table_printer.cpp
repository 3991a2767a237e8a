#include "common/table_printer.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace kq {

namespace {

constexpr int kCellPadding = 4; // device pixels at each side of a cell's text, at 72 dpi

QString Text(const QAbstractItemModel* model, int row, int col) {
    return model->index(row, col).data(Qt::DisplayRole).toString();
}

QString HeaderText(const QAbstractItemModel* model, int section, Qt::Orientation orientation) {
    return model->headerData(section, orientation, Qt::DisplayRole).toString();
}

} // namespace

TablePrinter::TablePrinter(const QAbstractTableModel* model) : model_(model) {}

void TablePrinter::prepare(QPagedPaintDevice* device) const {
    device->setPageOrientation(orientation_);
    device->setPageMargins(margins_, QPageLayout::Millimeter);
}

// Each column is as wide as its widest text, but never wider than the page.
TablePrinter::Layout TablePrinter::layOut(QPagedPaintDevice* device) const {
    Layout layout;
    const QFontMetrics metrics(QFont(), device);
    const int padding = std::max(1, kCellPadding * device->logicalDpiX() / 72);
    const int pageWidth = device->width(), pageHeight = device->height();
    const int rows = model_->rowCount(), cols = model_->columnCount();
    layout.rowHeight = metrics.height() + padding;
    for (int row = 0; row < rows; ++row)
        layout.headerWidth =
            std::max(layout.headerWidth, metrics.horizontalAdvance(HeaderText(model_, row, Qt::Vertical)));
    layout.headerWidth = std::min(pageWidth / 2, layout.headerWidth + 2 * padding);
    const int columnRoom = pageWidth - layout.headerWidth;
    for (int col = 0; col < cols; ++col) {
        int width = metrics.horizontalAdvance(HeaderText(model_, col, Qt::Horizontal));
        for (int row = 0; row < rows; ++row)
            width = std::max(width, metrics.horizontalAdvance(Text(model_, row, col)));
        layout.widths.append(std::clamp(width + 2 * padding, 1, std::max(1, columnRoom)));
    }
    for (int col = 0; col < cols;) {
        const int first = col;
        int used = layout.widths[col++];
        while (col < cols && used + layout.widths[col] <= columnRoom)
            used += layout.widths[col++];
        layout.columnGroups.append({first, col - 1});
    }
    layout.rowsPerPage = std::max(1, pageHeight / layout.rowHeight - 1);
    return layout;
}

int TablePrinter::pageCount(QPagedPaintDevice* device) const {
    if (!model_ || !device)
        return 0;
    prepare(device);
    const Layout layout = layOut(device);
    const int rows = model_->rowCount();
    const int rowPages = std::max(1, (rows + layout.rowsPerPage - 1) / layout.rowsPerPage);
    return rowPages * std::max(1, int(layout.columnGroups.size()));
}

bool TablePrinter::print(QPagedPaintDevice* device) const {
    if (!model_ || !device)
        return false;
    prepare(device);
    const Layout layout = layOut(device);
    QPainter painter;
    if (!painter.begin(device))
        return false;
    const int rows = model_->rowCount();
    const QVector<QPair<int, int>> groups =
        layout.columnGroups.isEmpty() ? QVector<QPair<int, int>>{{0, -1}} : layout.columnGroups;
    const int padding = std::max(1, kCellPadding * device->logicalDpiX() / 72);
    const QPen line(Qt::black, 0);
    bool firstPage = true;
    for (const auto& [firstCol, lastCol] : groups) {
        for (int firstRow = 0; firstRow < std::max(1, rows); firstRow += layout.rowsPerPage) {
            if (!firstPage && !device->newPage())
                return false;
            firstPage = false;
            const int lastRow = std::min(rows, firstRow + layout.rowsPerPage);
            // Row -1 is the column header row.
            for (int row = firstRow - 1; row < lastRow; ++row) {
                const int y = (row < firstRow ? 0 : row - firstRow + 1) * layout.rowHeight;
                QRect cell(0, y, layout.headerWidth, layout.rowHeight);
                painter.setPen(line);
                painter.fillRect(cell, QColor(0xE0, 0xE0, 0xE0));
                painter.drawRect(cell);
                if (row >= 0)
                    painter.drawText(cell.adjusted(padding, 0, -padding, 0), Qt::AlignLeft | Qt::AlignVCenter,
                                     HeaderText(model_, row, Qt::Vertical));
                for (int col = firstCol; col <= lastCol; ++col) {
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
    }
    return painter.end();
}

} // namespace kq
