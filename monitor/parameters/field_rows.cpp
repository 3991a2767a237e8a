/*
 * Lays out parameter fields in a grid, one row per add: the mnemonic caption, then the field, then
 * the long label.
 */
#include "monitor/parameters/field_rows.h"

#include <QGridLayout>
#include <QLabel>

namespace kq {

FieldRows::FieldRows(QWidget* dialog) : dialog_(dialog), grid_(new QGridLayout()) {}

void FieldRows::add(QWidget* field, const QString& mnemonic, const QString& label) {
    // Each add takes the row after those already in the grid, so rows follow call order.
    const int row = grid_->rowCount();
    auto* caption = new QLabel(mnemonic, dialog_);
    // As buddy, the field gets focus when the mnemonic label's shortcut is used.
    caption->setBuddy(field);
    grid_->addWidget(caption, row, 0);
    grid_->addWidget(field, row, 1);
    grid_->addWidget(new QLabel(label, dialog_), row, 2);
}

} // namespace kq
