/*
 * Builds the viewer's main window: a toolbar above a chart, with a message label laid over the
 * chart, menus whose commands are mirrored by toolbar buttons, and a status bar of readout panels.
 * Form_Load reads the stored settings into the chart. A data file is read on a short single-shot
 * timer after the open dialog, and every change of file, range or label format rebuilds the chart
 * series from the record store. Exports run on another thread through exporter_; while one runs,
 * the commands that read or change the store are disabled and closing is put off until it ends.
 * Each settings dialog is a local that runs modally and edits the shared settings objects and the
 * chart directly.
 */
#include "viewer/ui/frm_px_main.h"

#include "common/desktop_seam.h"
#include "common/file_filter.h"
#include "common/paths.h"
#include "common/status_panels.h"
#include "common/wait_cursor.h"
#include "viewer/core/data_file_reader.h"
#include "viewer/core/export_path.h"
#include "viewer/core/readout_format.h"
#include "viewer/core/text_export.h"
#include "viewer/core/workbook_export.h"
#include "viewer/ui/bitmap_export.h"
#include "viewer/ui/chart_settings.h"
#include "viewer/ui/data_chart.h"
#include "viewer/ui/display_enable_dialog.h"
#include "viewer/ui/frm_px_about.h"
#include "viewer/ui/frm_px_datalist.h"
#include "viewer/ui/frm_px_gheader.h"
#include "viewer/ui/frm_px_pmargin.h"
#include "viewer/ui/frm_px_xangle.h"
#include "viewer/ui/frm_px_xscale.h"
#include "viewer/ui/frm_px_yresolve.h"
#include "viewer/ui/frm_px_yscale.h"
#include "viewer/ui/line_colour_dialog.h"
#include "viewer/ui/wrapping_toolbar.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QStatusBar>

#include <algorithm>
#include <cmath>

