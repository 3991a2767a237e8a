/*
 * Tests the set-value form, loaded from the parameter store, and the main set-point form, filled
 * from a read reply with decimals taken from the selected meter's monitor row. Both post SV.NO and
 * SV1 to SV3 as four writes to registers 300 to 303, as CheckPosted requires. Rows cover rounding
 * halves to even, limits by input type and decimals, and refusals at OK. They also cover the main
 * form's waiting states before the reply and the parameter read, and a line-edit validator. A
 * final test shows how DialogWaitingScope ids mark dialogs as waiting.
 */
#include "monitor/core/forms/dialog_waiting_scope.h"
#include "monitor/core/forms/edit_check_validator.h"
#include "monitor/core/forms/main_set_point_form.h"
#include "monitor/core/forms/set_value_form.h"
#include "monitor/link/request_codes.h"
#include "store_fixture.h"

#include <QLineEdit>
#include <QtTest>

using namespace kq;

namespace {

using Values = QList<qlonglong>;

// Applies "field=text" edits through the edit check; every edit given here must be accepted.
void Edit(FormModel& form, const QStringList& edits) {
    // section splits at the first '=': "2=" gives field 2 with empty text.
    for (const QString& e : edits) {
        const int field = e.section(u'=', 0, 0).toInt();
        const QString text = e.section(u'=', 1);
        QVERIFY2(form.edit(field, text), qPrintable(e));
    }
}

// Every set-point write goes to registers 300 to 303 with count 4. Values are compared as a
// qlonglong list, and the meter is checked last.
void CheckPosted(const FormOutcome& out, int code, const Values& values, int meter) {
    // On failure the refusal message is printed, showing why nothing was posted.
    QVERIFY2(out.request.has_value(), qPrintable(out.message));
    QCOMPARE(out.request->code, code);
    QCOMPARE(Values(out.request->writes.values.begin(), out.request->writes.values.end()), values);
    QCOMPARE(out.request->writes.registers, (RegisterList{300, 301, 302, 303}));
    QCOMPARE(out.request->writes.count, 4);
    QCOMPARE(out.request->meter, meter);
}

// Field -1 marks refusals such as a changed selection or a pending read, which belong to no single
// field.
void CheckRefused(const FormOutcome& out, int field, const QString& message) {
    QVERIFY(!out.request.has_value());
    QCOMPARE(out.refusedField, field);
    QCOMPARE(out.message, message);
}

// The selected meter's row of the monitor grid, as "column=text" cells.
QStringList MonitorRow(int inp, int unit, int dp) {
    return {QString("%1=%2").arg(MonInp).arg(inp), QString("%1=%2").arg(MonUnit).arg(unit),
            QString("%1=%2").arg(MonDpP).arg(dp)};
}

// A main set-point form for the selected meter, filled by the reply, over a store that holds a
// completed read of it with the same input settings.
struct FilledMainForm {
    StoreFixture f;
    std::unique_ptr<MainSetPointForm> form;
    FilledMainForm(const QStringList& store, const QStringList& monitor, const QVector<int>& reply) {
        f.setStore(store);
        f.readMonitorRow(1, monitor);
        form = std::make_unique<MainSetPointForm>(f.meters, f.state);
        form->fill(reply);
    }
};

} // namespace

class TestSetPointForms : public QObject {
    Q_OBJECT
private slots:
    void setValueOk_data();
    void setValueOk();
    void setValueRoundTrip_data();
    void setValueRoundTrip();
    void setValueEditCheck_data();
    void setValueEditCheck();
    void setValueRefusesWhenTheSelectionChanged();
    void refusals_data();
    void refusals();
    void editCheckInTextBox();
    void mainOk_data();
    void mainOk();
    void mainRoundTrip_data();
    void mainRoundTrip();
    void mainEditCheck_data();
    void mainEditCheck();
    void mainWaitsForTheReply();
    void mainWaitsForTheParameterRead();
    void mainUsesTheMetersOwnDecimals();
    void mainTakesDecimalsOnlyFromAFreshRead_data();
    void mainTakesDecimalsOnlyFromAFreshRead();
    void mainClosedIgnoresLateReply();
    void mainRefusesWhenTheSelectionChanged();
    void dialogWaitingScope();
};

