/*
 * Tests the retransmission and control parameter forms. Each test builds a store fixture from
 * "register=value" texts, opens a form, which calls load(), and applies field edits through
 * edit(). It then compares what accept() yields, rendered by Outcome as a single string. Each
 * _data slot feeds rows to the same-named checking slot. Edit-check rows compare edit()'s result
 * and the text the field keeps afterwards. Later tests change the store, the selected meter or the
 * protocol after opening, and expect OK to judge against the state at that moment.
 */
#include "monitor/core/forms/control_form.h"
#include "monitor/core/forms/retransmission_form.h"
#include "monitor/link/request_codes.h"
#include "store_fixture.h"
#include "tests/support/protocol_names.h"

#include <QtTest>

using namespace kq;

namespace {

// A posted request as "code meter registers|values", or "refused field: message".
QString Outcome(const FormOutcome& out) {
    // No request means the form refused. The field index and message are joined into one string so
    // a row can expect the refusal as plain text.
    if (!out.request)
        return QString("refused %1: %2").arg(out.refusedField).arg(out.message);
    QStringList registers, values;
    for (int r : out.request->writes.registers)
        registers << QString::number(r);
    for (qint64 v : out.request->writes.values)
        values << QString::number(v);
    // The posted count must match the registers listed. A mismatch yields a text no row expects,
    // so the comparison fails and shows both numbers.
    if (out.request->writes.count != registers.size())
        return QString("count %1 for %2 registers").arg(out.request->writes.count).arg(registers.size());
    // For example, code 200, meter 1, registers 500, 501, 502 and values 1, 1000, -50 give "200 1
    // 500,501,502|1,1000,-50".
    return QString("%1 %2 %3|%4")
        .arg(out.request->code)
        .arg(out.request->meter)
        .arg(registers.join(','), values.join(','));
}

// Applies "field=text" edits through the edit check; every edit given here must be accepted.
void Edit(FormModel& form, const QStringList& edits) {
    // section splits at the first '=': "2=" gives field 2 with empty text, and anything after a
    // second '=' stays in the text.
    for (const QString& e : edits)
        QVERIFY2(form.edit(e.section(u'=', 0, 0).toInt(), e.section(u'=', 1)), qPrintable(e));
}

// The store fixture with the selected meter's model.
struct Fixture : StoreFixture {
    // Records the model for the selected meter and then loads the store texts. The model defaults
    // to "New".
    Fixture(const QStringList& store, const QString& model = "New") {
        SetIdentity(meters, state.gSelMeter, QString(), model);
        setStore(store);
    }
};

// Forms are always loaded before the test edits or accepts, so every field starts from the store.
template <typename Form> std::unique_ptr<Form> Open(Fixture& f) {
    auto form = std::make_unique<Form>(f.store(), f.state);
    form->load();
    return form;
}

// Temperature input K1 (d = 0), range -200 to 1370.
const QStringList kK1{"610=1", "611=0", "612=1370", "613=-200"};
// K2 (d = 1), range -199.9 to 999.9.
const QStringList kK2{"610=2", "611=0", "612=9999", "613=-1999"};
// Analog input with three decimals, scale 1.000 to 5.000.
const QStringList kAnalog3{"610=30", "614=3", "615=5000", "616=1000", "612=100", "613=50"};

// Short names for field indices, so data rows can pass int(RetH) and the like. The refusal texts
// below show ZONE as 0, DIS as 2, ALPHA as 3, UP.RT as 4, DN.RT as 5 and RTMU as 6.
enum { Zone = ControlZone, Dis = ControlDis, Alpha = ControlAlpha, UpRt = ControlUpRt };
enum { DnRt = ControlDnRt, Rtmu = ControlRtmu, Fuzy = ControlFuzy };
enum {
    RetType = RetransmissionForm::RetType,
    RetH = RetransmissionForm::RetHigh,
    RetL = RetransmissionForm::RetLow
};

} // namespace

// QTest runs the private slots in order, pairing each _data slot with the slot of the same name.
class TestRetControlForms : public QObject {
    Q_OBJECT
private slots:
    void retOk_data();
    void retOk();
    void retEditCheck_data();
    void retEditCheck();
    void retEnabledByType_data();
    void retEnabledByType();
    void controlOk_data();
    void controlOk();
    void controlEditCheck_data();
    void controlEditCheck();
    void controlZoneFollowsOut();
    void refusedAtOk_data();
    void refusedAtOk();
    void refusedWhenTheStoreOrProtocolChanged();
};

