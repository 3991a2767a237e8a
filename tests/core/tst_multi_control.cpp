/*
 * Tests MultiControlGrid, the table with one row per meter showing STS, values, status lamps and
 * an AT button, along with the lamp rules of LampLit and LampCaption. GridFixture builds on
 * StoreFixture: it marks both meters answering, fills their monitor rows, marks both blocks read
 * and calls load(). After that, each refresh() pulls the MeterModel's current state into the grid.
 * The cases cover the lamp bit rules, the layout load() produces, value formatting, and lamp and
 * STS colours across refreshes. They also check that refresh signals only the cells that changed,
 * and which clicks post an AT write or mark a set-point cell.
 */
#include "monitor/core/forms/multi_control_grid.h"
#include "monitor/core/forms/multi_control_lamps.h"
#include "monitor/link/request_codes.h"
#include "store_fixture.h"
#include "tests/support/protocol_names.h"

#include <QSignalSpy>
#include <QtTest>

using namespace kq;

namespace {

// A lit lamp and a running AT button show kRed; an idle AT button shows kGrey.
constexpr quint32 kRed = 0x0000FF;
constexpr quint32 kWhite = 0xFFFFFF;
constexpr quint32 kLightGreen = 0xC0FFC0;
constexpr quint32 kGrey = 0xC0C0C0;

// Each "key=value" fills one cell of the monitor row. Key 1 gives input 2 (one decimal), key 4
// gives PV 253 ("25.3") and key 5 gives SV 1000 ("100.0"). Key 14=1 and the zero words light no
// lamp.
const QStringList kQuietRow{"1=2",  "2=0",  "3=0",  "4=253", "5=1000", "10=0",
                            "11=0", "12=0", "14=1", "19=0",  "20=0"};

// Stations 3 and 5 (rows 1 and 2) answering, their rows read, with one decimal and quiet lamps.
struct GridFixture : StoreFixture {
    // The grid reads the fixture's MeterModel, so changes made through the fixture show at the
    // next refresh.
    MultiControlGrid multi{meters};

    // `row1`: the cells of station 5's row, when not the quiet ones.
    explicit GridFixture(const QStringList& row1 = kQuietRow) {
        SetIdentity(meters, 0, "KQ1", QString());
        for (int meter : {0, 1}) {
            answer(meter);
            setMonitorRow(meter, meter == 1 ? row1 : kQuietRow);
            meters.markMonitorRead(meter, MeterModel::InputBlock | MeterModel::ValueBlock);
        }
        // load() takes station, name and status but no values, so lamps and values wait for
        // refresh().
        multi.load();
    }
    void answer(int meter) { NoteStatus(meters, meter, "OK"); }
    void fail(int meter) { NoteStatus(meters, meter, "NG"); }
    // Texts of columns Meter, STS, PV, SV, OUT1, OUT2 of a row.
    QStringList values(int row) const {
        const GridData& g = multi.grid();
        return {g.text(row, McMeter), g.text(row, McSts),  g.text(row, McPv),
                g.text(row, McSv),    g.text(row, McOut1), g.text(row, McOut2)};
    }
    // Captions of the lit lamps of a row, the AT button counting as lit when red.
    QStringList lit(int row) const {
        QStringList out;
        // McAl1 to McAtErr is walked as one range of lamp columns, with the AT button among them.
        for (int col = McAl1; col <= McAtErr; ++col) {
            const quint32 colour =
                col == McAt ? multi.grid().buttonColor(row, col) : multi.grid().backColor(row, col);
            if (colour == kRed)
                out << LampCaption(col);
            else if (colour != (col == McAt ? kGrey : MultiControlGrid::rowColour(row)))
                out << QString("%1 in 0x%2").arg(LampCaption(col)).arg(colour, 0, 16);
        }
        return out;
    }
};

} // namespace

class TestMultiControl : public QObject {
    Q_OBJECT
private slots:
    void lamps_data();
    void lamps();
    void layoutAtOpening();
    void refreshShowsValues_data();
    void refreshShowsValues();
    void lampsInTheRowColours();
    void statusFollowsEveryRefresh();
    void rowOfASilentMeterKeepsItsValues();
    void refreshWritesOnlyChangedCells();
    void clicks_data();
    void clicks();
};

