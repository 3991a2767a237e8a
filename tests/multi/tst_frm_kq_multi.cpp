/*
 * Tests the Multi Control window, whose grid has one row per meter (here stations 3 and 5, meter
 * indices 0 and 1), and the set-point dialog it opens for a row. MultiFixture marks both meters as
 * answering and read before the window is built, so the first refresh tick fills PV and SV. A
 * click on a row's SV cell opens a modal dialog through the desktop's handler queue, and the
 * handler runs while the dialog is open. The dialog reads, shows and writes the row's meter rather
 * than the selected station. As with the single-meter dialog, outcomes are matched to the waiter
 * id taken when the dialog showed.
 */
#include "../parameters/context_fixture.h"
#include "foreign_outcome_rows.h"

#include "monitor/core/forms/multi_control_lamps.h"
#include "monitor/link/reply_parsers.h"
#include "monitor/multi/multi_control_dialog.h"
#include "monitor/multi/multi_set_point_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace kq;

namespace {

// Multi Control over stations 3 (row 1) and 5 (row 2), both answering and read, one decimal.
struct MultiFixture : ContextFixture {
    std::unique_ptr<frmKQ_Multi> window;
    MultiFixture() {
        for (int meter : {0, 1}) {
            NoteStatus(meters, meter, "OK");
            // Both meters get the same row; after a refresh, 253 and 1000 appear as 25.3 and
            // 100.0.
            setMonitorRow(meter, {"1=2", "2=0", "3=0", "4=253", "5=1000", "15=9999", "16=-1999"});
            meters.markMonitorRead(meter, MeterModel::InputBlock | MeterModel::ValueBlock);
        }
        window = std::make_unique<frmKQ_Multi>(*context);
        window->show();
    }
    // The engine's reply to the dialog's read under PC-LINK, from meter index `meter`, delivered for
    // the dialog (the last waiter id handed out).
    void reply(int meter, const QVector<int>& values = {2, 1234, 0, -15, 2, 0, 0}) {
        // With the default values the dialog fills to {"2", "123.4", "0.0", "-1.5"}; `meter` picks
        // which meter index the reply claims to come from.
        emit engine->multiSetPointReply(ParseSvMultiReply({300, 301, 302, 303, 610, 611, 614}, values, {}),
                                        meter, state.lastWaiter_);
    }
};

// Same order as MainSvFixture::shown: number, then SV1, SV2 and SV3.
QStringList Shown(frmKQ_MultiSV& d) {
    return {d.cmbSV_No->currentText(), d.txtSV1->text(), d.txtSV2->text(), d.txtSV3->text()};
}

} // namespace

class TestFrmKqMulti : public QObject {
    Q_OBJECT
private slots:
    void opensAndRefreshes();
    void setPointClickOpensTheDialogOfItsRow();
    void dialogClosedBeforeTheReply();
    void setPointOutcomesForAnotherWindowAreNotTaken_data();
    void setPointOutcomesForAnotherWindowAreNotTaken();
    void otherClicksOpenNothing();
    void autoTuningButtonPostsForItsRow();
};

void TestFrmKqMulti::opensAndRefreshes() {
    MultiFixture f;
    QCOMPARE(f.window->windowTitle(), QString("Multi Control"));
    // Refreshes every 1000 ms; grid row 2 (station 5) stays empty until the first tick.
    QVERIFY(f.window->tmrRefresh.isActive());
    QCOMPARE(f.window->tmrRefresh.interval(), 1000);
    QCOMPARE(f.window->grid().text(2, McPv), QString());
    // Called directly instead of waiting a second for the timer.
    f.window->tmrRefresh_Timer();
    QCOMPARE(f.window->grid().text(2, McPv), QString("25.3"));
    QCOMPARE(f.window->grid().text(2, McSv), QString("100.0"));
    QVERIFY(f.window->tmrRefresh.isActive());
    f.window->btnClose->click();
    // Close stops the refresh timer, and nothing was posted on the line.
    QVERIFY(!f.window->tmrRefresh.isActive());
    QVERIFY(f.posts().isEmpty());
}

