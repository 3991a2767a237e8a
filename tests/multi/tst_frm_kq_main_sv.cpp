/*
 * Drives the set-point dialog of the selected meter (station 5, meter index 1) by seeding the
 * parameter store and the monitor grid, building the dialog, and then emitting the engine's
 * signals by hand. Each test checks which reads are posted on opening, which replies and give-ups
 * the dialog takes, when its fields and OK come on, and what it posts on OK. The dialog keys every
 * outcome to the waiter id it took when shown, so the fixture reads state.lastWaiter_ right after
 * construction. Tests capture that id before handing out another one.
 */
#include "../parameters/context_fixture.h"
#include "foreign_outcome_rows.h"

#include "monitor/multi/main_set_point_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace kq;

namespace {

// The selected meter's row of the monitor grid: input type, unit and decimal point.
QStringList MonitorRow(int inp, int unit, int dp) {
    // Builds "key=value" entries from the MonInp, MonUnit and MonDpP keys; the default
    // MonitorRow(2, 0, 0) gives the selected meter a monitor row, so its replies can be shown.
    return {QString("%1=%2").arg(MonInp).arg(inp), QString("%1=%2").arg(MonUnit).arg(unit),
            QString("%1=%2").arg(MonDpP).arg(dp)};
}

struct MainSvFixture : ContextFixture {
    std::unique_ptr<frmKQ_MainSV> dialog;
    // Order matters: the store, the monitor row and storeComplete are all set before the dialog
    // exists, because the reads it posts on opening depend on them (see openingPostsTheReads). An
    // empty monitor list leaves the row unread, which replyWaitsForTheMonitorRead needs.
    MainSvFixture(const QStringList& store, bool complete, const QStringList& monitor = MonitorRow(2, 0, 0)) {
        setStore(store);
        if (!monitor.isEmpty())
            readMonitorRow(1, monitor);
        state.storeComplete = complete;
        dialog = std::make_unique<frmKQ_MainSV>(*context);
        dialog->show();
    }
    // The engine's reply to the set-value read of meter index `meter` (1: station 5, the selected),
    // delivered for the dialog (the last waiter id handed out).
    void reply(const QVector<int>& registers, int meter = 1) {
        // Uses state.lastWaiter_, so it reaches the dialog only while no other waiter id has been
        // handed out since the dialog opened.
        emit engine->mainSetPointReply(registers, meter, state.lastWaiter_);
    }
    // Order: set-point number, then SV1, SV2 and SV3, all as text.
    QStringList shown() const {
        return {dialog->cmbSV_No->currentText(), dialog->txtSV1->text(), dialog->txtSV2->text(),
                dialog->txtSV3->text()};
    }
    // True only when the number box, SV1 and SV3 are all enabled; SV2 is not checked.
    bool fieldsEnabled() const {
        return dialog->cmbSV_No->isEnabled() && dialog->txtSV1->isEnabled() && dialog->txtSV3->isEnabled();
    }
};

// A completed read of station 5 with one decimal, SV range -199.9 to 999.9.
const QStringList kOneDecimal{"610=2", "611=0", "614=0", "612=9999", "613=-1999"};

} // namespace

class TestMainSetPointDialog : public QObject {
    Q_OBJECT
private slots:
    void openingPostsTheReads_data();
    void openingPostsTheReads();
    void replyFillsTheFieldsAndEnablesOk();
    void replyShownInTheMetersOwnDecimals();
    void replyFromAnotherMeterFillsNothing();
    void outcomesForAnotherWindowAreNotTaken_data();
    void outcomesForAnotherWindowAreNotTaken();
    void replyWaitsForTheMonitorRead();
    void okWaitsForTheParameterRead();
    void okPostsTheWrite();
    void closedBeforeTheReply();
    void typingIsChecked();
};

// A complete store needs only the set-value read "50 1"; an incomplete one also posts "21 1". Both
// end in 1, the selected meter's index.
void TestMainSetPointDialog::openingPostsTheReads_data() {
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QStringList>("posted");
    QTest::newRow("store holds this meter") << true << QStringList{"50 1"};
    QTest::newRow("store incomplete") << false << QStringList{"50 1", "21 1"};
}

