#pragma once

#include <QString>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace kq {

// The title of the pass word dialogs' messages: the program's.
inline const QString kPassWordTitle = QStringLiteral("KQ");

// A text box for a pass word: what is typed is masked, and its length bounded.
QLineEdit* PassWordField(const QString& accessibleName, QWidget* parent);
// The note of the pass word dialogs that names a pass word file that cannot be used; hidden when the
// text is empty.
QLabel* PassWordNotice(const QString& text, QWidget* parent);
// Puts a caption over a box.
void AddLabelled(QBoxLayout* layout, const QString& caption, QWidget* box);

} // namespace kq
