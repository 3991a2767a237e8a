/*
 * Tests how the viewer reads and writes its settings files: the one-number text files XAngle.CFG
 * and YDP.CFG, and the "KQ GRID 1" grid files behind ScaleSettings, DisplayEnable, LineColours and
 * the print preview. init() gives each test a fresh temporary home and exports it as KQ_HOME, and
 * cfgPath, writeCfg and readCfg reach the files the code under test uses there. Most checks are
 * table-driven: each _data slot adds rows, and the slot of the same name fetches them. The
 * LoadChangeSave helpers each load one file, make one change and save, reporting through Told, so
 * the layout and unusable-file tests can treat all files alike. Snapshots from TreeState taken
 * before and after an action must match, which shows a refused save changed nothing on disk.
 */
#include "tests/support/permissions_hold.h"
#include "tests/support/special_files.h"
#include "viewer/core/grid_file.h"
#include "viewer/core/print_preview_settings.h"
#include "viewer/core/viewer_settings.h"

#include "common/grid_data.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

using namespace kq::viewer;
using kq::GridData;

// Qt Test runs these private slots in order, calling init() before each test function and before
// each data row, so no test sees files another one left.
class TestViewerSettings : public QObject {
    Q_OBJECT
private slots:
    void init();
    void textSettings_data();
    void textSettings();
    void missingFolderIsNotCreated();
    void scaleSettings();
    void gridFileRoundTrip();
    void oddGridFilesLeaveTheGrid_data();
    void oddGridFilesLeaveTheGrid();
    void smallerGridFilesKeepTheLayout_data();
    void smallerGridFilesKeepTheLayout();
    void displayEnable();
    void lineColours();
    void saversWriteWholeFiles();
    void failedSaveNamesTheFile();
    void unusableFileIsNamedAndKept_data();
    void unusableFileIsNamedAndKept();
    void everySaverRefusesALink_data();
    void everySaverRefusesALink();
    void saneAxisRange_data();
    void saneAxisRange();

private:
    // The print preview's file lies in the program folder, the others in CFG.
    QString cfgPath(const QString& name) const {
        // With the home at H, cfgPath("HSM.CFG") gives H/CFG/HSM.CFG and
        // cfgPath("PrintPreView.CFG") gives H/PrintPreView.CFG. The match is case-sensitive, so
        // any other spelling of the preview name lands under CFG.
        return home_->filePath(name == QLatin1String("PrintPreView.CFG") ? name
                                                                         : QStringLiteral("CFG/") + name);
    }
    QByteArray readCfg(const QString& name) {
        QFile file(cfgPath(name));
        // The "(missing)" marker means a file that was never written cannot compare equal to
        // expected empty content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    void writeCfg(const QString& name, const QByteArray& bytes) {
        // The CFG folder is created on every call, even for PrintPreView.CFG, which lies outside
        // it; tests that must see no CFG folder never call this.
        QDir().mkpath(home_->filePath(QStringLiteral("CFG")));
        QFile file(cfgPath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // WriteOnly truncates, so the bytes replace any earlier file; a null array leaves an empty
        // file, unlike textSettings, where null means no file at all.
        file.write(bytes);
    }
    // Replacing the pointer in init() destroys the previous QTemporaryDir, which removes its tree
    // by default.
    std::unique_ptr<QTemporaryDir> home_;
};

void TestViewerSettings::init() {
    home_ = std::make_unique<QTemporaryDir>();
    // The loaders and savers are expected to find their files under KQ_HOME; cfgPath builds the
    // same paths, so what a test writes is what the code reads.
    qputenv("KQ_HOME", home_->path().toLocal8Bit());
}

void TestViewerSettings::textSettings_data() {
    QTest::addColumn<QByteArray>("content"); // null: no file
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("decimals");
    // With no file, the angle is 0 and the decimals 1; an empty file gives the same.
    QTest::newRow("missing") << QByteArray() << 0 << 1;
    QTest::newRow("empty file") << QByteArray("") << 0 << 1;
    // The same number goes to both files: 45 stays the angle, while the decimals are held down to
    // 4.
    QTest::newRow("number, decimals held to 4") << QByteArray("45\r\n") << 45 << 4;
    QTest::newRow("as the print statement writes it") << QByteArray(" 2\r\n") << 2 << 2;
    QTest::newRow("negative, decimals held to 0, LF only, second line ignored")
        << QByteArray("-30\n7\n") << -30 << 0;
    // A file that holds no number reads as 0 for both, not as the defaults: the decimals are 0
    // here but 1 with no file.
    QTest::newRow("no number") << QByteArray("abc\r\n") << 0 << 0;
    // The angle rounds half to even, so 2.5 gives 2; by the same rule 3.5 would give 4.
    QTest::newRow("fraction rounds to even") << QByteArray("2.5 degrees\r\n") << 2 << 2;
    QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBF-3\r\n") << -3 << 0;
    // Text that does not decode counts as no text, so both settings keep their defaults.
    QTest::newRow("lead byte at the end: no text") << QByteArray("45\x8E") << 0 << 1;
}

void TestViewerSettings::textSettings() {
    QFETCH(QByteArray, content);
    QFETCH(int, angle);
    QFETCH(int, decimals);
    // Both files get the same content so that one row checks both parsers and their different
    // clamping.
    if (!content.isNull()) {
        writeCfg(QStringLiteral("XAngle.CFG"), content);
        writeCfg(QStringLiteral("YDP.CFG"), content);
    }
    QCOMPARE(LoadXLabelAngle(), angle);
    QCOMPARE(LoadYDecimals(), decimals);
}

// Every loader runs with no CFG folder; the scales and colours report failure, the display result
// is not checked, and none of them may create the folder.
void TestViewerSettings::missingFolderIsNotCreated() {
    ScaleSettings scales;
    DisplayEnable display;
    LineColours colours;
    QVERIFY(!scales.load());
    display.load();
    QVERIFY(!colours.load());
    LoadXLabelAngle();
    LoadYDecimals();
    QVERIFY(!QFileInfo::exists(home_->filePath(QStringLiteral("CFG"))));
}

void TestViewerSettings::scaleSettings() {
    ScaleSettings saved;
    // Row 1 holds Y1 min and max, Y2 min and max, the title, then the top, bottom, left and right
    // margins.
    const QStringList cells{"50", "50", "-10", "90.5", "Furnace 1", "10", "20", "5", "15"};
    for (int cell = 1; cell <= 9; ++cell)
        saved.grid.setText(1, cell, cells[cell - 1]);
    QDir().mkpath(home_->filePath(QStringLiteral("CFG")));
    // The grid is saved with SaveGridFile directly, so only the loading side of ScaleSettings is
    // under test here.
    QVERIFY(SaveGridFile(home_->filePath(QStringLiteral("CFG/HSM.CFG")), saved.grid, GridSave::Full));

    ScaleSettings scales;
    QVERIFY(scales.load());
    const auto y1 = scales.range(hsm::kY1Min, hsm::kY1Max);
    QCOMPARE(y1.min, 50.0);
    QCOMPARE(y1.max, 51.0); // equal ends: the maximum is raised by one
    const auto y2 = scales.range(hsm::kY2Min, hsm::kY2Max);
    QCOMPARE(y2.min, -10.0);
    QCOMPARE(y2.max, 90.5);
    QCOMPARE(scales.title(), QStringLiteral("Furnace 1"));
    // Margins convert by 0.03937 per unit: the top cell holds 10, giving 0.3937, and the right
    // cell holds 15, giving 15 × 0.03937 = 0.59055.
    QCOMPARE(scales.marginInches(hsm::kMarginTop), 0.3937);
    QCOMPARE(scales.marginInches(hsm::kMarginRight), 0.59055);
}

void TestViewerSettings::gridFileRoundTrip() {
    GridData grid(2, 3);
    grid.setHeaderText(0, 1, QStringLiteral("Min"));
    // A tab, a backslash and a CRLF inside the text clash with the field and line separators, so
    // they must survive escaping on the way out and back.
    grid.setText(1, 1, QStringLiteral("a\tb\\c\r\nd"));
    grid.setText(2, 3, QString::fromUtf8("\xEC\x98\xA8\xEB\x8F\x84")); // Korean, written in code page 949
    grid.setBackColor(1, 2, 0x8080FF);
    const QString path = home_->filePath(QStringLiteral("grid.CFG"));
    QVERIFY(SaveGridFile(path, grid, GridSave::Full));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The signature line comes first, then the size as rows and columns, all separated by tabs and
    // ended by CRLF.
    QVERIFY(bytes.startsWith("KQ GRID 1\r\nSIZE\t2\t3\r\n"));
    // Cell 2,3 has no colours set, so the two fields before its text are empty, and the text field
    // holds the code-page bytes rather than the UTF-8 given to setText.
    QVERIFY(bytes.contains("CELL\t2\t3\t\t\t\xBF\xC2\xB5\xB5\r\n"));

    GridData loaded(1, 1);
    // The loaded grid starts at 1 x 1 and takes the 2 x 3 size from the file, which fits within
    // the {2, 3} passed in.
    QVERIFY(LoadGridFile(path, loaded, {2, 3}).loaded);
    QCOMPARE(loaded.maxRows(), 2);
    QCOMPARE(loaded.maxCols(), 3);
    QCOMPARE(loaded.headerText(0, 1), QStringLiteral("Min"));
    QCOMPARE(loaded.text(1, 1), grid.text(1, 1));
    QCOMPARE(loaded.text(2, 3), grid.text(2, 3));
    QCOMPARE(loaded.backColor(1, 2), 0x8080FFu);

    // A data-only save keeps the texts and drops headers and colours.
    QVERIFY(SaveGridFile(path, grid, GridSave::DataOnly));
    GridData data(1, 1);
    QVERIFY(LoadGridFile(path, data, {2, 3}).loaded);
    QCOMPARE(data.text(1, 1), grid.text(1, 1));
    QCOMPARE(data.headerText(0, 1), QString());
    QCOMPARE(data.backColor(1, 2), GridData::kDefaultColour);

    // Loaded as data only, a full file gives its texts alone: what a data-only save keeps.
    QVERIFY(SaveGridFile(path, grid, GridSave::Full));
    GridData dataOnly(1, 1);
    QVERIFY(LoadGridFile(path, dataOnly, {2, 3}, GridSave::DataOnly).loaded);
    QCOMPARE(dataOnly.text(2, 3), grid.text(2, 3));
    QCOMPARE(dataOnly.headerText(0, 1), QString());
    QCOMPARE(dataOnly.backColor(1, 2), GridData::kDefaultColour);
}

void TestViewerSettings::oddGridFilesLeaveTheGrid_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("problem"); // what the notice names; empty: nothing is told
    // The display file's layout is 1 x 4, so any declared size with more rows or columns is
    // refused with this message, while smaller ones are accepted.
    const QString size = "line 2 is not the size of a grid of at most 1 x 4 cells";
    const QString line3 = "line 3 is not a cell or a header of this grid";
    // writeCfg turns the null array into an empty file; it silently leaves the defaults, with no
    // notice.
    QTest::newRow("empty") << QByteArray() << "";
    QTest::newRow("no signature") << QByteArray("SIZE\t1\t4\r\nCELL\t1\t2\t\t\t0\r\n")
                                  << "line 1 is not \"KQ GRID 1\"";
    // The explicit length is needed because the bytes begin with a NUL, at which a plain C string
    // would end.
    QTest::newRow("other format") << QByteArray("\x00\x01\x02spread", 9) << "line 1 is not text";
    // Nothing after the signature: no line past the file's end is read for its size.
    QTest::newRow("signature alone") << QByteArray("KQ GRID 1\r\n") << "line 2, the size, is missing";
    QTest::newRow("signature alone, no line end")
        << QByteArray("KQ GRID 1") << "line 2, the size, is missing";
    QTest::newRow("size with a field too many")
        << QByteArray("KQ GRID 1\r\nSIZE\t1\t4\tx\r\nCELL\t1\t2\t\t\t0\r\n") << size;
    QTest::newRow("size with a field too few")
        << QByteArray("KQ GRID 1\r\nSIZE\t1\r\nCELL\t1\t1\t\t\t0\r\n") << size;
    QTest::newRow("cell outside the size")
        << QByteArray("KQ GRID 1\r\nSIZE\t1\t4\r\nCELL\t1\t5\t\t\t0\r\n") << line3;
    // The size must be the second line; a cell in its place is reported as a bad size.
    QTest::newRow("cell before the size")
        << QByteArray("KQ GRID 1\r\nCELL\t1\t2\t\t\t0\r\nSIZE\t1\t4\r\n") << size;
    QTest::newRow("unknown line") << QByteArray("KQ GRID 1\r\nSIZE\t1\t4\r\nROW\t1\r\n") << line3;
    QTest::newRow("bad colour") << QByteArray("KQ GRID 1\r\nSIZE\t1\t4\r\nCELL\t1\t2\tred\t0\t0\r\n")
                                << line3;
    QTest::newRow("huge size") << QByteArray("KQ GRID 1\r\nSIZE\t50000\t50000\r\nCELL\t1\t2\t\t\t0\r\n")
                               << size;
    QTest::newRow("more rows than the grid uses") << QByteArray("KQ GRID 1\r\nSIZE\t2\t4\r\n") << size;
    QTest::newRow("more cells than the grid uses") << QByteArray("KQ GRID 1\r\nSIZE\t1\t5\r\n") << size;
    // 4294967300 is 2^32 + 4, so a value cut to 32 bits would read as a valid 4; it must be
    // refused instead.
    QTest::newRow("beyond an int") << QByteArray("KQ GRID 1\r\nSIZE\t1\t4294967300\r\n") << size;
    QTest::newRow("far too long for a settings grid")
        << QByteArray("KQ GRID 1\r\nSIZE\t1\t4\r\n") + QByteArray("CELL\t1\t2\t\t\t0\r\n").repeated(10000)
        << "larger than 64 KB";
    // A backslash just before the line end starts no valid escape.
    QTest::newRow("bad escape") << QByteArray("KQ GRID 1\r\nSIZE\t1\t4\r\nCELL\t1\t2\t\t\t0\\\r\n") << line3;
    QTest::newRow("lead byte at the end")
        << QByteArray("KQ GRID 1\r\nSIZE\t1\t4\r\nCELL\t1\t2\t\t\t0\xB0") << "line 3 is not text";
    // The grid has header row 0 alone; none of these may add rows to it, let alone size them.
    QTest::newRow("header row the grid lacks")
        << QByteArray("KQ GRID 1\r\nSIZE\t1\t4\r\nHEAD\t1\t1\tx\r\nCELL\t1\t2\t\t\t0\r\n") << line3;
    QTest::newRow("header row two billion")
        << QByteArray("KQ GRID 1\r\nSIZE\t1\t4\r\nHEAD\t2000000000\t1\tx\r\nCELL\t1\t2\t\t\t0\r\n") << line3;
    // 2147483647 is the largest int, so any arithmetic on this row number past it would overflow.
    QTest::newRow("header row at an int's end")
        << QByteArray("KQ GRID 1\r\nSIZE\t1\t4\r\nHEAD\t2147483647\t1\tx\r\nCELL\t1\t2\t\t\t0\r\n") << line3;
    QTest::newRow("header column outside the size")
        << QByteArray("KQ GRID 1\r\nSIZE\t1\t2\r\nHEAD\t0\t3\tx\r\nCELL\t1\t2\t\t\t0\r\n") << line3;
    QTest::newRow("second size") << QByteArray(
                                        "KQ GRID 1\r\nSIZE\t1\t4\r\nCELL\t1\t2\t\t\t0\r\nSIZE\t1\t4\r\n")
                                 << "line 4 is not a cell or a header of this grid";
    QTest::newRow("size after a header")
        << QByteArray("KQ GRID 1\r\nHEAD\t0\t0\tx\r\nSIZE\t1\t4\r\n") << size;
}

