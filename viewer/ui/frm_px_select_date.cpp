/*
 * Shows a month as a wall calendar and returns the day that is clicked. A caller can fill the
 * hidden labels lblRecvDate and lblIndex after construction, because tmrRecv reads them only once
 * the event loop runs. The date to open on is taken as "yyyy-MM-dd", and the index chooses the
 * slot dateSelected is sent with. The year box, the month list and the year scroll bar all restart
 * the single-shot tmrRefresh, so the day boxes are moved and coloured once changes pause. Clicking
 * a day emits the date and accepts the dialog.
 */
#include "viewer/ui/frm_px_select_date.h"

#include "viewer/core/date_time_text.h"
#include "viewer/ui/clickable_label.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kq::viewer {

namespace {

// Neighbouring boxes overlap by one pixel so they share a border line: column c starts at x = 35 *
// c.
constexpr int kBoxWidth = 36;
constexpr int kBoxHeight = 26;
constexpr int kHeadHeight = 22;
// The bar rests in the middle of its range so that both arrows always produce a change.
// VScroll1_Change turns each move into a year step and sets the bar back to this value.
constexpr int kScrollRest = 5000;
const QColor kTodayColour(0xC0, 0xFF, 0xC0);

void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

} // namespace

frmPX_SelectDate::frmPX_SelectDate(QDate today, QWidget* parent)
    : QDialog(parent), txtYear(new QLineEdit), VScroll1(new QScrollBar(Qt::Vertical)),
      cmbMonth(new QComboBox), lblCurrDate(new QLabel), lblRecvDate(new QLabel(this)),
      lblIndex(new QLabel(this)), btnClose(new QPushButton(QStringLiteral("&Close"))), today_(today) {
    setWindowTitle(QStringLiteral("Date Select"));
    lblRecvDate->hide();
    lblIndex->hide();
    txtYear->setValidator(new QIntValidator(0, 9999, txtYear));
    txtYear->setMaximumWidth(60);
    VScroll1->setRange(0, 9999);
    VScroll1->setValue(kScrollRest);
    VScroll1->setFixedHeight(txtYear->sizeHint().height());

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Y")));
    top->addWidget(txtYear);
    top->addWidget(VScroll1);
    top->addSpacing(12);
    top->addWidget(new QLabel(QStringLiteral("M")));
    top->addWidget(cmbMonth);
    top->addStretch();

    // Day boxes sit at computed places below the weekday heads, like a wall calendar.
    auto* days = new QWidget;
    // The area is 35 * 7 + 1 = 246 pixels wide and 22 + 25 * 6 + 1 = 173 high. Six rows fit a
    // 31-day month that starts in the last column, since (6 + 30) / 7 = 5 is the last row.
    days->setFixedSize((kBoxWidth - 1) * 7 + 1, kHeadHeight + (kBoxHeight - 1) * 6 + 1);
    const char* heads[7] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    for (int c = 0; c < 7; ++c) {
        auto* head = new QLabel(QString::fromLatin1(heads[c]), days);
        head->setAlignment(Qt::AlignCenter);
        head->setGeometry((kBoxWidth - 1) * c, 0, kBoxWidth, kHeadHeight);
        dayHeads[std::size_t(c)] = head;
    }
    for (int i = 0; i < kDayBoxes; ++i) {
        auto* box = new ClickableLabel(days);
        box->setFrameShape(QFrame::Box);
        box->setAutoFillBackground(true);
        box->resize(kBoxWidth, kBoxHeight);
        auto* number = new ClickableLabel(QString::number(i + 1), box);
        number->setAlignment(Qt::AlignCenter);
        number->setGeometry(1, 1, kBoxWidth - 2, kBoxHeight - 2);
        picDay[std::size_t(i)] = box;
        lblDay[std::size_t(i)] = number;
        // The number label covers the box's inside, so both must forward clicks for the whole box
        // to respond.
        connect(box, &ClickableLabel::clicked, this, [this, i]() { picDay_Click(i); });
        connect(number, &ClickableLabel::clicked, this, [this, i]() { picDay_Click(i); });
    }

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Today")));
    bottom->addWidget(lblCurrDate);
    bottom->addStretch();
    bottom->addWidget(btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(top);
    layout->addWidget(days);
    layout->addLayout(bottom);

    for (int month = 1; month <= 12; ++month)
        cmbMonth->addItem(QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
    lblCurrDate->setText(today_.toString(QStringLiteral("yyyy-MM-dd")));

    // Both timers are single-shot, so each restart within 50 ms pushes the work back and a quick
    // series of changes leads to a single redraw.
    for (QTimer* timer : {&tmrRecv, &tmrRefresh}) {
        timer->setSingleShot(true);
        timer->setInterval(50);
    }
    connect(&tmrRecv, &QTimer::timeout, this, &frmPX_SelectDate::tmrRecv_Timer);
    connect(&tmrRefresh, &QTimer::timeout, this, &frmPX_SelectDate::tmrRefresh_Timer);
    connect(txtYear, &QLineEdit::textChanged, &tmrRefresh, qOverload<>(&QTimer::start));
    connect(cmbMonth, &QComboBox::activated, &tmrRefresh, qOverload<>(&QTimer::start));
    connect(VScroll1, &QScrollBar::valueChanged, this, &frmPX_SelectDate::VScroll1_Change);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    tmrRecv.start();
}

void frmPX_SelectDate::tmrRecv_Timer() {
    tmrRecv.stop();
    const QString date = lblRecvDate->text();
    if (!date.isEmpty()) {
        txtYear->setText(date.left(4));
        // The month is read from characters 5 to 6 of the passed text. A month that is not in the
        // list leaves no item chosen.
        cmbMonth->setCurrentIndex(cmbMonth->findText(date.mid(5, 2)));
    }
    tmrRefresh.start();
}

void frmPX_SelectDate::tmrRefresh_Timer() {
    tmrRefresh.stop();
    // An empty year shows today's month. Blocking the signals keeps this setText from restarting
    // tmrRefresh.
    if (txtYear->text().isEmpty()) {
        const QSignalBlocker block(txtYear);
        txtYear->setText(QString::number(today_.year()));
        cmbMonth->setCurrentIndex(today_.month() - 1);
    }
    const int year = txtYear->text().toInt();
    const int month = cmbMonth->currentText().toInt();
    const int days = DaysInMonth(year, month);
    // offset is the column of day 1. For example, with offset 3, day 5 (i = 4) lands in column 0
    // of row 1.
    const int offset = days > 0 ? DayOfWeek(year, month, 1) : 0;
    for (int i = 0; i < kDayBoxes; ++i) {
        const int column = (offset + i) % 7;
        const int row = (offset + i) / 7;
        ClickableLabel* box = picDay[std::size_t(i)];
        box->move((kBoxWidth - 1) * column, kHeadHeight + (kBoxHeight - 1) * row);
        QColor number = palette().color(QPalette::ButtonText);
        // Column 0 is under "SUN" and column 6 under "SAT", so the numbers of those days are
        // coloured red and blue.
        if (column == 0)
            number = Qt::red;
        else if (column == 6)
            number = Qt::blue;
        SetColour(lblDay[std::size_t(i)], QPalette::WindowText, number);
        const bool today = year == today_.year() && month == today_.month() && i + 1 == today_.day();
        SetColour(box, QPalette::Window, today ? kTodayColour : palette().color(QPalette::Base));
        // Boxes past the month's length are hidden. When DaysInMonth gives 0 or less, every box is
        // hidden.
        box->setVisible(i < days);
    }
}

void frmPX_SelectDate::VScroll1_Change(int value) {
    if (value == kScrollRest)
        return;
    // The up arrow lowers the value, and adds a year.
    txtYear->setText(QString::number(txtYear->text().toInt() - (value - kScrollRest)));
    // Without the block, setting the bar back to its rest value would call this handler again.
    const QSignalBlocker block(VScroll1);
    VScroll1->setValue(kScrollRest);
    tmrRefresh.start();
}

void frmPX_SelectDate::picDay_Click(int index) {
    ReturnSelectedDate(index + 1);
    accept();
}

void frmPX_SelectDate::ReturnSelectedDate(int day) {
    // The year is used as typed, while the month and day are padded to two digits.
    const QString date = QStringLiteral("%1-%2-%3")
                             .arg(txtYear->text())
                             .arg(cmbMonth->currentText().toInt(), 2, 10, QLatin1Char('0'))
                             .arg(day, 2, 10, QLatin1Char('0'));
    const QString index = lblIndex->text();
    // Only the index texts "0" and "1" emit dateSelected. Any other value emits nothing, though
    // picDay_Click still accepts the dialog.
    if (index == QLatin1String("0"))
        emit dateSelected(0, date);
    else if (index == QLatin1String("1"))
        emit dateSelected(1, date);
}

} // namespace kq::viewer
