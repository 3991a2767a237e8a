/*
 * Builds the SV Setting dialog: an SV.NO combo offering 1 to 3 and three SV text boxes, each bound
 * to its model field with a buddied caption in a form layout.
 */
#include "monitor/dialog_frame/set_point_dialog.h"

#include "monitor/core/forms/set_point_values.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kq {

SetPointDialog::SetPointDialog(std::unique_ptr<FormModel> model, const WindowContext& context,
                               QWidget* parent)
    : FormDialog(std::move(model), context, parent), cmbSV_No(new QComboBox(this)),
      txtSV1(new QLineEdit(this)), txtSV2(new QLineEdit(this)), txtSV3(new QLineEdit(this)),
      body_(new QVBoxLayout(this)) {
    setWindowTitle(QStringLiteral("SV Setting"));
    cmbSV_No->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});

    auto* fields = new QFormLayout();
    // The generic lambda lets bindField pick the QLineEdit or QComboBox overload, and the caption
    // doubles as accessible name.
    const auto add = [this, fields](int field, auto* widget, const QString& label) {
        bindField(field, widget, label);
        auto* caption = new QLabel(label, this);
        caption->setBuddy(widget);
        fields->addRow(caption, widget);
    };
    add(SpSvNo, cmbSV_No, QStringLiteral("SV.NO"));
    add(SpSv1, txtSV1, QStringLiteral("SV1"));
    add(SpSv2, txtSV2, QStringLiteral("SV2"));
    add(SpSv3, txtSV3, QStringLiteral("SV3"));
    // body_ was made with the dialog as parent, so it is the dialog's layout: fields above,
    // buttons below.
    body_->addLayout(fields);
    body_->addLayout(buttonRow());
}

} // namespace kq
