/*
 * Tests the input settings form and the input type picker over a StoreFixture whose registers are
 * given as "register=value" strings. Register 610 holds the input type, 611 the unit, 612 to 616
 * FR-H, FR-L, DP-P, SL-H and SL-L, and 617 to 619 FILT, BIAS and B.OUT. Each InputForm loads the
 * selected meter's registers as field texts. Edits are typed or picked, and picking the unit or
 * DP-P also runs the form's follow-up action. accept() then either posts a request code with
 * register writes or refuses, naming a field or "form".
 */
#include "monitor/core/forms/input_settings_form.h"
#include "monitor/core/forms/input_type_picker_form.h"
#include "store_fixture.h"
#include "tests/support/protocol_names.h"

#include <QtTest>

using namespace kq;

namespace {

// A posted request as "code|registers|values"; a refusal as "refused FIELD|message".
QString Outcome(const FormOutcome& out, const FormModel& form) {
    // A refusal with field -1 belongs to the whole form, not one field, and prints as "form".
    if (!out.request)
        return QString("refused %1|%2")
            .arg(out.refusedField < 0 ? QString("form") : form.fieldName(out.refusedField), out.message);
    QStringList regs, values;
    for (int r : out.request->writes.registers)
        regs << QString::number(r);
    for (qint64 v : out.request->writes.values)
        values << QString::number(v);
    // Registers and values are joined with commas in the same order, so the n-th value goes to the
    // n-th register.
    return QString("%1|%2|%3").arg(out.request->code).arg(regs.join(','), values.join(','));
}

// The input settings form of the selected meter over `store`.
struct InputForm {
    StoreFixture f;
    std::unique_ptr<InputSettingsForm> form;
    explicit InputForm(const QStringList& store, const QString& protocol = kProtocolPcLinkSum) {
        f.setStore(store);
        // The protocol is set before the form is built and loaded, since the posted request code
        // depends on it.
        f.state.commSettings.protocol = protocol;
        form = std::make_unique<InputSettingsForm>(f.store(), f.state);
        form->load();
    }
    // Finds a field by its display name, giving -1 for a name the form does not have.
    int field(const QString& name) const {
        for (int i = 0; i < InFieldCount; ++i) {
            if (form->fieldName(i) == name)
                return i;
        }
        return -1;
    }
    // "NAME=text" typed into a field (the edit must stand); "pick NAME=text" chosen from its list,
    // which runs what the dialog runs on that click.
    void edit(const QStringList& edits) {
        for (const QString& e : edits) {
            // The name is the text before the first '=', and the text is everything after it, so
            // "FILT=" types an empty text.
            QString name = e.section('=', 0, 0);
            const QString text = e.section('=', 1);
            const bool pick = name.startsWith("pick ");
            name.remove("pick ");
            QVERIFY2(form->edit(field(name), text), qPrintable(e));
            // Other picks, such as B.OUT, only set the text; only UNIT and DP-P run an extra step.
            if (pick && name == "UNIT")
                form->applyInputTypeDefaults();
            else if (pick && name == "DP-P")
                form->moveDecimalPoint();
        }
    }
    // Texts are joined with single spaces in the order asked for.
    QString texts(const QStringList& names) const {
        QStringList out;
        for (const QString& name : names)
            out << form->text(field(name));
        return out.join(' ');
    }
};

// Type 2 in ℃ with DP-P 0: FR-H 9999 and FR-L -1999 show as 999.9 and -199.9, FILT is 5, BIAS -15
// shows as -1.5, and B.OUT 1 shows as UP.
const QStringList kTypeK2{"610=2", "611=0", "612=9999", "613=-1999", "614=0", "617=5", "618=-15", "619=1"};
// Type 30 with DP-P 1: FR-H 5000 and FR-L 1000 show as 5.000 and 1.000, SL-H 1000 shows as 100.0,
// and BIAS -5 shows as -0.5.
const QStringList kType30{"610=30",   "611=0", "612=5000", "613=1000", "614=1",
                          "615=1000", "616=0", "617=3",    "618=-5"};

} // namespace