// ---- frmKQ_P_SV ------------------------------------------------------------------------------------

void TestSetPointForms::setValueOk_data() {
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<Values>("expected");
    // K1 at no decimals, with range -200 to 1370 and loaded set values 1, 0, 0, 0.
    const QStringList k1{"610=1", "611=0", "612=1370", "613=-200", "300=1", "301=0", "302=0", "303=0"};
    const QStringList d1{"610=2", "611=0", "612=9999", "613=-1999", "300=2", "301=10", "302=20", "303=30"};
    // Analog at two decimals with scale 0 to 50.00. Stored type 3 is SV.NO.
    const QStringList analog{"610=30", "614=2", "615=5000", "616=0", "612=100", "613=50", "300=3"};
    QTest::newRow("limits d0") << k1 << QStringList{"1=1370", "2=-200", "3=25"} << Values{1, 1370, -200, 25};
    // Halves round to even: 122.5 gives 122, 127.5 gives 128, and -122.5 gives -122.
    QTest::newRow("halves to even d1")
        << d1 << QStringList{"1=12.25", "2=12.75", "3=-12.25"} << Values{2, 122, 128, -122};
    // An emptied SV2 is written as 0, while SV1 and SV3 keep their loaded 10 and 30.
    QTest::newRow("emptied box d1") << d1 << QStringList{"2="} << Values{2, 10, 0, 30};
    // Only the leading number counts: "12abc" reads as 12 and is written as 120.
    QTest::newRow("leading number") << d1 << QStringList{"1=12abc"} << Values{2, 120, 20, 30};
    QTest::newRow("range ends d1") << d1 << QStringList{"1=999.9", "2=-199.9"} << Values{2, 9999, -1999, 30};
    // At two decimals, 50 becomes 5000, 0.015 gives 1.5 and rounds to 2, and 0.005 gives 0.5 and
    // rounds to 0.
    QTest::newRow("analog d2") << analog << QStringList{"1=50", "2=0.015", "3=0.005"}
                               << Values{3, 5000, 2, 0};
    QTest::newRow("SVNO typed") << k1 << QStringList{"0=3"} << Values{3, 0, 0, 0};
    // SV.NO is rounded too: 2.5 and 1.5 both become 2.
    QTest::newRow("SVNO 2.5 to even") << k1 << QStringList{"0=2.5"} << Values{2, 0, 0, 0};
    QTest::newRow("SVNO 1.5 to even") << k1 << QStringList{"0=1.5"} << Values{2, 0, 0, 0};
}

void TestSetPointForms::setValueOk() {
    QFETCH(QStringList, store);
    QFETCH(QStringList, edits);
    QFETCH(Values, expected);
    StoreFixture f;
    f.setStore(store);
    SetValueForm form(f.store(), f.state);
    form.load();
    Edit(form, edits);
    // The set-value form posts ReqWriteSvParam for meter 1.
    CheckPosted(form.accept(), ReqWriteSvParam, expected, 1);
}

void TestSetPointForms::setValueRoundTrip_data() {
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<Values>("expected");
    QTest::newRow("d0") << QStringList{"610=1", "300=1", "301=1370", "302=-200", "303=0"}
                        << Values{1, 1370, -200, 0};
    QTest::newRow("d1") << QStringList{"610=2", "300=2", "301=-1999", "302=9999", "303=-5"}
                        << Values{2, -1999, 9999, -5};
    // Register ends load and post unchanged even though they lie outside the display range.
    QTest::newRow("d2 register ends")
        << QStringList{"610=30", "614=2", "300=3", "301=-32768", "302=32767", "303=1"}
        << Values{3, -32768, 32767, 1};
    QTest::newRow("d3") << QStringList{"610=31", "614=3", "300=1", "301=-1", "302=12345", "303=1015"}
                        << Values{1, -1, 12345, 1015};
    QTest::newRow("fahrenheit d1") << QStringList{"610=20", "611=1", "300=2", "301=1234", "302=0", "303=-1"}
                                   << Values{2, 1234, 0, -1};
}

