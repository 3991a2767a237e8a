/*
 * Lists the loaded records in a read-only table driven by a DataListModel over the record store,
 * and prints them through the print preview. Two exclusive radio options decide whether the model
 * holds the selected range or all data. A change of option refills the model, and the constructor
 * fills it once for the starting option. Printing hands the model, the window title and a
 * print-date line to a preview dialog that runs modally through the desktop seam.
 */
#include "viewer/ui/frm_px_datalist.h"

#include "common/desktop_seam.h"
#include "viewer/ui/frm_px_print_preview.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kq::viewer {

frmPX_DataList::frmPX_DataList(const RecordStore& store, DesktopSeam& desktop, QWidget* parent)
    : QDialog(parent), model(store), sprdList(new QTableView),
      btnPrint(new QPushButton(QStringLiteral("&Print"))),
      btnClose(new QPushButton(QStringLiteral("&Close"))), desktop_(desktop) {
    setWindowTitle(QStringLiteral("Data List"));
    setSizeGripEnabled(true);
    optDispType[0] = new QRadioButton(QStringLiteral("Selected Range"));
    optDispType[1] = new QRadioButton(QStringLiteral("All Data"));
    optDispType[0]->setChecked(true);

    sprdList->setModel(&model);
    // The table only views the model; no cell can be edited.
    sprdList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sprdList->setWordWrap(false);
    // Fixed row heights keep a million rows as cheap as a hundred.
    sprdList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each row is one font line high plus 6 pixels of padding.
    sprdList->verticalHeader()->setDefaultSectionSize(sprdList->fontMetrics().height() + 6);
    sprdList->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    sprdList->horizontalHeader()->setStretchLastSection(true);
    // The date-time column is as wide as a full timestamp pattern in the table's font, plus a
    // 24-pixel margin.
    const int digits = sprdList->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00:00"));
    sprdList->setColumnWidth(DataListModel::kDateTime, digits + 24);
    // This loop depends on the PV through MV column numbers being consecutive in DataListModel.
    for (int col = DataListModel::kPV; col <= DataListModel::kMV; ++col)
        sprdList->setColumnWidth(
            col, sprdList->fontMetrics().horizontalAdvance(QStringLiteral("-00000.000")) + 24);

    auto* options = new QHBoxLayout;
    for (QRadioButton* option : optDispType)
        options->addWidget(option);
    // Whatever checks the other option (a click, the keyboard, a screen reader), "All Data" changes
    // with it, once.
    connect(optDispType[1], &QRadioButton::toggled, this, &frmPX_DataList::FillDataList);
    options->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnClose);
    for (QPushButton* button : {btnPrint, btnClose}) {
        // With auto-default off, pressing Enter in the dialog does not press Print or Close.
        button->setAutoDefault(false);
        // The mnemonic marker is dropped from the spoken name, so "&Print" is read as "Print".
        button->setAccessibleName(button->text().remove(u'&'));
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addWidget(sprdList, 1);
    layout->addLayout(buttons);
    connect(btnPrint, &QPushButton::clicked, this, &frmPX_DataList::btnPrint_Click);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 600);
    // Option 0 was checked before the connection was made, and option 1 was never toggled, so the
    // first fill has to be called here.
    FillDataList();
}

void frmPX_DataList::FillDataList() {
    // Only option 1's state is checked: when it is not checked, option 0 is the one that is.
    model.fill(optDispType[1]->isChecked() ? DataListModel::Mode::AllData
                                           : DataListModel::Mode::SelectedRange);
}

void frmPX_DataList::btnPrint_Click() {
    // The request points at this dialog's model. The preview is a local that runs modally, so it
    // ends before the model does.
    const PreviewRequest request{&model, windowTitle(), PrintDateText(QDate::currentDate())};
    frmPX_PrintPreview preview(request, desktop_, this);
    desktop_.runModal(preview);
}

QString PrintDateText(const QDate& today) {
    // The date is written as four-digit year, month and day joined by hyphens, after a fixed
    // caption.
    return QStringLiteral("Print Date : ") + today.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace kq::viewer
