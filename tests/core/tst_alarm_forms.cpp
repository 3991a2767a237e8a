/*
 * Tests the alarm type table, the alarm code picker grid, and the alarm and heater break forms,
 * each against a StoreFixture whose store holds the register values a form loads. Data functions
 * give rows of store cells, edits and a protocol. The test functions build a form over the
 * fixture, load it, apply edits with edit(), and compare accept() through OutcomeText: "code meter
 * registers values" for a post, or "refused field message". Range rows edit each limit and then
 * one display step beyond it, to show where a field stops taking text.
 */
#include "form_outcome_text.h"
#include "monitor/core/forms/alarm_code_picker.h"
#include "monitor/core/forms/alarm_form.h"
#include "monitor/core/forms/heater_break_form.h"
#include "monitor/core/meter/alarm_type_table.h"
#include "store_fixture.h"
#include "tests/support/protocol_names.h"

#include <QtTest>

using namespace kq;

namespace {

// A form of this group over `store`, with `protocol` set.
template <typename Form> struct FormFixture : StoreFixture {
    // Held by pointer so the form can be built in the constructor body, after the protocol and
    // store it reads are in place.
    std::unique_ptr<Form> form;
    // The protocol is set and the store filled before the form is made and loaded, since load()
    // takes its field texts from that store; kProtocolPcLinkSum is the default.
    explicit FormFixture(const QStringList& store, const QString& protocol = kProtocolPcLinkSum) {
        state.commSettings.protocol = protocol;
        setStore(store);
        form = std::make_unique<Form>(this->store(), state);
        form->load();
    }
    // Each edit is "field=text" and every one must be accepted; a refused edit fails with its own
    // text as the message.
    void edit(const QStringList& edits) {
        for (const QString& e : edits)
            QVERIFY2(form->edit(e.section(u'=', 0, 0).toInt(), e.section(u'=', 1)), qPrintable(e));
    }
};
using AlarmFixture = FormFixture<AlarmForm>;
using HbaFixture = FormFixture<HeaterBreakForm>;

// Returns the base list with `more` appended, so setStore applies those cells last; rows such as
// With(kK1, {"611=1"}) rely on this to replace kK1's 611=0.
QStringList With(QStringList store, const QStringList& more) {
    return store << more;
}

// K1 at unit 0 (no decimals), SL -200 to 1370; alarm 1 a process alarm, alarm 2 a deviation one.
const QStringList kK1{"610=1", "611=0",  "615=1370", "616=-200", "410=1",
                      "411=3", "413=10", "414=20",   "416=1000", "417=-50"};
// K2 at unit 0: one decimal, SL -199.9 to 999.9.
const QStringList kK2{"610=2",  "611=0", "615=9999", "616=-1999", "410=11",
                      "411=18", "413=5", "414=15",   "416=-25",   "417=9999"};

} // namespace

class TestAlarmForms : public QObject {
    Q_OBJECT
private slots:
    void alarmTypeTable_data();
    void alarmTypeTable();
    void pickerCells();
    void picks_data();
    void picks();
    void alarmLimits_data();
    void alarmLimits();
    void switchedOffAlarms_data();
    void switchedOffAlarms();
    void alarmOk_data();
    void alarmOk();
    void alarmRoundTrip_data();
    void alarmRoundTrip();
    void alarmRefusals_data();
    void alarmRefusals();
    void heaterBreakEdits_data();
    void heaterBreakEdits();
    void heaterBreakOk_data();
    void heaterBreakOk();
};

// ---- AlarmTypeTable and frmKQ_AlarmCode ------------------------------------------------------------