void TestSetPointForms::setValueRoundTrip() {
    QFETCH(QStringList, store);
    QFETCH(Values, expected);
    StoreFixture f;
    f.setStore(store);
    SetValueForm form(f.store(), f.state);
    form.load();
    CheckPosted(form.accept(), ReqWriteSvParam, expected, 1);
}

// The range of a set value, at both ends and one display step outside.
void TestSetPointForms::setValueEditCheck_data() {
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // 615 and 616 are set but ignored for a K1 input, whose limits come from 612 and 613.
    const QStringList k1{"610=1", "612=1370", "613=-200", "615=10", "616=5", "301=0"};
    const QStringList d1{"610=2", "612=9999", "613=-1999", "301=0"};
    const QStringList analog{"610=30", "614=2", "615=5000", "616=0", "612=100", "613=50", "301=0"};
    // A scale of 1.00 to 50.00, so an empty box, read as 0, lies outside it.
    const QStringList above0{"610=30", "614=2", "615=5000", "616=100", "301=0"};
    QTest::newRow("d0 top") << k1 << 1 << "1370" << true;
    QTest::newRow("d0 above") << k1 << 1 << "1371" << false;
    QTest::newRow("d0 bottom") << k1 << 2 << "-200" << true;
    QTest::newRow("d0 below") << k1 << 3 << "-201" << false;
    QTest::newRow("d1 top") << d1 << 1 << "999.9" << true;
    QTest::newRow("d1 above") << d1 << 1 << "1000" << false;
    QTest::newRow("d1 bottom") << d1 << 2 << "-199.9" << true;
    QTest::newRow("d1 below") << d1 << 2 << "-200" << false;
    QTest::newRow("d1 text after number") << d1 << 3 << "12abc" << true;
    // For analog input the limits come from the scale in 615 and 616, not from 612 and 613.
    QTest::newRow("analog uses SL top") << analog << 1 << "50.00" << true;
    QTest::newRow("analog above SL") << analog << 1 << "50.01" << false;
    QTest::newRow("analog bottom") << analog << 3 << "0" << true;
    QTest::newRow("analog below SL") << analog << 3 << "-0.01" << false;
    QTest::newRow("analog ignores FR") << analog << 2 << "0.1" << true;
    // An empty box counts as 0, which lies inside 0 to 50.00.
    QTest::newRow("empty within") << analog << 1 << "" << true;
    QTest::newRow("empty outside") << above0 << 1 << "" << false;
    // Text with no leading number reads as 0 and is refused below the scale low of 1.00.
    QTest::newRow("non-numeric outside") << above0 << 1 << "abc" << false;
    // SV.NO is not range-checked while typing; OK checks it, as the refusals rows show.
    QTest::newRow("SVNO unchecked") << k1 << 0 << "7" << true;
}

void TestSetPointForms::setValueEditCheck() {
    QFETCH(QStringList, store);
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    StoreFixture f;
    f.setStore(store);
    SetValueForm form(f.store(), f.state);
    form.load();
    const QString old = form.text(field);
    QCOMPARE(form.edit(field, text), accepted);
    // A refused edit leaves the previous text in place.
    QCOMPARE(form.text(field), accepted ? text : old);
}

void TestSetPointForms::setValueRefusesWhenTheSelectionChanged() {
    StoreFixture f;
    f.setStore({"610=2", "300=1", "301=100"});
    SetValueForm form(f.store(), f.state);
    form.load();
    const QString why = QStringLiteral(
        "The parameters of this meter are no longer in the store. Close the dialog and try again.");

    // Another meter selected: its read starts and the store no longer holds this meter's values.
    f.state.gSelMeter = 0;
    f.state.gStation = 3;
    f.invalidateStore(3);
    CheckRefused(form.accept(), -1, why);

    // Back on the same meter, a store that has not completed its read is not used either.
    f.state.gSelMeter = 1;
    f.state.gStation = 5;
    f.invalidateStore(5);
    CheckRefused(form.accept(), -1, why);
    f.setStore({"610=2", "300=1", "301=100"});
    f.state.storeComplete = true;
    // 302 and 303 were absent from the store, so they load and post as 0.
    CheckPosted(form.accept(), ReqWriteSvParam, {1, 100, 0, 0}, 1);
}

