/*
 * Tests the output settings form end to end. OutputFixture sets a protocol, fills the parameter
 * store with "register=value" entries, then builds and loads an OutputForm; each test applies
 * typed edits and list picks to that form. Data-driven slots check four things: which fields each
 * output type enables, which types the list offers, the HYS value proposed when the type changes,
 * and the limits on each edit. Other slots check the text that OK posts or refuses, rendered by
 * OutcomeText. Registers 600 to 608 carry OUT, O.ACT, CT, CTC, HYS, PO, POC, OL-H and OL-L in
 * field-index order, as the posted lists and the refusal indices show.
 */
#include "form_outcome_text.h"
#include "monitor/core/forms/output_form.h"
#include "store_fixture.h"
#include "tests/support/protocol_names.h"

#include <QtTest>

using namespace kq;

namespace {

// The output form over `store`, with `protocol` set. Edits are "field=text"
// through the edit check (each must be accepted), "pick=type" as a type chosen from the list.
struct OutputFixture : StoreFixture {
    // Owned by the fixture and made only in its constructor, so every test body starts with a form
    // that has already loaded the store.
    std::unique_ptr<OutputForm> form;
    // The order is needed: the protocol goes into the shared state and the store is filled before
    // the form is constructed, and load() then reads the store into the fields.
    explicit OutputFixture(const QStringList& store, const QString& protocol = kProtocolPcLinkSum) {
        state.commSettings.protocol = protocol;
        setStore(store);
        form = std::make_unique<OutputForm>(this->store(), state);
        form->load();
    }
    void edit(const QStringList& edits) {
        for (const QString& e : edits) {
            // Splits at the first '=' only. "5=" gives key "5" and empty text, as the emptied PO
            // row needs, and any later '=' stays in the text.
            const QString key = e.section(u'=', 0, 0), text = e.section(u'=', 1);
            // A pick goes through cmbOUT_Click, as a choice from the type list does, and may
            // change the enables and propose HYS. A numeric key is a field index typed through
            // edit(). A failed QVERIFY2 returns from this helper only, though the test is still
            // marked failed.
            if (key == "pick")
                form->cmbOUT_Click(text);
            else
                QVERIFY2(form->edit(key.toInt(), text), qPrintable(e));
        }
    }
    // The enabled fields O.ACT, CT, CTC, HYS, PO, POC, OL-H, OL-L as "Y" or "-".
    QString enabled() const {
        QString mask;
        // One character per field from O.ACT up to, but not including, OutFieldCount. OUT is left
        // out of the mask and checked on its own in enableTable.
        for (int field = OutOAct; field < OutFieldCount; ++field)
            mask += form->isEnabled(field) ? u'Y' : u'-';
        return mask;
    }
};

// Temperature input K1 at unit 0: no decimals, range -200 to 1370.
const QStringList kK1{"610=1",  "611=0", "612=1370", "613=-200", "601=1",    "602=20",
                      "603=30", "604=5", "605=50",   "606=60",   "607=1000", "608=0"};
// K2 at unit 0: one decimal, range -199.9 to 999.9.
const QStringList kK2{"610=2", "611=0",  "612=9999", "613=-1999", "601=0",    "602=2",
                      "603=3", "604=15", "605=-50",  "606=0",     "607=1050", "608=-50"};
// Analog input with two decimals: the HYS range comes from SL (0.00 to 50.00), not FR.
const QStringList kAnalog{"610=30", "614=2", "612=100", "613=50", "615=5000", "616=0",    "601=1",
                          "602=1",  "603=1", "604=25",  "605=0",  "606=0",    "607=1000", "608=0"};

// Takes the base list by value, so kK1 and the others never change. The roundTrip row storing
// 604=-200 over kK1's 604=5 expects the later entry to win.
QStringList With(QStringList store, const QStringList& more) {
    return store << more;
}

} // namespace

class TestOutputForm : public QObject {
    Q_OBJECT
private slots:
    void enableTable_data();
    void enableTable();
    void enableTableLeavesOtherTypesAlone();
    void typeList_data();
    void typeList();
    void hysteresisProposal_data();
    void hysteresisProposal();
    void ok_data();
    void ok();
    void roundTrip_data();
    void roundTrip();
    void limits_data();
    void limits();
    void refusals_data();
    void refusals();
    void refusesWhenTheStoreNoLongerHoldsTheMeter();
};

