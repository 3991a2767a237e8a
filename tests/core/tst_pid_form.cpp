/*
 * Tests PidForm, which shows a meter's PID parameters as 27 text fields, against stores given as
 * "register=value" cells. Each case fills a StoreFixture and builds and loads a form through
 * Loaded. It then replays typed edits and AUTO clicks through Apply. Finally it checks the texts,
 * the closed fields reported by Disabled, single edit results, or the request or refusal that
 * accept() returns. Fields are reached only by name, so FieldByName links every table row to a
 * field index.
 */
#include "monitor/core/forms/pid_form.h"
#include "monitor/link/request_codes.h"
#include "store_fixture.h"

#include <QtTest>

using namespace kq;

namespace {

using Values = QList<qlonglong>;

// One decimal (INP 2), input range -199.9 to 999.9, heating and cooling output (OUT 4), ZONE on.
// Group 1 has I = 0 (MR open), group 2 I = 6000, group 3 I = 1; ARW 0 (AUTO).
const QStringList kPid{"610=2",     "611=0",    "612=9999", "613=-1999", "600=4",    "102=1",    "104=0",
                       "310=125",   "311=0",    "312=60",   "313=-50",   "314=1000", "315=120",  "316=30",
                       "317=-1000", "318=500",  "320=9999", "321=6000",  "322=0",    "323=1050", "324=0",
                       "325=6000",  "326=6000", "327=500",  "328=5000",  "330=1",    "331=1",    "332=1",
                       "333=0",     "334=1",    "335=1",    "336=1",     "337=1"};
// The raw values of kPid in write order: ARW (104), then 310 to 318, 320 to 328 and 330 to 337;
// the ok rows start from this list.
const Values kPidValues{0, 125,  0,    60,  -50,  1000, 120, 30, -1000, 500, 9999, 6000, 0, 1050,
                        0, 6000, 6000, 500, 5000, 1,    1,   1,  0,     1,   1,    1,    1};

// The store with some registers replaced.
QStringList With(QStringList store, const QStringList& cells) {
    return store << cells; // later cells win when the store is filled
}

// Linear search over the field indices; an unknown name gives -1, which Apply turns into a test
// failure.
int FieldByName(const QString& name) {
    for (int field = 0; field < kPidFieldCount; ++field) {
        if (PidFieldName(field) == name)
            return field;
    }
    return -1;
}

// "name=text" edits as the user types them; "AUTO=0" / "AUTO=1" clicks the AUTO box.
void Apply(PidForm& form, const QStringList& edits) {
    for (const QString& e : edits) {
        const QString name = e.section(u'=', 0, 0), text = e.section(u'=', 1);
        if (name == "AUTO") {
            form.setAuto(text == "1");
            continue;
        }
        const int field = FieldByName(name);
        // QVERIFY2 returns from Apply when it fails, so the edits after a refused one are skipped;
        // the failure message names the field or the whole edit.
        QVERIFY2(field >= 0, qPrintable(name));
        QVERIFY2(form.edit(field, text), qPrintable(e));
    }
}

// Closed field names in field order, joined by single spaces; an empty string when every field is
// open, as the rows below expect.
QString Disabled(const PidForm& form) {
    QStringList names;
    for (int field = 0; field < kPidFieldCount; ++field) {
        if (!form.isEnabled(field))
            names << PidFieldName(field);
    }
    return names.join(' ');
}

// f is declared before form, so the fixture exists when the form is built from its store and
// state, and it is destroyed after the form.
struct Loaded {
    StoreFixture f;
    std::unique_ptr<PidForm> form;
    explicit Loaded(const QStringList& store) {
        f.setStore(store);
        form = std::make_unique<PidForm>(f.store(), f.state);
        form->load();
    }
};

// The cooling side of all three groups, which the rows below close when OUT is 1, 2 or 3.
const QString kHeatCool = "1.Pc 1.Ic 1.Dc 1.DB 2.Pc 2.Ic 2.Dc 2.DB 3.Pc 3.Ic 3.Dc 3.DB";

} // namespace

