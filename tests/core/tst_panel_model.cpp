/*
 * Tests RefreshPanel, which reads one station's row from a MeterModel and returns a new PanelState
 * built from the one passed in. FillGrids lays out three meters, with station 5 in row 1 and the
 * other rows filled with -1, so reading the wrong row would show as lit lamps or "-1" values.
 * Slots cover scaling and units from INP, UNIT and DP-P, and the lamp bits of the status cells.
 * They also cover the "BOUT" hold after a burn-out, the numbers handed to the trend, and the cases
 * where no row matches, so the given panel comes back with found cleared.
 */
#include "meter_cells.h"
#include "monitor/core/meter/panel_model.h"
#include "tests/support/protocol_names.h"

#include <QtTest>

#include <initializer_list>
#include <utility>

using namespace kq;

namespace {

using CellList = QList<QPair<int, QString>>;

// The captions of the lit lamps, in the panel's order.
QStringList LitLamps(const PanelState& p) {
    // Lists the five error lamps in errLamp index order, then AL1, AL2, AT, SV2, SV3, MV, OUT1 and
    // OUT2. Expected rows name lamps in this order.
    QStringList lit;
    const char* errCaptions[5] = {"PV BOUT", "RJC ERR", "PV POVR", "PV MOVR", "AT ERR"};
    for (int i = 0; i < 5; ++i) {
        if (p.errLamp[i])
            lit << errCaptions[i];
    }
    const QList<QPair<bool, const char*>> others{{p.alLamp[0], "AL1"}, {p.alLamp[1], "AL2"}, {p.atLamp, "AT"},
                                                 {p.sv2Lamp, "SV2"},   {p.sv3Lamp, "SV3"},   {p.mvLamp, "MV"},
                                                 {p.out1Lamp, "OUT1"}, {p.out2Lamp, "OUT2"}};
    for (const auto& [on, caption] : others) {
        if (on)
            lit << caption;
    }
    return lit;
}

// What the panel shows before the refresh: other texts, every lamp but the burn-out lamp lit.
PanelState ShownBefore() {
    // Every text and lamp is set to something a refresh would change, and decimals to 3, so any
    // value the refresh fails to set shows up as a mismatch. errLamp[0] stays off.
    PanelState p;
    p.pv = p.sv = "7";
    p.unit = "V";
    p.mv = p.out1 = p.out2 = "7.0";
    for (int i = 1; i < 5; ++i)
        p.errLamp[i] = true;
    p.alLamp[0] = p.alLamp[1] = true;
    p.atLamp = p.sv2Lamp = p.sv3Lamp = p.mvLamp = p.out1Lamp = p.out2Lamp = true;
    p.decimals = 3;
    return p;
}

// Stations 1, 5 and 12; the rows of stations 1 and 12 read -1 everywhere, which would light every
// lamp, so a refresh of station 5 shows only what row 2 holds.
void FillGrids(MeterModel& meters, const CellList& station5) {
    // Rows 0, 1 and 2 hold stations 1, 5 and 12, so station 5 is row 1.
    meters.setMeters({1, 5, 12});
    // Covers the columns from MonInp through MonCh2Out inclusive.
    for (int col = MonInp; col <= MonCh2Out; ++col) {
        StoreMonitorCell(meters, 0, col, "-1");
        StoreMonitorCell(meters, 2, col, "-1");
    }
    for (const auto& [col, text] : station5)
        StoreMonitorCell(meters, 1, col, text);
    // Marks both blocks read for every row. noMatchingRowKeepsPanel shows a row with only one
    // block read is not taken.
    for (int meter = 0; meter < 3; ++meter)
        meters.markMonitorRead(meter, MeterModel::InputBlock | MeterModel::ValueBlock);
}

// Prepends in reverse, so the list starts INP, UNIT, DP-P and any extra cells follow.
CellList Meter(int inp, int unit, int dpp, CellList more = {}) {
    more.prepend({MonDpP, QString::number(dpp)});
    more.prepend({MonUnit, QString::number(unit)});
    more.prepend({MonInp, QString::number(inp)});
    return more;
}

const QString kCelsius = QStringLiteral("\u2103");
const QString kFahrenheit = QStringLiteral("\u2109");
const QString kMillivolt = QStringLiteral("\u33B7");

} // namespace

