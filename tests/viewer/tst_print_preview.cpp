/*
 * Tests the print preview window and the settings file behind it. The free functions are checked
 * alone: NumChoose filters digits, CheckedStartPage and CheckedEndPage keep the page boxes in
 * range, and PrintHead and PrintFoot build the header and footer codes. PreviewSettingsFile keeps
 * one row per caller caption in a grid file and loads a caller's settings by exact caption. The
 * preview window loads those settings when it opens, saves them after the changes the tests make,
 * and reports failures through the fake desktop. Every test uses a fresh folder for the settings
 * file and a five-row grid model, which some tests enlarge to get several pages.
 */
#include "../common/fake_desktop.h"

#include "common/grid_data.h"
#include "common/grid_table_model.h"
#include "common/table_preview.h"
#include "common/text_file.h"
#include "viewer/core/grid_file.h"
#include "viewer/core/print_preview_settings.h"
#include "viewer/ui/frm_px_print_preview.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace kq::viewer;
using kq::GridData;
using kq::GridTableModel;

namespace {

// Every field is set off its default, including non-ASCII text and a tab in the footer, so a round
// trip must carry each field exactly as written.
PreviewSettings Changed() {
    PreviewSettings settings;
    settings.zoomMode = QStringLiteral("MULTIPLE PAGE");
    settings.multiCols = QStringLiteral("2");
    settings.multiRows = QStringLiteral("3");
    settings.percent = QStringLiteral("150");
    settings.margins = {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("5"), QStringLiteral("7")};
    settings.header = QStringLiteral("Furnace 1 / 온도");
    settings.footer = QStringLiteral("tab\there");
    settings.landscape = true;
    return settings;
}

// Counts the page objects in a PDF; the word boundary keeps /Pages from matching. It returns -1
// when the file cannot be opened, which no real page count equals.
int PdfPages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(file.readAll()).count(QRegularExpression("/Type\\s*/Page\\b")));
}

// A grid of `rows` rows of three columns.
void FillGrid(GridData& grid, int rows) {
    // Row 0 holds the three headings starting at column 1. Each data row puts its number in column
    // 0 and the three values after it.
    grid.setMaxCols(3);
    grid.setRowTexts(0, 1, {"Date / Time", "PV", "SV"});
    grid.setMaxRows(rows);
    for (int row = 1; row <= rows; ++row)
        grid.setRowTexts(row, 0, {QString::number(row), "2024-01-02 10:00:00", "25.5", "26"});
}

} // namespace

class TestPrintPreview : public QObject {
    Q_OBJECT
private slots:
    void init();
    void numChoose_data();
    void numChoose();
    void pageBoxRules_data();
    void pageBoxRules();
    void settingsRoundTripPerCaller();
    void missingFileGivesStartStatesAndAnEmptyFirstRow();
    void zoomNumberRead_data();
    void zoomNumberRead();
    void headAndFootCodes();
    void zoomModeSetsPreviewAndInputs_data();
    void zoomModeSetsPreviewAndInputs();
    void reopeningRestoresTheSettings();
    void editsAreMended();
    void failedSaveIsReported();
    void unusableFileIsNamedAndKept();
    void textOutsideTheCodePageIsRefused();
    void pagesTurnAndAreDrawn();
    void printsTheChosenPagesToPdf_data();
    void printsTheChosenPagesToPdf();

private:
    // Fresh for every test. init() also refills grid_ with five rows and rebuilds the model over
    // it, so a test that enlarges the grid does not affect the next one.
    std::unique_ptr<QTemporaryDir> dir_;
    QString settingsPath_;
    FakeDesktop desktop_;
    GridData grid_;
    std::unique_ptr<GridTableModel> model_;
};

void TestPrintPreview::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    settingsPath_ = dir_->filePath(QStringLiteral("PrintPreView.CFG"));
    desktop_ = FakeDesktop();
    FillGrid(grid_, 5);
    model_ = std::make_unique<GridTableModel>(&grid_);
}

// Only ASCII digits are kept, in order; a sign, a decimal point and a full-width digit are all
// dropped.
void TestPrintPreview::numChoose_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("digits");
    QTest::newRow("letter inside") << "1a2"
                                   << "12";
    QTest::newRow("sign and point") << "-1.5"
                                    << "15";
    QTest::newRow("no digit") << "mm"
                              << "";
    QTest::newRow("wide digits are no digits") << "１2"
                                               << "2";
}

