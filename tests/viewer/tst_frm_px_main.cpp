/*
 * Drives the main window frmPX_Main through its menus, toolbar keys, timers and dialogs. A
 * FakeDesktop records file requests, messages, modal titles and shell calls, and answers modal
 * dialogs through handlers queued before each command. init gives each test a fresh temporary home
 * through KQ_HOME, and the helpers write settings files under its CFG folder and data files beside
 * it. open() sets the fake chosen path, runs the load command and then the load timer's handler
 * directly, so a file is loaded before the next line.
 */
#include "../common/fake_desktop.h"
#include "tests/support/label_checks.h"
#include "tests/support/permissions_hold.h"
#include "tests/support/screen_reader.h"
#include "tests/support/special_files.h"

#include "common/about_box.h"
#include "viewer/core/grid_file.h"
#include "viewer/core/viewer_settings.h"
#include "viewer/ui/data_chart.h"
#include "viewer/ui/frm_px_gheader.h"
#include "viewer/ui/frm_px_main.h"
#include "viewer/ui/frm_px_xscale.h"
#include "viewer/ui/frm_px_yresolve.h"
#include "viewer/ui/wrapping_toolbar.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>
#include <qcustomplot.h>

#include <utility>

using namespace kq::viewer;
using Axis = DataChart::Axis;

namespace {

// Three tab-separated records ending in CR LF. The second is 1:30:15 after the first and the third
// exactly two days after it, which gives the elapsed labels 1:30:15 and 48:00:00.
const QByteArray kThreeRecords = "2024-01-02\t08:30:15\t25.0\t26.5\t12.3\r\n"
                                 "2024-01-02\t10:00:30\t25\t27\t13\r\n"
                                 "2024-01-04\t08:30:15\t25\t28\t14\r\n";

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void startState();
    void settingsAppliedAtStart();
    void settingsGridClaimingAHugeSizeFallsBack();
    void unreadableSettingsAreNamedAndKept();
    void settingsNoticeKeepsItsFilesAndReasons_data();
    void settingsNoticeKeepsItsFilesAndReasons();
    void fileOpen();
    void recorderFileCharts();
    void unreadableFileIsReported();
    void labelFormats();
    void toolbarAndToggles();
    void screenReaderTogglesEachSwitch_data();
    void screenReaderTogglesEachSwitch();
    void everyToolbarButtonShows_data();
    void everyToolbarButtonShows();
    void pointerReadout();
    void hugeScalesAndValuesKeepThePlotArea_data();
    void hugeScalesAndValuesKeepThePlotArea();
    void largeSelectionDrawsFewPointsButReadsExactRecords();
    void printsToPdf();
    void help();
    void about_data();
    void about();
    void xRangeThroughTheDialog();

private:
    // Makes any missing folders under the temporary home, writes the bytes and returns the full
    // path.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = home_->filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
    // Puts each text into row 1 of a ScaleSettings grid from column 1 on and saves it as
    // CFG/HSM.CFG. As the tests use it, cells 1..4 hold the Y1 min and max and the Y2 min and max,
    // cell 5 the title, and cells 6..9 the print margins.
    void writeHsm(const QStringList& cells) {
        ScaleSettings hsm;
        for (int cell = 1; cell <= cells.size(); ++cell)
            hsm.grid.setText(1, cell, cells[cell - 1]);
        QDir().mkpath(home_->filePath(QStringLiteral("CFG")));
        QVERIFY(SaveGridFile(home_->filePath(QStringLiteral("CFG/HSM.CFG")), hsm.grid, GridSave::Full));
    }
    // Setting openPath makes the fake file dialog return that path. The timer handler is then
    // called directly instead of waiting for the timer.
    void open(frmPX_Main& window, const QString& path) {
        desktop_.openPath = path;
        window.mFileLoad_Click();
        window.tmrDataLoad_Timer();
    }

    // Replaced in init before each test; QTemporaryDir removes the old folder when it is
    // destroyed.
    std::unique_ptr<QTemporaryDir> home_;
    FakeDesktop desktop_;
};

// QtTest calls init before every test function, so no settings, files or recorded desktop calls
// carry over between tests.
void TestMainWindow::init() {
    home_ = std::make_unique<QTemporaryDir>();
    // Points the window's CFG and Help folders at the temporary home.
    qputenv("KQ_HOME", home_->path().toLocal8Bit());
    desktop_ = FakeDesktop();
}

