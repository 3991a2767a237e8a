/*
 * Checks how the meter's stored parameters reach the register map and what a click on that map
 * leads to. ParameterStoreView's reads, refreshMap's text for each register, the mnemonic texts
 * SetMnemonicCells writes and MapClick's outcome are each driven from data tables. A StoreFixture
 * is filled with "register=text" cells, and the selected meter's New/Old identity and the store's
 * completion and station are set before the code under test is called. Two structural tests check
 * every register. They walk each protocol's parameter-read chain and every register a dialog
 * touches, requiring each to land in a map cell and in exactly one meter read block and one write
 * block.
 */
#include "monitor/core/forms/map_click.h"
#include "monitor/core/forms/map_display.h"
#include "monitor/core/meter/map_layout.h"
#include "monitor/core/meter/register_map.h"
#include "monitor/link/control_registers.h"
#include "monitor/link/pid_registers.h"
#include "monitor/link/protocols/protocol_list.h"
#include "monitor/link/register_blocks.h"
#include "monitor/link/request_builders.h"
#include "monitor/link/request_chains.h"
#include "monitor/link/request_codes.h"
#include "store_fixture.h"

#include <QtTest>

using namespace kq;

// QtTest runs each private slot once per newRow of its _data partner. The six display slots share
// displayColumns and checkDisplay, so every display table must add the same five columns in the
// same order.
class TestRegisterMap : public QObject {
    Q_OBJECT
private slots:
    void everyRegisterAParameterReadBringsHasACell_data();
    void everyRegisterAParameterReadBringsHasACell();
    void everyDialogRegisterLiesInOneMeterBlock_data();
    void everyDialogRegisterLiesInOneMeterBlock();
    void storeView();
    void displayProcess_data();
    // Each display slot only calls checkDisplay, which QFETCHes from whichever _data table QtTest
    // paired with the running slot; the split into six slots only groups rows by block.
    void displayProcess() { checkDisplay(); }
    void displayControl_data();
    void displayControl() { checkDisplay(); }
    void displaySvPid_data();
    void displaySvPid() { checkDisplay(); }
    void displayAlmHba_data();
    void displayAlmHba() { checkDisplay(); }
    void displayRetComRsp_data();
    void displayRetComRsp() { checkDisplay(); }
    void displayOutIn_data();
    void displayOutIn() { checkDisplay(); }
    void refreshMapRewritesValueCellsInPlace();
    void mnemonics_data();
    void mnemonics();
    void click_data();
    void click();
    void clickWaitsForAReadBegunAfterOpening_data();
    void clickWaitsForAReadBegunAfterOpening();

private:
    // Static because they touch no member state: addColumn and QFETCH act on the current test's
    // data table.
    static void displayColumns();
    static void checkDisplay();
};

void TestRegisterMap::storeView() {
    StoreFixture f;
    // With register 610 at 30, the decimal count comes from register 614, so decimals() must read
    // 2 here and not take it from the monitor row set next.
    f.setStore({"610=30", "611=1", "614=2", "600=-3", "301=abc"});
    // The selected meter's monitor row must not be what decimals() reads.
    f.setMonitorRow(1, {"1=1", "2=0", "3=0"});
    const ParameterStoreView store = f.store();
    QCOMPARE(store.decimals(), 2);
    // raw returns the stored number as is, sign included.
    QCOMPARE(store.raw(600), -3);
    QCOMPARE(store.raw(301), 0);
    // The store keeps numbers: a value given as text the store cannot hold reads as its number.
    QCOMPARE(store.text(301), QString("0"));
    // A register never put in the store reads as 0, the same as an unparseable one.
    QCOMPARE(store.raw(302), 0);

    // New/Old comes from the selected meter's row of the status grid.
    SetIdentity(f.meters, 0, QString(), "New");
    SetIdentity(f.meters, 1, QString(), "Old");
    QVERIFY(!store.isNewModel());
    f.state.gSelMeter = 0;
    QVERIFY(store.isNewModel());

    // isFor needs both a completed read and a matching station: the same station 5 fails once
    // storeComplete is cleared, while station() still reports 5.
    QVERIFY(store.isFor(5));
    QVERIFY(!store.isFor(3));
    f.state.storeComplete = false;
    QVERIFY(!store.isFor(5));
    QCOMPARE(store.station(), 5);
}

// Each row: store cells as "register=text", the selected meter's New/Old cell, the map cell's text
// before the refresh, the register, and the text the map shows.
void TestRegisterMap::displayColumns() {
    // Column order must match the QFETCH order in checkDisplay; a mismatched type or name aborts
    // the row.
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("newOld");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<int>("reg");
    QTest::addColumn<QString>("expected");
}

void TestRegisterMap::checkDisplay() {
    QFETCH(QStringList, cells);
    QFETCH(QString, newOld);
    QFETCH(QString, previous);
    QFETCH(int, reg);
    QFETCH(QString, expected);
    StoreFixture f;
    f.setStore(cells);
    // The identity is written to whichever meter the fixture has selected, so RET rows test the
    // New/Old rule of the meter refreshMap actually looks at.
    SetIdentity(f.meters, f.state.gSelMeter, QString(), newOld);
    // Seeding the cell lets rows show whether refreshMap overwrites, clears or keeps what was
    // there: "P-RS 7 keeps" expects the seeded "SUM" back.
    f.map.setText(RegisterRow(reg), RegisterCol(reg), previous);
    f.refreshMap();
    QCOMPARE(f.mapText(reg), expected);
}