void TestPrintPreview::numChoose() {
    QFETCH(QString, text);
    QFETCH(QString, digits);
    QCOMPARE(NumChoose(text), digits);
}

// Start page: empty or 0 becomes 1, letters are stripped, and anything above the page count
// becomes the last page. End page: it is capped at the page count and raised to at least the
// start, so an end of 0 with start 2 gives 2.
void TestPrintPreview::pageBoxRules_data() {
    QTest::addColumn<QString>("box"); // "start" or "end"
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("startPage");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("result");
    QTest::newRow("start within") << "start"
                                  << "2"
                                  << "" << 3 << "2";
    QTest::newRow("start above the pages") << "start"
                                           << "9"
                                           << "" << 3 << "3";
    QTest::newRow("start 0") << "start"
                             << "0"
                             << "" << 3 << "1";
    QTest::newRow("start emptied") << "start"
                                   << ""
                                   << "" << 3 << "1";
    QTest::newRow("start with letters") << "start"
                                        << "x2y"
                                        << "" << 3 << "2";
    QTest::newRow("end above the pages") << "end"
                                         << "9"
                                         << "1" << 3 << "3";
    QTest::newRow("end below the start") << "end"
                                         << "2"
                                         << "3" << 3 << "3";
    QTest::newRow("end after the start") << "end"
                                         << "3"
                                         << "2" << 3 << "3";
    QTest::newRow("end 0 with start 2") << "end"
                                        << "0"
                                        << "2" << 5 << "2";
}

void TestPrintPreview::pageBoxRules() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, startPage);
    QFETCH(int, pages);
    QFETCH(QString, result);
    QCOMPARE(box == "start" ? CheckedStartPage(text, pages) : CheckedEndPage(text, startPage, pages), result);
}

void TestPrintPreview::settingsRoundTripPerCaller() {
    // The writer loads its caption before saving. The reader is a separate object, so the values
    // it returns come from the file.
    PreviewSettingsFile writer(settingsPath_);
    writer.load(QStringLiteral("Data List"));
    const PreviewSettings list = Changed();
    PreviewSettings other;
    other.zoomMode = QStringLiteral("page height"); // saved by its place in the table, whatever the case
    other.margins[0] = QStringLiteral("3");
    QVERIFY(writer.save(QStringLiteral("Data List"), list));
    QVERIFY(writer.save(QStringLiteral("Other"), other));
    // Saving a caller again rewrites its own row.
    QVERIFY(writer.save(QStringLiteral("Data List"), list));

    PreviewSettingsFile reader(settingsPath_);
    QCOMPARE(reader.load(QStringLiteral("Data List")), list);
    PreviewSettings otherBack = other;
    otherBack.zoomMode = QStringLiteral("PAGE HEIGHT");
    QCOMPARE(reader.load(QStringLiteral("Other")), otherBack);
    QCOMPARE(reader.load(QStringLiteral("data list")), PreviewSettings()); // captions compare exactly

    // After Data List is saved twice, the file still has one row per caller. SIZE 3 12 is the
    // heading row plus two caller rows over 12 columns. Column 2 holds the zoom number (MULTIPLE
    // PAGE is 5, PAGE HEIGHT is 4), and column 12 holds the paper direction, 2 for landscape and 1
    // for portrait, each with a trailing space.
    const auto lines = kq::ReadTextLines(settingsPath_);
    QVERIFY(lines);
    QCOMPARE(lines->at(1), QStringLiteral("SIZE\t3\t12"));
    QVERIFY(lines->contains(QStringLiteral("HEAD\t0\t1\t화면명")));
    QVERIFY(lines->contains(QStringLiteral("HEAD\t0\t12\tPaper Direction")));
    QVERIFY(lines->contains(QStringLiteral("CELL\t2\t2\t\t\t5")));
    QVERIFY(lines->contains(QStringLiteral("CELL\t2\t12\t\t\t2 ")));
    QVERIFY(lines->contains(QStringLiteral("CELL\t3\t2\t\t\t4")));
    QVERIFY(lines->contains(QStringLiteral("CELL\t3\t12\t\t\t1 ")));
}

