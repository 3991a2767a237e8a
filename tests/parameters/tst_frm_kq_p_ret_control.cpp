/*
 * Tests the retransmission and control setting dialogs: what they load from a seeded store, which
 * choices enable which boxes, how keystrokes are bounded, and what OK writes or refuses. It also
 * checks that clicks on the register map open them. DialogFixture builds one dialog over a store,
 * with an optional protocol and model, and writes() records what OK sends as "code unit
 * registers|values". The combo boxes are editable, so a typed text that matches no item exactly is
 * refused at OK with a message naming the field; emitting activated() picks an item the way the
 * list would.
 */
#include "context_fixture.h"

#include "monitor/parameters/control_dialog.h"
#include "monitor/parameters/map_dialog.h"
#include "monitor/parameters/retransmission_dialog.h"
#include "tests/support/protocol_names.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace kq;

namespace {

using RetFixture = DialogFixture<frmKQ_P_RET>;
using ControlFixture = DialogFixture<frmKQ_P_Control>;

// Collects a combo box's item texts in list order, so a whole list can be compared in one
// QCOMPARE.
QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// RET type 1, RET.H 1000 and RET.L -50 over a range whose top is 1370, as the typing test shows
// 1371 refused.
const QStringList kRet{"610=1", "611=0", "612=1370", "613=-200", "500=1", "501=1000", "502=-50"};
// OUT 3 with ZONE ON, FUZY OFF, DIS OFF, ALPHA 20, UP.RT 12.5, DN.RT 0.0 and RTMU Min, as
// controlLoads reads them back.
const QStringList kControl{"610=2", "611=0",  "600=3",   "102=1", "103=0",
                           "106=0", "107=20", "108=125", "109=0", "110=1"};

} // namespace

class TestRetControlDialogs : public QObject {
    Q_OBJECT
private slots:
    void retLoadsTheMapTexts_data();
    void retLoadsTheMapTexts();
    void retTypeEnablesTheScale();
    void retTypingIsChecked();
    void retOkAndRefusal();
    void controlLoads();
    void controlRowsNameTheirFields();
    void controlOutZeroDisablesZoneAndFuzy();
    void controlTypingIsChecked();
    void controlOkAndRefusal();
    void cancelPostsNothing();
    void mapOpensBoth_data();
    void mapOpensBoth();
};

void TestRetControlDialogs::retLoadsTheMapTexts_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("type");
    // The model decides how the stored RET value maps to an item: the same 500=1 reads as SV on
    // the new model and as PV on the old one.
    QTest::newRow("new") << "New"
                         << "SV";
    QTest::newRow("old") << "Old"
                         << "PV";
}

void TestRetControlDialogs::retLoadsTheMapTexts() {
    QFETCH(QString, model);
    QFETCH(QString, type);
    RetFixture f(kRet, kProtocolPcLinkSum, model);
    QCOMPARE(f.dialog->windowTitle(), QString("Retransmission Setting"));
    QCOMPARE(Items(f.dialog->cmbRET), (QStringList{"PV", "SV", "MV", "SPS"}));
    // RET's combo box is editable, which is what lets the refusal test type "sv" into it.
    QVERIFY(f.dialog->cmbRET->isEditable());
    QCOMPARE(f.dialog->cmbRET->currentText(), type);
    QCOMPARE(f.dialog->txtRETH->text(), QString("1000"));
    QCOMPARE(f.dialog->txtRETL->text(), QString("-50"));
    QVERIFY(f.dialog->txtRETH->isEnabled());
    QCOMPARE(f.dialog->txtRETH->accessibleName(), QString("RET.H"));
    // Loading writes nothing to the meter.
    QVERIFY(f.writes().isEmpty());
}

// Choosing "MV" or "SPS" takes the scale out of the dialog; "PV" brings it back. A type read as "MV"
// opens with the scale disabled.
void TestRetControlDialogs::retTypeEnablesTheScale() {
    RetFixture f(kRet);
    // activated(2) stands in for picking MV from the list, which closes both scale boxes.
    emit f.dialog->cmbRET->activated(2);
    QVERIFY(!f.dialog->txtRETH->isEnabled());
    QVERIFY(!f.dialog->txtRETL->isEnabled());
    emit f.dialog->cmbRET->activated(0);
    QVERIFY(f.dialog->txtRETH->isEnabled());
    // Typing the exact item text "SPS" closes the scale too, not only a pick from the list.
    Type(f.dialog->cmbRET, "SPS");
    QVERIFY(!f.dialog->txtRETL->isEnabled());

    // Appending 500=2 overrides the type, so this dialog opens on MV with the scale already
    // disabled.
    RetFixture mv(QStringList(kRet) << "500=2");
    QCOMPARE(mv.dialog->cmbRET->currentText(), QString("MV"));
    QVERIFY(!mv.dialog->txtRETH->isEnabled());
}

