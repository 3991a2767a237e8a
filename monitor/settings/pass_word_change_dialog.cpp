/*
 * Runs the Password Change dialog with three masked fields and a notice for a pass word file that
 * cannot be used. OK has the store check the old, new and confirmed pass words together, then save
 * the new one. The dialog closes only when both steps succeed; otherwise the store's text is shown
 * and the dialog stays open.
 */
#include "monitor/settings/pass_word_change_dialog.h"

#include "common/desktop_seam.h"
#include "monitor/dialog_frame/form_dialog.h"
#include "monitor/settings/pass_word_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kq {

frmKQ_PassMdy::frmKQ_PassMdy(const WindowContext& context, QWidget* parent)
    : QDialog(parent), txtPass(PassWordField(QStringLiteral("Old PASSWORD"), this)),
      txtPassNew(PassWordField(QStringLiteral("New PASSWORD"), this)),
      txtPassNew2(PassWordField(QStringLiteral("Confirm PASSWORD"), this)),
      btnOK(CaptionedButton(QStringLiteral("&OK"), this)),
      btnCancel(CaptionedButton(QStringLiteral("&Cancel"), this)), context_(context),
      store_(context.cfgFolder) {
    // lblNotice is declared before store_, so it is made here in the body, once store_ exists,
    // rather than in the initialiser list.
    lblNotice = PassWordNotice(store_.problem(), this);
    setWindowTitle(QStringLiteral("Password Change"));
    auto* layout = new QVBoxLayout(this);
    AddLabelled(layout, QStringLiteral("Old PASSWORD"), txtPass);
    AddLabelled(layout, QStringLiteral("New PASSWORD"), txtPassNew);
    AddLabelled(layout, QStringLiteral("Confirm PASSWORD"), txtPassNew2);
    layout->addWidget(lblNotice);
    btnOK->setDefault(true);
    layout->addLayout(RightAlignedButtons({btnOK, btnCancel}));
    connect(btnOK, &QPushButton::clicked, this, &frmKQ_PassMdy::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmKQ_PassMdy::btnCancel_Click);
}

void frmKQ_PassMdy::btnOK_Click() {
    // An empty refusal means the change is allowed; any other text is the reason shown to the
    // user.
    const QString refusal =
        store_.ValidatePassChange(txtPass->text(), txtPassNew->text(), txtPassNew2->text());
    if (!refusal.isEmpty()) {
        context_.desktop.inform(this, kPassWordTitle, refusal);
        return;
    }
    QString error;
    // A failed save shows the store's own error text.
    if (!store_.SavePassWord(txtPassNew->text(), &error)) {
        context_.desktop.inform(this, kPassWordTitle, error);
        return;
    }
    // Reached only when validation and save both succeeded.
    accept();
}

void frmKQ_PassMdy::btnCancel_Click() {
    reject();
}

} // namespace kq
