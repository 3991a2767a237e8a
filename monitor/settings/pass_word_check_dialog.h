#pragma once

#include "monitor/core/forms/window_context.h"
#include "monitor/core/settings/pass_word_store.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kq {

// "Check User": lifts the user lock when the stored or the master pass word is typed.
class frmKQ_PassChk : public QDialog {
    Q_OBJECT
public:
    // Loads the stored pass word.
    explicit frmKQ_PassChk(const WindowContext& context, QWidget* parent = nullptr);

    QLineEdit* txtPass;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QLabel* Label1;    // "first time : KQ"; hidden while KQ.PAS cannot be used
    QLabel* lblNotice; // names a pass word file that cannot be used; hidden when there is none

    // A wrong pass word is told, with any pass word file that cannot be used, and the dialog stays
    // open with what was typed; the right one lifts the lock and closes it, first replacing a pass word
    // kept in the clear by its hash. The main window shows the lock from the state afterwards.
    void btnOK_Click();
    void btnCancel_Click();

private:
    WindowContext context_;
    PassWordStore store_;
};

} // namespace kq
