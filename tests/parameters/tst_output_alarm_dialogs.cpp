/*
 * Drives the output, alarm, alarm code picker and heater break dialogs on stores loaded from
 * "register=value" strings, then checks what each dialog shows, enables, refuses and posts.
 * DialogFixture opens a dialog on the given store and records its posts and desktop messages. The
 * picker is built by hand on a ContextFixture with an alarm number. Text goes in through Type, so
 * each key can be refused. OK, Cancel, activated signals and picture clicks are driven directly.
 * Posts are compared as whole strings: the code, the station, then comma-separated values.
 */
#include "context_fixture.h"

#include "monitor/parameters/alarm_code_picker_dialog.h"
#include "monitor/parameters/alarm_dialog.h"
#include "monitor/parameters/heater_break_dialog.h"
#include "monitor/parameters/output_dialog.h"
#include "tests/support/protocol_names.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace kq;

namespace {

// K1 at unit 0 (no decimals), range -200 to 1370; output type 4.
const QStringList kOutput{"610=1",  "611=0", "612=1370", "613=-200", "600=4",    "601=1", "602=20",
                          "603=30", "604=5", "605=50",   "606=60",   "607=1000", "608=0"};
// 410=1 and 411=0 give A1TY 1 and A2TY 0, which alarmDialog reads back as the labels, with the A1
// boxes enabled and the A2 boxes disabled.
const QStringList kAlarms{"610=1", "611=0",  "615=1370", "616=-200", "410=1",
                          "411=0", "413=10", "414=20",   "416=1000", "417=-50"};

// Turns each widget's enabled state into "Y" or "-", in the order given, so one QCOMPARE checks a
// whole row of boxes.
QStringList Enabled(const QList<QWidget*>& widgets) {
    QStringList out;
    for (QWidget* w : widgets)
        out << (w->isEnabled() ? "Y" : "-");
    return out;
}

} // namespace

class TestOutputAlarmDialogs : public QObject {
    Q_OBJECT
private slots:
    void outputLoads();
    void outputPickProposesHysteresis();
    void outputTypedTypeIsNoPick();
    void outputTyping_data();
    void outputTyping();
    void outputOkAndRefusal();
    void pickerWritesOnTheClick_data();
    void pickerWritesOnTheClick();
    void pickerShowsTheTypes();
    void alarmDialog();
    void heaterBreakDialog();
};

void TestOutputAlarmDialogs::outputLoads() {
    DialogFixture<frmKQ_P_OUT> f(kOutput);
    frmKQ_P_OUT& d = *f.dialog;
    QCOMPARE(d.windowTitle(), QString("Output Setting"));
    QCOMPARE(d.cmbOUT->count(), 9);
    QCOMPARE(d.cmbOUT->itemText(0), QString("4"));
    QCOMPARE(d.cmbOUT->itemText(8), QString("12"));
    QCOMPARE(d.cmbOACT->itemText(1), QString("DIR"));
    const QStringList shown{d.cmbOUT->currentText(), d.cmbOACT->currentText(), d.txtCT->text(),
                            d.txtCTC->text(),        d.txtHYS->text(),         d.txtPO->text(),
                            d.txtPOC->text(),        d.txtOLH->text(),         d.txtOLL->text()};
    // Stored tenths come back with one decimal: 604=5 shows 0.5 and 607=1000 shows 100.0, while CT
    // and CTC show as stored.
    QCOMPARE(shown, (QStringList{"4", "DIR", "20", "30", "0.5", "5.0", "6.0", "100.0", "0.0"}));
    // With output type 4 the action box is disabled while the seven boxes after it are enabled.
    QCOMPARE(Enabled({d.cmbOACT, d.txtCT, d.txtCTC, d.txtHYS, d.txtPO, d.txtPOC, d.txtOLH, d.txtOLL}),
             (QStringList{"-", "Y", "Y", "Y", "Y", "Y", "Y", "Y"}));
    QCOMPARE(d.txtOLL->accessibleName(), QString("OL-L"));
    QVERIFY(f.posts().isEmpty());
}

// Choosing 5 from the list proposes 0.5 and disables CT; choosing 4 again enables it and proposes
// 0.5 once more over what was typed.
void TestOutputAlarmDialogs::outputPickProposesHysteresis() {
    DialogFixture<frmKQ_P_OUT> f(kOutput);
    frmKQ_P_OUT& d = *f.dialog;
    Type(d.txtHYS, "3.2");
    // An activated signal counts as a pick, so it overwrites the 3.2 typed before with the
    // proposed 0.5; index 1 is type 5 in the list that starts at 4.
    emit d.cmbOUT->activated(1);
    QCOMPARE(d.txtHYS->text(), QString("0.5"));
    QVERIFY(!d.txtCT->isEnabled());
    Type(d.txtHYS, "7");
    emit d.cmbOUT->activated(0);
    QVERIFY(d.txtCT->isEnabled());
    QCOMPARE(d.txtHYS->text(), QString("0.5"));
    // The form behind the dialog holds the proposed value too, not only the box.
    QCOMPARE(d.form().text(OutHys), QString("0.5"));
}