class TestPanelModel : public QObject {
    Q_OBJECT
private slots:
    void refresh_data();
    void refresh();
    void burnOutHeldUntilLampSeenOff();
    void valuesAsNumbers_data();
    void valuesAsNumbers();
    void noMatchingRowKeepsPanel_data();
    void noMatchingRowKeepsPanel();
};

void TestPanelModel::refresh_data() {
    QTest::addColumn<CellList>("cells");
    QTest::addColumn<QString>("pv");
    QTest::addColumn<QString>("sv");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("mv");
    QTest::addColumn<QString>("out1");
    QTest::addColumn<QString>("out2");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QStringList>("lamps");

    // none marks rows with no lamp lit. In the first row, INP 2 is a one-decimal input: NPV 1234
    // reads 123.4 and NSV 1000 reads 100.0. MV, OUT1 and OUT2 are always shown in tenths.
    const QStringList none;
    // Values and units.
    QTest::newRow("INP 2 UNIT 0 DP-P 0") << Meter(2, 0, 0, {{MonNpv, "1234"}, {MonNsv, "1000"}}) << "123.4"
                                         << "100.0" << kCelsius << "0.0"
                                         << "0.0"
                                         << "0.0" << 1 << none;
    // INP 35 takes its decimals from DP-P: -150 at two decimals is -1.50, in millivolts.
    QTest::newRow("INP 35 DP-P 2") << Meter(35, 0, 2, {{MonNpv, "-150"}, {MonNsv, "2500"}}) << "-1.50"
                                   << "25.00" << kMillivolt << "0.0"
                                   << "0.0"
                                   << "0.0" << 2 << none;
    // INP 30 with DP-P 3 is shown in volts, so -5 becomes -0.005.
    QTest::newRow("INP 30 DP-P 3") << Meter(30, 0, 3, {{MonNpv, "1234"}, {MonNsv, "-5"}}) << "1.234"
                                   << "-0.005"
                                   << "V"
                                   << "0.0"
                                   << "0.0"
                                   << "0.0" << 3 << none;
    // UNIT 1 selects Fahrenheit, and INP 1 has no decimals.
    QTest::newRow("INP 1 UNIT 1") << Meter(1, 1, 0, {{MonNpv, "25"}, {MonNsv, "1000"}}) << "25"
                                  << "1000" << kFahrenheit << "0.0"
                                  << "0.0"
                                  << "0.0" << 0 << none;
    // INP 20 shows one decimal even in Fahrenheit.
    QTest::newRow("INP 20 UNIT 1") << Meter(20, 1, 0, {{MonNpv, "1234"}}) << "123.4"
                                   << "0.0" << kFahrenheit << "0.0"
                                   << "0.0"
                                   << "0.0" << 1 << none;
    // UNIT 2 maps to no unit, so the "V" shown before is kept.
    QTest::newRow("INP 5 UNIT 2 keeps the unit") << Meter(5, 2, 0, {{MonNpv, "25"}}) << "25"
                                                 << "0"
                                                 << "V"
                                                 << "0.0"
                                                 << "0.0"
                                                 << "0.0" << 0 << none;
    // INP 0, like INP -1 below, shows millivolts with no decimals.
    QTest::newRow("INP 0") << Meter(0, 0, 0, {{MonNpv, "5"}}) << "5"
                           << "0" << kMillivolt << "0.0"
                           << "0.0"
                           << "0.0" << 0 << none;
    // INP 31 takes its decimals from DP-P: 5 becomes 0.5.
    QTest::newRow("INP 31 DP-P 1") << Meter(31, 0, 1, {{MonNpv, "5"}}) << "0.5"
                                   << "0.0" << kMillivolt << "0.0"
                                   << "0.0"
                                   << "0.0" << 1 << none;
    QTest::newRow("INP -1") << Meter(-1, 0, 0, {{MonNpv, "5"}}) << "5"
                            << "0" << kMillivolt << "0.0"
                            << "0.0"
                            << "0.0" << 0 << none;

    // Error, alarm, mode and SV number lamps on a one-decimal meter.
    const auto lamps = [&](const char* name, int col, const char* value, const QString& pv,
                           const QStringList& lit) {
        // Each row reads NPV 1234 on a one-decimal input and sets a single status column.
        QTest::newRow(name) << Meter(2, 0, 0, {{MonNpv, "1234"}, {col, value}}) << pv << "0.0" << kCelsius
                            << "0.0"
                            << "0.0"
                            << "0.0" << 1 << lit;
    };
    // ERRSTS bit 1 lights the burn-out lamp and shows "BOUT" in place of PV.
    lamps("ERRSTS 1", MonErrSts, "1", "BOUT", {"PV BOUT"});
    // 14 = 2 + 4 + 8 lights the three middle error lamps. 16 and 240 hold only bits with no lamp.
    lamps("ERRSTS 14", MonErrSts, "14", "123.4", {"RJC ERR", "PV POVR", "PV MOVR"});
    lamps("ERRSTS 256", MonErrSts, "256", "123.4", {"AT ERR"});
    lamps("ERRSTS 16", MonErrSts, "16", "123.4", none);
    lamps("ERRSTS 240", MonErrSts, "240", "123.4", none);
    // -1 has every bit set, so all five lamps light and PV reads "BOUT".
    lamps("ERRSTS -1", MonErrSts, "-1", "BOUT", {"PV BOUT", "RJC ERR", "PV POVR", "PV MOVR", "AT ERR"});
    lamps("ALMSTS 1", MonAlmSts, "1", "123.4", {"AL1"});
    lamps("ALMSTS 2", MonAlmSts, "2", "123.4", {"AL2"});
    // 7 = 1 + 2 + 4: bits 1 and 2 light AL1 and AL2, while bit 4 lights nothing.
    lamps("ALMSTS 7", MonAlmSts, "7", "123.4", {"AL1", "AL2"});
    lamps("ALMSTS 4", MonAlmSts, "4", "123.4", none);
    // Only bit 64 of MODSTS lights AT. 191 sets every other bit of the low byte and lights
    // nothing.
    lamps("MODSTS 64", MonModSts, "64", "123.4", {"AT"});
    lamps("MODSTS 191", MonModSts, "191", "123.4", none);
    // SV numbers 2 and 3 light their lamps; 1 and 4 light none.
    lamps("SV number 1", MonSvNo, "1", "123.4", none);
    lamps("SV number 2", MonSvNo, "2", "123.4", {"SV2"});
    lamps("SV number 3", MonSvNo, "3", "123.4", {"SV3"});
    lamps("SV number 4", MonSvNo, "4", "123.4", none);

    // MV, OUT1 and OUT2 in tenths.
    const auto outputs = [&](const char* name, const char* mv, const char* out1, const char* out2,
                             const QStringList& texts, const QStringList& lit) {
        // In these rows the MV, OUT1 and OUT2 lamps light only for a value above zero: -5, -1 and
        // 0 leave them off.
        QTest::newRow(name) << Meter(2, 0, 0, {{MonMvOut, mv}, {MonCh1Out, out1}, {MonCh2Out, out2}}) << "0.0"
                            << "0.0" << kCelsius << texts[0] << texts[1] << texts[2] << 1 << lit;
    };
    outputs("MVOUT -5", "-5", "0", "0", {"-0.5", "0.0", "0.0"}, none);
    outputs("MVOUT 5", "5", "0", "0", {"0.5", "0.0", "0.0"}, {"MV"});
    outputs("OUT1 1000, OUT2 -1", "0", "1000", "-1", {"0.0", "100.0", "-0.1"}, {"OUT1"});
    outputs("OUT2 1", "0", "0", "1", {"0.0", "0.0", "0.1"}, {"OUT2"});

    // Cells that hold no number read 0.
    QTest::newRow("all cells empty") << CellList{} << "0"
                                     << "0" << kMillivolt << "0.0"
                                     << "0.0"
                                     << "0.0" << 0 << none;
    // With no INP cell the input reads 0, giving millivolts and no decimals. Here INP 2 sets one
    // decimal, so empty values read 0.0.
    QTest::newRow("values empty, one decimal") << Meter(2, 0, 0) << "0.0"
                                               << "0.0" << kCelsius << "0.0"
                                               << "0.0"
                                               << "0.0" << 1 << none;
    // Text that does not start with a number reads 0 in every column.
    QTest::newRow("not numbers")
        << Meter(2, 0, 0,
                 {{MonNpv, "abc"}, {MonNsv, "--"}, {MonErrSts, "x"}, {MonAlmSts, "NG"}, {MonMvOut, "?"}})
        << "0.0"
        << "0.0" << kCelsius << "0.0"
        << "0.0"
        << "0.0" << 1 << none;
    // A leading number is taken: "12abc" reads 12, shown as 1.2, and "256x" reads 256, which
    // lights AT ERR.
    QTest::newRow("leading number") << Meter(2, 0, 0, {{MonNpv, "12abc"}, {MonErrSts, "256x"}}) << "1.2"
                                    << "0.0" << kCelsius << "0.0"
                                    << "0.0"
                                    << "0.0" << 1 << QStringList{"AT ERR"};
}

