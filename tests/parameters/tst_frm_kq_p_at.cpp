/*
 * Qt Test cases for the auto-tuning dialog: how it shows store registers 305 and 306, what OK
 * posts, how text typed outside its lists is refused, and what Cancel does. Each case builds an
 * AtFixture, which fills the store before it creates and shows the dialog. The case then applies
 * edits and clicks a button. It reads the outcome from the engine's request queue, through
 * posts(), and from the messages the fake desktop recorded.
 */
#include "context_fixture.h"

#include "monitor/parameters/auto_tuning_dialog.h"

#include <QPushButton>
#include <QtTest>

using namespace kq;

namespace {

struct AtFixture : ContextFixture {
    std::unique_ptr<frmKQ_P_AT> dialog;
    // The store is set before the dialog exists because the dialog reads its values when it is
    // built.
    explicit AtFixture(const QStringList& store) {
        setStore(store);
        dialog = std::make_unique<frmKQ_P_AT>(*context);
        dialog->show();
    }
    // "ATM=text" / "AT=text" typed; "ATM#index" / "AT#index" picked from the list.
    void edit(const QStringList& edits) {
        for (const QString& e : edits) {
            const bool pick = e.contains('#');
            // section() splits at the first separator and keeps all that follows it, so "AT=2.5"
            // gives key "AT" and value "2.5", and "ATM#0" gives "ATM" and "0".
            const QString key = e.section(pick ? '#' : '=', 0, 0), value = e.section(pick ? '#' : '=', 1);
            // Any key other than "ATM" goes to the AT box.
            QComboBox* box = key == "ATM" ? dialog->cmbATM : dialog->cmbAT;
            // Emitting activated() does not change a combo's current index by itself. The pick
            // takes effect only through the dialog's own handler.
            if (pick)
                emit box->activated(value.toInt());
            else
                Type(box, value);
        }
    }
};

} // namespace

class TestAutoTuningDialog : public QObject {
    Q_OBJECT
private slots:
    void loadsTheStoreAsTheMapShowsIt();
    void ok_data();
    void ok();
    void cancelPostsNothing();
};

void TestAutoTuningDialog::loadsTheStoreAsTheMapShowsIt() {
    // ATM index 1 shows LOW, and the stored AT value 5 shows as AUTO, the fifth list item.
    AtFixture f({"305=1", "306=5"});
    QCOMPARE(f.dialog->windowTitle(), QString("AT Setting"));
    QCOMPARE(f.dialog->cmbATM->currentText(), QString("LOW"));
    QCOMPARE(f.dialog->cmbAT->currentText(), QString("AUTO"));
    QStringList atm, at;
    for (int i = 0; i < f.dialog->cmbATM->count(); ++i)
        atm << f.dialog->cmbATM->itemText(i);
    for (int i = 0; i < f.dialog->cmbAT->count(); ++i)
        at << f.dialog->cmbAT->itemText(i);
    QCOMPARE(atm, (QStringList{"STD", "LOW"}));
    QCOMPARE(at, (QStringList{"OFF", "1", "2", "3", "AUTO"}));
    QVERIFY(f.dialog->cmbAT->isEditable());
    QCOMPARE(f.dialog->cmbATM->accessibleName(), QString("AT.M"));
    QCOMPARE(f.dialog->cmbAT->accessibleName(), QString("AT"));
    // Opening the dialog posts nothing.
    QVERIFY(f.posts().isEmpty());
}

// (edits) -> the post, or the message told while the dialog stays open and nothing is posted.
void TestAutoTuningDialog::ok_data() {
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("posted");
    QTest::addColumn<QString>("message");

    // The same refusal covers any AT text that is not an exact item: a case mismatch ("auto") and
    // a value that is not an item ("2.5") alike.
    const QString atChoice = "inform|AT Setting|AT: choose one of OFF, 1, 2, 3, AUTO.";
    // A post reads "code meter values": code 102 to meter 1, then the ATM index and the AT index.
    // The stored 5 goes back as index 4.
    QTest::newRow("unchanged: 5 shown AUTO writes 4") << QStringList() << "102 1 1,4"
                                                      << "";
    QTest::newRow("picked STD and OFF") << QStringList{"ATM#0", "AT#0"} << "102 1 0,0"
                                        << "";
    QTest::newRow("picked 2") << QStringList{"AT#2"} << "102 1 1,2"
                              << "";
    QTest::newRow("typed 3 matches the list") << QStringList{"AT=3"} << "102 1 1,3"
                                              << "";
    QTest::newRow("typed auto refused") << QStringList{"AT=auto"} << "" << atChoice;
    QTest::newRow("typed 2.5 refused") << QStringList{"AT=2.5"} << "" << atChoice;
    QTest::newRow("typed low refused") << QStringList{"ATM=low"} << ""
                                       << "inform|AT Setting|AT.M: choose one of STD, LOW.";
    // A refused text leaves nothing behind once an item is picked afterwards.
    QTest::newRow("typed wrong, then picked") << QStringList{"AT=auto", "AT#4"} << "102 1 1,4"
                                              << "";
}

void TestAutoTuningDialog::ok() {
    QFETCH(QStringList, edits);
    QFETCH(QString, posted);
    QFETCH(QString, message);
    AtFixture f({"305=1", "306=5"});
    f.edit(edits);
    f.dialog->btnOK->click();
    QCOMPARE(f.posts(), posted.isEmpty() ? QStringList() : QStringList{posted});
    QCOMPARE(f.desktop.messages, message.isEmpty() ? QStringList() : QStringList{message});
    // The dialog stays open exactly when a refusal was told.
    QCOMPARE(f.dialog->isVisible(), !message.isEmpty());
}

void TestAutoTuningDialog::cancelPostsNothing() {
    // Even after an edit, Cancel posts nothing and rejects the dialog.
    AtFixture f({"305=0", "306=0"});
    f.edit({"AT#4"});
    f.dialog->btnCancel->click();
    QVERIFY(f.posts().isEmpty());
    QCOMPARE(f.dialog->result(), int(QDialog::Rejected));
}

QTEST_MAIN(TestAutoTuningDialog)
#include "tst_frm_kq_p_at.moc"