void TestRegisterMap::displayProcess_data() {
    displayColumns();
    // Register 610 at 2 gives one decimal: 1234 shows as 123.4. At 1 it gives none, so 25 stays
    // 25.
    QTest::newRow("NPV dec d1") << QStringList{"610=2", "1=1234"} << ""
                                << "" << 1 << "123.4";
    QTest::newRow("NSV dec negative") << QStringList{"610=2", "2=-5"} << ""
                                      << "" << 2 << "-0.5";
    QTest::newRow("NRSV dec d0") << QStringList{"610=1", "3=25"} << ""
                                 << "" << 3 << "25";
    // With 610 at 30 the decimals come from 614: 1 with three decimals shows as 0.001.
    QTest::newRow("S.SV dec d3") << QStringList{"610=30", "614=3", "4=1"} << ""
                                 << "" << 4 << "0.001";
    // An empty dec register still prints as zero at the current precision, replacing the seeded
    // "x" with "0.00".
    QTest::newRow("NPV empty d2") << QStringList{"610=30", "614=2"} << ""
                                  << "x" << 1 << "0.00";
    // MVOUT is a one-decimal cell whatever 610 holds: 505 shows as 50.5, and no value as 0.0.
    QTest::newRow("MVOUT one") << QStringList{"5=505"} << ""
                               << "" << 5 << "50.5";
    QTest::newRow("MVOUT empty") << QStringList{} << ""
                                 << "" << 5 << "0.0";
    QTest::newRow("CH1OUT raw") << QStringList{"6=-7"} << ""
                                << "" << 6 << "-7";
    // A raw register with no value writes an empty string, so the seeded "old" is cleared, unlike
    // an empty dec cell.
    QTest::newRow("raw empty stays empty") << QStringList{} << ""
                                           << "old" << 9 << "";
    // The text "0x12" is not a number the store holds, so it reads as 0 and the raw cell shows
    // "0".
    QTest::newRow("raw shows the stored number") << QStringList{"18=0x12"} << ""
                                                 << "" << 18 << "0";
    // Registers with no mnemonic still get their value shown; register 37 sits on row 38, the last
    // process row.
    QTest::newRow("unnamed register 0") << QStringList{"0=9"} << ""
                                        << "" << 0 << "9";
    QTest::newRow("unnamed row 38") << QStringList{"37=4"} << ""
                                    << "" << 37 << "4";
}

void TestRegisterMap::displayControl_data() {
    displayColumns();
    // Code cells translate values to words; an empty ZONE reads as 0 and so shows OFF.
    QTest::newRow("ZONE 0") << QStringList{"102=0"} << ""
                            << "" << 102 << "OFF";
    QTest::newRow("ZONE empty") << QStringList{} << ""
                                << "" << 102 << "OFF";
    QTest::newRow("FUZY 1") << QStringList{"103=1"} << ""
                            << "" << 103 << "ON";
    // -1 also shows ON, as 1 does for FUZY.
    QTest::newRow("DIS -1") << QStringList{"106=-1"} << ""
                            << "" << 106 << "ON";
    // ARW is a one-decimal cell: 610 at 1 would give no decimals, yet 123 shows as 12.3.
    QTest::newRow("ARW one") << QStringList{"610=1", "104=123"} << ""
                             << "" << 104 << "12.3";
    QTest::newRow("105 raw") << QStringList{"105=77"} << ""
                             << "" << 105 << "77";
    QTest::newRow("ALPHA raw") << QStringList{"107=40"} << ""
                               << "" << 107 << "40";
    // UP.RT and DN.RT follow the input's decimals: 15 shows as 1.5 when 610 is 2 and as 15 when it
    // is 1.
    QTest::newRow("UP.RT dec") << QStringList{"610=2", "108=15"} << ""
                               << "" << 108 << "1.5";
    QTest::newRow("DN.RT dec d0") << QStringList{"610=1", "109=15"} << ""
                                  << "" << 109 << "15";
    // The RTMU code cell maps 0 to Hour and 3 to Min.
    QTest::newRow("RTMU 0") << QStringList{"110=0"} << ""
                            << "" << 110 << "Hour";
    QTest::newRow("RTMU 3") << QStringList{"110=3"} << ""
                            << "" << 110 << "Min";
    QTest::newRow("MOD raw") << QStringList{"100=2"} << ""
                             << "" << 100 << "2";
    QTest::newRow("row 12 raw") << QStringList{"111=8"} << ""
                                << "" << 111 << "8";
    // The PROGRAM block is shown raw even when 610 asks for a decimal.
    QTest::newRow("PROGRAM raw") << QStringList{"610=2", "203=150"} << ""
                                 << "" << 203 << "150";
    // An empty PROGRAM register clears the seeded "x", as other raw cells do.
    QTest::newRow("PROGRAM empty") << QStringList{} << ""
                                   << "x" << 225 << "";
}