void TestPrintPreview::missingFileGivesStartStatesAndAnEmptyFirstRow() {
    PreviewSettingsFile file(settingsPath_);
    PreviewSettings current;
    current.header = QStringLiteral("typed before");
    // With no file, the caller's current settings come back unchanged and the grid holds only its
    // heading row.
    QCOMPARE(file.load(QStringLiteral("Data List"), current), current);
    QCOMPARE(file.SprdConfigFile.maxRows(), 1);
    QVERIFY(file.save(QStringLiteral("Data List"), PreviewSettings()));
    const auto lines = kq::ReadTextLines(settingsPath_);
    QVERIFY(lines);
    // Saving writes the heading row as HEAD lines, not CELL lines, and puts the caller's caption
    // in column 1 of row 2.
    QCOMPARE(lines->at(1), QStringLiteral("SIZE\t2\t12"));
    QVERIFY(lines->contains(QStringLiteral("CELL\t2\t1\t\t\tData List")));
    QVERIFY(!lines->join('\n').contains(QStringLiteral("CELL\t1\t")));
    // A header written by some other hand beyond what the box takes is cut when read.
    PreviewSettings longText;
    longText.header = QString(2000, QChar('H'));
    QVERIFY(file.save(QStringLiteral("Data List"), longText));
    // 2000 characters are saved and 255 are read back.
    QCOMPARE(PreviewSettingsFile(settingsPath_).load(QStringLiteral("Data List")).header,
             QString(255, QChar('H')));
    // Not a settings table at all: the same start states.
    QFile broken(settingsPath_);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("garbage\r\n");
    broken.close();
    QCOMPARE(PreviewSettingsFile(settingsPath_).load(QStringLiteral("Data List")), PreviewSettings());
}

// Rows: the text put in the zoom-number cell and the mode read back. Empty reads as 0, which is
// WHOLE PAGE, and 3 and 5 name their modes. 6 is past the last mode and 1.5 is not a whole number,
// so both keep the caller's current mode.
void TestPrintPreview::zoomNumberRead_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("mode");
    QTest::newRow("no number") << ""
                               << "WHOLE PAGE";
    QTest::newRow("0") << "0"
                       << "WHOLE PAGE";
    QTest::newRow("3") << "3"
                       << "PAGE WIDTH";
    QTest::newRow("5") << "5"
                       << "MULTIPLE PAGE";
    QTest::newRow("6 keeps the combo") << "6"
                                       << "NORMAL SIZE";
    QTest::newRow("half keeps the combo") << "1.5"
                                          << "NORMAL SIZE";
}

void TestPrintPreview::zoomNumberRead() {
    QFETCH(QString, type);
    QFETCH(QString, mode);
    PreviewSettingsFile file(settingsPath_);
    file.load(QStringLiteral("X"));
    QVERIFY(file.save(QStringLiteral("X"), PreviewSettings()));
    // The type cell is overwritten directly and the whole grid is saved, so the load reads values
    // the preview itself would never write.
    file.SprdConfigFile.setText(2, PreviewSettingsFile::kType, type);
    QVERIFY(SaveGridFile(settingsPath_, file.SprdConfigFile, GridSave::Full));
    PreviewSettings current;
    current.zoomMode = QStringLiteral("NORMAL SIZE");
    QCOMPARE(PreviewSettingsFile(settingsPath_).load(QStringLiteral("X"), current).zoomMode, mode);
}

void TestPrintPreview::headAndFootCodes() {
    // The exact code text is pinned: the caption and the print-date text are placed inside fixed
    // font codes, and the foot uses a third font code.
    QCOMPARE(PrintHead(QStringLiteral("Furnace"), QStringLiteral("Print Date : 2024-03-09")),
             QStringLiteral("/fn\"Arial\" /fz\"20\"/fb1 /fi0 /fu0 /fk0 /fs1"
                            "/fn\"Arial\" /fz\"12\"/fb1 /fi0 /fu0 /fk0 /fs2"
                            "/f1/cFurnace/n/n/n/n/n/f2/rPage #/p/nPrint Date : 2024-03-09"));
    QCOMPARE(PrintFoot(QStringLiteral("End")),
             QStringLiteral("/fn\"Arial\" /fz\"16\"/fb1 /fi0 /fu0 /fk0 /fs3/f3/cEnd"));
}

