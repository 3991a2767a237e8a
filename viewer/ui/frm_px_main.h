#pragma once

#include "viewer/core/background_export.h"
#include "viewer/core/record_store.h"
#include "viewer/core/viewer_settings.h"

#include <QHash>
#include <QMainWindow>
#include <QPointF>
#include <QTimer>

#include <array>

class QAction;
class QCloseEvent;
class QLabel;

namespace kq {
class DesktopSeam;
class StatusPanels;
} // namespace kq

namespace kq::viewer {

class DataChart;
class WrappingToolBar;

// The viewer's main window: the chart of the open data file with its menus, toolbar and status bar.
class frmPX_Main : public QMainWindow {
    Q_OBJECT
public:
    explicit frmPX_Main(DesktopSeam& desktop, QWidget* parent = nullptr);
    ~frmPX_Main() override;

    RecordStore store;
    ScaleSettings sprdHSM;
    DisplayEnable sprdDisp;
    LineColours sprdColor;
    int gYDecimals = 1;
    int gXLabelAngle = 0;

    DataChart* Chart1;
    QLabel* lblMSG;
    // Names the settings files that stand there but could not be used; hidden while there is none.
    QLabel* lblSettingsStatus;
    QTimer tmrDataLoad;
    QTimer tmrApplyXScale;

    QAction* mFileLoad;
    QAction* mFileSaveText;
    QAction* mFileSaveExcel;
    QAction* mFileSaveGraph;
    QAction* mFileExit;
    QAction* mGraphEnable;
    QAction* mGraphLineColor;
    QAction* mGraphTimeDT;
    QAction* mGraphTimeT;
    QAction* mGraphTimeRT;
    QAction* mGraphZoom;
    QAction* mGraph3D;
    QAction* mGraphCluster;
    QAction* mGraphScrollBar;
    QAction* mGraphXLabelAngle;
    QAction* mGraphYScale;
    QAction* mGraphXScale;
    QAction* mGraphYResolve;
    QAction* mGraphHeader;
    QAction* mGraphDataList;
    QAction* mPrintMargin;
    QAction* mPrintRun;
    QAction* mHelperAbout;
    QAction* mHelperHelp;
    std::array<QAction*, 3> optThick{};

    // The toolbar button of a key ("FL", "GD", ...); null for an unknown key.
    QAction* toolbarButton(const QString& key) const { return toolbarButtons_.value(key); }
    // Status bar panels 1 .. 8.
    QString statusPanel(int panel) const;

    void Toolbar1_ButtonClick(const QString& key);
    void optThick_Click(int index);
    void mFileLoad_Click();
    void mFileSaveText_Click();
    void mFileSaveExcel_Click();
    void mFileSaveGraph_Click();
    // True while a text or workbook export is being written.
    bool exportRunning() const { return exporter_.isRunning(); }
    void tmrDataLoad_Timer();
    void tmrApplyXScale_Timer();
    void mGraphTimeDT_Click();
    void mGraphTimeT_Click();
    void mGraphTimeRT_Click();
    void mGraphXScale_Click();
    void mGraphEnable_Click();
    void mGraphLineColor_Click();
    void mGraphHeader_Click();
    void mPrintMargin_Click();
    void mGraphXLabelAngle_Click();
    void mGraphYResolve_Click();
    void mGraphYScale_Click();
    void mGraphDataList_Click();
    void mPrintRun_Click();
    void mHelperAbout_Click();
    void mHelperHelp_Click();
    void ShowChartCursor(QPointF position);
    void HideChartCursor();

    void LoadDataFile(const QString& path);
    void BuildChartSeries();
    void ApplyXRange();

protected:
    // While an export runs the window stays until its outcome has been told, then closes.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenusAndToolbar();
    void buildStatusBar();
    void Form_Load();
    void InitChart();
    void ApplyXLabelAngle();
    void LoadAxisScaleSettings(QString* notice);
    void ApplyAxisScaleSettings();
    void ApplyScalesFromHsm();
    void SetSeriesAndAxisTitles();
    void LoadDisplayEnable(QString* notice);
    void ApplyDisplayEnable();
    void LoadLineColors(QString* notice);
    void SwitchLabelFormat(XLabelFormat format);
    void ShowLabelFormatChecks();
    void on3DToggled(bool on);
    using RecordWriter = bool (*)(const RecordStore&, const QString&, QString*);
    void ExportRecords(const QString& filter, const QString& extension, RecordWriter writer);
    void setStoreCommandsEnabled(bool enabled);

    DesktopSeam& desktop_;
    QHash<QString, QAction*> menuOfKey_;
    WrappingToolBar* toolbar_;
    StatusPanels* statusPanels_; // the status bar's row of panels
    QHash<QString, QAction*> toolbarButtons_;
    std::array<QLabel*, 8> panels_{};
    BackgroundExport exporter_;
    bool closeWhenExported_ = false;
};

} // namespace kq::viewer