void TestRegisterMap::displaySvPid_data() {
    displayColumns();
    QTest::newRow("SVNO raw") << QStringList{"300=2"} << ""
                              << "" << 300 << "2";
    QTest::newRow("SV1 dec") << QStringList{"610=2", "301=1234"} << ""
                             << "" << 301 << "123.4";
    // Negative values keep their sign after scaling: -1 at two decimals shows as -0.01.
    QTest::newRow("SV3 dec d2") << QStringList{"610=30", "614=2", "303=-1"} << ""
                                << "" << 303 << "-0.01";
    QTest::newRow("AT.M 0") << QStringList{"305=0"} << ""
                            << "" << 305 << "STD";
    QTest::newRow("AT.M 1") << QStringList{"305=1"} << ""
                            << "" << 305 << "LOW";
    QTest::newRow("AT 0") << QStringList{"306=0"} << ""
                          << "" << 306 << "OFF";
    // AT shows OFF for 0, the digit itself for 1 to 3, and AUTO for 4 as well as for values
    // outside 0 to 4, such as -1 and 5.
    QTest::newRow("AT 1") << QStringList{"306=1"} << ""
                          << "" << 306 << "1";
    QTest::newRow("AT 2") << QStringList{"306=2"} << ""
                          << "" << 306 << "2";
    QTest::newRow("AT 3") << QStringList{"306=3"} << ""
                          << "" << 306 << "3";
    QTest::newRow("AT 4") << QStringList{"306=4"} << ""
                          << "" << 306 << "AUTO";
    QTest::newRow("AT -1") << QStringList{"306=-1"} << ""
                           << "" << 306 << "AUTO";
    QTest::newRow("AT 5") << QStringList{"306=5"} << ""
                          << "" << 306 << "AUTO";
    QTest::newRow("304 raw") << QStringList{"304=6"} << ""
                             << "" << 304 << "6";
    // 1.P is a one-decimal cell: 25 shows as 2.5, while 1.I beside it stays raw.
    QTest::newRow("1.P one") << QStringList{"310=25"} << ""
                             << "" << 310 << "2.5";
    QTest::newRow("1.I raw") << QStringList{"310=25", "311=120"} << ""
                             << "" << 311 << "120";
    QTest::newRow("1.D raw") << QStringList{"312=30"} << ""
                             << "" << 312 << "30";
    QTest::newRow("1.MR one") << QStringList{"313=-5"} << ""
                              << "" << 313 << "-0.5";
    QTest::newRow("1.RP dec") << QStringList{"610=2", "318=55"} << ""
                              << "" << 318 << "5.5";
    // One-decimal cells keep a trailing zero: 100 shows as 10.0.
    QTest::newRow("2.Pc one") << QStringList{"324=100"} << ""
                              << "" << 324 << "10.0";
    QTest::newRow("2.Dc raw") << QStringList{"326=7"} << ""
                              << "" << 326 << "7";
    QTest::newRow("2.RP dec d0") << QStringList{"610=1", "328=55"} << ""
                                 << "" << 328 << "55";
    QTest::newRow("329 raw") << QStringList{"329=3"} << ""
                             << "" << 329 << "3";
    QTest::newRow("3.DB one") << QStringList{"337=15"} << ""
                              << "" << 337 << "1.5";
}

void TestRegisterMap::displayAlmHba_data() {
    displayColumns();
    // HBA stays raw even with 610 asking for one decimal, while the alarm deadbands and levels
    // below follow it.
    QTest::newRow("HBA raw") << QStringList{"610=2", "400=50"} << ""
                             << "" << 400 << "50";
    QTest::newRow("A1TY raw") << QStringList{"410=12"} << ""
                              << "" << 410 << "12";
    // The one decimal is kept when it is zero: 20 shows as 2.0.
    QTest::newRow("A1DB dec") << QStringList{"610=2", "413=20"} << ""
                              << "" << 413 << "2.0";
    QTest::newRow("AL-1 dec d0") << QStringList{"610=1", "416=300"} << ""
                                 << "" << 416 << "300";
    QTest::newRow("AL-3 dec") << QStringList{"610=2", "418=-15"} << ""
                              << "" << 418 << "-1.5";
    QTest::newRow("A3DB dec") << QStringList{"610=2", "415=1"} << ""
                              << "" << 415 << "0.1";
    QTest::newRow("405 raw") << QStringList{"405=1"} << ""
                             << "" << 405 << "1";
}