void TestMultiControl::lamps_data() {
    QTest::addColumn<int>("almSts");
    QTest::addColumn<int>("errSts");
    QTest::addColumn<int>("modSts");
    QTest::addColumn<int>("svNo");
    QTest::addColumn<int>("out1");
    QTest::addColumn<int>("out2");
    QTest::addColumn<QStringList>("lit");
    QTest::newRow("all quiet") << 0 << 0 << 0 << 1 << 0 << 0 << QStringList{};
    // ALMSTS bit 0 lights AL1 and bit 1 lights AL2, so 3 and -1 light both.
    QTest::newRow("ALMSTS 3") << 3 << 0 << 0 << 1 << 0 << 0 << QStringList{"AL1", "AL2"};
    QTest::newRow("ALMSTS 2") << 2 << 0 << 0 << 1 << 0 << 0 << QStringList{"AL2"};
    QTest::newRow("ALMSTS -1") << -1 << 0 << 0 << 1 << 0 << 0 << QStringList{"AL1", "AL2"};
    // ERRSTS bits 0 to 3 light the four PV and RJC lamps and bit 8 lights AT ERR; bit 4 and the
    // other bits of 0xFEF0 light nothing.
    QTest::newRow("ERRSTS 15") << 0 << 15 << 0 << 1 << 0 << 0
                               << QStringList{"PV BOUT", "RJC ERR", "PV POVR", "PV MOVR"};
    QTest::newRow("ERRSTS 256") << 0 << 256 << 0 << 1 << 0 << 0 << QStringList{"AT ERR"};
    QTest::newRow("ERRSTS 16 unshown") << 0 << 16 << 0 << 1 << 0 << 0 << QStringList{};
    QTest::newRow("ERRSTS 0xFEF0 unshown") << 0 << -272 << 0 << 1 << 0 << 0 << QStringList{};
    QTest::newRow("ERRSTS -1") << 0 << -1 << 0 << 1 << 0 << 0
                               << QStringList{"PV BOUT", "RJC ERR", "PV POVR", "PV MOVR", "AT ERR"};
    // Only MODSTS bit 14 lights AT: 0xC000 lights it, while bit 15 alone (-32768) and bit 6 do
    // not.
    QTest::newRow("MODSTS bit 14") << 0 << 0 << 16384 << 1 << 0 << 0 << QStringList{"AT"};
    QTest::newRow("MODSTS bit 6 is the panel's") << 0 << 0 << 64 << 1 << 0 << 0 << QStringList{};
    QTest::newRow("MODSTS 0xC000") << 0 << 0 << -16384 << 1 << 0 << 0 << QStringList{"AT"};
    QTest::newRow("MODSTS 0x8000") << 0 << 0 << -32768 << 1 << 0 << 0 << QStringList{};
    // SVNO 2 and 3 each light their own lamp; 1 and 0 light none.
    QTest::newRow("SVNO 2") << 0 << 0 << 0 << 2 << 0 << 0 << QStringList{"SV2"};
    QTest::newRow("SVNO 3") << 0 << 0 << 0 << 3 << 0 << 0 << QStringList{"SV3"};
    QTest::newRow("SVNO 0") << 0 << 0 << 0 << 0 << 0 << 0 << QStringList{};
    // An output lamp lights for any positive value; zero and negative values stay dark.
    QTest::newRow("OUT1 505") << 0 << 0 << 0 << 1 << 505 << 0 << QStringList{"OUT1"};
    QTest::newRow("OUT2 1") << 0 << 0 << 0 << 1 << 0 << 1 << QStringList{"OUT2"};
    QTest::newRow("outputs negative") << 0 << 0 << 0 << 1 << -5 << -1 << QStringList{};
}