// Rows: the combo text, the preview's zoom state (the mode's place in the list), whether the
// percent box and the multi-page inputs are enabled, and the number of pages shown.
void TestPrintPreview::zoomModeSetsPreviewAndInputs_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("percent");
    QTest::addColumn<bool>("multiple");
    QTest::addColumn<int>("pagesShown");
    QTest::newRow("whole page") << "WHOLE PAGE" << 0 << false << false << 1;
    QTest::newRow("normal size") << "NORMAL SIZE" << 1 << false << false << 1;
    QTest::newRow("percentage") << "PERCENTAGE" << 2 << true << false << 1;
    QTest::newRow("page width") << "PAGE WIDTH" << 3 << false << false << 1;
    QTest::newRow("page height") << "PAGE HEIGHT" << 4 << false << false << 1;
    QTest::newRow("multiple page") << "MULTIPLE PAGE" << 5 << false << true << 6;
}

void TestPrintPreview::zoomModeSetsPreviewAndInputs() {
    QFETCH(QString, mode);
    QFETCH(int, state);
    QFETCH(bool, percent);
    QFETCH(bool, multiple);
    QFETCH(int, pagesShown);
    // Arguments: the model, the caller caption, the print-date text, the fake desktop, no parent,
    // and the settings path under test.
    frmPX_PrintPreview preview({model_.get(), QStringLiteral("Data List"), QString()}, desktop_, nullptr,
                               settingsPath_);
    QCOMPARE(preview.Combo1->currentText(), QStringLiteral("WHOLE PAGE"));
    QCOMPARE(preview.Combo2->currentText(), QStringLiteral("100"));
    QVERIFY(!preview.Combo2->isEnabled());
    // Inputs are set before the mode is picked. 3 across and 2 down make 6 pages in MULTIPLE PAGE.
    // 50 percent gives a scale of 0.5 times the screen's resolution over the printer's, e.g. 0.5 ×
    // 96 / 600 = 0.08.
    preview.txtMultiCnt[0]->setText(QStringLiteral("3"));
    preview.txtMultiCnt[1]->setText(QStringLiteral("2"));
    preview.Combo2->setCurrentText(QStringLiteral("50"));
    preview.Combo1->setCurrentText(mode);
    preview.Combo1_Click();
    QCOMPARE(preview.vaSpreadPreview1->zoomState(), state);
    QCOMPARE(preview.Combo2->isEnabled(), percent);
    QCOMPARE(preview.txtMultiCnt[0]->isEnabled(), multiple);
    QCOMPARE(preview.Command2->isEnabled(), multiple);
    QCOMPARE(preview.vaSpreadPreview1->pagesShown(), pagesShown);
    if (state == 2)
        QCOMPARE(preview.vaSpreadPreview1->scale(),
                 0.5 * preview.vaSpreadPreview1->logicalDpiX() / preview.printer().logicalDpiY());
    // Picking the mode also saves it, and a new file object reads it back.
    QCOMPARE(PreviewSettingsFile(settingsPath_).load(QStringLiteral("Data List")).zoomMode, mode);
    QVERIFY(desktop_.messages.isEmpty());
}