void TestRegisterMap::displayRetComRsp_data() {
    displayColumns();
    // A New meter numbers RET codes from 0 (0 PV, 1 SV, 3 SPS). A code with no text, such as 4,
    // writes an empty string over the seeded "x".
    QTest::newRow("RET new 0") << QStringList{"500=0"} << "New"
                               << "" << 500 << "PV";
    QTest::newRow("RET new 1") << QStringList{"500=1"} << "New"
                               << "" << 500 << "SV";
    QTest::newRow("RET new 3") << QStringList{"500=3"} << "New"
                               << "" << 500 << "SPS";
    QTest::newRow("RET new 4") << QStringList{"500=4"} << "New"
                               << "x" << 500 << "";
    // An Old meter numbers RET codes from 1 (1 PV, 2 SV, 4 SPS), so 0 has no text and clears the
    // cell.
    QTest::newRow("RET old 1") << QStringList{"500=1"} << "Old"
                               << "" << 500 << "PV";
    QTest::newRow("RET old 2") << QStringList{"500=2"} << "Old"
                               << "" << 500 << "SV";
    QTest::newRow("RET old 4") << QStringList{"500=4"} << "Old"
                               << "" << 500 << "SPS";
    QTest::newRow("RET old 0") << QStringList{"500=0"} << "Old"
                               << "x" << 500 << "";
    // A meter whose New/Old cell is empty is treated like an Old one, counting RET from 1.
    QTest::newRow("RET unknown model counts from 1") << QStringList{"500=1"} << ""
                                                     << "" << 500 << "PV";
    QTest::newRow("RET.H dec") << QStringList{"610=2", "501=1000"} << ""
                               << "" << 501 << "100.0";
    // Unlike RET, an out-of-range P-RS code leaves the cell as it was. 0 and an empty register
    // still write STD over the seeded text, while 7 keeps "SUM" and -1 keeps an empty cell.
    QTest::newRow("P-RS 0") << QStringList{"510=0"} << ""
                            << "RTU" << 510 << "STD";
    QTest::newRow("P-RS 3") << QStringList{"510=3"} << ""
                            << "" << 510 << "RTU";
    QTest::newRow("P-RS empty") << QStringList{} << ""
                                << "SUM" << 510 << "STD";
    QTest::newRow("P-RS 7 keeps") << QStringList{"510=7"} << ""
                                  << "SUM" << 510 << "SUM";
    QTest::newRow("P-RS -1 keeps empty") << QStringList{"510=-1"} << ""
                                         << "" << 510 << "";
    // BPS codes map to rates: 0 is 600, 4 is 9600 and 6 is 19200. 7 and -1 show the fixed "= ? ="
    // text rather than keeping the cell.
    QTest::newRow("BPS 0") << QStringList{"511=0"} << ""
                           << "" << 511 << "600";
    QTest::newRow("BPS 4") << QStringList{"511=4"} << ""
                           << "" << 511 << "9600";
    QTest::newRow("BPS 6") << QStringList{"511=6"} << ""
                           << "" << 511 << "19200";
    QTest::newRow("BPS 7") << QStringList{"511=7"} << ""
                           << "" << 511 << "= ? =";
    QTest::newRow("BPS -1") << QStringList{"511=-1"} << ""
                            << "" << 511 << "= ? =";
    QTest::newRow("PRI 0") << QStringList{"512=0"} << ""
                           << "" << 512 << "NONE";
    QTest::newRow("PRI 1") << QStringList{"512=1"} << ""
                           << "" << 512 << "EVEN";
    QTest::newRow("PRI 2") << QStringList{"512=2"} << ""
                           << "" << 512 << "ODD";
    QTest::newRow("RP.T raw") << QStringList{"516=10"} << ""
                              << "" << 516 << "10";
    QTest::newRow("520 raw empty") << QStringList{} << ""
                                   << "x" << 520 << "";
}

void TestRegisterMap::displayOutIn_data() {
    displayColumns();
    // HYS's precision depends on OUT. With OUT at 4 or 5 it shows one decimal even when 610 gives
    // none (5 shows as 0.5). With OUT at 1 or 3 it follows the input's decimals: 5, 0.5 or, under
    // 610 at 30 with 614 at 2, 0.05.
    QTest::newRow("OUT raw") << QStringList{"600=3"} << ""
                             << "" << 600 << "3";
    QTest::newRow("O.ACT 0") << QStringList{"601=0"} << ""
                             << "" << 601 << "REV";
    QTest::newRow("O.ACT 1") << QStringList{"601=1"} << ""
                             << "" << 601 << "DIR";
    QTest::newRow("HYS OUT 4") << QStringList{"600=4", "610=1", "604=5"} << ""
                               << "" << 604 << "0.5";
    QTest::newRow("HYS OUT 5 d0") << QStringList{"600=5", "610=1", "604=5"} << ""
                                  << "" << 604 << "0.5";
    QTest::newRow("HYS OUT 1 d1") << QStringList{"600=1", "610=2", "604=5"} << ""
                                  << "" << 604 << "0.5";
    QTest::newRow("HYS OUT 1 d0") << QStringList{"600=1", "610=1", "604=5"} << ""
                                  << "" << 604 << "5";
    QTest::newRow("HYS OUT 3 d2") << QStringList{"600=3", "610=30", "614=2", "604=5"} << ""
                                  << "" << 604 << "0.05";
    // PO and OL-L are one-decimal cells: 1000 shows as 100.0 and -50 as -5.0.
    QTest::newRow("PO one") << QStringList{"605=1000"} << ""
                            << "" << 605 << "100.0";
    QTest::newRow("OL-L one") << QStringList{"608=-50"} << ""
                              << "" << 608 << "-5.0";
    QTest::newRow("609 raw") << QStringList{"609=1"} << ""
                             << "" << 609 << "1";
    QTest::newRow("INP raw") << QStringList{"610=30"} << ""
                             << "" << 610 << "30";
    // UNIT code 0 shows the Celsius sign and 1 the Fahrenheit sign; the test compares the exact
    // characters.
    QTest::newRow("UNIT 0") << QStringList{"611=0"} << ""
                            << "" << 611 << "℃";
    QTest::newRow("UNIT 1") << QStringList{"611=1"} << ""
                            << "" << 611 << "℉";
    // The FR range cells take their precision from the input type. INP 30 shows three decimals
    // even when 614 says 1 (5000 shows as 5.000), INP 32 shows two (200 shows as 20.00) and INP 33
    // one (1000 shows as 100.0).
    QTest::newRow("FR-H INP 30") << QStringList{"610=30", "614=1", "612=5000"} << ""
                                 << "" << 612 << "5.000";
    QTest::newRow("FR-L INP 30") << QStringList{"610=30", "613=-1000"} << ""
                                 << "" << 613 << "-1.000";
    QTest::newRow("FR-H INP 32") << QStringList{"610=32", "612=200"} << ""
                                 << "" << 612 << "20.00";
    QTest::newRow("FR-H INP 33") << QStringList{"610=33", "612=1000"} << ""
                                 << "" << 612 << "100.0";
    // Under INP 31 with 614 at 2, 1000 shows as 10.00. Plain inputs follow 610 as the dec cells
    // do: INP 2 gives 999.9 and INP 1 gives -200.
    QTest::newRow("FR-H INP 31 dec") << QStringList{"610=31", "614=2", "612=1000"} << ""
                                     << "" << 612 << "10.00";
    QTest::newRow("FR-H INP 2 dec") << QStringList{"610=2", "612=9999"} << ""
                                    << "" << 612 << "999.9";
    QTest::newRow("FR-L INP 1 dec") << QStringList{"610=1", "613=-200"} << ""
                                    << "" << 613 << "-200";
    QTest::newRow("DP-P raw") << QStringList{"614=2"} << ""
                              << "" << 614 << "2";
    // SL-H follows 614 under INP 30: 5000 at two decimals shows as 50.00.
    QTest::newRow("SL-H dec") << QStringList{"610=30", "614=2", "615=5000"} << ""
                              << "" << 615 << "50.00";
    QTest::newRow("FILT raw") << QStringList{"610=2", "617=15"} << ""
                              << "" << 617 << "15";
    QTest::newRow("BIAS dec") << QStringList{"610=2", "618=-15"} << ""
                              << "" << 618 << "-1.5";
    // The B.OUT code cell maps 0, 1 and 2 to OFF, UP and DOWN.
    QTest::newRow("B.OUT 0") << QStringList{"619=0"} << ""
                             << "" << 619 << "OFF";
    QTest::newRow("B.OUT 1") << QStringList{"619=1"} << ""
                             << "" << 619 << "UP";
    QTest::newRow("B.OUT 2") << QStringList{"619=2"} << ""
                             << "" << 619 << "DOWN";
}