// Every row of the output type table, read through the form loaded with that stored type.
void TestOutputForm::enableTable_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("enabled"); // O.ACT CT CTC HYS PO POC OL-H OL-L
    // Indexed by type: entry n is the mask for OUT n, in the column order of "enabled". For
    // example, type 0 enables only O.ACT, HYS and PO.
    const char* const rows[] = {"Y--YY---", "YY--Y-YY", "Y---Y-YY", "YY--Y-YY", "-YYYYYYY",
                                "--YYYYYY", "-YYYYYYY", "-Y-YYYYY", "---YYYYY", "-Y-YYYYY",
                                "-YYYYYYY", "--YYYYYY", "-YYYYYYY"};
    for (int type = 0; type < 13; ++type)
        QTest::newRow(qPrintable(QString("OUT %1").arg(type))) << type << QString(rows[type]);
}

void TestOutputForm::enableTable() {
    QFETCH(int, type);
    QFETCH(QString, enabled);
    // Register 600 holds the stored type. kK1 has no 600, so each row adds exactly one.
    OutputFixture f(With(kK1, {QString("600=%1").arg(type)}));
    QCOMPARE(f.enabled(), enabled);
    // OUT itself stays enabled whatever the type.
    QVERIFY(f.form->isEnabled(OutOut));
}

// A type outside 0 to 12 or with a fraction changes no field's state.
void TestOutputForm::enableTableLeavesOtherTypesAlone() {
    // 13 and -1 lie outside the table, so the form keeps all eight fields enabled as it started.
    OutputFixture f(With(kK1, {"600=13"}));
    QCOMPARE(f.enabled(), QString("YYYYYYYY"));
    OutputFixture g(With(kK1, {"600=-1"}));
    QCOMPARE(g.enabled(), QString("YYYYYYYY"));
    // Yields a row only for a whole number in 0..12. 12.0 counts as whole; 1.5 and 12.5 do not.
    QVERIFY(!OutputTypeEnableRow(1.5));
    QVERIFY(!OutputTypeEnableRow(12.5));
    QVERIFY(OutputTypeEnableRow(12.0));

    // Picking 8 from the list of a stored 13 applies row 8; a fraction picked afterwards keeps it.
    OutputFixture h(With(kK1, {"600=13"}));
    // The stored 13 is no table row, yet a pick of 8 from the list applies row 8.
    h.edit({"pick=8"});
    QCOMPARE(h.enabled(), QString("---YYYYY"));
    // A fraction picked later matches no row, so the enables from the pick of 8 remain.
    h.form->cmbOUT_Click("4.5");
    QCOMPARE(h.enabled(), QString("---YYYYY"));
}

void TestOutputForm::typeList_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<QStringList>("offered");
    // Types 0 to 3 and 4 to 12 form two families, and the list offers only the family of the
    // stored type. A stored type outside 0..12, on either side, gets the 4 to 12 list.
    const QStringList cold{"0", "1", "2", "3"};
    const QStringList heatCool{"4", "5", "6", "7", "8", "9", "10", "11", "12"};
    QTest::newRow("0") << 0 << cold;
    QTest::newRow("3") << 3 << cold;
    QTest::newRow("4") << 4 << heatCool;
    QTest::newRow("12") << 12 << heatCool;
    QTest::newRow("above 12") << 13 << heatCool;
    QTest::newRow("below 0") << -1 << heatCool;
}

void TestOutputForm::typeList() {
    QFETCH(int, stored);
    QFETCH(QStringList, offered);
    OutputFixture f(With(kK1, {QString("600=%1").arg(stored)}));
    QCOMPARE(f.form->outputTypes(), offered);
    // The stored type is kept and shown as read, even when the list does not contain it.
    QCOMPARE(f.form->mOutType(), stored);
    QCOMPARE(f.form->text(OutOut), QString::number(stored));
}

