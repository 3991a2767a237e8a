/*
 * Tests how the trend panel reads its sample limit from GrpMaxX.CFG, which display-timer ticks it
 * turns into samples, and how its chart scales and labels them. TrendFixture drives the panel
 * through TrendPanel::tick, passing the fixture clock's time, a status flag, an optional PV and an
 * SV, then moving the clock on, so every sample time is exact. The fixture presses Start in its
 * constructor, so each test begins with sampling running; the interval box, the status flag and
 * Stop/Start then decide which ticks become samples. Chart checks read the QCustomPlot axes and
 * graph behind Chart1.
 */
#include "common/clock.h"
#include "monitor/main/trend_chart.h"
#include "monitor/main/trend_panel.h"
#include "tests/support/axis_labels.h"
#include "tests/support/permissions_hold.h"
#include "tests/support/special_files.h"
#include "tests/support/test_bytes.h"

#include <QtTest>
#include <qcustomplot.h>

#include <cmath>

using kq::TrendPanel;

// A trend panel sampling every second, started, with a clock at 10:00:00.
struct TrendFixture {
    TrendPanel panel;
    // The panel never reads this clock itself; each tick() hands it clock.now(), so sample times
    // follow only advanceMs.
    kq::ManualClock clock{QDateTime(QDate(2013, 11, 28), QTime(10, 0, 0))};

    // Clicking btnStart puts the panel in its running state; tests that want it stopped click the
    // button again.
    TrendFixture() { button()->click(); }

    QPushButton* button() { return panel.btnStart; }
    QLineEdit* interval() { return panel.txtGrpInterval; }

    // One display-timer tick, then the clock moves on by `stepMs`.
    void tick(bool stsOk = true, std::optional<double> pv = 248.7, double sv = 250.0, int stepMs = 500) {
        // With the default 500 ms step, two ticks make one second, so 2 * seconds + 1 ticks cover
        // times 0 to `seconds` inclusive.
        panel.tick(clock.now(), stsOk, pv, sv);
        clock.advanceMs(stepMs);
    }
    // `count` samples one second apart; PV counts the samples of the fixture from 0.
    void samples(int count) {
        // Each sample is 1000 ms after the last, so sample k is stamped k seconds after 10:00:00
        // with PV k; for example, the 121st sample is 10:02:00 with PV 120.
        for (int i = 0; i < count; ++i)
            tick(true, taken++, 250, 1000);
    }
    // Kept across calls, so PV keeps rising over several samples() calls in one test.
    int taken = 0;
};

class TestTrend : public QObject {
    Q_OBJECT
private slots:
    void graphMaxXFromFile_data();
    void graphMaxXFromFile();
    void graphMaxXInPlaceOfALinkIsReported_data();
    void graphMaxXInPlaceOfALinkIsReported();
    void unwritableCfgFolderStillGives120();
    void graphMaxXIsHeldToADayOfSamples();
    void sample121DropsTheFirst();
    void xLabelsOnlyOnTicksThatFit();
    void intervalClamp_data();
    void intervalClamp();
    void samplesAtTheInterval_data();
    void samplesAtTheInterval();
    void noPvLeavesAGap();
    void samplingGatedOnStatus();
    void startStopStartRestartsEmpty();
    void stopSamplingForPortOpen();
    void startStopFollowsTheRunNotTheCaption();
    void yAxisShowsTheValuesWithTheDecimals();
    void yLabelsNameTheValuesAtTheirTicks_data();
    void yLabelsNameTheValuesAtTheirTicks();
    void anyYRangeKeepsTwoLabels_data();
    void anyYRangeKeepsTwoLabels();
    void threeDAndScrollBar();
};