class TestInputForms : public QObject {
    Q_OBJECT
private slots:
    void unitDefaults_data();
    void unitDefaults();
    void loadAndEnables();
    void ok_data();
    void ok();
    void roundTrip_data();
    void roundTrip();
    void limits_data();
    void limits();
    void refusals_data();
    void refusals();
    void decimalPointMovesScaleAndBias();
    void picker_data();
    void picker();
};

// The range, scale and decimal point each input type proposes when a unit is chosen.
void TestInputForms::unitDefaults_data() {
    QTest::addColumn<int>("inp");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("texts"); // FR-H FR-L SL-H SL-L DP-P
    const struct {
        int inp;
        const char* c;
        const char* f;
    } rows[] = {
        {1, "1370 -200 1370 -200 0", "2500 -300 2500 -300 0"},
        {2, "999.9 -199.9 999.9 -199.9 1", "2300 0 2300 0 0"},
        {3, "999.9 -199.9 999.9 -199.9 1", "2300 -300 2300 -300 0"},
        {4, "999.9 -199.9 999.9 -199.9 1", "1800 -300 1800 -300 0"},
        {5, "400.0 -199.9 400.0 -199.9 1", "750 -300 750 -300 0"},
        {6, "1700 0 1700 0 0", "3100 32 3100 32 0"},
        {7, "1800 0 1800 0 0", "3300 32 3300 32 0"},
        {8, "1700 0 1700 0 0", "3100 32 3100 32 0"},
        {9, "900.0 -199.9 900.0 -199.9 1", "1300 -300 1300 -300 0"},
        {10, "1300 -200 1300 -200 0", "2400 -300 2400 -300 0"},
        {11, "400.0 -199.9 400.0 -199.9 1", "750 -300 750 -300 0"},
        {12, "2300 0 2300 0 0", "4200 32 4200 32 0"},
        {13, "1390 0 1390 0 0", "2500 32 2500 32 0"},
        {20, "500.0 -199.9 500.0 -199.9 1", "999.9 -199.9 999.9 -199.9 1"},
        {21, "640.0 -199.9 640.0 -199.9 1", "1180 -300 1180 -300 0"},
        {22, "640 -200 640 -200 0", "1180 -300 1180 -300 0"},
        {30, "5.000 1.000 100.0 0.0 1", "5.000 1.000 100.0 0.0 1"},
        {32, "20.00 -10.00 100.0 0.0 1", "20.00 -10.00 100.0 0.0 1"},
        {33, "100.0 0.0 100.0 0.0 1", "100.0 0.0 100.0 0.0 1"},
        // No type: nothing is proposed, the loaded texts stay.
        {14, "0 0 0 0 0", "0 0 0 0 0"},
    };
    for (const auto& row : rows) {
        QTest::addRow("%d C", row.inp) << row.inp << 0 << row.c;
        QTest::addRow("%d F", row.inp) << row.inp << 1 << row.f;
    }
}

void TestInputForms::unitDefaults() {
    QFETCH(int, inp);
    QFETCH(int, unit);
    QFETCH(QString, texts);
    // The store starts in the unit not being tested, with zeros elsewhere, so the choice below is
    // a change and the texts come only from the proposal.
    InputForm in({QString("610=%1").arg(inp), QString("611=%1").arg(1 - unit), "612=0", "613=0", "614=0",
                  "615=0", "616=0"});
    // The other unit first, so that the choice is a change.
    in.form->edit(InUnit, unit ? "℉" : "℃");
    in.form->applyInputTypeDefaults();
    QCOMPARE(in.texts({"FR-H", "FR-L", "SL-H", "SL-L", "DP-P"}), texts);
}