// OK refuses an SVNO outside 1..3 and a set value that does not fit its register, in both dialogs.
void TestSetPointForms::refusals_data() {
    QTest::addColumn<bool>("mainDialog");
    QTest::addColumn<QString>("svNo");
    QTest::addColumn<QString>("sv1");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("message");
    const QString svNo = "SV.NO must be 1, 2 or 3.";
    for (const bool main : {false, true}) {
        const QByteArray dialog = main ? "main " : "map ";
        QTest::newRow(dialog + "SVNO 0") << main << "0"
                                         << "1.0" << 0 << svNo;
        QTest::newRow(dialog + "SVNO 4") << main << "4"
                                         << "1.0" << 0 << svNo;
        QTest::newRow(dialog + "SVNO 3.5 rounds to 4") << main << "3.5"
                                                       << "1.0" << 0 << svNo;
        // 0.5 rounds to the even 0, which lies outside 1 to 3.
        QTest::newRow(dialog + "SVNO 0.5 rounds to 0") << main << "0.5"
                                                       << "1.0" << 0 << svNo;
        QTest::newRow(dialog + "SVNO empty") << main << ""
                                             << "1.0" << 0 << svNo;
        QTest::newRow(dialog + "SVNO text") << main << "two"
                                            << "1.0" << 0 << svNo;
        // 70000 is refused like the other SV.NO values outside 1 to 3.
        QTest::newRow(dialog + "SVNO 70000") << main << "70000"
                                             << "1.0" << 0 << svNo;
        // At one decimal the register bounds -32768 and 32767 read as -3276.8 and 3276.7. 3276.8
        // would be 32768, one past the top.
        QTest::newRow(dialog + "SV1 above register")
            << main << "1"
            << "3276.8" << 1 << "SV1 must lie between -3276.8 and 3276.7.";
        QTest::newRow(dialog + "SV1 below register")
            << main << "1"
            << "-3276.9" << 1 << "SV1 must lie between -3276.8 and 3276.7.";
    }
}

void TestSetPointForms::refusals() {
    QFETCH(bool, mainDialog);
    QFETCH(QString, svNo);
    QFETCH(QString, sv1);
    QFETCH(int, field);
    QFETCH(QString, message);
    // A store range wider than a register (only a corrupted store holds one) lets the edit check pass
    // texts that do not fit; OK must still refuse them.
    StoreFixture f;
    f.setStore({"610=2", "612=99999", "613=-99999", "300=1", "301=10"});
    // Input type 2 gives one decimal in both dialogs, matching the register bounds in the
    // messages.
    f.readMonitorRow(1, MonitorRow(2, 0, 0));
    std::unique_ptr<FormModel> form;
    if (mainDialog) {
        auto main = std::make_unique<MainSetPointForm>(f.meters, f.state);
        main->fill({1, 10, 0, 0});
        form = std::move(main);
    } else {
        auto map = std::make_unique<SetValueForm>(f.store(), f.state);
        map->load();
        form = std::move(map);
    }
    Edit(*form, {"0=" + svNo});
    Edit(*form, {"1=" + sv1});
    CheckRefused(form->accept(), field, message);
}

