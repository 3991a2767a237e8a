/*
 * Edits the chart title in a one-line box that starts from the chart's current title and is capped
 * at kMaxTitleLength characters. On OK it writes the text into the title cell of the scale
 * settings grid, saves those settings, sets the chart title and finishes with the save outcome.
 */
#include "viewer/ui/frm_px_gheader.h"

#include "viewer/core/viewer_settings.h"
#include "viewer/ui/data_chart.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace kq::viewer {

namespace {

// A title is one line over the chart; far longer texts are no title.
constexpr int kMaxTitleLength = 200;

} // namespace

frmPX_GHeader::frmPX_GHeader(ScaleSettings& settings, DataChart& chart, DesktopSeam& desktop, QWidget* parent)
    : SettingsDialog(QStringLiteral("Graph Title Setup"), desktop, parent), txtTitle(new QLineEdit),
      settings_(settings), chart_(chart) {
    // Typed or pasted text beyond 200 characters is cut off by the line edit itself.
    txtTitle->setMaxLength(kMaxTitleLength);
    txtTitle->setMinimumWidth(320);
    txtTitle->setAccessibleName(QStringLiteral("Title"));
    txtTitle->setText(chart.title());
    auto* body = new QHBoxLayout;
    body->addWidget(txtTitle);
    setBody(body);
    connect(btnOK, &QPushButton::clicked, this, &frmPX_GHeader::btnOK_Click);
}

void frmPX_GHeader::btnOK_Click() {
    // When the base dialog refuses the fields, the dialog stays open and nothing is written.
    if (!fieldsCanBeSaved())
        return;
    settings_.grid.setText(1, hsm::kTitle, txtTitle->text());
    QString error;
    const bool saved = settings_.save(&error);
    // The chart takes the new title even when the save failed.
    chart_.setTitle(txtTitle->text());
    finish(saved, error);
}

} // namespace kq::viewer