void TestMainWindow::startState() {
    frmPX_Main window(desktop_);
    QCOMPARE(window.windowTitle(), QStringLiteral("KQ Graph Viewer ZJ1.0.0"));
    QVERIFY(window.mGraphTimeDT->isChecked() && !window.mGraphTimeT->isChecked() &&
            !window.mGraphTimeRT->isChecked());
    QVERIFY(window.mGraph3D->isChecked() && window.mGraphCluster->isChecked());
    QVERIFY(!window.mGraphZoom->isChecked() && !window.mGraphScrollBar->isChecked());
    QVERIFY(!window.mFileSaveText->isEnabled() && !window.mFileSaveExcel->isEnabled());
    QVERIFY(!window.toolbarButton("FT")->isEnabled() && !window.toolbarButton("FE")->isEnabled());
    QVERIFY(window.optThick[0]->isChecked());
    QCOMPARE(window.mFileLoad->shortcut(), QKeySequence(Qt::Key_F5));
    QCOMPARE(window.mGraphXScale->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));

    const QStringList buttons{"File Open",       "Save to Text",    "Save to Excel", "Save Graph",
                              "Display Enable",  "Line Color",      "Zoom",          "3D",
                              "Cluster(Z Axis)", "Scroll Bar",      "X Label Angle", "Y-axis Scale",
                              "X-axis Scale",    "Y1-axis Resolve", "Graph Title",   "Data List",
                              "Print Margin",    "Print",           "About",         "Help"};
    QStringList shown;
    // Only actions that carry a non-empty data key count as buttons, so separators drop out of the
    // list.
    for (QAction* action : window.findChild<WrappingToolBar*>(QStringLiteral("Toolbar1"))->actions()) {
        if (!action->data().toString().isEmpty())
            shown << action->iconText();
    }
    QCOMPARE(shown, buttons);

    QStringList graph;
    for (QAction* menu : window.menuBar()->actions()) {
        if (menu->text() == QLatin1String("&Graph")) {
            for (QAction* item : menu->menu()->actions())
                graph << item->text();
        }
    }
    QCOMPARE(graph, (QStringList{"&Enable", "Line &Color", "X Label Format", "&Zoom", "3&D",
                                 "Cluster(Z &Axis)", "&Scroll Bar", "X &Label Angle", "&Y-axis Scale",
                                 "&X-axis Scale", "Y1-axis &Resolve", "Graph &Title", "Data List"}));

    // No settings files: one decimal on Y1, horizontal labels, both Y axes 0 .. 100, an empty frame.
    QCOMPARE(window.Chart1->axisDecimals(Axis::Y1), 1);
    QCOMPARE(window.Chart1->axisDecimals(Axis::Y2), 1);
    QCOMPARE(window.Chart1->xLabelAngle(), 0);
    QCOMPARE(window.Chart1->axisMin(Axis::Y1), 0.0);
    QCOMPARE(window.Chart1->axisMax(Axis::Y1), 100.0);
    QCOMPARE(window.Chart1->axisMax(Axis::Y2), 100.0);
    QCOMPARE(window.Chart1->axisMax(Axis::X), 50.0);
    QCOMPARE(window.Chart1->axisTitle(Axis::Y1), QStringLiteral("PV / SV"));
    QCOMPARE(window.Chart1->axisTitle(Axis::Y2), QStringLiteral("MV"));
    QCOMPARE(window.Chart1->axisTitle(Axis::X), QStringLiteral("Date / Time"));
    QCOMPARE(window.Chart1->seriesLegend(2), QStringLiteral("MV"));
    QCOMPARE(window.Chart1->pointCount(), 50);
    // The chart is shown and redrawn before drawnPointCount is read.
    window.show();
    window.Chart1->redraw();
    QCOMPARE(window.Chart1->drawnPointCount(0), 50);
    QCOMPARE(window.statusPanel(1), QString());
    QCOMPARE(window.statusPanel(3), QStringLiteral("X"));
    QCOMPARE(window.statusPanel(5), QStringLiteral("Y1"));
    QCOMPARE(window.statusPanel(7), QStringLiteral("Y2"));
    // Missing settings files are a first start's: nothing to tell.
    QVERIFY(window.lblSettingsStatus->isHidden());
    // Starting up reads the settings but creates no CFG folder.
    QVERIFY(!QFileInfo::exists(home_->filePath(QStringLiteral("CFG"))));
}

void TestMainWindow::settingsAppliedAtStart() {
    // YDP.CFG sets Y1's decimals to 2; the leading blank is accepted.
    writeFile(QStringLiteral("CFG/YDP.CFG"), " 2\r\n");
    writeFile(QStringLiteral("CFG/XAngle.CFG"), "45\r\n");
    // Y1's min and max are both 50, and the window widens Y1 to 50..51, as checked below.
    writeHsm({"50", "50", "0", "10", "Furnace"});
    // As the checks show, GDisp's cell 2 holding 0 hides series 0, and GColor's cell 2 colours
    // series 1; series 2 has no colour in the file.
    writeFile(QStringLiteral("CFG/GDisp.CFG"),
              "KQ GRID 1\r\nSIZE\t1\t4\r\nCELL\t1\t1\t\t\t1\r\n"
              "CELL\t1\t2\t\t\t0\r\nCELL\t1\t3\t\t\t1\r\nCELL\t1\t4\t\t\t1\r\n");
    writeFile(QStringLiteral("CFG/GColor.CFG"), "KQ GRID 1\r\nSIZE\t1\t3\r\nCELL\t1\t2\t16744448\t0\t\r\n");
    frmPX_Main window(desktop_);
    QCOMPARE(window.Chart1->axisDecimals(Axis::Y1), 2);
    QCOMPARE(window.Chart1->axisDecimals(Axis::Y2), 1);
    QCOMPARE(window.Chart1->xLabelAngle(), 45);
    QCOMPARE(window.Chart1->axisMin(Axis::Y1), 50.0);
    QCOMPARE(window.Chart1->axisMax(Axis::Y1), 51.0);
    QCOMPARE(window.Chart1->axisMax(Axis::Y2), 10.0);
    QCOMPARE(window.Chart1->title(), QStringLiteral("Furnace"));
    QVERIFY(!window.Chart1->seriesVisible(0));
    QVERIFY(window.Chart1->seriesVisible(1));
    QCOMPARE(window.Chart1->seriesColour(1), QColor(0, 128, 255)); // 0x00FF8000: red in the lowest byte
    QCOMPARE(window.Chart1->seriesColour(2), QColor(0, 150, 0));   // no colour in the file: the chart's own

    // Stored scales stay after a load.
    open(window, writeFile(QStringLiteral("a.KQD"), kThreeRecords));
    QCOMPARE(window.Chart1->axisMin(Axis::Y1), 50.0);
    QCOMPARE(window.Chart1->axisMax(Axis::Y1), 51.0);
    QVERIFY(!window.Chart1->seriesVisible(0));
}

// Each of the three files claims a 50000 by 50000 grid. Each is refused and its built-ins are
// used, and the notice names the largest grid each accepts: 1 x 9 for HSM, 1 x 4 for GDisp and 1 x
// 3 for GColor.
void TestMainWindow::settingsGridClaimingAHugeSizeFallsBack() {
    const QByteArray huge = "KQ GRID 1\r\nSIZE\t50000\t50000\r\nCELL\t1\t1\t16711680\t0\t7\r\n";
    for (const char* name : {"CFG/HSM.CFG", "CFG/GDisp.CFG", "CFG/GColor.CFG"})
        writeFile(QLatin1String(name), huge);
    frmPX_Main window(desktop_);
    QCOMPARE(window.Chart1->axisMin(Axis::Y1), 0.0);
    QCOMPARE(window.Chart1->axisMax(Axis::Y1), 100.0);
    // The window's HSM grid stays at one empty row rather than taking the claimed size.
    QCOMPARE(window.sprdHSM.grid.maxRows(), 1);
    QCOMPARE(window.sprdHSM.grid.text(1, 1), QString());
    QVERIFY(window.Chart1->seriesVisible(0) && window.Chart1->seriesVisible(2));
    // Series 0 keeps its built-in red rather than the file's colour.
    QCOMPARE(window.Chart1->seriesColour(0), QColor(255, 0, 0));
    const QString size = "(line 2 is not the size of a grid of at most %1 x %2 cells)";
    QCOMPARE(window.lblSettingsStatus->text(),
             "HSM.CFG could not be used " + size.arg(1).arg(9) +
                 "; the built-in scales are in use, with no title and no print margins, and the file is not "
                 "written over. GDisp.CFG could not be used " +
                 size.arg(1).arg(4) +
                 "; every series is shown, and the file is not written over. GColor.CFG could not be used " +
                 size.arg(1).arg(3) +
                 "; the series show their built-in colours, and the file is not written over.");
}