void TestAlarmForms::alarmTypeTable_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("alarmClass");
    const int process = int(AlarmClass::Process), deviation = int(AlarmClass::Deviation);
    // Codes 1 to 20 share these ten names and classes: code c takes entry (c - 1) % 10, so 11
    // repeats code 1's "Process H(D.C)" and 13 takes "Deviation H(D.C)". Only 0 and 21 carry a
    // numbered name.
    const char* const names[10] = {"Process H(D.C)",     "Process L(D.C)",     "Deviation H(D.C)",
                                   "Deviation L(D.C)",   "Deviation H(R.C)",   "Deviation L(R.C)",
                                   "Deviation H/L(O.B)", "Deviation H/L(I.B)", "Process H(R.C)",
                                   "Process L(R.C)"};
    const int classes[10] = {process,   process,   deviation, deviation, deviation,
                             deviation, deviation, deviation, process,   process};
    QTest::newRow("0") << 0 << "0. Alarm OFF" << int(AlarmClass::Off);
    for (int code = 1; code <= 20; ++code)
        QTest::newRow(qPrintable(QString::number(code)))
            << code << QString(names[(code - 1) % 10]) << classes[(code - 1) % 10];
    QTest::newRow("21") << 21 << "21. Heater Break Alarm (HBA1)" << int(AlarmClass::HeaterBreak);
    // Codes above 21 and below 0 have an empty name and the Unknown class.
    QTest::newRow("22") << 22 << "" << int(AlarmClass::Unknown);
    QTest::newRow("-1") << -1 << "" << int(AlarmClass::Unknown);
}

void TestAlarmForms::alarmTypeTable() {
    QFETCH(int, code);
    QFETCH(QString, name);
    QFETCH(int, alarmClass);
    QCOMPARE(AlarmTypeName(code), name);
    QCOMPARE(int(AlarmClassOf(code)), alarmClass);
    // Only codes 11 to 20, the second run of the ten names, have the wait function.
    QCOMPARE(HasWaitFunction(code), code >= 11 && code <= 20);
}

// Picker cells count along rows of five: code = col + 5 * (row - 1) for columns 1 to 5 and rows 1
// to 4, so (2, 4) gives 17; any cell outside that grid gives -1.
void TestAlarmForms::pickerCells() {
    QCOMPARE(AlarmCodeAtCell(1, 1), 1);
    QCOMPARE(AlarmCodeAtCell(5, 1), 5);
    QCOMPARE(AlarmCodeAtCell(1, 2), 6);
    QCOMPARE(AlarmCodeAtCell(2, 4), 17);
    QCOMPARE(AlarmCodeAtCell(5, 4), 20);
    for (const auto& [col, row] : {std::pair{0, 1}, {6, 1}, {1, 0}, {1, 5}, {-1, -1}})
        QCOMPARE(AlarmCodeAtCell(col, row), -1);
}

// (alarm, stored types, picked code) -> the write, or nothing when the type is stored already.
void TestAlarmForms::picks_data() {
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<int>("alarmNo");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("posted");
    QTest::addColumn<QString>("caption");
    // Alarm 1's type (register 410) is stored as 0 and alarm 2's (411) as 5.
    const QStringList types{"410=0", "411=5"};
    QTest::newRow("A2TY 5 picked again") << types << 2 << 5 << ""
                                         << "Alarm Code Setting (A2TY)";
    // A changed pick posts one register: "200 1 411 17" is code 200 to meter 1, writing 17 to 411.
    QTest::newRow("A2TY 17 picked") << types << 2 << 17 << "200 1 411 17"
                                    << "Alarm Code Setting (A2TY)";
    QTest::newRow("A1TY off again") << types << 1 << 0 << ""
                                    << "Alarm Code Setting (A1TY)";
    QTest::newRow("A1TY 21 picked") << types << 1 << 21 << "200 1 410 21"
                                    << "Alarm Code Setting (A1TY)";
    // With nothing stored there is no type to match, so even off (0) is written.
    QTest::newRow("empty store: any pick writes") << QStringList{} << 1 << 0 << "200 1 410 0"
                                                  << "Alarm Code Setting (A1TY)";
}

void TestAlarmForms::picks() {
    QFETCH(QStringList, store);
    QFETCH(int, alarmNo);
    QFETCH(int, code);
    QFETCH(QString, posted);
    QFETCH(QString, caption);
    StoreFixture f;
    f.setStore(store);
    const AlarmCodePicker picker(f.store(), f.state, alarmNo);
    QCOMPARE(picker.caption(), caption);
    const std::optional<PostedRequest> write = picker.pick(code);
    // An absent write compares as the empty text the "again" rows expect.
    QCOMPARE(write ? OutcomeText(FormOutcome::post(*write)) : QString(), posted);
}

// ---- frmKQ_P_ALM -----------------------------------------------------------------------------------

