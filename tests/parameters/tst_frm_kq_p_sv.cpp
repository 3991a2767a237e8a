/*
 * Tests the set value dialog, which holds SV.NO in an editable combo box and SV1 to SV3 in line
 * edits. It checks what the dialog loads from a seeded store, how it bounds each keystroke, and
 * what it posts on OK: SV.NO and then each SV in whole units of its last decimal. SvFixture sets
 * the store before it builds the dialog, numbers the four boxes as fields 0 to 3 and replays edits
 * given as text. Three stores cover an integer temperature range, a one-decimal range and an
 * analog input whose bound comes from a different register than the usual range.
 */
#include "context_fixture.h"

#include "monitor/parameters/set_value_dialog.h"

#include <QPushButton>
#include <QtTest>

using namespace kq;

namespace {

// The set value dialog over the store, its fields shown as the map shows them.
struct SvFixture : ContextFixture {
    std::unique_ptr<frmKQ_P_SV> dialog;
    explicit SvFixture(const QStringList& store) {
        setStore(store);
        dialog = std::make_unique<frmKQ_P_SV>(*context);
        dialog->show();
    }
    // Field 0 is the combo box's own line edit, so typing there goes through the combo as a user's
    // would; field must be 0 to 3, since the array index is not checked.
    QLineEdit* box(int field) {
        QLineEdit* boxes[] = {dialog->cmbSV_No->lineEdit(), dialog->txtSV1, dialog->txtSV2, dialog->txtSV3};
        return boxes[field];
    }
    // "field=text" typed as the user would; "pick=index" picks from the combo box's list.
    void edit(const QStringList& edits) {
        for (const QString& e : edits) {
            // section('=', 1) keeps everything after the first '=', so "1=" gives an empty text
            // and empties the box.
            const QString key = e.section('=', 0, 0), text = e.section('=', 1);
            if (key == "pick")
                emit dialog->cmbSV_No->activated(text.toInt());
            else
                Type(box(key.toInt()), text);
        }
    }
};

// Integer temperature input with SV.NO 1 and SV1 25, over a range whose ends, 1370 and -200, are
// accepted as typed.
const QStringList kTemperature{"610=1", "611=0",  "614=0", "612=1370", "613=-200",
                               "300=1", "301=25", "302=0", "303=0"};
// One decimal: 301=1234 shows as "123.4" and 303=-15 as "-1.5", with SV.NO 2.
const QStringList kOneDecimal{"610=2", "611=0",    "612=9999", "613=-1999",
                              "300=2", "301=1234", "302=0",    "303=-15"};
// Analog input whose values carry two decimals (12.34 posts as 1234) and whose upper bound is
// 50.00 from 615=5000.
const QStringList kAnalog{"610=30",   "611=0", "614=2", "612=100", "613=0",
                          "615=5000", "616=0", "300=3", "301=0"};

} // namespace

class TestSetValueDialog : public QObject {
    Q_OBJECT
private slots:
    void loadsTheStoreAsTheMapShowsIt();
    void typing_data();
    void typing();
    void ok_data();
    void ok();
    void refusalIsToldAndNothingPosted_data();
    void refusalIsToldAndNothingPosted();
    void cancelPostsNothing();
    void accessibleNames();
};

void TestSetValueDialog::loadsTheStoreAsTheMapShowsIt() {
    SvFixture f(kOneDecimal);
    QCOMPARE(f.dialog->windowTitle(), QString("SV Setting"));
    // SV.NO shows the stored 300=2, and its list holds exactly 1 to 3.
    QCOMPARE(f.dialog->cmbSV_No->currentText(), QString("2"));
    QCOMPARE(f.dialog->txtSV1->text(), QString("123.4"));
    QCOMPARE(f.dialog->txtSV2->text(), QString("0.0"));
    QCOMPARE(f.dialog->txtSV3->text(), QString("-1.5"));
    QCOMPARE(f.dialog->cmbSV_No->count(), 3);
    QCOMPARE(f.dialog->cmbSV_No->itemText(0), QString("1"));
    QCOMPARE(f.dialog->cmbSV_No->itemText(2), QString("3"));
    QVERIFY(f.dialog->cmbSV_No->isEditable());
    QVERIFY(f.dialog->btnOK->isEnabled());
    QVERIFY(f.posts().isEmpty());
}

// Keys that would leave the range are taken back one by one, so the box keeps what stood before.
void TestSetValueDialog::typing_data() {
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    // 137 fits under FR-H 1370 but 1371 does not, so the last 1 is undone.
    QTest::newRow("above FR-H") << kTemperature << 1 << "1371"
                                << "137";
    QTest::newRow("FR-H stands") << kTemperature << 1 << "1370"
                                 << "1370";
    // -201 is under -200, so the 1 is dropped and "-20" remains.
    QTest::newRow("below FR-L") << kTemperature << 2 << "-201"
                                << "-20";
    QTest::newRow("FR-L stands") << kTemperature << 3 << "-200"
                                 << "-200";
    // A second decimal does not fit a one-decimal range, so 999.95 stops at 999.9.
    QTest::newRow("one decimal above") << kOneDecimal << 1 << "999.95"
                                       << "999.9";
    // 50.01 passes the 50.00 bound from 615=5000, so the final 1 is dropped.
    QTest::newRow("analog uses SL") << kAnalog << 1 << "50.01"
                                    << "50.0";
    // At two decimals 612=100 would cap values at 1.00, yet 2.5 stands, so FR plays no part for
    // analog input.
    QTest::newRow("analog FR ignored") << kAnalog << 1 << "2.5"
                                       << "2.5";
    // SV.NO is not bounded while typing; it is checked only at OK.
    QTest::newRow("SVNO unchecked") << kTemperature << 0 << "99"
                                    << "99";
}