// Row 1 is station 3, not the selected station 5: the dialog reads, shows and writes station 3.
void TestFrmKqMulti::setPointClickOpensTheDialogOfItsRow() {
    MultiFixture f;
    QStringList atOpening, shownBeforeReply;
    bool waiting = false, okBeforeReply = true;
    // The handler runs while the modal dialog is open, so every check and the OK click happen
    // inside it; the values captured here are compared after cellClicked returns.
    f.desktop.handlers.push_back([&](QDialog& dialog) {
        auto& sv = static_cast<frmKQ_MultiSV&>(dialog);
        waiting = f.state.dialogWaiting();
        atOpening = f.posts();
        shownBeforeReply = Shown(sv);
        okBeforeReply = sv.btnOK->isEnabled();
        QCOMPARE(sv.lblWait->text(), QString("Reading the set values of meter 3 ..."));
        // Meter index 1 is station 5 (row 2); its reply leaves the station 3 dialog unchanged.
        f.reply(1); // another meter's
        QCOMPARE(Shown(sv), shownBeforeReply);
        f.reply(0);
        QCOMPARE(Shown(sv), (QStringList{"2", "123.4", "0.0", "-1.5"}));
        QVERIFY(sv.btnOK->isEnabled());
        QVERIFY(sv.txtSV1->isEnabled());
        Type(sv.txtSV1, "1000"); // beyond 999.9: undone
        QCOMPARE(sv.txtSV1->text(), QString("100"));
        Type(sv.txtSV1, "12.25");
        Type(sv.cmbSV_No, "3");
        sv.btnOK->click();
    });
    // Column McSv, row 1: station 3, meter index 0.
    emit f.window->sprdMon->cellClicked(McSv, 1);
    QCOMPARE(f.desktop.modalTitles, QStringList{"SV Setting"});
    QVERIFY(waiting);
    // The opening read ends in 0, the row's meter index, not the index of the selected station 5.
    QCOMPARE(atOpening, QStringList{"51 0"});
    QCOMPARE(shownBeforeReply, (QStringList{"", "", "", ""}));
    QVERIFY(!okBeforeReply);
    // Only the number and SV1 were typed, so SV2 goes out as 0 from the reply, and 12.25 goes out
    // as 122.
    QCOMPARE(f.posts(), QStringList{"129 0 3,122,0,-15"});
    QVERIFY(!f.state.dialogWaiting());
}

void TestFrmKqMulti::dialogClosedBeforeTheReply() {
    MultiFixture f;
    // Built for row 2, so its read names meter index 1.
    frmKQ_MultiSV dialog(*f.context, 2);
    dialog.show();
    QCOMPARE(f.posts(), QStringList{"51 1"});
    // Cancel gives up the wait, and the post queue stays empty: no write.
    dialog.btnCancel->click();
    QVERIFY(!f.state.dialogWaiting());
    f.reply(1);
    QCOMPARE(Shown(dialog), (QStringList{"", "", "", ""}));
    QVERIFY(f.posts().isEmpty());
}

// The "SV Setting" of row 1 (station 3) takes only the reply or give-up delivered for it: one for
// another dialog, or for no window, leaves it waiting.
void TestFrmKqMulti::setPointOutcomesForAnotherWindowAreNotTaken_data() {
    AddForeignOutcomeRows();
}

void TestFrmKqMulti::setPointOutcomesForAnotherWindowAreNotTaken() {
    QFETCH(bool, givenUp);
    QFETCH(bool, noWindow);
    MultiFixture f;
    frmKQ_MultiSV dialog(*f.context, 1);
    dialog.show();
    const int mine = f.state.lastWaiter_;
    // Taken before openWaiter() hands out a newer id for the other dialog.
    const int other = noWindow ? 0 : f.state.openWaiter();
    const auto deliver = [&](int waiter) {
        if (givenUp)
            emit f.engine->requestGivenUp(waiter, 0, false);
        else
            emit f.engine->multiSetPointReply(
                ParseSvMultiReply({300, 301, 302, 303, 610, 611, 614}, {2, 1234, 0, -15, 2, 0, 0}, {}), 0,
                waiter);
    };
    deliver(other);
    QCOMPARE(Shown(dialog), (QStringList{"", "", "", ""}));
    QVERIFY(!dialog.btnOK->isEnabled());
    QCOMPARE(dialog.lblWait->text(), QString("Reading the set values of meter 3 ..."));

    deliver(mine);
    const QStringList filled{"2", "123.4", "0.0", "-1.5"};
    // A give-up for its own id leaves the fields empty, and the advice names station 3.
    QCOMPARE(Shown(dialog), givenUp ? QStringList(4, QString()) : filled);
    QCOMPARE(dialog.lblWait->text(),
             givenUp ? QString("Meter 3 did not answer. Close and open the dialog again.") : QString());
}

void TestFrmKqMulti::otherClicksOpenNothing() {
    MultiFixture f;
    // Header row 0, the PV and AT cells of a meter row, and row 3 past the two meters: none of
    // these clicks opens a dialog or posts.
    for (const auto& [col, row] : QVector<QPair<int, int>>{{McSv, 0}, {McPv, 1}, {McAt, 1}, {McSv, 3}})
        emit f.window->sprdMon->cellClicked(col, row);
    QVERIFY(f.desktop.modalTitles.isEmpty());
    QVERIFY(f.posts().isEmpty());
}

void TestFrmKqMulti::autoTuningButtonPostsForItsRow() {
    MultiFixture f;
    // Only meter index 1 (row 2) gets this value; after the refresh, the two AT buttons post
    // different last numbers.
    f.setMonitorRow(1, {"12=16384"});
    f.window->tmrRefresh_Timer();
    emit f.window->sprdMon->buttonClicked(McAt, 1);
    emit f.window->sprdMon->buttonClicked(McAt, 2);
    emit f.window->sprdMon->buttonClicked(McPv, 2);
    // Rows 1 and 2 post for meter indices 0 and 1, ending in 4 and 0; the PV button posts nothing.
    QCOMPARE(f.posts(), (QStringList{"122 0 4", "122 1 0"}));
}

QTEST_MAIN(TestFrmKqMulti)
#include "tst_frm_kq_multi.moc"