void TestRegisterMap::refreshMapRewritesValueCellsInPlace() {
    StoreFixture f;
    // Mnemonics and a header are written first so the test can check refreshMap leaves every
    // non-value cell untouched.
    SetMnemonicCells(f.map, MnemonicSet::Map);
    f.map.setHeaderRowCount(2);
    f.map.setHeaderText(0, 1, "PROCESS");
    // 510 is seeded with "SUM" and the store below holds 9, an out-of-range P-RS code, so the cell
    // must keep "SUM".
    f.map.setText(RegisterRow(510), RegisterCol(510), "SUM");

    // Before the first read: code cells show their texts for 0, dec and one cells zero, raw cells stay empty.
    f.setStore({"510=9"});
    f.refreshMap();
    QCOMPARE(f.mapText(102), QString("OFF"));
    QCOMPARE(f.mapText(305), QString("STD"));
    QCOMPARE(f.mapText(110), QString("Hour"));
    QCOMPARE(f.mapText(601), QString("REV"));
    QCOMPARE(f.mapText(611), QString("℃"));
    QCOMPARE(f.mapText(512), QString("NONE"));
    // BPS with no value reads as code 0, so it shows 600 rather than the "= ? =" of an unknown
    // code.
    QCOMPARE(f.mapText(511), QString("600"));
    // With no 610 in the store, SV1 is shown with no decimals, so an empty value prints as "0".
    QCOMPARE(f.mapText(301), QString("0"));
    QCOMPARE(f.mapText(5), QString("0.0"));
    QCOMPARE(f.mapText(300), QString());
    QCOMPARE(f.mapText(510), QString("SUM"));
    // Mnemonics and headers are never written.
    QCOMPARE(f.map.text(RegisterRow(510), RegisterCol(510) - 1), QString("P-RS"));
    QCOMPARE(f.map.text(RegisterRow(1), 1), QString("NPV"));
    QCOMPARE(f.map.headerText(0, 1), QString("PROCESS"));

    // A second refresh on the same map must replace the values shown by the first: P-RS code 2 now
    // shows ASCII over "SUM", and SV1 scales 1234 to 123.4.
    f.setStore({"510=2", "610=2", "301=1234"});
    f.refreshMap();
    QCOMPARE(f.mapText(510), QString("ASCII"));
    QCOMPARE(f.mapText(301), QString("123.4"));
}

void TestRegisterMap::mnemonics_data() {
    // Each row names a grid cell by column and row, with the text the store grid and the map grid
    // hold there. An empty string means no mnemonic in that grid.
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("store");
    QTest::addColumn<QString>("map");
    QTest::newRow("NPV") << 1 << 2 << "NPV"
                         << "NPV";
    // The two sets differ: some mnemonics appear only in the store grid (NRSV, MOD, the PROGRAM
    // block, R.BS), ALPHA only in the map, and some are renamed in the map, such as MODSTS to
    // ATSTS and HBA1 to HBA.
    QTest::newRow("NRSV only in store") << 1 << 4 << "NRSV"
                                        << "";
    QTest::newRow("MODSTS shown as ATSTS") << 1 << 19 << "MODSTS"
                                           << "ATSTS";
    QTest::newRow("MOD") << 3 << 1 << "MOD"
                         << "";
    QTest::newRow("ZONE") << 3 << 3 << "ZONE"
                          << "ZONE";
    QTest::newRow("ALPHA only in map") << 3 << 8 << ""
                                       << "ALPHA";
    QTest::newRow("RT.RU shown as RTMU") << 3 << 11 << "RT.RU"
                                         << "RTMU";
    QTest::newRow("PROGRAM SV1") << 5 << 4 << "SV1"
                                 << "";
    QTest::newRow("PROGRAM STC") << 5 << 26 << "STC"
                                 << "";
    QTest::newRow("AT") << 7 << 7 << "AT"
                        << "AT";
    QTest::newRow("ARW") << 3 << 5 << "ARW"
                         << "ARW";
    QTest::newRow("1.P") << 7 << 11 << "1.P"
                         << "1.P";
    QTest::newRow("1.RP") << 7 << 19 << "1.RP"
                          << "1.RP";
    // Registers 319, 329 and 405 have a row but no mnemonic in either grid.
    QTest::newRow("319 unnamed") << 7 << 20 << ""
                                 << "";
    QTest::newRow("2.Ic") << 7 << 26 << "2.Ic"
                          << "2.Ic";
    QTest::newRow("329 unnamed") << 7 << 30 << ""
                                 << "";
    QTest::newRow("3.DB") << 7 << 38 << "3.DB"
                          << "3.DB";
    QTest::newRow("HBA1 shown as HBA") << 9 << 1 << "HBA1"
                                       << "HBA";
    QTest::newRow("405 unnamed") << 9 << 6 << ""
                                 << "";
    QTest::newRow("RP-T shown as RP.T") << 11 << 17 << "RP-T"
                                        << "RP.T";
    QTest::newRow("R.BS") << 11 << 26 << "R.BS"
                          << "";
    QTest::newRow("B.OUT") << 13 << 20 << "B.OUT"
                           << "B.OUT";
}

