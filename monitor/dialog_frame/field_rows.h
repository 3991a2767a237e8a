#pragma once

#include <QString>

class QGridLayout;
class QWidget;

namespace kq {

// One row of a parameter dialog: the register's mnemonic (the field's buddy), the field, and the
// field's long label.
void AddFieldRow(QGridLayout* rows, QWidget* field, const QString& mnemonic, const QString& label);

} // namespace kq
