/*
 * Turns each action added to the bar into a tool button or a separator line, and lays them out in
 * rows that wrap at the bar's width. actionEvent creates the widget, records it in widgets_ for
 * widgetForAction, and inserts it into the FlowLayout at the action's index. FlowLayout reports
 * height-for-width, so the bar's height follows the number of rows the current width needs.
 * arrange does both the measuring and the placing.
 */
#include "viewer/ui/wrapping_toolbar.h"

#include <QAction>
#include <QActionEvent>
#include <QFrame>
#include <QLayout>
#include <QToolButton>

#include <algorithm>

namespace kq::viewer {

namespace {

// Lays its widgets out left to right, starting a new row where the next one would pass the right edge.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent) : QLayout(parent) {}
    // The layout owns its items and deletes them; the widgets inside belong to the parent widget.
    ~FlowLayout() override { qDeleteAll(items_); }

    void insertWidget(int index, QWidget* widget) {
        // Makes the widget a child of the layout's widget; invalidate makes the parent recompute
        // its size and height.
        addChildWidget(widget);
        items_.insert(index, new QWidgetItem(widget));
        invalidate();
    }

    void addItem(QLayoutItem* item) override { items_.append(item); }
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override {
        // Out-of-range indexes give null, as itemAt does through value.
        return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    // A dry run of arrange at that width; the zero height does not matter, because only widths
    // decide where rows break.
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }

    // One row of every widget.
    QSize sizeHint() const override {
        QSize size;
        for (QLayoutItem* item : items_) {
            // Spacing is counted after every item, the last one included.
            size.rwidth() += item->sizeHint().width() + spacing();
            size.setHeight(std::max(size.height(), item->sizeHint().height()));
        }
        return size + Margins();
    }
    // The widest widget alone in its row.
    QSize minimumSize() const override {
        QSize size;
        for (QLayoutItem* item : items_)
            size = size.expandedTo(item->sizeHint());
        return size + Margins();
    }

    void setGeometry(const QRect& rect) override {
        QLayout::setGeometry(rect);
        arrange(rect, true);
    }

private:
    QSize Margins() const {
        const QMargins m = contentsMargins();
        return {m.left() + m.right(), m.top() + m.bottom()};
    }

    // Places the widgets within `rect` (when `place`), and returns the height they take.
    int arrange(const QRect& rect, bool place) const {
        // All positions are worked out inside the contents margins.
        const QRect area = rect.marginsRemoved(contentsMargins());
        int x = area.x();
        int y = area.y();
        int rowHeight = 0;
        int rowStart = 0;
        const auto placeRow = [&](int end) {
            if (!place)
                return;
            int left = area.x();
            for (int i = rowStart; i < end; ++i) {
                const int width = items_[i]->sizeHint().width();
                // Each item in a row gets its hinted width and the height of the tallest item in
                // that row.
                items_[i]->setGeometry(QRect(left, y, width, rowHeight));
                left += width + spacing();
            }
        };
        for (int i = 0; i < items_.size(); ++i) {
            const QSize size = items_[i]->sizeHint();
            // A row breaks only once it holds a widget, so a widget wider than the area stands
            // alone; right()+1 is the exclusive edge. Example: area starting at x 2 with right
            // 101, widgets 40 wide, spacing 1. The first goes at 2 and the second at 43, and the
            // third would end at 124, past 102, so it starts row two.
            if (x > area.x() && x + size.width() > area.right() + 1) {
                // placeRow must run before y and rowHeight advance, because it places the finished
                // row with them.
                placeRow(i);
                rowStart = i;
                x = area.x();
                y += rowHeight + spacing();
                rowHeight = 0;
            }
            x += size.width() + spacing();
            rowHeight = std::max(rowHeight, size.height());
        }
        placeRow(int(items_.size()));
        const QMargins m = contentsMargins();
        // The bottom of the last row, measured from rect's top, plus the bottom margin; y already
        // includes the top margin. With no items the result is the top and bottom margins.
        return y + rowHeight - rect.y() + m.bottom();
    }

    QList<QLayoutItem*> items_;
};

} // namespace

WrappingToolBar::WrappingToolBar(QWidget* parent) : QWidget(parent) {
    auto* layout = new FlowLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);
}

QAction* WrappingToolBar::addSeparator() {
    // The separator action is parented to the bar, so it lives as long as the bar.
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    addAction(separator);
    return separator;
}

QWidget* WrappingToolBar::widgetForAction(QAction* action) const {
    return widgets_.value(action);
}

void WrappingToolBar::actionEvent(QActionEvent* event) {
    // Only ActionAdded creates a widget; the bar ignores every other action event.
    if (event->type() != QEvent::ActionAdded)
        return;
    QAction* action = event->action();
    QWidget* widget = nullptr;
    if (action->isSeparator()) {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        // The fixed 8-pixel width gives the gap around the line.
        line->setFixedWidth(8);
        widget = line;
    } else {
        auto* button = new QToolButton(this);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setAutoRaise(true);
        // The button takes its text, enabled state and clicks from the action.
        button->setDefaultAction(action);
        widget = button;
    }
    // When ActionAdded arrives, actions() already holds the action, so indexOf gives its place.
    widgets_.insert(action, widget);
    // One widget per action, in the order of the actions.
    static_cast<FlowLayout*>(layout())->insertWidget(int(actions().indexOf(action)), widget);
}

} // namespace kq::viewer
