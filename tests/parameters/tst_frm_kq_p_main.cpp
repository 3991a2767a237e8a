/*
 * Qt Test cases for the parameter map window. They check how it renders store registers into a
 * 38-by-14 grid with two header rows, and the read with code 21 that it posts under its own
 * waiter. Other cases cover how an engine refresh signal for that waiter arms a 50 ms timer that
 * rewrites the grid, and how Refresh, Close and the close box raise and lower the dialog wait. The
 * rest cover the blinking message line, how a click either opens a modal dialog or sets a refusal
 * message, and how the set value dialog's write carries the map's waiter. MapFixture builds the
 * window over a prepared store and completes its read.
 */
#include "context_fixture.h"

#include "common/grid_header_rows_view.h"
#include "monitor/core/forms/map_click.h"
#include "monitor/link/request_codes.h"
#include "monitor/parameters/map_dialog.h"
#include "monitor/parameters/set_value_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace kq;

namespace {

// The order is store, then window, then completing the window's read. The "21 1" post remains in
// the queue for cases to take.
struct MapFixture : ContextFixture {
    std::unique_ptr<frmKQ_P_Main> window;
    explicit MapFixture(const QStringList& store = {}) {
        setStore(store);
        window = std::make_unique<frmKQ_P_Main>(*context);
        completeLaterRead(); // the map's own read
    }
    // RegisterRow and RegisterCol give a register's value cell in the grid's 1-based coordinates.
    QString cell(int reg) const { return window->map().text(RegisterRow(reg), RegisterCol(reg)); }
};

} // namespace

class TestParameterMap : public QObject {
    Q_OBJECT
private slots:
    void openingShowsTheStoreAndPostsTheRead();
    void headerRowsAndSpans();
    void engineRefreshRewritesTheMap();
    void refreshAndCloseRaiseAndLowerTheWait();
    void messageLineBlinksBlueAndGreen();
    void clicks_data();
    void clicks();
    void setValueDialogPostsItsWrite();
    void accessibleNames();
};

void TestParameterMap::openingShowsTheStoreAndPostsTheRead() {
    // Input type 2 at unit 0 gives one decimal, so 1234 shows as 123.4, -15 as -1.5, 250 as 25.0
    // and 123 as 12.3. SVNO (300) stays whole, and 601=1 shows as DIR.
    MapFixture f({"610=2", "611=0", "614=0", "300=2", "301=1234", "302=-15", "1=250", "5=123", "601=1"});
    QCOMPARE(f.window->windowTitle(), QString("Parameter"));
    QCOMPARE(f.cell(300), QString("2"));
    QCOMPARE(f.cell(301), QString("123.4"));
    QCOMPARE(f.cell(302), QString("-1.5"));
    QCOMPARE(f.cell(1), QString("25.0"));
    QCOMPARE(f.cell(5), QString("12.3"));
    QCOMPARE(f.cell(601), QString("DIR"));
    // The map's own mnemonics: the store names S.SV, the map leaves it empty.
    QCOMPARE(f.window->map().text(RegisterRow(301), RegisterCol(301) - 1), QString("SV1"));
    QCOMPARE(f.window->map().text(RegisterRow(610), RegisterCol(610) - 1), QString("INP"));
    QCOMPARE(f.window->map().text(RegisterRow(4), 1), QString());
    // The label shows the selected station, 5.
    QCOMPARE(f.window->lblMC_No->text(), QString("5"));
    QCOMPARE(f.window->GradientLabel1->text(), QString("Meter No."));
    // Opening the window raises the dialog wait and posts one read.
    QVERIFY(f.state.dialogWaiting());
    QCOMPARE(f.posts(), QStringList{"21 1"});
    // The view shows the map's cells.
    const QModelIndex sv1 = f.window->sprdMap->model()->index(RegisterRow(301) - 1, RegisterCol(301) - 1);
    QCOMPARE(sv1.data().toString(), QString("123.4"));
}

