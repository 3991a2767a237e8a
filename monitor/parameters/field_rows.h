#pragma once

#include <QString>

class QGridLayout;
class QWidget;

namespace kq {

// The rows of a parameter dialog: each field between its register's mnemonic and its long label.
class FieldRows {
public:
    explicit FieldRows(QWidget* dialog);

    void add(QWidget* field, const QString& mnemonic, const QString& label);
    QGridLayout* layout() const { return grid_; }

private:
    QWidget* dialog_;
    QGridLayout* grid_;
};

} // namespace kq