// The panel takes its limit from the file (LoadGraphMaxXFile) and the chart keeps that many samples;
// a file that cannot be used is named and left as it is.
void TestTrend::graphMaxXFromFile_data() {
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QByteArray>("fileAfter");
    QTest::addColumn<QString>("reason"); // empty: no notice
    // A limit below 120 is raised to 120 in the panel, but the file keeps the number it had.
    QTest::newRow("50 is raised to 120") << true << QByteArray("50\r\n") << 120 << QByteArray("50\r\n") << "";
    QTest::newRow("300") << true << QByteArray("300\r\n") << 300 << QByteArray("300\r\n") << "";
    // Only the leading number counts; trailing text and a bare LF line end are accepted and left
    // in the file.
    QTest::newRow("leading number, LF only")
        << true << QByteArray("150 points\n") << 150 << QByteArray("150 points\n") << "";
    // Only a missing file or one of zero bytes is written anew, with 120 and CRLF; each row with
    // bytes that cannot be used keeps its bytes.
    QTest::newRow("missing: written") << false << QByteArray() << 120 << QByteArray("120\r\n") << "";
    QTest::newRow("no bytes: written") << true << QByteArray("") << 120 << QByteArray("120\r\n") << "";
    QTest::newRow("only a UTF-8 mark: kept")
        << true << QByteArray("\xEF\xBB\xBF") << 120 << QByteArray("\xEF\xBB\xBF") << "empty";
    QTest::newRow("empty first line: kept")
        << true << QByteArray("\r\n300\r\n") << 120 << QByteArray("\r\n300\r\n")
        << "line 1 does not start with a number";
    // The length argument keeps the embedded NUL, which the C-string constructor would stop at.
    QTest::newRow("garbled: kept") << true << QByteArray("300\0\r\n", 6) << 120 << QByteArray("300\0\r\n", 6)
                                   << "line 1 is not text";
}

void TestTrend::graphMaxXFromFile() {
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(int, limit);
    QFETCH(QByteArray, fileAfter);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString cfg = dir.filePath("CFG");
    if (exists) {
        QVERIFY(QDir().mkpath(cfg));
        QVERIFY(WriteFileBytes(cfg + "/GrpMaxX.CFG", content));
    }
    TrendFixture f;
    // An empty reason expects a null QString, meaning there is no notice for the window.
    QCOMPARE(f.panel.LoadGraphMaxX(cfg), reason.isEmpty() ? QString()
                                                          : "GrpMaxX.CFG could not be used (" + reason +
                                                                "); the trend keeps 120 samples.");
    QCOMPARE(f.panel.graphMaxX(), limit);
    QCOMPARE(ReadFileBytes(cfg + "/GrpMaxX.CFG"), fileAfter);

    // One sample past the limit pushes out the 10:00:00 sample; for example, limit 300 takes 301
    // samples and holds 300, starting at 10:00:01.
    f.samples(limit + 1);
    QCOMPARE(f.panel.trendTimes().size(), limit);
    QCOMPARE(f.panel.trendTimes().first(), "10:00:01");
}

// A link or a special file in GrpMaxX.CFG's place is named with what stands there and left alone; the
// limit is 120 all the same.
void TestTrend::graphMaxXInPlaceOfALinkIsReported_data() {
    QTest::addColumn<Placed>("placed");
    QTest::addColumn<QString>("reason");
    // Each row names the kind of entry found at the file's path; only a link to an ordinary file
    // is read, and it fails on its content instead.
    QTest::newRow("link to a device") << Placed::DeviceLink << "the path is a device, not a regular file";
    QTest::newRow("link to a file with no number")
        << Placed::OutsideLink << "line 1 does not start with a number";
    QTest::newRow("FIFO") << Placed::Fifo << "the path is a FIFO, not a regular file";
    QTest::newRow("folder") << Placed::Folder << "the path is a folder, not a regular file";
}

void TestTrend::graphMaxXInPlaceOfALinkIsReported() {
    QFETCH(Placed, placed);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("CFG") && QDir(dir.path()).mkdir("aside"));
    QVERIFY(PlaceAt(placed, dir.filePath("CFG/GrpMaxX.CFG"), dir.filePath("aside")));
    if (placed == Placed::OutsideLink)
        QVERIFY(WriteFileBytes(dir.filePath("aside/outside.txt"), "\r\n"));
    // A snapshot of the whole tree before loading; comparing it afterwards shows that nothing was
    // created, removed or rewritten.
    const QStringList before = TreeState(dir.path());
    TrendPanel panel;
    QCOMPARE(panel.LoadGraphMaxX(dir.filePath("CFG")),
             "GrpMaxX.CFG could not be used (" + reason + "); the trend keeps 120 samples.");
    QCOMPARE(panel.graphMaxX(), 120);
    QCOMPARE(TreeState(dir.path()), before);
}

