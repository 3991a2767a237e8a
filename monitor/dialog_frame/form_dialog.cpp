/*
 * Binds a parameter dialog's widgets to a FormModel by field index. User edits go to the model's
 * edit, showTexts and showStates copy the model back, and OK posts the request from the model's
 * accept through the window context. Subclasses create the widgets, bind them with bindField or
 * addFieldRow, then place fieldRows and buttonRow in their own layout. fields_ has one slot per
 * model field, and unbound slots stay null.
 */
#include "monitor/dialog_frame/form_dialog.h"

#include "common/desktop_seam.h"
#include "monitor/core/forms/edit_check_validator.h"
#include "monitor/dialog_frame/field_rows.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace kq {

QPushButton* CaptionedButton(const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    // "&OK" gets the accessible name "OK".
    button->setAccessibleName(QString(caption).remove(u'&'));
    return button;
}

QHBoxLayout* RightAlignedButtons(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout();
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    return row;
}

// fields_ is sized from model_, which the declaration order initializes before it.
FormDialog::FormDialog(std::unique_ptr<FormModel> model, const WindowContext& context, QWidget* parent)
    : QDialog(parent), btnOK(CaptionedButton(QStringLiteral("&OK"), this)),
      btnCancel(CaptionedButton(QStringLiteral("&Cancel"), this)), model_(std::move(model)),
      context_(context), fields_(model_->fieldCount(), nullptr) {
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &FormDialog::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &FormDialog::btnCancel_Click);
}

void FormDialog::bindField(int field, QLineEdit* box, const QString& label) {
    fields_[field] = box;
    box->setAccessibleName(label);
    // The validator keeps a refused edit out of the box, so the model always holds the box's text.
    box->setValidator(new EditCheckValidator(*model_, field, box));
    // textEdited fires only on user edits, not on setText, so showTexts never feeds the model its
    // own texts back.
    connect(box, &QLineEdit::textEdited, this,
            [this, field](const QString& text) { model_->edit(field, text); });
}

void FormDialog::bindField(int field, QComboBox* box, const QString& label) {
    fields_[field] = box;
    box->setEditable(true);
    // NoInsert keeps typed text out of the item list when Enter is pressed.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setAccessibleName(label);
    connect(box->lineEdit(), &QLineEdit::textEdited, this,
            [this, field](const QString& text) { model_->edit(field, text); });
    // Picking a list item changes the text without a textEdited, so activated hands that text to
    // the model.
    connect(box, &QComboBox::activated, this,
            [this, field, box](int index) { model_->edit(field, box->itemText(index)); });
}

QGridLayout* FormDialog::fieldRows() {
    // Made at first use and placed in no layout here; the subclass adds it.
    if (!fieldRows_)
        fieldRows_ = new QGridLayout();
    return fieldRows_;
}

void FormDialog::addFieldRow(int field, QLineEdit* box, const QString& mnemonic, const QString& label) {
    bindField(field, box, mnemonic);
    AddFieldRow(fieldRows(), box, mnemonic, label);
}

void FormDialog::addFieldRow(int field, QComboBox* box, const QString& mnemonic, const QString& label) {
    bindField(field, box, mnemonic);
    AddFieldRow(fieldRows(), box, mnemonic, label);
}

void FormDialog::addFieldRow(QWidget* widget, const QString& mnemonic, const QString& label) {
    AddFieldRow(fieldRows(), widget, mnemonic, label);
}

void FormDialog::showTexts() {
    for (int field = 0; field < fields_.size(); ++field) {
        // qobject_cast of a null slot gives null, so unbound fields are skipped.
        if (auto* box = qobject_cast<QLineEdit*>(fields_[field]))
            box->setText(model_->text(field));
        else if (auto* combo = qobject_cast<QComboBox*>(fields_[field]))
            combo->setEditText(model_->text(field));
    }
}

void FormDialog::showStates() {
    for (int field = 0; field < fields_.size(); ++field) {
        if (fields_[field])
            fields_[field]->setEnabled(model_->isEnabled(field));
    }
    btnOK->setEnabled(model_->isOkEnabled());
}

QHBoxLayout* FormDialog::buttonRow() {
    return RightAlignedButtons({btnOK, btnCancel});
}

void FormDialog::btnOK_Click() {
    const FormOutcome outcome = model_->accept();
    if (!outcome.request) {
        context_.desktop.inform(this, windowTitle(), outcome.message);
        // QVector::value gives null for an index out of range, as does an unbound field, so then
        // focus stays where it is.
        if (QWidget* field = fields_.value(outcome.refusedField))
            field->setFocus();
        return;
    }
    // If PostRequest refuses the model's request, the dialog shows kPortClosedRefusal and stays
    // open.
    if (!PostRequest(context_, *outcome.request)) {
        context_.desktop.inform(this, windowTitle(), kPortClosedRefusal);
        return;
    }
    accept();
}

void FormDialog::btnCancel_Click() {
    reject();
}

} // namespace kq
