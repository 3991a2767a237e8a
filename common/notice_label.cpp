/*
 * Puts one text in a label's text, tooltip and accessible description, and hides the label while
 * that text is empty.
 */
#include "common/notice_label.h"

#include <QLabel>

namespace kq {

void ShowSideNotice(QLabel* label, const QString& text) {
    label->setText(text);
    label->setToolTip(text);
    label->setAccessibleDescription(text);
    label->setVisible(!text.isEmpty());
}

} // namespace kq
