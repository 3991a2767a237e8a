/*
 * Tests the Multi Monitoring window, which lays out one 4-by-4 block per station in a 9-row grid.
 * The blocks sit at columns 1 and 6 and rows 1 and 6, split by column 5 and row 5. The window
 * fills them from the engine's grids on a 500 ms timer and keeps each block's back and text colour
 * in MultiColor.CFG. MonitFixture writes that file into a temporary folder before the window is
 * built, so construction loads it; a right click then picks a block, and each chosen colour is
 * saved back with one line per station. Colours are numbers with red in the low byte, and those
 * with the top bit set are system colours taken from the grid's palette.
 */
#include "../common/fake_desktop.h"
#include "../link/engine_fixture.h"
#include "../main/window_fixture.h"
#include "tests/support/test_bytes.h"

#include "monitor/core/forms/window_context.h"
#include "monitor/multi/multi_monit_dialog.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/protocol_names.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace kq;

namespace {

// Lower-case hex with no padding, so 0x563412 prints as "563412" and 255 as "ff".
QString Hex(quint32 value) {
    return QString::number(value, 16);
}

// Every cell of the block at (col, row) has this back (or text) colour.
bool BlockIs(const GridData& grid, int col, int row, quint32 colour, bool back = true) {
    for (int r = row; r < row + 4; ++r)
        for (int c = col; c < col + 4; ++c)
            if ((back ? grid.backColor(r, c) : grid.foreColor(r, c)) != colour)
                return false;
    return true;
}

// Stations 1 to 3 in use, nothing on the line, and a CFG folder of the test's own.
struct MonitFixture {
    QTemporaryDir folder;
    KqState state;
    MeterModel meters;
    MainGrids grids;
    FakeSerialPort port;
    FakeDesktop desktop;
    std::unique_ptr<PollingEngine> engine;
    std::unique_ptr<WindowContext> context;
    std::unique_ptr<frmKQ_MultiMonit> window;

    explicit MonitFixture(const QByteArray& colourFile = QByteArray()) {
        // The port is set before the engine is built from state.
        state.gComm = &port;
        // Three stations fill three of the four blocks; the fourth stays grey.
        meters.setMeters({1, 2, 3});
        grids.buildMeterRows({1, 2, 3});
        engine = std::make_unique<PollingEngine>(state);
        FeedMainGrids(*engine, state, meters, grids);
        context = std::make_unique<WindowContext>(
            WindowContext{state, meters, grids, *engine, desktop, folder.path()});
        // With no bytes given, no file is written, so the window opens on the design colours and
        // greyBlockOffersNoMenu can check that no file was created.
        if (!colourFile.isEmpty())
            WriteFileBytes(file(), colourFile);
        window = std::make_unique<frmKQ_MultiMonit>(*context);
    }
    QString file() const { return folder.filePath("MultiColor.CFG"); }
    const GridData& grid() const { return window->blocks().grid(); }
    // A right click on the cell and the menu item, as the user would choose them.
    void recolour(int col, int row, bool back) {
        // The colour menu must be visible after a right click on a block cell; it is hidden by
        // hand, and the chosen item is then triggered directly.
        window->sprdList_RightClick(col, row, QPoint(10, 10));
        QVERIFY(window->mEditColor->isVisible());
        window->mEditColor->hide();
        (back ? window->mEditBackColor : window->mEditFontColor)->trigger();
    }
};

// kWindow and kWindowText are the colours of a block with no file line; kDesignLine holds the same
// pair as signed decimals (0x80000005 - 2^32 = -2147483643).
constexpr quint32 kWindow = 0x80000005, kWindowText = 0x80000008;
const QByteArray kDesignLine = "-2147483643,-2147483640\r\n";

} // namespace

class TestMultiMonitoringWindow : public QObject {
    Q_OBJECT
private slots:
    void opensWithTheFileColours();
    void colourChange_data();
    void colourChange();
    void greyBlockOffersNoMenu();
    void failedWriteIsReported();
    void viewShowsWindowsAndSystemColours();
    void refreshShowsSimulatedMeters();
    void meterOnlyCheckedTurnsNgAtPortClose();
    void openedFromTheMainWindow_data();
    void openedFromTheMainWindow();
};

