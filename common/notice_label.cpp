#include "common/notice_label.h"

#include <QLabel>

namespace kq {

void ShowNotice(QLabel* label, const QString& text) {
    if (label->text() == text)
        return;
    label->setText(text);
    label->setToolTip(text);
    label->setAccessibleDescription(text);
}

void ShowSideNotice(QLabel* label, const QString& text) {
    ShowNotice(label, text);
    label->setVisible(!text.isEmpty());
}

} // namespace kq