// Each slot with a _data twin runs once per row of that table.
class TestPidForm : public QObject {
    Q_OBJECT
private slots:
    void loadsTheStoreAsTheMapShowsIt();
    void enableRules_data();
    void enableRules();
    void editLimits_data();
    void editLimits();
    void ok_data();
    void ok();
    void okRefusals_data();
    void okRefusals();
    void refusesWhenTheSelectionChanged();
};

void TestPidForm::loadsTheStoreAsTheMapShowsIt() {
    Loaded l(kPid);
    // At INP 2 the one-decimal fields divide by ten (310=125 -> "12.5", 328=5000 -> "500.0"),
    // while I, D, Ic and Dc show the raw count (321=6000 -> "6000").
    const QStringList expected{"0.0",   "12.5",  "0",    "60", "-5.0",  "100.0", "120",  "30",   "-100.0",
                               "50.0",  "999.9", "6000", "0",  "105.0", "0.0",   "6000", "6000", "50.0",
                               "500.0", "0.1",   "1",    "1",  "0.0",   "0.1",   "1",    "1",    "0.1"};
    QCOMPARE(QStringList(l.form->texts().begin(), l.form->texts().end()), expected);
    QVERIFY(l.form->isAuto());
    QCOMPARE(PidFieldName(9), QString("1.RP"));
    QCOMPARE(PidFieldName(26), QString("3.DB"));
    // ARW comes first at 104; field 18 (2.RP) maps to 328 and field 19 jumps to 330, because group
    // 3 has no RP, as PidField's -1 shows.
    QCOMPARE(PidRegister(0), 104);
    QCOMPARE(PidRegister(18), 328);
    QCOMPARE(PidRegister(19), 330);
    QCOMPARE(PidRegister(26), 337);
    QCOMPARE(PidField(3, PidRp), -1);
}

// (OUT, ZONE, the groups' I, ARW, later edits) -> the fields that are closed.
void TestPidForm::enableRules_data() {
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("disabled");

    const QStringList iNonZero{"311=10", "321=10", "331=10"};
    const QStringList iZero{"311=0", "321=0", "331=0"};
    const QString allMr = "1.MR 2.MR 3.MR";
    const QString rp = "1.RP 2.RP";
    QTest::newRow("OUT 1, ZONE 0, I set, AUTO")
        << With(kPid, QStringList{"600=1", "102=0", "104=0"} + iNonZero) << QStringList()
        << "ARW 1.MR 1.Pc 1.Ic 1.Dc 1.DB 1.RP 2.MR 2.Pc 2.Ic 2.Dc 2.DB 2.RP 3.MR 3.Pc 3.Ic 3.Dc 3.DB";
    QTest::newRow("OUT 3, ZONE 1, I 0, ARW 100.0")
        << With(kPid, QStringList{"600=3", "102=1", "104=1000"} + iZero) << QStringList() << kHeatCool;
    QTest::newRow("OUT 4 opens the cooling side")
        << With(kPid, QStringList{"600=4", "102=0", "104=500"} + iZero) << QStringList() << rp;
    // OUT -1 leaves the cooling side open and ZONE 2 keeps RP open like ZONE 1; the default ARW 0
    // still closes ARW.
    QTest::newRow("OUT -1 lies outside 0 to 3")
        << With(kPid, QStringList{"600=-1", "102=2"} + iZero) << QStringList() << "ARW";
    QTest::newRow("negative ARW counts as AUTO")
        << With(kPid, QStringList{"104=-5"} + iZero) << QStringList() << "ARW";
    // MR follows I alone, whatever the output type: closed while I is set, open at I = 0.
    QTest::newRow("OUT 4, I set closes MR")
        << With(kPid, QStringList{"600=4", "104=500"} + iNonZero) << QStringList() << allMr;
    // Edits recompute MR at once: typing 30 into 1.I closes only 1.MR, while the other groups keep
    // I = 0.
    QTest::newRow("OUT 2, I typed 30 closes MR") << With(kPid, QStringList{"600=2", "104=500"} + iZero)
                                                 << QStringList{"1.I=30"} << "1.MR " + kHeatCool;
    QTest::newRow("OUT 2, I back to 0 opens MR")
        << With(kPid, QStringList{"600=2", "104=500"} + iZero) << QStringList{"1.I=30", "1.I=0"} << kHeatCool;
    QTest::newRow("OUT 4, I typed 30 closes MR")
        << With(kPid, QStringList{"600=4", "104=500"} + iZero) << QStringList{"2.I=30"} << "2.MR";
    QTest::newRow("OUT 5, I typed 0 opens MR")
        << With(kPid, QStringList{"600=5", "104=500"} + iNonZero) << QStringList{"3.I=0"} << "1.MR 2.MR";
    QTest::newRow("OUT 4, I emptied reads 0")
        << With(kPid, QStringList{"600=4", "104=500"} + iNonZero) << QStringList{"1.I="} << "2.MR 3.MR";
    // kPid holds ARW 0, so unchecking AUTO opens ARW and leaves no field closed.
    QTest::newRow("unchecking AUTO opens ARW") << With(kPid, iZero) << QStringList{"AUTO=0"} << "";
    QTest::newRow("checking AUTO closes ARW")
        << With(kPid, QStringList{"104=500"} + iZero) << QStringList{"AUTO=1"} << "ARW";
}

