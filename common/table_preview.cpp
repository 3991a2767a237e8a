/*
 * Shows a TablePrinter's pages on screen by keeping the Layout it made for a device and calling
 * paintPage for each sheet in view, under a painter scaled from device units to widget pixels.
 * Nothing is painted until setSheet has given a printer and a paper rectangle. Each setter clamps
 * its input and recomputes the scroll ranges from shownSize, which depends on scale, so zoom, page
 * grid and viewport size all feed the same two sizes. The current page stays within 1 and
 * pageCount, and pageChanged is emitted only when it moves.
 */
#include "common/table_preview.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace kq {

namespace {

constexpr int kGap = 12; // widget pixels around and between pages

} // namespace

// Strong focus lets the page keys reach keyPressEvent; the dark viewport is the surround the white
// sheets stand on.
TablePreview::TablePreview(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
}

void TablePreview::setSheet(const TablePrinter* printer, QPagedPaintDevice* device) {
    printer_ = printer;
    layout_ = printer && device ? printer->layOut(device) : TablePrinter::Layout();
    if (device) {
        const QPageLayout page = device->pageLayout();
        paper_ = page.fullRectPixels(layout_.dpi);
        printAt_ = page.paintRectPixels(layout_.dpi).topLeft();
    }
    // Clamps the current page against the new page count, so a shorter table moves the preview
    // back to its last page and emits pageChanged.
    setCurrentPage(currentPage_);
    updateScrollBars();
    viewport()->update();
}

void TablePreview::setZoomState(int state) {
    zoomState_ = std::clamp(state, 0, 5);
    updateScrollBars();
    viewport()->update();
}

void TablePreview::setZoomPercent(int percent) {
    percent_ = std::clamp(percent, 1, 1000);
    updateScrollBars();
    viewport()->update();
}

void TablePreview::setPages(int across, int down) {
    across_ = std::clamp(across, 1, 20);
    down_ = std::clamp(down, 1, 20);
    updateScrollBars();
    viewport()->update();
}

void TablePreview::setCurrentPage(int page) {
    const int clamped = std::clamp(page, 1, std::max(1, pageCount()));
    const bool changed = clamped != currentPage_;
    currentPage_ = clamped;
    viewport()->update();
    if (changed)
        emit pageChanged(currentPage_);
}

int TablePreview::pagesShown() const {
    return zoomState_ == 5 ? across_ * down_ : 1;
}

double TablePreview::scale() const {
    if (paper_.isEmpty())
        return 1;
    // Screen pixels per device unit at actual size: a 96 dpi screen showing a 600 dpi layout gives
    // 0.16.
    const double normal = double(logicalDpiX()) / layout_.dpi;
    const double width = std::max(1, viewport()->width() - 2 * kGap);
    const double height = std::max(1, viewport()->height() - 2 * kGap);
    switch (zoomState_) {
    case 1:
        return normal;
    case 2:
        return normal * percent_ / 100;
    case 3:
        return width / paper_.width();
    case 4:
        return height / paper_.height();
    case 5:
        // The room left after the gaps between pages is shared by the grid's pages, and the
        // smaller of the two ratios fits them both ways: with 976 pixels of width and two pages
        // across, each page gets (976 - 12) / 2 = 482 pixels.
        return std::min((width - (across_ - 1) * kGap) / (across_ * paper_.width()),
                        (height - (down_ - 1) * kGap) / (down_ * paper_.height()));
    default:
        return std::min(width / paper_.width(), height / paper_.height());
    }
}

QSize TablePreview::shownSize() const {
    const double s = scale();
    const int across = zoomState_ == 5 ? across_ : 1, down = zoomState_ == 5 ? down_ : 1;
    // One gap before each page and one after the last, matching the offsets paintEvent uses.
    return QSize(int(across * paper_.width() * s) + (across + 1) * kGap,
                 int(down * paper_.height() * s) + (down + 1) * kGap);
}

void TablePreview::updateScrollBars() {
    const QSize shown = shownSize();
    // The range covers only the part of the pages beyond the viewport; pages that fit leave a
    // range of 0.
    horizontalScrollBar()->setRange(0, std::max(0, shown.width() - viewport()->width()));
    verticalScrollBar()->setRange(0, std::max(0, shown.height() - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setPageStep(viewport()->height());
}

void TablePreview::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void TablePreview::paintEvent(QPaintEvent*) {
    if (!printer_ || paper_.isEmpty())
        return;
    QPainter painter(viewport());
    const double s = scale();
    const QSize shown = shownSize();
    // A page smaller than the window stands in its middle.
    const int left = std::max(0, (viewport()->width() - shown.width()) / 2) - horizontalScrollBar()->value();
    const int top = std::max(0, (viewport()->height() - shown.height()) / 2) - verticalScrollBar()->value();
    const int across = zoomState_ == 5 ? across_ : 1;
    const int pageWidth = int(paper_.width() * s), pageHeight = int(paper_.height() * s);
    for (int k = 0; k < pagesShown(); ++k) {
        const int page = currentPage_ + k;
        if (page > pageCount())
            break;
        // Pages fill the grid row by row: with two across, the third page starts the second row.
        const QRect sheet(left + kGap + k % across * (pageWidth + kGap),
                          top + kGap + k / across * (pageHeight + kGap), pageWidth, pageHeight);
        painter.fillRect(sheet, Qt::white);
        painter.save();
        // The clip keeps anything drawn past the sheet from landing on its neighbour.
        painter.setClipRect(sheet);
        painter.translate(sheet.topLeft());
        painter.scale(s, s);
        // paintPage draws from the origin of the printable area, so shifting by the margins'
        // corner puts it where it lands on paper.
        painter.translate(printAt_);
        printer_->paintPage(painter, layout_, page);
        painter.restore();
    }
}

void TablePreview::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageDown:
        // setCurrentPage clamps, so paging past either end stops at the first or last page.
        setCurrentPage(currentPage_ + pagesShown());
        break;
    case Qt::Key_PageUp:
        setCurrentPage(currentPage_ - pagesShown());
        break;
    case Qt::Key_Home:
        setCurrentPage(1);
        break;
    case Qt::Key_End:
        setCurrentPage(pageCount());
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

// Turning the wheel past the end of a page goes on to the next one.
void TablePreview::wheelEvent(QWheelEvent* event) {
    const QScrollBar* bar = verticalScrollBar();
    const int delta = event->angleDelta().y();
    if (delta < 0 && bar->value() == bar->maximum()) {
        setCurrentPage(currentPage_ + pagesShown());
        // The next page opens at its top rather than at the bottom the wheel had reached.
        verticalScrollBar()->setValue(0);
    } else if (delta > 0 && bar->value() == bar->minimum()) {
        setCurrentPage(currentPage_ - pagesShown());
    } else {
        QAbstractScrollArea::wheelEvent(event);
    }
    // Accepted in every case, so the wheel does not pass on to a parent widget.
    event->accept();
}

} // namespace kq