void TestRegisterMap::mnemonics() {
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, store);
    QFETCH(QString, map);
    GridData storeGrid(38, 14), mapGrid(38, 14);
    SetMnemonicCells(storeGrid, MnemonicSet::Store);
    SetMnemonicCells(mapGrid, MnemonicSet::Map);
    QCOMPARE(storeGrid.text(row, col), store);
    QCOMPARE(mapGrid.text(row, col), map);
    // SetMnemonicCells writes only the mnemonic column, leaving the value cell to the right of it
    // empty.
    QCOMPARE(storeGrid.text(row, col + 1), QString());
}

namespace {
// Messages MapClick returns for cells it refuses. They are compared exactly, so they must match
// MapClick's text character for character.
const QString kReadOnly = QStringLiteral("읽기전용 영역입니다.");
const QString kNotInSeries = QStringLiteral("KQ시리즈에서는 제공되지 않습니다.");
const QString kNotInProgram = QStringLiteral("이 프로그램에서는 제공하지 않습니다.");
const QString kOutZero = QStringLiteral("OUT = 0 인 경우 사용불가");
} // namespace

// Each row: the clicked cell, OUT in the store, the store's state (complete for station 5 unless
// told), and what the click leads to. The selected station is 5.
void TestRegisterMap::click_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("out");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<int>("storeStation");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("dialog");
    QTest::addColumn<int>("alarmNo");
    using D = ParameterDialog;
    // The row helper fixes a completed store read of station 5; only the last rows of the table
    // vary completion and station.
    const auto row = [](const char* name, int col, int r, const char* out, const QString& message, D dialog,
                        int alarmNo = 0) {
        QTest::newRow(name) << col << r << QString(out) << true << 5 << message << int(dialog) << alarmNo;
    };
    // A process value cell, and even an unnamed mnemonic in the process column, is read-only.
    row("NPV value", 2, 2, "1", kReadOnly, D::None);
    row("PROCESS unnamed mnemonic", 1, 30, "1", kReadOnly, D::None);
    row("MOD", 4, 1, "1", kNotInSeries, D::None);
    row("PROG mnemonic", 3, 2, "1", kNotInSeries, D::None);
    // ZONE, FUZY, DIS, ALPHA and RTMU open the Control dialog even with OUT at 0, while ARW, AT.M,
    // AT and the PID rows are refused with kOutZero.
    row("ZONE", 4, 3, "1", "", D::Control);
    row("ZONE with OUT 0", 4, 3, "0", "", D::Control);
    row("FUZY with OUT 0", 4, 4, "0", "", D::Control);
    row("ARW", 4, 5, "1", "", D::Pid);
    row("ARW with OUT 0", 4, 5, "0", kOutZero, D::None);
    // An empty OUT reads as 0, so it is refused like OUT 0.
    row("ARW with OUT empty", 4, 5, "", kOutZero, D::None);
    // Some registers inside a block, such as 105, 304 and 307, give neither a message nor a
    // dialog.
    row("105", 4, 6, "1", "", D::None);
    row("DIS with OUT 0", 4, 7, "0", "", D::Control);
    // Clicking a mnemonic cell leads where its value cell would: column 3 row 8 opens Control as
    // column 4 does.
    row("ALPHA mnemonic", 3, 8, "0", "", D::Control);
    row("UP.RT", 4, 9, "1", "", D::Control);
    row("DN.RT", 4, 10, "1", "", D::Control);
    row("RTMU with OUT 0", 4, 11, "0", "", D::Control);
    row("CONTROL row 12", 4, 12, "1", "", D::None);
    // Both PROGRAM columns, 5 and 6, down to row 38, report the kNotInSeries message.
    row("PROGRAM value", 6, 1, "1", kNotInSeries, D::None);
    row("PROGRAM last row", 5, 38, "1", kNotInSeries, D::None);
    row("SVNO", 8, 1, "0", "", D::SetValue);
    row("SV3 mnemonic", 7, 4, "0", "", D::SetValue);
    row("304", 8, 5, "1", "", D::None);
    row("AT.M", 8, 6, "1", "", D::AutoTuning);
    row("AT.M with OUT 0", 8, 6, "0", kOutZero, D::None);
    row("AT with OUT 0", 8, 7, "0", kOutZero, D::None);
    // AT opens AutoTuning when OUT is nonzero, here 2.
    row("AT", 7, 7, "2", "", D::AutoTuning);
    row("307", 8, 8, "1", "", D::None);
    row("1.P", 8, 11, "1", "", D::Pid);
    row("1.P with OUT 0", 8, 11, "0", kOutZero, D::None);
    row("319", 8, 20, "1", "", D::None);
    row("2.RP with OUT 0", 8, 29, "0", kOutZero, D::None);
    row("3.DB", 8, 38, "1", "", D::Pid);
    row("329", 8, 30, "1", "", D::None);
    row("HBA", 10, 1, "0", "", D::HeaterBreak);
    row("HDB mnemonic", 9, 2, "0", "", D::HeaterBreak);
    row("402", 10, 3, "1", "", D::None);
    row("403", 10, 4, "1", kNotInSeries, D::None);
    row("404", 10, 5, "1", kNotInSeries, D::None);
    row("405", 9, 6, "1", kNotInSeries, D::None);
    row("409", 10, 10, "1", "", D::None);
    // The alarm type cells open AlarmCode with the alarm number taken from the row: A1TY gives 1
    // and A2TY gives 2, while A3TY is outside the series.
    row("A1TY", 10, 11, "0", "", D::AlarmCode, 1);
    row("A2TY", 9, 12, "0", "", D::AlarmCode, 2);
    row("A3TY", 10, 13, "1", kNotInSeries, D::None);
    row("A1DB", 10, 14, "0", "", D::Alarm);
    row("A2DB", 10, 15, "0", "", D::Alarm);
    row("A3DB", 10, 16, "1", kNotInSeries, D::None);
    row("AL-1", 10, 17, "0", "", D::Alarm);
    row("AL-2", 10, 18, "0", "", D::Alarm);
    row("AL-3", 10, 19, "1", kNotInSeries, D::None);
    row("ALM row 20", 10, 20, "1", "", D::None);
    row("RET", 12, 1, "0", "", D::Retransmission);
    row("RET.L", 11, 3, "0", "", D::Retransmission);
    row("503", 12, 4, "1", "", D::None);
    // The communication settings from P-RS to RP.T are all refused with kNotInProgram.
    row("P-RS", 12, 11, "1", kNotInProgram, D::None);
    row("BPS", 11, 12, "1", kNotInProgram, D::None);
    row("PRI", 12, 13, "1", kNotInProgram, D::None);
    row("STP", 12, 14, "1", kNotInProgram, D::None);
    row("DLN", 12, 15, "1", kNotInProgram, D::None);
    row("ADR", 12, 16, "1", kNotInProgram, D::None);
    row("RP.T", 12, 17, "1", kNotInProgram, D::None);
    row("517", 12, 18, "1", "", D::None);
    row("R-INH", 12, 21, "1", kNotInSeries, D::None);
    row("R.BS", 11, 26, "1", kNotInSeries, D::None);
    row("RET row 27", 12, 27, "1", "", D::None);
    row("OUT", 14, 1, "0", "", D::Output);
    row("OL-L", 13, 9, "0", "", D::Output);
    row("609", 14, 10, "1", "", D::None);
    row("INP", 14, 11, "0", "", D::InputType);
    row("UNIT", 14, 12, "0", "", D::Input);
    row("B.OUT mnemonic", 13, 20, "0", "", D::Input);
    row("OUT/IN row 21", 14, 21, "1", "", D::None);
    // Clicks outside the register area give nothing: columns 0 and 15, header row 0, and row 39
    // below the last row.
    row("column 0", 0, 2, "1", "", D::None);
    row("column 15", 15, 2, "1", "", D::None);
    row("header row", 2, 0, "1", "", D::None);
    row("below the last row", 14, 39, "1", "", D::None);

    // No dialog opens unless the store holds a completed read of the selected station.
    const QString incomplete =
        QStringLiteral("The parameter read has not completed. Press Refresh and try again.");
    const QString otherMeter = QStringLiteral(
        "The parameters shown are not those of the selected meter. Press Refresh and try again.");
    // The store check comes before the OUT check: ARW with OUT 0 on an incomplete read reports the
    // incomplete read, not kOutZero.
    QTest::newRow("SV1 store incomplete") << 8 << 2 << "1" << false << 5 << incomplete << int(D::None) << 0;
    QTest::newRow("ARW OUT 0 store incomplete")
        << 4 << 5 << "0" << false << 5 << incomplete << int(D::None) << 0;
    QTest::newRow("OUT store of another meter")
        << 14 << 1 << "1" << true << 3 << otherMeter << int(D::None) << 0;
    // When the store is both of another meter and incomplete, the incomplete message wins.
    QTest::newRow("A1TY store of another meter, incomplete")
        << 10 << 11 << "1" << false << 3 << incomplete << int(D::None) << 0;
    // Read-only and kNotInProgram cells answer the same way whatever the store's state, so those
    // checks come before the store check.
    QTest::newRow("read-only cell store incomplete")
        << 2 << 2 << "1" << false << 5 << kReadOnly << int(D::None) << 0;
    QTest::newRow("P-RS store of another meter")
        << 12 << 11 << "1" << true << 3 << kNotInProgram << int(D::None) << 0;
}

