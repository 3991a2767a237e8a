/*
 * Builds the small widgets the pass word dialogs share: a masked text box whose length is bounded
 * by the store's limit, a notice label that hides itself while its text is empty, and a caption
 * placed above its box.
 */
#include "monitor/settings/pass_word_field.h"

#include "monitor/core/settings/pass_word_store.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace kq {

QLineEdit* PassWordField(const QString& accessibleName, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(PassWordStore::kMaxPassWordLength);
    box->setMinimumWidth(220);
    box->setAccessibleName(accessibleName);
    return box;
}

QLabel* PassWordNotice(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setHidden(text.isEmpty());
    return label;
}

void AddLabelled(QBoxLayout* layout, const QString& caption, QWidget* box) {
    auto* label = new QLabel(caption, box->parentWidget());
    // As the box's buddy, the caption's mnemonic moves focus to the box.
    label->setBuddy(box);
    layout->addWidget(label);
    layout->addWidget(box);
}

} // namespace kq