void TestSetPointForms::editCheckInTextBox() {
    StoreFixture f;
    f.setStore({"610=1", "612=1370", "613=-200", "301=137"});
    SetValueForm form(f.store(), f.state);
    form.load();
    QLineEdit box;
    // The validator runs the form's edit check for SV1 on each keystroke. The textEdited hook then
    // passes each accepted text on to the form.
    box.setValidator(new EditCheckValidator(form, SpSv1, &box));
    QObject::connect(&box, &QLineEdit::textEdited, &box,
                     [&](const QString& text) { form.edit(SpSv1, text); });

    // A text the program sets is not checked.
    box.setText("5000");
    QCOMPARE(box.text(), QString("5000"));

    // The box takes the form's loaded "137" with the cursor at the end. "0" makes 1370 within
    // range, while a further "1" would give 13701 and is rejected.
    box.setText(form.text(SpSv1));
    box.end(false);
    QTest::keyClicks(&box, "0");
    QCOMPARE(box.text(), QString("1370"));
    QTest::keyClicks(&box, "1");
    QCOMPARE(box.text(), QString("1370"));
    box.selectAll();
    // Each typed character is checked in turn. "-201" is the first text below -200, so the box and
    // the form stop at "-20".
    QTest::keyClicks(&box, "-201");
    QCOMPARE(box.text(), QString("-20"));
    QCOMPARE(form.text(SpSv1), QString("-20"));
}

// ---- frmKQ_MainSV ----------------------------------------------------------------------------------

void TestSetPointForms::mainOk_data() {
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<QStringList>("monitor");
    QTest::addColumn<QVector<int>>("reply");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<Values>("expected");
    const QStringList k1{"610=1", "612=1370", "613=-200"};
    const QStringList d1{"610=2", "612=9999", "613=-1999"};
    const QStringList analog{"610=30", "614=2", "615=5000", "616=0"};
    // At no decimals the shown texts equal the reply values.
    QTest::newRow("d0 no edits") << k1 << MonitorRow(1, 0, 0) << QVector<int>{2, 25, -200, 1370}
                                 << QStringList{} << QStringList{"2", "25", "-200", "1370"}
                                 << Values{2, 25, -200, 1370};
    QTest::newRow("d0 limits") << k1 << MonitorRow(1, 0, 0) << QVector<int>{1, 0, 0, 0}
                               << QStringList{"1=1370", "2=-200", "0=3"}
                               << QStringList{"3", "1370", "-200", "0"} << Values{3, 1370, -200, 0};
    // At one decimal the reply's 1234 shows as 123.4 and -5 as -0.5. 12.75 gives 127.5, which
    // rounds to 128.
    QTest::newRow("d1 halves to even")
        << d1 << MonitorRow(2, 0, 0) << QVector<int>{2, 1234, 0, -5} << QStringList{"2=12.25", "3=12.75"}
        << QStringList{"2", "123.4", "12.25", "12.75"} << Values{2, 1234, 122, 128};
    // An emptied SV1 shows as "" and posts as 0; a zero reply shows as "0.0".
    QTest::newRow("d1 emptied") << d1 << MonitorRow(2, 0, 0) << QVector<int>{1, 1234, 0, -5}
                                << QStringList{"1="} << QStringList{"1", "", "0.0", "-0.5"}
                                << Values{1, 0, 0, -5};
    // DP-P 2 in the monitor row sets two decimals: 5000 shows as 50.00, and 1.015 gives 101.5,
    // which rounds to 102.
    QTest::newRow("analog d2") << analog << MonitorRow(30, 0, 2) << QVector<int>{3, 5000, 0, 1}
                               << QStringList{"2=1.015"} << QStringList{"3", "50.00", "1.015", "0.01"}
                               << Values{3, 5000, 102, 1};
}

void TestSetPointForms::mainOk() {
    QFETCH(QStringList, store);
    QFETCH(QStringList, monitor);
    QFETCH(QVector<int>, reply);
    QFETCH(QStringList, edits);
    QFETCH(QStringList, shown);
    QFETCH(Values, expected);
    FilledMainForm m(store, monitor, reply);
    QVERIFY(m.form->isOkEnabled());
    Edit(*m.form, edits);
    // texts() lists SV.NO and then SV1 to SV3.
    QCOMPARE(QStringList(m.form->texts().begin(), m.form->texts().end()), shown);
    CheckPosted(m.form->accept(), ReqWriteSv, expected, 1);
}