void TestInputForms::loadAndEnables() {
    InputForm k2(kTypeK2);
    QCOMPARE(k2.texts({"INP", "UNIT", "FR-H", "FR-L", "DP-P", "FILT", "BIAS", "B.OUT"}),
             QString("2 ℃ 999.9 -199.9 0 5 -1.5 UP"));
    QList<bool> enabled;
    for (int f = 0; f < InFieldCount; ++f)
        enabled << k2.form->isEnabled(f);
    // Expected flags are listed in field index order, from 0 to InFieldCount - 1. The type 2 and
    // type 30 lists differ in the first, second, fifth to seventh and last places.
    QCOMPARE(enabled, (QList<bool>{false, true, true, true, false, false, false, true, true, true}));

    InputForm analog(kType30);
    QCOMPARE(analog.texts({"FR-H", "FR-L", "DP-P", "SL-H", "SL-L", "BIAS"}),
             QString("5.000 1.000 1 100.0 0.0 -0.5"));
    enabled.clear();
    for (int f = 0; f < InFieldCount; ++f)
        enabled << analog.form->isEnabled(f);
    QCOMPARE(enabled, (QList<bool>{false, false, true, true, true, true, true, true, true, false}));
}

// Temperature types post 611..613 and 617..619 with code 200 under both PC-LINK protocols and 105
// under MODBUS. Types 30, 32 and 33 post 612..618 with code 200 under any of them.
void TestInputForms::ok_data() {
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("posted");
    const QStringList t32{"610=32", "612=200", "613=-100", "614=2", "615=1000", "616=0"};
    const QStringList t33{"610=33", "612=1000", "613=0", "614=1", "615=1000", "616=0"};
    const QStringList t22{"610=22", "611=0", "612=640", "613=-200"};

    // FILT 10 stays 10, BIAS -0.5 at one decimal becomes -5, and picking DOWN for B.OUT gives 2.
    QTest::newRow("temperature PC-LINK")
        << kTypeK2 << kProtocolPcLinkSum << QStringList{"FILT=10", "BIAS=-0.5", "pick B.OUT=DOWN"}
        << "200|611,612,613,617,618,619|0,9999,-1999,10,-5,2";
    QTest::newRow("temperature PC-LINK STD") << kTypeK2 << kProtocolPcLinkStd << QStringList()
                                             << "200|611,612,613,617,618,619|0,9999,-1999,5,-15,1";
    QTest::newRow("temperature MODBUS RTU") << kTypeK2 << kProtocolModbusRtu << QStringList{"FR-H=500.5"}
                                            << "105|611,612,613,617,618,619|0,5005,-1999,5,-15,1";
    QTest::newRow("temperature MODBUS ASCII") << kTypeK2 << kProtocolModbusAscii << QStringList{"FR-L=-0.1"}
                                              << "105|611,612,613,617,618,619|0,9999,-1,5,-15,1";
    // Picking ℉ for type 1 proposes 2500 and -300. Registers 617..619 are not in the store, so
    // they post 0.
    QTest::newRow("unit to F proposes the F range")
        << QStringList{"610=1", "611=0", "612=1370", "613=-200"} << kProtocolPcLinkSum
        << QStringList{"pick UNIT=℉"} << "200|611,612,613,617,618,619|1,2500,-300,0,0,0";
    // Under ℉, type 2 uses DP-P 0 with range 2300/0, so BIAS 2.5 rounds half to even to 2 and FILT
    // 3.5 becomes 4.
    QTest::newRow("type 2 F drops the decimal")
        << kTypeK2 << kProtocolPcLinkSum << QStringList{"pick UNIT=℉", "BIAS=2.5", "FILT=3.5"}
        << "200|611,612,613,617,618,619|1,2300,0,4,2,1";
    // Picking DP-P 2 moves only the point, so SL-H, SL-L and BIAS post the same integers, 1000, 0
    // and -5, while 614 becomes 2.
    QTest::newRow("type 30 DP-P 2 moves the point")
        << kType30 << kProtocolPcLinkSum << QStringList{"pick DP-P=2"}
        << "200|612,613,614,615,616,617,618|5000,1000,2,1000,0,3,-5";
    // FR-H has three decimals here: 4.0005 gives 4000.5, which rounds half to even to 4000.
    QTest::newRow("type 30 under MODBUS is the list")
        << kType30 << kProtocolModbusRtu << QStringList{"FR-H=4.0005", "FILT=10"}
        << "200|612,613,614,615,616,617,618|4000,1000,1,1000,0,10,-5";
    // Type 32 holds FR-H and FR-L in tenths: 19.99 → 199.9 → 200, and -9.95 → -99.5 → -100.
    QTest::newRow("type 32 keeps the first decimal")
        << t32 << kProtocolPcLinkSum << QStringList{"FR-H=19.99", "FR-L=-9.95"}
        << "200|612,613,614,615,616,617,618|200,-100,2,1000,0,0,0";
    // FR-H 50.05 → 500.5 → 500. BIAS -100 at DP-P 1 posts -1000.
    QTest::newRow("type 33 in tenths") << t33 << kProtocolModbusRtu << QStringList{"FR-H=50.05", "BIAS=-100"}
                                       << "200|612,613,614,615,616,617,618|500,0,1,1000,0,0,-1000";
    // Type 22 holds whole degrees and is a temperature type, so MODBUS gives code 105.
    QTest::newRow("type 22 whole degrees")
        << t22 << kProtocolModbusRtu << QStringList{"FR-H=600", "FR-L=-199", "BIAS=-840"}
        << "105|611,612,613,617,618,619|0,600,-199,0,-840,0";
    // An emptied FILT is posted as 0, not refused.
    QTest::newRow("emptied FILT is 0") << kTypeK2 << kProtocolPcLinkSum << QStringList{"FILT="}
                                       << "200|611,612,613,617,618,619|0,9999,-1999,0,-15,1";
}