void TestPanelModel::refresh() {
    QFETCH(CellList, cells);
    QFETCH(QString, pv);
    QFETCH(QString, sv);
    QFETCH(QString, unit);
    QFETCH(QString, mv);
    QFETCH(QString, out1);
    QFETCH(QString, out2);
    QFETCH(int, decimals);
    QFETCH(QStringList, lamps);

    MeterModel grids;
    FillGrids(grids, cells);
    // Station 5 is passed by station number, not row index, and the refresh starts from
    // ShownBefore.
    const PanelState panel = RefreshPanel(grids, 5, ShownBefore());
    QVERIFY(panel.found);
    QCOMPARE(panel.pv, pv);
    QCOMPARE(panel.sv, sv);
    QCOMPARE(panel.unit, unit);
    QCOMPARE(panel.mv, mv);
    QCOMPARE(panel.out1, out1);
    QCOMPARE(panel.out2, out2);
    QCOMPARE(panel.decimals, decimals);
    QCOMPARE(LitLamps(panel), lamps);
}

// PV reads "BOUT" from the refresh that lights the burn-out lamp; after the bit clears, the refresh
// that turns the lamp off still leaves "BOUT", and the next one shows the value again.
void TestPanelModel::burnOutHeldUntilLampSeenOff() {
    MeterModel grids;
    FillGrids(grids, Meter(2, 0, 0, {{MonNpv, "1234"}, {MonErrSts, "0"}}));
    // Starts from a default PanelState with the burn-out bit clear.
    PanelState panel = RefreshPanel(grids, 5, PanelState());
    QCOMPARE(panel.pv, "123.4");

    // Setting bit 1 lights the lamp, and PV shows "BOUT" with no number.
    StoreMonitorCell(grids, 1, MonErrSts, "1");
    panel = RefreshPanel(grids, 5, panel);
    QCOMPARE(panel.pv, "BOUT");
    QCOMPARE(panel.pvValue, std::nullopt);
    QVERIFY(panel.errLamp[0]);

    // A new PV while the lamp is lit still shows "BOUT", while SV keeps updating.
    StoreMonitorCell(grids, 1, MonNpv, "1250");
    panel = RefreshPanel(grids, 5, panel);
    QCOMPARE(panel.pv, "BOUT");
    QCOMPARE(panel.sv, "0.0");

    // The first refresh with the bit cleared turns the lamp off, but "BOUT" holds because the
    // state passed in still had the lamp lit.
    StoreMonitorCell(grids, 1, MonErrSts, "0");
    panel = RefreshPanel(grids, 5, panel);
    QVERIFY(!panel.errLamp[0]);
    QCOMPARE(panel.pv, "BOUT");
    QCOMPARE(panel.pvValue, std::nullopt);

    // Only the next refresh, given a state with the lamp already off, shows the value 125.0 again.
    panel = RefreshPanel(grids, 5, panel);
    QCOMPARE(panel.pv, "125.0");
    QCOMPARE(panel.pvValue, 125.0);
}