// Loads the row's store, replays its edits and compares the closed names with the expected string.
void TestPidForm::enableRules() {
    QFETCH(QStringList, store);
    QFETCH(QStringList, edits);
    QFETCH(QString, disabled);
    Loaded l(store);
    Apply(*l.form, edits);
    QCOMPARE(Disabled(*l.form), disabled);
}

// Both ends of every range stand, one step past is undone; the reference points keep their order.
void TestPidForm::editLimits_data() {
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<QStringList>("edits"); // made first, all accepted
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");

    // 104=1000 reads as 100.0, so AUTO is off and ARW can be edited.
    const QStringList arwOn = With(kPid, {"104=1000"});
    // Input range 0 to 1370 (INP 1, d = 0): 1.RP 100, 2.RP 500.
    const QStringList k1 = With(kPid, {"610=1", "612=1370", "613=0", "318=100", "328=500"});
    // A store range past the meter's four digits (INP 2, d = 1).
    const QStringList wide = With(kPid, {"612=32000", "613=-32000", "318=-1000", "328=5000"});
    // INP 30 with two decimals at 614 puts RP between SL-L -100 and SL-H 5000, shown as -1.00 and
    // 50.00.
    const QStringList analog = With(kPid, {"610=30", "614=2", "615=5000", "616=-100", "318=0", "328=100"});
    const QStringList none;

    // ARW takes 50 to 200 at one decimal; 49.9 and 200.1 are the steps just outside.
    QTest::newRow("ARW 49.9") << arwOn << none << "ARW"
                              << "49.9" << false;
    QTest::newRow("ARW 50") << arwOn << none << "ARW"
                            << "50" << true;
    QTest::newRow("ARW 200") << arwOn << none << "ARW"
                             << "200" << true;
    QTest::newRow("ARW 200.1") << arwOn << none << "ARW"
                               << "200.1" << false;
    // 0 is the AUTO value and cannot be typed; only checking the box sets it.
    QTest::newRow("ARW 0 only through AUTO") << arwOn << none << "ARW"
                                             << "0" << false;
    QTest::newRow("ARW closed by AUTO") << kPid << none << "ARW"
                                        << "100" << false;
    QTest::newRow("P 999.9") << kPid << none << "2.P"
                             << "999.9" << true;
    QTest::newRow("P 1000") << kPid << none << "2.P"
                            << "1000" << false;
    QTest::newRow("P 0") << kPid << none << "3.P"
                         << "0" << true;
    QTest::newRow("P -0.1") << kPid << none << "3.P"
                            << "-0.1" << false;
    QTest::newRow("I 6000") << kPid << none << "1.I"
                            << "6000" << true;
    QTest::newRow("I 6001") << kPid << none << "1.I"
                            << "6001" << false;
    QTest::newRow("D -1") << kPid << none << "1.D"
                          << "-1" << false;
    QTest::newRow("MR -5.0") << kPid << none << "1.MR"
                             << "-5.0" << true;
    QTest::newRow("MR -5.1") << kPid << none << "1.MR"
                             << "-5.1" << false;
    QTest::newRow("MR 105.0") << kPid << none << "1.MR"
                              << "105.0" << true;
    QTest::newRow("MR 105.1") << kPid << none << "1.MR"
                              << "105.1" << false;
    QTest::newRow("MR closed while I set") << kPid << none << "2.MR"
                                           << "1" << false;
    QTest::newRow("Pc 999.9") << kPid << none << "3.Pc"
                              << "999.9" << true;
    QTest::newRow("Ic 6001") << kPid << none << "3.Ic"
                             << "6001" << false;
    QTest::newRow("Dc 6000") << kPid << none << "3.Dc"
                             << "6000" << true;
    QTest::newRow("DB -100.0") << kPid << none << "1.DB"
                               << "-100.0" << true;
    QTest::newRow("DB -100.1") << kPid << none << "1.DB"
                               << "-100.1" << false;
    QTest::newRow("DB 50.0") << kPid << none << "1.DB"
                             << "50.0" << true;
    QTest::newRow("DB 50.1") << kPid << none << "1.DB"
                             << "50.1" << false;
    // 1.RP is held between FR-L (0) and 2.RP (500), and 2.RP between 1.RP and FR-H (1370); equal
    // reference points pass.
    QTest::newRow("1.RP above 2.RP") << k1 << none << "1.RP"
                                     << "600" << false;
    QTest::newRow("1.RP equal to 2.RP") << k1 << none << "1.RP"
                                        << "500" << true;
    QTest::newRow("1.RP at FR-L") << k1 << none << "1.RP"
                                  << "0" << true;
    QTest::newRow("1.RP below FR-L") << k1 << none << "1.RP"
                                     << "-1" << false;
    QTest::newRow("2.RP below 1.RP") << k1 << QStringList{"1.RP=500"} << "2.RP"
                                     << "400" << false;
    QTest::newRow("2.RP equal to 1.RP") << k1 << QStringList{"1.RP=500"} << "2.RP"
                                        << "500" << true;
    QTest::newRow("2.RP at FR-H") << k1 << none << "2.RP"
                                  << "1370" << true;
    QTest::newRow("2.RP above FR-H") << k1 << none << "2.RP"
                                     << "1371" << false;
    // Once 2.RP is typed as 300, 1.RP's upper limit follows the edited 300 rather than the stored
    // 500, so 301 is refused.
    QTest::newRow("2.RP lowered lets 1.RP follow") << k1 << QStringList{"2.RP=300"} << "1.RP"
                                                   << "301" << false;
    // FR-H 32000 and FR-L -32000 at one decimal would be 3200.0 and -3200.0, but RP is cut to
    // 999.9 and -199.9, the meter's four digits.
    QTest::newRow("RP cut at 999.9") << wide << none << "2.RP"
                                     << "999.9" << true;
    QTest::newRow("RP cut past 999.9") << wide << none << "2.RP"
                                       << "1000" << false;
    QTest::newRow("RP cut at -199.9") << wide << none << "1.RP"
                                      << "-199.9" << true;
    QTest::newRow("RP cut past -199.9") << wide << none << "1.RP"
                                        << "-200" << false;
    QTest::newRow("analog RP on SL-H") << analog << none << "2.RP"
                                       << "50.00" << true;
    QTest::newRow("analog RP past SL-H") << analog << none << "2.RP"
                                         << "50.01" << false;
    QTest::newRow("analog RP on SL-L") << analog << none << "1.RP"
                                       << "-1.00" << true;
    QTest::newRow("RP closed with ZONE 0") << With(k1, {"102=0"}) << none << "1.RP"
                                           << "200" << false;
}