// Where the CFG folder cannot be made, the limit is 120 all the same and the window is told.
void TestTrend::unwritableCfgFolderStillGives120() {
    QTemporaryDir dir;
    QVERIFY(QDir().mkdir(dir.filePath("program")));
    // Owner read and execute only, so no CFG folder can be created inside program.
    QVERIFY(QFile::setPermissions(dir.filePath("program"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    TrendPanel panel;
    QString notice;
    {
        const PermissionsHold hold;
        // The test needs the hold to be active before it takes the notice.
        QVERIFY(hold.active());
        notice = panel.LoadGraphMaxX(dir.filePath("program/CFG"));
    }
    // Write permission is restored so QTemporaryDir can remove the tree afterwards.
    QVERIFY(QFile::setPermissions(dir.filePath("program"),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QCOMPARE(notice, "GrpMaxX.CFG could not be written (folder \"" + dir.filePath("program/CFG") +
                         "\" could not be created); nothing was changed.");
    QCOMPARE(panel.graphMaxX(), 120);
    // A failed load leaves no half-made folder behind.
    QVERIFY(!QFileInfo::exists(dir.filePath("program/CFG")));
}

// A limit the chart could not hold is held to a day of samples at one a second, and named.
void TestTrend::graphMaxXIsHeldToADayOfSamples() {
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath("CFG")));
    // The largest int is far above 86400 = 24 * 60 * 60, one sample a second for a day, so the
    // limit stops at that cap.
    QVERIFY(WriteFileBytes(dir.filePath("CFG/GrpMaxX.CFG"), "2147483647\r\n"));
    TrendPanel panel;
    QCOMPARE(panel.LoadGraphMaxX(dir.filePath("CFG")),
             "GrpMaxX.CFG could not be used (line 1 asks for more than 86400 samples); the trend keeps 86400 "
             "samples.");
    QCOMPARE(panel.graphMaxX(), 86400);
    // The limit is capped in the panel only; the file keeps the number it asked for.
    QCOMPARE(ReadFileBytes(dir.filePath("CFG/GrpMaxX.CFG")), QByteArray("2147483647\r\n"));
}

void TestTrend::sample121DropsTheFirst() {
    TrendFixture f;
    // Samples 0 to 119 are stamped 10:00:00 to 10:01:59; the 121st, at 10:02:00, drops the first,
    // so times start at 10:00:01 and PV runs from 1 to 120.
    f.samples(120);
    QCOMPARE(f.panel.trendTimes().size(), 120);
    QCOMPARE(f.panel.trendTimes().first(), "10:00:00");
    f.samples(1);
    const QStringList times = f.panel.trendTimes();
    QCOMPARE(times.size(), 120);
    QCOMPARE(times.first(), "10:00:01");
    QCOMPARE(times.last(), "10:02:00");
    const QVector<double> pv = f.panel.trendPV();
    QCOMPARE(pv.size(), 120);
    QCOMPARE(pv.first(), 1.0);
    QCOMPARE(pv.last(), 120.0);
    QCOMPARE(f.panel.trendSV().size(), 120);
    // Oldest at the left: the X range spans exactly the held samples.
    QCPAxis* x = f.panel.Chart1->plot()->xAxis;
    // An X span of 120 equals the number of held samples, so no empty room is left at either end.
    QCOMPARE(x->range().size(), 120.0);
    QCOMPARE(f.panel.Chart1->plot()->graph(0)->data()->size(), 120);
}

void TestTrend::xLabelsOnlyOnTicksThatFit() {
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath("CFG")));
    // A limit of 5000 holds all 3600 samples, an hour at one a second, so none are dropped.
    QVERIFY(WriteFileBytes(dir.filePath("CFG/GrpMaxX.CFG"), "5000\r\n"));
    TrendFixture f;
    f.panel.LoadGraphMaxX(dir.filePath("CFG"));
    f.samples(3600);
    QCPAxis* x = f.panel.Chart1->plot()->xAxis;
    QVector<double> ticks;
    QVector<QString> labels;
    // Asks the axis ticker for the ticks and labels it would draw over the current range, in the C
    // locale.
    x->ticker()->generate(x->range(), QLocale::c(), 'g', 0, ticks, nullptr, &labels);
    // About an hour of samples must give between 3 and 12 labels, not one per sample.
    QVERIFY2(labels.size() >= 3 && labels.size() <= 12, qPrintable(QString::number(labels.size())));
    QCOMPARE(labels.size(), ticks.size());
    // Each label is the time of the sample at its tick: sample k was taken k seconds after 10:00:00.
    for (int i = 0; i < ticks.size(); ++i) {
        // Ticks fall only on whole sample indices, so each label can name a real sample.
        QCOMPARE(ticks[i], std::round(ticks[i]));
        // A tick outside 0 to 3599 has no sample and must carry an empty label; for example, tick
        // 60 must read 10:01:00.
        const QString expected = ticks[i] < 0 || ticks[i] > 3599
                                     ? QString()
                                     : QTime(10, 0).addSecs(int(ticks[i])).toString("HH:mm:ss");
        QCOMPARE(labels[i], expected);
    }
    // At least the leftmost tick must lie on a sample.
    QVERIFY(!labels.first().isEmpty());
}

void TestTrend::intervalClamp_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Typed text is held to 1 to 60: 0, negatives, text that is not a number and an emptied box
    // all show 1, and 75 shows 60.
    QTest::newRow("0") << "0"
                       << "1";
    QTest::newRow("75") << "75"
                        << "60";
    QTest::newRow("60 stays") << "60"
                              << "60";
    QTest::newRow("1 stays") << "1"
                             << "1";
    QTest::newRow("negative") << "-3"
                              << "1";
    QTest::newRow("no number") << "abc"
                               << "1";
    QTest::newRow("emptied") << ""
                             << "1";
}