void TestParameterMap::headerRowsAndSpans() {
    MapFixture f;
    const GridData& map = f.window->map();
    // Seven register groups each take a mnemonic column and a value column, so there are 14
    // columns.
    QCOMPARE(map.maxRows(), 38);
    QCOMPARE(map.maxCols(), 14);
    QCOMPARE(map.headerRowCount(), 2);
    const QStringList titles{"PROCESS",   "CONTROL",         "PROGRAM", "SV / AT/ PID",
                             "ALM / HBA", "RET / COM / RSP", "OUT / IN"};
    const QStringList bases{"0", "100", "200", "300", "400", "500", "600"};
    for (int g = 0; g < 7; ++g) {
        // The title and base sit at the odd column of each pair, and the even column stays empty
        // under the span.
        QCOMPARE(map.headerText(0, 2 * g + 1), titles[g]);
        QCOMPARE(map.headerText(1, 2 * g + 1), bases[g]);
        QCOMPARE(map.headerText(0, 2 * g + 2), QString());
    }

    QStringList spans;
    for (const GridData::Span& s : map.spans())
        spans << QString("%1,%2,%3,%4").arg(s.row).arg(s.col).arg(s.rowCount).arg(s.colCount);
    // Spans address header row 0 as row 0 and header row 1 as row -1, each joining two columns.
    // "0,0,2,1" is the corner cell spanning both header rows. Both lists are sorted, so span order
    // does not matter.
    QStringList expected{"0,0,2,1"};
    for (int headerRow = 0; headerRow < 2; ++headerRow)
        for (int col = 1; col <= 13; col += 2)
            expected << QString("%1,%2,1,2").arg(-headerRow).arg(col);
    spans.sort();
    expected.sort();
    QCOMPARE(spans, expected);

    // The header shows both rows, each column pair joined.
    auto* header = qobject_cast<HeaderRowsView*>(f.window->sprdMap->horizontalHeader());
    QVERIFY(header);
    // A point inside a pair resolves to its span. Column 14 of header row 1 gives the pair
    // starting at 13, and column 8 of row 0 gives the pair starting at 7.
    const GridData::Span base = header->spanAt(1, 14);
    QCOMPARE(QString("%1,%2,%3").arg(base.row).arg(base.col).arg(base.colCount), QString("-1,13,2"));
    const GridData::Span title = header->spanAt(0, 8);
    QCOMPARE(QString("%1,%2,%3").arg(title.row).arg(title.col).arg(title.colCount), QString("0,7,2"));
    // The header must be tall enough for both of its rows.
    QVERIFY(header->sizeHint().height() >= 2 * header->fontMetrics().height());
    f.window->show();
    QVERIFY(!header->grab().isNull());
}

// Only a read posted for the map (its own read, or the one after its dialogs' writes) refreshes it.
void TestParameterMap::engineRefreshRewritesTheMap() {
    // Type 1 has no decimals, so 25 shows as "25". After the refresh, type 2 shows 1234 as 123.4.
    MapFixture f({"610=1", "301=25"});
    QCOMPARE(f.cell(301), QString("25"));
    const QVector<PostedRequest> posted = f.takePosts();
    QCOMPARE(posted.size(), 1);
    const int mapWaiter = posted.first().waiter;
    QVERIFY(f.state.isWaiting(mapWaiter));
    f.setStore({"610=2", "301=1234", "510=7"});
    // Waiter 0 and any other waiter do not arm the timer. Only the map's waiter does.
    emit f.engine->parameterMapRefresh(0);
    emit f.engine->parameterMapRefresh(mapWaiter + 1);
    QVERIFY(!f.window->tmrRefresh.isActive());
    emit f.engine->parameterMapRefresh(mapWaiter);
    QVERIFY(f.window->tmrRefresh.isActive());
    QCOMPARE(f.window->tmrRefresh.interval(), 50);
    QCOMPARE(f.cell(301), QString("25")); // not before the timer
    // QTRY_COMPARE runs the event loop until the 50 ms timer fires and rewrites the cell. The
    // timer is single-shot, so it is inactive afterwards.
    QTRY_COMPARE(f.cell(301), QString("123.4"));
    QVERIFY(!f.window->tmrRefresh.isActive());
}