void TestViewerSettings::oddGridFilesLeaveTheGrid() {
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);
    writeCfg(QStringLiteral("GDisp.CFG"), content);
    DisplayEnable display;
    QString notice;
    display.load(&notice);
    // Whatever the row, the grid keeps its built-in state: one row, one header row, four cells of
    // "1", and every series shown. In "second size" the cell setting cell 2 to 0 precedes the bad
    // line, yet cell 2 still reads "1", so nothing from a refused file is applied.
    QCOMPARE(display.grid.maxRows(), 1);
    QCOMPARE(display.grid.headerRowCount(), 1);
    QCOMPARE(display.grid.headerText(0, 0), QString());
    for (int cell = 1; cell <= 4; ++cell)
        QCOMPARE(display.grid.text(1, cell), QStringLiteral("1"));
    QVERIFY(display.seriesShown(0) && display.seriesShown(1) && display.seriesShown(2));
    // An empty problem means no notice at all; otherwise the notice names the file, the reason and
    // what the viewer does instead.
    QCOMPARE(notice, problem.isEmpty() ? QString()
                                       : "GDisp.CFG could not be used (" + problem +
                                             "); every series is shown, and the file is not written over.");
}

namespace {

// The header lines every HSM.CFG save writes: group titles in header row 0 and column labels in
// header row 1, before any cell line.
const QByteArray kHsmHeads =
    "HEAD\t0\t1\tScale Y1\r\nHEAD\t0\t3\tScale Y2\r\nHEAD\t0\t5\tHeader\r\n"
    "HEAD\t0\t6\tP Margin\r\nHEAD\t1\t1\tMin\r\nHEAD\t1\t2\tMax\r\nHEAD\t1\t3\tMin\r\n"
    "HEAD\t1\t4\tMax\r\nHEAD\t1\t6\tTop\r\nHEAD\t1\t7\tBottom\r\nHEAD\t1\t8\tLeft\r\n"
    "HEAD\t1\t9\tRight\r\n";
// The preview file's single header row of 12 column titles; the first title is stored as code-page
// bytes.
const QByteArray kPreviewHeads =
    "HEAD\t0\t1\t\xC8\xAD\xB8\xE9\xB8\xED\r\nHEAD\t0\t2\tType\r\n"
    "HEAD\t0\t3\tMulti Col Count\r\nHEAD\t0\t4\tMulti Row Count\r\n"
    "HEAD\t0\t5\tPercent\r\nHEAD\t0\t6\tTop Margin\r\nHEAD\t0\t7\tBottom Margin\r\n"
    "HEAD\t0\t8\tLeft Margin\r\nHEAD\t0\t9\tRight Margin\r\nHEAD\t0\t10\tHeader\r\n"
    "HEAD\t0\t11\tFooter\r\nHEAD\t0\t12\tPaper Direction\r\n";

// What the viewer told of a file while loading and saving it: the notice naming a file it could not
// use, whether the save wrote the file, and the reason when it did not.
struct Told {
    QString notice;
    // Starts false so that a helper which never reaches its save still reads as not saved.
    bool saved = false;
    QString error;
};

// Loads a settings file as the viewer does at start, tells what it then holds, makes one change the
// way its dialog would, and saves.
using LoadChangeSave = std::function<QString(Told&)>;

// Returns the angle as loaded, before the save of 60 that follows.
QString LoadChangeSaveAngle(Told& told) {
    const int angle = LoadXLabelAngle(&told.notice);
    told.saved = SaveXLabelAngle(60, &told.error);
    return QString::number(angle);
}

QString LoadChangeSaveDecimals(Told& told) {
    const int decimals = LoadYDecimals(&told.notice);
    told.saved = SaveYDecimals(3, &told.error);
    return QString::number(decimals);
}

QString LoadChangeSaveScales(Told& told) {
    ScaleSettings scales;
    scales.load(&told.notice);
    QStringList cells;
    // Collects cells 1 through the right margin, nine in all, so a grid with every cell empty
    // joins to eight bars.
    for (int cell = 1; cell <= hsm::kMarginRight; ++cell)
        cells << scales.grid.text(1, cell);
    // The change sets only the title cell, which a save writes as cell 5.
    scales.grid.setText(1, hsm::kTitle, QStringLiteral("T"));
    told.saved = scales.save(&told.error);
    return cells.join(u'|');
}

QString LoadChangeSaveDisplay(Told& told) {
    DisplayEnable display;
    display.load(&told.notice);
    QStringList cells;
    for (int cell = 1; cell <= 4; ++cell)
        cells << display.grid.text(1, cell);
    // Clearing cell 3 gives every saved file at least one "0" cell to check.
    display.grid.setText(1, 3, QStringLiteral("0"));
    told.saved = display.save(&told.error);
    return cells.join(u'|');
}

QString LoadChangeSaveColours(Told& told) {
    LineColours colours;
    colours.load(&told.notice);
    QStringList cells;
    for (int series = 0; series < 3; ++series)
        cells << QString::number(colours.colour(series), 16);
    colours.grid.setBackColor(1, 3, 0xFF0000);
    told.saved = colours.save(&told.error);
    return cells.join(u'|');
}

QString LoadChangeSavePreview(Told& told) {
    PreviewSettingsFile file(PreviewSettingsPath());
    // Loads the row named "Data List"; the notice is then read from the file object rather than
    // passed in.
    PreviewSettings settings = file.load(QStringLiteral("Data List"));
    told.notice = file.notice();
    // The eleven held fields, joined by bars, make one string to compare against each row's
    // expectation.
    const QString held =
        QStringList{settings.zoomMode,
                    settings.multiCols,
                    settings.multiRows,
                    settings.percent,
                    settings.margins[0],
                    settings.margins[1],
                    settings.margins[2],
                    settings.margins[3],
                    settings.header,
                    settings.footer,
                    settings.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait")}
            .join(u'|');
    settings.header = QStringLiteral("H");
    // Saves under the same row name it loaded.
    told.saved = file.save(QStringLiteral("Data List"), settings, &told.error);
    return held;
}

} // namespace

// Registering the std::function type lets QTest::addColumn take it as a column.
Q_DECLARE_METATYPE(LoadChangeSave)

void TestViewerSettings::smallerGridFilesKeepTheLayout_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<LoadChangeSave>("loadChangeSave");
    QTest::addColumn<QString>("held");
    QTest::addColumn<QByteArray>("saved");
    // A valid file that declares a 0 x 0 grid and holds no cells.
    const QByteArray empty = "KQ GRID 1\r\nSIZE\t0\t0\r\n";
    // Every cell stays empty, and the save writes the full 1 x 9 layout with its headers; cells
    // that hold no text or colour are left out, so only the title appears.
    QTest::newRow("HSM.CFG, 0 x 0") << "HSM.CFG" << empty << LoadChangeSave(&LoadChangeSaveScales)
                                    << "||||||||"
                                    << "KQ GRID 1\r\nSIZE\t1\t9\r\n" + kHsmHeads + "CELL\t1\t5\t\t\tT\r\n";
    QTest::newRow("HSM.CFG, 1 x 2")
        << "HSM.CFG"
        << QByteArray("KQ GRID 1\r\nSIZE\t1\t2\r\nCELL\t1\t1\t\t\t10\r\n"
                      "CELL\t1\t2\t\t\t20\r\n")
        << LoadChangeSave(&LoadChangeSaveScales) << "10|20|||||||"
        << "KQ GRID 1\r\nSIZE\t1\t9\r\n" + kHsmHeads +
               "CELL\t1\t1\t\t\t10\r\nCELL\t1\t2\t\t\t20\r\nCELL\t1\t5\t\t\tT\r\n";
    // Every series stays shown where the file says nothing.
    QTest::newRow("GDisp.CFG, 0 x 0")
        << "GDisp.CFG" << empty << LoadChangeSave(&LoadChangeSaveDisplay) << "1|1|1|1"
        << QByteArray("KQ GRID 1\r\nSIZE\t1\t4\r\nCELL\t1\t1\t\t\t1\r\n"
                      "CELL\t1\t2\t\t\t1\r\nCELL\t1\t3\t\t\t0\r\nCELL\t1\t4\t\t\t1\r\n");
    QTest::newRow("GDisp.CFG, 1 x 2")
        << "GDisp.CFG"
        << QByteArray("KQ GRID 1\r\nSIZE\t1\t2\r\nCELL\t1\t1\t\t\t1\r\n"
                      "CELL\t1\t2\t\t\t0\r\n")
        << LoadChangeSave(&LoadChangeSaveDisplay) << "1|0|1|1"
        << QByteArray("KQ GRID 1\r\nSIZE\t1\t4\r\nCELL\t1\t1\t\t\t1\r\n"
                      "CELL\t1\t2\t\t\t0\r\nCELL\t1\t3\t\t\t0\r\nCELL\t1\t4\t\t\t1\r\n");
    // No rows but four columns still leaves every cell at its default.
    QTest::newRow("GDisp.CFG, 0 x 4")
        << "GDisp.CFG" << QByteArray("KQ GRID 1\r\nSIZE\t0\t4\r\n") << LoadChangeSave(&LoadChangeSaveDisplay)
        << "1|1|1|1"
        << QByteArray("KQ GRID 1\r\nSIZE\t1\t4\r\nCELL\t1\t1\t\t\t1\r\n"
                      "CELL\t1\t2\t\t\t1\r\nCELL\t1\t3\t\t\t0\r\nCELL\t1\t4\t\t\t1\r\n");
    // The UTF-8 mark is accepted on load, and the save writes no mark.
    QTest::newRow("GDisp.CFG, 1 x 2, UTF-8 with its mark")
        << "GDisp.CFG"
        << QByteArray("\xEF\xBB\xBFKQ GRID 1\r\nSIZE\t1\t2\r\nCELL\t1\t1\t\t\t1\r\n"
                      "CELL\t1\t2\t\t\t0\r\n")
        << LoadChangeSave(&LoadChangeSaveDisplay) << "1|0|1|1"
        << QByteArray("KQ GRID 1\r\nSIZE\t1\t4\r\nCELL\t1\t1\t\t\t1\r\n"
                      "CELL\t1\t2\t\t\t0\r\nCELL\t1\t3\t\t\t0\r\nCELL\t1\t4\t\t\t1\r\n");
    QTest::newRow("GColor.CFG, 0 x 0")
        << "GColor.CFG" << empty << LoadChangeSave(&LoadChangeSaveColours) << "ffffffff|ffffffff|ffffffff"
        << QByteArray("KQ GRID 1\r\nSIZE\t1\t3\r\nCELL\t1\t3\t16711680\t4294967295\t\r\n");
    QTest::newRow("GColor.CFG, 1 x 2")
        << "GColor.CFG"
        << QByteArray("KQ GRID 1\r\nSIZE\t1\t2\r\nCELL\t1\t1\t255\t4294967295\t\r\n"
                      "CELL\t1\t2\t65280\t4294967295\t\r\n")
        << LoadChangeSave(&LoadChangeSaveColours) << "ff|ff00|ffffffff"
        << QByteArray("KQ GRID 1\r\nSIZE\t1\t3\r\nCELL\t1\t1\t255\t4294967295\t\r\n"
                      "CELL\t1\t2\t65280\t4294967295\t\r\nCELL\t1\t3\t16711680\t4294967295\t\r\n");
    QTest::newRow("PrintPreView.CFG, 0 x 0")
        << "PrintPreView.CFG" << empty << LoadChangeSave(&LoadChangeSavePreview)
        << "WHOLE PAGE|0|0|100|0|0|0|0|||portrait"
        << "KQ GRID 1\r\nSIZE\t1\t12\r\n" + kPreviewHeads +
               "CELL\t1\t1\t\t\tData List\r\nCELL\t1\t2\t\t\t0\r\nCELL\t1\t3\t\t\t0\r\nCELL\t1\t4\t\t\t0\r\n"
               "CELL\t1\t5\t\t\t100\r\nCELL\t1\t6\t\t\t0\r\nCELL\t1\t7\t\t\t0\r\nCELL\t1\t8\t\t\t0\r\n"
               "CELL\t1\t9\t\t\t0\r\nCELL\t1\t10\t\t\tH\r\nCELL\t1\t12\t\t\t1 \r\n";
    // The caller's row holds its zoom mode only: the rest are the start states.
    QTest::newRow("PrintPreView.CFG, 1 x 2")
        << "PrintPreView.CFG"
        << QByteArray("KQ GRID 1\r\nSIZE\t1\t2\r\nCELL\t1\t1\t\t\tData List\r\nCELL\t1\t2\t\t\t3\r\n")
        << LoadChangeSave(&LoadChangeSavePreview) << "PAGE WIDTH|0|0|100|0|0|0|0|||portrait"
        << "KQ GRID 1\r\nSIZE\t1\t12\r\n" + kPreviewHeads +
               "CELL\t1\t1\t\t\tData List\r\nCELL\t1\t2\t\t\t3\r\nCELL\t1\t3\t\t\t0\r\nCELL\t1\t4\t\t\t0\r\n"
               "CELL\t1\t5\t\t\t100\r\nCELL\t1\t6\t\t\t0\r\nCELL\t1\t7\t\t\t0\r\nCELL\t1\t8\t\t\t0\r\n"
               "CELL\t1\t9\t\t\t0\r\nCELL\t1\t10\t\t\tH\r\nCELL\t1\t12\t\t\t1 \r\n";
}