void TestSetValueDialog::typing() {
    QFETCH(QStringList, store);
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    SvFixture f(store);
    Type(f.box(field), typed);
    QCOMPARE(f.box(field)->text(), shown);
}

void TestSetValueDialog::ok_data() {
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("posted");

    QTest::newRow("unchanged") << kOneDecimal << QStringList() << "109 1 2,1234,0,-15";
    // Halves round to even: 12.25 gives 122, 12.75 gives 128 and -1.25 gives -12.
    QTest::newRow("halves to even") << kOneDecimal << QStringList{"1=12.25", "2=12.75", "3=-1.25"}
                                    << "109 1 2,122,128,-12";
    QTest::newRow("ends of the range")
        << kTemperature << QStringList{"1=1370", "2=-200"} << "109 1 1,1370,-200,0";
    // An emptied SV1 posts 0.
    QTest::newRow("emptied box is 0") << kTemperature << QStringList{"1="} << "109 1 1,0,0,0";
    // The analog 12.34 posts as 1234, two decimals scaled away.
    QTest::newRow("analog two decimals") << kAnalog << QStringList{"1=12.34"} << "109 1 3,1234,0,0";
    // Picking index 0 posts SV.NO 1.
    QTest::newRow("SVNO picked") << kOneDecimal << QStringList{"pick=0"} << "109 1 1,1234,0,-15";
    // A typed SV.NO is rounded half to even as well: 2.5 and 1.5 both give 2.
    QTest::newRow("SVNO typed 2.5") << kOneDecimal << QStringList{"0=2.5"} << "109 1 2,1234,0,-15";
    QTest::newRow("SVNO typed 1.5") << kOneDecimal << QStringList{"0=1.5"} << "109 1 2,1234,0,-15";
}

void TestSetValueDialog::ok() {
    QFETCH(QStringList, store);
    QFETCH(QStringList, edits);
    QFETCH(QString, posted);
    SvFixture f(store);
    f.edit(edits);
    f.dialog->btnOK->click();
    QCOMPARE(f.posts(), QStringList{posted});
    QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
    // An accepted post closes the dialog and tells the user nothing.
    QVERIFY(!f.dialog->isVisible());
    QVERIFY(f.desktop.messages.isEmpty());
}

void TestSetValueDialog::refusalIsToldAndNothingPosted_data() {
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("message");
    // 4 is out of 1..3 and "x" is no number; both bring the same refusal.
    QTest::newRow("SVNO 4") << QStringList{"0=4"} << "inform|SV Setting|SV.NO must be 1, 2 or 3.";
    QTest::newRow("SVNO text") << QStringList{"0=x"} << "inform|SV Setting|SV.NO must be 1, 2 or 3.";
    // 3.5 rounds half to even to 4, so it is refused like a typed 4.
    QTest::newRow("SVNO 3.5 is 4") << QStringList{"0=3.5"} << "inform|SV Setting|SV.NO must be 1, 2 or 3.";
}

void TestSetValueDialog::refusalIsToldAndNothingPosted() {
    QFETCH(QStringList, edits);
    QFETCH(QString, message);
    SvFixture f(kOneDecimal);
    f.edit(edits);
    f.dialog->btnOK->click();
    QCOMPARE(f.desktop.messages, QStringList{message});
    QVERIFY(f.posts().isEmpty());
    QVERIFY(f.dialog->isVisible());
}

void TestSetValueDialog::cancelPostsNothing() {
    SvFixture f(kOneDecimal);
    // Cancel throws away both a typed SV1 and a typed SV.NO.
    f.edit({"1=5", "0=3"});
    f.dialog->btnCancel->click();
    QVERIFY(f.posts().isEmpty());
    QCOMPARE(f.dialog->result(), int(QDialog::Rejected));
}

void TestSetValueDialog::accessibleNames() {
    SvFixture f(kOneDecimal);
    QCOMPARE(f.dialog->btnOK->accessibleName(), QString("OK"));
    QCOMPARE(f.dialog->btnCancel->accessibleName(), QString("Cancel"));
    QCOMPARE(f.dialog->cmbSV_No->accessibleName(), QString("SV.NO"));
    QCOMPARE(f.dialog->txtSV1->accessibleName(), QString("SV1"));
    QCOMPARE(f.dialog->txtSV3->accessibleName(), QString("SV3"));
}

QTEST_MAIN(TestSetValueDialog)
#include "tst_frm_kq_p_sv.moc"
