/*
 * Narrows the chart to a start and end date-time inside the open file. Form_Load fills the loaded
 * range and any earlier choice from the record store. When the file spans a single day, it fixes
 * both dates to that day. Dates are picked through the calendar dialog and times are typed. OK
 * checks that all four are filled and that the range lies within the file, then writes the range
 * to the store and emits rangeChosen before accepting.
 */
#include "viewer/ui/frm_px_xscale.h"

#include "common/desktop_seam.h"

#include "viewer/core/date_time_text.h"
#include "viewer/core/record_store.h"
#include "viewer/ui/clickable_label.h"
#include "viewer/ui/frm_px_select_date.h"

#include <QApplication>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace kq::viewer {

namespace {

// Green marks a date label that opens the calendar; kFixed's grey marks one held to the file's
// only day.
const QString kPickable =
    QStringLiteral("QLabel { background: #C0FFC0; border: 1px solid gray; padding: 2px; }");
const QString kFixed =
    QStringLiteral("QLabel { background: #C0C0C0; border: 1px solid gray; padding: 2px; }");

// Digits and colons only, at most eight characters, the length of HH:MM:SS. The validator does not
// enforce the shape, so btnOK_Click checks only the length.
QLineEdit* TimeBox() {
    auto* box = new QLineEdit;
    box->setMaxLength(8);
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9:]{0,8}")), box));
    box->setPlaceholderText(QStringLiteral("HH:MM:SS"));
    return box;
}

} // namespace

