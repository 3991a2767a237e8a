/*
 * Runs the Check User dialog: one masked field, a hint for the first pass word and a notice for a
 * pass word file that cannot be used. OK checks the typed pass word against the store. A wrong one
 * is told, with the store's problem added when there is one. A right one clears gLocked and closes
 * the dialog, even if the file replacement that follows fails.
 */
#include "monitor/settings/pass_word_check_dialog.h"

#include "common/desktop_seam.h"
#include "monitor/dialog_frame/form_dialog.h"
#include "monitor/settings/pass_word_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kq {

frmKQ_PassChk::frmKQ_PassChk(const WindowContext& context, QWidget* parent)
    : QDialog(parent), txtPass(PassWordField(QStringLiteral("PASSWORD"), this)),
      btnOK(CaptionedButton(QStringLiteral("&OK"), this)),
      btnCancel(CaptionedButton(QStringLiteral("&Cancel"), this)),
      Label1(new QLabel(QStringLiteral("first time : KQ"), this)), context_(context),
      store_(context.cfgFolder) {
    // lblNotice is declared before store_, so it is made in the body once store_ exists.
    lblNotice = PassWordNotice(store_.problem(), this);
    setWindowTitle(QStringLiteral("Check User"));
    auto* layout = new QVBoxLayout(this);
    AddLabelled(layout, QStringLiteral("PASSWORD"), txtPass);
    layout->addWidget(Label1);
    // With KQ.PAS unusable "KQ" is refused too: the notice alone says what opens the lock.
    Label1->setHidden(!store_.userPassWordUsable());
    layout->addWidget(lblNotice);
    btnOK->setDefault(true);
    layout->addLayout(RightAlignedButtons({btnOK, btnCancel}));
    connect(btnOK, &QPushButton::clicked, this, &frmKQ_PassChk::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmKQ_PassChk::btnCancel_Click);
}

void frmKQ_PassChk::btnOK_Click() {
    // A wrong pass word leaves the lock set and the dialog open.
    if (!store_.CheckPassWord(txtPass->text())) {
        const QString problem = store_.problem();
        // With no problem the message is kWrongPassWord alone; otherwise the problem follows on a
        // new line.
        context_.desktop.inform(this, kPassWordTitle,
                                problem.isEmpty() ? PassWordStore::kWrongPassWord
                                                  : PassWordStore::kWrongPassWord + u'\n' + problem);
        return;
    }
    QString error;
    // A failed ReplaceClearFile is only told; the lock still opens, since the pass word was right.
    if (!store_.ReplaceClearFile(&error))
        context_.desktop.inform(this, kPassWordTitle, error);
    // Cleared only after a correct pass word, just before the dialog closes.
    context_.state.gLocked = false;
    accept();
}

void frmKQ_PassChk::btnCancel_Click() {
    reject();
}

} // namespace kq
