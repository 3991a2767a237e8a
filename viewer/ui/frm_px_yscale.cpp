/*
 * Edits the minimum and maximum of the Y1 (PV / SV) and Y2 (MV) axes. The sample chart first
 * copies the real chart's ranges and decimals, and the four boxes are filled from the sample.
 * Every edit after that redraws the sample through showOnSample. OK, after the field check, writes
 * the four texts into row 1 of the settings grid, sets the ranges on the real chart and saves the
 * settings.
 */
#include "viewer/ui/frm_px_yscale.h"

#include "common/numbers.h"
#include "viewer/core/viewer_settings.h"
#include "viewer/ui/data_chart.h"
#include "viewer/ui/sample_chart.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace kq::viewer {

namespace {

using Axis = DataChart::Axis;

// Accepts an optional minus, up to nine integer digits and up to six decimals. The longest such
// text is 1 + 9 + 1 + 6 = 17 characters, hence the maximum length.
QLineEdit* ScaleBox(const QString& name) {
    auto* box = new QLineEdit;
    box->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?[0-9]{0,9}(\\.[0-9]{0,6})?")), box));
    box->setMaxLength(17);
    box->setAlignment(Qt::AlignRight);
    box->setMaximumWidth(90);
    box->setAccessibleName(name);
    return box;
}

// An axis end as the user would type it: 24.85, not 24.850000000000001.
QString ScaleText(double value) {
    // Fifteen significant digits drop the binary error, yet keep more than QString::number's
    // default of six, which would cut 123456.789 to 123457.
    return QString::number(value, 'g', 15);
}

} // namespace

frmPX_YScale::frmPX_YScale(ScaleSettings& settings, DataChart& chart, DesktopSeam& desktop, QWidget* parent)
    : SettingsDialog(QStringLiteral("Y-axis Scale"), desktop, parent),
      Chart1(NewSampleChart()), txtPSV{ScaleBox(QStringLiteral("PV / SV minimum")),
                                       ScaleBox(QStringLiteral("PV / SV maximum"))},
      txtMV{ScaleBox(QStringLiteral("MV minimum")), ScaleBox(QStringLiteral("MV maximum"))},
      settings_(settings), chart_(chart) {
    auto* body = new QGridLayout;
    body->addWidget(new QLabel(QStringLiteral("PV / SV")), 0, 0, Qt::AlignCenter);
    body->addWidget(new QLabel(QStringLiteral("MV")), 0, 2, Qt::AlignCenter);
    // In each column the maximum sits at the top, beside the sample's upper edge, and the minimum
    // at the bottom.
    body->addWidget(txtPSV[1], 1, 0, Qt::AlignTop);
    body->addWidget(txtPSV[0], 2, 0, Qt::AlignBottom);
    body->addWidget(Chart1, 1, 1, 2, 1);
    body->addWidget(txtMV[1], 1, 2, Qt::AlignTop);
    body->addWidget(txtMV[0], 2, 2, Qt::AlignBottom);
    setBody(body);

    for (const Axis axis : {Axis::Y1, Axis::Y2}) {
        Chart1->setAxisRange(axis, chart.axisMin(axis), chart.axisMax(axis));
        Chart1->setAxisDecimals(axis, chart.axisDecimals(axis));
    }
    txtPSV[0]->setText(ScaleText(Chart1->axisMin(Axis::Y1)));
    txtPSV[1]->setText(ScaleText(Chart1->axisMax(Axis::Y1)));
    txtMV[0]->setText(ScaleText(Chart1->axisMin(Axis::Y2)));
    txtMV[1]->setText(ScaleText(Chart1->axisMax(Axis::Y2)));
    showOnSample();
    // Connected only after the texts are set, so filling the boxes above triggers no extra
    // redraws.
    for (QLineEdit* box : {txtPSV[0], txtPSV[1], txtMV[0], txtMV[1]})
        connect(box, &QLineEdit::textChanged, this, &frmPX_YScale::showOnSample);
    connect(btnOK, &QPushButton::clicked, this, &frmPX_YScale::btnOK_Click);
}

void frmPX_YScale::showOnSample() {
    // Runs on every keystroke in any of the four boxes, so partial texts reach the sample as well.
    Chart1->setAxisRange(Axis::Y1, ReadNumber(txtPSV[0]->text()), ReadNumber(txtPSV[1]->text()));
    Chart1->setAxisRange(Axis::Y2, ReadNumber(txtMV[0]->text()), ReadNumber(txtMV[1]->text()));
}

void frmPX_YScale::btnOK_Click() {
    if (!fieldsCanBeSaved())
        return;
    const QLineEdit* const boxes[] = {txtPSV[0], txtPSV[1], txtMV[0], txtMV[1]};
    // The boxes go into consecutive columns starting at hsm::kY1Min, in the order Y1 min, Y1 max,
    // Y2 min, Y2 max. The texts are stored as typed, not reformatted.
    for (int i = 0; i < 4; ++i)
        settings_.grid.setText(1, hsm::kY1Min + i, boxes[i]->text());
    chart_.setAxisRange(Axis::Y1, ReadNumber(txtPSV[0]->text()), ReadNumber(txtPSV[1]->text()));
    chart_.setAxisRange(Axis::Y2, ReadNumber(txtMV[0]->text()), ReadNumber(txtMV[1]->text()));
    QString error;
    const bool saved = settings_.save(&error);
    finish(saved, error);
}

} // namespace kq::viewer
