#pragma once

#include "monitor/core/recording/tick_schedule.h"
#include "monitor/core/settings/graph_max_x_file.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kq {

class TrendChart;

// The trend chart of the selected meter with its controls: Start Graph / Stop, 3D, Scroll Bar and the
// sampling interval. The display timer drives it through tick().
class TrendPanel : public QWidget {
    Q_OBJECT
public:
    explicit TrendPanel(QWidget* parent = nullptr);

    // Takes the point limit from GrpMaxX.CFG in `cfgFolder` (LoadGraphMaxXFile). Returns the notice
    // for the operator that names the file when it could not be used or written, or an empty text.
    QString LoadGraphMaxX(const QString& cfgFolder);
    // Going online and the choice of another meter: clears the chart; the next sample starts a new run.
    void startNewRun() { ResetTrendChart(); }
    // Decimals of the selected meter, for the Y axis labels.
    void setDecimals(int decimals);
    // Port Open and going online: sampling off, the button back to "&Start Graph".
    void stopSampling();

    // The trend step of one display-timer tick: samples while running, when the selected meter's own
    // status reads "OK" (stsOk) and the interval has elapsed. No PV (a burn-out) leaves a gap in the
    // PV line.
    void tick(const QDateTime& now, bool stsOk, std::optional<double> pv, double sv);
    bool running() const { return mGraphRunning; }

    int graphMaxX() const { return mGraphMaxX; }
    int graphPoints() const { return mGraphPoints; }
    QStringList trendTimes() const;
    QVector<double> trendSV() const;
    QVector<double> trendPV() const;

    // The controls, as the window and its tests reach them.
    QPushButton* btnStart;
    QCheckBox* chb3D;
    QCheckBox* chbScroll;
    QLineEdit* txtGrpInterval;
    TrendChart* Chart1;

private:
    void btnStart_Click();
    void chb3D_Click();
    void chbScroll_Click();
    void txtGrpInterval_Change();
    void ResetTrendChart();
    void AddTrendPoint(const QDateTime& now, std::optional<double> pv, double sv);
    qint64 sampleIntervalMs() const;

    int mGraphMaxX = kMinGraphMaxX;
    bool mGraphRunning = false;
    int mGraphPoints = 0;
    int gDecimals = 0;
    TickSchedule mLastSampleTime;
};

} // namespace kq