void TestPrintPreview::reopeningRestoresTheSettings() {
    // 150 rows give at least two portrait pages, leaving room for the landscape change to raise
    // the count.
    FillGrid(grid_, 150);
    // The top-level widget count before opening, used to show that the preview leaves none behind
    // once destroyed.
    const qsizetype windowsBefore = QApplication::topLevelWidgets().size();
    int portraitPages = 0;
    {
        frmPX_PrintPreview preview({model_.get(), QStringLiteral("Data List"), QString()}, desktop_, nullptr,
                                   settingsPath_);
        portraitPages = preview.lblTotPage->text().toInt();
        QVERIFY(portraitPages >= 2);
        preview.Combo1->setCurrentText(QStringLiteral("PERCENTAGE"));
        preview.Combo1_Click();
        preview.Combo2->setCurrentText(QStringLiteral("75"));
        preview.Combo2_Click();
        // Margin boxes 0 to 3 get 10, 11, 12 and 13.
        for (int k = 0; k < 4; ++k)
            preview.txtMagin[std::size_t(k)]->setText(QString::number(10 + k));
        preview.Command3_Click();
        // Button 0 is landscape; in another caller's start state, button 1 is checked instead.
        preview.optPaperDir[0]->click();
        QVERIFY(preview.lblTotPage->text().toInt() > portraitPages); // fewer rows a landscape page
        preview.txtHeader->setText(QStringLiteral("Furnace 1"));
        // Return in the header box takes the header, and Command5 takes the footer, before the
        // window closes at the end of the block.
        QTest::keyClick(preview.txtHeader, Qt::Key_Return);
        preview.txtFooter->setText(QStringLiteral("Shift B"));
        preview.Command5->click();
    }
    // A closed preview leaves none of its widgets behind as a window of its own.
    QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore);
    frmPX_PrintPreview again({model_.get(), QStringLiteral("Data List"), QString()}, desktop_, nullptr,
                             settingsPath_);
    QCOMPARE(again.Combo1->currentText(), QStringLiteral("PERCENTAGE"));
    QCOMPARE(again.Combo2->currentText(), QStringLiteral("75"));
    QVERIFY(again.Combo2->isEnabled());
    QCOMPARE(again.vaSpreadPreview1->zoomState(), 2);
    QCOMPARE(again.txtMagin[0]->text(), QStringLiteral("10"));
    QCOMPARE(again.txtMagin[3]->text(), QStringLiteral("13"));
    QVERIFY(again.optPaperDir[0]->isChecked());
    QCOMPARE(again.txtHeader->text(), QStringLiteral("Furnace 1"));
    QCOMPARE(again.txtFooter->text(), QStringLiteral("Shift B"));
    QVERIFY(again.lblTotPage->text().toInt() > portraitPages);
    QCOMPARE(again.printer().pageLayout().orientation(), QPageLayout::Landscape);
    // The margin boxes run top, bottom, left, right. So 10, 11, 12 and 13 give the printer left
    // 12, top 10, right 13 and bottom 11 millimetres.
    QCOMPARE(again.printer().pageLayout().margins(QPageLayout::Millimeter), QMarginsF(12, 10, 13, 11));
    // Another caller keeps its own start states.
    frmPX_PrintPreview other({model_.get(), QStringLiteral("Other"), QString()}, desktop_, nullptr,
                             settingsPath_);
    QCOMPARE(other.Combo1->currentText(), QStringLiteral("WHOLE PAGE"));
    QVERIFY(other.optPaperDir[1]->isChecked());
}

void TestPrintPreview::editsAreMended() {
    FillGrid(grid_, 150);
    frmPX_PrintPreview preview({model_.get(), QStringLiteral("Data List"), QString()}, desktop_, nullptr,
                               settingsPath_);
    const QString pages = preview.lblTotPage->text();
    // 150 rows make between two and nine pages, so an end of 9 is above the count and gets capped.
    QVERIFY(pages.toInt() >= 2 && pages.toInt() <= 9);
    QTest::keyClicks(preview.txtMagin[0], QStringLiteral("1a2"));
    QCOMPARE(preview.txtMagin[0]->text(), QStringLiteral("012")); // after the "0" it held
    QTest::keyClicks(preview.txtMultiCnt[0], QStringLiteral("x"));
    QCOMPARE(preview.txtMultiCnt[0]->text(), QStringLiteral("0"));

    // The page range boxes are enabled only while option 2 is chosen.
    QVERIFY(!preview.txtStartPage->isEnabled());
    preview.PageOption[2]->click();
    QVERIFY(preview.txtStartPage->isEnabled() && preview.txtEndPage->isEnabled());
    preview.txtEndPage->selectAll();
    QTest::keyClicks(preview.txtEndPage, QStringLiteral("9"));
    QCOMPARE(preview.txtEndPage->text(), pages);
    preview.txtStartPage->selectAll();
    QTest::keyClicks(preview.txtStartPage, QStringLiteral("2"));
    preview.txtEndPage->selectAll();
    // With start 2, an end of 1 is raised to the start.
    QTest::keyClicks(preview.txtEndPage, QStringLiteral("1"));
    QCOMPARE(preview.txtEndPage->text(), QStringLiteral("2"));
    preview.PageOption[0]->click();
    QVERIFY(!preview.txtStartPage->isEnabled());
}

void TestPrintPreview::failedSaveIsReported() {
    // No folder for the settings file: it is missing, and cannot be written.
    frmPX_PrintPreview preview({model_.get(), QStringLiteral("Data List"), QString()}, desktop_, nullptr,
                               dir_->filePath(QStringLiteral("gone/PrintPreView.CFG")));
    // A missing file is not an error: the preview opens with no notice and no message. Only the
    // first save fails, giving one inform message with a fixed prefix.
    QVERIFY(preview.lblSettingsStatus->isHidden());
    QVERIFY(desktop_.messages.isEmpty());
    preview.Combo1->setCurrentText(QStringLiteral("PAGE WIDTH"));
    preview.Combo1_Click();
    QCOMPARE(desktop_.messages.size(), 1);
    QVERIFY2(desktop_.messages[0].startsWith(QStringLiteral("inform|Print Preview|75 : ")),
             qPrintable(desktop_.messages[0]));
    // The preview goes on with the choice.
    QCOMPARE(preview.vaSpreadPreview1->zoomState(), 3);
}