// ---- frmKQ_P_RET -----------------------------------------------------------------------------------

void TestRetControlForms::retOk_data() {
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("posted");
    // Stored type code 1 with RET.H 1000 and RET.L -50, in register units at no decimals.
    const QStringList sv = kK1 + QStringList{"500=1", "501=1000", "502=-50"};
    QTest::newRow("new SV unchanged") << sv << "New" << QStringList() << "200 1 500,501,502|1,1000,-50";
    // The same stored code 1 is PV on an Old meter and SV on a New one. Tracing the rows, Old
    // codes run PV 1, SV 2, MV 3, SPS 4, and New codes run PV 0, SV 1, MV 2, SPS 3.
    QTest::newRow("old PV unchanged") << sv << "Old" << QStringList() << "200 1 500,501,502|1,1000,-50";
    QTest::newRow("SV on an old meter")
        << sv << "Old" << QStringList{"0=SV"} << "200 1 500,501,502|2,1000,-50";
    // MV and SPS post only the type register 500, so the count is 1.
    QTest::newRow("new MV alone") << sv << "New" << QStringList{"0=MV"} << "200 1 500|2";
    QTest::newRow("old MV alone") << sv << "Old" << QStringList{"0=MV"} << "200 1 500|3";
    QTest::newRow("new SPS alone") << sv << "New" << QStringList{"0=SPS"} << "200 1 500|3";
    QTest::newRow("old SPS alone") << sv << "Old" << QStringList{"0=SPS"} << "200 1 500|4";
    QTest::newRow("new PV") << sv << "New" << QStringList{"0=PV"} << "200 1 500,501,502|0,1000,-50";
    QTest::newRow("range ends d0") << sv << "New" << QStringList{"1=1370", "2=-200"}
                                   << "200 1 500,501,502|1,1370,-200";
    // A low above the high is not refused; both go out as typed.
    QTest::newRow("low above high") << sv << "New" << QStringList{"1=-100", "2=1000"}
                                    << "200 1 500,501,502|1,-100,1000";
    // At one decimal, 999.9 is written as 9999 and -199.9 as -1999.
    QTest::newRow("d1 top written 9999")
        << kK2 + QStringList{"500=0"} << "New" << QStringList{"1=999.9", "2=-199.9"}
        << "200 1 500,501,502|0,9999,-1999";
    // Halves round to the even integer: 12.25 gives 122.5, written as 122, and 12.35 gives 123.5,
    // written as 124.
    QTest::newRow("halves to even d1") << kK2 + QStringList{"500=0"} << "New"
                                       << QStringList{"1=12.25", "2=12.35"} << "200 1 500,501,502|0,122,124";
    // With no edits, stored values, including -1998 at one decimal, go back exactly as they were
    // read.
    QTest::newRow("round trip d1") << kK2 + QStringList{"500=2", "501=-1998", "502=7"} << "Old"
                                   << QStringList() << "200 1 500,501,502|2,-1998,7";
    QTest::newRow("round trip analog d3") << kAnalog3 + QStringList{"500=1", "501=5000", "502=1000"} << "New"
                                          << QStringList() << "200 1 500,501,502|1,5000,1000";
    // An emptied RET.L box is written as 0, while RET.H keeps its loaded 15.
    QTest::newRow("emptied box is 0")
        << kK2 + QStringList{"500=0", "501=15"} << "New" << QStringList{"2="} << "200 1 500,501,502|0,15,0";
}

void TestRetControlForms::retOk() {
    QFETCH(QStringList, store);
    QFETCH(QString, model);
    QFETCH(QStringList, edits);
    QFETCH(QString, posted);
    Fixture f(store, model);
    auto form = Open<RetransmissionForm>(f);
    Edit(*form, edits);
    QCOMPARE(Outcome(form->accept()), posted);
}

