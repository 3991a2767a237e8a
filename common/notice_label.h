#pragma once

#include <QString>

class QLabel;

namespace kq {

// A notice in a label: a text longer than the label is whole in its tooltip and, for a screen reader,
// its description. The same text is not laid out again (some notices are repeated every period).
void ShowNotice(QLabel* label, const QString& text);

// The same for a notice that is shown only while it says something.
void ShowSideNotice(QLabel* label, const QString& text);

} // namespace kq
