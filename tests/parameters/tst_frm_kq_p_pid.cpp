/*
 * Drives the PID setting dialog from a seeded register store. It checks what the dialog shows, how
 * it enables its boxes, how it bounds each keystroke and what it posts on OK. PidFixture sets the
 * store before it builds the dialog, and each test then works the widgets and reads the fixture's
 * recorded posts and desktop messages. A post holds ARW and then the 26 group fields in group
 * order. Groups 1 and 2 each have nine fields ending in RP, read from 310–318 and 320–328; group 3
 * has eight, from 330–337, and ends at DB.
 */
#include "context_fixture.h"

#include "monitor/parameters/pid_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace kq;

namespace {

// One decimal, range -199.9 to 999.9, OUT 2 (no cooling side), ZONE 1; ARW 0 (AUTO); group 1 I = 0.
const QStringList kStore{"610=2",   "611=0",   "612=9999", "613=-1999", "600=2",  "102=1",  "104=0",
                         "310=125", "311=0",   "312=60",   "313=-50",   "314=10", "315=20", "316=30",
                         "317=-40", "318=500", "320=999",  "321=240",   "322=0",  "323=0",  "324=0",
                         "325=0",   "326=0",   "327=0",    "328=5000",  "330=1",  "331=2",  "332=3",
                         "333=4",   "334=5",   "335=6",    "336=7",     "337=-8"};

// The store is set before the dialog is made so the dialog loads these values when built; it is
// shown so visibility and focus can be checked.
struct PidFixture : ContextFixture {
    std::unique_ptr<frmKQ_P_PID> dialog;
    explicit PidFixture(const QStringList& store) {
        setStore(store);
        dialog = std::make_unique<frmKQ_P_PID>(*context);
        dialog->show();
    }
};

} // namespace

class TestPidDialog : public QObject {
    Q_OBJECT
private slots:
    void loadsTheStoreAsTheMapShowsIt();
    void autoBox();
    void editOfIOpensAndClosesMr();
    void typingPastTheRangeIsUndone();
    void refusalIsToldAndNothingPosted();
    void cancelPostsNothing();
    void everyFieldStandsUnderItsName();
};

void TestPidDialog::loadsTheStoreAsTheMapShowsIt() {
    PidFixture f(kStore);
    frmKQ_P_PID& d = *f.dialog;
    QCOMPARE(d.windowTitle(), QString("PID Setting"));
    // The label gives ARW's range in the store's one decimal, with 0 standing for AUTO, which is
    // why the stored 104=0 checks the AUTO box.
    QCOMPARE(d.Label1->text(), QString("Input Range : 0(AUTO), 50.0 ~ 200.0"));
    QCOMPARE(d.txtARW->text(), QString("0.0"));
    QVERIFY(d.chbAUTO->isChecked());
    QVERIFY(!d.txtARW->isEnabled());
    // The control arrays hold the groups in order.
    QCOMPARE(d.txtP[0]->text(), QString("12.5"));
    QCOMPARE(d.txtI[0]->text(), QString("0"));
    QCOMPARE(d.txtMR[0]->text(), QString("-5.0"));
    QCOMPARE(d.txtDB[0]->text(), QString("-4.0"));
    QCOMPARE(d.txtRP[0]->text(), QString("50.0"));
    QCOMPARE(d.txtP[1]->text(), QString("99.9"));
    QCOMPARE(d.txtRP[1]->text(), QString("500.0"));
    QCOMPARE(d.txtD[2]->text(), QString("3"));
    QCOMPARE(d.txtIc[2]->text(), QString("6"));
    QCOMPARE(d.txtDc[2]->text(), QString("7"));
    QCOMPARE(d.txtDB[2]->text(), QString("-0.8"));
    // A group box's accessible name is its group number, a dot, then the field name.
    QCOMPARE(d.txtRP[1]->accessibleName(), QString("2.RP"));
    // OUT 2 closes the cooling side; MR is open only where I is 0.
    QVERIFY(d.txtMR[0]->isEnabled());
    QVERIFY(!d.txtMR[1]->isEnabled());
    QVERIFY(!d.txtPc[0]->isEnabled());
    QVERIFY(!d.txtDB[2]->isEnabled());
    QVERIFY(d.txtRP[0]->isEnabled());
    // Loading alone posts nothing.
    QVERIFY(f.posts().isEmpty());
}