void TestMultiMonitoringWindow::opensWithTheFileColours() {
    // A system colour, a plain colour, then a garbled line: the third block keeps the design colours.
    MonitFixture f("-2147483633,255\r\n65280,16711680\r\nred,0\r\n");
    frmKQ_MultiMonit& w = *f.window;
    QCOMPARE(w.windowTitle(), QString("Multi Moritoring"));
    QCOMPARE(w.Label1->text(), QString("Right Click => Change Color"));
    QCOMPARE(w.btnClose->text(), QString("&Close"));
    QCOMPARE(w.mEditColor->title(), QString("색상 변경[&C]"));
    QCOMPARE(w.mEditFontColor->text(), QString("글자색 변경[&F]"));
    QCOMPARE(w.mEditBackColor->text(), QString("배경색 변경[&B]"));
    QVERIFY(w.tmrRefresh.isActive());
    QCOMPARE(w.tmrRefresh.interval(), 500);
    // Nine rows: two rows of 4-row blocks plus separator row 5.
    QCOMPARE(f.grid().maxRows(), 9);
    QVERIFY(BlockIs(f.grid(), 1, 1, 0x8000000F));
    QVERIFY(BlockIs(f.grid(), 1, 1, 0x0000FF, false));
    QVERIFY(BlockIs(f.grid(), 6, 1, 0x00FF00));
    QVERIFY(BlockIs(f.grid(), 6, 1, 0xFF0000, false));
    QVERIFY(BlockIs(f.grid(), 1, 6, kWindow));
    QVERIFY(BlockIs(f.grid(), 1, 6, kWindowText, false));
    QVERIFY(BlockIs(f.grid(), 6, 6, 0x808080));
    // Opening writes nothing, and names the garbled line.
    QCOMPARE(ReadFileBytes(f.file()), QByteArray("-2147483633,255\r\n65280,16711680\r\nred,0\r\n"));
    // The notice counts lines from 1 and says that blocks from that line on use their first
    // colours.
    QCOMPARE(w.lblNotice->text(),
             QString("MultiColor.CFG could not be used (line 3 is not two colour numbers); "
                     "the blocks from 3 on show their first colours."));
    QVERIFY(!w.lblNotice->isHidden());

    // Close hides the window and stops the refresh timer.
    w.btnClose->click();
    QVERIFY(!w.isVisible());
    QVERIFY(!w.tmrRefresh.isActive());
}

void TestMultiMonitoringWindow::colourChange_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("back");
    QTest::addColumn<int>("chosen"); // -1: Cancel
    QTest::addColumn<int>("blockCol");
    QTest::addColumn<int>("blockRow");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QByteArray>("file");
    // The design colours are system colours: the chooser starts at the palette's colour for them.
    QTest::newRow("back colour of the third block")
        << 3 << 8 << true << 0x00FF00 << 1 << 6 << "563412"
        << QByteArray("255,0\r\n") + kDesignLine + "65280,-2147483640\r\n";
    // Column 5 is a separator, yet the click maps to the left block (1, 1). Its text colour 0 is
    // the starting colour, and choosing 255 rewrites the whole file, with the other two blocks at
    // their design colours.
    QTest::newRow("text colour from the separator column")
        << 5 << 3 << false << 0x0000FF << 1 << 1 << "0"
        << QByteArray("255,255\r\n") + kDesignLine + kDesignLine;
    // A click on separator row 5 maps to the upper block (6, 1), whose text is the design
    // window-text colour, so the chooser starts at the palette Text colour in red-low order; the
    // white chosen is written as 16777215.
    QTest::newRow("text colour from a separator row")
        << 9 << 5 << false << 0xFFFFFF << 6 << 1 << "badcfe"
        << QByteArray("255,0\r\n-2147483643,16777215\r\n") + kDesignLine;
    // Cancel leaves the colour and the fixture's one-line file untouched; the chooser still
    // started at the block's back colour 255.
    QTest::newRow("cancel") << 2 << 2 << true << -1 << 1 << 1 << "ff" << QByteArray("255,0\r\n");
}

