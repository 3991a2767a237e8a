/*
 * Drives the main viewer window through its text, workbook and bitmap exports with a fake desktop
 * that answers every file and message dialog and records what was asked. Each test gets a fresh
 * temporary folder that the window sees through KQ_HOME, and tests that need data load two records
 * through open(). A test sets the save path the fake dialog returns, then starts an export from a
 * menu slot or a toolbar command. Text and workbook exports run in the background, so tests poll
 * exportRunning() until it clears before checking the written file, the messages and the
 * re-enabled actions; the bitmap is written before its call returns.
 */
#include "../common/fake_desktop.h"

#include "tests/support/file_size_limit.h"
#include "viewer/ui/data_chart.h"
#include "viewer/ui/frm_px_main.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using namespace kq::viewer;

namespace {

// Tab-separated input records: a date, a time, then three values. Going by kTwoRecordsText, the
// fourth field is shown under PV and the third under SV, so 25.0 and 26.5 come out as SV 25 and PV
// 26.5.
const QByteArray kTwoRecords = "2024-01-02\t08:30:15\t25.0\t26.5\t12.3\r\n"
                               "2024-01-02\t10:00:30\t25\t1E+308\t13\r\n";
// Text expected from kTwoRecords: a heading line, then one line per record. Each record's date and
// time share one 20-character column, each value is left-aligned in 10 characters, and lines end
// in CRLF.
const QByteArray kTwoRecordsText = "Date/Time           PV        SV        MV        \r\n"
                                   "2024-01-02 08:30:15 26.5      25        12.3      \r\n"
                                   "2024-01-02 10:00:30 1E+108    25        13        \r\n";

// A file that cannot be opened yields a marker text, so a QCOMPARE against expected contents fails
// with a readable value rather than an empty one.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestMainWindowExports : public QObject {
    Q_OBJECT
private slots:
    void init();
    void textExportRunsWhileTheWindowWaits();
    void extensionAndOverwriteQuestion_data();
    void extensionAndOverwriteQuestion();
    void workbookExport();
    void failedExportIsReported_data();
    void failedExportIsReported();
    void closingWaitsForTheExport();
    void closingTellsTheOutcomeFirst();
    void nothingToExportWithoutAFile();
    void nothingToExportWithoutARecord();
    void graphSavedAsBitmap();
    void failedBitmapIsReported();

private:
    // Writes bytes into the test's temporary folder and returns the full path. It is used both for
    // inputs and for files that must already exist before an export.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = home_->filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
    // Loads kTwoRecords as data.KQD: the load slot takes its path from the fake open dialog, and
    // the timer slot, called directly, reads the records. The open request is then cleared so that
    // fileRequests holds only the export's own dialog.
    void open(frmPX_Main& window) {
        desktop_.openPath = writeFile("data.KQD", kTwoRecords);
        window.mFileLoad_Click();
        window.tmrDataLoad_Timer();
        desktop_.fileRequests.clear();
    }

    // Recreated in init() for every test, so files left by one test never reach the next.
    std::unique_ptr<QTemporaryDir> home_;
    FakeDesktop desktop_;
};

// Runs before each test to give a new folder, a KQ_HOME variable pointing at it, and a fake
// desktop with no queued answers or recorded requests.
void TestMainWindowExports::init() {
    home_ = std::make_unique<QTemporaryDir>();
    qputenv("KQ_HOME", home_->path().toLocal8Bit());
    desktop_ = FakeDesktop();
}

