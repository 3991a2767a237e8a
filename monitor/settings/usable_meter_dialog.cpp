/*
 * Shows the meter list read from the config folder in a three-column grid, one row per station,
 * where a click or Space on a Usable cell toggles the form's mark and a typed description is
 * copied into the form. Each change goes to form_ first and is then shown again from it by
 * showRow, so the grid mirrors the form. The showing_ flag makes descriptionEdited ignore
 * cellChanged signals raised by the program's own writes. OK asks the form for a refusal, writes
 * the list, and only then applies it to the shared context and closes.
 */
#include "monitor/settings/usable_meter_dialog.h"

#include "common/desktop_seam.h"
#include "common/windows_colour.h"
#include "monitor/core/settings/meter_list_writer.h"
#include "monitor/dialog_frame/form_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kq {

namespace {

const QString kTitle = QStringLiteral("Usable Meter");
// Rows alternate by station: station 1 takes the first colour, station 2 the second, station 3 the
// first again.
constexpr quint32 kRowColours[2] = {0xC0FFC0, 0xFFFFFF}; // light green, white

// The description's editor takes no more than a description may hold.
class DescriptionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only a line editor gets the length bound; any other editor the base delegate makes comes
    // back unchanged.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setMaxLength(kMaxDescriptionLength);
        return editor;
    }
};

} // namespace

frmKQ_S_UseMeter::frmKQ_S_UseMeter(const WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setWindowTitle(kTitle);
    QString notice;
    // A line that could not be read leaves a notice, shown above the grid, while the form is
    // loaded with whatever rows came back.
    form_.load(ReadMeterListRows(context.cfgFolder, &notice));

    auto* layout = new QVBoxLayout(this);
    lblNotice = new QLabel(notice, this);
    lblNotice->setWordWrap(true);
    lblNotice->setHidden(notice.isEmpty());
    layout->addWidget(lblNotice);
    sprdList = new QTableWidget(kStationCount, ColumnCount, this);
    sprdList->setAccessibleName(kTitle);
    sprdList->setHorizontalHeaderLabels(
        {QStringLiteral("M-No"), QStringLiteral("Usable"), QStringLiteral("Description")});
    sprdList->verticalHeader()->hide();
    sprdList->horizontalHeader()->setStretchLastSection(true);
    sprdList->setColumnWidth(ColStation, 60);
    sprdList->setColumnWidth(ColUsable, 60);
    sprdList->setItemDelegateForColumn(ColDescription, new DescriptionDelegate(sprdList));
    // Typing starts an edit, but only description cells are editable, because the other columns
    // lose the editable flag below.
    sprdList->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    // Held true while the grid is filled; showRow restores the value it found, so the flag stays
    // true until the loop ends.
    showing_ = true;
    for (int station = 1; station <= kStationCount; ++station) {
        for (int col = 0; col < ColumnCount; ++col) {
            auto* item = new QTableWidgetItem();
            if (col != ColDescription)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            item->setBackground(FromWindowsColour(kRowColours[(station - 1) % 2]));
            item->setForeground(Qt::black);
            sprdList->setItem(station - 1, col, item);
        }
        // Row index is station minus one: station 1 sits in row 0.
        sprdList->item(station - 1, ColStation)->setText(QString::number(station));
        showRow(station);
    }
    showing_ = false;
    connect(sprdList, &QTableWidget::cellClicked, this,
            [this](int row, int col) { sprdList_Click(col, row + 1); });
    connect(sprdList, &QTableWidget::cellChanged, this, &frmKQ_S_UseMeter::descriptionEdited);
    sprdList->installEventFilter(this);
    layout->addWidget(sprdList);

    btnOK = CaptionedButton(QStringLiteral("&OK"), this);
    btnCancel = CaptionedButton(QStringLiteral("&Cancel"), this);
    connect(btnOK, &QPushButton::clicked, this, &frmKQ_S_UseMeter::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(RightAlignedButtons({btnOK, btnCancel}));
    resize(420, 520);
}

void frmKQ_S_UseMeter::showRow(int station) {
    const MeterListRow& row = form_.rows().at(station - 1);
    // The previous value is restored rather than cleared, so a call from the constructor's fill
    // loop leaves the flag set.
    const bool wasShowing = showing_;
    showing_ = true;
    sprdList->item(station - 1, ColUsable)->setText(row.usable);
    sprdList->item(station - 1, ColDescription)->setText(row.description);
    showing_ = wasShowing;
}

void frmKQ_S_UseMeter::sprdList_Click(int col, int station) {
    if (col != ColUsable)
        return;
    // The form flips the mark, and the cell then shows the form's text rather than a value worked
    // out here.
    form_.toggleUsable(station);
    showRow(station);
}

bool frmKQ_S_UseMeter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sprdList && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space && sprdList->currentColumn() == ColUsable) {
        // Returning true consumes the key so the table does not handle it as well.
        sprdList_Click(ColUsable, sprdList->currentRow() + 1);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmKQ_S_UseMeter::descriptionEdited(int row, int col) {
    // Writes made by the program, and changes to other columns, are not the user's description
    // edit.
    if (showing_ || col != ColDescription)
        return;
    form_.setDescription(row + 1, sprdList->item(row, col)->text());
    // The row is shown again from the form's stored text; any cellChanged raised by that write is
    // turned away by showing_.
    showRow(row + 1);
}

void frmKQ_S_UseMeter::btnOK_Click() {
    // An empty refusal means the form accepts the list.
    const QString refusal = form_.refusal();
    if (!refusal.isEmpty()) {
        context_.desktop.inform(this, kTitle, refusal);
        return;
    }
    QString notice;
    // The write comes before the list is applied, so a failed write leaves the shared state as it
    // was and the dialog open.
    if (!WriteMeterList(form_.rows(), context_.cfgFolder, &notice)) {
        context_.desktop.inform(this, kTitle, notice);
        return;
    }
    ApplyMeterList(context_.state, context_.meters, context_.grids, form_);
    accept();
}

} // namespace kq