void TestMultiMonitoringWindow::colourChange() {
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(bool, back);
    QFETCH(int, chosen);
    QFETCH(int, blockCol);
    QFETCH(int, blockRow);
    QFETCH(QString, start);
    QFETCH(QByteArray, file);
    MonitFixture f("255,0\r\n");
    QPalette palette = f.window->sprdList->palette();
    // The window and window-text design colours resolve to Base 0x123456 and Text 0xFEDCBA,
    // offered in red-low order as 0x563412 and 0xBADCFE; the third block's back thus starts at
    // "563412".
    palette.setColor(QPalette::Base, QColor(0x12, 0x34, 0x56));
    palette.setColor(QPalette::Text, QColor(0xFE, 0xDC, 0xBA));
    f.window->sprdList->setPalette(palette);
    if (chosen >= 0)
        f.desktop.colour = quint32(chosen);
    f.recolour(col, row, back);

    // mBlockCol and mBlockRow hold the top-left cell of the block the right click resolved to.
    QCOMPARE(f.window->mBlockCol, blockCol);
    QCOMPARE(f.window->mBlockRow, blockRow);
    QVERIFY(f.desktop.colourStart.has_value());
    QCOMPARE(Hex(*f.desktop.colourStart), start);
    if (chosen >= 0)
        QVERIFY(BlockIs(f.grid(), blockCol, blockRow, quint32(chosen), back));
    // A successful change rewrites the file with one line per station, and no message or notice
    // appears.
    QCOMPARE(ReadFileBytes(f.file()), file);
    QVERIFY(f.desktop.messages.isEmpty());
    QVERIFY(f.window->lblNotice->isHidden());
}

void TestMultiMonitoringWindow::greyBlockOffersNoMenu() {
    MonitFixture f;
    f.desktop.colour = 0x00FF00;
    // Cell (8, 7) lies in the fourth block, which has no station: no menu shows, and triggering
    // the item anyway opens no chooser and creates no file.
    f.window->sprdList_RightClick(8, 7, QPoint(10, 10));
    QVERIFY(!f.window->mEditColor->isVisible());
    f.window->mEditBackColor->trigger();
    QVERIFY(!f.desktop.colourStart.has_value());
    QVERIFY(BlockIs(f.grid(), 6, 6, 0x808080));
    QVERIFY(!QFile::exists(f.file()));
}

// A full disk: the write stops past a few bytes. The old file stays, the new colour stays on screen
// and the user is told.
void TestMultiMonitoringWindow::failedWriteIsReported() {
    const QByteArray old = "255,0\r\n";
    MonitFixture f(old);
    f.desktop.colour = 0x00FF00;
    {
        // Caps file size at 16 bytes within this scope; the three-line file is longer, so the
        // write fails, and the cap ends with the scope so the next change has room.
        const FileSizeLimit full(16);
        QVERIFY(full.active());
        f.recolour(6, 1, true);
    }
    QCOMPARE(f.desktop.messages.size(), 1);
    // The reason between the brackets is the system's, in the user's language.
    const QString message = f.desktop.messages[0];
    QVERIFY2(message.startsWith(
                 "inform|Multi Moritoring|The block colours could not be saved in MultiColor.CFG (") &&
                 message.endsWith("); they are shown until this window is closed.") &&
                 !message.contains("()"),
             qPrintable(message));
    // The unsaved colour stays on screen.
    QVERIFY(BlockIs(f.grid(), 6, 1, 0x00FF00));
    QCOMPARE(ReadFileBytes(f.file()), old);
    // After the failure, MultiColor.CFG is the only file left in the folder.
    QCOMPARE(QDir(f.folder.path()).entryList(QDir::Files), QStringList{"MultiColor.CFG"});

    // The next change, with room again, writes every block.
    f.desktop.colour = 0x000080;
    f.recolour(1, 1, false);
    QCOMPARE(ReadFileBytes(f.file()), QByteArray("255,128\r\n65280,-2147483640\r\n") + kDesignLine);
}