// A grid file declaring fewer rows or columns than its layout fills the cells it holds; the others keep
// their defaults, and a save writes the whole layout again.
void TestViewerSettings::smallerGridFilesKeepTheLayout() {
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(LoadChangeSave, loadChangeSave);
    QFETCH(QString, held);
    QFETCH(QByteArray, saved);
    writeCfg(file, content);
    Told told;
    QCOMPARE(loadChangeSave(told), held);
    // A smaller file is no error, so no notice may appear.
    QCOMPARE(told.notice, QString());
    QVERIFY2(told.saved, qPrintable(told.error));
    // The file is compared byte for byte, including line ends and the order of header and cell
    // lines.
    QCOMPARE(readCfg(file), saved);
}

void TestViewerSettings::displayEnable() {
    // The cells hold 1, 0, 1 and 2.
    writeCfg(QStringLiteral("GDisp.CFG"),
             "KQ GRID 1\r\nSIZE\t1\t4\r\nCELL\t1\t1\t\t\t1\r\nCELL\t1\t2\t\t\t0\r\n"
             "CELL\t1\t3\t\t\t1\r\nCELL\t1\t4\t\t\t2\r\n");
    DisplayEnable display;
    display.load();
    // The only "0" is cell 2, and series 0 is the one hidden; the 2 in cell 4 still counts as
    // shown.
    QVERIFY(!display.seriesShown(0));
    QVERIFY(display.seriesShown(1));
    QVERIFY(display.seriesShown(2));

    // A row that is not enabled hides its series.
    display.grid.setText(1, 1, QStringLiteral("0"));
    QVERIFY(!display.seriesShown(1));
}