void TestTrend::intervalClamp() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TrendFixture f;
    f.interval()->setText(typed);
    // The text is read right after setText, so clamping happens on a programmatic change, not only
    // at the end of editing.
    QCOMPARE(f.interval()->text(), shown);
}

void TestTrend::samplesAtTheInterval_data() {
    QTest::addColumn<QString>("interval");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QStringList>("times");
    // The first sample comes at once, then one per interval; for example, 5 s over 12 s gives
    // samples at 0, 5 and 10 s.
    QTest::newRow("1 s") << "1" << 3 << QStringList{"10:00:00", "10:00:01", "10:00:02", "10:00:03"};
    QTest::newRow("5 s") << "5" << 12 << QStringList{"10:00:00", "10:00:05", "10:00:10"};
    // 75 is clamped to 60, so 150 s gives samples at 0, 60 and 120 s.
    QTest::newRow("75 is 60 s") << "75" << 150 << QStringList{"10:00:00", "10:01:00", "10:02:00"};
    QTest::newRow("empty box reads 1 s") << "" << 2 << QStringList{"10:00:00", "10:00:01", "10:00:02"};
}

void TestTrend::samplesAtTheInterval() {
    QFETCH(QString, interval);
    QFETCH(int, seconds);
    QFETCH(QStringList, times);
    TrendFixture f;
    f.interval()->setText(interval);
    for (int i = 0; i <= 2 * seconds; ++i)
        f.tick();
    QCOMPARE(f.panel.trendTimes(), times);
}

// A burn-out is no temperature: its line breaks there rather than dropping to 0.
void TestTrend::noPvLeavesAGap() {
    TrendFixture f;
    f.tick(true, 248.7, 250.0, 1000);
    // A missing PV is stored as NaN, so the line breaks there; SV is still recorded for that
    // sample.
    f.tick(true, std::nullopt, 250.0, 1000);
    f.tick(true, -1.5, 250.0, 1000);
    const QVector<double> pv = f.panel.trendPV();
    QCOMPARE(pv.size(), 3);
    QCOMPARE(pv[0], 248.7);
    QVERIFY(std::isnan(pv[1]));
    QCOMPARE(pv[2], -1.5);
    QCOMPARE(f.panel.trendSV(), QVector<double>({250.0, 250.0, 250.0}));
}