// Each end of a field's range stands; one display step past it is undone.
void TestAlarmForms::alarmLimits_data() {
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("high");
    QTest::addColumn<QString>("step");
    // K1 at unit 0: the dead band runs from 0 to SL's span, 1370 - (-200) = 1570, in steps of 1.
    QTest::newRow("dead band K1 C") << kK1 << int(AlA1Db) << "0"
                                    << "1570"
                                    << "1";
    QTest::newRow("dead band K1 F") << With(kK1, {"611=1"}) << int(AlA2Db) << "0"
                                    << "2800"
                                    << "1";
    // Only UNIT 0 is Celsius here; the ramp limits take every UNIT but 1 as Celsius.
    QTest::newRow("dead band K1 unit 2 as F") << With(kK1, {"611=2"}) << int(AlA1Db) << "0"
                                              << "2800"
                                              << "1";
    QTest::newRow("dead band U F") << With(kK1, {"610=11", "611=1"}) << int(AlA1Db) << "0"
                                   << "1050"
                                   << "1";
    // K2 carries one decimal, so register 9999 shows as 999.9 and a display step is 0.1.
    QTest::newRow("dead band K2 C d1") << kK2 << int(AlA1Db) << "0"
                                       << "999.9"
                                       << "0.1";
    QTest::newRow("dead band Pt100 F") << With(kK1, {"610=21", "611=1"}) << int(AlA1Db) << "0"
                                       << "1480"
                                       << "1";
    QTest::newRow("dead band analog 33") << With(kK1, {"610=33"}) << int(AlA1Db) << "0"
                                         << "100"
                                         << "1";
    QTest::newRow("dead band unlisted 22") << With(kK1, {"610=22"}) << int(AlA2Db) << "0"
                                           << "100"
                                           << "1";
    // 100 at three decimals would be register 100000: cut to four digits.
    QTest::newRow("dead band cut to four digits") << With(kK1, {"610=30", "614=3"}) << int(AlA1Db) << "0"
                                                  << "9.999"
                                                  << "0.001";
    // A process alarm reaches one span below SL's bottom, -200 - 1570 = -1770, and up to SL's top,
    // 1370.
    QTest::newRow("process alarm: a span below, up to the top") << kK1 << int(AlAl1) << "-1770"
                                                                << "1370"
                                                                << "1";
    // A deviation alarm runs one span, 1570, either side of zero.
    QTest::newRow("deviation alarm: one span either way") << kK1 << int(AlAl2) << "-1570"
                                                          << "1570"
                                                          << "1";
    // K2's span is 9999 - (-1999) = 11998, shown as 1199.8; both ends are held to registers -1999
    // and 9999, shown as -199.9 and 999.9.
    QTest::newRow("process with wait: clipped to four digits") << kK2 << int(AlAl1) << "-199.9"
                                                               << "999.9"
                                                               << "0.1";
    QTest::newRow("deviation with wait, span 1199.8 clipped") << kK2 << int(AlAl2) << "-199.9"
                                                              << "999.9"
                                                              << "0.1";
    // Above 30 the range is FR's (map 0.0 to 100.0 for type 33), not SL's.
    QTest::newRow("type 33 takes FR")
        << QStringList{"610=33", "614=1", "612=1000", "613=0", "615=50", "616=0", "410=3"} << int(AlAl1)
        << "-100.0"
        << "100.0"
        << "0.1";
    // With 614=1, SL 0 to 500 shows as 0.0 to 50.0, so the process range runs 50.0 below that and
    // up to 50.0.
    QTest::newRow("type 30 takes SL")
        << QStringList{"610=30", "614=1", "612=5000", "613=0", "615=500", "616=0", "410=3"} << int(AlAl1)
        << "-50.0"
        << "50.0"
        << "0.1";
    // A type code missing from the table leaves 0 as the only value taken.
    QTest::newRow("type outside the table: 0 only") << With(kK1, {"410=25"}) << int(AlAl1) << "0"
                                                    << "0"
                                                    << "1";
}