void TestViewerSettings::lineColours() {
    writeCfg(QStringLiteral("GColor.CFG"),
             "KQ GRID 1\r\nSIZE\t1\t3\r\nCELL\t1\t1\t255\t0\t\r\nCELL\t1\t3\t8421631\t0\t\r\n");
    LineColours colours;
    QVERIFY(colours.load());
    QCOMPARE(colours.colour(0), 0x0000FFu);
    // Cell 2 is absent from the file, so series 1 keeps the default colour.
    QCOMPARE(colours.colour(1), GridData::kDefaultColour);
    QCOMPARE(colours.colour(2), 0x8080FFu);
}

void TestViewerSettings::saversWriteWholeFiles() {
    writeCfg(QStringLiteral("YDP.CFG"), "3\r\nold second line\r\n");
    // The old second line is not kept: the save writes the whole file again.
    QVERIFY(SaveYDecimals(2));
    // A positive number is written with a leading space, while -30 below has none.
    QCOMPARE(readCfg(QStringLiteral("YDP.CFG")), QByteArray(" 2\r\n"));
    QCOMPARE(LoadYDecimals(), 2);
    QVERIFY(SaveXLabelAngle(-30));
    QCOMPARE(readCfg(QStringLiteral("XAngle.CFG")), QByteArray("-30\r\n"));
    QCOMPARE(LoadXLabelAngle(), -30);

    ScaleSettings scales;
    // Fills cells 1 to 5 of row 1; the empty Y2 cells 3 and 4 produce no lines.
    scales.grid.setRowTexts(1, 1, {"0", "250", "", "", "Furnace"});
    QVERIFY(scales.save());
    QCOMPARE(readCfg(QStringLiteral("HSM.CFG")),
             QByteArray("KQ GRID 1\r\nSIZE\t1\t9\r\n"
                        "HEAD\t0\t1\tScale Y1\r\nHEAD\t0\t3\tScale Y2\r\nHEAD\t0\t5\tHeader\r\n"
                        "HEAD\t0\t6\tP Margin\r\nHEAD\t1\t1\tMin\r\nHEAD\t1\t2\tMax\r\nHEAD\t1\t3\tMin\r\n"
                        "HEAD\t1\t4\tMax\r\nHEAD\t1\t6\tTop\r\nHEAD\t1\t7\tBottom\r\nHEAD\t1\t8\tLeft\r\n"
                        "HEAD\t1\t9\tRight\r\nCELL\t1\t1\t\t\t0\r\nCELL\t1\t2\t\t\t250\r\n"
                        "CELL\t1\t5\t\t\tFurnace\r\n"));

    DisplayEnable display;
    // A fresh DisplayEnable holds "1" in every cell, so all four cells are written.
    display.grid.setText(1, 3, QStringLiteral("0"));
    QVERIFY(display.save());
    QCOMPARE(readCfg(QStringLiteral("GDisp.CFG")),
             QByteArray("KQ GRID 1\r\nSIZE\t1\t4\r\nCELL\t1\t1\t\t\t1\r\nCELL\t1\t2\t\t\t1\r\n"
                        "CELL\t1\t3\t\t\t0\r\nCELL\t1\t4\t\t\t1\r\n"));

    LineColours colours;
    colours.grid.setBackColor(1, 1, 0x0000FF);
    colours.grid.setBackColor(1, 2, 0x8080FF);
    QVERIFY(colours.save());
    LineColours loaded;
    QVERIFY(loaded.load());
    QCOMPARE(loaded.colour(0), 0x0000FFu);
    QCOMPARE(loaded.colour(1), 0x8080FFu);
    // Cell 3 was never set, so series 2 reads back the default.
    QCOMPARE(loaded.colour(2), GridData::kDefaultColour);
}