void TestOutputForm::hysteresisProposal_data() {
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("hys");
    QTest::addColumn<int>("outType");
    QTest::addColumn<QString>("enabled");
    // 1570 x 5 / 1000 = 7.85, shown without decimals.
    QTest::newRow("K1 d0, 1 to 3") << With(kK1, {"600=1"}) << QStringList{"pick=3"} << "8" << 3 << "YY--Y-YY";
    // 1199.8 x 5 / 1000 = 5.999, shown with one decimal.
    QTest::newRow("K2 d1, 1 to 3") << With(kK2, {"600=1"}) << QStringList{"pick=3"} << "6.0" << 3
                                   << "YY--Y-YY";
    // The SL span of 0.00 to 50.00 gives 50.00 x 5 / 1000 = 0.25. This proposal replaces the HYS
    // of 1 typed before the pick.
    QTest::newRow("analog takes SL, 0 to 2")
        << With(kAnalog, {"600=0"}) << QStringList{"4=1", "pick=2"} << "0.25" << 2 << "Y---Y-YY";
    // The move from 4 to 5 proposes 0.5, replacing the typed 3.2.
    QTest::newRow("4 to 5") << With(kK1, {"600=4"}) << QStringList{"4=3.2", "pick=5"} << "0.5" << 5
                            << "--YYYYYY";
    // The 7 typed after the first pick is replaced again when 4 is picked back, which also
    // proposes 0.5.
    QTest::newRow("4 to 5 and back to 4")
        << With(kK1, {"600=4"}) << QStringList{"pick=5", "4=7", "pick=4"} << "0.5" << 4 << "-YYYYYYY";
    // Picking the type already held proposes nothing, so the typed 12 stays.
    QTest::newRow("the same type again")
        << With(kK1, {"600=0"}) << QStringList{"4=12", "pick=0"} << "12" << 0 << "Y--YY---";
    // Typing into OUT is not a pick: HYS keeps 12, mOutType stays 0 and the enables of type 0
    // remain.
    QTest::newRow("typed type is no pick")
        << With(kK1, {"600=0"}) << QStringList{"4=12", "0=2"} << "12" << 0 << "Y--YY---";
}

void TestOutputForm::hysteresisProposal() {
    QFETCH(QStringList, store);
    QFETCH(QStringList, edits);
    QFETCH(QString, hys);
    QFETCH(int, outType);
    QFETCH(QString, enabled);
    OutputFixture f(store);
    f.edit(edits);
    QCOMPARE(f.form->text(OutHys), hys);
    QCOMPARE(f.form->mOutType(), outType);
    QCOMPARE(f.enabled(), enabled);
}