void TestPanelModel::valuesAsNumbers_data() {
    QTest::addColumn<CellList>("cells");
    QTest::addColumn<std::optional<double>>("pv");
    QTest::addColumn<double>("sv");
    QTest::newRow("one decimal") << Meter(2, 0, 0, {{MonNpv, "1234"}, {MonNsv, "1000"}})
                                 << std::optional<double>(123.4) << 100.0;
    QTest::newRow("two decimals") << Meter(35, 0, 2, {{MonNpv, "-150"}, {MonNsv, "2500"}})
                                  << std::optional<double>(-1.5) << 25.0;
    QTest::newRow("three decimals") << Meter(30, 0, 3, {{MonNpv, "1234"}, {MonNsv, "-5"}})
                                    << std::optional<double>(1.234) << -0.005;
    // During burn-out pvValue is empty, while svValue is still 100.0.
    QTest::newRow("burn-out") << Meter(2, 0, 0, {{MonNpv, "1234"}, {MonNsv, "1000"}, {MonErrSts, "1"}})
                              << std::optional<double>() << 100.0;
}

// What the trend plots: the numbers the captions show, and no PV while it reads "BOUT".
void TestPanelModel::valuesAsNumbers() {
    QFETCH(CellList, cells);
    QFETCH(std::optional<double>, pv);
    QFETCH(double, sv);
    MeterModel grids;
    FillGrids(grids, cells);
    const PanelState panel = RefreshPanel(grids, 5, PanelState());
    QCOMPARE(panel.pvValue, pv);
    QCOMPARE(panel.svValue, sv);
}