void TestMultiControl::lamps() {
    QFETCH(int, almSts);
    QFETCH(int, errSts);
    QFETCH(int, modSts);
    QFETCH(int, svNo);
    QFETCH(int, out1);
    QFETCH(int, out2);
    QFETCH(QStringList, lit);
    MeterReadout meter;
    meter.almSts = almSts;
    meter.errSts = errSts;
    meter.modSts = modSts;
    meter.svNo = svNo;
    meter.out1 = out1;
    meter.out2 = out2;
    QStringList shown;
    for (int col = McAl1; col <= McAtErr; ++col) {
        if (LampLit(col, meter))
            shown << LampCaption(col);
    }
    QCOMPARE(shown, lit);
}

void TestMultiControl::layoutAtOpening() {
    StoreFixture f;
    SetIdentity(f.meters, 1, "KQ5", QString());
    NoteStatus(f.meters, 1, "NG");
    f.setMonitorRow(0, {"4=253"});
    MultiControlGrid multi(f.meters);
    multi.load();
    const GridData& g = multi.grid();

    QCOMPARE(g.maxRows(), 2);
    QCOMPARE(g.maxCols(), 19);
    QCOMPARE(g.headerRowCount(), 2);
    QStringList top, second;
    // Header texts are read from columns 1 to 19 of both header rows.
    for (int col = 1; col <= 19; ++col) {
        top << g.headerText(0, col);
        second << g.headerText(1, col);
    }
    QCOMPARE(top, (QStringList{"Meter", "NAME", "STS", "PV", "SV", "OUT1", "OUT2", "Status", "", "", "", "",
                               "", "", "ERROR", "", "", "", ""}));
    QCOMPARE(second, (QStringList{"", "", "", "", "", "", "", "AL1", "AL2", "SV2", "SV3", "AT", "OUT1",
                                  "OUT2", "PV BOUT", "RJC ERR", "PV POVR", "PV MOVR", "AT ERR"}));
    QStringList spans;
    for (const GridData::Span& s : g.spans())
        spans << QString("%1,%2 %3x%4").arg(s.row).arg(s.col).arg(s.rowCount).arg(s.colCount);
    // Columns 0 to 7 each span both header rows; "Status" covers the seven columns from 8 and
    // "ERROR" the five from 15.
    QCOMPARE(spans, (QStringList{"0,0 2x1", "0,1 2x1", "0,2 2x1", "0,3 2x1", "0,4 2x1", "0,5 2x1", "0,6 2x1",
                                 "0,7 2x1", "0,8 1x7", "0,15 1x5"}));
    // NAME is hidden yet still filled, as the KQ5 check below shows.
    QVERIFY(g.isColumnHidden(McName));

    // Station, model and state from the status grid; values and lamps empty until the first refresh.
    QCOMPARE(g.text(2, McMeter), QString("5"));
    QCOMPARE(g.text(2, McName), QString("KQ5"));
    // STS copies the status grid's text at load, painted NG-black with white text.
    QCOMPARE(g.text(2, McSts), QString("NG"));
    QCOMPARE(g.backColor(2, McSts), kColourBlack);
    QCOMPARE(g.foreColor(2, McSts), kWhite);
    QCOMPARE(g.text(1, McPv), QString());
    QCOMPARE(g.backColor(1, McPv), kWhite);
    // Lamp cells start in the row colour, light green for row 2, while value cells are white.
    QCOMPARE(g.backColor(2, McAl1), kLightGreen);
    QCOMPARE(g.foreColor(2, McPv), 0u);
    QCOMPARE(g.cellType(1, McAt), GridData::CellType::Button);
    QCOMPARE(g.buttonColor(1, McAt), kGrey);
    // The SV cell carries a note but stays a text cell, while AT is a button.
    QCOMPARE(g.note(1, McSv), QString("SV 변경"));
    QCOMPARE(g.cellType(1, McSv), GridData::CellType::Text);
}

