/*
 * Drives the viewer's main window and its seven settings dialogs end to end. A FakeDesktop hands
 * each modal dialog to the next queued handler and records dialog titles, messages, colour-picker
 * starts and print layouts. init gives every test a fresh temporary home through KQ_HOME, so CFG
 * files saved by one frmPX_Main are read by the next window built in the same test, which is how
 * restarts are checked. DialogCases lists, for each dialog, its toolbar key, caption, file, a
 * sample edit and a check that the edit reached the window. Snapshot flattens everything the
 * dialogs can change into one string for before/after comparison.
 */
#include "../common/fake_desktop.h"

#include "common/grid_view.h"
#include "viewer/core/grid_file.h"
#include "viewer/core/viewer_settings.h"
#include "viewer/ui/data_chart.h"
#include "viewer/ui/display_enable_dialog.h"
#include "viewer/ui/frm_px_gheader.h"
#include "viewer/ui/frm_px_main.h"
#include "viewer/ui/frm_px_pmargin.h"
#include "viewer/ui/frm_px_xangle.h"
#include "viewer/ui/frm_px_yresolve.h"
#include "viewer/ui/frm_px_yscale.h"
#include "viewer/ui/line_colour_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

using namespace kq::viewer;
using Axis = DataChart::Axis;

namespace {

// Two tab-separated records with CRLF endings, each holding a date, a time and three values; the
// second record uses integer texts. openData writes them as a.KQD.
const QByteArray kRecords = "2024-01-02\t08:30:15\t25.0\t26.5\t12.3\r\n"
                            "2024-01-02\t10:00:30\t25\t27\t13\r\n";

// What the settings dialogs can change, on the chart and in the window's settings.
QString Snapshot(const frmPX_Main& window) {
    // Chart1 is dereferenced directly, so the window must already have built its chart.
    const DataChart& chart = *window.Chart1;
    // Covers both Y axes' ends and decimals, the title and the label angle, plus the window's own
    // copies gYDecimals and gXLabelAngle, since a change could reach one without the other.
    QStringList parts{QString::number(chart.axisMin(Axis::Y1)),
                      QString::number(chart.axisMax(Axis::Y1)),
                      QString::number(chart.axisMin(Axis::Y2)),
                      QString::number(chart.axisMax(Axis::Y2)),
                      chart.title(),
                      QString::number(chart.axisDecimals(Axis::Y1)),
                      QString::number(chart.axisDecimals(Axis::Y2)),
                      QString::number(chart.xLabelAngle()),
                      QString::number(window.gYDecimals),
                      QString::number(window.gXLabelAngle)};
    // Adds each series' visibility and colour name.
    for (int series = 0; series < DataChart::kSeriesCount; ++series)
        parts << QString::number(chart.seriesVisible(series)) << chart.seriesColour(series).name();
    // Adds row 1 cells 1–9 of the HSM grid. Here the Y1 and Y2 ends, the title at cell 5 and the
    // four print margins at cells 6–9 are kept as text.
    for (int cell = 1; cell <= 9; ++cell)
        parts << window.sprdHSM.grid.text(1, cell);
    // The display-enable row: cell 1 is the row enable and cells 2–4 are the per-series switches.
    for (int cell = 1; cell <= 4; ++cell)
        parts << window.sprdDisp.grid.text(1, cell);
    // The stored colour values of the three series, as numbers rather than names.
    for (int cell = 1; cell <= 3; ++cell)
        parts << QString::number(window.sprdColor.grid.backColor(1, cell));
    // Joining with '|' makes any changed part show up as a string difference.
    return parts.join(u'|');
}

// One settings dialog: how to open it, the file it writes, an edit a user might make, and how the
// edit shows once applied.
struct DialogCase {
    // The toolbar key passed to Toolbar1_ButtonClick.
    const char* key;
    // The title expected in modalTitles when the dialog opens.
    const char* caption;
    // The name of the file under CFG that OK saves to; three dialogs share HSM.CFG.
    const char* file;
    // An edit made in the open dialog before a test presses OK or Close.
    std::function<void(QDialog&)> edit;
    // Returns true once the edit has reached the window or its chart.
    std::function<bool(const frmPX_Main&)> applied;
};

// dynamic_cast on a reference throws std::bad_cast on a type mismatch, so a key that opens the
// wrong dialog fails the test outright.
template <typename Dialog> Dialog& As(QDialog& dialog) {
    return dynamic_cast<Dialog&>(dialog);
}

const std::vector<DialogCase>& DialogCases() {
    // Built once as a function-local static. The order must match the menu action list in
    // openedByMenuAndToolbar, because that test pairs the two by index.
    static const std::vector<DialogCase> cases{
        {"GE", "Display Enable Setup", "GDisp.CFG",
         [](QDialog& d) { As<frmPX_DispEnable>(d).cell(1, 2)->setChecked(false); },
         [](const frmPX_Main& w) { return !w.Chart1->seriesVisible(0) && w.Chart1->seriesVisible(1); }},
        {"GC", "Line Color Setup", "GColor.CFG",
         [](QDialog& d) { As<frmPX_LineColor>(d).sprdColor_Click(2, 1); },
         [](const frmPX_Main& w) { return w.Chart1->seriesColour(1) == QColor(0, 128, 255); }},
        {"GH", "Graph Title Setup", "HSM.CFG",
         [](QDialog& d) { As<frmPX_GHeader>(d).txtTitle->setText(QStringLiteral("Furnace 7")); },
         [](const frmPX_Main& w) { return w.Chart1->title() == QLatin1String("Furnace 7"); }},
        {"PM", "Print Margin Setup", "HSM.CFG",
         [](QDialog& d) { As<frmPX_PMargin>(d).txtMarginT->setText(QStringLiteral("12.5")); },
         [](const frmPX_Main& w) {
             // The print margin has no chart property, so only the HSM grid cell can show the edit
             // arrived.
             return w.sprdHSM.grid.text(1, hsm::kMarginTop) == QLatin1String("12.5");
         }},
        {"GL", "X Label Angle", "XAngle.CFG",
         [](QDialog& d) { As<frmPX_XAngle>(d).txtAngle->setText(QStringLiteral("45")); },
         [](const frmPX_Main& w) { return w.Chart1->xLabelAngle() == 45 && w.gXLabelAngle == 45; }},
        {"GR", "Y-axis Resolve", "YDP.CFG",
         [](QDialog& d) { As<frmPX_YResolve>(d).optResolve[2]->setChecked(true); },
         [](const frmPX_Main& w) { return w.Chart1->axisDecimals(Axis::Y1) == 2 && w.gYDecimals == 2; }},
        {"GY", "Y-axis Scale", "HSM.CFG",
         [](QDialog& d) { As<frmPX_YScale>(d).txtPSV[1]->setText(QStringLiteral("250")); },
         [](const frmPX_Main& w) { return w.Chart1->axisMax(Axis::Y1) == 250; }},
    };
    return cases;
}

} // namespace