void TestMainSetPointDialog::openingPostsTheReads() {
    QFETCH(bool, complete);
    QFETCH(QStringList, posted);
    MainSvFixture f(kOneDecimal, complete);
    QCOMPARE(f.dialog->windowTitle(), QString("SV Setting"));
    QVERIFY(f.state.dialogWaiting());
    QCOMPARE(f.posts(), posted);
    // Before any reply, the four fields are empty and locked, and OK is off.
    QCOMPARE(f.shown(), (QStringList{"", "", "", ""}));
    QVERIFY(!f.fieldsEnabled());
    QVERIFY(!f.dialog->btnOK->isEnabled());
    QCOMPARE(f.dialog->lblWait->text(), QString("Reading the set values of meter 5 ..."));
}

void TestMainSetPointDialog::replyFillsTheFieldsAndEnablesOk() {
    MainSvFixture f(kOneDecimal, true);
    // With one decimal, 1234 shows as 123.4, 0 as 0.0 and -15 as -1.5; the set-point number 2
    // stays an integer.
    f.reply({2, 1234, 0, -15});
    QCOMPARE(f.shown(), (QStringList{"2", "123.4", "0.0", "-1.5"}));
    QVERIFY(f.fieldsEnabled());
    QVERIFY(f.dialog->btnOK->isEnabled());
    QCOMPARE(f.dialog->lblWait->text(), QString());
    // A later reply leaves the dialog alone.
    f.reply({1, 1, 1, 1});
    QCOMPARE(f.shown(), (QStringList{"2", "123.4", "0.0", "-1.5"}));
}

// The store may not hold this meter yet, nor its decimals: the dialog shows the values by the
// meter's own decimals, from its monitor row.
void TestMainSetPointDialog::replyShownInTheMetersOwnDecimals() {
    // The store is incomplete and holds other 610 and 614 values, yet the display still has one
    // decimal: -5 shows as -0.5 and 32767 as 3276.7.
    MainSvFixture f({"610=30", "614=3"}, false);
    f.reply({3, 1234, -5, 32767});
    QCOMPARE(f.shown(), (QStringList{"3", "123.4", "-0.5", "3276.7"}));
}

void TestMainSetPointDialog::replyFromAnotherMeterFillsNothing() {
    MainSvFixture f(kOneDecimal, true);
    // Meter index 0 gets a monitor row too, so its reply is refused only because it is the wrong
    // meter, not for lack of monitor data.
    f.readMonitorRow(0, MonitorRow(2, 0, 0));
    f.reply({3, 1, 1, 1}, 0);
    QCOMPARE(f.shown(), (QStringList{"", "", "", ""}));
    QVERIFY(!f.dialog->btnOK->isEnabled());
    QVERIFY(f.state.dialogWaiting());
    // The dialog is still waiting after the foreign reply, so its own reply is taken.
    f.reply({2, 1234, 0, -15});
    QCOMPARE(f.shown(), (QStringList{"2", "123.4", "0.0", "-1.5"}));
}

// A reply or a give-up delivered for another window (another dialog's id, or none) leaves the dialog
// waiting; its own is taken.
void TestMainSetPointDialog::outcomesForAnotherWindowAreNotTaken_data() {
    AddForeignOutcomeRows();
}

void TestMainSetPointDialog::outcomesForAnotherWindowAreNotTaken() {
    QFETCH(bool, givenUp);
    QFETCH(bool, noWindow);
    MainSvFixture f(kOneDecimal, true);
    // Captured before openWaiter() hands out a fresh id, which plays the other dialog; 0 plays "no
    // window".
    const int mine = f.state.lastWaiter_;
    const int other = noWindow ? 0 : f.state.openWaiter();
    const auto deliver = [&](int waiter) {
        if (givenUp)
            emit f.engine->requestGivenUp(waiter, 1, false);
        else
            emit f.engine->mainSetPointReply({2, 1234, 0, -15}, 1, waiter);
    };
    // Neither a reply nor a give-up under another id touches the fields or the wait text.
    deliver(other);
    QCOMPARE(f.shown(), (QStringList{"", "", "", ""}));
    QVERIFY(!f.dialog->btnOK->isEnabled());
    QCOMPARE(f.dialog->lblWait->text(), QString("Reading the set values of meter 5 ..."));

    deliver(mine);
    const QStringList filled{"2", "123.4", "0.0", "-1.5"};
    // A give-up for its own id keeps the fields empty and replaces the wait text with the retry
    // advice; a reply fills the fields and clears the text.
    QCOMPARE(f.shown(), givenUp ? QStringList(4, QString()) : filled);
    QCOMPARE(f.dialog->lblWait->text(),
             givenUp ? QString("Meter 5 did not answer. Close and open the dialog again.") : QString());
}