// Unreadable settings files give the built-in settings of those files alone; the status bar names each
// with its reason, whole in its tooltip and for a screen reader, and the settings dialogs apply their
// changes but write none of those files over.
void TestMainWindow::unreadableSettingsAreNamedAndKept() {
    writeFile(QStringLiteral("CFG/XAngle.CFG"), "45\r\n");
    const QString ydp = writeFile(QStringLiteral("CFG/YDP.CFG"), " 2\r\n");
    writeHsm({"0", "500", "0", "50", "Furnace"});
    const QString hsm = home_->filePath(QStringLiteral("CFG/HSM.CFG"));
    QFile hsmFile(hsm);
    QVERIFY(hsmFile.open(QIODevice::ReadOnly));
    const QByteArray hsmBytes = hsmFile.readAll();
    hsmFile.close();
    // Removing every permission makes YDP.CFG and HSM.CFG unreadable; XAngle.CFG stays readable,
    // so its 45 still applies.
    for (const QString& path : {ydp, hsm})
        QVERIFY(QFile::setPermissions(path, {}));
    const QString notice =
        "YDP.CFG could not be used (Permission denied); the Y1 axis shows 1 decimal, and the file is not "
        "written over. HSM.CFG could not be used (Permission denied); the built-in scales are in use, "
        "with no title and no print margins, and the file is not written over.";
    {
        const PermissionsHold hold;
        QVERIFY(hold.active());
        frmPX_Main window(desktop_);
        QCOMPARE(window.Chart1->xLabelAngle(), 45);
        QCOMPARE(window.Chart1->axisDecimals(Axis::Y1), 1);
        QCOMPARE(window.Chart1->axisMin(Axis::Y1), 0.0);
        QCOMPARE(window.Chart1->axisMax(Axis::Y1), 100.0);
        QCOMPARE(window.Chart1->title(), QString());
        QVERIFY(!window.lblSettingsStatus->isHidden());
        QCOMPARE(window.lblSettingsStatus->text(), notice);
        QCOMPARE(window.lblSettingsStatus->toolTip(), notice);
        QCOMPARE(window.lblSettingsStatus->accessibleDescription(), notice);

        // The handler answers the Y-resolve dialog: the fourth option, then OK, which the check
        // below shows sets Y1 to 3 decimals.
        desktop_.handlers.push_back([](QDialog& dialog) {
            dynamic_cast<frmPX_YResolve&>(dialog).optResolve[3]->setChecked(true);
            dynamic_cast<frmPX_YResolve&>(dialog).btnOK->click();
        });
        window.Toolbar1_ButtonClick(QStringLiteral("GR"));
        // The handler answers the header dialog with the title Kiln, then OK.
        desktop_.handlers.push_back([](QDialog& dialog) {
            dynamic_cast<frmPX_GHeader&>(dialog).txtTitle->setText(QStringLiteral("Kiln"));
            dynamic_cast<frmPX_GHeader&>(dialog).btnOK->click();
        });
        window.Toolbar1_ButtonClick(QStringLiteral("GH"));
        // Both changes take effect on the chart although neither file may be saved, and the notice
        // is unchanged.
        QCOMPARE(window.Chart1->axisDecimals(Axis::Y1), 3);
        QCOMPARE(window.Chart1->title(), QStringLiteral("Kiln"));
        QCOMPARE(window.lblSettingsStatus->text(), notice);
    }
    // Each refused save shows one inform message naming the file with native separators. YDP comes
    // first, then HSM, in the order the dialogs ran.
    const QString refusal = "inform|%1|The setting applies now, but it could not be saved:\n%2\nit could not "
                            "be used (Permission denied), so it is not written over";
    const QString app = QApplication::applicationName();
    QCOMPARE(desktop_.messages, (QStringList{refusal.arg(app, QDir::toNativeSeparators(ydp)),
                                             refusal.arg(app, QDir::toNativeSeparators(hsm))}));
    // Read and write permission is restored so the files can be compared, showing both kept their
    // bytes, and so the folder can be removed.
    for (const QString& path : {ydp, hsm})
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QFile ydpFile(ydp);
    QVERIFY(ydpFile.open(QIODevice::ReadOnly));
    QCOMPARE(ydpFile.readAll(), QByteArray(" 2\r\n"));
    QVERIFY(hsmFile.open(QIODevice::ReadOnly));
    QCOMPARE(hsmFile.readAll(), hsmBytes);
}

void TestMainWindow::settingsNoticeKeepsItsFilesAndReasons_data() {
    // In a CFG folder that can be searched a FIFO, a folder and a link to a device stand in their place, in
    // that order; in one that cannot, each file is there.
    QTest::addColumn<QStringList>("unusable");
    QTest::addColumn<bool>("searchable");
    QTest::newRow("scales") << QStringList{"HSM.CFG"} << true;
    QTest::newRow("three files, each for a reason of its own")
        << QStringList{"XAngle.CFG", "YDP.CFG", "HSM.CFG"} << true;
    QTest::newRow("a CFG folder that cannot be searched")
        << QStringList{"XAngle.CFG", "YDP.CFG", "HSM.CFG", "GDisp.CFG", "GColor.CFG"} << false;
}