void TestParameterMap::refreshAndCloseRaiseAndLowerTheWait() {
    MapFixture f;
    // value(0) gives a default request if nothing was posted.
    const int mapWaiter = f.takePosts().value(0).waiter;
    // Refresh posts a new read under the same waiter, which stays raised.
    f.window->btnRefresh->click();
    QVERIFY(f.state.isWaiting(mapWaiter));
    QCOMPARE(f.engine->requests().size(), 1);
    QCOMPARE(f.posts(), QStringList{"21 1"});
    // Clicks while the read still waits for its turn read nothing more.
    for (int i = 0; i < 5; ++i)
        f.window->btnRefresh->click();
    QCOMPARE(f.posts(), QStringList{"21 1"});

    // Close lowers the dialog wait and posts nothing.
    f.window->btnClose->click();
    QVERIFY(!f.state.dialogWaiting());
    QVERIFY(f.posts().isEmpty());

    // The close box closes it as well.
    MapFixture g;
    QVERIFY(g.state.dialogWaiting());
    g.window->show();
    // close() from the window system lowers the wait the same way.
    g.window->close();
    QVERIFY(!g.state.dialogWaiting());
}

void TestParameterMap::messageLineBlinksBlueAndGreen() {
    MapFixture f;
    QVERIFY(f.window->tmrToggleColor.isActive());
    QCOMPARE(f.window->tmrToggleColor.interval(), 1000);
    // msgColour keeps blue in its high byte, so 0xFF0000 paints the label (0, 0, 255). Each tick
    // of the 1000 ms timer toggles it with green, 0x00FF00.
    QCOMPARE(f.window->msgColour(), quint32(0xFF0000));
    QCOMPARE(f.window->lblMsg->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    f.window->tmrToggleColor_Timer();
    QCOMPARE(f.window->msgColour(), quint32(0x00FF00));
    QCOMPARE(f.window->lblMsg->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    f.window->tmrToggleColor_Timer();
    QCOMPARE(f.window->msgColour(), quint32(0xFF0000));
}

// Each row gives the store, whether its read counts as complete, a clicked column and row, the
// refusal expected in lblMsg (empty when none), the titles of modal dialogs opened, and the dialog
// kind recorded for the click.
void TestParameterMap::clicks_data() {
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("dialog");

    const QStringList none;
    const QStringList sv{"SV Setting"};
    const int noDialog = int(ParameterDialog::None);
    QTest::newRow("PROCESS value") << none << true << 2 << 2 << kMsgReadOnly << none << noDialog;
    QTest::newRow("PROGRAM") << none << true << 5 << 3 << kMsgNotInSeries << none << noDialog;
    QTest::newRow("COM protocol") << none << true << 12 << 11 << kMsgNotInProgram << none << noDialog;
    QTest::newRow("SV1 value") << none << true << 8 << 2 << QString() << sv << int(ParameterDialog::SetValue);
    QTest::newRow("SVNO mnemonic") << none << true << 7 << 1 << QString() << sv
                                   << int(ParameterDialog::SetValue);
    // SV3 is refused only because the store's read is marked incomplete.
    QTest::newRow("SV3 read incomplete")
        << none << false << 8 << 4 << kMsgStoreIncomplete << none << noDialog;
    // An empty store leaves OUT at 0, so PID, AT.M and ARW are refused until 600 is 1.
    QTest::newRow("PID with OUT 0") << QStringList{"600=0"} << true << 8 << 11 << kMsgOutZero << none
                                    << noDialog;
    const QStringList out1{"600=1"};
    QTest::newRow("AT value") << out1 << true << 8 << 7 << QString() << QStringList{"AT Setting"}
                              << int(ParameterDialog::AutoTuning);
    QTest::newRow("AT.M with OUT 0") << none << true << 7 << 6 << kMsgOutZero << none << noDialog;
    QTest::newRow("ARW mnemonic") << out1 << true << 3 << 5 << QString() << QStringList{"PID Setting"}
                                  << int(ParameterDialog::Pid);
    QTest::newRow("3.DB value") << out1 << true << 8 << 38 << QString() << QStringList{"PID Setting"}
                                << int(ParameterDialog::Pid);
    QTest::newRow("ARW with OUT 0") << none << true << 4 << 5 << kMsgOutZero << none << noDialog;
    QTest::newRow("OUT") << none << true << 14 << 1 << QString() << QStringList{"Output Setting"}
                         << int(ParameterDialog::Output);
    QTest::newRow("OL-L mnemonic") << none << true << 13 << 9 << QString() << QStringList{"Output Setting"}
                                   << int(ParameterDialog::Output);
    // The alarm code dialog names the clicked register in its title, here A2TY with type 3.
    QTest::newRow("A2TY") << QStringList{"411=3"} << true << 10 << 12 << QString()
                          << QStringList{"Alarm Code Setting (A2TY)"} << int(ParameterDialog::AlarmCode);
    QTest::newRow("AL-2") << none << true << 10 << 18 << QString() << QStringList{"Alarm Setting"}
                          << int(ParameterDialog::Alarm);
    QTest::newRow("HDB") << none << true << 9 << 2 << QString()
                         << QStringList{"Heater Break Alarm(HBA) Setting"}
                         << int(ParameterDialog::HeaterBreak);
    QTest::newRow("RET") << none << true << 12 << 1 << QString() << QStringList{"Retransmission Setting"}
                         << int(ParameterDialog::Retransmission);
    // A click on header row 0 opens nothing and sets no message.
    QTest::newRow("header row") << none << true << 8 << 0 << QString() << none << noDialog;
}

void TestParameterMap::clicks() {
    QFETCH(QStringList, store);
    QFETCH(bool, complete);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, message);
    QFETCH(QStringList, shown);
    QFETCH(int, dialog);

    MapFixture f(store);
    // This overrides the completion that MapFixture performed.
    f.state.storeComplete = complete;
    // "previous" shows that every click rewrites the message line and clears it when nothing is
    // refused.
    f.window->lblMsg->setText("previous");
    f.window->sprdMap_Click(col, row);
    QCOMPARE(f.window->lblMsg->text(), message);
    QCOMPARE(f.desktop.modalTitles, shown);
    QCOMPARE(int(f.window->lastClick().dialog), dialog);
}

void TestParameterMap::setValueDialogPostsItsWrite() {
    // Type 2 at unit 0 gives one decimal and limits from 999.9 to -199.9. SV1 1234 shows as 123.4
    // and SV3 -15 as -1.5.
    MapFixture f({"610=2", "611=0", "612=9999", "613=-1999", "300=1", "301=1234", "302=0", "303=-15"});
    const int mapWaiter = f.takePosts().value(0).waiter;
    QStringList seen;
    // The handler runs when the set value dialog opens modally. It records the fields, types into
    // SV1 and accepts.
    f.desktop.handlers.push_back([&](QDialog& dialog) {
        auto* sv = qobject_cast<frmKQ_P_SV*>(&dialog);
        QVERIFY(sv);
        seen << sv->cmbSV_No->currentText() << sv->txtSV1->text() << sv->txtSV2->text() << sv->txtSV3->text();
        Type(sv->txtSV1, "12.25");
        sv->btnOK->click();
    });
    // A view click reaches the dispatch with the grid's own column and row.
    const QModelIndex sv1 = f.window->sprdMap->model()->index(RegisterRow(301) - 1, RegisterCol(301) - 1);
    // The view's 0-based index reaches the dispatch as the grid's own column and row.
    emit f.window->sprdMap->clicked(sv1);
    QCOMPARE(seen, (QStringList{"1", "123.4", "0.0", "-1.5"}));
    // The write is the map's: it waits for the read that follows the write.
    const QVector<PostedRequest> writes = f.takePosts();
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes[0].code, 109);
    QCOMPARE(writes[0].meter, 1);
    // SVNO 1, SV1 as 122 after "12.25" was typed, and SV2 and SV3 as stored.
    QCOMPARE(writes[0].writes.values, (ValueList{1, 122, 0, -15}));
    // The write carries the map's waiter, so the read after it refreshes the map, and the wait
    // stays raised.
    QCOMPARE(writes[0].waiter, mapWaiter);
    QVERIFY(f.state.isWaiting(mapWaiter));

    f.desktop.handlers.push_back([&](QDialog& dialog) {
        auto* sv = qobject_cast<frmKQ_P_SV*>(&dialog);
        Type(sv->txtSV2, "5");
        sv->btnCancel->click();
    });
    // Column 8, row 3 is SV2's value. The handler edits it and cancels, so nothing is posted.
    f.window->sprdMap_Click(8, 3);
    QVERIFY(f.posts().isEmpty());
}

void TestParameterMap::accessibleNames() {
    MapFixture f;
    // The "&" in the text marks the shortcut letter, and the accessible name leaves it out.
    QCOMPARE(f.window->btnClose->text(), QString("&Close"));
    QCOMPARE(f.window->btnClose->accessibleName(), QString("Close"));
    QCOMPARE(f.window->btnRefresh->accessibleName(), QString("Refresh"));
}

QTEST_MAIN(TestParameterMap)
#include "tst_frm_kq_p_main.moc"