void TestAlarmForms::alarmLimits() {
    QFETCH(QStringList, store);
    QFETCH(int, field);
    QFETCH(QString, low);
    QFETCH(QString, high);
    QFETCH(QString, step);
    AlarmFixture f(store);
    const double lowValue = low.toDouble(), highValue = high.toDouble(), stepValue = step.toDouble();
    // The step-past texts have three decimals, so 999.9 + 0.1 is tried as "1000.000"; a refused
    // edit must leave the end just accepted shown unchanged.
    QVERIFY(f.form->edit(field, low));
    QVERIFY(!f.form->edit(field, QString::number(lowValue - stepValue, 'f', 3)));
    QCOMPARE(f.form->text(field), low);
    QVERIFY(f.form->edit(field, high));
    QVERIFY(!f.form->edit(field, QString::number(highValue + stepValue, 'f', 3)));
    QCOMPARE(f.form->text(field), high);
}

// Types 0 and 21 disable their alarm's fields; OK still writes the values shown.
void TestAlarmForms::switchedOffAlarms_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("posted");
    // PC-LINK posts code 200 with the four stored registers; MODBUS posts code 101 over 413 to 417
    // in one run, writing 0 to 415, which the store does not hold.
    QTest::newRow("PC-LINK") << kProtocolPcLinkSum << "200 1 413,414,416,417 10,20,1000,-50";
    QTest::newRow("MODBUS") << kProtocolModbusRtu << "101 1 413,414,415,416,417 10,20,0,1000,-50";
}

void TestAlarmForms::switchedOffAlarms() {
    QFETCH(QString, protocol);
    QFETCH(QString, posted);
    // Alarm 1 off (0) and alarm 2 of type 21 leave every field disabled, yet accept() still posts
    // the kK1 values as read.
    AlarmFixture f(With(kK1, {"410=0", "411=21"}), protocol);
    QCOMPARE(f.form->typeLabel(1), QString("0"));
    QCOMPARE(f.form->typeLabel(2), QString("21"));
    for (int field = AlA1Db; field < AlFieldCount; ++field) {
        QVERIFY(!f.form->isEnabled(field));
        QVERIFY(!f.form->edit(field, "0"));
    }
    QCOMPARE(OutcomeText(f.form->accept()), posted);

    // With kK1's own types, 1 and 3, every field is enabled.
    AlarmFixture on(kK1, protocol);
    for (int field = AlA1Db; field < AlFieldCount; ++field)
        QVERIFY(on.form->isEnabled(field));
}

void TestAlarmForms::alarmOk_data() {
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("posted");
    // Fields 0 to 3 post to registers 413, 414, 416 and 417; field 1, not edited, keeps its stored
    // 20.
    QTest::newRow("PC-LINK STD d0") << kK1 << QStringList{"0=1570", "2=-1770", "3=1570"} << kProtocolPcLinkStd
                                    << "200 1 413,414,416,417 1570,20,-1770,1570";
    // At one decimal the texts scale to 2.5, 7.5 and -0.5 and round half to even, giving 2, 8 and
    // 0.
    QTest::newRow("MODBUS ASCII d1, halves to even")
        << kK2 << QStringList{"0=0.25", "1=0.75", "2=-0.05"} << kProtocolModbusAscii
        << "101 1 413,414,415,416,417 2,8,0,0,9999";
    // An emptied box posts 0 for its register, here field 3's 417.
    QTest::newRow("MODBUS RTU emptied box")
        << kK2 << QStringList{"3="} << kProtocolModbusRtu << "101 1 413,414,415,416,417 5,15,0,-25,0";
}

void TestAlarmForms::alarmOk() {
    QFETCH(QStringList, store);
    QFETCH(QStringList, edits);
    QFETCH(QString, protocol);
    QFETCH(QString, posted);
    AlarmFixture f(store, protocol);
    f.edit(edits);
    QCOMPARE(OutcomeText(f.form->accept()), posted);
}

// With no edits, accept() must write back exactly the values loaded, so showing and reading a
// field loses nothing: at three decimals 9999 shows as 9.999 and returns as 9999.
void TestAlarmForms::alarmRoundTrip_data() {
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<QString>("posted");
    QTest::newRow("d0") << kK1 << "200 1 413,414,416,417 10,20,1000,-50";
    QTest::newRow("d1") << kK2 << "200 1 413,414,416,417 5,15,-25,9999";
    QTest::newRow("d3 analog") << QStringList{"610=30", "614=3",    "615=9999", "616=-1999", "410=2",
                                              "411=4",  "413=9999", "414=0",    "416=-1999", "417=1"}
                               << "200 1 413,414,416,417 9999,0,-1999,1";
}