void TestPidForm::editLimits() {
    QFETCH(QStringList, store);
    QFETCH(QStringList, edits);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    Loaded l(store);
    Apply(*l.form, edits);
    const int f = FieldByName(field);
    // The text and the closed set are saved to show that a refused edit leaves both untouched; an
    // accepted edit keeps the text exactly as typed, so "50" stays "50" rather than "50.0".
    const QString old = l.form->text(f);
    const QString closedBefore = Disabled(*l.form);
    QCOMPARE(l.form->edit(f, text), accepted);
    QCOMPARE(l.form->text(f), accepted ? text : old);
    if (!accepted) // an undone edit of I leaves MR as it was
        QCOMPARE(Disabled(*l.form), closedBefore);
}

// (store, edits) -> the 27 values of ReqWritePid, closed fields written with the values last read.
void TestPidForm::ok_data() {
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<Values>("values");

    QTest::newRow("unchanged writes back the store") << kPid << QStringList() << kPidValues;
    // Unchecking AUTO on ARW 0 sets ARW to 500, that is 50.0, the bottom of its range.
    QTest::newRow("AUTO unchecked writes 500")
        << kPid << QStringList{"AUTO=0"}
        << Values{500, 125,  0,    60,  -50,  1000, 120, 30, -1000, 500, 9999, 6000, 0, 1050,
                  0,   6000, 6000, 500, 5000, 1,    1,   1,  0,     1,   1,    1,    1};
    QTest::newRow("AUTO checked again writes 0")
        << With(kPid, {"104=1234"}) << QStringList{"AUTO=1"} << kPidValues;
    // ARW 200 at one decimal is written as 2000.
    QTest::newRow("ARW typed") << With(kPid, {"104=1234"}) << QStringList{"ARW=200"}
                               << Values{2000, 125,  0,    60, -50,  1000, 120,  30,   -1000,
                                         500,  9999, 6000, 0,  1050, 0,    6000, 6000, 500,
                                         5000, 1,    1,    1,  0,    1,    1,    1,    1};
    // Halves round to even: 12.25 -> 122.5 -> 122, I 2.5 -> 2, D 3.5 -> 4, DB -0.05 -> -0.5 -> 0,
    // Pc 0.15 -> 1.5 -> 2, RP 12.35 -> 123.5 -> 124.
    QTest::newRow("halves to even") << kPid << QStringList{"1.P=12.25",  "1.I=2.5",   "1.D=3.5",
                                                           "2.DB=-0.05", "3.Pc=0.15", "1.RP=12.35"}
                                    << Values{0,    122,  2,    4, -50,  1000, 120,  30,   -1000,
                                              124,  9999, 6000, 0, 1050, 0,    6000, 6000, 0,
                                              5000, 1,    1,    1, 0,    2,    1,    1,    1};
    QTest::newRow("RP d1 123.4 writes 1234")
        << kPid << QStringList{"2.RP=123.4"}
        << Values{0, 125,  0,    60,  -50,  1000, 120, 30, -1000, 500, 9999, 6000, 0, 1050,
                  0, 6000, 6000, 500, 1234, 1,    1,   1,  0,     1,   1,    1,    1};
    // ZONE 0 and OUT 1 close RP and the cooling side; their registers keep what the meter holds,
    // even a value outside the edit range.
    QTest::newRow("closed fields written back")
        << With(kPid, {"600=1", "102=0", "318=-1999", "328=9999", "337=-1500", "311=5"})
        << QStringList{"1.P=1"}
        << Values{0, 10,   5,    60,  -50,  1000, 120, 30, -1000, -1999, 9999, 6000, 0,    1050,
                  0, 6000, 6000, 500, 9999, 1,    1,   1,  0,     1,     1,    1,    -1500};
    // 1.MR keeps the 100 typed before 1.I = 10 closed it, so 1000 is written rather than the -50
    // that was read.
    QTest::newRow("MR closed by I written back")
        << kPid << QStringList{"1.MR=100", "1.I=10"}
        << Values{0, 125,  10,   60,  1000, 1000, 120, 30, -1000, 500, 9999, 6000, 0, 1050,
                  0, 6000, 6000, 500, 5000, 1,    1,   1,  0,     1,   1,    1,    1};
}