// (store, edits, protocol) -> "code meter registers values".
void TestOutputForm::ok_data() {
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("posted");
    // In these rows, PC-LINK posts code 200 with OUT plus the enabled fields only, while MODBUS
    // posts code 106 with all nine registers.
    const QString sum = kProtocolPcLinkSum, std = kProtocolPcLinkStd;
    const QString rtu = kProtocolModbusRtu, ascii = kProtocolModbusAscii;
    // Type 0 enables O.ACT, HYS and PO, so 601, 604 and 605 follow 600. DIR posts as 1, HYS 1370
    // posts unscaled at no decimals, and PO -5 posts -50 in tenths.
    QTest::newRow("OUT 0 PC-LINK: type and the editable fields")
        << With(kK1, {"600=0"}) << QStringList{"1=DIR", "4=1370", "5=-5"} << sum
        << "200 1 600,601,604,605 0,1,1370,-50";
    // The disabled CT, CTC, POC, OL-H and OL-L go out with their stored values 20, 30, 60, 1000
    // and 0.
    QTest::newRow("OUT 0 MODBUS: the whole block, disabled fields as read")
        << With(kK1, {"600=0"}) << QStringList{"4=-200"} << rtu
        << "106 1 600,601,602,603,604,605,606,607,608 0,1,20,30,-200,50,60,1000,0";
    // CT 0 is outside 1..1000 but is written back unchecked, because type 2 disables CT. At type
    // 1, where CT is editable, the same value is refused.
    QTest::newRow("OUT 2 MODBUS: CT read as 0, disabled, written back")
        << With(kK1, {"600=2", "602=0"}) << QStringList{} << rtu
        << "106 1 600,601,602,603,604,605,606,607,608 2,1,0,30,5,50,60,1000,0";
    // Row "Y---Y-YY" of type 2 selects 601, 605, 607 and 608. OL-H 105 posts 1050 and OL-L 104.9
    // posts 1049.
    QTest::newRow("OUT 2 PC-LINK STD") << With(kK1, {"600=2"}) << QStringList{"7=105", "8=104.9"} << std
                                       << "200 1 600,601,605,607,608 2,1,50,1050,1049";
    // At K2's one decimal, HYS 10 posts as 100. CT posts 1000 unscaled, and POC 105 posts 1050.
    QTest::newRow("OUT 7 PC-LINK") << With(kK2, {"600=7"}) << QStringList{"2=1000", "4=10", "6=105"} << sum
                                   << "200 1 600,602,604,605,606,607,608 7,1000,100,-50,1050,1050,-50";
    QTest::newRow("OUT 7 MODBUS ASCII")
        << With(kK2, {"600=7"}) << QStringList{} << ascii
        << "106 1 600,601,602,603,604,605,606,607,608 7,0,2,3,15,-50,0,1050,-50";
    // Type 5 disables CT, so the typed 999 is not posted. The pick also replaces the stored HYS 7
    // with its proposal 0.5, posted as 5.
    QTest::newRow("4 to 5 drops CT from the list")
        << With(kK1, {"600=4", "604=7"}) << QStringList{"2=999", "pick=5"} << sum
        << "200 1 600,603,604,605,606,607,608 5,30,5,50,60,1000,0";
    // Under MODBUS the whole block goes, so the disabled CT still carries the 999 typed before the
    // pick.
    QTest::newRow("4 to 5 under MODBUS still writes the typed CT")
        << With(kK1, {"600=4"}) << QStringList{"2=999", "pick=5"} << rtu
        << "106 1 600,601,602,603,604,605,606,607,608 5,1,999,30,5,50,60,1000,0";
    // At type 4 HYS is held in tenths. 0.25 is 2.5 raw and rounds half to even to 2; 0.75 is 7.5
    // and rounds to 8.
    QTest::newRow("HYS 0.25 at type 4 to even")
        << With(kK1, {"600=4"}) << QStringList{"4=0.25"} << rtu
        << "106 1 600,601,602,603,604,605,606,607,608 4,1,20,30,2,50,60,1000,0";
    QTest::newRow("HYS 0.75 at type 4 to even")
        << With(kK1, {"600=4"}) << QStringList{"4=0.75"} << rtu
        << "106 1 600,601,602,603,604,605,606,607,608 4,1,20,30,8,50,60,1000,0";
    // The analog input's two decimals turn HYS 0.25 into raw 25.
    QTest::newRow("HYS 0.25 at type 0, d2")
        << With(kAnalog, {"600=0"}) << QStringList{"4=0.25"} << sum << "200 1 600,601,604,605 0,1,25,0";
    // The typed 3 is posted as the type, but the enabled set of type 0 still chooses which
    // registers go.
    QTest::newRow("typed type of the list: written, enables unchanged")
        << With(kK1, {"600=0"}) << QStringList{"0=3"} << sum << "200 1 600,601,604,605 3,1,5,50";
    // An emptied PO field posts 0 at 605.
    QTest::newRow("emptied PO writes 0") << With(kK1, {"600=1"}) << QStringList{"5="} << sum
                                         << "200 1 600,601,602,605,607,608 1,1,20,0,1000,0";
    // CT 2.5 rounds half to even to 2. PO 3.55 counts as 35.5 tenths and rounds to 36.
    QTest::newRow("raw halves to even") << With(kK1, {"600=1"}) << QStringList{"2=2.5", "5=3.55"} << sum
                                        << "200 1 600,601,602,605,607,608 1,1,2,36,1000,0";
}

void TestOutputForm::ok() {
    QFETCH(QStringList, store);
    QFETCH(QStringList, edits);
    QFETCH(QString, protocol);
    QFETCH(QString, posted);
    OutputFixture f(store, protocol);
    f.edit(edits);
    QCOMPARE(OutcomeText(f.form->accept()), posted);
}

// OK without edits writes back what the store holds, whatever the scaling of HYS.
void TestOutputForm::roundTrip_data() {
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<QString>("posted");
    // -200 is the low end of K1's FR at no decimals and goes back unchanged.
    QTest::newRow("type 1, d0") << With(kK1, {"600=1", "604=-200"})
                                << "106 1 600,601,602,603,604,605,606,607,608 1,1,20,30,-200,50,60,1000,0";
    // HYS 9999 at type 3 with one decimal is written back raw.
    QTest::newRow("type 3, d1") << With(kK2, {"600=3", "604=9999"})
                                << "106 1 600,601,602,603,604,605,606,607,608 3,0,2,3,9999,-50,0,1050,-50";
    // Only the input type and the output registers are stored. HYS 100 is 10.0 in tenths at type
    // 12 and goes back as 100.
    QTest::newRow("type 12, tenths")
        << QStringList{"610=2",   "600=12",   "601=1",    "602=1000", "603=1",
                       "604=100", "605=1050", "606=1050", "607=1050", "608=-50"}
        << "106 1 600,601,602,603,604,605,606,607,608 12,1,1000,1,100,1050,1050,1050,-50";
    // 5000 is HYS 50.00 at two decimals, the top of the analog SL range.
    QTest::newRow("type 0, d2") << With(kAnalog, {"600=0", "604=5000"})
                                << "106 1 600,601,602,603,604,605,606,607,608 0,1,1,1,5000,0,0,1000,0";
}