void TestViewerSettings::failedSaveNamesTheFile() {
    // The viewer never creates its CFG folder, so without one nothing can be saved.
    QString error;
    QVERIFY(!SaveYDecimals(2, &error));
    // The error starts with the full native path of the file it could not write.
    QVERIFY2(error.startsWith(QDir::toNativeSeparators(home_->filePath(QStringLiteral("CFG/YDP.CFG")))),
             qPrintable(error));
    ScaleSettings scales;
    QVERIFY(!scales.save(&error));
    QVERIFY2(error.contains(QLatin1String("HSM.CFG")), qPrintable(error));
    // The failed saves must not have created the folder either.
    QVERIFY(!QFileInfo::exists(home_->filePath(QStringLiteral("CFG"))));
}

namespace {

// One row per settings file for the link-refusal test.
const char* const kSettingsFiles[] = {"XAngle.CFG", "YDP.CFG",    "HSM.CFG",
                                      "GDisp.CFG",  "GColor.CFG", "PrintPreView.CFG"};

// What each settings file holds in the cases below, how it is loaded and saved, what the viewer uses
// without it, and what it then tells the operator it does.
struct SettingsFileCase {
    const char* file;
    QByteArray content;
    LoadChangeSave loadChangeSave;
    // The string its LoadChangeSave returns when the file is not used.
    const char* defaults;
    // Spliced into the notice after the reason.
    const char* consequence;
};

// Each content is a valid file whose values differ from the defaults, so holding the defaults
// shows the file was not read; for example, XAngle.CFG says 45 where the default is 0.
const SettingsFileCase kSettingsFileCases[] = {
    {"XAngle.CFG", "45\r\n", &LoadChangeSaveAngle, "0", "the X labels are not turned"},
    {"YDP.CFG", " 2\r\n", &LoadChangeSaveDecimals, "1", "the Y1 axis shows 1 decimal"},
    {"HSM.CFG", "KQ GRID 1\r\nSIZE\t1\t9\r\nCELL\t1\t1\t\t\t0\r\nCELL\t1\t2\t\t\t500\r\n",
     &LoadChangeSaveScales, "||||||||", "the built-in scales are in use, with no title and no print margins"},
    {"GDisp.CFG", "KQ GRID 1\r\nSIZE\t1\t4\r\nCELL\t1\t1\t\t\t1\r\nCELL\t1\t2\t\t\t0\r\n",
     &LoadChangeSaveDisplay, "1|1|1|1", "every series is shown"},
    {"GColor.CFG", "KQ GRID 1\r\nSIZE\t1\t3\r\nCELL\t1\t1\t255\t0\t\r\n", &LoadChangeSaveColours,
     "ffffffff|ffffffff|ffffffff", "the series show their built-in colours"},
    // The other window's row would be lost were the file written anew.
    {"PrintPreView.CFG",
     "KQ GRID 1\r\nSIZE\t2\t12\r\nCELL\t1\t1\t\t\tData Grid\r\nCELL\t2\t1\t\t\tData List\r\n"
     "CELL\t2\t2\t\t\t3\r\n",
     &LoadChangeSavePreview, "WHOLE PAGE|0|0|100|0|0|0|0|||portrait",
     "the preview starts with its built-in settings"},
};

// A megabyte no settings file holds, control characters on its first line.
const QByteArray& Junk() {
    // Built once and reused by every row that needs it.
    static const QByteArray junk = [] {
        QByteArray bytes(1024 * 1024, '\0');
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 131 % 256);
        return bytes;
    }();
    return junk;
}

} // namespace

