#pragma once

#include "common/table_printer.h"

#include <QAbstractScrollArea>

namespace kq {

// Shows the pages a TablePrinter gives on a printer, drawn only as they come into view, so that a
// table of many thousand pages opens at once. Zoom states: 0 whole page, 1 normal size, 2 a
// percentage of normal size, 3 page width, 4 page height, 5 several pages across and down.
class TablePreview : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TablePreview(QWidget* parent = nullptr);

    // Lays the table out on `device` anew and shows it; both must outlive the preview's use of them.
    void setSheet(const TablePrinter* printer, QPagedPaintDevice* device);

    int zoomState() const { return zoomState_; }
    void setZoomState(int state);
    void setZoomPercent(int percent);
    void setPages(int across, int down);

    int pageCount() const { return layout_.pageCount(); }
    int currentPage() const { return currentPage_; }
    void setCurrentPage(int page);

    // Widget pixels per device unit in the current zoom.
    double scale() const;
    // The pages shown at once.
    int pagesShown() const;

signals:
    void pageChanged(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void updateScrollBars();
    QSize shownSize() const; // of the pages shown, in widget pixels

    const TablePrinter* printer_ = nullptr;
    TablePrinter::Layout layout_;
    QRect paper_;    // the whole sheet in device units
    QPoint printAt_; // where the room inside the margins starts on it
    int zoomState_ = 0;
    int percent_ = 100;
    int across_ = 1;
    int down_ = 1;
    int currentPage_ = 1;
};

} // namespace kq