void TestOutputAlarmDialogs::outputTypedTypeIsNoPick() {
    DialogFixture<frmKQ_P_OUT> f(kOutput);
    frmKQ_P_OUT& d = *f.dialog;
    // Typing 5 into the combo is not a pick: HYS keeps its loaded 0.5 and CT stays enabled.
    Type(d.cmbOUT, "5");
    QCOMPARE(d.txtHYS->text(), QString("0.5"));
    QVERIFY(d.txtCT->isEnabled());
    Type(d.txtHYS, "2");
    d.btnOK->click();
    // Typed values are posted scaled: HYS 2 goes out as 20, and the other values keep their loaded
    // numbers.
    QCOMPARE(f.posts(), QStringList{"200 1 5,20,30,20,50,60,1000,0"});
}

// Keys that leave a range are taken back one by one.
void TestOutputAlarmDialogs::outputTyping_data() {
    // Each row types one text into one box. The key that would carry the text out of range is
    // refused: 1001 stops at 100, and 10.5 stops at 10. for HYS under type 4. A lone 0 leaves CT's
    // loaded 20, OL-H 0.0 is not above OL-L 0.0 so 100.0 stays, and -5.0 for PO is accepted whole.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("CT above 1000") << "CT"
                                   << "1001"
                                   << "100";
    QTest::newRow("CT 0") << "CT"
                          << "0"
                          << "20";
    QTest::newRow("HYS type 4 above 10") << "HYS"
                                         << "10.5"
                                         << "10.";
    QTest::newRow("OL-H not above OL-L") << "OL-H"
                                         << "0.0"
                                         << "100.0";
    QTest::newRow("PO bottom") << "PO"
                               << "-5.0"
                               << "-5.0";
}

void TestOutputAlarmDialogs::outputTyping() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    DialogFixture<frmKQ_P_OUT> f(kOutput);
    // The row's box column picks the line edit to type into.
    const QHash<QString, QLineEdit*> boxes{{"CT", f.dialog->txtCT},
                                           {"HYS", f.dialog->txtHYS},
                                           {"OL-H", f.dialog->txtOLH},
                                           {"PO", f.dialog->txtPO}};
    Type(boxes[box], typed);
    QCOMPARE(boxes[box]->text(), shown);
}

void TestOutputAlarmDialogs::outputOkAndRefusal() {
    DialogFixture<frmKQ_P_OUT> f(kOutput);
    frmKQ_P_OUT& d = *f.dialog;
    QVERIFY(!d.cmbOACT->isEnabled());
    // 13 is outside the nine listed types, so OK shows an inform message naming them, posts
    // nothing and leaves the dialog open.
    Type(d.cmbOUT, "13");
    d.btnOK->click();
    QCOMPARE(f.desktop.messages,
             QStringList{"inform|Output Setting|OUT: choose one of 4, 5, 6, 7, 8, 9, 10, 11, 12."});
    QVERIFY(f.posts().isEmpty());
    QVERIFY(d.isVisible());

    emit d.cmbOUT->activated(8);
    Type(d.txtPOC, "105");
    // Under MODBUS RTU the post changes: code 106 with nine values, where the default fixture gave
    // code 200 with eight. POC typed as 105 goes out as 1050.
    f.state.commSettings.protocol = kProtocolModbusRtu;
    d.btnOK->click();
    QCOMPARE(f.posts(), QStringList{"106 1 12,1,20,30,5,50,1050,1000,0"});
    QCOMPARE(d.result(), int(QDialog::Accepted));
}

// (alarm, stored type, what is clicked) -> the post, and the picker closes either way.
void TestOutputAlarmDialogs::pickerWritesOnTheClick_data() {
    QTest::addColumn<int>("alarmNo");
    QTest::addColumn<QString>("click");
    QTest::addColumn<QStringList>("posts");
    // The store holds A1TY 0 and A2TY 5. Picking the stored type posts nothing, and any other type
    // posts its code. Clicks are given as column,row, so 2,4 is the picture labelled 17.
    QTest::newRow("A2TY 5 again") << 2 << "5,1" << QStringList{};
    QTest::newRow("A2TY row 4 column 2") << 2 << "2,4" << QStringList{"200 1 17"};
    QTest::newRow("A1TY off again") << 1 << "off" << QStringList{};
    QTest::newRow("A1TY heater break") << 1 << "21" << QStringList{"200 1 21"};
}