void TestTrend::samplingGatedOnStatus() {
    TrendFixture f;
    // With the status not OK, even the first tick after Start takes nothing.
    f.tick(false);
    QCOMPARE(f.panel.trendTimes(), QStringList());
    f.tick(true);
    // The failed ticks run from 10:00:01.0 to 10:00:03.5, and the return at 10:00:04.0 samples at
    // once. The next sample then waits a full second, to 10:00:05.0, with none for the missed
    // seconds.
    for (int i = 0; i < 6; ++i)
        f.tick(false);
    // Back to "OK" three seconds later: one sample at once, then the interval again, no catching up.
    for (int i = 0; i < 3; ++i)
        f.tick(true);
    QCOMPARE(f.panel.trendTimes(), QStringList({"10:00:00", "10:00:04", "10:00:05"}));
}

void TestTrend::startStopStartRestartsEmpty() {
    TrendFixture f;
    f.interval()->setText("5");
    QCOMPARE(f.button()->text(), "S&top");
    QVERIFY(f.panel.running());
    // Ticks at 0.0, 0.5, 1.0 and 1.5 s with a 5 s interval take only the 10:00:00 sample; Stop
    // then comes at 10:00:02.0.
    for (int i = 0; i < 4; ++i)
        f.tick();
    f.button()->click();
    QCOMPARE(f.button()->text(), "Start &Graph");
    QVERIFY(!f.panel.running());
    f.tick();
    f.tick();
    // Stop freezes the chart.
    QCOMPARE(f.panel.trendTimes(), QStringList({"10:00:00"}));

    // Start again three seconds into a five-second interval: empty, and the first sample comes at once.
    f.button()->click();
    QCOMPARE(f.panel.trendTimes(), QStringList());
    QCOMPARE(f.panel.Chart1->plot()->graph(0)->data()->size(), 0);
    // At 10:00:03.0, only 3 s after the last sample, a new sample is taken at once because the
    // interval restarts with the run; the tick at 3.5 takes nothing.
    f.tick();
    f.tick();
    QCOMPARE(f.panel.trendTimes(), QStringList({"10:00:03"}));
}

void TestTrend::stopSamplingForPortOpen() {
    TrendFixture f;
    f.samples(2);
    // stopSampling() ends the run as the button does, with running() false and the start caption
    // back, and leaves no graph points.
    f.panel.stopSampling();
    QVERIFY(!f.panel.running());
    QCOMPARE(f.button()->text(), "Start &Graph");
    QCOMPARE(f.panel.graphPoints(), 0);
    f.samples(2);
    QCOMPARE(f.panel.trendTimes().size(), 2);
}

// Some desktops put accelerator marks of their own into button captions.
void TestTrend::startStopFollowsTheRunNotTheCaption() {
    TrendFixture f;
    // The click toggles by the running state, not by matching the caption text, so an altered
    // caption still stops the run.
    f.button()->setText("&Stop");
    f.button()->click();
    QVERIFY(!f.panel.running());
    f.button()->setText("&Start Graph");
    f.button()->click();
    QVERIFY(f.panel.running());
    // Starting writes the panel's own caption back, replacing the altered one.
    QCOMPARE(f.button()->text(), "S&top");
}

void TestTrend::yAxisShowsTheValuesWithTheDecimals() {
    TrendFixture f;
    // Two decimals set the Y axis to fixed format with precision 2.
    f.panel.setDecimals(2);
    f.tick(true, -1.5, 2.25, 1000);
    f.tick(true, std::nullopt, 2.25, 1000);
    f.tick(true, 0.75, 2.25, 1000);
    QCPAxis* y = f.panel.Chart1->plot()->yAxis;
    QCOMPARE(y->numberPrecision(), 2);
    QCOMPARE(y->numberFormat(), "f");
    // The range must cover PV -1.5 and SV 2.25 with some margin, skipping the NaN from the missing
    // PV. The second check keeps that margin under 1.5 below and 1.75 above.
    QVERIFY2(y->range().lower < -1.5 && y->range().upper > 2.25,
             qPrintable(QString("%1 .. %2").arg(y->range().lower).arg(y->range().upper)));
    QVERIFY(y->range().lower > -3 && y->range().upper < 4);
}