// The range of RET.H and RET.L at both ends and one display step past them.
void TestRetControlForms::retEditCheck_data() {
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // RET.H must lie above FR-L and RET.L below FR-H. At no decimals, H runs from -199 to 1370 and
    // L from -200 to 1369; at one decimal the step is 0.1.
    QTest::newRow("d0 H top") << kK1 << int(RetH) << "1370" << true;
    QTest::newRow("d0 H above") << kK1 << int(RetH) << "1371" << false;
    QTest::newRow("d0 H bottom") << kK1 << int(RetH) << "-199" << true;
    QTest::newRow("d0 H at FR-L") << kK1 << int(RetH) << "-200" << false;
    QTest::newRow("d0 L bottom") << kK1 << int(RetL) << "-200" << true;
    QTest::newRow("d0 L below") << kK1 << int(RetL) << "-201" << false;
    QTest::newRow("d0 L top") << kK1 << int(RetL) << "1369" << true;
    QTest::newRow("d0 L at FR-H") << kK1 << int(RetL) << "1370" << false;
    QTest::newRow("d1 H bottom") << kK2 << int(RetH) << "-199.8" << true;
    QTest::newRow("d1 H below") << kK2 << int(RetH) << "-199.9" << false;
    QTest::newRow("d1 H top") << kK2 << int(RetH) << "999.9" << true;
    QTest::newRow("d1 L top") << kK2 << int(RetL) << "999.8" << true;
    QTest::newRow("d1 L above") << kK2 << int(RetL) << "999.9" << false;
    QTest::newRow("d1 L bottom") << kK2 << int(RetL) << "-199.9" << true;
    // For analog input the scale 1.000 to 5.000 bounds H, which must stay one step above the scale
    // low.
    QTest::newRow("analog H bottom") << kAnalog3 << int(RetH) << "1.001" << true;
    QTest::newRow("analog H below") << kAnalog3 << int(RetH) << "1.000" << false;
    QTest::newRow("analog H top") << kAnalog3 << int(RetH) << "5.000" << true;
    QTest::newRow("analog H above") << kAnalog3 << int(RetH) << "5.001" << false;
    // 4.5 passes although FR in 612 and 613 would be 0.100 and 0.050 at three decimals, so FR
    // plays no part here.
    QTest::newRow("analog ignores FR") << kAnalog3 << int(RetL) << "4.5" << true;
    // A store range wider than the display: the limits stop where the register would overflow.
    const QStringList wide{"610=2", "611=0", "612=20000", "613=-3000"};
    QTest::newRow("wide H top") << wide << int(RetH) << "999.9" << true;
    QTest::newRow("wide H past the display") << wide << int(RetH) << "1000.0" << false;
    QTest::newRow("wide L bottom") << wide << int(RetL) << "-199.9" << true;
    QTest::newRow("wide L past the display") << wide << int(RetL) << "-200.0" << false;
    // Scale 30.000 to -5.000 at three decimals is cut to the display range, 9.999 down to -1.999.
    const QStringList wideAnalog{"610=30", "614=3", "615=30000", "616=-5000"};
    QTest::newRow("wide analog top") << wideAnalog << int(RetH) << "9.999" << true;
    QTest::newRow("wide analog past") << wideAnalog << int(RetH) << "10" << false;
    QTest::newRow("wide analog bottom") << wideAnalog << int(RetL) << "-1.999" << true;
    QTest::newRow("wide analog below") << wideAnalog << int(RetL) << "-2" << false;
}

void TestRetControlForms::retEditCheck() {
    QFETCH(QStringList, store);
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    // Stored type 0 is PV, which keeps RET.H and RET.L enabled for every row.
    Fixture f(store + QStringList{"500=0"});
    auto form = Open<RetransmissionForm>(f);
    const QString old = form->text(field);
    QCOMPARE(form->edit(field, text), accepted);
    // A refused edit leaves the field holding its previous text.
    QCOMPARE(form->text(field), accepted ? text : old);
}

void TestRetControlForms::retEnabledByType_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("scale");
    QTest::newRow("PV") << "PV" << true;
    QTest::newRow("SV") << "SV" << true;
    QTest::newRow("MV") << "MV" << false;
    QTest::newRow("SPS") << "SPS" << false;
    // Only the exact texts MV and SPS disable the scale. Lower case "mv" and an empty type leave
    // it enabled.
    QTest::newRow("typed mv") << "mv" << true;
    QTest::newRow("empty") << "" << true;
}