void TestPidDialog::autoBox() {
    PidFixture f(kStore);
    frmKQ_P_PID& d = *f.dialog;
    // Unchecking AUTO fills ARW with 50.0, the low end of the range in Label1, and opens the box;
    // checking it again writes 0.0 back and closes it.
    d.chbAUTO->click();
    QVERIFY(!d.chbAUTO->isChecked());
    QCOMPARE(d.txtARW->text(), QString("50.0"));
    QVERIFY(d.txtARW->isEnabled());
    d.chbAUTO->click();
    QCOMPARE(d.txtARW->text(), QString("0.0"));
    QVERIFY(!d.txtARW->isEnabled());
    // Every key is checked: "50.0" becomes "50." and then "50.5".
    d.chbAUTO->click();
    d.txtARW->setFocus();
    // end(false) moves the cursor to the end without selecting, so Backspace removes only the
    // trailing 0.
    d.txtARW->end(false);
    QTest::keyClick(d.txtARW, Qt::Key_Backspace);
    QTest::keyClicks(d.txtARW, "5");
    QCOMPARE(d.txtARW->text(), QString("50.5"));
    // 50.5 goes out in tenths as 505, ahead of the 26 group values, which are posted unchanged
    // from the store.
    d.btnOK->click();
    QCOMPARE(
        f.posts(),
        QStringList{"107 1 505,125,0,60,-50,10,20,30,-40,500,999,240,0,0,0,0,0,0,5000,1,2,3,4,5,6,7,-8"});
}

void TestPidDialog::editOfIOpensAndClosesMr() {
    PidFixture f(kStore);
    frmKQ_P_PID& d = *f.dialog;
    Type(d.txtI[0], "30");
    QVERIFY(!d.txtMR[0]->isEnabled());
    Type(d.txtI[0], "0");
    QVERIFY(d.txtMR[0]->isEnabled());
    Type(d.txtI[1], "0");
    QVERIFY(d.txtMR[1]->isEnabled());
}

void TestPidDialog::typingPastTheRangeIsUndone() {
    PidFixture f(kStore);
    frmKQ_P_PID& d = *f.dialog;
    // A key that would leave the range is taken back: 6000 stands but 60001 does not, so only the
    // last 1 is dropped.
    Type(d.txtI[2], "60001");
    QCOMPARE(d.txtI[2]->text(), QString("6000"));
    // MR holds 105. but refuses the 1 that would make 105.1.
    Type(d.txtMR[0], "105.1");
    QCOMPARE(d.txtMR[0]->text(), QString("105."));
    // 1.RP may not pass 2.RP (500.0).
    Type(d.txtRP[0], "5001");
    QCOMPARE(d.txtRP[0]->text(), QString("500"));
}

void TestPidDialog::refusalIsToldAndNothingPosted() {
    QStringList store = kStore;
    // The later entries override the earlier ones, so ARW reads 30.0, below its 50–200 range.
    store << "104=300"
          << "321=7000";
    PidFixture f(store);
    f.dialog->btnOK->click();
    // Only ARW is named; the dialog stays open with focus on the box to correct.
    QCOMPARE(f.desktop.messages, QStringList{"inform|PID Setting|ARW must lie between 50 and 200."});
    QVERIFY(f.posts().isEmpty());
    QVERIFY(f.dialog->isVisible());
    QCOMPARE(f.dialog->focusWidget(), f.dialog->txtARW);
}

void TestPidDialog::cancelPostsNothing() {
    PidFixture f(kStore);
    // The typed edit is thrown away by Cancel.
    Type(f.dialog->txtP[0], "20");
    f.dialog->btnCancel->click();
    QVERIFY(f.posts().isEmpty());
    QCOMPARE(f.dialog->result(), int(QDialog::Rejected));
}

// Every group field's box stands in the grid, in its group's row and under its name's column: a
// field the table gains gets its place without a hand-made list.
void TestPidDialog::everyFieldStandsUnderItsName() {
    PidFixture f(kStore);
    frmKQ_P_PID& d = *f.dialog;
    auto* grid = d.findChild<QGridLayout*>();
    QVERIFY(grid);
    const auto labelAt = [grid](int row, int col) {
        QLayoutItem* item = grid->itemAtPosition(row, col);
        auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
        return label ? label->text() : QString("?");
    };
    QStringList placed;
    // Fields after kPidArw are the group fields. Each box's grid cell is turned back into "row
    // label.column label", where column 0 holds the group number and row 0 the field names, and
    // the result must match the box's accessible name.
    for (int field = kPidArw + 1; field < kPidFieldCount; ++field) {
        const int at = grid->indexOf(d.box(field));
        QVERIFY2(at >= 0, qPrintable(d.box(field)->accessibleName()));
        int row = 0, col = 0, rows = 0, cols = 0;
        grid->getItemPosition(at, &row, &col, &rows, &cols);
        placed << labelAt(row, 0) + u'.' + labelAt(0, col);
        QCOMPARE(placed.last(), d.box(field)->accessibleName());
    }
    // 26 = 9 + 9 + 8, since group 3 has no RP.
    QCOMPARE(placed.size(), 26);
    QCOMPARE(placed.first(), QString("1.P"));
    QCOMPARE(placed.last(), QString("3.DB"));
}

QTEST_MAIN(TestPidDialog)
#include "tst_frm_kq_p_pid.moc"