void TestMainWindowExports::textExportRunsWhileTheWindowWaits() {
    frmPX_Main window(desktop_);
    open(window);
    desktop_.savePath = home_->filePath("out");
    // FT starts the text export. The fake save dialog answers with out, which has no extension, so
    // the file is written as out.TXT.
    window.Toolbar1_ButtonClick("FT");
    QCOMPARE(desktop_.fileRequests, QStringList{"save|||Text File (*.TXT *.txt)"});

    // Until the outcome is handed back, the message shows and nothing may change the records.
    QVERIFY(window.exportRunning());
    QVERIFY(!window.lblMSG->isHidden());
    QCOMPARE(window.lblMSG->text(), QStringLiteral("Please wait. Data saving..."));
    // While the export reads the records, every action that could reload or reshape them is
    // disabled. Saving the graph stays enabled because it does not touch the records.
    for (QAction* action : {window.mFileLoad, window.mFileSaveText, window.mFileSaveExcel, window.mGraphTimeT,
                            window.mGraphXScale, window.toolbarButton("FL"), window.toolbarButton("GX")})
        QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
    QVERIFY(window.mFileSaveGraph->isEnabled());
    // Calling the slots directly bypasses the disabled actions, so these calls must do nothing on
    // their own: no second file request is made and the time axis stays on date/time.
    window.mFileLoad_Click();
    window.mGraphTimeT_Click();
    QCOMPARE(desktop_.fileRequests.size(), 1);
    QVERIFY(window.mGraphTimeDT->isChecked() && !window.mGraphTimeT->isChecked());

    // The export finishes by itself; QTRY_VERIFY keeps the event loop running until the outcome
    // reaches the window.
    QTRY_VERIFY(!window.exportRunning());
    QVERIFY(window.lblMSG->isHidden());
    QVERIFY(window.mFileLoad->isEnabled() && window.mFileSaveText->isEnabled() &&
            window.mGraphTimeT->isEnabled());
    QVERIFY(window.toolbarButton("FT")->isEnabled() && window.toolbarButton("GX")->isEnabled());
    QCOMPARE(ReadAll(home_->filePath("out.TXT")), kTwoRecordsText);
    QCOMPARE(desktop_.messages, QStringList());
}

void TestMainWindowExports::extensionAndOverwriteQuestion_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QByteArray>("contents");
    // A lower-case .txt extension is kept, so old.txt already exists and the user is asked. Yes
    // overwrites it with the export; no leaves it as it was.
    QTest::newRow("small letters, yes") << "old.txt" << true << kTwoRecordsText;
    QTest::newRow("small letters, no") << "old.txt" << false << QByteArray("old");
    // "old" gets ".TXT" appended: no file there, no question.
    QTest::newRow("no extension") << "old" << false << QByteArray("old");
}

void TestMainWindowExports::extensionAndOverwriteQuestion() {
    QFETCH(QString, chosen);
    QFETCH(bool, answer);
    QFETCH(QByteArray, contents);
    frmPX_Main window(desktop_);
    open(window);
    // Both files exist before the export, so every row can check that only the chosen target could
    // change.
    writeFile("old.txt", "old");
    writeFile("old", "old");
    desktop_.savePath = home_->filePath(chosen);
    desktop_.yesNoAnswer = answer;
    window.mFileSaveText_Click();
    QTRY_VERIFY(!window.exportRunning());
    // Only the old.txt row points at an existing file. The name old gains the upper-case
    // extension, and old.TXT does not exist, so no question is asked, old.TXT is written and the
    // file named old stays untouched.
    const bool asked = chosen == QLatin1String("old.txt");
    QCOMPARE(desktop_.messages, asked ? QStringList{"ask|Confirm|Overwrite?"} : QStringList());
    QCOMPARE(ReadAll(home_->filePath("old.txt")), contents);
    QCOMPARE(ReadAll(home_->filePath("old")), QByteArray("old"));
    QCOMPARE(QFileInfo::exists(home_->filePath("old.TXT")), !asked);
}

void TestMainWindowExports::workbookExport() {
    frmPX_Main window(desktop_);
    open(window);
    // The workbook path also has no extension and is written as book.XLSX.
    desktop_.savePath = home_->filePath("book");
    window.Toolbar1_ButtonClick("FE");
    QCOMPARE(desktop_.fileRequests, QStringList{"save|||Excel File (*.XLSX *.xlsx)"});
    QVERIFY(window.exportRunning());
    QCOMPARE(window.lblMSG->text(), QStringLiteral("Please wait. Data saving..."));
    QTRY_VERIFY(!window.exportRunning());
    QVERIFY(window.lblMSG->isHidden());
    // The workbook is checked only by its leading signature bytes, not by its cells.
    QVERIFY(ReadAll(home_->filePath("book.XLSX")).startsWith("PK\x03\x04"));
    QCOMPARE(desktop_.messages, QStringList());
}

