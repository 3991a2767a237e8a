#pragma once

#include <QLabel>

// Whether a label shows its text within its frame, wrapped as the label wraps it.
inline bool ShowsItsTextWithin(const QLabel* label) {
    const QRect inner = label->contentsRect().adjusted(label->indent() + label->margin(), label->margin(),
                                                       -label->margin(), -label->margin());
    const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
    const QRect laidOut =
        label->fontMetrics().boundingRect(QRect(0, 0, inner.width(), 1 << 20), flags, label->text());
    return laidOut.width() <= inner.width() && laidOut.height() <= inner.height();
}