void TestRegisterMap::click() {
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, out);
    QFETCH(bool, complete);
    QFETCH(int, storeStation);
    QFETCH(QString, message);
    QFETCH(int, dialog);
    QFETCH(int, alarmNo);
    StoreFixture f;
    f.setStore({"600=" + out});
    f.state.storeComplete = complete;
    f.state.storeStation = storeStation;
    // Station 5 is the selected station passed to MapClick. A count of 0 reads at opening lets any
    // completed read count as begun after opening.
    const MapClickOutcome outcome = MapClick(col, row, f.store(), 5, 0);
    QCOMPARE(outcome.message, message);
    QCOMPARE(int(outcome.dialog), dialog);
    QCOMPARE(outcome.alarmNo, alarmNo);
}

void TestRegisterMap::clickWaitsForAReadBegunAfterOpening_data() {
    QTest::addColumn<int>("readsAtOpening");
    QTest::addColumn<int>("completedRead");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<bool>("opens");
    QTest::newRow("read completed before opening") << 1 << 1 << true << false;
    QTest::newRow("read begun before opening") << 2 << 2 << true << false;
    QTest::newRow("read begun after opening") << 2 << 3 << true << true;
    QTest::newRow("read after opening, then a write") << 2 << 3 << false << false;
}

void TestRegisterMap::clickWaitsForAReadBegunAfterOpening() {
    QFETCH(int, readsAtOpening);
    QFETCH(int, completedRead);
    QFETCH(bool, complete);
    QFETCH(bool, opens);
    StoreFixture f;
    f.setStore({"600=1"});
    // Three reads have been started. The dialog opens only if the completed read is numbered above
    // readsAtOpening and the store is still complete. With 2 at opening, read 3 qualifies, but
    // reads 1 or 2, or read 3 followed by a write that cleared completion, do not.
    f.state.storeReadsStarted = 3;
    f.state.storeReadCompleted = completedRead;
    f.state.storeComplete = complete;
    // Column 8 row 2 is SV1, which opens SetValue once the store check passes.
    const MapClickOutcome outcome = MapClick(8, 2, f.store(), 5, readsAtOpening);
    QCOMPARE(outcome.dialog, opens ? ParameterDialog::SetValue : ParameterDialog::None);
    QCOMPARE(outcome.message,
             opens ? QString()
                   : QString("The parameter read has not completed. Press Refresh and try again."));
}

