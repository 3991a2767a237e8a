/*
 * Emits clicked for a left-button release inside the label; the release still goes to QLabel.
 */
#include "viewer/ui/clickable_label.h"

#include <QMouseEvent>

namespace kq::viewer {

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

} // namespace kq::viewer