void TestAlarmForms::alarmRoundTrip() {
    QFETCH(QStringList, store);
    QFETCH(QString, posted);
    AlarmFixture f(store);
    QCOMPARE(OutcomeText(f.form->accept()), posted);
}

void TestAlarmForms::alarmRefusals_data() {
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("refusal");
    // Stored values out of range are refused at accept(), which names the field index and its
    // label: field 2 is AL-1, whose process range ends at 1370.
    QTest::newRow("set value read above the process range")
        << With(kK1, {"416=1371"}) << kProtocolModbusRtu << "refused 2 AL-1 must lie between -1770 and 1370.";
    QTest::newRow("dead band read above the K1 span")
        << With(kK1, {"414=1571"}) << kProtocolPcLinkSum << "refused 1 A2DB must lie between 0 and 1570.";
    // A protocol the form does not know is refused with field -1, which ties the refusal to no
    // field.
    QTest::newRow("unknown protocol") << kK1 << "RS-485"
                                      << "refused -1 Unknown protocol \"RS-485\". Choose one under Setting > "
                                         "Port Setting.";
}

void TestAlarmForms::alarmRefusals() {
    QFETCH(QStringList, store);
    QFETCH(QString, protocol);
    QFETCH(QString, refusal);
    AlarmFixture f(store, protocol);
    QCOMPARE(OutcomeText(f.form->accept()), refusal);
}

// ---- frmKQ_P_HBA -----------------------------------------------------------------------------------

void TestAlarmForms::heaterBreakEdits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // The heater break fields take 0 to 50, fractions included, and an empty box reads as 0.
    QTest::newRow("top") << "50" << true;
    QTest::newRow("above") << "50.1" << false;
    QTest::newRow("bottom") << "0" << true;
    QTest::newRow("below") << "-1" << false;
    QTest::newRow("empty reads 0") << "" << true;
    QTest::newRow("fraction") << "12.5" << true;
}

void TestAlarmForms::heaterBreakEdits() {
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    // Every field gets the same text, and a refused text must leave that field's previous text
    // shown.
    HbaFixture f({"400=10", "401=2"});
    for (int field = HbaCurrent; field < HbaFieldCount; ++field) {
        const QString old = f.form->text(field);
        QCOMPARE(f.form->edit(field, text), accepted);
        QCOMPARE(f.form->text(field), accepted ? text : old);
    }
}

void TestAlarmForms::heaterBreakOk_data() {
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("posted");
    // The heater break post is code 104 to registers 400 and 401.
    QTest::newRow("round trip PC-LINK")
        << QStringList{"400=50", "401=0"} << QStringList{} << kProtocolPcLinkSum << "104 1 400,401 50,0";
    // 12.5 and 13.5 round half to even, to 12 and 14.
    QTest::newRow("halves to even MODBUS")
        << QStringList{"400=10", "401=2"} << QStringList{"0=12.5", "1=13.5"} << kProtocolModbusRtu
        << "104 1 400,401 12,14";
    QTest::newRow("emptied writes 0")
        << QStringList{"400=10", "401=2"} << QStringList{"1="} << kProtocolPcLinkStd << "104 1 400,401 10,0";
    // Unlike the alarm form, this form posts under a protocol name it does not know.
    QTest::newRow("any protocol name") << QStringList{"400=7", "401=1"} << QStringList{} << "RS-485"
                                       << "104 1 400,401 7,1";
    // A stored 51 is above the top of 50, so accept() refuses field 0.
    QTest::newRow("read above 50 is refused")
        << QStringList{"400=51", "401=1"} << QStringList{} << kProtocolPcLinkSum
        << "refused 0 HBA must lie between 0 and 50.";
}

void TestAlarmForms::heaterBreakOk() {
    QFETCH(QStringList, store);
    QFETCH(QStringList, edits);
    QFETCH(QString, protocol);
    QFETCH(QString, posted);
    HbaFixture f(store, protocol);
    f.edit(edits);
    QCOMPARE(OutcomeText(f.form->accept()), posted);
}

QTEST_MAIN(TestAlarmForms)
#include "tst_alarm_forms.moc"
