/*
 * Builds the Display Enable dialog as a grid of check boxes, one for each series cell of each form
 * row, under heads taken from the form's header row. Each box starts from the form's shown state
 * and writes every toggle straight back into `form`, so the form holds the edits and the boxes
 * only mirror it. OK hands the form to the stored settings, applies them to the chart and lets the
 * base dialog finish with the outcome.
 */
#include "viewer/ui/display_enable_dialog.h"

#include "viewer/core/viewer_settings.h"
#include "viewer/ui/chart_settings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace kq::viewer {

namespace {

// The number of visible columns, counted inclusively from kFirstSeriesCol to kCols. For example,
// first column 2 and last column 4 give 4 - 2 + 1 = 3.
constexpr int kSeriesPerRow = DisplayEnableForm::kCols - DisplayEnableForm::kFirstSeriesCol + 1;

} // namespace

frmPX_DispEnable::frmPX_DispEnable(DisplayEnable& display, DataChart& chart, DesktopSeam& desktop,
                                   QWidget* parent)
    : SettingsDialog(QStringLiteral("Display Enable Setup"), desktop, parent), form(display),
      display_(display), chart_(chart) {
    // Layout column 0 holds form column kFirstSeriesCol, so every form column is shifted left by
    // that much.
    auto* body = new QGridLayout;
    // Column 1 ("CH", the row enable) is hidden: the heads and switches start at column 2.
    for (int col = DisplayEnableForm::kFirstSeriesCol; col <= DisplayEnableForm::kCols; ++col) {
        auto* head = new QLabel(form.grid.headerText(0, col));
        head->setAlignment(Qt::AlignCenter);
        body->addWidget(head, 0, col - DisplayEnableForm::kFirstSeriesCol);
    }
    for (int row = 1; row <= form.rows(); ++row) {
        for (int col = DisplayEnableForm::kFirstSeriesCol; col <= DisplayEnableForm::kCols; ++col) {
            auto* box = new QCheckBox;
            box->setAccessibleName(form.grid.headerText(0, col));
            box->setChecked(form.isShown(row, col));
            // Row and column are captured by value, so each box keeps writing to its own cell for
            // the life of the dialog.
            connect(box, &QCheckBox::toggled, this,
                    [this, row, col](bool on) { form.setShown(row, col, on); });
            body->addWidget(box, row, col - DisplayEnableForm::kFirstSeriesCol, Qt::AlignCenter);
            // Boxes are pushed row by row, left to right, which is the order the index arithmetic
            // in cell() depends on.
            cells_.push_back(box);
        }
    }
    setBody(body);
    connect(btnOK, &QPushButton::clicked, this, &frmPX_DispEnable::btnOK_Click);
}

QCheckBox* frmPX_DispEnable::cell(int row, int col) const {
    // For example, row 2 and column 3 with a first column of 2 and three boxes a row give (2 - 1)
    // * 3 + 3 - 2 = 4. An out-of-range row or column makes at() throw instead of returning a wrong
    // box.
    return cells_.at(std::size_t((row - 1) * kSeriesPerRow + col - DisplayEnableForm::kFirstSeriesCol));
}

void frmPX_DispEnable::btnOK_Click() {
    QString error;
    const bool saved = form.accept(display_, &error);
    // The chart gets the form's choice even when saving failed, so the chart shows the choice for
    // this session either way.
    ApplyDisplayEnable(chart_, display_);
    finish(saved, error);
}

} // namespace kq::viewer