void TestRetControlForms::retEnabledByType() {
    QFETCH(QString, type);
    QFETCH(bool, scale);
    Fixture f(kK1 + QStringList{"500=0", "501=100"});
    auto form = Open<RetransmissionForm>(f);
    // The type field accepts any text at edit time; the list is checked only at OK.
    Edit(*form, {"0=" + type});
    QVERIFY(form->isEnabled(RetType));
    QCOMPARE(form->isEnabled(RetH), scale);
    QCOMPARE(form->isEnabled(RetL), scale);
    // Editing RET.H succeeds exactly when the field is enabled.
    QCOMPARE(form->edit(RetH, "50"), scale);
}

// ---- frmKQ_P_Control -------------------------------------------------------------------------------

void TestRetControlForms::controlOk_data() {
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("posted");
    const QStringList out0 =
        kK2 + QStringList{"600=0", "102=1", "103=1", "106=1", "107=55", "108=123", "109=0", "110=1"};
    const QStringList out3 =
        kK2 + QStringList{"600=3", "102=0", "103=1", "106=0", "107=-7", "108=9999", "109=5", "110=0"};
    // With OUT other than 0 all seven registers are written. With OUT 0, the ZONE and FUZY
    // registers 102 and 103 are left out.
    const QString all = "102,103,106,107,108,109,110|";
    const QString noZone = "106,107,108,109,110|";
    // The request code follows the protocol: both PC-LINK variants post 200. MODBUS posts 153 for
    // OUT 0 and 103 otherwise.
    QTest::newRow("OUT 0 PC-LINK STD")
        << out0 << kProtocolPcLinkStd << QStringList() << "200 1 " + noZone + "1,55,123,0,1";
    QTest::newRow("OUT 0 PC-LINK SUM")
        << out0 << kProtocolPcLinkSum << QStringList() << "200 1 " + noZone + "1,55,123,0,1";
    QTest::newRow("OUT 0 MODBUS RTU")
        << out0 << kProtocolModbusRtu << QStringList() << "153 1 " + noZone + "1,55,123,0,1";
    QTest::newRow("OUT 3 MODBUS ASCII")
        << out3 << kProtocolModbusAscii << QStringList() << "103 1 " + all + "0,1,0,-7,9999,5,0";
    QTest::newRow("OUT 3 PC-LINK STD")
        << out3 << kProtocolPcLinkStd << QStringList() << "200 1 " + all + "0,1,0,-7,9999,5,0";
    // Fields map to 102, 103, 106, 107, 108, 109, 110 in order. ALPHA 2.5 rounds to 2 with no
    // decimals, UP.RT 12.25 to 122 at one decimal, and DN.RT 0.35 (3.5) to 4; ON and Min are
    // written as 1.
    QTest::newRow("every field edited")
        << out3 << kProtocolModbusRtu
        << QStringList{"0=ON", "1=OFF", "2=ON", "3=2.5", "4=12.25", "5=0.35", "6=Min"}
        << "103 1 " + all + "1,0,1,2,122,4,1";
    // ALPHA has no decimals, so 3.5 rounds to the even 4.
    QTest::newRow("ALPHA 3.5 to even")
        << out0 << kProtocolPcLinkStd << QStringList{"3=3.5"} << "200 1 " + noZone + "1,4,123,0,1";
    // Emptied ALPHA and UP.RT boxes are written as 0.
    QTest::newRow("emptied boxes are 0")
        << out0 << kProtocolPcLinkStd << QStringList{"3=", "4="} << "200 1 " + noZone + "1,0,0,0,1";
    // The map shows every code other than 0 as "ON" or "Min": written back as 1.
    QTest::newRow("codes read back as 1")
        << kK2 + QStringList{"600=1", "102=2", "103=-1", "106=7", "110=3"} << kProtocolPcLinkStd
        << QStringList() << "200 1 " + all + "1,1,1,0,0,0,1";
    // For K1 in Celsius at no decimals, the UP.RT top of 1570 is written as typed.
    QTest::newRow("K1 ramp top d0") << kK1 + QStringList{"600=0"} << kProtocolModbusRtu
                                    << QStringList{"4=1570", "5=0"} << "153 1 " + noZone + "0,0,1570,0,0";
}