void TestSetPointForms::mainRoundTrip_data() {
    QTest::addColumn<QStringList>("monitor");
    QTest::addColumn<QVector<int>>("reply");
    QTest::newRow("d0") << MonitorRow(1, 0, 0) << QVector<int>{1, -32768, 32767, 0};
    QTest::newRow("d1") << MonitorRow(4, 0, 0) << QVector<int>{2, -32768, 32767, -1};
    QTest::newRow("d2") << MonitorRow(30, 0, 2) << QVector<int>{3, -32768, 32767, 5};
    // Input 33 with DP-P 3; the register ends come back unchanged.
    QTest::newRow("d3") << MonitorRow(33, 1, 3) << QVector<int>{1, -32768, 32767, 1015};
}

void TestSetPointForms::mainRoundTrip() {
    QFETCH(QStringList, monitor);
    QFETCH(QVector<int>, reply);
    FilledMainForm m({}, monitor, reply);
    CheckPosted(m.form->accept(), ReqWriteSv, Values(reply.begin(), reply.end()), 1);
}

void TestSetPointForms::mainEditCheck_data() {
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<QStringList>("monitor");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    const QStringList k1{"610=1", "612=1370", "613=-200"};
    const QStringList d1{"610=2", "612=9999", "613=-1999"};
    const QStringList analog{"610=30", "614=2", "615=5000", "616=0", "612=100", "613=50"};
    QTest::newRow("d0 top") << k1 << MonitorRow(1, 0, 0) << "1370" << true;
    QTest::newRow("d0 above") << k1 << MonitorRow(1, 0, 0) << "1371" << false;
    QTest::newRow("d0 bottom") << k1 << MonitorRow(1, 0, 0) << "-200" << true;
    QTest::newRow("d0 below") << k1 << MonitorRow(1, 0, 0) << "-201" << false;
    QTest::newRow("d1 top") << d1 << MonitorRow(2, 0, 0) << "999.9" << true;
    QTest::newRow("d1 above") << d1 << MonitorRow(2, 0, 0) << "1000" << false;
    QTest::newRow("d1 bottom") << d1 << MonitorRow(2, 0, 0) << "-199.9" << true;
    QTest::newRow("d1 below") << d1 << MonitorRow(2, 0, 0) << "-200" << false;
    QTest::newRow("analog top") << analog << MonitorRow(30, 0, 2) << "50" << true;
    QTest::newRow("analog above") << analog << MonitorRow(30, 0, 2) << "50.01" << false;
    QTest::newRow("analog below") << analog << MonitorRow(30, 0, 2) << "-0.01" << false;
}

void TestSetPointForms::mainEditCheck() {
    QFETCH(QStringList, store);
    QFETCH(QStringList, monitor);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    FilledMainForm m(store, monitor, {1, 0, 0, 0});
    // SV1 to SV3 share one range, so each is checked with the same text.
    for (int field = SpSv1; field <= SpSv3; ++field) {
        const QString old = m.form->text(field);
        QCOMPARE(m.form->edit(field, text), accepted);
        QCOMPARE(m.form->text(field), accepted ? text : old);
    }
}

void TestSetPointForms::mainWaitsForTheReply() {
    StoreFixture f;
    f.setStore({"610=1", "612=1370", "613=-200"});
    f.readMonitorRow(1, MonitorRow(1, 0, 0));
    MainSetPointForm form(f.meters, f.state);

    // The store holds this meter's completed read: only the set values are asked for.
    const QVector<PostedRequest> opening = form.openingRequests();
    QCOMPARE(opening.size(), 1);
    QCOMPARE(opening[0].code, int(ReqReadSv));
    QCOMPARE(opening[0].meter, 1);

    // Until the reply arrives every field is empty, disabled and refuses edits.
    for (int field = SpSvNo; field <= SpSv3; ++field) {
        QCOMPARE(form.text(field), QString());
        QVERIFY(!form.isEnabled(field));
        QVERIFY(!form.edit(field, "1"));
    }
    QVERIFY(!form.isOkEnabled());
    // The waiting message names the station, 5, rather than the meter index.
    CheckRefused(form.accept(), -1, "Reading the set values of meter 5 ...");

    // A reply without four values is rejected and leaves the form unfilled.
    QVERIFY(!form.fill({1, 2, 3}));
    QVERIFY(!form.isFilled());
    QVERIFY(form.fill({2, 100, 200, 300}));
    for (int field = SpSvNo; field <= SpSv3; ++field)
        QVERIFY(form.isEnabled(field));
    QVERIFY(form.isOkEnabled());
    // Later replies leave the dialog alone.
    QVERIFY(!form.fill({3, 1, 1, 1}));
    QCOMPARE(form.text(SpSv1), QString("100"));
    QVERIFY(!form.close());
}

