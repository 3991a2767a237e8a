/*
 * Qt Test cases for the input settings dialog (frmKQ_P_IN), the input type picker (frmKQ_P_INP),
 * and the parameter map clicks that open them. DialogFixture sets the protocol, the model and the
 * store, then shows the dialog. Each case edits fields or emits signals, then clicks a button.
 * writes() drains the engine queue as "code meter registers|values", so each case also checks
 * which registers a dialog writes, not only their values.
 */
#include "context_fixture.h"

#include "monitor/parameters/input_settings_dialog.h"
#include "monitor/parameters/input_type_picker_dialog.h"
#include "monitor/parameters/map_dialog.h"
#include "tests/support/protocol_names.h"

#include <QGroupBox>
#include <QPushButton>
#include <QtTest>

using namespace kq;

namespace {

using InFixture = DialogFixture<frmKQ_P_IN>;
using InpFixture = DialogFixture<frmKQ_P_INP>;

// Grid columns start at 1. Row 0 is the header row, so Row(grid, 0) returns the column titles.
QStringList Row(const GridData& grid, int row) {
    QStringList cells;
    for (int col = 1; col <= grid.maxCols(); ++col)
        cells << grid.text(row, col);
    return cells;
}

QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Input type 1 (K1) at unit 0 with range 1370 to -200, DP-P 0, filter 5, bias -3 and B.OUT 2,
// which shows as DOWN.
const QStringList kTypeK1{"610=1", "611=0", "612=1370", "613=-200", "614=0", "617=5", "618=-3", "619=2"};
// Analog type 30. FR-H and FR-L show 5000 and 1000 as 5.000 and 1.000. DP-P 1 shows SL-H 1000 as
// 100.0 and the bias -5 as -0.5.
const QStringList kType30{"610=30", "612=5000", "613=1000", "614=1", "615=1000", "616=0", "617=3", "618=-5"};

} // namespace

class TestInputDialogs : public QObject {
    Q_OBJECT
private slots:
    void inputLoadsTheMapTexts();
    void inputTypingOutsideIsTakenBack();
    void inputUnitChosenProposesTheRange();
    void inputDecimalPointChosenMovesThePoint();
    void inputRefusalIsTold();
    void inputCancelPostsNothing();
    void pickerGridAndClicks();
    void mapOpensTheDialogs_data();
    void mapOpensTheDialogs();
};

void TestInputDialogs::inputLoadsTheMapTexts() {
    InFixture f(kTypeK1);
    frmKQ_P_IN& d = *f.dialog;
    QCOMPARE(d.windowTitle(), QString("Input Setting"));
    QCOMPARE((QStringList{d.cmbINP->currentText(), d.cmbUnit->currentText(), d.txtFRH->text(),
                          d.txtFRL->text(), d.cmbDPP->currentText(), d.txtFILT->text(), d.txtBIAS->text(),
                          d.cmbBOUT->currentText()}),
             (QStringList{"1", "℃", "1370", "-200", "0", "5", "-3", "DOWN"}));
    // For type K1, the INP, DP-P, SL-H and SL-L fields are disabled, while unit and B.OUT stay
    // editable. The analog type reverses unit, DP-P, SL-H and B.OUT.
    QCOMPARE((QList<bool>{d.cmbINP->isEnabled(), d.cmbUnit->isEnabled(), d.cmbDPP->isEnabled(),
                          d.txtSLH->isEnabled(), d.txtSLL->isEnabled(), d.cmbBOUT->isEnabled()}),
             (QList<bool>{false, true, false, false, false, true}));
    QCOMPARE(Items(d.cmbINP), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12",
                                           "13", "20", "21", "30", "32", "33"}));
    QCOMPARE(Items(d.cmbUnit), (QStringList{"℃", "℉"}));
    QCOMPARE(Items(d.cmbDPP), (QStringList{"0", "1", "2", "3"}));
    QCOMPARE(Items(d.cmbBOUT), (QStringList{"OFF", "UP", "DOWN"}));
    QCOMPARE(d.txtFRH->accessibleName(), QString("FR-H"));

    // The table beside the fields, without the picker's type 22.
    QCOMPARE(d.Frame1->title(), QString("INP infomation"));
    // maxRows counts data rows only. Rows 1 to 18 hold the 18 types of the INP list, and row 0
    // holds the headers.
    const GridData& table = d.inputTypes();
    QCOMPARE(table.maxRows(), 18);
    QCOMPARE(Row(table, 0), (QStringList{"번호", "종류", "레인지 (℃)", "레인지 (℉)"}));
    // The double space in the expected range is part of the table text and must match exactly.
    QCOMPARE(Row(table, 1), (QStringList{"1", "K1", "-200  ∼ 1370", "-300 ∼ 2500"}));
    // Type 21 already shows one decimal in its Celsius range.
    QCOMPARE(Row(table, 15), (QStringList{"21", "Pt100", "-199.9 ∼ 640.0", "-300 ∼ 1180"}));
    QCOMPARE(Row(table, 16), (QStringList{"30", "1∼5V", "1.000 ∼ 5.000", "1.000 ∼ 5.000"}));

    // A second fixture with its own store checks the analog type.
    InFixture analog(kType30);
    frmKQ_P_IN& a = *analog.dialog;
    QCOMPARE((QStringList{a.txtFRH->text(), a.txtFRL->text(), a.cmbDPP->currentText(), a.txtSLH->text(),
                          a.txtSLL->text(), a.txtBIAS->text()}),
             (QStringList{"5.000", "1.000", "1", "100.0", "0.0", "-0.5"}));
    QCOMPARE((QList<bool>{a.cmbUnit->isEnabled(), a.cmbDPP->isEnabled(), a.txtSLH->isEnabled(),
                          a.cmbBOUT->isEnabled()}),
             (QList<bool>{false, true, true, false}));
    QVERIFY(f.posts().isEmpty());
}