// A settings file that cannot be used is named in the preview, which starts with its built-in
// settings; the file holds the rows of other windows too and is never written over, and the refused
// saves are not told again at every change.
void TestPrintPreview::unusableFileIsNamedAndKept() {
    const QByteArray garbled =
        "KQ GRID 1\r\nSIZE\t2\t12\r\nCELL\t1\t1\t\t\tData Grid\r\nCELL\t2\t1\t\t\tData List\r\n"
        "CELL\t2\t2\t\t\t3\r\nCELL\t2\t99\t\t\t0\r\n";
    QVERIFY(kq::WriteFileWhole(settingsPath_, garbled));
    frmPX_PrintPreview preview({model_.get(), QStringLiteral("Data List"), QString()}, desktop_, nullptr,
                               settingsPath_);
    const QString notice =
        "PrintPreView.CFG could not be used (line 6 is not a cell or a header of this "
        "grid); the preview starts with its built-in settings, and the file is not written "
        "over.";
    // The same notice is set as the label's text, tooltip and accessible description.
    QVERIFY(!preview.lblSettingsStatus->isHidden());
    QCOMPARE(preview.lblSettingsStatus->text(), notice);
    QCOMPARE(preview.lblSettingsStatus->toolTip(), notice);
    QCOMPARE(preview.lblSettingsStatus->accessibleDescription(), notice);
    QCOMPARE(preview.Combo1->currentText(), QStringLiteral("WHOLE PAGE"));

    // Later changes still work in the preview, report nothing, and leave the file's bytes exactly
    // as written.
    preview.Combo1->setCurrentText(QStringLiteral("PAGE HEIGHT"));
    preview.Combo1_Click();
    preview.txtHeader->setText(QStringLiteral("Furnace 1"));
    preview.Command4->click();
    QCOMPARE(preview.vaSpreadPreview1->zoomState(), 4);
    QCOMPARE(desktop_.messages, QStringList());
    QFile file(settingsPath_);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), garbled);
}

// A header or footer that code page 949 cannot hold would come back as "?": it is refused, naming the
// field, and nothing is saved until it is mended.
void TestPrintPreview::textOutsideTheCodePageIsRefused() {
    frmPX_PrintPreview preview({model_.get(), QStringLiteral("Data List"), QString()}, desktop_, nullptr,
                               settingsPath_);
    const QString outside = QString::fromUtf8("Temp \xF0\x9F\x98\x80 \xC3\xBC \xC3\xA9");
    // The header is tried with Command4, and the footer through the save that a zoom change makes.
    preview.txtHeader->setText(outside);
    preview.Command4->click();
    preview.txtHeader->setText(QStringLiteral("Furnace 1"));
    preview.txtFooter->setText(outside);
    preview.Combo1->setCurrentText(QStringLiteral("PAGE WIDTH"));
    preview.Combo1_Click();
    QCOMPARE(
        desktop_.messages,
        (QStringList{
            "inform|Print Preview|Header holds a character outside code page 949; it cannot be saved.",
            "inform|Print Preview|Footer holds a character outside code page 949; it cannot be saved."}));
    // Neither refused save created the file.
    QVERIFY(!QFileInfo::exists(settingsPath_));
    QCOMPARE(preview.vaSpreadPreview1->zoomState(), 3); // the zoom itself is taken

    // With both texts mended, the footer save goes through without a new message and reads back.
    preview.txtFooter->setText(QStringLiteral("Shift B"));
    preview.Command5->click();
    QCOMPARE(desktop_.messages.size(), 2);
    QCOMPARE(PreviewSettingsFile(settingsPath_).load(QStringLiteral("Data List")).footer,
             QStringLiteral("Shift B"));
}