frmPX_XScale::frmPX_XScale(RecordStore& store, DesktopSeam& desktop, QWidget* parent)
    : QDialog(parent), lblLoadSDate(new QLabel), lblLoadEDate(new QLabel), lblSelectSDate(new ClickableLabel),
      lblSelectEDate(new ClickableLabel), txtSelectSTime(TimeBox()), txtSelectETime(TimeBox()),
      btnOK(new QPushButton(QStringLiteral("&OK"))), btnClose(new QPushButton(QStringLiteral("&Cancel"))),
      store_(store), desktop_(desktop) {
    setWindowTitle(QStringLiteral("X-axis Scale"));
    auto* layout = new QGridLayout(this);
    // The dialog keeps the layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* loaded = new QHBoxLayout;
    loaded->addWidget(lblLoadSDate);
    loaded->addWidget(new QLabel(QStringLiteral("~")));
    loaded->addWidget(lblLoadEDate);
    layout->addLayout(loaded, 0, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Start Date/Time")), 1, 0);
    layout->addWidget(new QLabel(QStringLiteral("End Date/Time")), 1, 1);
    layout->addWidget(lblSelectSDate, 2, 0);
    layout->addWidget(lblSelectEDate, 2, 1);
    layout->addWidget(txtSelectSTime, 3, 0);
    layout->addWidget(txtSelectETime, 3, 1);
    layout->addWidget(btnOK, 4, 0);
    layout->addWidget(btnClose, 4, 1);
    for (ClickableLabel* label : {lblSelectSDate, lblSelectEDate}) {
        label->setStyleSheet(kPickable);
        label->setCursor(Qt::PointingHandCursor);
        label->setMinimumWidth(100);
    }
    connect(lblSelectSDate, &ClickableLabel::clicked, this, &frmPX_XScale::lblSelectSDate_Click);
    connect(lblSelectEDate, &ClickableLabel::clicked, this, &frmPX_XScale::lblSelectEDate_Click);
    connect(btnOK, &QPushButton::clicked, this, &frmPX_XScale::btnOK_Click);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    Form_Load();
}

void frmPX_XScale::Form_Load() {
    lblLoadSDate->setText(store_.gFirstDateTime);
    lblLoadEDate->setText(store_.gLastDateTime);
    // A stored range text is split into a date (the first 10 characters) and a time (the last 8).
    // The end is read whenever the start is non-empty.
    if (!store_.gRangeStart.isEmpty()) {
        lblSelectSDate->setText(store_.gRangeStart.left(10));
        txtSelectSTime->setText(store_.gRangeStart.right(8));
        lblSelectEDate->setText(store_.gRangeEnd.left(10));
        txtSelectETime->setText(store_.gRangeEnd.right(8));
    }
    const QString firstDay = store_.gFirstDateTime.left(10);
    // When the first and last records share a date there is nothing to choose. Both dates are
    // forced to that day, over any stored range dates, and openCalendar returns at once.
    if (firstDay == store_.gLastDateTime.left(10)) {
        mSingleDay = true;
        for (ClickableLabel* label : {lblSelectSDate, lblSelectEDate}) {
            label->setText(firstDay);
            label->setStyleSheet(kFixed);
            label->setCursor(Qt::ArrowCursor);
        }
    }
}

void frmPX_XScale::btnOK_Click() {
    // Checks run start before end and stop at the first failure. Only the time boxes take focus,
    // since the dates change only through the calendar.
    if (lblSelectSDate->text().isEmpty()) {
        warn(QStringLiteral("Select Start Date."));
        return;
    }
    // Only the length is checked here: any eight digits and colons pass, and their meaning is
    // judged by ParseDateTime below.
    if (txtSelectSTime->text().size() < 8) {
        warn(QStringLiteral("Input Start Time."));
        txtSelectSTime->setFocus();
        return;
    }
    if (lblSelectEDate->text().isEmpty()) {
        warn(QStringLiteral("Select End Date."));
        return;
    }
    if (txtSelectETime->text().size() < 8) {
        warn(QStringLiteral("Input End Time."));
        txtSelectETime->setFocus();
        return;
    }
    const QString start = lblSelectSDate->text() + u' ' + txtSelectSTime->text();
    const QString end = lblSelectEDate->text() + u' ' + txtSelectETime->text();
    // A text that is no date-time lies outside the file by any measure.
    const auto startSeconds = ParseDateTime(start);
    const auto first = ParseDateTime(store_.gFirstDateTime);
    // A start earlier than the file's first date-time is refused. If the first date-time does not
    // parse, only the start's own parse decides.
    if (!startSeconds || (first && *first > *startSeconds)) {
        warn(QStringLiteral("Range Over(Start Date/Time)"));
        return;
    }
    const auto endSeconds = ParseDateTime(end);
    const auto last = ParseDateTime(store_.gLastDateTime);
    // The end is checked the same way against the file's last date-time.
    if (!endSeconds || (last && *last < *endSeconds)) {
        warn(QStringLiteral("Range Over(End Date/Time)"));
        return;
    }
    // The store is written only after both checks pass, so a refused range leaves the previous one
    // in place.
    store_.gRangeStart = start;
    store_.gRangeEnd = end;
    emit rangeChosen();
    accept();
}

void frmPX_XScale::lblSelectSDate_Click() {
    openCalendar(0, lblSelectSDate);
}

void frmPX_XScale::lblSelectEDate_Click() {
    openCalendar(1, lblSelectEDate);
}

// The calendar is modal and lives in this stack frame. lblIndex tells it which label it serves,
// and the index that comes back with dateSelected routes the date: 0 to the start label, 1 to the
// end label.
void frmPX_XScale::openCalendar(int index, ClickableLabel* label) {
    if (mSingleDay)
        return;
    frmPX_SelectDate calendar(QDate::currentDate(), this);
    calendar.lblIndex->setText(QString::number(index));
    calendar.lblRecvDate->setText(label->text());
    connect(&calendar, &frmPX_SelectDate::dateSelected, this, [this](int which, const QString& date) {
        (which == 0 ? lblSelectSDate : lblSelectEDate)->setText(date);
    });
    desktop_.runModal(calendar);
}

void frmPX_XScale::warn(const QString& text) {
    desktop_.inform(this, QApplication::applicationName(), text);
}

} // namespace kq::viewer