// The view paints Windows colours (red in the low byte) and system colours from its palette.
void TestMultiMonitoringWindow::viewShowsWindowsAndSystemColours() {
    // Block 1 gets back colour 0x8000000F, block 2 red 255, and block 3 has no line.
    MonitFixture f("-2147483633,0\r\n255,0\r\n");
    frmKQ_MultiMonit& w = *f.window;
    QPalette palette = w.sprdList->palette();
    palette.setColor(QPalette::Button, QColor(0x20, 0x40, 0x60));
    palette.setColor(QPalette::Base, QColor(0x70, 0x80, 0x90));
    w.sprdList->setPalette(palette);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Samples the painted viewport 2 pixels in from each cell's top-left corner; model indexes
    // start at 0, grid coordinates at 1.
    const QImage image = w.sprdList->viewport()->grab().toImage();
    auto pixelOf = [&](int col, int row) {
        const QRect cell = w.sprdList->visualRect(w.sprdList->model()->index(row - 1, col - 1));
        return image.pixelColor(cell.topLeft() + QPoint(2, 2));
    };
    QCOMPARE(pixelOf(2, 3), QColor(0x20, 0x40, 0x60)); // button face
    QCOMPARE(pixelOf(8, 3), QColor(0xFF, 0x00, 0x00)); // 255 is red
    QCOMPARE(pixelOf(3, 7), QColor(0x70, 0x80, 0x90)); // window, the design colour
    QCOMPARE(pixelOf(7, 7), QColor(0x80, 0x80, 0x80)); // the block without a meter
    QCOMPARE(pixelOf(4, 5), QColor(0, 0, 0));          // separator
}

// Meters 1 and 3 answer on the line, 2 stays silent: the blocks show what the engine put in the grids.
void TestMultiMonitoringWindow::refreshShowsSimulatedMeters() {
    // Stations 1, 2 and 3 are on the line, and only 1 and 3 answer.
    EngineFixture line(kProtocolPcLinkSum, {1, 2, 3}, {1, 3});
    const QVector<QPair<int, int>> station1{{610, 2}, {611, 0}, {1, 253}, {2, 1000}, {6, 455}, {7, -5}};
    const QVector<QPair<int, int>> station3{{610, 0}, {611, 0}, {1, 5}, {2, 300}, {6, 1000}, {7, 0}};
    for (const auto& [reg, value] : station1)
        line.sim.setReg(1, reg, qint16(value));
    for (const auto& [reg, value] : station3)
        line.sim.setReg(3, reg, qint16(value));
    line.openAndPass();
    // Steps the engine up to 40 times, until both answering meters have been read.
    for (int i = 0; i < 40 && !(line.meters.valuesRead(0) && line.meters.valuesRead(2)); ++i)
        line.step();
    QVERIFY(line.meters.valuesRead(0) && line.meters.valuesRead(2));

    QTemporaryDir folder;
    FakeDesktop desktop;
    const WindowContext context{line.state, line.meters, line.grids, *line.engine, desktop, folder.path()};
    frmKQ_MultiMonit w(context);
    w.tmrRefresh_Timer();
    QVERIFY(w.tmrRefresh.isActive());
    const GridData& g = w.blocks().grid();
    // The first two cells are the station number and the status, as the expected lists show; the
    // other four are value cells.
    auto block = [&](int col, int row) {
        return QStringList{g.text(row, col + 1),     g.text(row, col + 3),     g.text(row + 1, col),
                           g.text(row + 2, col + 1), g.text(row + 3, col + 1), g.text(row + 2, col + 3)};
    };
    // Station 1 has one decimal: 253 -> 25.3, 455 -> 45.5, -5 -> -0.5, 1000 -> 100.0.
    QCOMPARE(block(1, 1), (QStringList{"1", "OK", "25.3", "45.5", "-0.5", "100.0"}));
    // Silent station 2 shows NG, with empty or zero values.
    QCOMPARE(block(6, 1), (QStringList{"2", "NG", "", "0.0", "0.0", ""}));
    // Station 3 shows its 5 and 300 with no decimals.
    QCOMPARE(block(1, 6), (QStringList{"3", "OK", "5", "100.0", "0.0", "300"}));

    // Register 1 of station 1 is set to 5; six steps let the engine read it again, and at one
    // decimal it shows as ".5" with no leading zero.
    line.sim.setReg(1, 1, 5);
    for (int i = 0; i < 6; ++i)
        line.step();
    w.tmrRefresh_Timer();
    QCOMPARE(g.text(2, 1), QString(".5"));
    // The refresh only reads the grids and queues no request.
    QVERIFY(line.engine->requests().isEmpty());
}

