/*
 * Edits the PV, SV and MV series colours in a grid. The LineColourForm starts from the chart's
 * current series colours, converted by ToWindowsColour. A click on a cell that the form says opens
 * the chooser asks the desktop for a colour and writes it back into the form. OK has the form
 * accept into the caller's LineColours, applies those to the chart and finishes with the save
 * result.
 */
#include "viewer/ui/line_colour_dialog.h"

#include "common/desktop_seam.h"
#include "common/grid_view.h"
#include "viewer/core/viewer_settings.h"
#include "viewer/ui/chart_settings.h"
#include "viewer/ui/data_chart.h"

#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace kq::viewer {

namespace {

// One entry per series, indexed by the chart's series number.
std::array<quint32, LineColourForm::kSeries> SeriesColours(const DataChart& chart) {
    std::array<quint32, LineColourForm::kSeries> colours{};
    for (int series = 0; series < LineColourForm::kSeries; ++series)
        colours[std::size_t(series)] = ToWindowsColour(chart.seriesColour(series));
    return colours;
}

} // namespace

frmPX_LineColor::frmPX_LineColor(LineColours& colours, DataChart& chart, DesktopSeam& desktop,
                                 QWidget* parent)
    : SettingsDialog(QStringLiteral("Line Color Setup"), desktop, parent), form(SeriesColours(chart)),
      sprdColor(new GridView(&form.grid)), colours_(colours), chart_(chart) {
    // A selected cell would hide its colour behind the selection's.
    sprdColor->setSelectionMode(QAbstractItemView::NoSelection);
    sprdColor->setFocusPolicy(Qt::NoFocus);
    sprdColor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sprdColor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sprdColor->horizontalHeader()->setDefaultSectionSize(70);
    // Width is the row header plus kSeries columns of 70 pixels. Height is the column header plus
    // one row height per grid row. Each adds 4 pixels of margin, so with both scrollbars off every
    // cell stays in view.
    sprdColor->setFixedSize(sprdColor->verticalHeader()->sizeHint().width() + 70 * LineColourForm::kSeries +
                                4,
                            sprdColor->horizontalHeader()->sizeHint().height() +
                                sprdColor->verticalHeader()->defaultSectionSize() * form.grid.maxRows() + 4);
    auto* body = new QVBoxLayout;
    body->addWidget(sprdColor);
    setBody(body);
    connect(sprdColor, &GridView::cellClicked, this, &frmPX_LineColor::sprdColor_Click);
    connect(btnOK, &QPushButton::clicked, this, &frmPX_LineColor::btnOK_Click);
}

// Arguments arrive as (col, row) and are handed to the form as (row, col).
void frmPX_LineColor::sprdColor_Click(int col, int row) {
    if (!form.opensChooser(row, col))
        return;
    // A cancelled chooser gives no value and leaves the cell unchanged.
    if (const auto chosen = desktop_.chooseColour(this, form.colour(row, col)))
        form.setColour(row, col, *chosen);
}

void frmPX_LineColor::btnOK_Click() {
    QString error;
    const bool saved = form.accept(colours_, &error);
    // Applied whatever the save result, using whatever form.accept left in colours_.
    ApplyLineColours(chart_, colours_);
    finish(saved, error);
}

} // namespace kq::viewer