void TestRetControlDialogs::retTypingIsChecked() {
    RetFixture f(kRet);
    // 1371 is past the range top 1370, so only the last key is dropped.
    Type(f.dialog->txtRETH, "1371");
    QCOMPARE(f.dialog->txtRETH->text(), QString("137"));
    // The same "-200" keeps its last 0 in RET.L but loses it in RET.H, so the two boxes do not
    // share one lower bound.
    Type(f.dialog->txtRETH, "-200");
    QCOMPARE(f.dialog->txtRETH->text(), QString("-20"));
    Type(f.dialog->txtRETL, "-200");
    QCOMPARE(f.dialog->txtRETL->text(), QString("-200"));
}

void TestRetControlDialogs::retOkAndRefusal() {
    RetFixture f(kRet, kProtocolPcLinkSum, "Old");
    // Lowercase "sv" matches no item exactly, so OK refuses it and lists the allowed texts.
    Type(f.dialog->cmbRET, "sv");
    f.dialog->btnOK->click();
    QCOMPARE(f.desktop.messages,
             QStringList{"inform|Retransmission Setting|RET: choose one of PV, SV, MV, SPS."});
    QVERIFY(f.writes().isEmpty());
    QVERIFY(f.dialog->isVisible());

    emit f.dialog->cmbRET->activated(1);
    Type(f.dialog->txtRETH, "1370");
    f.dialog->btnOK->click();
    // On the old model SV is written as 2, one more than its index, which agrees with 500=1
    // loading as PV.
    QCOMPARE(f.writes(), QStringList{"200 1 500,501,502|2,1370,-50"});
    QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
}

void TestRetControlDialogs::controlLoads() {
    ControlFixture f(kControl);
    QCOMPARE(f.dialog->windowTitle(), QString("Control Setting"));
    QCOMPARE(Items(f.dialog->cmbZONE), (QStringList{"OFF", "ON"}));
    QCOMPARE(Items(f.dialog->cmbDIS), (QStringList{"OFF", "ON"}));
    QCOMPARE(Items(f.dialog->cmbRTMU), (QStringList{"Hour", "Min"}));
    const QStringList shown{f.dialog->cmbZONE->currentText(), f.dialog->cmbFUZY->currentText(),
                            f.dialog->cmbDIS->currentText(),  f.dialog->txtALPHA->text(),
                            f.dialog->txtUPRT->text(),        f.dialog->txtDNRT->text(),
                            f.dialog->cmbRTMU->currentText()};
    // UP.RT's stored 125 shows as "12.5" and RTMU's 110=1 shows as the second item, "Min".
    QCOMPARE(shown, (QStringList{"ON", "OFF", "OFF", "20", "12.5", "0.0", "Min"}));
    QVERIFY(f.dialog->cmbZONE->isEnabled());
    QVERIFY(f.dialog->cmbFUZY->isEnabled());
    QCOMPARE(f.dialog->txtUPRT->accessibleName(), QString("UP.RT"));
}

// Each box stands in a row with its field's mnemonic and description.
void TestRetControlDialogs::controlRowsNameTheirFields() {
    ControlFixture f(kControl);
    frmKQ_P_Control& d = *f.dialog;
    auto* rows = d.findChild<QGridLayout*>();
    QVERIFY(rows);
    const auto textAt = [rows](int row, int col) {
        QLayoutItem* item = rows->itemAtPosition(row, col);
        auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
        return label ? label->text() : QString("?");
    };
    QStringList shown;
    // Column 0 holds the mnemonic and column 2 the description; the middle text is the box's own
    // accessible name, so all three must agree row by row.
    for (QWidget* box : std::initializer_list<QWidget*>{d.cmbZONE, d.cmbFUZY, d.cmbDIS, d.txtALPHA, d.txtUPRT,
                                                        d.txtDNRT, d.cmbRTMU}) {
        int row = -1, col = 0, spanRows = 0, spanCols = 0;
        rows->getItemPosition(rows->indexOf(box), &row, &col, &spanRows, &spanCols);
        shown << QString("%1|%2|%3").arg(textAt(row, 0), box->accessibleName(), textAt(row, 2));
    }
    QCOMPARE(shown,
             (QStringList{"ZONE|ZONE|Zone", "FUZY|FUZY|Fuzy", "DIS|DIS|External Contact Input",
                          "ALPHA|ALPHA|Double Degree PID Setting", "UP.RT|UP.RT|Initial Increasing Temp.",
                          "DN.RT|DN.RT|Initial Decreasing Temp.", "RTMU|RTMU|Time Unit"}));
}

