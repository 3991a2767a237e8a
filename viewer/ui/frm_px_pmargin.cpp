/*
 * Runs the Print Margin dialog over row 1 of the scale settings grid. Four margin boxes, in the
 * order top, bottom, left, right, are filled from consecutive columns starting at hsm::kMarginTop.
 * On OK, once the fields pass the SettingsDialog check, the same cells are written back in that
 * order and the settings are saved. The dialog is then closed through finish with the save outcome
 * and its error text.
 */
#include "viewer/ui/frm_px_pmargin.h"

#include "viewer/core/viewer_settings.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace kq::viewer {

namespace {

// A margin in mm with one decimal.
QLineEdit* MarginBox(const QString& name) {
    auto* box = new QLineEdit;
    // Accepts up to three digits and an optional point with at most one digit after it, so "120.5"
    // is the longest entry (5 characters, matching the max length). An empty box or a lone "."
    // also passes.
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}(\\.[0-9]?)?")), box));
    box->setMaxLength(5);
    box->setAlignment(Qt::AlignRight);
    // The accessible name also serves as the row's visible label in the dialog's grid.
    box->setAccessibleName(name);
    return box;
}

} // namespace

frmPX_PMargin::frmPX_PMargin(ScaleSettings& settings, DesktopSeam& desktop, QWidget* parent)
    : SettingsDialog(QStringLiteral("Print Margin Setup"), desktop, parent),
      txtMarginT(MarginBox(QStringLiteral("Top"))), txtMarginB(MarginBox(QStringLiteral("Bottom"))),
      txtMarginL(MarginBox(QStringLiteral("Left"))), txtMarginR(MarginBox(QStringLiteral("Right"))),
      settings_(settings) {
    auto* body = new QGridLayout;
    QLineEdit* const boxes[] = {txtMarginT, txtMarginB, txtMarginL, txtMarginR};
    for (int i = 0; i < 4; ++i) {
        QLineEdit* box = boxes[i];
        // Box i reads column kMarginTop + i, so the boxes' order has to match the order of the
        // margin columns in the settings.
        box->setText(settings.grid.text(1, hsm::kMarginTop + i));
        body->addWidget(new QLabel(box->accessibleName()), i, 0);
        body->addWidget(box, i, 1);
        body->addWidget(new QLabel(QStringLiteral("mm")), i, 2);
    }
    setBody(body);
    connect(btnOK, &QPushButton::clicked, this, &frmPX_PMargin::btnOK_Click);
}

void frmPX_PMargin::btnOK_Click() {
    // When fieldsCanBeSaved reports false, the grid is left as it was and nothing is saved.
    if (!fieldsCanBeSaved())
        return;
    QLineEdit* const boxes[] = {txtMarginT, txtMarginB, txtMarginL, txtMarginR};
    for (int i = 0; i < 4; ++i)
        settings_.grid.setText(1, hsm::kMarginTop + i, boxes[i]->text());
    QString error;
    const bool saved = settings_.save(&error);
    finish(saved, error);
}

} // namespace kq::viewer