void TestMultiControl::refreshShowsValues_data() {
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QStringList>("shown"); // PV, SV, OUT1, OUT2
    // Input 1 has no decimals, so PV 253 shows "253" and SV -200 "-200"; outputs always have one
    // decimal, so OUT1 505 shows "50.5".
    QTest::newRow("d0") << QStringList{"1=1", "2=0", "3=0", "4=253", "5=-200", "19=505", "20=0"}
                        << QStringList{"253", "-200", "50.5", "0.0"};
    QTest::newRow("d1") << QStringList{"1=2", "2=0", "3=0", "4=253", "5=-5", "19=1000", "20=-1"}
                        << QStringList{"25.3", "-0.5", "100.0", "-0.1"};
    // Input 30 with DP-P 2 turns PV 5000 into "50.00" and SV 1 into "0.01".
    QTest::newRow("analog d2") << QStringList{"1=30", "2=0", "3=2", "4=5000", "5=1", "19=0", "20=0"}
                               << QStringList{"50.00", "0.01", "0.0", "0.0"};
    QTest::newRow("empty cells read 0")
        << QStringList{"1=1", "2=0", "3=0", "4=", "5=", "19=", "20="} << QStringList{"0", "0", "0.0", "0.0"};
}

void TestMultiControl::refreshShowsValues() {
    QFETCH(QStringList, row);
    QFETCH(QStringList, shown);
    GridFixture f(row);
    f.multi.refresh();
    // Row 2 is station 5, the meter whose cells came from `row`.
    QCOMPARE(f.values(2), (QStringList{"5", "OK"} + shown));
}

void TestMultiControl::lampsInTheRowColours() {
    GridFixture f;
    // Row 1: ALMSTS 1 lights AL1, MODSTS 16384 lights AT, SVNO 3 lights SV3 and OUT1 5 lights
    // OUT1. Row 2: ERRSTS 258 = 256 + 2 lights RJC ERR and AT ERR, SVNO 2 lights SV2 and OUT2 7
    // lights OUT2.
    f.setMonitorRow(0, {"10=1", "12=16384", "14=3", "19=5"});
    f.setMonitorRow(1, {"11=258", "14=2", "20=7"});
    f.multi.refresh();
    QCOMPARE(f.lit(1), (QStringList{"AL1", "SV3", "AT", "OUT1"}));
    QCOMPARE(f.lit(2), (QStringList{"SV2", "OUT2", "RJC ERR", "AT ERR"}));

    // Lamps go dark in the row's own colour.
    f.setMonitorRow(0, {"10=0", "12=0", "14=1", "19=0"});
    f.setMonitorRow(1, {"11=0", "14=1", "20=0"});
    f.multi.refresh();
    QCOMPARE(f.lit(1), QStringList{});
    QCOMPARE(f.lit(2), QStringList{});
    QCOMPARE(f.multi.grid().backColor(2, McSv2), kLightGreen);
}

// A meter that stops answering shows "NG" at the next refresh, whatever it showed before.
void TestMultiControl::statusFollowsEveryRefresh() {
    GridFixture f;
    f.multi.refresh();
    QCOMPARE(f.values(1), (QStringList{"3", "OK", "25.3", "100.0", "0.0", "0.0"}));
    QCOMPARE(f.multi.grid().backColor(1, McSts), kColourGreen);

    // Meter 0 fails and its PV cell changes to 999; STS turns NG, but the shown PV stays 25.3
    // while the meter is silent.
    f.fail(0);
    f.setMonitorRow(0, {"4=999"});
    f.multi.refresh();
    QCOMPARE(f.values(1), (QStringList{"3", "NG", "25.3", "100.0", "0.0", "0.0"}));
    QCOMPARE(f.multi.grid().backColor(1, McSts), kColourBlack);
    QCOMPARE(f.multi.grid().foreColor(1, McSts), kWhite);

    f.answer(0);
    f.multi.refresh();
    // Once it answers again, the waiting 999 shows as "99.9" at one decimal.
    QCOMPARE(f.values(1), (QStringList{"3", "OK", "99.9", "100.0", "0.0", "0.0"}));
    QCOMPARE(f.multi.grid().backColor(1, McSts), kColourGreen);
    QCOMPARE(f.multi.grid().foreColor(1, McSts), kColourBlack);
}

