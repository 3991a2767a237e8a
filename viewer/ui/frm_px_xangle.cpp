/*
 * Edits the X label angle. Each keystroke in the angle box is applied to a sample chart. OK, once
 * the settings dialog's field check passes, copies the angle into the caller's integer, sets it on
 * the real chart and saves it, then finishes with the save result.
 */
#include "viewer/ui/frm_px_xangle.h"

#include "common/cell_number.h"
#include "viewer/core/viewer_settings.h"
#include "viewer/ui/data_chart.h"
#include "viewer/ui/sample_chart.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kq::viewer {

frmPX_XAngle::frmPX_XAngle(int& xLabelAngle, DataChart& chart, DesktopSeam& desktop, QWidget* parent)
    : SettingsDialog(QStringLiteral("X Label Angle"), desktop, parent), Chart1(NewSampleChart()),
      txtAngle(new QLineEdit), xLabelAngle_(xLabelAngle), chart_(chart) {
    // Admits an optional minus sign and up to three digits, so partial texts such as "-" or an
    // empty box also reach CellInteger while typing.
    txtAngle->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,3}")), txtAngle));
    txtAngle->setAlignment(Qt::AlignRight);
    txtAngle->setAccessibleName(QStringLiteral("Angle"));
    auto* angle = new QHBoxLayout;
    angle->addStretch();
    angle->addWidget(new QLabel(QStringLiteral("Angle")));
    angle->addWidget(txtAngle);
    auto* body = new QVBoxLayout;
    body->addWidget(Chart1);
    body->addLayout(angle);
    setBody(body);
    connect(txtAngle, &QLineEdit::textChanged, this, &frmPX_XAngle::txtAngle_Change);
    connect(btnOK, &QPushButton::clicked, this, &frmPX_XAngle::btnOK_Click);
    // Set after the textChanged connection, so the sample chart starts at the current angle.
    // QString::number never gives an empty text, so the signal fires.
    txtAngle->setText(QString::number(xLabelAngle));
}

void frmPX_XAngle::txtAngle_Change() {
    Chart1->setXLabelAngle(CellInteger(txtAngle->text()));
}

void frmPX_XAngle::btnOK_Click() {
    if (!fieldsCanBeSaved())
        return;
    xLabelAngle_ = CellInteger(txtAngle->text());
    chart_.setXLabelAngle(xLabelAngle_);
    QString error;
    const bool saved = SaveXLabelAngle(xLabelAngle_, &error);
    finish(saved, error);
}

} // namespace kq::viewer