void TestPrintPreview::pagesTurnAndAreDrawn() {
    // 200 rows make several pages for the keys to turn through.
    FillGrid(grid_, 200);
    frmPX_PrintPreview preview({model_.get(), QStringLiteral("Data List"), QString()}, desktop_, nullptr,
                               settingsPath_);
    const QString pages = preview.lblTotPage->text();
    // PageDown moves one page and End goes to the last. PageDown on the last page stays there, and
    // Home returns to page 1.
    QTest::keyClick(preview.vaSpreadPreview1, Qt::Key_PageDown);
    QCOMPARE(preview.lblCurrPage->text(), QStringLiteral("2"));
    QTest::keyClick(preview.vaSpreadPreview1, Qt::Key_End);
    QCOMPARE(preview.lblCurrPage->text(), pages);
    QTest::keyClick(preview.vaSpreadPreview1, Qt::Key_PageDown);
    QCOMPARE(preview.lblCurrPage->text(), pages);
    QTest::keyClick(preview.vaSpreadPreview1, Qt::Key_Home);
    QCOMPARE(preview.lblCurrPage->text(), QStringLiteral("1"));

    // The sheet is white with the table's lines and texts on it.
    preview.vaSpreadPreview1->resize(600, 700);
    // Every pixel of the grabbed viewport is counted: pure white for the sheet, and lightness
    // under 80 for lines and text. More than a quarter white and more than 1000 dark must both
    // hold; on failure the counts are printed.
    const QImage image = preview.vaSpreadPreview1->viewport()->grab().toImage();
    int white = 0, dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            white += pixel == Qt::white;
            dark += pixel.lightness() < 80;
        }
    }
    QVERIFY2(white > image.width() * image.height() / 4 && dark > 1000,
             qPrintable(QStringLiteral("%1 %2").arg(white).arg(dark)));
}

// Rows: the page option button, the range box texts, the page range the fake printer dialog
// returns, and the number of pages expected in the PDF.
void TestPrintPreview::printsTheChosenPagesToPdf_data() {
    QTest::addColumn<int>("option"); // PageOption index
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("dialogFrom"); // pages chosen in the printer's dialog; 0: none
    QTest::addColumn<int>("dialogTo");
    QTest::addColumn<int>("printed"); // -1: all pages
    QTest::newRow("all") << 0 << "1"
                         << "1" << 0 << 0 << -1;
    QTest::newRow("part 2 to 3") << 2 << "2"
                                 << "3" << 0 << 0 << 2;
    // A start of 3 over an end of 2 still prints two pages, while start and end both at 3 print
    // one.
    QTest::newRow("part, start raised past the end") << 2 << "3"
                                                     << "2" << 0 << 0 << 2;
    QTest::newRow("part, one page") << 2 << "3"
                                    << "3" << 0 << 0 << 1;
    // With all pages chosen, a range picked in the printer's dialog decides what is printed.
    QTest::newRow("all, but 2 to 3 in the printer's dialog") << 0 << "1"
                                                             << "1" << 2 << 3 << 2;
}

void TestPrintPreview::printsTheChosenPagesToPdf() {
    QFETCH(int, option);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(int, dialogFrom);
    QFETCH(int, dialogTo);
    QFETCH(int, printed);
    FillGrid(grid_, 200);
    frmPX_PrintPreview preview(
        {model_.get(), QStringLiteral("Data List"), QStringLiteral("Print Date : 2024-03-09")}, desktop_,
        nullptr, settingsPath_);
    // 200 rows give at least three pages, so a two-page part is smaller than the whole.
    const int pages = preview.lblTotPage->text().toInt();
    QVERIFY(pages >= 3);
    preview.txtHeader->setText(QStringLiteral("Furnace"));
    // Applying a header must not change the page count.
    preview.HeaderFooter_Apply();
    QCOMPARE(preview.lblTotPage->text().toInt(), pages);

    preview.PageOption[option]->click();
    // The end box first: a start typed later is not held to the end.
    preview.txtEndPage->setText(end);
    preview.txtStartPage->setText(start);
    QCOMPARE(preview.txtStartPage->text(), start);
    // The fake desktop's printer writes to this PDF using the dialog range, and the pages are then
    // counted in the file.
    desktop_.printFile = dir_->filePath(QStringLiteral("list.pdf"));
    desktop_.printFromPage = dialogFrom;
    desktop_.printToPage = dialogTo;
    preview.Command1->click();
    QCOMPARE(PdfPages(desktop_.printFile), printed < 0 ? pages : printed);
}

QTEST_MAIN(TestPrintPreview)
#include "tst_print_preview.moc"