void TestOutputForm::roundTrip() {
    QFETCH(QStringList, store);
    QFETCH(QString, posted);
    // MODBUS RTU posts every register, so each can be compared with what was stored.
    OutputFixture f(store, kProtocolModbusRtu);
    QCOMPARE(OutcomeText(f.form->accept()), posted);
}

// Each end of a range stands; one step past it is undone and the text stays as it was.
void TestOutputForm::limits_data() {
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("high");
    QTest::addColumn<QString>("belowLow");
    QTest::addColumn<QString>("aboveHigh");
    const QStringList type4 = With(kK1, {"600=4"});
    // CT takes whole numbers from 1 to 1000.
    QTest::newRow("CT") << type4 << QStringList{} << int(OutCt) << "1"
                        << "1000"
                        << "0"
                        << "1001";
    // CTC also spans 1 to 1000, and a fraction is judged by its value: 0.9 and 1000.1 fall
    // outside.
    QTest::newRow("CTC") << type4 << QStringList{} << int(OutCtc) << "1"
                         << "1000"
                         << "0.9"
                         << "1000.1";
    // PO is shown with one decimal, from -5.0 to 105.0.
    QTest::newRow("PO") << type4 << QStringList{} << int(OutPo) << "-5.0"
                        << "105.0"
                        << "-5.1"
                        << "105.1";
    QTest::newRow("POC") << type4 << QStringList{} << int(OutPoc) << "0"
                         << "105"
                         << "-0.1"
                         << "105.1";
    // OL-L is first set to 0.0, and OL-H must lie above it. OL-H's lowest accepted value is
    // therefore 0.1, and 0.0 itself is refused.
    QTest::newRow("OL-H above OL-L 0.0") << type4 << QStringList{"8=0.0"} << int(OutOlH) << "0.1"
                                         << "105"
                                         << "0.0"
                                         << "105.1";
    // OL-L must lie below OL-H 100.0, so 99.9 is its top and 100.0 is refused.
    QTest::newRow("OL-L below OL-H 100.0") << type4 << QStringList{"7=100.0"} << int(OutOlL) << "-5"
                                           << "99.9"
                                           << "-5.1"
                                           << "100.0";
    // With OL-L at -5 and OL-H lowered to 0.3, OL-L may range from -5 to 0.2.
    QTest::newRow("OL-L below OL-H 0.3") << type4 << QStringList{"8=-5", "7=0.3"} << int(OutOlL) << "-5"
                                         << "0.2"
                                         << "-5.1"
                                         << "0.3";
    // At type 4, HYS runs from 0.0 to 10.0 in tenths.
    QTest::newRow("HYS type 4") << type4 << QStringList{} << int(OutHys) << "0"
                                << "10"
                                << "-0.1"
                                << "10.1";
    // At type 0, HYS spans FR: -200 to 1370 for K1 at no decimals.
    QTest::newRow("HYS type 0, FR d0") << With(kK1, {"600=0"}) << QStringList{} << int(OutHys) << "-200"
                                       << "1370"
                                       << "-201"
                                       << "1371";
    // K2's FR registers -1999 and 9999 at one decimal give -199.9 to 999.9.
    QTest::newRow("HYS type 0, FR d1") << With(kK2, {"600=0"}) << QStringList{} << int(OutHys) << "-199.9"
                                       << "999.9"
                                       << "-200"
                                       << "1000";
    QTest::newRow("HYS type 0, analog SL d2")
        << With(kAnalog, {"600=0"}) << QStringList{} << int(OutHys) << "0"
        << "50"
        << "-0.01"
        << "50.01";
    // A range wider than the meter's four digits is cut: 2000.0 would be register 20000.
    QTest::newRow("HYS range cut to four digits") << QStringList{"610=2", "600=0", "612=20000", "613=-30000"}
                                                  << QStringList{} << int(OutHys) << "-199.9"
                                                  << "999.9"
                                                  << "-200"
                                                  << "1000";
}