void TestInputForms::ok() {
    QFETCH(QStringList, store);
    QFETCH(QString, protocol);
    QFETCH(QStringList, edits);
    QFETCH(QString, posted);
    InputForm in(store, protocol);
    in.edit(edits);
    const FormOutcome out = in.form->accept();
    QCOMPARE(Outcome(out, *in.form), posted);
    // The request goes to meter 1, the fixture's selected meter, and its count matches the number
    // of registers listed.
    QCOMPARE(out.request->meter, 1);
    QCOMPARE(out.request->writes.count, out.request->writes.registers.size());
}

// OK without an edit writes back the store's integers.
void TestInputForms::roundTrip_data() {
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<QString>("posted");
    QTest::newRow("K2 C") << kTypeK2 << "200|611,612,613,617,618,619|0,9999,-1999,5,-15,1";
    QTest::newRow("K1 F") << QStringList{"610=1",   "611=1",    "612=2500", "613=-300",
                                         "617=120", "618=2800", "619=2"}
                          << "200|611,612,613,617,618,619|1,2500,-300,120,2800,2";
    QTest::newRow("KSPt100 F") << QStringList{"610=20", "611=1", "612=9999", "613=-1999", "618=-1999"}
                               << "200|611,612,613,617,618,619|1,9999,-1999,0,-1999,0";
    QTest::newRow("Pt100 22") << QStringList{"610=22", "611=1", "612=1180", "613=-300", "618=1480"}
                              << "200|611,612,613,617,618,619|1,1180,-300,0,1480,0";
    QTest::newRow("30 DP-P 3") << QStringList{"610=30",   "612=5000",  "613=1000", "614=3",
                                              "615=9999", "616=-1999", "617=7",    "618=-1999"}
                               << "200|612,613,614,615,616,617,618|5000,1000,3,9999,-1999,7,-1999";
    QTest::newRow("32 DP-P 0") << QStringList{"610=32",   "612=200",   "613=-100", "614=0",
                                              "615=9999", "616=-1999", "618=100"}
                               << "200|612,613,614,615,616,617,618|200,-100,0,9999,-1999,0,100";
    QTest::newRow("33 DP-P 2") << QStringList{"610=33",   "612=1000", "613=0",   "614=2",
                                              "615=5000", "616=-50",  "618=9999"}
                               << "200|612,613,614,615,616,617,618|1000,0,2,5000,-50,0,9999";
}

void TestInputForms::roundTrip() {
    QFETCH(QStringList, store);
    QFETCH(QString, posted);
    InputForm in(store);
    QCOMPARE(Outcome(in.form->accept(), *in.form), posted);
}