// A settings file that stands there but cannot be used gives the built-in settings of that file alone,
// is named with the reason, and is never written over: what it holds may be what the operator wants
// back (PrintPreView.CFG holds other windows' rows too). Start-up and Print read these files: a FIFO
// or a device in a file's place is not waited on nor read without end, an oversized file is not taken
// into memory. Files and folders are unreadable as to any user: the rights of root are set aside.
void TestViewerSettings::unusableFileIsNamedAndKept_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("reason");
    for (const SettingsFileCase& settings : kSettingsFileCases) {
        // Grid files are checked against 64 KB before their content, the text files against 1024
        // KB.
        const bool grid = QByteArray(settings.content).startsWith("KQ GRID 1");
        const QString file = settings.file;
        const auto row = [&](const char* what, const QString& reason) {
            QTest::addRow("%s: %s", settings.file, what) << file << QString(what) << reason;
        };
        row("mode 000", "Permission denied");
        row("folder", "the path is a folder, not a regular file");
        row("FIFO", "the path is a FIFO, not a regular file");
        row("link to /dev/zero", "the path is a device, not a regular file");
        // For a text file 1 MB is exactly 1024 KB, not larger, so it passes the size check and
        // fails as not text.
        row("1 MB of junk", grid ? "larger than 64 KB" : "line 1 is not text");
        row("2 MB", grid ? "larger than 64 KB" : "larger than 1024 KB");
        // Seven rows for each of the six files, 42 in all.
        row("in a folder that cannot be searched", "Permission denied");
    }
}

