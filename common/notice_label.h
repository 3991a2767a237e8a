#pragma once

#include <QString>

class QLabel;

namespace kq {

// A notice in a label, shown only while it says something: a text longer than the label is whole in its
// tooltip and, for a screen reader, its description.
void ShowSideNotice(QLabel* label, const QString& text);

} // namespace kq