void TestRetControlForms::controlOk() {
    QFETCH(QStringList, store);
    QFETCH(QString, protocol);
    QFETCH(QStringList, edits);
    QFETCH(QString, posted);
    Fixture f(store);
    f.state.commSettings.protocol = protocol;
    auto form = Open<ControlForm>(f);
    Edit(*form, edits);
    QCOMPARE(Outcome(form->accept()), posted);
}

// The ramp rates by input type and unit, ALPHA by the display; both ends and one step past them.
void TestRetControlForms::controlEditCheck_data() {
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    const QStringList k1f{"610=1", "611=1"};
    // The ramp limits for K1 are 0 to 2800 in Fahrenheit and 0 to 1570 in Celsius.
    QTest::newRow("K1 F top") << k1f << int(UpRt) << "2800" << true;
    QTest::newRow("K1 F above") << k1f << int(UpRt) << "2800.5" << false;
    QTest::newRow("K1 C top") << kK1 << int(DnRt) << "1570" << true;
    QTest::newRow("K1 C above") << kK1 << int(DnRt) << "1571" << false;
    // Only UNIT 1 is Fahrenheit here; the dead band limits take every UNIT but 0 as Fahrenheit.
    QTest::newRow("K1 unit 2 as C top") << QStringList{"610=1", "611=2"} << int(UpRt) << "1570" << true;
    QTest::newRow("K1 unit 2 as C above") << QStringList{"610=1", "611=2"} << int(UpRt) << "1571" << false;
    QTest::newRow("bottom") << kK1 << int(UpRt) << "0" << true;
    QTest::newRow("negative") << kK1 << int(DnRt) << "-1" << false;
    QTest::newRow("K2 C top") << kK2 << int(UpRt) << "999.9" << true;
    QTest::newRow("K2 C above") << kK2 << int(UpRt) << "1000" << false;
    QTest::newRow("KSPt100 F top") << QStringList{"610=20", "611=1"} << int(UpRt) << "999.9" << true;
    QTest::newRow("Pt100 C above") << QStringList{"610=21", "611=0"} << int(DnRt) << "840" << false;
    QTest::newRow("W F top") << QStringList{"610=12", "611=1"} << int(UpRt) << "4168" << true;
    // Input type 22 has no limit row, so the ramp range is 0 to 0: 0 and an empty box stand, while
    // 0.1 is undone.
    QTest::newRow("no row: 0 stands") << QStringList{"610=22"} << int(UpRt) << "0" << true;
    QTest::newRow("no row: 0.1 undone") << QStringList{"610=22"} << int(UpRt) << "0.1" << false;
    QTest::newRow("no row: empty stands") << QStringList{"610=22"} << int(DnRt) << "" << true;
    // Analog span 100 at two or three decimals would overflow the display: cut to 9999 / 10^d.
    QTest::newRow("analog d1 top") << QStringList{"610=30", "614=1"} << int(UpRt) << "100" << true;
    QTest::newRow("analog d2 top cut") << QStringList{"610=32", "614=2"} << int(UpRt) << "99.99" << true;
    QTest::newRow("analog d2 span undone") << QStringList{"610=32", "614=2"} << int(UpRt) << "100" << false;
    QTest::newRow("analog d3 top cut") << QStringList{"610=33", "614=3"} << int(DnRt) << "9.999" << true;
    QTest::newRow("analog d3 past") << QStringList{"610=33", "614=3"} << int(DnRt) << "10" << false;
    // ALPHA runs from -1999 to 9999 regardless of the input type.
    QTest::newRow("ALPHA top") << kK1 << int(Alpha) << "9999" << true;
    QTest::newRow("ALPHA above") << kK1 << int(Alpha) << "10000" << false;
    QTest::newRow("ALPHA bottom") << kK1 << int(Alpha) << "-1999" << true;
    QTest::newRow("ALPHA below") << kK1 << int(Alpha) << "-2000" << false;
    // DIS accepts any text at edit time; the choice list is checked at OK.
    QTest::newRow("DIS any text") << kK1 << int(Dis) << "on" << true;
}

