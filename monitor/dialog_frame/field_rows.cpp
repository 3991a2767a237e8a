/*
 * Lays out one parameter-dialog row in three grid columns: the mnemonic label as the field's
 * buddy, the field, and the long label.
 */
#include "monitor/dialog_frame/field_rows.h"

#include <QGridLayout>
#include <QLabel>

namespace kq {

void AddFieldRow(QGridLayout* rows, QWidget* field, const QString& mnemonic, const QString& label) {
    QWidget* parent = field->parentWidget();
    auto* shortLabel = new QLabel(mnemonic, parent);
    shortLabel->setBuddy(field);
    const int row = rows->rowCount();
    rows->addWidget(shortLabel, row, 0);
    rows->addWidget(field, row, 1);
    rows->addWidget(new QLabel(label, parent), row, 2);
}

} // namespace kq