class TestSettingsDialogs : public QObject {
    Q_OBJECT
private slots:
    void init();
    void openedByMenuAndToolbar();
    void cancelChangesNothing();
    void failedSaveIsReportedAndStillApplied();
    void displayEnable();
    void lineColor();
    void graphTitle();
    void printMargin();
    void xLabelAngle();
    void yResolve();
    void yResolveHoldsAFileValueToTheOptions();
    void yScale();
    void yScaleEnds_data();
    void yScaleEnds();
    void smallerGridFilesKeepEverySetting();
    void textOutsideTheCodePageIsRefused_data();
    void textOutsideTheCodePageIsRefused();

private:
    // Settings files sit in a CFG folder under the temporary home.
    QString cfgPath(const QString& name) const { return home_->filePath(QStringLiteral("CFG/") + name); }
    QByteArray cfgBytes(const QString& name) const {
        QFile file(cfgPath(name));
        // A missing file becomes the "(missing)" text, so QCOMPARE shows a readable difference
        // instead of failing on open.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    // The viewer does not create CFG itself, so tests that expect saves to succeed create it
    // first. QVERIFY here returns only from this helper.
    void makeCfg() { QVERIFY(QDir().mkpath(home_->filePath(QStringLiteral("CFG")))); }
    void writeCfg(const QString& name, const QByteArray& bytes) {
        makeCfg();
        QFile file(cfgPath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Opens the dialog of `key` from the toolbar and lets `user` act in it.
    template <typename Dialog>
    void run(frmPX_Main& window, const char* key, std::function<void(Dialog&)> user) {
        // The handler is queued before the click, so the desktop can pass it the dialog as it
        // opens modally inside Toolbar1_ButtonClick.
        desktop_.handlers.push_back([user](QDialog& dialog) { user(As<Dialog>(dialog)); });
        window.Toolbar1_ButtonClick(QLatin1String(key));
    }
    // Writes kRecords as a.KQD, points the open-file picker at it and runs File Load.
    void openData(frmPX_Main& window) {
        const QString path = home_->filePath(QStringLiteral("a.KQD"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kRecords);
        file.close();
        desktop_.openPath = path;
        window.mFileLoad_Click();
        // The load timer's slot is called directly, so the records are loaded before openData
        // returns.
        window.tmrDataLoad_Timer();
    }

    // Held by pointer so init can swap in a new directory for each test; the previous one is
    // deleted when it is replaced.
    std::unique_ptr<QTemporaryDir> home_;
    FakeDesktop desktop_;
};

void TestSettingsDialogs::init() {
    // Qt Test calls init before every test function, so no test sees another's files.
    home_ = std::make_unique<QTemporaryDir>();
    // This must be set before any frmPX_Main is built, because windows read their CFG files from
    // this home.
    qputenv("KQ_HOME", home_->path().toLocal8Bit());
    // Resetting the desktop drops handlers, messages and picker values left by the previous test.
    desktop_ = FakeDesktop();
}

void TestSettingsDialogs::openedByMenuAndToolbar() {
    frmPX_Main window(desktop_);
    // The actions are listed in DialogCases order, so index i pairs each menu entry with its
    // toolbar key.
    const QList<QAction*> menus{window.mGraphEnable, window.mGraphLineColor,   window.mGraphHeader,
                                window.mPrintMargin, window.mGraphXLabelAngle, window.mGraphYResolve,
                                window.mGraphYScale};
    QStringList expected;
    for (std::size_t i = 0; i < DialogCases().size(); ++i) {
        const DialogCase& c = DialogCases()[i];
        menus[int(i)]->trigger();
        window.Toolbar1_ButtonClick(QLatin1String(c.key));
        // Each dialog is opened twice, once by menu and once by toolbar, so each caption is
        // expected twice in a row.
        expected << QLatin1String(c.caption) << QLatin1String(c.caption);
    }
    QCOMPARE(desktop_.modalTitles, expected);
}

void TestSettingsDialogs::cancelChangesNothing() {
    // With CFG present a save would succeed, so a missing file after Close shows that Close wrote
    // nothing.
    makeCfg();
    frmPX_Main window(desktop_);
    openData(window);
    // The picker returns a colour, so the Line Color edit would make a visible change if it were
    // applied.
    desktop_.colour = 0x00FF8000;
    const QString before = Snapshot(window);
    for (const DialogCase& c : DialogCases()) {
        desktop_.handlers.push_back([&c](QDialog& dialog) {
            c.edit(dialog);
            // Close after the edit must discard it.
            As<SettingsDialog>(dialog).btnClose->click();
        });
        window.Toolbar1_ButtonClick(QLatin1String(c.key));
        QVERIFY2(Snapshot(window) == before, c.key);
        QVERIFY2(!QFileInfo::exists(cfgPath(QLatin1String(c.file))), c.key);
    }
    // Cancelling produces no messages at all.
    QVERIFY(desktop_.messages.isEmpty());
}

void TestSettingsDialogs::failedSaveIsReportedAndStillApplied() {
    // Without the CFG folder (the viewer never makes it) no settings file can be written.
    frmPX_Main window(desktop_);
    // The picker answers with a colour so the Line Color edit makes a real change.
    desktop_.colour = 0x00FF8000;
    for (const DialogCase& c : DialogCases()) {
        // Clearing per dialog lets each failed save be counted as exactly one message.
        desktop_.messages.clear();
        desktop_.handlers.push_back([&c](QDialog& dialog) {
            c.edit(dialog);
            As<SettingsDialog>(dialog).btnOK->click();
        });
        window.Toolbar1_ButtonClick(QLatin1String(c.key));
        // The edit is applied to the window even though writing the file failed.
        QVERIFY2(c.applied(window), c.key);
        QCOMPARE(desktop_.messages.size(), 1);
        // The message names the file by its native-separator path.
        QVERIFY2(desktop_.messages[0].contains(QDir::toNativeSeparators(cfgPath(QLatin1String(c.file)))),
                 qPrintable(desktop_.messages[0]));
    }
    // This confirms no save created the CFG folder as a side effect.
    QVERIFY(!QFileInfo::exists(home_->filePath(QStringLiteral("CFG"))));
}

void TestSettingsDialogs::displayEnable() {
    makeCfg();
    {
        frmPX_Main window(desktop_);
        openData(window);
        run<frmPX_DispEnable>(window, "GE", [](frmPX_DispEnable& dialog) {
            // Column 1 ("CH") is hidden, and column 2 is headed "PV".
            QVERIFY(dialog.form.grid.isColumnHidden(1)); // "CH", the row enable
            QCOMPARE(dialog.form.grid.headerText(0, 2), QStringLiteral("PV"));
            // Cells (1, 2) to (1, 4) are the switches for series 0 to 2, and all start on.
            QVERIFY(dialog.cell(1, 2)->isChecked() && dialog.cell(1, 4)->isChecked());
            dialog.cell(1, 2)->click();
            dialog.btnOK->click();
        });
        QVERIFY(!window.Chart1->seriesVisible(0));
        QVERIFY(window.Chart1->seriesVisible(1) && window.Chart1->seriesVisible(2));
        // The grid file format is a header, SIZE with rows and columns, then one CELL line per
        // cell: row, column, two colour fields (empty here) and the text, "1" for on and "0" for
        // off.
        QCOMPARE(cfgBytes(QStringLiteral("GDisp.CFG")),
                 QByteArray("KQ GRID 1\r\nSIZE\t1\t4\r\nCELL\t1\t1\t\t\t1\r\nCELL\t1\t2\t\t\t0\r\n"
                            "CELL\t1\t3\t\t\t1\r\nCELL\t1\t4\t\t\t1\r\n"));
        // A new load keeps it hidden.
        openData(window);
        // Loading again keeps the hidden series hidden.
        QVERIFY(!window.Chart1->seriesVisible(0));
    }
    // After a restart too, and the dialog shows it.
    frmPX_Main window(desktop_);
    QVERIFY(!window.Chart1->seriesVisible(0) && window.Chart1->seriesVisible(2));
    run<frmPX_DispEnable>(window, "GE", [](frmPX_DispEnable& dialog) {
        QVERIFY(!dialog.cell(1, 2)->isChecked() && dialog.cell(1, 3)->isChecked());
        dialog.cell(1, 2)->click();
        dialog.cell(1, 4)->click();
        dialog.btnOK->click();
    });
    // Series 0 is back on and series 2 is now off.
    QVERIFY(window.Chart1->seriesVisible(0) && !window.Chart1->seriesVisible(2));

    // A row whose enable cell is off hides its series whatever the switches say.
    window.sprdDisp.grid.setText(1, 1, QStringLiteral("0"));
    run<frmPX_DispEnable>(window, "GE", [](frmPX_DispEnable& dialog) { dialog.btnOK->click(); });
    // With the row disabled every series is hidden, including series 1, whose switch stayed on.
    QVERIFY(!window.Chart1->seriesVisible(0) && !window.Chart1->seriesVisible(1));
}

void TestSettingsDialogs::lineColor() {
    makeCfg();
    {
        frmPX_Main window(desktop_);
        run<frmPX_LineColor>(window, "GC", [this](frmPX_LineColor& dialog) {
            QCOMPARE(dialog.form.grid.text(0, 0), QStringLiteral("CH"));
            QCOMPARE(dialog.form.grid.text(0, 3), QStringLiteral("MV"));
            // The chart's colours: red, blue and dark green.
            QCOMPARE(dialog.form.colour(1, 1), 0x0000FFu);
            QCOMPARE(dialog.form.colour(1, 3), 0x009600u);
            desktop_.colour = 0x00FF8000;
            // Clicks on a head row or column open no picker, so colourStart stays unset.
            dialog.sprdColor_Click(2, 0); // a head cell
            dialog.sprdColor_Click(0, 1);
            QVERIFY(!desktop_.colourStart);
            // An empty picker colour acts as a cancel: the picker opened at the cell's colour, and
            // the cell keeps it.
            desktop_.colour.reset(); // cancelled
            dialog.sprdColor_Click(1, 1);
            QCOMPARE(desktop_.colourStart, std::optional<quint32>(0x0000FF));
            QCOMPARE(dialog.form.colour(1, 1), 0x0000FFu);
            desktop_.colour = 0x00FF8000;
            // The click signal and sprdColor_Click(2, 1) both edit form cell (1, 2), series 1's
            // colour.
            emit dialog.sprdColor->cellClicked(2, 1); // as a click on the SV cell
            // The picker opens with that cell's current colour.
            QCOMPARE(desktop_.colourStart, std::optional<quint32>(0xFF0000));
            QCOMPARE(dialog.form.colour(1, 2), 0x00FF8000u);
            dialog.btnOK->click();
        });
        // The stored 0x00FF8000 is read with red in the lowest byte, which gives (0, 128, 255).
        QCOMPARE(window.Chart1->seriesColour(1), QColor(0, 128, 255)); // red in the lowest byte
        QCOMPARE(window.Chart1->seriesColour(0), QColor(255, 0, 0));
        // Colours are saved in decimal in the first colour field: 255, 16744448 for 0x00FF8000 and
        // 38400 for 0x009600, each followed by 4294967295 and an empty text.
        QCOMPARE(cfgBytes(QStringLiteral("GColor.CFG")),
                 QByteArray("KQ GRID 1\r\nSIZE\t1\t3\r\nCELL\t1\t1\t255\t4294967295\t\r\n"
                            "CELL\t1\t2\t16744448\t4294967295\t\r\nCELL\t1\t3\t38400\t4294967295\t\r\n"));
    }
    frmPX_Main window(desktop_);
    // After a restart the colours come back from GColor.CFG.
    QCOMPARE(window.Chart1->seriesColour(1), QColor(0, 128, 255));
    QCOMPARE(window.Chart1->seriesColour(2), QColor(0, 150, 0));
}

void TestSettingsDialogs::graphTitle() {
    makeCfg();
    const QString title = QString::fromUtf8("\xEA\xB0\x80\xEC\x97\xB4\xEB\xA1\x9C 1"); // Korean
    {
        frmPX_Main window(desktop_);
        window.Chart1->setTitle(QStringLiteral("Old"));
        run<frmPX_GHeader>(window, "GH", [&title](frmPX_GHeader& dialog) {
            // The dialog opens with the chart's current title.
            QCOMPARE(dialog.txtTitle->text(), QStringLiteral("Old"));
            dialog.txtTitle->setText(title);
            dialog.btnOK->click();
        });
        QCOMPARE(window.Chart1->title(), title);
        // The title is also kept in the HSM grid, which is what gets saved.
        QCOMPARE(window.sprdHSM.grid.text(1, hsm::kTitle), title);
        const QByteArray bytes = cfgBytes(QStringLiteral("HSM.CFG"));
        // The saved file also carries the grid's head texts.
        QVERIFY2(bytes.contains("HEAD\t0\t1\tScale Y1\r\n") && bytes.contains("HEAD\t1\t9\tRight\r\n"),
                 bytes);
        // The title is the last cell written, stored in that code page rather than UTF-8.
        QVERIFY2(bytes.endsWith("CELL\t1\t5\t\t\t\xB0\xA1\xBF\xAD\xB7\xCE 1\r\n"), bytes); // code page 949
    }
    frmPX_Main window(desktop_);
    // The title survives a restart through HSM.CFG.
    QCOMPARE(window.Chart1->title(), title);
}

void TestSettingsDialogs::printMargin() {
    makeCfg();
    ScaleSettings stored;
    // Row 1 holds the Y1 ends, the Y2 ends, the title "T" and the top, bottom, left and right
    // margins (10, 20, 5, 15).
    stored.grid.setRowTexts(1, 1, {"0", "100", "0", "100", "T", "10", "20", "5", "15"});
    // This writes HSM.CFG into the CFG folder created above.
    QVERIFY(stored.save());
    frmPX_Main window(desktop_);
    window.show();
    openData(window);
    run<frmPX_PMargin>(window, "PM", [](frmPX_PMargin& dialog) {
        QCOMPARE(dialog.txtMarginT->text(), QStringLiteral("10"));
        QCOMPARE(dialog.txtMarginR->text(), QStringLiteral("15"));
        // One decimal at most.
        dialog.txtMarginT->clear();
        // Typing goes through the box's input check, which setText would skip, so the second
        // decimal is refused and "12.5" remains.
        QTest::keyClicks(dialog.txtMarginT, QStringLiteral("12.55"));
        QCOMPARE(dialog.txtMarginT->text(), QStringLiteral("12.5"));
        dialog.txtMarginB->clear();
        dialog.txtMarginL->setText(QStringLiteral("7.5"));
        dialog.btnOK->click();
    });
    // A cleared box is stored as empty text, not as 0.
    QCOMPARE(window.sprdHSM.grid.text(1, hsm::kMarginBottom), QString());
    const QByteArray bytes = cfgBytes(QStringLiteral("HSM.CFG"));
    // The empty bottom margin, cell 7, gets no CELL line at all.
    QVERIFY2(bytes.endsWith("CELL\t1\t5\t\t\tT\r\nCELL\t1\t6\t\t\t12.5\r\nCELL\t1\t8\t\t\t7.5\r\n"
                            "CELL\t1\t9\t\t\t15\r\n"),
             bytes);

    // The next print uses them; the empty box prints as 0.
    desktop_.printFile = home_->filePath(QStringLiteral("chart.pdf"));
    window.mPrintRun->trigger();
    const QMarginsF margins = desktop_.printLayout.margins(QPageLayout::Millimeter);
    // A 0.05 mm tolerance allows for rounding in the layout's unit conversion.
    QVERIFY2(qAbs(margins.top() - 12.5) < 0.05 && qAbs(margins.bottom()) < 0.05 &&
                 qAbs(margins.left() - 7.5) < 0.05 && qAbs(margins.right() - 15) < 0.05,
             qPrintable(QStringLiteral("%1 %2 %3 %4")
                            .arg(margins.top())
                            .arg(margins.bottom())
                            .arg(margins.left())
                            .arg(margins.right())));
}

void TestSettingsDialogs::xLabelAngle() {
    makeCfg();
    {
        frmPX_Main window(desktop_);
        // Typed and cancelled: only the sample showed it.
        run<frmPX_XAngle>(window, "GL", [](frmPX_XAngle& dialog) {
            QCOMPARE(dialog.txtAngle->text(), QStringLiteral("0"));
            dialog.txtAngle->clear();
            QTest::keyClicks(dialog.txtAngle, QStringLiteral("45"));
            // The dialog's sample chart follows each keystroke.
            QCOMPARE(dialog.Chart1->xLabelAngle(), 45);
            dialog.btnClose->click();
        });
        // After Close the main chart keeps its angle, and no file is written.
        QCOMPARE(window.Chart1->xLabelAngle(), 0);
        QCOMPARE(cfgBytes(QStringLiteral("XAngle.CFG")), QByteArray("(missing)"));

        run<frmPX_XAngle>(window, "GL", [](frmPX_XAngle& dialog) {
            // Negative angles are accepted.
            dialog.txtAngle->setText(QStringLiteral("-30"));
            QCOMPARE(dialog.Chart1->xLabelAngle(), -30);
            dialog.btnOK->click();
        });
        QCOMPARE(window.Chart1->xLabelAngle(), -30);
        QCOMPARE(window.gXLabelAngle, -30);
        // The file holds just the number and CRLF.
        QCOMPARE(cfgBytes(QStringLiteral("XAngle.CFG")), QByteArray("-30\r\n"));
    }
    frmPX_Main window(desktop_);
    // A new window reads its angle from XAngle.CFG.
    QCOMPARE(window.Chart1->xLabelAngle(), -30);
    run<frmPX_XAngle>(window, "GL", [](frmPX_XAngle& dialog) {
        // The dialog opens on the stored angle, and so does its sample.
        QCOMPARE(dialog.txtAngle->text(), QStringLiteral("-30"));
        QCOMPARE(dialog.Chart1->xLabelAngle(), -30);
        dialog.txtAngle->setText(QStringLiteral("45"));
        dialog.btnOK->click();
    });
    // Saving again overwrites the file with the new angle.
    QCOMPARE(cfgBytes(QStringLiteral("XAngle.CFG")), QByteArray("45\r\n"));
}

void TestSettingsDialogs::yResolve() {
    makeCfg();
    {
        frmPX_Main window(desktop_);
        run<frmPX_YResolve>(window, "GR", [](frmPX_YResolve& dialog) {
            QVERIFY(dialog.optResolve[1]->isChecked()); // the default: one decimal
            // Each option's text shows a sample number with that many decimals.
            QCOMPARE(dialog.optResolve[2]->text(), QStringLiteral(" 12.34 (Decimal : 2)"));
            // Option 3 is shown and option 4 is hidden.
            QVERIFY(!dialog.optResolve[3]->isHidden() && dialog.optResolve[4]->isHidden());
            dialog.optResolve[2]->click();
            dialog.btnOK->click();
        });
        QCOMPARE(window.gYDecimals, 2);
        QCOMPARE(window.Chart1->axisDecimals(Axis::Y1), 2);
        // Only Y1 takes the chosen decimals; Y2 stays at 1.
        QCOMPARE(window.Chart1->axisDecimals(Axis::Y2), 1);
        // The file stores the count with a leading blank.
        QCOMPARE(cfgBytes(QStringLiteral("YDP.CFG")), QByteArray(" 2\r\n"));
    }
    frmPX_Main window(desktop_);
    QCOMPARE(window.Chart1->axisDecimals(Axis::Y1), 2);
    run<frmPX_YResolve>(window, "GR", [](frmPX_YResolve& dialog) {
        // The restarted window's dialog opens on the saved choice.
        QVERIFY(dialog.optResolve[2]->isChecked() && !dialog.optResolve[1]->isChecked());
        dialog.optResolve[0]->click();
        dialog.btnOK->click();
    });
    QCOMPARE(window.Chart1->axisDecimals(Axis::Y1), 0);
    // Choosing zero decimals saves " 0".
    QCOMPARE(cfgBytes(QStringLiteral("YDP.CFG")), QByteArray(" 0\r\n"));
}

void TestSettingsDialogs::yResolveHoldsAFileValueToTheOptions() {
    makeCfg();
    QFile file(cfgPath(QStringLiteral("YDP.CFG")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 9 is beyond every option the dialog offers.
    file.write(" 9\r\n");
    file.close();
    frmPX_Main window(desktop_);
    // The value read from the file is held at 4, the highest option.
    QCOMPARE(window.gYDecimals, 4);
    QCOMPARE(window.Chart1->axisDecimals(Axis::Y1), 4);
    run<frmPX_YResolve>(window, "GR", [](frmPX_YResolve& dialog) {
        QVERIFY(dialog.optResolve[4]->isChecked());
        dialog.btnOK->click();
    });
    // OK writes the held value back, replacing the 9.
    QCOMPARE(cfgBytes(QStringLiteral("YDP.CFG")), QByteArray(" 4\r\n"));
}

void TestSettingsDialogs::yScale() {
    makeCfg();
    ScaleSettings stored;
    // Only six cells are set: Y1 0..100, Y2 0..50, the title and the top margin.
    stored.grid.setRowTexts(1, 1, {"0", "100", "0", "50", "T", "10"});
    QVERIFY(stored.save());
    frmPX_Main window(desktop_);
    openData(window);
    run<frmPX_YScale>(window, "GY", [&window](frmPX_YScale& dialog) {
        QCOMPARE(dialog.txtPSV[0]->text(), QStringLiteral("0"));
        QCOMPARE(dialog.txtPSV[1]->text(), QStringLiteral("100"));
        QCOMPARE(dialog.txtMV[1]->text(), QStringLiteral("50"));
        // The sample chart starts from the stored ends.
        QCOMPARE(dialog.Chart1->axisMax(Axis::Y2), 50.0);
        // The sample follows the boxes; the main chart waits for OK.
        dialog.txtPSV[1]->setText(QStringLiteral("300"));
        dialog.txtMV[0]->setText(QStringLiteral("-20.5"));
        // Edits reach the sample chart at once.
        QCOMPARE(dialog.Chart1->axisMax(Axis::Y1), 300.0);
        QCOMPARE(dialog.Chart1->axisMin(Axis::Y2), -20.5);
        // The main chart keeps 100 until OK is pressed.
        QCOMPARE(window.Chart1->axisMax(Axis::Y1), 100.0);
        dialog.txtPSV[0]->setText(QStringLiteral("20"));
        dialog.btnOK->click();
    });
    QCOMPARE(window.Chart1->axisMin(Axis::Y1), 20.0);
    QCOMPARE(window.Chart1->axisMax(Axis::Y1), 300.0);
    QCOMPARE(window.Chart1->axisMin(Axis::Y2), -20.5);
    QCOMPARE(window.Chart1->axisMax(Axis::Y2), 50.0);
    const QByteArray bytes = cfgBytes(QStringLiteral("HSM.CFG"));
    // The ends are saved as the texts typed.
    QVERIFY2(bytes.endsWith("CELL\t1\t1\t\t\t20\r\nCELL\t1\t2\t\t\t300\r\nCELL\t1\t3\t\t\t-20.5\r\n"
                            "CELL\t1\t4\t\t\t50\r\nCELL\t1\t5\t\t\tT\r\nCELL\t1\t6\t\t\t10\r\n"),
             bytes);
    // The scales hold through the next load.
    openData(window);
    // A new load does not reset the scales.
    QCOMPARE(window.Chart1->axisMax(Axis::Y1), 300.0);
}

void TestSettingsDialogs::yScaleEnds_data() {
    QTest::addColumn<QString>("minText");
    QTest::addColumn<QString>("maxText");
    QTest::addColumn<double>("shownMin");
    QTest::addColumn<double>("shownMax");
    // Equal ends would span nothing, so the maximum is shown one higher.
    QTest::newRow("equal: the maximum is raised by one") << "50"
                                                         << "50" << 50.0 << 51.0;
    // Reversed ends are shown in order.
    QTest::newRow("reversed: the ends are swapped") << "80"
                                                    << "20" << 20.0 << 80.0;
    // Empty boxes are shown as a 0..1 axis.
    QTest::newRow("empty boxes") << ""
                                 << "" << 0.0 << 1.0;
}

void TestSettingsDialogs::yScaleEnds() {
    QFETCH(QString, minText);
    QFETCH(QString, maxText);
    QFETCH(double, shownMin);
    QFETCH(double, shownMax);
    makeCfg();
    {
        frmPX_Main window(desktop_);
        window.show();
        openData(window);
        run<frmPX_YScale>(window, "GY", [&](frmPX_YScale& dialog) {
            dialog.txtPSV[0]->setText(minText);
            dialog.txtPSV[1]->setText(maxText);
            QCOMPARE(dialog.Chart1->axisMin(Axis::Y1), shownMin);
            QCOMPARE(dialog.Chart1->axisMax(Axis::Y1), shownMax);
            dialog.btnOK->click();
        });
        // The chart never spans nothing: its values map to pixels and back.
        window.Chart1->redraw();
        // The midpoint, e.g. 50.5 for ends 50 and 51, must map to a finite pixel and back within
        // 1e-6; a zero span would break that mapping.
        const double middle = (shownMin + shownMax) / 2;
        const double pixel = window.Chart1->valueToPixel(Axis::Y1, middle);
        QVERIFY(std::isfinite(pixel));
        QVERIFY(qAbs(window.Chart1->pixelToValue(Axis::Y1, pixel) - middle) < 1e-6);
        // The file keeps the texts as typed.
        QCOMPARE(window.sprdHSM.grid.text(1, hsm::kY1Min), minText);
        QCOMPARE(window.sprdHSM.grid.text(1, hsm::kY1Max), maxText);
    }
    frmPX_Main window(desktop_);
    // After a restart the file's texts produce the same adjusted ends.
    QCOMPARE(window.Chart1->axisMin(Axis::Y1), shownMin);
    QCOMPARE(window.Chart1->axisMax(Axis::Y1), shownMax);
}

// Grid files declaring fewer cells than their layout: what the dialogs set beyond them is saved and
// comes back after a restart.
void TestSettingsDialogs::smallerGridFilesKeepEverySetting() {
    // HSM.CFG declares only cells 1–2 (Y1 0..100), GColor.CFG only series 0's colour, and
    // GDisp.CFG no cells at all.
    writeCfg(QStringLiteral("HSM.CFG"),
             "KQ GRID 1\r\nSIZE\t1\t2\r\nCELL\t1\t1\t\t\t0\r\nCELL\t1\t2\t\t\t100\r\n");
    writeCfg(QStringLiteral("GColor.CFG"), "KQ GRID 1\r\nSIZE\t1\t2\r\nCELL\t1\t1\t255\t4294967295\t\r\n");
    writeCfg(QStringLiteral("GDisp.CFG"), "KQ GRID 1\r\nSIZE\t0\t0\r\n");
    {
        frmPX_Main window(desktop_);
        // A display grid with no cells leaves every series visible.
        for (int series = 0; series < DataChart::kSeriesCount; ++series)
            QVERIFY(window.Chart1->seriesVisible(series));
        run<frmPX_DispEnable>(window, "GE", [](frmPX_DispEnable& dialog) {
            // The dialog still shows one row, with every switch on.
            QCOMPARE(dialog.form.rows(), 1);
            QVERIFY(dialog.cell(1, 2)->isChecked() && dialog.cell(1, 4)->isChecked());
            // This turns series 1 off.
            dialog.cell(1, 3)->click();
            dialog.btnOK->click();
        });
        run<frmPX_GHeader>(window, "GH", [](frmPX_GHeader& dialog) {
            dialog.txtTitle->setText(QStringLiteral("Furnace 7"));
            dialog.btnOK->click();
        });
        run<frmPX_PMargin>(window, "PM", [](frmPX_PMargin& dialog) {
            dialog.txtMarginR->setText(QStringLiteral("15"));
            dialog.btnOK->click();
        });
        run<frmPX_YScale>(window, "GY", [](frmPX_YScale& dialog) {
            dialog.txtMV[1]->setText(QStringLiteral("80"));
            dialog.btnOK->click();
        });
        desktop_.colour = 0x00FF8000;
        run<frmPX_LineColor>(window, "GC", [](frmPX_LineColor& dialog) {
            // This changes series 2's colour, a cell missing from the original file.
            dialog.sprdColor_Click(3, 1);
            dialog.btnOK->click();
        });
        // No messages means every save succeeded.
        QCOMPARE(desktop_.messages, QStringList());
    }
    frmPX_Main window(desktop_);
    QVERIFY(window.Chart1->seriesVisible(0) && !window.Chart1->seriesVisible(1) &&
            window.Chart1->seriesVisible(2));
    QCOMPARE(window.Chart1->title(), QStringLiteral("Furnace 7"));
    QCOMPARE(window.sprdHSM.grid.text(1, hsm::kMarginRight), QStringLiteral("15"));
    // Y1's maximum still comes from the original cells.
    QCOMPARE(window.Chart1->axisMax(Axis::Y1), 100.0);
    // Y2's maximum, set beyond the original cells, comes back after the restart.
    QCOMPARE(window.Chart1->axisMax(Axis::Y2), 80.0);
    // Series 0 keeps the colour the file gave it.
    QCOMPARE(window.Chart1->seriesColour(0), QColor(255, 0, 0));
    QCOMPARE(window.Chart1->seriesColour(2), QColor(0, 128, 255));
}

void TestSettingsDialogs::textOutsideTheCodePageIsRefused_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("field");
    // The field text must match the accessibleName of the box the dialog offers.
    QTest::newRow("Graph Title") << "GH"
                                 << "Title";
    QTest::newRow("Print Margin") << "PM"
                                  << "Bottom";
    QTest::newRow("Y-axis Scale") << "GY"
                                  << "MV maximum";
    QTest::newRow("X Label Angle") << "GL"
                                   << "Angle";
}

// A text that code page 949 cannot hold would be saved as "?": OK refuses it, naming the field, and the
// dialog stays open with nothing changed.
void TestSettingsDialogs::textOutsideTheCodePageIsRefused() {
    QFETCH(QString, key);
    QFETCH(QString, field);
    makeCfg();
    frmPX_Main window(desktop_);
    openData(window);
    const QString before = Snapshot(window);
    bool stayedOpen = false;
    desktop_.handlers.push_back([&](QDialog& dialog) {
        QLineEdit* box = nullptr;
        // Boxes are found by accessible name; if several share one, the last match is used.
        for (QLineEdit* candidate : dialog.findChildren<QLineEdit*>()) {
            if (candidate->accessibleName() == field)
                box = candidate;
        }
        QVERIFY(box);
        box->setText(QString::fromUtf8("\xC3\xBC \xF0\x9F\x98\x80")); // short enough for every box
        As<SettingsDialog>(dialog).btnOK->click();
        // Visibility is read while the handler still runs, right after OK, so it shows whether OK
        // closed the dialog.
        stayedOpen = dialog.isVisible();
    });
    window.Toolbar1_ButtonClick(key);
    QVERIFY(stayedOpen);
    // Exactly one message is expected, naming the application and the field.
    QCOMPARE(desktop_.messages, QStringList{QStringLiteral("inform|%1|%2 holds a character outside code page "
                                                           "949; it cannot be saved.")
                                                .arg(QApplication::applicationName(), field)});
    // Nothing was applied to the window.
    QCOMPARE(Snapshot(window), before);
    // No file was written to CFG.
    QCOMPARE(QDir(home_->filePath(QStringLiteral("CFG"))).entryList(QDir::Files), QStringList());
}

QTEST_MAIN(TestSettingsDialogs)
#include "tst_settings_dialogs.moc"
