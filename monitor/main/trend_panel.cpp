/*
 * Wraps a TrendChart with its Start/Stop button, 3D and Scroll Bar check boxes and an interval
 * field, and decides which display-timer ticks become chart samples. The owner calls tick() on
 * every display-timer tick. A tick samples only while mGraphRunning is set, the meter's status is
 * OK and mLastSampleTime reports that the interval from txtGrpInterval has elapsed. The first
 * sample of a run, found by mGraphPoints being 0, clears the chart before it is added, so each run
 * starts from an empty frame. LoadGraphMaxX supplies the point limit and passes it on to the
 * chart, which drops its oldest samples itself.
 */
#include "monitor/main/trend_panel.h"

#include "common/numbers.h"
#include "monitor/core/settings/graph_max_x_file.h"
#include "monitor/main/trend_chart.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

namespace kq {

namespace {

// The interval is held to 1..60 seconds in two places: when it is read for sampling and when the
// field is edited.
constexpr double kMinInterval = 1;
constexpr double kMaxInterval = 60;

// Alt+S belongs to the Setting menu, so the button's mnemonics are G and T.
const QString kStartCaption = QStringLiteral("Start &Graph");
const QString kStopCaption = QStringLiteral("S&top");

} // namespace

TrendPanel::TrendPanel(QWidget* parent)
    : QWidget(parent), btnStart(new QPushButton(kStartCaption, this)),
      chb3D(new QCheckBox(QStringLiteral("3D"), this)),
      chbScroll(new QCheckBox(QStringLiteral("Scroll Bar"), this)),
      txtGrpInterval(new QLineEdit(QStringLiteral("1"), this)), Chart1(new TrendChart(this)) {
    btnStart->setObjectName(QStringLiteral("btnStart"));
    chb3D->setObjectName(QStringLiteral("chb3D"));
    chbScroll->setObjectName(QStringLiteral("chbScroll"));
    txtGrpInterval->setObjectName(QStringLiteral("txtGrpInterval"));
    txtGrpInterval->setMaximumWidth(48);
    txtGrpInterval->setAlignment(Qt::AlignRight);

    auto* controls = new QHBoxLayout;
    controls->addWidget(btnStart);
    controls->addWidget(chb3D);
    controls->addWidget(chbScroll);
    controls->addStretch(1);
    controls->addWidget(new QLabel(QStringLiteral("Interval"), this));
    controls->addWidget(txtGrpInterval);
    controls->addWidget(new QLabel(QStringLiteral("sec"), this));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(controls);
    layout->addWidget(Chart1, 1);

    connect(btnStart, &QPushButton::clicked, this, &TrendPanel::btnStart_Click);
    connect(chb3D, &QCheckBox::clicked, this, &TrendPanel::chb3D_Click);
    connect(chbScroll, &QCheckBox::clicked, this, &TrendPanel::chbScroll_Click);
    connect(txtGrpInterval, &QLineEdit::textChanged, this, &TrendPanel::txtGrpInterval_Change);
    // The chart takes the default limit kMinGraphMaxX here, until LoadGraphMaxX replaces it.
    Chart1->setMaxPoints(mGraphMaxX);
}

QString TrendPanel::LoadGraphMaxX(const QString& cfgFolder) {
    QString notice;
    mGraphMaxX = LoadGraphMaxXFile(cfgFolder, &notice);
    Chart1->setMaxPoints(mGraphMaxX);
    return notice;
}

void TrendPanel::ResetTrendChart() {
    mGraphPoints = 0;
    Chart1->clear(gDecimals);
}

void TrendPanel::setDecimals(int decimals) {
    gDecimals = decimals;
    Chart1->setDecimals(decimals);
}

void TrendPanel::stopSampling() {
    mGraphRunning = false;
    // Zeroing the count makes the first sample of the next run clear the chart.
    mGraphPoints = 0;
    btnStart->setText(kStartCaption);
    mLastSampleTime.restart();
}

void TrendPanel::tick(const QDateTime& now, bool stsOk, std::optional<double> pv, double sv) {
    if (!mGraphRunning) {
        mGraphPoints = 0;
        return;
    }
    if (!stsOk || !mLastSampleTime.due(now, sampleIntervalMs()))
        return;
    // Clearing on the first sample keeps a new run from continuing the points of the last one.
    if (mGraphPoints == 0)
        ResetTrendChart();
    ++mGraphPoints;
    AddTrendPoint(now, pv, sv);
}

void TrendPanel::AddTrendPoint(const QDateTime& now, std::optional<double> pv, double sv) {
    // A missing PV becomes NaN, which the chart draws as a gap in the PV line. The label is the
    // time of day to the second.
    Chart1->addSample(now.toString(QStringLiteral("HH:mm:ss")), sv,
                      pv.value_or(std::numeric_limits<double>::quiet_NaN()));
}

qint64 TrendPanel::sampleIntervalMs() const {
    // For example, "0.5" is raised to 1 s and gives 1000 ms, "2.25" gives 2250 ms, and "90" is
    // held to 60 s, giving 60000 ms.
    const double seconds = qBound(kMinInterval, ReadNumber(txtGrpInterval->text()), kMaxInterval);
    return RoundHalfEven(seconds * 1000);
}

QStringList TrendPanel::trendTimes() const {
    return Chart1->times();
}

QVector<double> TrendPanel::trendSV() const {
    return Chart1->svValues();
}

QVector<double> TrendPanel::trendPV() const {
    return Chart1->pvValues();
}

void TrendPanel::btnStart_Click() {
    mGraphRunning = !mGraphRunning;
    btnStart->setText(mGraphRunning ? kStopCaption : kStartCaption);
    // Starting clears the chart and restarts the interval schedule. Stopping leaves the last run's
    // points on screen.
    if (mGraphRunning) {
        ResetTrendChart();
        mLastSampleTime.restart();
    }
}

void TrendPanel::chb3D_Click() {
    Chart1->set3D(chb3D->isChecked());
}

void TrendPanel::chbScroll_Click() {
    // The chart's own state is switched, as the check box and the chart start out alike.
    Chart1->setScrollBarShown(!Chart1->scrollBarShown());
}

// Out-of-range text is replaced at once. The replacement fires textChanged again, and that call
// finds "1" or "60" in range and stops.
void TrendPanel::txtGrpInterval_Change() {
    const double interval = ReadNumber(txtGrpInterval->text());
    if (interval < kMinInterval)
        txtGrpInterval->setText(QStringLiteral("1"));
    else if (interval > kMaxInterval)
        txtGrpInterval->setText(QStringLiteral("60"));
}

} // namespace kq
