#pragma once

#include "monitor/core/forms/form_model.h"
#include "monitor/core/forms/window_context.h"

#include <QDialog>
#include <QVector>

#include <initializer_list>
#include <memory>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace kq {

// A push button whose accessible name is its caption without the mnemonic mark.
QPushButton* CaptionedButton(const QString& caption, QWidget* parent);
// The buttons of a dialog's foot, in order, at its right.
QHBoxLayout* RightAlignedButtons(std::initializer_list<QPushButton*> buttons);

// The widget half every parameter dialog shares: its text boxes and combo boxes show the form
// model's texts and hand the user's edits to it (a text box through the model's edit check), and
// OK posts what the model returns or tells why it cannot.
class FormDialog : public QDialog {
    Q_OBJECT
public:
    QPushButton* btnOK;
    QPushButton* btnCancel;

    // Posts the model's request and closes; a refusal is told through the desktop and the dialog
    // stays open on the field it names.
    void btnOK_Click();
    // Closes without posting.
    void btnCancel_Click();

protected:
    FormDialog(std::unique_ptr<FormModel> model, const WindowContext& context, QWidget* parent);

    FormModel& model() { return *model_; }
    const WindowContext& context() const { return context_; }

    // Binds a widget to a field; `label` is the field's visible label and its accessible name.
    void bindField(int field, QLineEdit* box, const QString& label);
    void bindField(int field, QComboBox* box, const QString& label);
    // Binds a field and lays it out as one row of the dialog's field rows: the register's mnemonic
    // (also the accessible name), the widget, and the field's long label.
    void addFieldRow(int field, QLineEdit* box, const QString& mnemonic, const QString& label);
    void addFieldRow(int field, QComboBox* box, const QString& mnemonic, const QString& label);
    // A row for a widget that is no field (a value shown only).
    void addFieldRow(QWidget* widget, const QString& mnemonic, const QString& label);
    // The field rows, for the dialog's layout (made at the first row).
    QGridLayout* fieldRows();
    // Copies the model's texts into the widgets (texts the program sets pass no edit check).
    void showTexts();
    // Copies the fields' enabled states and OK's into the widgets.
    void showStates();
    // Both: the whole form as the model has it now.
    void showForm() {
        showTexts();
        showStates();
    }
    // OK and Cancel, right-aligned.
    QHBoxLayout* buttonRow();

private:
    std::unique_ptr<FormModel> model_;
    WindowContext context_;
    QVector<QWidget*> fields_;
    QGridLayout* fieldRows_ = nullptr;
};

} // namespace kq