// A key that would leave the limits is taken back; the box keeps what stood before.
void TestInputDialogs::inputTypingOutsideIsTakenBack() {
    InFixture f(kTypeK1);
    // The final "1" would take FR-H past 1370, so that key is taken back and "137" remains.
    Type(f.dialog->txtFRH, "1371");
    QCOMPARE(f.dialog->txtFRH->text(), QString("137"));
    // "121" is cut back to "12" in the same way, while "-1570" in the bias box is kept whole.
    Type(f.dialog->txtFILT, "121");
    QCOMPARE(f.dialog->txtFILT->text(), QString("12"));
    Type(f.dialog->txtBIAS, "-1570");
    QCOMPARE(f.dialog->txtBIAS->text(), QString("-1570"));
    f.dialog->btnOK->click();
    // For K1, the write leaves out INP (610) and the disabled 614 to 616. Values: unit 0, 137,
    // -200, filter 12, bias -1570, B.OUT 2.
    QCOMPARE(f.writes(), QStringList{"200 1 611,612,613,617,618,619|0,137,-200,12,-1570,2"});
}

void TestInputDialogs::inputUnitChosenProposesTheRange() {
    InFixture f(kTypeK1);
    // Choosing ℉ proposes the table's Fahrenheit range for K1, 2500 to -300, and choosing ℃ again
    // restores 1370 to -200.
    emit f.dialog->cmbUnit->activated(1);
    QCOMPARE(
        (QStringList{f.dialog->cmbUnit->currentText(), f.dialog->txtFRH->text(), f.dialog->txtFRL->text()}),
        (QStringList{"℉", "2500", "-300"}));
    emit f.dialog->cmbUnit->activated(0);
    QCOMPARE((QStringList{f.dialog->txtFRH->text(), f.dialog->txtFRL->text()}),
             (QStringList{"1370", "-200"}));
    emit f.dialog->cmbUnit->activated(1);
    f.dialog->btnOK->click();
    // The unit goes out as index 1, along with the proposed Fahrenheit range.
    QCOMPARE(f.writes(), QStringList{"200 1 611,612,613,617,618,619|1,2500,-300,5,-3,2"});
}

void TestInputDialogs::inputDecimalPointChosenMovesThePoint() {
    InFixture f(kType30);
    // The protocol changes only after the dialog is built, and the analog write below is unchanged
    // by it.
    f.state.commSettings.protocol = kProtocolModbusRtu;
    // DP-P 2 moves the shown point: SL-H 1000 becomes 10.00 and the bias -5 becomes -0.05, while
    // the raw values stay the same.
    emit f.dialog->cmbDPP->activated(2);
    QCOMPARE((QStringList{f.dialog->txtSLH->text(), f.dialog->txtSLL->text(), f.dialog->txtBIAS->text()}),
             (QStringList{"10.00", "0.00", "-0.05"}));
    f.dialog->btnOK->click();
    // The analog write covers 612 to 618 with DP-P now 2. It leaves out INP, the unit (611) and
    // B.OUT (619).
    QCOMPARE(f.writes(), QStringList{"200 1 612,613,614,615,616,617,618|5000,1000,2,1000,0,3,-5"});
}

void TestInputDialogs::inputRefusalIsTold() {
    InFixture f(kType30);
    // "5" is typed, not picked, so it reaches OK as text outside the DP-P list.
    Type(f.dialog->cmbDPP, "5");
    f.dialog->btnOK->click();
    QCOMPARE(f.desktop.messages, QStringList{"inform|Input Setting|DP-P: choose one of 0, 1, 2, 3."});
    QVERIFY(f.writes().isEmpty());
    QVERIFY(f.dialog->isVisible());
}