// Each limit stands at its end and refuses one step past it.
void TestInputForms::limits_data() {
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // Type 6 in ℃ with FR-H 1700 and FR-L 0. FR-L must stay below FR-H and FR-H above FR-L, so
    // meeting the other limit is refused.
    const QStringList r{"610=6", "611=0", "612=1700", "613=0"};
    const auto add = [](const char* name, const QStringList& store, const char* field, const char* text,
                        bool accepted) { QTest::newRow(name) << store << field << text << accepted; };
    add("R FR-L below FR-H", r, "FR-L", "1699", true);
    add("R FR-L at FR-H", r, "FR-L", "1700", false);
    add("R FR-L range low", r, "FR-L", "0", true);
    add("R FR-L below range", r, "FR-L", "-1", false);
    add("R FR-H above FR-L", r, "FR-H", "1", true);
    add("R FR-H at FR-L", r, "FR-H", "0", false);
    add("K2 FR-H top", kTypeK2, "FR-H", "999.9", true);
    add("K2 FR-H above", kTypeK2, "FR-H", "1000", false);
    add("K2 BIAS bottom", kTypeK2, "BIAS", "-199.9", true);
    add("K2 BIAS below", kTypeK2, "BIAS", "-200", false);
    add("FILT 120", kTypeK2, "FILT", "120", true);
    add("FILT 121", kTypeK2, "FILT", "121", false);
    add("FILT 0", kTypeK2, "FILT", "0", true);
    add("FILT -1", kTypeK2, "FILT", "-1", false);
    // SL-H is not enabled for type 2, so any edit to it is refused.
    add("K2 SL-H disabled", kTypeK2, "SL-H", "1", false);
    add("30 SL-H top", kType30, "SL-H", "999.9", true);
    add("30 SL-H above", kType30, "SL-H", "1000", false);
    add("30 SL-L bottom", kType30, "SL-L", "-199.9", true);
    add("30 SL-L below", kType30, "SL-L", "-200", false);
    add("30 SL-L at SL-H", kType30, "SL-L", "100.0", false);
    // FR-H of type 30 has three decimals, so 1.001 is one step and 5.001 is past the top of 5.000.
    add("30 FR-H step 0.001", kType30, "FR-H", "1.001", true);
    add("30 FR-H range top", kType30, "FR-H", "5.001", false);
    // No register holds more than four digits: the bias of +-100 is cut by the decimal point.
    const QStringList dp3{"610=30", "612=5000", "613=1000", "614=3", "615=1000", "616=0"};
    const QStringList dp2{"610=30", "612=5000", "613=1000", "614=2", "615=1000", "616=0"};
    add("DP-P 3 BIAS 100", dp3, "BIAS", "100", false);
    add("DP-P 3 BIAS top", dp3, "BIAS", "9.999", true);
    add("DP-P 3 BIAS above", dp3, "BIAS", "10", false);
    add("DP-P 3 BIAS bottom", dp3, "BIAS", "-1.999", true);
    add("DP-P 3 BIAS below", dp3, "BIAS", "-2", false);
    add("DP-P 2 BIAS top", dp2, "BIAS", "99.99", true);
    add("DP-P 2 BIAS above", dp2, "BIAS", "100", false);
    add("DP-P 1 BIAS 100", kType30, "BIAS", "100", true);
    add("DP-P 1 BIAS -100", kType30, "BIAS", "-100", true);
    add("DP-P 1 BIAS above", kType30, "BIAS", "100.1", false);
    // Type 32 holds FR-H and FR-L in tenths: the step is 0.1 and they never meet on the register.
    const QStringList t32{"610=32", "612=50", "613=-100", "614=1"};
    const QStringList t32low{"610=32", "612=200", "613=49", "614=1"};
    add("32 FR-L 4.99 under 5.00", t32, "FR-L", "4.99", false);
    add("32 FR-L 4.95 under 5.00", t32, "FR-L", "4.95", false);
    add("32 FR-L one step under", t32, "FR-L", "4.9", true);
    add("32 FR-H 4.95 over 4.90", t32low, "FR-H", "4.95", false);
    add("32 FR-H one step over", t32low, "FR-H", "5.0", true);
    // 20.00 is the top of the type 32 range, and 20.01 is refused.
    add("32 FR-H range top", t32low, "FR-H", "20.00", true);
    add("32 FR-H above range", t32low, "FR-H", "20.01", false);
    // Type 22: the picker's ranges, in whole degrees.
    const QStringList t22c{"610=22", "611=0", "612=640", "613=-200"};
    const QStringList t22f{"610=22", "611=1", "612=1180", "613=-300"};
    add("22 C FR-H top", t22c, "FR-H", "640", true);
    add("22 C FR-H above", t22c, "FR-H", "641", false);
    add("22 C FR-L bottom", t22c, "FR-L", "-200", true);
    add("22 C FR-L below", t22c, "FR-L", "-201", false);
    add("22 F FR-H top", t22f, "FR-H", "1180", true);
    add("22 F FR-H above", t22f, "FR-H", "1181", false);
    add("22 F FR-L below", t22f, "FR-L", "-301", false);
    // In ℃, type 22 takes a BIAS of up to 840, and 841 is refused.
    add("22 C BIAS top", t22c, "BIAS", "840", true);
    add("22 C BIAS above", t22c, "BIAS", "841", false);
    // A number that is no input type takes nothing but 0.
    const QStringList none{"610=14", "612=0", "613=0"};
    add("no type FR-H 0", none, "FR-H", "0", true);
    add("no type FR-H 1", none, "FR-H", "1", false);
    add("no type BIAS 1", none, "BIAS", "1", false);
}

