/*
 * Provides the shared frame of the settings dialogs and the check run before OK changes anything.
 * TextFieldsCanBeSaved walks the given line edits in order and stops at the first one whose text
 * FieldTextProblem rejects; fieldsCanBeSaved runs it over every QLineEdit child of the dialog. A
 * subclass passes its fields to setBody, wires btnOK itself (only Cancel is connected here) and
 * ends with finish, which closes the dialog as accepted whether or not saving worked.
 */
#include "viewer/ui/settings_dialog.h"

#include "common/desktop_seam.h"
#include "common/settings_text.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kq::viewer {

bool TextFieldsCanBeSaved(DesktopSeam& desktop, QWidget* window, const QString& title,
                          const QList<QLineEdit*>& boxes) {
    for (QLineEdit* box : boxes) {
        // The accessible name goes in so the message can name the field; an empty result means the
        // text can be kept.
        const QString problem = FieldTextProblem(box->accessibleName(), box->text());
        if (!problem.isEmpty()) {
            desktop.inform(window, title, problem);
            // Only the first bad field is reported and focused; the fields after it are not
            // checked.
            box->setFocus();
            return false;
        }
    }
    return true;
}

// The flags leave only the title and the close box, with no minimise or maximise. The buttons
// start without a parent and get one when setBody adds them to the layout.
SettingsDialog::SettingsDialog(const QString& caption, DesktopSeam& desktop, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      btnOK(new QPushButton(QStringLiteral("&OK"))), btnClose(new QPushButton(QStringLiteral("&Cancel"))),
      desktop_(desktop) {
    setWindowTitle(caption);
    btnOK->setDefault(true);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void SettingsDialog::setBody(QLayout* body) {
    // The layout is installed on the dialog itself, so a second call would not replace it;
    // SetFixedSize holds the dialog at its content size.
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(body);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
}

bool SettingsDialog::fieldsCanBeSaved() {
    return TextFieldsCanBeSaved(desktop_, this, QApplication::applicationName(), findChildren<QLineEdit*>());
}

void SettingsDialog::finish(bool saved, const QString& error) {
    // A failed save still accepts the dialog, because the setting is already in effect.
    if (!saved)
        desktop_.inform(this, QApplication::applicationName(),
                        QStringLiteral("The setting applies now, but it could not be saved:\n%1").arg(error));
    accept();
}

} // namespace kq::viewer