void TestOutputForm::limits() {
    QFETCH(QStringList, store);
    QFETCH(QStringList, before);
    QFETCH(int, field);
    QFETCH(QString, low);
    QFETCH(QString, high);
    QFETCH(QString, belowLow);
    QFETCH(QString, aboveHigh);
    OutputFixture f(store);
    f.edit(before);
    // For each end in turn, the end is accepted and one step past it is refused. The field must
    // then still show the accepted end, so a refused edit leaves the earlier text in place.
    QVERIFY(f.form->edit(field, low));
    QVERIFY(!f.form->edit(field, belowLow));
    QCOMPARE(f.form->text(field), low);
    QVERIFY(f.form->edit(field, high));
    QVERIFY(!f.form->edit(field, aboveHigh));
    QCOMPARE(f.form->text(field), high);
}

// OK refuses, naming the field, and posts nothing.
void TestOutputForm::refusals_data() {
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("refusal");
    const QString sum = kProtocolPcLinkSum;
    // O.ACT is matched with case: "dir" is refused, though "DIR" is accepted elsewhere.
    QTest::newRow("O.ACT typed dir") << With(kK1, {"600=0"}) << QStringList{"1=dir"} << sum
                                     << "refused 1 O.ACT: choose one of REV, DIR.";
    // Type 7 is outside the 0..3 family that the stored 0 selects. OK refuses it and lists that
    // family.
    QTest::newRow("OUT typed outside its family")
        << With(kK1, {"600=0"}) << QStringList{"0=7"} << kProtocolModbusRtu
        << "refused 0 OUT: choose one of 0, 1, 2, 3.";
    // A stored 13 is refused by OK even without edits, naming the 4..12 list it offers.
    QTest::newRow("OUT stored outside the table")
        << With(kK1, {"600=13"}) << QStringList{} << sum
        << "refused 0 OUT: choose one of 4, 5, 6, 7, 8, 9, 10, 11, 12.";
    // At type 1 CT is enabled, so the stored 0 is checked and refused, unlike at type 2.
    QTest::newRow("CT read outside its range, editable")
        << With(kK1, {"600=1", "602=0"}) << QStringList{} << sum
        << "refused 2 CT must lie between 1 and 1000.";
    // A protocol text the form does not know is refused with -1 in place of a field index.
    QTest::newRow("unknown protocol")
        << With(kK1, {"600=0"}) << QStringList{} << "PC-LINK"
        << "refused -1 Unknown protocol \"PC-LINK\". Choose one under Setting > Port Setting.";
}

void TestOutputForm::refusals() {
    QFETCH(QStringList, store);
    QFETCH(QStringList, edits);
    QFETCH(QString, protocol);
    QFETCH(QString, refusal);
    OutputFixture f(store, protocol);
    f.edit(edits);
    QCOMPARE(OutcomeText(f.form->accept()), refusal);
}

// HYS and the limits are scaled by the store's decimals: once the store holds another meter's read,
// or a read not yet complete, nothing is written.
void TestOutputForm::refusesWhenTheStoreNoLongerHoldsTheMeter() {
    // Built with the default PC-LINK sum protocol.
    OutputFixture f(With(kK2, {"600=0"}));
    const QString refused = "refused -1 The parameters of this meter are no longer in the store. Close the "
                            "dialog and try again.";
    // Selected meter 0 at station 3, with the store for station 3 invalidated: OK refuses.
    f.state.gSelMeter = 0;
    f.state.gStation = 3;
    f.invalidateStore(3);
    QCOMPARE(OutcomeText(f.form->accept()), refused);

    // Another meter and station, invalidated the same way, is still refused.
    f.state.gSelMeter = 1;
    f.state.gStation = 5;
    f.invalidateStore(5);
    QCOMPARE(OutcomeText(f.form->accept()), refused);
    // Once the store is refilled and marked complete, OK posts again: type 0 with K2 gives O.ACT
    // 0, HYS 15 and PO -50 as stored.
    f.setStore(With(kK2, {"600=0"}));
    f.state.storeComplete = true;
    QCOMPARE(OutcomeText(f.form->accept()), QString("200 1 600,601,604,605 0,0,15,-50"));
}

QTEST_MAIN(TestOutputForm)
#include "tst_output_form.moc"