void TestRetControlForms::controlEditCheck() {
    QFETCH(QStringList, store);
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    // OUT 1 enables ZONE and FUZY. 108 and 109 at 0 give the ramp fields a known starting text to
    // fall back to.
    Fixture f(store + QStringList{"600=1", "108=0", "109=0"});
    auto form = Open<ControlForm>(f);
    const QString old = form->text(field);
    QCOMPARE(form->edit(field, text), accepted);
    QCOMPARE(form->text(field), accepted ? text : old);
}

// ZONE and FUZY take input only for OUT other than 0 at opening; which registers are written follows
// OUT at OK, a disabled field carrying the map's text.
void TestRetControlForms::controlZoneFollowsOut() {
    Fixture f(kK2 + QStringList{"600=0", "102=1", "103=0", "106=0"});
    f.state.commSettings.protocol = kProtocolModbusRtu;
    auto form = Open<ControlForm>(f);
    // 102=1 shows ON and 103=0 shows OFF, even though both fields are disabled under OUT 0.
    QCOMPARE(form->text(Zone), QString("ON"));
    QCOMPARE(form->text(Fuzy), QString("OFF"));
    QVERIFY(!form->isEnabled(Zone));
    QVERIFY(!form->isEnabled(Fuzy));
    QVERIFY(form->isEnabled(Dis));
    QVERIFY(!form->edit(Zone, "OFF"));
    // With OUT 0 over MODBUS RTU, code 153 writes only 106 to 110.
    QCOMPARE(Outcome(form->accept()), QString("153 1 106,107,108,109,110|0,0,0,0,0"));

    // Only OUT is changed to 4. The texts loaded at opening go out, ZONE's ON as 1, now with code
    // 103 and all seven registers.
    f.setStore({"600=4"});
    QCOMPARE(Outcome(form->accept()), QString("103 1 102,103,106,107,108,109,110|1,0,0,0,0,0,0"));
}

// ---- mends of both dialogs -------------------------------------------------------------------------

// OK checks every enabled field against its limits as they stand and takes only combo texts of the
// list; a refusal names the field and nothing is posted.
void TestRetControlForms::refusedAtOk_data() {
    QTest::addColumn<bool>("control");
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("storeAfter");
    QTest::addColumn<QString>("outcome");
    const QStringList ret = kK1 + QStringList{"500=1", "501=1000", "502=0"};
    const QStringList ctl = kK2 + QStringList{"600=1", "108=100", "109=100", "110=1"};
    // Lower-case "sv" passes the edit check but is refused at OK, because the list is case
    // sensitive.
    QTest::newRow("RET typed lower case") << false << ret << QStringList{"0=sv"} << QStringList()
                                          << "refused 0: RET: choose one of PV, SV, MV, SPS.";
    // A stored code outside the list is refused at OK even when nothing was edited.
    QTest::newRow("RET code outside the list")
        << false << kK1 + QStringList{"500=9"} << QStringList() << QStringList()
        << "refused 0: RET: choose one of PV, SV, MV, SPS.";
    // 1400 lies above FR-H 1370, so the value read from the store is refused at OK.
    QTest::newRow("RET.H read outside the range")
        << false << kK1 + QStringList{"500=0", "501=1400"} << QStringList() << QStringList()
        << "refused 1: RET.H must lie between -199 and 1370.";
    // The scale high drops to 2.000 after the edits, so RET.L 2.5 now falls outside 1 to 1.999.
    // RET.H 1.5 still fits, and the refusal names field 2.
    QTest::newRow("RET.L left outside by a new scale")
        << false << kAnalog3 + QStringList{"500=0", "501=5000", "502=1000"} << QStringList{"1=1.5", "2=2.5"}
        << QStringList{"615=2000"} << "refused 2: RET.L must lie between 1 and 1.999.";
    // With MV chosen, the out-of-range 1400 and 9000 are not checked and only 500 is posted.
    QTest::newRow("RET MV leaves the scale unchecked")
        << false << kK1 + QStringList{"500=0", "501=1400", "502=9000"} << QStringList{"0=MV"} << QStringList()
        << "200 1 500|2";
    QTest::newRow("RTMU typed lower case") << true << ctl << QStringList{"6=min"} << QStringList()
                                           << "refused 6: RTMU: choose one of Hour, Min.";
    QTest::newRow("DIS typed lower case")
        << true << ctl << QStringList{"2=on"} << QStringList() << "refused 2: DIS: choose one of OFF, ON.";
    // ZONE takes only OFF or ON; a typed "1" is refused at OK.
    QTest::newRow("ZONE typed") << true << ctl << QStringList{"0=1"} << QStringList()
                                << "refused 0: ZONE: choose one of OFF, ON.";
    QTest::newRow("RTMU chosen") << true << ctl << QStringList{"6=Hour"} << QStringList()
                                 << "200 1 102,103,106,107,108,109,110|0,0,0,0,100,100,0";
    // 2000 is above K1's Celsius ramp top of 1570.
    QTest::newRow("UP.RT read outside") << true << kK1 + QStringList{"600=1", "108=2000"} << QStringList()
                                        << QStringList() << "refused 4: UP.RT must lie between 0 and 1570.";
    QTest::newRow("ALPHA read outside")
        << true << kK1 + QStringList{"107=12000"} << QStringList() << QStringList()
        << "refused 3: ALPHA must lie between -1999 and 9999.";
    // DN.RT 900 passes against K2's limit at edit time. Input type 5 then narrows the range to 0
    // to 599.9 before OK.
    QTest::newRow("DN.RT left outside by a new input type")
        << true << ctl << QStringList{"5=900"} << QStringList{"610=5"}
        << "refused 5: DN.RT must lie between 0 and 599.9.";
    // UP.RT 100 fits at one decimal. Three decimals cut the top to 9.999 before OK.
    QTest::newRow("UP.RT left outside by a new decimal point")
        << true << QStringList{"610=30", "614=1", "600=1"} << QStringList{"4=100"} << QStringList{"614=3"}
        << "refused 4: UP.RT must lie between 0 and 9.999.";
}