void TestPidForm::ok() {
    QFETCH(QStringList, store);
    QFETCH(QStringList, edits);
    QFETCH(Values, values);
    Loaded l(store);
    Apply(*l.form, edits);
    // accept() yields either a request or a message; the message is printed when the request is
    // missing.
    const FormOutcome out = l.form->accept();
    QVERIFY2(out.request, qPrintable(out.message));
    QCOMPARE(out.request->code, int(ReqWritePid));
    QCOMPARE(out.request->meter, 1);
    QCOMPARE(Values(out.request->writes.values.begin(), out.request->writes.values.end()), values);
    // ARW, then groups 1, 2 and 3; group 3 has no RP.
    QCOMPARE(out.request->writes.registers,
             (RegisterList{104, 310, 311, 312, 313, 314, 315, 316, 317, 318, 320, 321, 322, 323,
                           324, 325, 326, 327, 328, 330, 331, 332, 333, 334, 335, 336, 337}));
    // The count, the 27 values and the 27 registers must all agree.
    QCOMPARE(out.request->writes.count, 27);
}

// OK checks every open field against its limits as they stand then; a field that fails is named
// and nothing is posted.
void TestPidForm::okRefusals_data() {
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("storeAfter"); // the store refreshed while the dialog is open
    QTest::addColumn<QString>("message");

    const QStringList none;
    // A value read out of range fails at OK even if it was never edited; 104=300 reads as 30.0.
    QTest::newRow("ARW read below 50")
        << With(kPid, {"104=300"}) << none << none << "ARW must lie between 50 and 200.";
    QTest::newRow("I read above 6000")
        << With(kPid, {"321=7000"}) << none << none << "2.I must lie between 0 and 6000.";
    // 2.MR is closed at load because 2.I is 6000, so its read 120.0 is checked only after typing
    // 2.I = 0 opens it.
    QTest::newRow("MR opened by I, read past 105")
        << With(kPid, {"323=1200"}) << QStringList{"2.I=0"} << none << "2.MR must lie between -5 and 105.";
    // Limits are taken when OK is pressed: 2.RP was typed as 1370 under FR-H 1370, then the
    // refreshed FR-H 1000 refuses it; the lower bound 100 comes from 1.RP.
    QTest::newRow("RP past an FR-H lowered since")
        << With(kPid, {"610=1", "612=1370", "613=0", "318=100", "328=500"}) << QStringList{"2.RP=1370"}
        << QStringList{"612=1000"} << "2.RP must lie between 100 and 1000.";
    // A closed RP read at one decimal no longer fits its register once DP-P gives three.
    QTest::newRow("closed RP past the register")
        << With(kPid, {"102=0", "610=30", "614=1", "615=9999", "616=-1999", "318=9999"}) << none
        << QStringList{"614=3"} << "1.RP must lie between -32.768 and 32.767.";
}