void TestViewerSettings::unusableFileIsNamedAndKept() {
    QFETCH(QString, file);
    QFETCH(QString, what);
    QFETCH(QString, reason);
    const SettingsFileCase& settings =
        *std::find_if(std::begin(kSettingsFileCases), std::end(kSettingsFileCases),
                      [&](const SettingsFileCase& c) { return file == c.file; });
    const QString path = cfgPath(file);
    // For PrintPreView.CFG this is the home folder itself; for the others, CFG.
    const QString folder = QFileInfo(path).path();
    QVERIFY(QDir().mkpath(home_->filePath("CFG")));
    if (what == "folder") {
        QVERIFY(PlaceAt(Placed::Folder, path, home_->path()));
    } else if (what == "FIFO") {
        QVERIFY(PlaceAt(Placed::Fifo, path, home_->path()));
    } else if (what == "link to /dev/zero") {
        QVERIFY(QFile::link("/dev/zero", path));
    } else if (what == "1 MB of junk") {
        writeCfg(file, Junk());
    } else if (what == "2 MB") {
        writeCfg(file, settings.content);
        // Resizing past the end pads with zero bytes, so the file still starts with valid content.
        QVERIFY(QFile::resize(path, 2 * 1024 * 1024));
    } else {
        writeCfg(file, settings.content);
    }
    // The snapshot is taken while everything can still be read, and compared after the rights are
    // restored.
    const QStringList before = TreeState(home_->path());
    const QFileDevice::Permissions open =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    if (what == "mode 000")
        QVERIFY(QFile::setPermissions(path, {}));
    if (what == "in a folder that cannot be searched")
        QVERIFY(QFile::setPermissions(folder, open & ~QFileDevice::ExeOwner));
    Told told;
    QString held;
    {
        const PermissionsHold hold;
        QVERIFY(hold.active());
        // The load, the change and the save all run while the hold is in scope.
        held = settings.loadChangeSave(told);
    }
    // The rights come back before any check that could end the test early, so the temporary tree
    // can be removed.
    QVERIFY(QFile::setPermissions(folder, open));
    if (what == "mode 000")
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    QCOMPARE(held, QString(settings.defaults));
    QCOMPARE(told.notice, QStringLiteral("%1 could not be used (%2); %3, and the file is not written over.")
                              .arg(file, reason, settings.consequence));
    // The file stayed as it was: the refused save left the tree unchanged.
    QCOMPARE(TreeState(home_->path()), before);
    QVERIFY(!told.saved);
    // The save error gives the native path, a newline, and the reason the file could not be used.
    QCOMPARE(told.error, QDir::toNativeSeparators(path) + "\nit could not be used (" + reason +
                             "), so it is not written over");
}