// Only a meter that answers and whose values have been read since Port Open is shown: the
// connection pass marks a meter "OK" before any value is read.
void TestMultiControl::rowOfASilentMeterKeepsItsValues() {
    StoreFixture f;
    f.setMonitorRow(0, {"1=1", "4=253", "10=3"});
    f.setMonitorRow(1, {"1=1", "4=77", "10=3"});
    // Port Open: the values stay from the earlier connection, no exchange has ended in this one.
    f.meters.startConnection(MonitorRegistersOf(kProtocolPcLinkStd));
    NoteStatus(f.meters, 0, "OK");
    // Meter 0 has status "OK" but no read in this connection, and meter 1 was read but has no
    // status. Neither row shows values, and the lamps stay in the row colour.
    f.meters.markMonitorRead(1, MeterModel::InputBlock | MeterModel::ValueBlock);
    MultiControlGrid multi(f.meters);
    multi.load();
    multi.refresh();
    for (int row : {1, 2}) {
        QCOMPARE(multi.grid().text(row, McPv), QString());
        QCOMPARE(multi.grid().backColor(row, McAl1), MultiControlGrid::rowColour(row));
    }
    QCOMPARE(multi.grid().text(1, McSts), QString("OK"));
}

void TestMultiControl::refreshWritesOnlyChangedCells() {
    GridFixture f;
    f.multi.refresh();
    // The spy is attached after the first refresh, so it counts only later refreshes.
    QSignalSpy changed(&f.multi.grid(), &GridData::cellsChanged);
    f.multi.refresh();
    QCOMPARE(changed.count(), 0);

    f.setMonitorRow(1, {"4=254"});
    f.multi.refresh();
    QCOMPARE(changed.count(), 1);
    // The signal carries a row and column range, here just row 2's PV cell.
    QCOMPARE(changed.first(), (QVariantList{2, McPv, 2, McPv}));
}

void TestMultiControl::clicks_data() {
    QTest::addColumn<int>("modSts");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("posted"); // "code meter value", empty: nothing
    QTest::addColumn<bool>("setPoint");
    // Row n clicks for meter n-1. A grey AT posts value 4 and a red one (MODSTS bit 14) posts 0,
    // each as code 122 with one write to register 306.
    QTest::newRow("AT grey starts") << 0 << int(McAt) << 2 << "122 1 4" << false;
    QTest::newRow("AT red stops") << 16384 << int(McAt) << 2 << "122 1 0" << false;
    QTest::newRow("AT of row 1") << 0 << int(McAt) << 1 << "122 0 4" << false;
    // Header row 0 and row 3 past the last meter give no request.
    QTest::newRow("AT header") << 0 << int(McAt) << 0 << "" << false;
    QTest::newRow("AT below the rows") << 0 << int(McAt) << 3 << "" << false;
    // Only a data row's SV cell counts as a set-point cell; a click there posts nothing.
    QTest::newRow("SV cell") << 0 << int(McSv) << 2 << "" << true;
    QTest::newRow("SV header") << 0 << int(McSv) << 0 << "" << false;
    QTest::newRow("PV cell") << 0 << int(McPv) << 2 << "" << false;
    QTest::newRow("AL1 lamp") << 0 << int(McAl1) << 2 << "" << false;
}

void TestMultiControl::clicks() {
    QFETCH(int, modSts);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, posted);
    QFETCH(bool, setPoint);
    GridFixture f;
    // Key 12 sets station 5's MODSTS, which picks the AT button's colour on row 2.
    f.setMonitorRow(1, {QString("12=%1").arg(modSts)});
    f.multi.refresh();
    const auto request = f.multi.autoTuningClick(col, row);
    QCOMPARE(request.has_value(), !posted.isEmpty());
    if (request) {
        QCOMPARE(request->writes.values.size(), 1);
        QCOMPARE(QString("%1 %2 %3").arg(request->code).arg(request->meter).arg(request->writes.values[0]),
                 posted);
        QCOMPARE(request->writes.registers, RegisterList{306});
    }
    QCOMPARE(f.multi.isSetPointCell(col, row), setPoint);
}

QTEST_MAIN(TestMultiControl)
#include "tst_multi_control.moc"