void TestInputDialogs::inputCancelPostsNothing() {
    InFixture f(kTypeK1);
    Type(f.dialog->txtFILT, "10");
    f.dialog->btnCancel->click();
    QVERIFY(f.writes().isEmpty());
    QCOMPARE(f.dialog->result(), int(QDialog::Rejected));
}

void TestInputDialogs::pickerGridAndClicks() {
    // The picker has 19 types, one more than the input dialog, because it also holds type 22.
    InpFixture f({"610=2"});
    frmKQ_P_INP& d = *f.dialog;
    QCOMPARE(d.windowTitle(), QString("Input Type Setup"));
    QCOMPARE(d.cmbINP->currentText(), QString("2"));
    QCOMPARE(d.cmbINP->count(), 19);
    const GridData& table = d.inputTypes();
    QCOMPARE(table.maxRows(), 19);
    QCOMPARE(Row(table, 0), (QStringList{"Num", "Type", "Range (℃)", "Range (℉)"}));
    QCOMPARE(Row(table, 16), (QStringList{"22", "Pt100", "-200 ∼ 640", "-300 ∼ 1180"}));
    QCOMPARE(Row(table, 19), (QStringList{"33", "0∼100mV", "0.0 ∼ 100.0", "0.0 ∼ 100.0"}));

    // The second argument is the row. Row 0 is the header and changes nothing, while row 16 holds
    // type 22.
    emit d.vaSpread1->cellClicked(0, 0);
    QCOMPARE(d.cmbINP->currentText(), QString("2"));
    emit d.vaSpread1->cellClicked(3, 16);
    QCOMPARE(d.cmbINP->currentText(), QString("22"));
    QVERIFY(f.writes().isEmpty());
    d.btnOK->click();
    // The picker writes only register 610.
    QCOMPARE(f.writes(), QStringList{"200 1 610|22"});

    InpFixture typed({"610=2"});
    // 14 is not an input type, so OK refuses it and the message lists every type.
    Type(typed.dialog->cmbINP, "14");
    typed.dialog->btnOK->click();
    QCOMPARE(typed.desktop.messages.size(), 1);
    QVERIFY(typed.desktop.messages[0].startsWith("inform|Input Type Setup|INP: choose one of 1, 2, 3,"));
    QVERIFY(typed.writes().isEmpty());
    typed.dialog->btnCancel->click();
    QVERIFY(typed.writes().isEmpty());
}

// Register 610 opens the picker and 611 to 619 open the input dialog. Each mnemonic row clicks the
// column just left of the value.
void TestInputDialogs::mapOpensTheDialogs_data() {
    QTest::addColumn<int>("reg");
    QTest::addColumn<bool>("mnemonic");
    QTest::addColumn<QString>("title");
    QTest::newRow("INP") << 610 << false << "Input Type Setup";
    QTest::newRow("INP mnemonic") << 610 << true << "Input Type Setup";
    for (int reg = 611; reg <= 619; ++reg)
        QTest::addRow("%d", reg) << reg << false << "Input Setting";
    QTest::newRow("B.OUT mnemonic") << 619 << true << "Input Setting";
}

// A click on the map opens the dialog of its register; OK posts its write after the map's read.
void TestInputDialogs::mapOpensTheDialogs() {
    QFETCH(int, reg);
    QFETCH(bool, mnemonic);
    QFETCH(QString, title);
    // The window is built after the store is set, and its read is completed before the click.
    ContextFixture f;
    f.setStore(kTypeK1);
    frmKQ_P_Main window(*f.context);
    f.completeLaterRead();
    // The handler runs when the modal dialog opens and accepts it unchanged.
    f.desktop.handlers.push_back([](QDialog& dialog) { qobject_cast<FormDialog*>(&dialog)->btnOK->click(); });
    // sprdMap_Click takes the column first, then the row.
    window.sprdMap_Click(RegisterCol(reg) - (mnemonic ? 1 : 0), RegisterRow(reg));
    QCOMPARE(f.desktop.modalTitles, QStringList{title});
    // "21 1" is the map's read posted at opening, followed by the dialog's write. The input dialog
    // writes the six K1 values unchanged, and the picker writes INP 1.
    QCOMPARE(f.posts(),
             (QStringList{"21 1", title == "Input Setting" ? "200 1 0,1370,-200,5,-3,2" : "200 1 1"}));
}

QTEST_MAIN(TestInputDialogs)
#include "tst_frm_kq_p_in.moc"