// Rows: the toolbar command, the file the fake dialog returns, whether a size limit is held while
// the export runs, and the reason expected after the path. In the missing-folder reason, %1 is
// filled with that folder.
void TestMainWindowExports::failedExportIsReported_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("diskFull");
    QTest::addColumn<QString>("reason");
    QTest::newRow("text, no such folder") << "FT"
                                          << "missing/out.TXT" << false << "the folder %1 does not exist";
    // The size limit stands in for a full disk: the system's reason is told, as for the workbook.
    QTest::newRow("text, disk full") << "FT"
                                     << "out.TXT" << true << "File too large";
    QTest::newRow("workbook, disk full") << "FE"
                                         << "out.XLSX" << true << "File too large";
}

void TestMainWindowExports::failedExportIsReported() {
    QFETCH(QString, command);
    QFETCH(QString, file);
    QFETCH(bool, diskFull);
    QFETCH(QString, reason);
    frmPX_Main window(desktop_);
    open(window);
    const QString path = home_->filePath(file);
    desktop_.savePath = path;
    {
        // std::optional lets the limit exist only in the disk-full rows. Leaving the block ends it
        // after the export is over, so the checks below and later tests run without it.
        std::optional<FileSizeLimit> full;
        if (diskFull)
            full.emplace(64);
        window.Toolbar1_ButtonClick(command);
        QTRY_VERIFY(!window.exportRunning());
    }
    QVERIFY(window.lblMSG->isHidden());
    QVERIFY(window.mFileLoad->isEnabled());
    // The report is a single inform message titled with the application name: the target path, a
    // blank line, then the reason.
    QCOMPARE(desktop_.messages,
             QStringList{QStringLiteral("inform|%1|%2\n\n%3")
                             .arg(QApplication::applicationName(), path,
                                  diskFull ? reason : reason.arg(home_->filePath("missing")))});
    // Neither failure leaves a file at the target path.
    QVERIFY(!QFileInfo::exists(path));
}

void TestMainWindowExports::closingWaitsForTheExport() {
    // Enough records that the export is still running when the window goes.
    QByteArray data;
    // 50000 records one second apart from midnight. The last one, k = 49999, is 13:53:19 (13 h =
    // 46800 s, 53 min = 3180 s, plus 19 s).
    for (int k = 0; k < 50000; ++k)
        data +=
            "2024-01-02\t" + QTime(0, 0).addSecs(k).toString("HH:mm:ss").toLatin1() + "\t25\t26.5\t12.3\r\n";
    // Held in a unique_ptr so the window can be destroyed in the middle of the export.
    auto window = std::make_unique<frmPX_Main>(desktop_);
    desktop_.openPath = writeFile("big.KQD", data);
    window->mFileLoad_Click();
    window->tmrDataLoad_Timer();
    desktop_.savePath = home_->filePath("out.TXT");
    window->mFileSaveText_Click();
    QVERIFY(window->exportRunning());
    window.reset(); // the export reads the window's records: they live until it is done
    // The file is read as soon as reset() returns, without waiting, and it is already complete.
    // Its 50001 lines are the heading plus 50000 records, and the last record ends at 13:53:19.
    const QByteArray text = ReadAll(home_->filePath("out.TXT"));
    QCOMPARE(text.count('\n'), 50001);
    QVERIFY(text.endsWith("2024-01-02 13:53:19 26.5      25        12.3      \r\n"));
}

// Quit while an export runs: the window stays until the export's failure has been told, then goes.
void TestMainWindowExports::closingTellsTheOutcomeFirst() {
    frmPX_Main window(desktop_);
    // Shown so that visibility can tell whether the quit has been carried out.
    window.show();
    open(window);
    // The missing folder makes this export fail, so there is an outcome to report before the
    // window may close.
    desktop_.savePath = home_->filePath("missing/out.TXT");
    window.mFileSaveText_Click();
    QVERIFY(window.exportRunning());
    window.mFileExit->trigger();
    // Right after the quit the window is still open. It hides only once the single failure
    // message, which names out.TXT, has been shown.
    QVERIFY(window.isVisible());
    QTRY_VERIFY(!window.isVisible());
    QCOMPARE(desktop_.messages.size(), 1);
    QVERIFY2(desktop_.messages.first().contains("out.TXT"), qPrintable(desktop_.messages.first()));
}