void TestOutputAlarmDialogs::pickerWritesOnTheClick() {
    QFETCH(int, alarmNo);
    QFETCH(QString, click);
    QFETCH(QStringList, posts);
    ContextFixture f;
    f.setStore({"410=0", "411=5"});
    frmKQ_AlarmCode picker(*f.context, alarmNo);
    picker.show();
    if (click == "off")
        picker.btnAlarmOff->click();
    else if (click == "21")
        picker.btnCode21->click();
    else
        picker.vaSpread1_Click(click.section(',', 0, 0).toInt(), click.section(',', 1).toInt());
    QCOMPARE(f.posts(), posts);
    QVERIFY(!picker.isVisible());
    QCOMPARE(picker.result(), int(QDialog::Accepted));
}

void TestOutputAlarmDialogs::pickerShowsTheTypes() {
    ContextFixture f;
    frmKQ_AlarmCode picker(*f.context, 2);
    QCOMPARE(picker.windowTitle(), QString("Alarm Code Setting (A2TY)"));
    // pictures() is indexed row then column, while vaSpread1_Click takes column then row, as the
    // 2,4 case above shows.
    QCOMPARE(picker.pictures().text(1, 1), QString("1. Process H(D.C)"));
    QCOMPARE(picker.pictures().text(2, 3), QString("8. Deviation H/L(I.B)"));
    QCOMPARE(picker.pictures().text(4, 2), QString("17. Deviation H/L(O.B)\n+wait func."));
    QCOMPARE(picker.btnAlarmOff->text(), QString("0. Alarm OFF"));
    QCOMPARE(picker.btnCode21->text(), QString("21. Heater Break Alarm (HBA1)"));
    // A click outside the pictures picks nothing and leaves the picker open.
    picker.show();
    picker.vaSpread1_Click(6, 1);
    QVERIFY(picker.isVisible());
    QVERIFY(f.posts().isEmpty());
}

void TestOutputAlarmDialogs::alarmDialog() {
    DialogFixture<frmKQ_P_ALM> f(kAlarms, kProtocolModbusRtu);
    frmKQ_P_ALM& d = *f.dialog;
    QCOMPARE(d.windowTitle(), QString("Alarm Setting"));
    QCOMPARE(d.lblA1TY->text(), QString("1"));
    QCOMPARE(d.lblA2TY->text(), QString("0"));
    QCOMPARE(Enabled({d.txtA1DB, d.txtA2DB, d.txtAL1, d.txtAL2}), (QStringList{"Y", "-", "Y", "-"}));
    QCOMPARE(d.txtAL2->text(), QString("-50"));
    Type(d.txtAL1, "-1771");
    // -1771 would leave the range while -177 stays in it, so only the last key is refused.
    QCOMPARE(d.txtAL1->text(), QString("-177"));
    Type(d.txtA1DB, "1570");
    d.btnOK->click();
    // A1DB goes out as typed because unit 0 has no decimals. The disabled A2 values are posted
    // too, with their loaded numbers.
    QCOMPARE(f.posts(), QStringList{"101 1 1570,20,0,-177,-50"});
}

void TestOutputAlarmDialogs::heaterBreakDialog() {
    DialogFixture<frmKQ_P_HBA> f({"400=10", "401=2"});
    frmKQ_P_HBA& d = *f.dialog;
    QCOMPARE(d.windowTitle(), QString("Heater Break Alarm(HBA) Setting"));
    QCOMPARE(d.txtHBA->text(), QString("10"));
    Type(d.txtHBA, "50.1");
    // The 1 after the point is refused, leaving 50.
    QCOMPARE(d.txtHBA->text(), QString("50."));
    Type(d.txtHDB, "12.5");
    // Cancel posts nothing even after two edits.
    d.btnCancel->click();
    QVERIFY(f.posts().isEmpty());

    // A second fixture gives a fresh dialog, since Cancel closed the first.
    DialogFixture<frmKQ_P_HBA> g({"400=10", "401=2"});
    Type(g.dialog->txtHDB, "13.5");
    g.dialog->btnOK->click();
    // HDB typed as 13.5 goes out as 14, and HBA keeps its loaded 10.
    QCOMPARE(g.posts(), QStringList{"104 1 10,14"});
}

QTEST_MAIN(TestOutputAlarmDialogs)
#include "tst_output_alarm_dialogs.moc"
