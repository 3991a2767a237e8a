/*
 * Shows each question or notice as a QMessageBox over the stored parent widget, which may be null.
 */
#include "common/user_prompt.h"

#include <QMessageBox>

namespace kq {

bool MessageBoxPrompt::askYesNo(const QString& title, const QString& text) {
    // Any answer but Yes, closing the box included, gives false.
    return QMessageBox::question(parent_, title, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void MessageBoxPrompt::inform(const QString& title, const QString& text) {
    QMessageBox::information(parent_, title, text, QMessageBox::Ok);
}

} // namespace kq