void TestRetControlDialogs::controlOutZeroDisablesZoneAndFuzy() {
    // Appending 600=0 makes OUT 0: ZONE still shows its stored ON, but ZONE and FUZY are locked
    // while DIS stays open.
    ControlFixture f(QStringList(kControl) << "600=0");
    QCOMPARE(f.dialog->cmbZONE->currentText(), QString("ON"));
    QVERIFY(!f.dialog->cmbZONE->isEnabled());
    QVERIFY(!f.dialog->cmbFUZY->isEnabled());
    QVERIFY(f.dialog->cmbDIS->isEnabled());
    // The protocol is changed after the dialog opens and still shapes the OK write, so it is read
    // when OK is pressed. The write leaves out ZONE and FUZY (102, 103) and starts at 106.
    f.state.commSettings.protocol = kProtocolModbusRtu;
    f.dialog->btnOK->click();
    QCOMPARE(f.writes(), QStringList{"153 1 106,107,108,109,110|0,20,125,0,1"});
}

void TestRetControlDialogs::controlTypingIsChecked() {
    ControlFixture f(kControl);
    // 999.9 is accepted later while 1000 loses its last 0, so UP.RT's top lies between them.
    Type(f.dialog->txtUPRT, "1000");
    QCOMPARE(f.dialog->txtUPRT->text(), QString("100"));
    // DN.RT accepts the minus sign but no negative number, leaving just "-".
    Type(f.dialog->txtDNRT, "-1");
    QCOMPARE(f.dialog->txtDNRT->text(), QString("-"));
    // ALPHA refuses the fifth digit, so 10000 stops at 1000.
    Type(f.dialog->txtALPHA, "10000");
    QCOMPARE(f.dialog->txtALPHA->text(), QString("1000"));
}

// A typed "min" would give the other time unit: refused, naming the field; chosen from the list it
// stands.
void TestRetControlDialogs::controlOkAndRefusal() {
    ControlFixture f(kControl);
    // "min" differs from the item "Min" in case only and is still refused.
    Type(f.dialog->cmbRTMU, "min");
    f.dialog->btnOK->click();
    QCOMPARE(f.desktop.messages, QStringList{"inform|Control Setting|RTMU: choose one of Hour, Min."});
    QVERIFY(f.writes().isEmpty());
    QVERIFY(f.dialog->isVisible());

    emit f.dialog->cmbRTMU->activated(1);
    Type(f.dialog->txtUPRT, "999.9");
    f.dialog->btnOK->click();
    // 999.9 is written in tenths as 9999 and Min as 1; ZONE and FUZY (102, 103) are written here
    // because OUT is 3, not 0.
    QCOMPARE(f.writes(), QStringList{"200 1 102,103,106,107,108,109,110|1,0,0,20,9999,0,1"});
    QVERIFY(!f.dialog->isVisible());
}

void TestRetControlDialogs::cancelPostsNothing() {
    // Both dialogs drop their typed edits on Cancel and write nothing.
    ControlFixture control(kControl);
    Type(control.dialog->txtUPRT, "5");
    control.dialog->btnCancel->click();
    QVERIFY(control.writes().isEmpty());
    RetFixture ret(kRet);
    Type(ret.dialog->txtRETH, "5");
    ret.dialog->btnCancel->click();
    QVERIFY(ret.writes().isEmpty());
    QCOMPARE(ret.dialog->result(), int(QDialog::Rejected));
}

// The map opens each dialog from the mnemonic and the value cell of its registers, the control
// dialog also when OUT = 0.
void TestRetControlDialogs::mapOpensBoth_data() {
    QTest::addColumn<int>("reg");
    QTest::addColumn<bool>("mnemonic");
    QTest::addColumn<QString>("title");
    // Rows marked mnemonic click one column left of the register's value cell.
    QTest::newRow("ZONE") << 102 << false << "Control Setting";
    QTest::newRow("FUZY mnemonic") << 103 << true << "Control Setting";
    QTest::newRow("RTMU") << 110 << false << "Control Setting";
    QTest::newRow("RET mnemonic") << 500 << true << "Retransmission Setting";
    QTest::newRow("RET.L") << 502 << false << "Retransmission Setting";
}

void TestRetControlDialogs::mapOpensBoth() {
    QFETCH(int, reg);
    QFETCH(bool, mnemonic);
    QFETCH(QString, title);
    ContextFixture f;
    f.setStore(QStringList(kControl) << "600=0");
    frmKQ_P_Main window(*f.context);
    // Completes the map's pending read before the click.
    f.completeLaterRead();
    // RegisterCol and RegisterRow give reg's value cell; subtracting 1 from the column hits the
    // mnemonic cell beside it.
    window.sprdMap_Click(RegisterCol(reg) - (mnemonic ? 1 : 0), RegisterRow(reg));
    // Exactly one modal dialog opens, with the expected title, and the map's message label stays
    // empty.
    QCOMPARE(f.desktop.modalTitles, QStringList{title});
    QCOMPARE(window.lblMsg->text(), QString());
}

QTEST_MAIN(TestRetControlDialogs)
#include "tst_frm_kq_p_ret_control.moc"