void TestRetControlForms::refusedAtOk() {
    QFETCH(bool, control);
    QFETCH(QStringList, store);
    QFETCH(QStringList, edits);
    QFETCH(QStringList, storeAfter);
    QFETCH(QString, outcome);
    Fixture f(store);
    std::unique_ptr<FormModel> form;
    if (control)
        form = Open<ControlForm>(f);
    else
        form = Open<RetransmissionForm>(f);
    Edit(*form, edits);
    // storeAfter is loaded after the edits, so OK judges against the limits as they stand at that
    // moment.
    f.setStore(storeAfter);
    QCOMPARE(Outcome(form->accept()), outcome);
}

// Values scaled and limited by one meter's store are never posted for another, nor a write under a
// protocol the engine does not speak.
void TestRetControlForms::refusedWhenTheStoreOrProtocolChanged() {
    // Refusals not tied to one field carry the index -1.
    const QString changed = "refused -1: The parameters of this meter are no longer in the store. Close the "
                            "dialog and try again.";
    Fixture f(kK2 + QStringList{"600=1", "500=1"});
    auto ret = Open<RetransmissionForm>(f);
    auto control = Open<ControlForm>(f);

    // Selecting meter 0 and invalidating the store for station 3 makes both open forms refuse.
    f.state.gSelMeter = 0;
    f.state.gStation = 3;
    f.invalidateStore(3);
    QCOMPARE(Outcome(ret->accept()), changed);
    QCOMPARE(Outcome(control->accept()), changed);

    // Returning to meter 1 on station 5 is not enough while that store is still invalid.
    f.state.gSelMeter = 1;
    f.state.gStation = 5;
    f.invalidateStore(5);
    QCOMPARE(Outcome(ret->accept()), changed);
    // Once the store is reloaded and marked complete, the form posts the texts it loaded at
    // opening: type 1, with H and L at 0.
    f.setStore(kK2 + QStringList{"600=1"});
    f.state.storeComplete = true;
    QCOMPARE(Outcome(ret->accept()), QString("200 1 500,501,502|1,0,0"));

    // A protocol outside the known names is refused before any request is built.
    f.state.commSettings.protocol = "MODBUS TCP";
    QCOMPARE(Outcome(control->accept()),
             QString("refused -1: Unknown protocol \"MODBUS TCP\". Choose one under "
                     "Setting > Port Setting."));
}

// The forms need no widgets, so no GUI application is created.
QTEST_GUILESS_MAIN(TestRetControlForms)
#include "tst_ret_control_forms.moc"