// Port Close: station 1, read once, and stations 2 and 3, which have answered only the connection
// check, all turn "NG" at the next refresh.
void TestMultiMonitoringWindow::meterOnlyCheckedTurnsNgAtPortClose() {
    // All three stations answer here.
    EngineFixture line(kProtocolPcLinkSum, {1, 2, 3}, {1, 2, 3});
    line.openAndPass();
    // Steps until station 1's values are read, at most 10 times; stations 2 and 3 are still
    // unread.
    for (int i = 0; i < 10 && !line.meters.valuesRead(0); ++i)
        line.step();
    QVERIFY(line.meters.valuesRead(0));
    QVERIFY(!line.meters.valuesRead(1) && !line.meters.valuesRead(2));

    QTemporaryDir folder;
    FakeDesktop desktop;
    const WindowContext context{line.state, line.meters, line.grids, *line.engine, desktop, folder.path()};
    frmKQ_MultiMonit w(context);
    const GridData& g = w.blocks().grid();
    // The status cells of blocks 1, 2 and 3, each at (row, col + 3).
    const auto status = [&] { return QStringList{g.text(1, 4), g.text(1, 9), g.text(6, 4)}; };
    w.tmrRefresh_Timer();
    // While the port is open, stations that have answered only the connection check still show OK.
    QCOMPARE(status(), QStringList(3, "OK"));
    line.engine->PortClose();
    // After PortClose, one engine step is enough for the port to be closed.
    line.step();
    QVERIFY(!line.port.isOpen());
    w.tmrRefresh_Timer();
    QCOMPARE(status(), QStringList(3, "NG"));
}

void TestMultiMonitoringWindow::openedFromTheMainWindow_data() {
    QTest::addColumn<bool>("toolbar");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("menu") << false << false << QStringList{"Multi Moritoring"};
    QTest::newRow("toolbar") << true << false << QStringList{"Multi Moritoring"};
    QTest::newRow("menu, locked") << false << true << QStringList{};
    QTest::newRow("toolbar, locked") << true << true << QStringList{};
}

void TestMultiMonitoringWindow::openedFromTheMainWindow() {
    QFETCH(bool, toolbar);
    QFETCH(bool, locked);
    QFETCH(QStringList, titles);
    // WindowFixture builds the main window over its own line; goOnline and 20 steps give the
    // stations time to answer.
    WindowFixture f;
    frmKQ_Main& w = *f.window;
    w.show();
    f.goOnline();
    for (int i = 0; i < 20; ++i)
        f.step();
    // After mSetLock_Click, neither the menu entry nor the toolbar entry opens the window.
    if (locked)
        w.mSetLock_Click();
    QStringList shown;
    // Runs while the modal window is open; a direct tick fills the blocks before they are read.
    f.desktop.handlers.push_back([&](QDialog& dialog) {
        auto* monit = qobject_cast<frmKQ_MultiMonit*>(&dialog);
        QVERIFY(monit);
        monit->tmrRefresh_Timer();
        const GridData& g = monit->blocks().grid();
        // Stations 1, 2, 3 and 5; 2 is silent.
        shown =
            QStringList{g.text(1, 2), g.text(1, 4), g.text(1, 7), g.text(1, 9), g.text(6, 2), g.text(6, 7)};
    });
    // btnMenu[10] is the toolbar entry for this window; mOnlineMonitoring2 is the menu entry.
    if (toolbar)
        w.btnMenu[10]->click();
    else
        w.mOnlineMonitoring2->trigger();
    // When locked, no modal window opens at all.
    QCOMPARE(f.desktop.modalTitles, titles);
    // The fourth block shows station 5, at cell (6, 7).
    if (!locked)
        QCOMPARE(shown, (QStringList{"1", "OK", "2", "NG", "3", "5"}));
}

QTEST_MAIN(TestMultiMonitoringWindow)
#include "tst_frm_kq_multi_monit.moc"