void TestRegisterMap::everyRegisterAParameterReadBringsHasACell_data() {
    QTest::addColumn<QString>("protocol");
    // One row per protocol name, so a failure names the protocol.
    for (const QString& name : ProtocolNames())
        QTest::newRow(qPrintable(name)) << name;
}

// The map and the store show a register only where its cell lies inside them: a register a read brings
// beyond the last row would be kept and never shown.
void TestRegisterMap::everyRegisterAParameterReadBringsHasACell() {
    QFETCH(QString, protocol);
    // FindProtocol's result is dereferenced directly, so each listed name must be found.
    const Protocol& inUse = *FindProtocol(protocol);
    int registers = 0;
    // Read codes are chained by NextParameterRead until it returns 0. Each register of each step
    // must map to a cell whose RegisterAtCell gives the same register back.
    for (int code = ReqReadParams; code != 0; code = NextParameterRead(code)) {
        for (int reg : ChainRegisters(code, inUse)) {
            QVERIFY2(RegisterAtCell(RegisterCol(reg), RegisterRow(reg)) == reg,
                     qPrintable(QString::number(reg)));
            ++registers;
        }
    }
    // The count guards against a chain that yields no registers and so passes every check without
    // testing anything.
    QVERIFY(registers > 100);
}

void TestRegisterMap::everyDialogRegisterLiesInOneMeterBlock_data() {
    QTest::addColumn<QVector<int>>("registers");
    QVector<int> pid, control, opened, blockWrites;
    // Four register sets: the PID fields, the Control registers, every register below 700 whose
    // map entry opens a dialog, and the registers each block write sends.
    for (int field = 0; field < kPidFieldCount; ++field)
        pid << PidRegister(field);
    for (int reg : kControlRegisters)
        control << reg;
    for (int reg = 0; reg < 700; ++reg) {
        if (RegisterEntryOf(reg).dialog != ParameterDialog::None)
            opened << reg;
    }
    for (int code : {ReqWriteAlarms, ReqWriteAutoTuning, ReqWriteControl, ReqWriteControlNoZone, ReqWriteHba,
                     ReqWriteInput, ReqWriteOutput, ReqWritePid, ReqWriteSvParam, ReqWriteSv, ReqWriteAt,
                     ReqWriteSvMulti})
        blockWrites += BlockWrite(code, ValueList(40, 0), 0).writes.registers;
    QTest::newRow("PID fields") << pid;
    QTest::newRow("Control fields") << control;
    QTest::newRow("registers the map opens a dialog on") << opened;
    QTest::newRow("block writes") << blockWrites;
}

// The meter's block table is its own: a register a dialog reads and writes lies in exactly one block
// it answers and one it takes, or a block protocol would ask for a block the meter does not answer.
void TestRegisterMap::everyDialogRegisterLiesInOneMeterBlock() {
    QFETCH(QVector<int>, registers);
    // An empty set would pass the loop below without checking anything.
    QVERIFY(!registers.isEmpty());
    // Counts the spans that contain reg; exactly one is required, so a register in two blocks
    // fails as surely as one in none.
    const auto blocksHolding = [](const QVector<RegisterSpan>& spans, int reg) {
        return std::count_if(spans.cbegin(), spans.cend(),
                             [reg](const RegisterSpan& s) { return s.contains(reg); });
    };
    for (int reg : registers) {
        QVERIFY2(blocksHolding(MeterReadSpans(), reg) == 1, qPrintable(QString("read %1").arg(reg)));
        QVERIFY2(blocksHolding(MeterWriteSpans(), reg) == 1, qPrintable(QString("write %1").arg(reg)));
    }
}

// Runs the tests without creating a GUI application. The moc include is needed because
// TestRegisterMap's Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestRegisterMap)
#include "tst_register_map.moc"