void TestSetPointForms::mainWaitsForTheParameterRead() {
    StoreFixture f;
    f.setStore({"610=2", "612=9999", "613=-1999"});
    f.readMonitorRow(1, MonitorRow(2, 0, 0));
    f.invalidateStore(5); // a write went out; no read has followed it yet

    MainSetPointForm form(f.meters, f.state);
    const QVector<PostedRequest> opening = form.openingRequests();
    QCOMPARE(opening.size(), 2);
    // The parameter read goes second: a post taken within its chain would cut it short.
    QCOMPARE(opening[0].code, int(ReqReadSv));
    QCOMPARE(opening[1].code, int(ReqReadParams));
    QCOMPARE(opening[1].meter, 1);
    QVERIFY(form.needsParameterRead());

    // The reply fills the texts, but edits and OK stay closed until the parameter read completes.
    QVERIFY(form.fill({1, 1234, 0, 0}));
    QCOMPARE(form.text(SpSv1), QString("123.4"));
    QVERIFY(!form.isOkEnabled());
    QVERIFY(!form.isEnabled(SpSv1));
    QVERIFY(!form.edit(SpSv1, "1"));
    CheckRefused(form.accept(), -1, "Reading the parameters of meter 5 ...");

    // Marking the store complete ends the wait and opens K2's one-decimal limits.
    f.state.storeComplete = true;
    QVERIFY(!form.needsParameterRead());
    QVERIFY(form.isOkEnabled());
    QVERIFY(form.edit(SpSv1, "999.9"));
    QVERIFY(!form.edit(SpSv1, "1000"));
    CheckPosted(form.accept(), ReqWriteSv, {1, 9999, 0, 0}, 1);

    // A store of another meter asks for the read as well.
    f.state.storeStation = 3;
    MainSetPointForm other(f.meters, f.state);
    QCOMPARE(other.openingRequests().size(), 2);
}

void TestSetPointForms::mainUsesTheMetersOwnDecimals() {
    StoreFixture f;
    // Meter 0 (station 3) shows three decimals; the selected meter one. The store's input settings
    // say none, but the values shown and written are the meter's own.
    f.readMonitorRow(0, MonitorRow(30, 0, 3));
    f.readMonitorRow(1, MonitorRow(2, 0, 0));
    f.setStore({"610=1", "612=32000", "613=-32000"});
    MainSetPointForm form(f.meters, f.state);
    QVERIFY(form.fill({1, 1234, -5, 7}));
    // Input type 2 gives one decimal whatever the store says.
    QCOMPARE(form.decimals(), 1);
    QCOMPARE(form.text(SpSv1), QString("123.4"));
    QCOMPARE(form.text(SpSv2), QString("-0.5"));
    QCOMPARE(form.text(SpSv3), QString("0.7"));
    // A later change in the monitor row does not rescale what the fill showed.
    f.setMonitorRow(1, MonitorRow(30, 0, 3));
    QVERIFY(form.edit(SpSv3, "0.75"));
    // 0.75 gives 7.5 and rounds to 8 at the filled form's one decimal, while 1234 and -5 post as
    // filled.
    CheckPosted(form.accept(), ReqWriteSv, {1, 1234, -5, 8}, 1);
}

void TestSetPointForms::mainTakesDecimalsOnlyFromAFreshRead_data() {
    QTest::addColumn<bool>("reconnected");
    QTest::newRow("row left from the last connection") << true;
    QTest::newRow("row read before a write to DP-P") << false;
}