void TestTrend::yLabelsNameTheValuesAtTheirTicks_data() {
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("pv");
    QTest::addColumn<double>("sv");
    QTest::addColumn<QStringList>("labels");
    // Each row lists the labels expected on the Y axis for one PV and SV pair, each written with
    // `decimals` places.
    QTest::newRow("PV 1.3 below SV") << 1 << 248.7 << 250.0 << QStringList{"249.0", "249.5", "250.0"};
    QTest::newRow("PV within 0.1 of SV") << 1 << 249.9 << 250.0 << QStringList{"249.9", "250.0"};
    QTest::newRow("whole degrees, PV 1 below SV") << 0 << 249.0 << 250.0 << QStringList{"249", "250"};
}

void TestTrend::yLabelsNameTheValuesAtTheirTicks() {
    QFETCH(int, decimals);
    QFETCH(double, pv);
    QFETCH(double, sv);
    QFETCH(QStringList, labels);
    TrendFixture f;
    f.panel.setDecimals(decimals);
    f.tick(true, pv, sv, 1000);
    QCustomPlot* plot = f.panel.Chart1->plot();
    // Replots so the axis ticks are laid out for the current range before their labels are
    // compared.
    plot->replot();
    QCPAxis* y = plot->yAxis;
    kq::test::CompareAxisLabels(*y, decimals, labels);
}

void TestTrend::anyYRangeKeepsTwoLabels_data() {
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<double>("shownLow");
    QTest::addColumn<double>("shownHigh");
    QTest::addColumn<QStringList>("labels");
    // A range narrower than one step of the last shown decimal is widened outward to whole steps.
    // For example, 249.93 to 249.97 at one decimal becomes 249.9 to 250.0, and 249.2 to 249.4 at
    // no decimals becomes 249 to 250, each with two labels.
    QTest::newRow("within a tenth") << 1 << 249.93 << 249.97 << 249.9 << 250.0
                                    << QStringList{"249.9", "250.0"};
    QTest::newRow("within a degree") << 0 << 249.2 << 249.4 << 249.0 << 250.0 << QStringList{"249", "250"};
}

// A range given to the Y axis from outside the chart's own scaling, as a zoom would give it.
void TestTrend::anyYRangeKeepsTwoLabels() {
    QFETCH(int, decimals);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(double, shownLow);
    QFETCH(double, shownHigh);
    QFETCH(QStringList, labels);
    TrendFixture f;
    f.panel.setDecimals(decimals);
    f.tick(true, 249.9, 250.0, 1000);
    QCustomPlot* plot = f.panel.Chart1->plot();
    plot->yAxis->setRange(low, high);
    // The chart's correction of a range set from outside must be in place by the time the replot
    // has run.
    plot->replot();
    QCOMPARE(plot->yAxis->range().lower, shownLow);
    QCOMPARE(plot->yAxis->range().upper, shownHigh);
    kq::test::CompareAxisLabels(*plot->yAxis, decimals, labels);
}

void TestTrend::threeDAndScrollBar() {
    TrendFixture f;
    kq::TrendChart* chart = f.panel.Chart1;
    QCheckBox* chb3D = f.panel.chb3D;
    QCheckBox* chbScroll = f.panel.chbScroll;
    QVERIFY(!chart->is3D());
    chb3D->click();
    QVERIFY(chart->is3D());
    chb3D->click();
    QVERIFY(!chart->is3D());

    // 100 samples are shown in one view with no scroll bar, so the X span equals the sample count.
    f.samples(100);
    QVERIFY(!chart->scrollBarShown());
    QCOMPARE(chart->plot()->xAxis->range().size(), 100.0);
    chbScroll->click();
    QVERIFY(chart->scrollBarShown());
    // A page of the newest samples, and the bar pans back to the oldest.
    const QCPRange page = chart->plot()->xAxis->range();
    // With scrolling on, the view narrows to the newest kScrollPagePoints samples.
    QCOMPARE(page.size(), double(kq::TrendChart::kScrollPagePoints));
    chart->scrollBar()->setValue(0);
    // Value 0 moves the page left by the samples beyond one page; with a page of P points, the
    // lower bound drops by 100 - P.
    QCOMPARE(chart->plot()->xAxis->range().lower, page.lower - (100 - kq::TrendChart::kScrollPagePoints));
    chbScroll->click();
    QVERIFY(!chart->scrollBarShown());
    // Turning scrolling off restores the full view of all 100 samples.
    QCOMPARE(chart->plot()->xAxis->range().size(), 100.0);
}

QTEST_MAIN(TestTrend)
#include "tst_trend.moc"