// Every file the viewer's settings dialogs and Print write goes through the shared writer: a link in
// its place is refused, naming the file, and neither the link nor the file it points to changes.
void TestViewerSettings::everySaverRefusesALink_data() {
    QTest::addColumn<QString>("file");
    for (const char* file : kSettingsFiles)
        QTest::newRow(file) << QString(file);
}

void TestViewerSettings::everySaverRefusesALink() {
    QFETCH(QString, file);
    const QString cfg = home_->filePath("CFG");
    QVERIFY(QDir().mkpath(cfg) && QDir().mkpath(home_->filePath("aside")));
    const QString path = cfg + u'/' + file;
    // A link to a file in another folder stands where the settings file would be.
    QVERIFY(PlaceAt(Placed::OutsideLink, path, home_->filePath("aside")));
    const QStringList before = TreeState(home_->path());
    QString error;
    bool saved = true;
    if (file == "XAngle.CFG")
        saved = SaveXLabelAngle(45, &error);
    else if (file == "YDP.CFG")
        saved = SaveYDecimals(2, &error);
    else if (file == "HSM.CFG")
        saved = ScaleSettings().save(&error);
    else if (file == "GDisp.CFG")
        saved = DisplayEnable().save(&error);
    else if (file == "GColor.CFG")
        saved = LineColours().save(&error);
    else
        saved = PreviewSettingsFile(path).save("Data List", PreviewSettings(), &error);
    QVERIFY(!saved);
    // The error is the native path, a newline, then the refusal text for an outside link.
    QCOMPARE(error, QDir::toNativeSeparators(path) + '\n' + RefusalOf(Placed::OutsideLink));
    QCOMPARE(TreeState(home_->path()), before);
}

void TestViewerSettings::saneAxisRange_data() {
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("shownMin");
    QTest::addColumn<double>("shownMax");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("ordinary") << -10.0 << 90.5 << -10.0 << 90.5;
    QTest::newRow("equal: maximum raised by one") << 50.0 << 50.0 << 50.0 << 51.0;
    QTest::newRow("reversed: swapped") << 80.0 << 20.0 << 20.0 << 80.0;
    QTest::newRow("not a number reads 0") << qQNaN() << qQNaN() << 0.0 << 1.0;
    // Infinite ends are held to ±1e100.
    QTest::newRow("infinite ends held") << -inf << inf << -1e100 << 1e100;
    // Adding 1 to 1e100 gives 1e100 again in a double, so equal ends this large raise the maximum
    // by the smallest step to the next double instead.
    QTest::newRow("equal beyond the largest value") << 1e300 << 1e300 << 1e100 << std::nextafter(1e100, inf);
}

void TestViewerSettings::saneAxisRange() {
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, shownMin);
    QFETCH(double, shownMax);
    const AxisRange range = SaneAxisRange(min, max);
    QCOMPARE(range.min, shownMin);
    QCOMPARE(range.max, shownMax);
    // Whatever the input, the range must come out with max above min.
    QVERIFY(range.max > range.min);
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestViewerSettings)
#include "tst_viewer_settings.moc"