// At the start size, with a data file deep in its folders open: the settings notice shows each file
// that could not be used with its reason (what is done about it may give way), the path panel its data
// file's name, each within its frame and the window; the whole notice is the tooltip and, for a screen
// reader, the description.
void TestMainWindow::settingsNoticeKeepsItsFilesAndReasons() {
    // unusable lists the files in the order the notice must name them; searchable chooses between
    // odd entries in a readable CFG folder and plain files in one that cannot be searched.
    QFETCH(QStringList, unusable);
    QFETCH(bool, searchable);
    const QString cfg = home_->filePath(QStringLiteral("CFG"));
    QVERIFY(QDir().mkpath(cfg));
    // The i-th unusable file gets the i-th kind, so the three-file row uses all three kinds.
    const Placed kinds[] = {Placed::Fifo, Placed::Folder, Placed::DeviceLink};
    for (int i = 0; i < unusable.size(); ++i) {
        if (searchable)
            QVERIFY(PlaceAt(kinds[i], cfg + "/" + unusable[i], home_->path()));
        else
            writeFile("CFG/" + unusable[i], "1\r\n");
    }
    // With no execute permission on CFG, none of its files can be reached, so all five are named.
    if (!searchable)
        QVERIFY(QFile::setPermissions(cfg, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // Puts execute permission back when the function returns, including on a failed check, so the
    // temporary home can be removed.
    const auto searchableAgain = qScopeGuard([&cfg] {
        QFile::setPermissions(cfg, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    // A deeply nested path tests that the path panel fits by shortening its text while keeping the
    // file name.
    const QString data = writeFile(
        QStringLiteral("furnace_hall_2/line_4/recordings_of_the_week/KQ_DATA/KQ_01.KQD"), kThreeRecords);
    const PermissionsHold hold;
    QVERIFY(hold.active());
    frmPX_Main window(desktop_);
    open(window, data);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // 1024 by 720 is the window's start size.
    QCOMPARE(window.size(), QSize(1024, 720));
    // The readouts say what is under the pointer.
    window.ShowChartCursor(QPointF(window.Chart1->width() / 2, window.Chart1->height() / 2));
    QApplication::processEvents();

    QLabel* notice = window.lblSettingsStatus;
    QStringList named;
    // Each match is one "name could not be used (reason)" piece of the tooltip; the n-th must
    // start with the n-th unusable name.
    const QRegularExpression fileAndReason(R"(\S+ could not be used \([^)]*\))");
    for (const QRegularExpressionMatch& match : fileAndReason.globalMatch(notice->toolTip()))
        named << match.captured();
    QCOMPARE(named.size(), unusable.size());
    for (int i = 0; i < unusable.size(); ++i)
        QVERIFY2(named[i].startsWith(unusable[i]), qPrintable(notice->toolTip()));
    QCOMPARE(notice->accessibleDescription(), notice->toolTip());

    // What a label shows is what fits its frame: a text beyond it is cut off where the eye cannot see.
    const auto shownWithin = [&window](const QLabel* panel) {
        return panel->isVisible() && ShowsItsTextWithin(panel) &&
               panel->mapTo(&window, QPoint(panel->width(), 0)).x() <= window.width();
    };
    const auto shown = [](const QLabel* panel) {
        return QString("%1 px wide, %2 high: %3").arg(panel->width()).arg(panel->height()).arg(panel->text());
    };
    QVERIFY2(shownWithin(notice), qPrintable(shown(notice)));
    for (const QString& fileAndItsReason : named)
        QVERIFY2(notice->text().contains(fileAndItsReason), qPrintable(notice->text()));

    // Finds the status-bar label whose tooltip equals the text; if several match, the last one
    // wins.
    const auto panelSaying = [&window](const QString& text) {
        QLabel* found = nullptr;
        for (QLabel* panel : window.statusBar()->findChildren<QLabel*>()) {
            if (panel->toolTip() == text)
                found = panel;
        }
        return found;
    };
    QLabel* path = panelSaying(data);
    QVERIFY(path);
    QCOMPARE(window.statusPanel(1), data);
    // statusPanel(1) gives the full path, while the label itself need only end with the file name,
    // its tooltip holding the rest.
    QVERIFY2(path->text().endsWith("/KQ_01.KQD"), qPrintable(path->text()));
    const QString time = QStringLiteral("2024-01-02 10:00:30");
    QCOMPARE(window.statusPanel(4), time);
    QVERIFY(panelSaying(time));
    QCOMPARE(panelSaying(time)->text(), time);
    for (QLabel* panel : window.statusBar()->findChildren<QLabel*>()) {
        if (panel->isVisible())
            QVERIFY2(shownWithin(panel), qPrintable(shown(panel)));
    }
}

void TestMainWindow::fileOpen() {
    frmPX_Main window(desktop_);
    // With no openPath set, the fake dialog returns nothing. One open request with the KQD filter
    // is recorded, and no load starts.
    window.mFileLoad->trigger(); // cancelled
    QCOMPARE(desktop_.fileRequests, QStringList{"open|||KQ Data (*.KQD *.kqd)"});
    QVERIFY(!window.tmrDataLoad.isActive());
    QCOMPARE(window.statusPanel(1), QString());

    const QString path = writeFile(QStringLiteral("data/KQ_05.KQD"), kThreeRecords);
    desktop_.openPath = path;
    // FL is the File Open key. Loading waits for a 50 ms timer, so the "Data Loading ..." banner
    // shows while the store is still empty.
    window.Toolbar1_ButtonClick(QStringLiteral("FL"));
    QCOMPARE(window.statusPanel(1), path);
    QVERIFY(!window.lblMSG->isHidden());
    QCOMPARE(window.lblMSG->text(), QStringLiteral("Data Loading ..."));
    QVERIFY(window.tmrDataLoad.isActive());
    QCOMPARE(window.tmrDataLoad.interval(), 50);
    QCOMPARE(window.store.recordCount(), 0);

    // Waits up to 5 seconds for the timer to load the three records and hide the banner.
    QTRY_COMPARE_WITH_TIMEOUT(window.store.recordCount(), 3, 5000);
    QVERIFY(window.lblMSG->isHidden());
    QVERIFY(window.mFileSaveText->isEnabled() && window.toolbarButton("FE")->isEnabled());
    QVERIFY(desktop_.messages.isEmpty());
    QCOMPARE(window.Chart1->pointCount(), 3);
    // X runs over record indices 0..2, so xLabel(3) is past the last record and empty.
    QCOMPARE(window.Chart1->axisMax(Axis::X), 2.0);
    QCOMPARE(window.Chart1->xLabel(1), QStringLiteral("2024-01-02 10:00:30"));
    QCOMPARE(window.Chart1->xLabel(3), QString());
    // Without stored scales the Y axes take the data: PV and SV 25 .. 28, MV 12.3 .. 14.
    QVERIFY(window.Chart1->axisMin(Axis::Y1) < 25 && window.Chart1->axisMin(Axis::Y1) > 24);
    QVERIFY(window.Chart1->axisMax(Axis::Y1) > 28 && window.Chart1->axisMax(Axis::Y1) < 29);
    QVERIFY(window.Chart1->axisMin(Axis::Y2) < 12.3 && window.Chart1->axisMin(Axis::Y2) > 12);
}

// The last record was cut inside OUT1 by a crash: the whole records are charted and the status bar
// says that a line was skipped.
void TestMainWindow::recorderFileCharts() {
    frmPX_Main window(desktop_);
    // The last line is cut after "4", so three whole records are charted and one line is counted
    // as skipped; no message is shown.
    open(window,
         writeFile(QStringLiteral("KQ_05_20131128.KQD"), "2013-11-28\t14:05:30\t250.0\t248.7\t35.2\t0.0\r\n"
                                                         "2013-11-28\t14:05:31\t250.0\t249.1\t38.0\t0.0\r\n"
                                                         "2013-11-28\t14:05:32\t250.0\t249.9\t40.0\t0.0\r\n"
                                                         "2013-11-28\t14:05:33\t250.0\t250.3\t4"));
    QVERIFY(desktop_.messages.isEmpty());
    QCOMPARE(window.statusPanel(2), QStringLiteral("Lines skipped: 1"));
    QCOMPARE(window.Chart1->pointCount(), 3);
    window.Chart1->redraw();
    QCOMPARE(window.Chart1->drawnPointCount(2), 3);
    // MV shows OUT1 (35.2 .. 40), not OUT2 (0).
    QVERIFY(window.Chart1->axisMin(Axis::Y2) > 34 && window.Chart1->axisMin(Axis::Y2) < 35.2);
    QVERIFY(window.Chart1->axisMax(Axis::Y2) > 40 && window.Chart1->axisMax(Axis::Y2) < 41);

    // Loading a whole file clears the skipped-lines panel.
    open(window, writeFile(QStringLiteral("whole.KQD"), kThreeRecords));
    QCOMPARE(window.statusPanel(2), QString());
}

void TestMainWindow::unreadableFileIsReported() {
    frmPX_Main window(desktop_);
    open(window, writeFile(QStringLiteral("good.KQD"), kThreeRecords));
    QCOMPARE(window.Chart1->pointCount(), 3);

    const QString missing = home_->filePath(QStringLiteral("gone.KQD"));
    const QString empty = writeFile(QStringLiteral("empty.KQD"), "");
    // The banner is gone before the message shows.
    bool bannerBehindMessage = true;
    // Runs when the fake desktop shows a message and records whether the loading banner is still
    // up at that moment.
    desktop_.onMessage = [&]() { bannerBehindMessage = !window.lblMSG->isHidden(); };
    // A missing file and an empty file are each reported once, naming the path. Each leaves the
    // store and the chart empty while the path panel still shows the chosen path.
    for (const QString& path : {missing, empty}) {
        desktop_.messages.clear();
        bannerBehindMessage = true;
        open(window, path);
        QCOMPARE(desktop_.messages.size(), 1);
        QVERIFY(!bannerBehindMessage);
        QVERIFY2(desktop_.messages[0].contains(QDir::toNativeSeparators(path)),
                 qPrintable(desktop_.messages[0]));
        QCOMPARE(window.statusPanel(1), path);
        QCOMPARE(window.store.recordCount(), 0);
        QCOMPARE(window.Chart1->pointCount(), 0);
        window.Chart1->redraw();
        QCOMPARE(window.Chart1->drawnPointCount(0), 0);
        QCOMPARE(window.Chart1->xLabel(0), QString());
        QVERIFY(window.lblMSG->isHidden());
    }
    // Nothing to narrow: the X-axis Scale command does nothing.
    window.Toolbar1_ButtonClick(QStringLiteral("GX"));
    QVERIFY(desktop_.modalTitles.isEmpty());
}

void TestMainWindow::labelFormats() {
    frmPX_Main window(desktop_);
    // With no file loaded, the label format items do nothing and the date/time item stays checked.
    window.mGraphTimeT->trigger(); // no file chosen yet: nothing happens
    QVERIFY(window.mGraphTimeDT->isChecked() && !window.mGraphTimeT->isChecked());

    open(window, writeFile(QStringLiteral("a.KQD"), kThreeRecords));
    window.mGraphTimeT->trigger();
    QVERIFY(!window.mGraphTimeDT->isChecked() && window.mGraphTimeT->isChecked() &&
            !window.mGraphTimeRT->isChecked());
    QCOMPARE(window.Chart1->axisTitle(Axis::X), QStringLiteral("Time"));
    QCOMPARE(window.Chart1->xLabel(0), QStringLiteral("08:30:15"));

    window.mGraphTimeRT->trigger();
    QVERIFY(window.mGraphTimeRT->isChecked() && !window.mGraphTimeT->isChecked());
    QCOMPARE(window.Chart1->axisTitle(Axis::X), QStringLiteral("Elapsed Time"));
    // Elapsed labels count from the first record: 0, then 1:30:15, then 48:00:00, since hours go
    // past 24.
    QCOMPARE(window.Chart1->xLabel(0), QStringLiteral("0"));
    QCOMPARE(window.Chart1->xLabel(1), QStringLiteral("1:30:15"));
    QCOMPARE(window.Chart1->xLabel(2), QStringLiteral("48:00:00"));

    window.mGraphTimeRT->trigger(); // the checked item stays checked
    QVERIFY(window.mGraphTimeRT->isChecked());

    // Opening another file puts the label format back to date/time.
    open(window, writeFile(QStringLiteral("b.KQD"), kThreeRecords));
    QVERIFY(window.mGraphTimeDT->isChecked() && !window.mGraphTimeRT->isChecked());
    QCOMPARE(window.Chart1->xLabel(0), QStringLiteral("2024-01-02 08:30:15"));
}

void TestMainWindow::toolbarAndToggles() {
    frmPX_Main window(desktop_);
    QVERIFY(window.Chart1->threeD() && window.Chart1->cluster());
    // The switches' buttons show their state, however it changes.
    const auto buttonsShow = [&window](bool zoom, bool threeD, bool cluster, bool scrollBar) {
        const bool state[] = {zoom, threeD, cluster, scrollBar};
        const char* keys[] = {"GZ", "GD", "GA", "GS"};
        for (int k = 0; k < 4; ++k) {
            QAction* button = window.toolbarButton(QLatin1String(keys[k]));
            if (!button->isCheckable() || button->isChecked() != state[k])
                return false;
        }
        return true;
    };
    QVERIFY(buttonsShow(false, true, true, false));
    window.Toolbar1_ButtonClick(QStringLiteral("GD"));
    QVERIFY(!window.mGraph3D->isChecked() && !window.Chart1->threeD());
    QVERIFY(buttonsShow(false, false, true, false));
    // With 3D off, Cluster is disabled in both the menu and the toolbar; its key then does nothing
    // and the item stays checked.
    QVERIFY(!window.mGraphCluster->isEnabled() && !window.toolbarButton("GA")->isEnabled());
    window.Toolbar1_ButtonClick(QStringLiteral("GA")); // disabled: nothing
    QVERIFY(window.mGraphCluster->isChecked());
    window.mGraph3D->trigger();
    QVERIFY(window.Chart1->threeD() && window.mGraphCluster->isEnabled() &&
            window.toolbarButton("GA")->isEnabled());
    window.toolbarButton("GA")->trigger(); // the button itself
    QVERIFY(!window.mGraphCluster->isChecked() && !window.Chart1->cluster());
    QVERIFY(buttonsShow(false, true, false, false));

    window.Toolbar1_ButtonClick(QStringLiteral("GZ"));
    QVERIFY(window.mGraphZoom->isChecked() && window.Chart1->zoom());
    window.mGraphScrollBar->trigger(); // the menu item
    QVERIFY(window.mGraphScrollBar->isChecked() && window.Chart1->scrollBar());
    QVERIFY(buttonsShow(true, true, false, true));
    window.toolbarButton("GS")->trigger();
    QVERIFY(!window.Chart1->scrollBar());
    QVERIFY(buttonsShow(true, true, false, false));

    // Exports are closed until a file is loaded; unknown keys and keys of later windows do nothing.
    for (const char* key : {"FT", "FE", "PX", "gd", "XX"})
        window.Toolbar1_ButtonClick(QLatin1String(key));
    QVERIFY(desktop_.modalTitles.isEmpty());
    QVERIFY(window.mGraph3D->isChecked());

    // Option index k gives line width k + 1, whether it is triggered or its click handler is
    // called directly.
    window.optThick[2]->trigger();
    QCOMPARE(window.Chart1->lineWidth(), 3);
    window.optThick_Click(0);
    QCOMPARE(window.Chart1->lineWidth(), 1);

    window.show();
    // File Exit hides the window.
    window.mFileExit->trigger();
    QVERIFY(!window.isVisible());
}

void TestMainWindow::screenReaderTogglesEachSwitch_data() {
    QTest::addColumn<QString>("button");
    for (const char* button : {"Zoom", "3D", "Cluster(Z Axis)", "Scroll Bar", "Line 1", "Line 2", "Line 3"})
        QTest::newRow(button) << QString::fromLatin1(button);
}

// A screen reader presses a checkable button through its Toggle action, which flips the button alone:
// the switch does what its menu item does, and the button, the menu and the chart agree.
void TestMainWindow::screenReaderTogglesEachSwitch() {
    QFETCH(QString, button);
    frmPX_Main window(desktop_);
    auto* toolbar = window.findChild<WrappingToolBar*>(QStringLiteral("Toolbar1"));
    QStringList checkable;
    QAction* action = nullptr;
    for (QAction* each : toolbar->actions()) {
        if (each->isCheckable())
            checkable << each->iconText();
        if (each->iconText() == button)
            action = each;
    }
    // The table names every switch on the toolbar.
    QCOMPARE(checkable,
             (QStringList{"Zoom", "3D", "Cluster(Z Axis)", "Scroll Bar", "Line 1", "Line 2", "Line 3"}));
    auto* plot = window.Chart1->findChild<QCustomPlot*>();
    const int line = button.startsWith(QLatin1String("Line ")) ? button.back().digitValue() : 0;
    // The menu item's check (for a line, the option's own) and the chart's state.
    const auto state = [&]() -> std::pair<bool, bool> {
        if (line > 0)
            return {window.optThick[std::size_t(line - 1)]->isChecked(), window.Chart1->lineWidth() == line};
        if (button == QLatin1String("Zoom"))
            return {window.mGraphZoom->isChecked(),
                    window.Chart1->zoom() && plot->selectionRectMode() == QCP::srmZoom};
        if (button == QLatin1String("3D"))
            return {window.mGraph3D->isChecked(), window.Chart1->threeD()};
        if (button == QLatin1String("Cluster(Z Axis)"))
            return {window.mGraphCluster->isChecked(), window.Chart1->cluster()};
        return {window.mGraphScrollBar->isChecked(), window.Chart1->scrollBar()};
    };
    // The screen reader acts on the toolbar's button widget, not on the action, so the action and
    // the menu must follow the widget.
    auto* widget = qobject_cast<QAbstractButton*>(toolbar->widgetForAction(action));
    QVERIFY(widget);

    // A line option, once chosen, stays chosen; any other switch turns over and back.
    const bool on = state().first;
    // A line option stays checked on both toggles (true, true); any other switch goes to the
    // opposite of its start, then back.
    for (const bool expected : {line > 0 || !on, line > 0 || on}) {
        QVERIFY(screen_reader::DoAction(widget, QAccessibleActionInterface::toggleAction()));
        QCOMPARE(state(), std::make_pair(expected, expected));
        QCOMPARE(widget->isChecked(), expected);
        QCOMPARE(action->isChecked(), expected);
    }
    // After a line option is toggled, only that option is checked among the line options, both as
    // actions and as toolbar buttons.
    if (line > 0) {
        for (int other = 1; other <= int(window.optThick.size()); ++other) {
            QAction* option = window.optThick[std::size_t(other - 1)];
            QCOMPARE(option->isChecked(), other == line);
            QCOMPARE(qobject_cast<QAbstractButton*>(toolbar->widgetForAction(option))->isChecked(),
                     other == line);
        }
    }
}

void TestMainWindow::everyToolbarButtonShows_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("start size") << 0;
    QTest::newRow("half as wide") << 512;
}

// However narrow the window, no button waits behind an extension button: the buttons wrap onto rows,
// and each keeps its text for screen readers.
void TestMainWindow::everyToolbarButtonShows() {
    // Width 0 keeps the start size; 512 halves the window's width before it is shown.
    QFETCH(int, width);
    frmPX_Main window(desktop_);
    if (width > 0)
        window.resize(width, window.height());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* toolbar = window.findChild<WrappingToolBar*>(QStringLiteral("Toolbar1"));
    // The whole toolbar lies inside the window, and each button is visible inside the toolbar, so
    // nothing overflows into an extension menu.
    QVERIFY(window.rect().contains(QRect(toolbar->mapTo(&window, QPoint()), toolbar->size())));
    for (QAction* action : toolbar->actions()) {
        QWidget* button = toolbar->widgetForAction(action);
        QVERIFY2(button && button->isVisible() && toolbar->rect().contains(button->geometry()),
                 qPrintable(action->text()));
        // Separators have no name to check; each other button's accessible name must be its
        // action's icon text.
        if (!action->isSeparator())
            QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name),
                     action->iconText());
    }
}

void TestMainWindow::pointerReadout() {
    // Y1 shows 2 decimals; HSM gives Y1 0..100 and Y2 0..50, so a Y2 value is half the Y1 value at
    // the same height.
    writeFile(QStringLiteral("CFG/YDP.CFG"), "2\r\n");
    writeHsm({"0", "100", "0", "50"});
    frmPX_Main window(desktop_);
    window.show();
    open(window, writeFile(QStringLiteral("a.KQD"), kThreeRecords));
    window.Chart1->redraw();
    DataChart* chart = window.Chart1;

    // At X 1 and Y1 25.314 the time panel shows record 1, panel 6 shows 25.31, and panel 8 shows
    // the Y2 value at that height: 25.314 / 2 = 12.657, shown as 12.7.
    window.ShowChartCursor(QPointF(chart->valueToPixel(Axis::X, 1), chart->valueToPixel(Axis::Y1, 25.314)));
    QCOMPARE(window.statusPanel(4), QStringLiteral("2024-01-02 10:00:30"));
    QCOMPARE(window.statusPanel(6), QStringLiteral("25.31"));
    QCOMPARE(window.statusPanel(8), QStringLiteral("12.7")); // Y2 spans half of Y1, one decimal
    QVERIFY(chart->constantLineVisible(0) && chart->constantLineVisible(1));

    // X 1.6 is nearest to point 2. Y1 0.05 shows as ".05" and Y2 0.025 as ".0", without a leading
    // zero.
    window.ShowChartCursor(QPointF(chart->valueToPixel(Axis::X, 1.6), chart->valueToPixel(Axis::Y1, 0.05)));
    QCOMPARE(window.statusPanel(4), QStringLiteral("2024-01-04 08:30:15")); // the nearest point
    QCOMPARE(window.statusPanel(6), QStringLiteral(".05"));
    QCOMPARE(window.statusPanel(8), QStringLiteral(".0"));

    window.ShowChartCursor(QPointF(chart->valueToPixel(Axis::X, 7), chart->valueToPixel(Axis::Y1, 50)));
    QCOMPARE(window.statusPanel(4), QString()); // beyond the last point

    // Hiding the cursor hides both constant lines; panel 6 keeps its last text, 50.00, from the
    // previous call.
    window.HideChartCursor();
    QVERIFY(!chart->constantLineVisible(0) && !chart->constantLineVisible(1));
    QCOMPARE(window.statusPanel(6), QStringLiteral("50.00"));

    // The same through the pointer itself.
    auto* plot = chart->findChild<QCustomPlot*>();
    // A real mouse move over the plot gives the same readout at X 0, and a Leave event hides the
    // lines again.
    QTest::mouseMove(plot,
                     QPointF(chart->valueToPixel(Axis::X, 0), chart->valueToPixel(Axis::Y1, 75)).toPoint());
    QCOMPARE(window.statusPanel(4), QStringLiteral("2024-01-02 08:30:15"));
    QVERIFY(window.statusPanel(6).startsWith(QLatin1String("7")));
    QVERIFY(chart->constantLineVisible(0));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(plot, &leave);
    QVERIFY(!chart->constantLineVisible(0));
}

void TestMainWindow::hugeScalesAndValuesKeepThePlotArea_data() {
    QTest::addColumn<QStringList>("scales");
    QTest::addColumn<QByteArray>("records");
    QTest::newRow("scales 1e23") << QStringList{"1e23", "1e23", "1e23", "1e23"} << kThreeRecords;
    QTest::newRow("scales -1e308 .. 1e308")
        << QStringList{"-1e308", "1e308", "-1e308", "1e308"} << kThreeRecords;
    // A scale text of nan stands for an unusable lower limit, paired with 1e308 as the upper.
    QTest::newRow("scales nan .. 1e308") << QStringList{"nan", "1e308", "nan", "1e308"} << kThreeRecords;
    // No HSM file here, so the Y axes are fitted to PV values of 1e99 and -9e98.
    QTest::newRow("PV 1e99 and -9e98") << QStringList{}
                                       << QByteArray("2024-01-02\t08:30:15\t1e99\t26.5\t12.3\r\n"
                                                     "2024-01-02\t10:00:30\t-9e98\t27\t13\r\n");
}

// Huge scales or values give labels and a pointer readout of bounded width: the plot keeps most of
// the window's width.
void TestMainWindow::hugeScalesAndValuesKeepThePlotArea() {
    QFETCH(QStringList, scales);
    QFETCH(QByteArray, records);
    if (!scales.isEmpty())
        writeHsm(scales);
    frmPX_Main window(desktop_);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    open(window, writeFile(QStringLiteral("a.KQD"), records));
    // kThreeRecords has three records and the PV file two, so the count is 3 for rows with scales
    // and 2 otherwise.
    QCOMPARE(window.store.recordCount(), 2 + int(scales.size() > 0));
    auto* plot = window.Chart1->findChild<QCustomPlot*>();
    const QRect area = plot->axisRect()->rect();
    window.ShowChartCursor(QPointF(area.center()));
    // An immediate replot makes the tick labels current before they are read.
    plot->replot(QCustomPlot::rpImmediateRefresh);
    for (QCPAxis* y : {plot->yAxis, plot->yAxis2}) {
        const QVector<QString> labels = y->tickVectorLabels();
        for (const QString& label : labels)
            QVERIFY2(label.size() <= 16, qPrintable(label));
    }
    for (int panel : {6, 8})
        QVERIFY2(window.statusPanel(panel).size() <= 16, qPrintable(window.statusPanel(panel)));
    QCOMPARE(window.width(), 1024);
    // The plot must keep at least 70% of the 1024 px window, about 717 px.
    QVERIFY2(plot->axisRect()->width() >= window.width() * 0.7,
             qPrintable(QStringLiteral("%1 of %2 px").arg(plot->axisRect()->width()).arg(window.width())));
}

void TestMainWindow::largeSelectionDrawsFewPointsButReadsExactRecords() {
    // 200,000 records, one a second from 2024-01-01 00:00:00, PV = the record's index.
    QByteArray content;
    const int count = 200000;
    content.reserve(count * 40);
    // Record i falls on day 1 + i / 86400 at second i % 86400; its PV is i, except record 123457,
    // which gets 1000000.
    for (int i = 0; i < count; ++i) {
        const int day = 1 + i / 86400;
        const int s = i % 86400;
        content += QStringLiteral("2024-01-%1\t%2:%3:%4\t1\t%5\t2\r\n")
                       .arg(day, 2, 10, QLatin1Char('0'))
                       .arg(s / 3600, 2, 10, QLatin1Char('0'))
                       .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                       .arg(s % 60, 2, 10, QLatin1Char('0'))
                       .arg(i == 123457 ? 1000000 : i)
                       .toLatin1();
    }
    frmPX_Main window(desktop_);
    window.resize(1000, 700);
    window.show();
    open(window, writeFile(QStringLiteral("big.KQD"), content));
    window.Chart1->redraw();
    QCOMPARE(window.Chart1->pointCount(), count);
    const int drawn = window.Chart1->drawnPointCount(0);
    // Drawing is thinned to at most five points per pixel of chart width, though all 200000 points
    // are held.
    QVERIFY2(drawn > 0 && drawn <= 5 * window.Chart1->width(), qPrintable(QString::number(drawn)));
    QVERIFY(window.Chart1->axisMax(Axis::Y1) >= 1000000); // the one-record peak was not thinned away

    // Record 123457 is 123457 - 86400 = 37057 s into 2024-01-02: 10 h, 17 min and 37 s, so the
    // readout gives 10:17:37 from the exact record.
    window.ShowChartCursor(QPointF(window.Chart1->valueToPixel(Axis::X, 123457), 100));
    QCOMPARE(window.statusPanel(4), QStringLiteral("2024-01-02 10:17:37"));
}

void TestMainWindow::printsToPdf() {
    // Cells 6..9 give margins of 10, 20, 5 and 15 mm, which the checks read as top, bottom, left
    // and right.
    writeHsm({"0", "100", "0", "100", "Title", "10", "20", "5", "15"});
    frmPX_Main window(desktop_);
    window.show();
    open(window, writeFile(QStringLiteral("a.KQD"), kThreeRecords));

    const QString pdf = home_->filePath(QStringLiteral("chart.pdf"));
    // With no printFile set, the fake print dialog is cancelled and no PDF appears.
    window.mPrintRun->trigger(); // cancelled
    QVERIFY(!QFileInfo::exists(pdf));

    desktop_.printFile = pdf;
    // PP is the Print key; the fake desktop prints to printFile, and the layout is expected to be
    // landscape.
    window.Toolbar1_ButtonClick(QStringLiteral("PP"));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.size() > 1000);
    QVERIFY(file.read(5) == "%PDF-");
    QCOMPARE(desktop_.printLayout.orientation(), QPageLayout::Landscape);
    const QMarginsF margins = desktop_.printLayout.margins(QPageLayout::Millimeter);
    QVERIFY2(qAbs(margins.top() - 10) < 0.05 && qAbs(margins.bottom() - 20) < 0.05 &&
                 qAbs(margins.left() - 5) < 0.05 && qAbs(margins.right() - 15) < 0.05,
             qPrintable(QStringLiteral("%1 %2 %3 %4")
                            .arg(margins.top())
                            .arg(margins.bottom())
                            .arg(margins.left())
                            .arg(margins.right())));
}

// Help opens the help file in the home's Help folder through the shell, recorded as one open call.
void TestMainWindow::help() {
    frmPX_Main window(desktop_);
    window.mHelperHelp->trigger();
    QCOMPARE(desktop_.recordingShell.calls,
             QStringList{"open|" + QDir(home_->path()).absolutePath() + "/Help/KQZJ Plovix.chm"});
}

void TestMainWindow::about_data() {
    QTest::addColumn<bool>("toolbar");
    QTest::newRow("menu") << false;
    QTest::newRow("toolbar") << true;
}

// The About box opens from the menu or the toolbar. The handler reads its label, clicks the
// home-page label and closes the box, and the click reaches the shell as one link call.
void TestMainWindow::about() {
    QFETCH(bool, toolbar);
    frmPX_Main window(desktop_);
    QString line;
    desktop_.handlers.push_back([&line](QDialog& dialog) {
        auto& box = dynamic_cast<kq::AboutBox&>(dialog);
        line = box.Label1->text();
        QTest::mouseClick(box.lblHomePage, Qt::LeftButton);
        box.btnClose->click();
    });
    if (toolbar)
        window.toolbarButton("HA")->trigger();
    else
        window.mHelperAbout->trigger();
    QCOMPARE(desktop_.modalTitles, QStringList{"About"});
    QCOMPARE(line, QString("KQ Graph Viewer ZJ1.0.0"));
    QCOMPARE(desktop_.recordingShell.calls, QStringList{"link|" + kq::AboutBox::kHomePage});
}

void TestMainWindow::xRangeThroughTheDialog() {
    frmPX_Main window(desktop_);
    open(window, writeFile(QStringLiteral("a.KQD"), kThreeRecords));
    // The handler types a start time only and presses OK; the start is completed with the first
    // record's date, 2024-01-02.
    desktop_.handlers.push_back([](QDialog& dialog) {
        auto& scale = dynamic_cast<frmPX_XScale&>(dialog);
        scale.txtSelectSTime->setText(QStringLiteral("09:00:00"));
        scale.btnOK_Click();
    });
    window.Toolbar1_ButtonClick(QStringLiteral("GX"));
    QCOMPARE(desktop_.modalTitles, QStringList{"X-axis Scale"});
    QCOMPARE(window.store.gRangeStart, QStringLiteral("2024-01-02 09:00:00"));
    // The range is applied through a timer; its handler is called directly, which leaves the two
    // records from 10:00:30 on.
    QVERIFY(window.tmrApplyXScale.isActive());
    window.tmrApplyXScale_Timer();
    QCOMPARE(window.Chart1->pointCount(), 2);
    QCOMPARE(window.Chart1->xLabel(0), QStringLiteral("2024-01-02 10:00:30"));

    // The label format relabels the range, and a new range keeps the format.
    window.mGraphTimeRT->trigger();
    // Elapsed time counts from the first shown record: 2024-01-04 08:30:15 minus 2024-01-02
    // 10:00:30 is 46:29:45.
    QCOMPARE(window.Chart1->xLabel(1), QStringLiteral("46:29:45"));
    window.store.gRangeStart = QStringLiteral("2024-01-02 08:30:15");
    // Setting the start back to the first record and applying it shows all three points, still in
    // elapsed form.
    window.ApplyXRange();
    QCOMPARE(window.Chart1->pointCount(), 3);
    QCOMPARE(window.Chart1->xLabel(1), QStringLiteral("1:30:15"));
}

// QTEST_MAIN makes a full application object, since the window and its widgets need one.
QTEST_MAIN(TestMainWindow)
#include "tst_frm_px_main.moc"