void TestMainWindowExports::nothingToExportWithoutAFile() {
    frmPX_Main window(desktop_);
    // No file has been loaded, so neither export slot asks for a save path or starts work, and no
    // output appears under either extension.
    desktop_.savePath = home_->filePath("out");
    window.mFileSaveText_Click();
    window.mFileSaveExcel_Click();
    QVERIFY(!window.exportRunning());
    QCOMPARE(desktop_.fileRequests, QStringList());
    QVERIFY(!QFileInfo::exists(home_->filePath("out.TXT")) &&
            !QFileInfo::exists(home_->filePath("out.XLSX")));
}

// A load that found no record leaves nothing to export: no file is asked for or written, and the user is
// told so.
void TestMainWindowExports::nothingToExportWithoutARecord() {
    frmPX_Main window(desktop_);
    // Neither line makes a record: the first is not tab-separated data, and the second has only a
    // date, a time and one value.
    desktop_.openPath = writeFile("empty.KQD", "no record here\r\n2024-01-02\t08:30:15\t25\r\n");
    window.mFileLoad_Click();
    window.tmrDataLoad_Timer();
    // The load's own dialog request and any message it produced are cleared, so only the export
    // attempts are counted.
    desktop_.fileRequests.clear();
    desktop_.messages.clear();
    desktop_.savePath = home_->filePath("out");
    const QString told = QStringLiteral("inform|%1|There is nothing to export: no record is loaded.")
                             .arg(QApplication::applicationName());
    // Each command is refused on its own, so two identical messages are expected, and the folder
    // still holds only the input file.
    for (const char* command : {"FT", "FE"}) {
        window.Toolbar1_ButtonClick(QLatin1String(command));
        QVERIFY(!window.exportRunning());
    }
    QCOMPARE(desktop_.messages, (QStringList{told, told}));
    QCOMPARE(desktop_.fileRequests, QStringList());
    QCOMPARE(QDir(home_->path()).entryList(QDir::Files), QStringList{"empty.KQD"});
}

void TestMainWindowExports::graphSavedAsBitmap() {
    frmPX_Main window(desktop_);
    // A fixed size and a real exposure make sure the chart has been laid out and painted before it
    // is grabbed.
    window.resize(900, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // No file loaded: the empty frame is saved, under the name as typed, over an older file unasked.
    const QString path = writeFile("graph", "old");
    desktop_.savePath = path;
    // FG asks for a bitmap path and saves at once, with no background run and no message.
    window.Toolbar1_ButtonClick("FG");
    QCOMPARE(desktop_.fileRequests, QStringList{"save|||BMP FILES (*.BMP *.bmp)"});
    QCOMPARE(desktop_.messages, QStringList());
    QVERIFY(!window.exportRunning());

    // The file must be a readable bitmap the size of Chart1, written at the path exactly as typed,
    // with no .BMP appended.
    const QByteArray bytes = ReadAll(path);
    QVERIFY(bytes.startsWith("BM"));
    QImage image;
    QVERIFY(image.loadFromData(bytes, "BMP"));
    QCOMPARE(image.size(), window.Chart1->size());
    QVERIFY(!QFileInfo::exists(path + ".BMP"));
    // The chart itself, not a blank: more than one colour.
    const QRgb corner = image.pixel(0, 0);
    bool varied = false;
    for (int y = 0; y < image.height() && !varied; y += 7)
        for (int x = 0; x < image.width() && !varied; x += 7)
            varied = image.pixel(x, y) != corner;
    QVERIFY(varied);
}

void TestMainWindowExports::failedBitmapIsReported() {
    // The window is not shown here. A save into a missing folder gives one inform message that
    // names the chosen path.
    frmPX_Main window(desktop_);
    desktop_.savePath = home_->filePath("missing/graph.BMP");
    window.mFileSaveGraph_Click();
    QCOMPARE(desktop_.messages.size(), 1);
    QVERIFY(desktop_.messages[0].startsWith(QStringLiteral("inform|")));
    QVERIFY(desktop_.messages[0].contains(desktop_.savePath));
}

// Builds a main() that creates the application object and runs each private slot as a test.
QTEST_MAIN(TestMainWindowExports)
#include "tst_frm_px_main_exports.moc"