void TestPanelModel::noMatchingRowKeepsPanel_data() {
    QTest::addColumn<int>("station");
    QTest::addColumn<quint8>("blocksRead"); // of station 5 since Port Open
    const quint8 both = MeterModel::InputBlock | MeterModel::ValueBlock;
    // Station 0 selects nothing. Station 4 is not in use. Station 2 names no station, though row 2
    // exists.
    QTest::newRow("none selected") << 0 << both;
    QTest::newRow("station not in use") << 4 << both;
    QTest::newRow("row index, not station") << 2 << both;
    QTest::newRow("not read since Port Open") << 5 << quint8(0);
    QTest::newRow("only its input block read") << 5 << quint8(MeterModel::InputBlock);
    QTest::newRow("only its value block read") << 5 << quint8(MeterModel::ValueBlock);
}

void TestPanelModel::noMatchingRowKeepsPanel() {
    QFETCH(int, station);
    QFETCH(quint8, blocksRead);
    MeterModel grids;
    FillGrids(grids, Meter(2, 0, 0, {{MonNpv, "1234"}}));
    grids.startConnection(MonitorRegistersOf(kProtocolPcLinkStd));
    // After startConnection each row is marked again: station 5's row with only blocksRead, the
    // others with both blocks.
    for (int meter = 0; meter < 3; ++meter)
        grids.markMonitorRead(meter,
                              meter == 1 ? blocksRead : MeterModel::InputBlock | MeterModel::ValueBlock);
    PanelState before = ShownBefore();
    // found is set on the input so that the test can see the refresh clear it.
    before.found = true;

    const PanelState panel = RefreshPanel(grids, station, before);
    QVERIFY(!panel.found);
    PanelState expected = ShownBefore();
    expected.found = false;
    // Every other field equals ShownBefore, so the panel comes back unchanged apart from found.
    QVERIFY(panel == expected);
    QCOMPARE(panel.pv, "7");
    QCOMPARE(panel.decimals, 3);
}

QTEST_GUILESS_MAIN(TestPanelModel)
#include "tst_panel_model.moc"
