#pragma once

#include "monitor/core/forms/window_context.h"
#include "monitor/core/settings/pass_word_store.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kq {

// "Password Change": replaces the stored pass word, given the old one (or the master pass word) and
// the new one twice. It leaves the lock as it is.
class frmKQ_PassMdy : public QDialog {
    Q_OBJECT
public:
    // Loads the stored pass word.
    explicit frmKQ_PassMdy(const WindowContext& context, QWidget* parent = nullptr);

    QLineEdit* txtPass;
    QLineEdit* txtPassNew;
    QLineEdit* txtPassNew2;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QLabel* lblNotice; // names a pass word file that cannot be used; hidden when there is none

    // A refused change or a failed write is told and the dialog stays open; the old pass word then
    // stays valid.
    void btnOK_Click();
    void btnCancel_Click();

private:
    WindowContext context_;
    PassWordStore store_;
};

} // namespace kq