void TestMainSetPointDialog::replyWaitsForTheMonitorRead() {
    // With an empty monitor list the meter's decimals are unknown, so the reply is held rather
    // than shown.
    MainSvFixture f(kOneDecimal, true, {});
    f.reply({2, 1234, 0, -15});
    QCOMPARE(f.shown(), (QStringList{"", "", "", ""}));
    QVERIFY(!f.dialog->btnOK->isEnabled());
    QVERIFY(!f.fieldsEnabled());

    f.readMonitorRow(1, MonitorRow(2, 0, 0));
    // QTRY_COMPARE lets the event loop run until the held reply appears, once the monitor row is
    // read.
    QTRY_COMPARE(f.shown(), (QStringList{"2", "123.4", "0.0", "-1.5"}));
    QVERIFY(f.dialog->btnOK->isEnabled());
}

void TestMainSetPointDialog::okWaitsForTheParameterRead() {
    // Empty, incomplete store: the values still show (250 as 25.0), but OK stays off until the
    // parameters are read.
    MainSvFixture f({}, false);
    f.reply({1, 250, 0, 0});
    QCOMPARE(f.shown(), (QStringList{"1", "25.0", "0.0", "0.0"}));
    QVERIFY(!f.dialog->btnOK->isEnabled());
    QCOMPARE(f.dialog->lblWait->text(), QString("Reading the parameters of meter 5 ..."));
    // Clicking the disabled OK queues no write; posts() still holds only the opening reads.
    f.dialog->btnOK->click();
    QVERIFY(f.posts().contains("50 1"));
    QVERIFY(f.engine->requests().isEmpty());

    // The engine tells when the read is complete; OK comes on at once.
    f.setStore(kOneDecimal);
    f.state.storeComplete = true;
    // The completion signal for station 5 turns OK on without another reply.
    emit f.engine->parameterStoreComplete(5);
    QVERIFY(f.dialog->btnOK->isEnabled());
    QCOMPARE(f.dialog->lblWait->text(), QString());
}

void TestMainSetPointDialog::okPostsTheWrite() {
    MainSvFixture f(kOneDecimal, true);
    // posts() empties the queue it returns, so the opening reads are dropped here and only the
    // write is compared below.
    f.posts();
    f.reply({2, 1234, 0, -15});
    Type(f.dialog->txtSV1, "12.25");
    Type(f.dialog->txtSV2, "12.75");
    // Typing "3" into the number box selects set point 3, the first value of the write.
    Type(f.dialog->cmbSV_No, "3");
    f.dialog->btnOK->click();
    // The write carries set point 3, then 122 and 128 for the typed 12.25 and 12.75, then SV3's
    // -15 from the reply.
    QCOMPARE(f.posts(), QStringList{"119 1 3,122,128,-15"});
    QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
    // Accepting ends the wait, and nextMeter() reports -1.
    QVERIFY(!f.state.dialogWaiting());
    QCOMPARE(f.engine->nextMeter(), -1);
}

void TestMainSetPointDialog::closedBeforeTheReply() {
    MainSvFixture f(kOneDecimal, true);
    // Closing before any reply gives up the wait, so the late reply fills nothing.
    f.dialog->close();
    QVERIFY(!f.state.dialogWaiting());
    f.reply({2, 1234, 0, -15});
    QCOMPARE(f.shown(), (QStringList{"", "", "", ""}));
    QVERIFY(!f.dialog->isVisible());
}

void TestMainSetPointDialog::typingIsChecked() {
    MainSvFixture f(kOneDecimal, true);
    f.reply({2, 1234, 0, -15});
    // "1000" passes 999.9, the top of kOneDecimal's range, so the last keystroke is undone and
    // "100" is left; -199.9 is the bottom of the range and is accepted whole.
    Type(f.dialog->txtSV1, "1000");
    QCOMPARE(f.dialog->txtSV1->text(), QString("100"));
    Type(f.dialog->txtSV3, "-199.9");
    QCOMPARE(f.dialog->txtSV3->text(), QString("-199.9"));
}

QTEST_MAIN(TestMainSetPointDialog)
#include "tst_frm_kq_main_sv.moc"