void TestInputForms::limits() {
    QFETCH(QStringList, store);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    InputForm in(store);
    // Read before the edit, so a refused edit can be compared against it.
    const QString old = in.texts({field});
    QCOMPARE(in.form->edit(in.field(field), text), accepted);
    QCOMPARE(in.texts({field}), accepted ? text : old);
}

// OK refuses, naming the field, and posts nothing.
void TestInputForms::refusals_data() {
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("refusal");
    // Type 5 in ℉ with FR-H 750 and FR-L -300.
    const QStringList t5{"610=5", "611=1", "612=750", "613=-300"};
    QTest::newRow("DP-P typed outside the list") << kType30 << kProtocolPcLinkSum << QStringList{"DP-P=5"}
                                                 << "refused DP-P|DP-P: choose one of 0, 1, 2, 3.";
    QTest::newRow("UNIT typed outside the list")
        << kTypeK2 << kProtocolPcLinkSum << QStringList{"UNIT=C"} << "refused UNIT|UNIT: choose one of ℃, ℉.";
    QTest::newRow("B.OUT typed in lower case") << kTypeK2 << kProtocolModbusRtu << QStringList{"B.OUT=down"}
                                               << "refused B.OUT|B.OUT: choose one of OFF, UP, DOWN.";
    // A change of decimal point typed (not chosen) leaves the scale as it was written.
    QTest::newRow("SL-H left outside by a typed DP-P")
        << kType30 << kProtocolPcLinkSum << QStringList{"SL-H=999.9", "DP-P=2"}
        << "refused SL-H|SL-H must lie between 0.01 and 99.99.";
    // BIAS 1000 is accepted under ℉. Picking ℃ then proposes one decimal, whose BIAS limits are
    // -199.9..999.9, so OK refuses the kept 1000.
    QTest::newRow("BIAS left outside by a unit change")
        << t5 << kProtocolPcLinkSum << QStringList{"BIAS=1000", "pick UNIT=℃"}
        << "refused BIAS|BIAS must lie between -199.9 and 999.9.";
    // Checked at OK even without an edit. The lower limit shown is 1, one step above the loaded
    // FR-L of 0, since FR-H must exceed FR-L.
    QTest::newRow("loaded FR-H outside the range")
        << QStringList{"610=1", "611=0", "612=9999", "613=0"} << kProtocolPcLinkSum << QStringList()
        << "refused FR-H|FR-H must lie between 1 and 1370.";
    // The protocol belongs to no field, so the refusal names the form.
    QTest::newRow("unknown protocol")
        << kTypeK2 << "X" << QStringList()
        << "refused form|Unknown protocol \"X\". Choose one under Setting > Port Setting.";
}