namespace kq::viewer {

namespace {

// The delay of both single-shot timers, tmrDataLoad and tmrApplyXScale.
constexpr int kTimerMs = 50;
// The colour of the two cursor lines that follow the pointer over the chart.
const QColor kCursorColour(255, 0, 0);

} // namespace

frmPX_Main::frmPX_Main(DesktopSeam& desktop, QWidget* parent)
    : QMainWindow(parent), Chart1(new DataChart), lblMSG(new QLabel(QStringLiteral("Data Loading ..."))),
      lblSettingsStatus(new QLabel), desktop_(desktop), toolbar_(new WrappingToolBar),
      statusPanels_(new StatusPanels(this)) {
    setWindowTitle(QStringLiteral("KQ Graph Viewer ZJ1.0.0"));
    auto* central = new QWidget;
    auto* layout = new QGridLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    layout->addWidget(toolbar_, 0, 0);
    layout->addWidget(Chart1, 1, 0);
    // The label shares the chart's grid cell, so when it is shown it is centred over the chart
    // instead of taking its own room.
    layout->addWidget(lblMSG, 1, 0, Qt::AlignCenter); // over the chart
    layout->setRowStretch(1, 1);
    lblMSG->setStyleSheet(QStringLiteral("QLabel { color: white; font: bold 14pt; padding: 12px 32px;"
                                         " background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                                         " stop:0 #000080, stop:1 #4060C0); }"));
    lblMSG->hide();
    setCentralWidget(central);

    // Both timers are single-shot, so each start() gives one timeout, 50 ms later.
    for (QTimer* timer : {&tmrDataLoad, &tmrApplyXScale}) {
        timer->setSingleShot(true);
        timer->setInterval(kTimerMs);
    }
    connect(&tmrDataLoad, &QTimer::timeout, this, &frmPX_Main::tmrDataLoad_Timer);
    connect(&tmrApplyXScale, &QTimer::timeout, this, &frmPX_Main::tmrApplyXScale_Timer);
    // While the pointer moves over the chart, ShowChartCursor fills the readouts and draws the
    // cursor lines; HideChartCursor removes the lines when the pointer leaves.
    connect(Chart1, &DataChart::pointerMoved, this, &frmPX_Main::ShowChartCursor);
    connect(Chart1, &DataChart::pointerLeft, this, &frmPX_Main::HideChartCursor);

    buildMenusAndToolbar();
    buildStatusBar();
    resize(1024, 720);
    // Form_Load has to run after buildMenusAndToolbar: InitChart reads mGraph3D, and
    // SetSeriesAndAxisTitles reads mGraphTimeRT and mGraphTimeT, which are set only there.
    Form_Load();
}

frmPX_Main::~frmPX_Main() = default;

void frmPX_Main::closeEvent(QCloseEvent* event) {
    // While an export runs, the close is refused and remembered. The export's finish callback
    // calls close() again once closeWhenExported_ is set.
    if (exportRunning()) {
        closeWhenExported_ = true;
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void frmPX_Main::buildMenusAndToolbar() {
    // One menu command: the member pointer to fill, its menu, its caption and shortcut, and, when
    // it has a toolbar button, the key that links the two and the button's text. A null key means
    // the command has no button.
    struct Item {
        QAction** action;
        QMenu* menu;
        const char* caption;
        QKeySequence shortcut;
        const char* key;
        const char* buttonText;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QMenu* graph = menuBar()->addMenu(QStringLiteral("&Graph"));
    QMenu* print = menuBar()->addMenu(QStringLiteral("&Print"));
    QMenu* helper = menuBar()->addMenu(QStringLiteral("&Helper"));
    // Placed in the Graph menu where its first item comes.
    auto* labelFormat = new QMenu(QStringLiteral("X Label Format"), this);

    // In the order of the toolbar.
    const Item items[] = {
        {&mFileLoad, file, "&Open", Qt::Key_F5, "FL", "File Open"},
        {&mFileSaveText, file, "Save to &Text", Qt::Key_F2, "FT", "Save to Text"},
        {&mFileSaveExcel, file, "Save to &Excel", Qt::Key_F3, "FE", "Save to Excel"},
        {&mFileSaveGraph, file, "Save &Graph", Qt::Key_F4, "FG", "Save Graph"},
        {&mFileExit, file, "&Quit", {}, nullptr, nullptr},
        {&mGraphEnable, graph, "&Enable", Qt::Key_F8, "GE", "Display Enable"},
        {&mGraphLineColor, graph, "Line &Color", Qt::Key_F9, "GC", "Line Color"},
        {&mGraphTimeDT, labelFormat, "Date/Time", {}, nullptr, nullptr},
        {&mGraphTimeT, labelFormat, "Time", {}, nullptr, nullptr},
        {&mGraphTimeRT, labelFormat, "Elapsed Time", {}, nullptr, nullptr},
        {&mGraphZoom, graph, "&Zoom", Qt::Key_F12, "GZ", "Zoom"},
        {&mGraph3D, graph, "3&D", Qt::Key_F11, "GD", "3D"},
        {&mGraphCluster, graph, "Cluster(Z &Axis)", {}, "GA", "Cluster(Z Axis)"},
        {&mGraphScrollBar, graph, "&Scroll Bar", Qt::Key_F6, "GS", "Scroll Bar"},
        {&mGraphXLabelAngle, graph, "X &Label Angle", Qt::Key_F7, "GL", "X Label Angle"},
        {&mGraphYScale, graph, "&Y-axis Scale", Qt::CTRL | Qt::Key_Y, "GY", "Y-axis Scale"},
        {&mGraphXScale, graph, "&X-axis Scale", Qt::CTRL | Qt::Key_X, "GX", "X-axis Scale"},
        {&mGraphYResolve, graph, "Y1-axis &Resolve", Qt::CTRL | Qt::Key_R, "GR", "Y1-axis Resolve"},
        {&mGraphHeader, graph, "Graph &Title", Qt::CTRL | Qt::Key_T, "GH", "Graph Title"},
        {&mGraphDataList, graph, "Data List", {}, "PX", "Data List"},
        {&mPrintMargin, print, "&Margin", Qt::CTRL | Qt::Key_M, "PM", "Print Margin"},
        {&mPrintRun, print, "&Print", Qt::CTRL | Qt::Key_P, "PP", "Print"},
        {&mHelperAbout, helper, "&About", {}, "HA", "About"},
        {&mHelperHelp, helper, "&Help", Qt::Key_F1, "HH", "Help"},
    };
    // A switch's button is its menu item, so it has one state whichever way it changes: a click, a key,
    // the menu, or a screen reader's Toggle, which flips the button's action without triggering it.
    const QStringList switches{"GZ", "GD", "GA", "GS"};
    for (const Item& item : items) {
        // The label-format submenu is added to Graph when its first item comes up, so it sits
        // after Line Color.
        if (item.menu == labelFormat && labelFormat->isEmpty())
            graph->addMenu(labelFormat);
        QAction* action = item.menu->addAction(QString::fromLatin1(item.caption));
        action->setShortcut(item.shortcut);
        *item.action = action;
        if (!item.key)
            continue;
        const QString key = QString::fromLatin1(item.key);
        // menuOfKey_ maps each key to its menu action. Toolbar1_ButtonClick looks the action up
        // here, and so do the lists that enable or disable commands.
        menuOfKey_.insert(key, action);
        QAction* button = action;
        if (switches.contains(key)) {
            action->setIconText(QString::fromLatin1(item.buttonText)); // the button's text
            toolbar_->addAction(action);
        } else {
            // Every other button is a separate action that forwards to its menu action through
            // Toolbar1_ButtonClick. A disabled menu item therefore also blocks its button.
            button = toolbar_->addAction(QString::fromLatin1(item.buttonText));
            connect(button, &QAction::triggered, this, [this, key]() { Toolbar1_ButtonClick(key); });
        }
        button->setData(key);
        toolbarButtons_.insert(key, button);
    }

    // The three label-format actions are checkable but are not in a group; ShowLabelFormatChecks
    // keeps exactly one of them checked.
    for (QAction* action :
         {mGraphTimeDT, mGraphTimeT, mGraphTimeRT, mGraphZoom, mGraph3D, mGraphCluster, mGraphScrollBar})
        action->setCheckable(true);
    // These checks are set before the toggled connections below are made, so they do not reach the
    // chart. InitChart applies 3D and Cluster to the chart itself.
    mGraph3D->setChecked(true);
    mGraphCluster->setChecked(true);
    mGraphTimeDT->setChecked(true);
    // Text and Excel export stay disabled until tmrDataLoad_Timer enables them after the first
    // load.
    for (const char* key : {"FT", "FE"}) {
        menuOfKey_.value(QLatin1String(key))->setEnabled(false);
        toolbarButtons_.value(QLatin1String(key))->setEnabled(false);
    }

    toolbar_->addSeparator();
    auto* thickness = new QActionGroup(this);
    // Each option i sets a line width of i + 1, and its caption shows that same number.
    for (int index = 0; index < int(optThick.size()); ++index) {
        QAction* option = toolbar_->addAction(QStringLiteral("Line %1").arg(index + 1));
        option->setCheckable(true);
        option->setActionGroup(thickness);
        optThick[std::size_t(index)] = option;
        // Followed by its state, which a screen reader's Toggle changes without a trigger, and which
        // may then uncheck the chosen option: a width stays chosen.
        connect(option, &QAction::toggled, this, [this, option, index](bool on) {
            if (on)
                optThick_Click(index);
            else if (std::none_of(optThick.begin(), optThick.end(),
                                  [](QAction* a) { return a->isChecked(); }))
                option->setChecked(true);
        });
    }
    // The toggled connection already exists, so this check reaches optThick_Click(0) and sets the
    // chart's line width to 1.
    optThick[0]->setChecked(true);

    connect(mFileLoad, &QAction::triggered, this, &frmPX_Main::mFileLoad_Click);
    connect(mFileSaveText, &QAction::triggered, this, &frmPX_Main::mFileSaveText_Click);
    connect(mFileSaveExcel, &QAction::triggered, this, &frmPX_Main::mFileSaveExcel_Click);
    connect(mFileSaveGraph, &QAction::triggered, this, &frmPX_Main::mFileSaveGraph_Click);
    // Quit goes through close(), so the export guard in closeEvent also applies to it.
    connect(mFileExit, &QAction::triggered, this, &QWidget::close);
    connect(mGraphTimeDT, &QAction::triggered, this, &frmPX_Main::mGraphTimeDT_Click);
    connect(mGraphTimeT, &QAction::triggered, this, &frmPX_Main::mGraphTimeT_Click);
    connect(mGraphTimeRT, &QAction::triggered, this, &frmPX_Main::mGraphTimeRT_Click);
    // Zoom, Cluster and Scroll Bar pass their state straight to the chart. 3D also enables or
    // disables Cluster.
    connect(mGraphZoom, &QAction::toggled, Chart1, &DataChart::setZoom);
    connect(mGraph3D, &QAction::toggled, this, &frmPX_Main::on3DToggled);
    connect(mGraphCluster, &QAction::toggled, Chart1, &DataChart::setCluster);
    connect(mGraphScrollBar, &QAction::toggled, Chart1, &DataChart::setScrollBar);
    connect(mGraphXScale, &QAction::triggered, this, &frmPX_Main::mGraphXScale_Click);
    connect(mGraphEnable, &QAction::triggered, this, &frmPX_Main::mGraphEnable_Click);
    connect(mGraphLineColor, &QAction::triggered, this, &frmPX_Main::mGraphLineColor_Click);
    connect(mGraphHeader, &QAction::triggered, this, &frmPX_Main::mGraphHeader_Click);
    connect(mPrintMargin, &QAction::triggered, this, &frmPX_Main::mPrintMargin_Click);
    connect(mGraphXLabelAngle, &QAction::triggered, this, &frmPX_Main::mGraphXLabelAngle_Click);
    connect(mGraphYResolve, &QAction::triggered, this, &frmPX_Main::mGraphYResolve_Click);
    connect(mGraphYScale, &QAction::triggered, this, &frmPX_Main::mGraphYScale_Click);
    connect(mGraphDataList, &QAction::triggered, this, &frmPX_Main::mGraphDataList_Click);
    connect(mPrintRun, &QAction::triggered, this, &frmPX_Main::mPrintRun_Click);
    connect(mHelperHelp, &QAction::triggered, this, &frmPX_Main::mHelperHelp_Click);
    connect(mHelperAbout, &QAction::triggered, this, &frmPX_Main::mHelperAbout_Click);
}

// Panel 1, the data file's path, takes the room the others leave; the settings notice beside the
// readouts, shown only while it says something, shares the row with it by what each says.
void frmPX_Main::buildStatusBar() {
    // Panels 3, 5 and 7 (counting from 1) are fixed captions, X, Y1 and Y2; each readout sits in
    // the panel after its caption. Panel 2 is left empty for the skipped-lines count.
    const char* fixed[8] = {nullptr, nullptr, "X", nullptr, "Y1", nullptr, "Y2", nullptr};
    // The readouts keep the width of a date and time and of a value, so that they do not jump as the
    // pointer moves.
    const char* widestUsual[8] = {nullptr, nullptr,     nullptr, "0000-00-00 00:00:00",
                                  nullptr, "-00000.00", nullptr, "-00000.00"};
    // Panel index 0, the path, stretches. Every other panel is fixed and sized by its entry in
    // widestUsual, where a null entry gives an empty pattern.
    for (int i = 0; i < 8; ++i) {
        auto* panel = new QLabel(QString::fromLatin1(fixed[i]));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        if (i == 0)
            statusPanels_->addStretchingPanel(panel, StatusPanels::StretchingText::GivesWay);
        else
            statusPanels_->addFixedPanel(panel, QWIDGETSIZE_MAX, QString::fromLatin1(widestUsual[i]));
        panels_[std::size_t(i)] = panel;
    }
    lblSettingsStatus->setFrameShape(QFrame::Panel);
    lblSettingsStatus->setFrameShadow(QFrame::Sunken);
    lblSettingsStatus->setAccessibleName(QStringLiteral("Settings notice"));
    statusPanels_->addNoticePanel(lblSettingsStatus);
    statusBar()->addWidget(statusPanels_, 1);
}

QString frmPX_Main::statusPanel(int panel) const {
    // Panels are counted from 1 here, so statusPanel(1) reads panels_[0].
    return statusPanels_->text(panels_[std::size_t(panel - 1)]);
}

void frmPX_Main::Form_Load() {
    std::array<QString, 5> notices;
    // The order matters: InitChart uses gYDecimals, so the decimals are loaded first. The
    // display-enable and colour settings are applied after InitChart has set up the series.
    gXLabelAngle = LoadXLabelAngle(&notices[0]);
    ApplyXLabelAngle();
    gYDecimals = LoadYDecimals(&notices[1]);
    LoadAxisScaleSettings(&notices[2]);
    InitChart();
    LoadDisplayEnable(&notices[3]);
    LoadLineColors(&notices[4]);
    // Only the notices that say something are shown, joined by spaces; when none does, the
    // settings notice is given empty text.
    QStringList shown;
    for (const QString& notice : notices) {
        if (!notice.isEmpty())
            shown << notice;
    }
    statusPanels_->showText(lblSettingsStatus, shown.join(u' '));
}

void frmPX_Main::ApplyXLabelAngle() {
    Chart1->setXLabelAngle(gXLabelAngle);
}

void frmPX_Main::LoadAxisScaleSettings(QString* notice) {
    // When the scales cannot be loaded, both Y axes fall back to the range 0 to 100.
    if (!sprdHSM.load(notice)) {
        Chart1->setAxisRange(DataChart::Axis::Y1, 0, 100);
        Chart1->setAxisRange(DataChart::Axis::Y2, 0, 100);
        return;
    }
    ApplyScalesFromHsm();
}

void frmPX_Main::ApplyScalesFromHsm() {
    const auto y1 = sprdHSM.range(hsm::kY1Min, hsm::kY1Max);
    const auto y2 = sprdHSM.range(hsm::kY2Min, hsm::kY2Max);
    Chart1->setAxisRange(DataChart::Axis::Y1, y1.min, y1.max);
    Chart1->setAxisRange(DataChart::Axis::Y2, y2.min, y2.max);
    Chart1->setTitle(sprdHSM.title());
}

void frmPX_Main::InitChart() {
    // The wait cursor lasts until this function returns.
    WaitCursor wait;
    Chart1->setAxisDecimals(DataChart::Axis::Y1, gYDecimals);
    // The Y1 axis uses the stored decimals; Y2 always shows one decimal.
    Chart1->setAxisDecimals(DataChart::Axis::Y2, 1);
    SetSeriesAndAxisTitles();
    // An empty frame: 50 points, none drawn.
    const auto hidden = [](int) { return RecordStore::kHiddenValue; };
    // All three series return the hidden value for every point, and no label source is given, so
    // the axes have a frame and no line is drawn.
    Chart1->setData(50, {hidden, hidden, hidden}, {}, RecordStore::kHiddenValue);
    Chart1->setAxisRange(DataChart::Axis::X, 0, 50);
    Chart1->setThreeD(mGraph3D->isChecked());
    Chart1->setCluster(true);
    Chart1->setAxisGrid(DataChart::Axis::X, true);
    Chart1->setAxisGrid(DataChart::Axis::Y1, true);
}

void frmPX_Main::SetSeriesAndAxisTitles() {
    const char* legends[DataChart::kSeriesCount] = {"PV", "SV", "MV"};
    for (int series = 0; series < DataChart::kSeriesCount; ++series)
        Chart1->setSeriesLegend(series, QString::fromLatin1(legends[series]));
    // Series 2, MV, is drawn against the Y2 axis.
    Chart1->setSeriesOnY2(2, true);
    Chart1->setAxisTitle(DataChart::Axis::Y1, QStringLiteral("PV / SV"));
    Chart1->setAxisTitle(DataChart::Axis::Y2, QStringLiteral("MV"));
    // Date / Time is the title unless Elapsed Time or Time is checked; Elapsed Time wins if both
    // are.
    QString xTitle = QStringLiteral("Date / Time");
    if (mGraphTimeRT->isChecked())
        xTitle = QStringLiteral("Elapsed Time");
    else if (mGraphTimeT->isChecked())
        xTitle = QStringLiteral("Time");
    Chart1->setAxisTitle(DataChart::Axis::X, xTitle);
}

void frmPX_Main::ApplyAxisScaleSettings() {
    // Without stored scales the Y axes follow the data (see BuildChartSeries).
    if (!sprdHSM.grid.text(1, hsm::kY1Min).isEmpty())
        ApplyScalesFromHsm();
}

void frmPX_Main::LoadDisplayEnable(QString* notice) {
    // The load result is not checked: the display-enable state is applied to the chart either way.
    sprdDisp.load(notice);
    ApplyDisplayEnable();
}

void frmPX_Main::ApplyDisplayEnable() {
    kq::viewer::ApplyDisplayEnable(*Chart1, sprdDisp);
}

void frmPX_Main::LoadLineColors(QString* notice) {
    // Line colours reach the chart only when they loaded.
    if (sprdColor.load(notice))
        ApplyLineColours(*Chart1, sprdColor);
}

void frmPX_Main::Toolbar1_ButtonClick(const QString& key) {
    QAction* action = menuOfKey_.value(key);
    // A button acts only through its menu action, and only while that action is enabled.
    if (action && action->isEnabled())
        action->trigger();
}

void frmPX_Main::optThick_Click(int index) {
    Chart1->setLineWidth(index + 1);
}

void frmPX_Main::on3DToggled(bool on) {
    Chart1->setThreeD(on);
    mGraphCluster->setEnabled(on);
}

void frmPX_Main::mFileLoad_Click() {
    // No file may be loaded while an export is reading the store.
    if (exportRunning())
        return;
    const QString path = desktop_.chooseOpenFile(this, QString(), QString(),
                                                 QtFileFilter(QStringLiteral("KQ Data(*.KQD)|*.KQD")));
    if (path.isEmpty())
        return;
    // The path is stored and shown at once, but the read itself waits for tmrDataLoad, so the
    // loading message can show before the read blocks.
    store.gDataFilePath = path;
    statusPanels_->showText(panels_[0], path);
    lblMSG->setText(QStringLiteral("Data Loading ..."));
    lblMSG->show();
    tmrDataLoad.start();
}

void frmPX_Main::mFileSaveText_Click() {
    ExportRecords(QStringLiteral("Text File(*.TXT)|*.TXT"), QStringLiteral(".TXT"), &ExportToText);
}

void frmPX_Main::mFileSaveExcel_Click() {
    ExportRecords(QStringLiteral("Excel File(*.XLSX)|*.XLSX"), QStringLiteral(".XLSX"), &ExportToExcel);
}

void frmPX_Main::ExportRecords(const QString& filter, const QString& extension, RecordWriter writer) {
    // Exporting needs a loaded file and no export already running.
    if (store.gDataFilePath.isEmpty() || exportRunning())
        return;
    // A file of the head row alone would pass for an export of something.
    if (store.selectedCount() == 0) {
        desktop_.inform(this, QApplication::applicationName(),
                        QStringLiteral("There is nothing to export: no record is loaded."));
        return;
    }
    QString path = desktop_.chooseSaveFile(this, QString(), QString(), QtFileFilter(filter));
    if (path.isEmpty())
        return;
    // WithExportExtension adjusts the chosen path for the required extension before the overwrite
    // check, so the check is made on the file that will actually be written.
    path = WithExportExtension(path, extension);
    if (QFileInfo::exists(path) &&
        !desktop_.askYesNo(this, QStringLiteral("Confirm"), QStringLiteral("Overwrite?")))
        return;
    lblMSG->setText(QStringLiteral("Please wait. Data saving..."));
    lblMSG->show();
    // The export reads the store on another thread; nothing may change it meanwhile.
    setStoreCommandsEnabled(false);
    // The worker gets the store by pointer and the path and writer by value.
    const RecordStore* records = &store;
    exporter_.start([records, path, writer](QString* error) { return writer(*records, path, error); },
                    [this, path](bool ok, const QString& error) {
                        lblMSG->hide();
                        setStoreCommandsEnabled(true);
                        if (!ok)
                            desktop_.inform(
                                this, QApplication::applicationName(),
                                QStringLiteral("%1\n\n%2").arg(QDir::toNativeSeparators(path), error));
                        if (closeWhenExported_)
                            close();
                    });
}

void frmPX_Main::setStoreCommandsEnabled(bool enabled) {
    // These are the commands that change the store or start another export: Open, both exports,
    // the three label formats and X-axis Scale.
    for (QAction* action :
         {mFileLoad, mFileSaveText, mFileSaveExcel, mGraphTimeDT, mGraphTimeT, mGraphTimeRT, mGraphXScale})
        action->setEnabled(enabled);
    // Each of these buttons is a separate action from its menu item, so it has to be disabled as
    // well.
    for (const char* key : {"FL", "FT", "FE", "GX"})
        toolbarButtons_.value(QLatin1String(key))->setEnabled(enabled);
}

void frmPX_Main::mFileSaveGraph_Click() {
    const QString path = desktop_.chooseSaveFile(this, QString(), QString(),
                                                 QtFileFilter(QStringLiteral("BMP FILES(*.BMP)|*.BMP")));
    if (path.isEmpty())
        return;
    QString error;
    // The image is a grab of the chart widget as it is on screen. This does not depend on the
    // store, so it works with no file loaded.
    if (!SaveBitmap(Chart1->grab().toImage(), path, &error))
        desktop_.inform(this, QApplication::applicationName(),
                        QStringLiteral("%1\n\n%2").arg(QDir::toNativeSeparators(path), error));
}

void frmPX_Main::tmrDataLoad_Timer() {
    tmrDataLoad.stop();
    LoadDataFile(store.gDataFilePath);
    lblMSG->hide();
    // Text and Excel export are enabled after any load, including a failed one. ExportRecords then
    // refuses an empty store through its selectedCount check.
    for (const char* key : {"FT", "FE"}) {
        menuOfKey_.value(QLatin1String(key))->setEnabled(true);
        toolbarButtons_.value(QLatin1String(key))->setEnabled(true);
    }
}

void frmPX_Main::LoadDataFile(const QString& path) {
    QString reason;
    ReadOutcome outcome;
    ReadCounters counters;
    {
        WaitCursor wait;
        outcome = ReadDataFile(path, store, &reason, &counters);
        // Every load resets the label format to Date/Time, and ShowLabelFormatChecks brings the
        // menu checks in line with it.
        store.setLabelFormat(XLabelFormat::DateTime);
        ShowLabelFormatChecks();
        BuildChartSeries();
    }
    // A skipped line may be a lost record (a damaged or cut line): the operator is told how many.
    const int skipped = counters.linesSkipped();
    // Panel 2 shows the skipped-line count, or is cleared when no line was skipped.
    statusPanels_->showText(panels_[1],
                            skipped > 0 ? QStringLiteral("Lines skipped: %1").arg(skipped) : QString());
    // The store is empty now, so the chart shows nothing of an earlier file.
    if (outcome != ReadOutcome::Loaded) {
        // The message is hidden before the modal notice, so it does not stay over the chart while
        // the notice is open.
        lblMSG->hide();
        desktop_.inform(this, QApplication::applicationName(),
                        QStringLiteral("%1\n\n%2").arg(QDir::toNativeSeparators(path), reason));
    }
}

void frmPX_Main::BuildChartSeries() {
    // Stored scales are applied before the data is set. When there are none, the Y axes are fitted
    // to the data at the end.
    ApplyAxisScaleSettings();
    const RecordStore* s = &store;
    // The chart reads values and labels through these lambdas by index, from 0 to selectedCount,
    // straight from the store.
    Chart1->setData(
        s->selectedCount(),
        {[s](int i) { return s->selectedPV(i); }, [s](int i) { return s->selectedSV(i); },
         [s](int i) { return s->selectedMV(i); }},
        [s](int i) { return s->selectedLabel(i); }, RecordStore::kHiddenValue);
    Chart1->setAxisGrid(DataChart::Axis::X, true);
    Chart1->setAxisGrid(DataChart::Axis::Y1, true);
    SetSeriesAndAxisTitles();
    ApplyDisplayEnable();
    if (sprdHSM.grid.text(1, hsm::kY1Min).isEmpty())
        Chart1->fitYAxesToData();
}

void frmPX_Main::tmrApplyXScale_Timer() {
    tmrApplyXScale.stop();
    ApplyXRange();
}

void frmPX_Main::ApplyXRange() {
    // The store applies its chosen range first, then the series are rebuilt over the new
    // selection.
    store.applyRange();
    BuildChartSeries();
}

void frmPX_Main::mGraphTimeDT_Click() {
    SwitchLabelFormat(XLabelFormat::DateTime);
}

void frmPX_Main::mGraphTimeT_Click() {
    SwitchLabelFormat(XLabelFormat::Time);
}

void frmPX_Main::mGraphTimeRT_Click() {
    SwitchLabelFormat(XLabelFormat::ElapsedTime);
}

void frmPX_Main::SwitchLabelFormat(XLabelFormat format) {
    // The checkable menu item has already toggled its own check, so resyncing from the store
    // undoes that toggle when the switch is refused.
    if (store.gDataFilePath.isEmpty() || exportRunning()) {
        ShowLabelFormatChecks(); // undo the menu's own toggle
        return;
    }
    store.setLabelFormat(format);
    ShowLabelFormatChecks();
    BuildChartSeries();
}

void frmPX_Main::ShowLabelFormatChecks() {
    const XLabelFormat format = store.labelFormat();
    mGraphTimeDT->setChecked(format == XLabelFormat::DateTime);
    mGraphTimeT->setChecked(format == XLabelFormat::Time);
    mGraphTimeRT->setChecked(format == XLabelFormat::ElapsedTime);
}

void frmPX_Main::mGraphXScale_Click() {
    // An empty first date-time means no record is loaded, so there is no X range to set.
    if (store.gFirstDateTime.isEmpty() || exportRunning())
        return;
    frmPX_XScale dialog(store, desktop_, this);
    // The chosen range is applied through tmrApplyXScale, not inside the signal.
    connect(&dialog, &frmPX_XScale::rangeChosen, this, [this]() { tmrApplyXScale.start(); });
    desktop_.runModal(dialog);
}

void frmPX_Main::mGraphEnable_Click() {
    // Each settings dialog edits the shared settings object and the chart directly. Nothing is
    // handed back here.
    frmPX_DispEnable dialog(sprdDisp, *Chart1, desktop_, this);
    desktop_.runModal(dialog);
}

void frmPX_Main::mGraphLineColor_Click() {
    frmPX_LineColor dialog(sprdColor, *Chart1, desktop_, this);
    desktop_.runModal(dialog);
}

void frmPX_Main::mGraphHeader_Click() {
    frmPX_GHeader dialog(sprdHSM, *Chart1, desktop_, this);
    desktop_.runModal(dialog);
}

void frmPX_Main::mPrintMargin_Click() {
    frmPX_PMargin dialog(sprdHSM, desktop_, this);
    desktop_.runModal(dialog);
}

void frmPX_Main::mGraphXLabelAngle_Click() {
    frmPX_XAngle dialog(gXLabelAngle, *Chart1, desktop_, this);
    desktop_.runModal(dialog);
}

void frmPX_Main::mGraphYResolve_Click() {
    frmPX_YResolve dialog(gYDecimals, *Chart1, desktop_, this);
    desktop_.runModal(dialog);
}

void frmPX_Main::mGraphYScale_Click() {
    frmPX_YScale dialog(sprdHSM, *Chart1, desktop_, this);
    desktop_.runModal(dialog);
}

void frmPX_Main::mGraphDataList_Click() {
    // The list reads the store as it stands: not while a load or a new range is about to change it.
    if (store.gFirstDateTime.isEmpty() || tmrDataLoad.isActive() || tmrApplyXScale.isActive())
        return;
    frmPX_DataList dialog(store, desktop_, this);
    desktop_.runModal(dialog);
}

void frmPX_Main::ShowChartCursor(QPointF position) {
    const double x = Chart1->pixelToValue(DataChart::Axis::X, position.x());
    // The X value is rounded to the nearest point index for its label, so 12.6 shows the label of
    // point 13.
    statusPanels_->showText(panels_[3], Chart1->xLabel(int(std::lround(x))));
    const double y1 = Chart1->pixelToValue(DataChart::Axis::Y1, position.y());
    // Each Y readout uses the decimals of its own axis and goes into the panel after that axis's
    // caption.
    statusPanels_->showText(panels_[5], FormatReadout(y1, Chart1->axisDecimals(DataChart::Axis::Y1)));
    const double y2 = Chart1->pixelToValue(DataChart::Axis::Y2, position.y());
    statusPanels_->showText(panels_[7], FormatReadout(y2, Chart1->axisDecimals(DataChart::Axis::Y2)));
    Chart1->setConstantLine(0, x, DataChart::Axis::X, kCursorColour);
    Chart1->setConstantLine(1, y1, DataChart::Axis::Y1, kCursorColour);
    Chart1->setConstantLineVisible(0, true);
    Chart1->setConstantLineVisible(1, true);
}

void frmPX_Main::HideChartCursor() {
    Chart1->setConstantLineVisible(0, false);
    Chart1->setConstantLineVisible(1, false);
}

void frmPX_Main::mPrintRun_Click() {
    QPrinter printer;
    // Landscape suits a chart far wider than high.
    printer.setPageOrientation(QPageLayout::Landscape);
    // The margins come from the stored scale settings, in inches.
    printer.setPageMargins(
        QMarginsF(sprdHSM.marginInches(hsm::kMarginLeft), sprdHSM.marginInches(hsm::kMarginTop),
                  sprdHSM.marginInches(hsm::kMarginRight), sprdHSM.marginInches(hsm::kMarginBottom)),
        QPageLayout::Inch);
    // The chart is printed only when preparePrinter returns true.
    if (desktop_.preparePrinter(this, printer))
        Chart1->print(printer);
}

void frmPX_Main::mHelperAbout_Click() {
    frmPX_About dialog(desktop_.shell(), this);
    desktop_.runModal(dialog);
}

void frmPX_Main::mHelperHelp_Click() {
    // The help file is expected in the Help folder under the program folder, and ProgramFolder is
    // also passed as ShellOpen's third argument.
    ShellOpen(desktop_.shell(), ProgramFolder() + QLatin1String("/Help/KQZJ Plovix.chm"), ProgramFolder());
}

} // namespace kq::viewer