// The row shows one decimal from before; the meter now has none. The reply waits for the row's next
// read and is then shown, and written, without decimals: 302 stays 302, 100 is written as 100.
void TestSetPointForms::mainTakesDecimalsOnlyFromAFreshRead() {
    QFETCH(bool, reconnected);
    StoreFixture f;
    f.setStore({"610=1", "611=0", "614=0", "612=1370", "613=-200"});
    // setMonitorRow fills the cells without a read. The other case reads the row and then drops
    // its read mark with forgetInputRead.
    if (reconnected) {
        f.setMonitorRow(1, MonitorRow(2, 0, 0));
    } else {
        f.readMonitorRow(1, MonitorRow(2, 0, 0));
        f.meters.forgetInputRead(1);
    }
    MainSetPointForm form(f.meters, f.state);
    // fill accepts the reply but holds it: nothing is shown, and isFilled stays false.
    QVERIFY(form.fill({1, 302, 0, 0}));
    QVERIFY(!form.isFilled());
    QCOMPARE(form.text(SpSv1), QString());
    QVERIFY(!form.isOkEnabled());
    QVERIFY(!form.edit(SpSv1, "100"));
    CheckRefused(form.accept(), -1, "Reading the set values of meter 5 ...");
    // A held reply stays held until the row is read again.
    QVERIFY(!form.fillHeldReply());

    // A fresh read with input type 1 gives no decimals, and fillHeldReply then shows 302 as is.
    f.readMonitorRow(1, MonitorRow(1, 0, 0));
    QVERIFY(form.fillHeldReply());
    QCOMPARE(form.decimals(), 0);
    QCOMPARE(form.text(SpSv1), QString("302"));
    QVERIFY(form.edit(SpSv1, "100"));
    CheckPosted(form.accept(), ReqWriteSv, {1, 100, 0, 0}, 1);
    // After use, nothing is left held.
    QVERIFY(!form.fillHeldReply());
}

void TestSetPointForms::mainClosedIgnoresLateReply() {
    StoreFixture f;
    f.readMonitorRow(1, MonitorRow(2, 0, 0));
    MainSetPointForm form(f.meters, f.state);
    // Closed before any reply, the form rejects a late fill and refuses OK.
    QVERIFY(form.close());
    QVERIFY(form.isClosed());
    QVERIFY(!form.fill({1, 100, 200, 300}));
    QCOMPARE(form.text(SpSv1), QString());
    QVERIFY(!form.isOkEnabled());
    CheckRefused(form.accept(), -1, "The dialog is closed.");
}

void TestSetPointForms::mainRefusesWhenTheSelectionChanged() {
    FilledMainForm m({"610=2", "612=9999", "613=-1999"}, MonitorRow(2, 0, 0), {1, 10, 20, 30});
    QVERIFY(m.form->isOkEnabled());
    // Changing the selected meter closes OK immediately, without any store invalidation.
    m.f.state.gSelMeter = 0;
    m.f.state.gStation = 3;
    QVERIFY(!m.form->isOkEnabled());
    CheckRefused(m.form->accept(), -1, "Meter 5 is no longer the selected meter.");
}

// Each window holds an id of its own: one going leaves the other waiting.
void TestSetPointForms::dialogWaitingScope() {
    KqState state;
    // optional with in_place lets the map's scope be ended partway through the test.
    std::optional<DialogWaitingScope> map(std::in_place, state);
    int dialogId = 0;
    {
        DialogWaitingScope dialog(state);
        dialogId = dialog.id();
        QVERIFY(dialogId != map->id());
        QVERIFY(state.isWaiting(map->id()));
        QVERIFY(state.isWaiting(dialogId));
    }
    // Only the ended scope's id stops waiting. dialogWaiting stays true while any scope remains.
    QVERIFY(!state.isWaiting(dialogId));
    QVERIFY(state.isWaiting(map->id()));
    QVERIFY(state.dialogWaiting());
    map.reset();
    QVERIFY(!state.dialogWaiting());
    // With all scopes gone nothing is waiting, and id 0 reports not waiting.
    QVERIFY(!state.isWaiting(0));
}

// QTEST_MAIN creates the application object that the QLineEdit in editCheckInTextBox needs.
QTEST_MAIN(TestSetPointForms)
#include "tst_set_point_forms.moc"