void TestInputForms::refusals() {
    QFETCH(QStringList, store);
    QFETCH(QString, protocol);
    QFETCH(QStringList, edits);
    QFETCH(QString, refusal);
    InputForm in(store, protocol);
    in.edit(edits);
    QCOMPARE(Outcome(in.form->accept(), *in.form), refusal);
}

// A decimal point chosen from the list moves the point of SL-H, SL-L and BIAS; the digits stay.
void TestInputForms::decimalPointMovesScaleAndBias() {
    // BIAS 10.0 at DP-P 1 holds 100 as digits. Each pick keeps the digits 1000, 0 and 100 of SL-H,
    // SL-L and BIAS, and only moves their point.
    InputForm in(kType30);
    in.edit({"BIAS=10.0", "pick DP-P=2"});
    QCOMPARE(in.texts({"SL-H", "SL-L", "BIAS"}), QString("10.00 0.00 1.00"));
    in.edit({"pick DP-P=3"});
    QCOMPARE(in.texts({"SL-H", "SL-L", "BIAS"}), QString("1.000 0.000 0.100"));
    in.edit({"pick DP-P=0"});
    QCOMPARE(in.texts({"SL-H", "SL-L", "BIAS"}), QString("1000 0 100"));
    // After DP-P 0, SL-H, SL-L and BIAS post the same integers as at the start, 1000, 0 and 100;
    // only 614 changes.
    QCOMPARE(Outcome(in.form->accept(), *in.form),
             QString("200|612,613,614,615,616,617,618|5000,1000,0,1000,0,3,100"));
}

// Table rows 1..19 stand for the 19 types in the refusal list, so row 1 → 1, row 16 → 22 and row
// 19 → 33. Row 0 and row 20 leave the stored type. A row of -1 means no row is picked, and a null
// "typed" means nothing is typed.
void TestInputForms::picker_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("unchanged") << "21" << -1 << QString() << "200|610|21";
    QTest::newRow("row of type 22") << "2" << 16 << QString() << "200|610|22";
    QTest::newRow("first row") << "2" << 1 << QString() << "200|610|1";
    QTest::newRow("last row") << "2" << 19 << QString() << "200|610|33";
    QTest::newRow("header row") << "2" << 0 << QString() << "200|610|2";
    QTest::newRow("past the table") << "2" << 20 << QString() << "200|610|2";
    QTest::newRow("typed 30") << "2" << -1 << "30"
                              << "200|610|30";
    const QString choose =
        "refused INP|INP: choose one of 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 20, 21, "
        "22, 30, 32, 33.";
    // A typed or stored type must exactly match a list entry, so 14, an empty text and "21.0" are
    // all refused at OK.
    QTest::newRow("typed 14") << "2" << -1 << "14" << choose;
    QTest::newRow("typed empty") << "2" << -1 << "" << choose;
    QTest::newRow("typed 21.0") << "2" << -1 << "21.0" << choose;
    QTest::newRow("stored no type") << "14" << -1 << QString() << choose;
}

void TestInputForms::picker() {
    QFETCH(QString, stored);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, outcome);
    StoreFixture f;
    f.setStore({"610=" + stored});
    InputTypePickerForm form(f.store(), f.state);
    form.load();
    // The picker shows the stored type as it is, even one it will refuse at OK.
    QCOMPARE(form.text(0), stored);
    if (row >= 0)
        form.pickRow(row);
    if (!typed.isNull())
        QVERIFY(form.edit(0, typed));
    const FormOutcome out = form.accept();
    QCOMPARE(Outcome(out, form), outcome);
    if (out.request) {
        QCOMPARE(out.request->meter, 1);
        // The picker posts only register 610, so its write count is 1.
        QCOMPARE(out.request->writes.count, 1);
    }
}

QTEST_MAIN(TestInputForms)
#include "tst_input_forms.moc"