void TestPidForm::okRefusals() {
    QFETCH(QStringList, store);
    QFETCH(QStringList, edits);
    QFETCH(QStringList, storeAfter);
    QFETCH(QString, message);
    Loaded l(store);
    Apply(*l.form, edits);
    // The refresh comes after the edits and before accept(), so only OK sees it.
    l.f.setStore(storeAfter);
    const FormOutcome out = l.form->accept();
    QCOMPARE(out.message, message);
    // A request is expected exactly when no message is.
    QCOMPARE(out.request.has_value(), message.isEmpty());
    if (!message.isEmpty())
        QCOMPARE(PidFieldName(out.refusedField), message.section(' ', 0, 0));
}

void TestPidForm::refusesWhenTheSelectionChanged() {
    Loaded l(kPid);
    // Selecting another meter and station and invalidating station 3 makes accept() refuse without
    // naming a field.
    l.f.state.gSelMeter = 0;
    l.f.state.gStation = 3;
    l.f.invalidateStore(3);
    const FormOutcome out = l.form->accept();
    QVERIFY(!out.request);
    QCOMPARE(out.refusedField, -1);
    QCOMPARE(out.message, QString("The parameters of this meter are no longer in the store. Close the dialog "
                                  "and try again."));
}

// QTEST_MAIN supplies main(); the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestPidForm)
#include "tst_pid_form.moc"
