#include "form_outcome_text.h"
#include "monitor/core/forms/multi_set_point_form.h"
#include "monitor/link/request_codes.h"
#include "store_fixture.h"

#include <QtTest>

using namespace kq;

namespace {

// Station 3 (meter index 0, grid row 1), not the selected meter, with one decimal and the range
// -199.9 to 999.9 in its monitor row. The store holds the selected station 5 with other decimals
// and another range, which must never apply to station 3.
struct MultiFormFixture : StoreFixture {
    std::unique_ptr<MultiSetPointForm> form;

    explicit MultiFormFixture(const QStringList& monitor = {}) {
        setStore({"610=30", "614=2", "612=100", "613=0", "615=100", "616=0"});
        setMonitorRow(0, {"1=2", "2=0", "3=0", "15=9999", "16=-1999", "17=100", "18=0"});
        setMonitorRow(0, monitor);
        meters.markMonitorRead(0, MeterModel::InputBlock | MeterModel::ValueBlock);
        form = std::make_unique<MultiSetPointForm>(meters, state, 1);
    }
    // The reply as the engine hands it under PC-LINK: 300 to 303, then INP, UNIT, DP-P.
    bool reply(const QVector<int>& values, int meter = 0) {
        return form->fill(ParseSvMultiReply({300, 301, 302, 303, 610, 611, 614}, values, {}), meter);
    }
    QStringList texts() const { return QStringList(form->texts().begin(), form->texts().end()); }
};

const QVector<int> kReplyD1{2, 1234, 0, -15, 2, 0, 0};

} // namespace

class TestMultiSetPointForm : public QObject {
    Q_OBJECT
private slots:
    void ok_data();
    void ok();
    void editCheck_data();
    void editCheck();
    void waitsForItsOwnReplyAndItsRange();
    void rowReadWithOtherInputSettings_data();
    void rowReadWithOtherInputSettings();
    void givenUpReadIsTold();
    void closedTakesNoLateReply();
};

void TestMultiSetPointForm::ok_data() {
    QTest::addColumn<QStringList>("monitor");
    QTest::addColumn<QVector<int>>("reply");
    QTest::addColumn<QStringList>("edits"); // "field=text", each accepted by the edit check
    QTest::addColumn<QString>("outcome");
    const QString svNo = "refused 0 SV.NO must be 1, 2 or 3.";
    QTest::newRow("as read") << QStringList{} << kReplyD1 << QStringList{} << "129 0 - 2,1234,0,-15";
    QTest::newRow("halves to even") << QStringList{} << kReplyD1 << QStringList{"1=12.25", "2=12.75"}
                                    << "129 0 - 2,122,128,-15";
    QTest::newRow("range ends") << QStringList{} << kReplyD1 << QStringList{"1=999.9", "2=-199.9"}
                                << "129 0 - 2,9999,-1999,-15";
    QTest::newRow("emptied box and SVNO 3")
        << QStringList{} << kReplyD1 << QStringList{"3=", "0=3"} << "129 0 - 3,1234,0,0";
    QTest::newRow("analog d2") << QStringList{"1=30", "3=2", "17=5000", "18=0"}
                               << QVector<int>{1, 2500, 0, 0, 30, 0, 2} << QStringList{"1=50", "2=0.015"}
                               << "129 0 - 1,5000,2,0";
    QTest::newRow("SVNO 4") << QStringList{} << kReplyD1 << QStringList{"0=4"} << svNo;
    QTest::newRow("SVNO 0") << QStringList{} << kReplyD1 << QStringList{"0=0"} << svNo;
    QTest::newRow("SVNO empty") << QStringList{} << kReplyD1 << QStringList{"0="} << svNo;
    QTest::newRow("SVNO as read 7") << QStringList{} << QVector<int>{7, 0, 0, 0, 2, 0, 0} << QStringList{}
                                    << svNo;
    // Only a corrupted row holds a range wider than a register; OK still refuses what does not fit.
    QTest::newRow("SV1 beyond the register") << QStringList{"15=99999"} << kReplyD1 << QStringList{"1=3276.8"}
                                             << "refused 1 SV1 must lie between -3276.8 and 3276.7.";
}

void TestMultiSetPointForm::ok() {
    QFETCH(QStringList, monitor);
    QFETCH(QVector<int>, reply);
    QFETCH(QStringList, edits);
    QFETCH(QString, outcome);
    MultiFormFixture f(monitor);
    QCOMPARE(f.form->openingRequests().size(), 1);
    QCOMPARE(f.form->openingRequests().first().code, int(ReqReadSvMulti));
    QCOMPARE(f.form->openingRequests().first().meter, 0);
    QVERIFY(f.reply(reply));
    for (const QString& e : edits)
        QVERIFY2(f.form->edit(e.section(u'=', 0, 0).toInt(), e.section(u'=', 1)), qPrintable(e));
    QCOMPARE(OutcomeText(f.form->accept()), outcome);
}

void TestMultiSetPointForm::editCheck_data() {
    QTest::addColumn<QStringList>("monitor");
    QTest::addColumn<QVector<int>>("reply");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("1000 above 999.9") << QStringList{} << kReplyD1 << 1 << "1000" << false;
    QTest::newRow("999.9 stands") << QStringList{} << kReplyD1 << 1 << "999.9" << true;
    QTest::newRow("-200 below -199.9") << QStringList{} << kReplyD1 << 3 << "-200" << false;
    // The store's range of the selected meter (0.00 to 1.00) is not this meter's.
    QTest::newRow("500 within this meter's range") << QStringList{} << kReplyD1 << 2 << "500" << true;
    QTest::newRow("analog 50.01 above 50.00") << QStringList{"1=30", "3=2", "17=5000", "18=0"}
                                              << QVector<int>{1, 0, 0, 0, 30, 0, 2} << 1 << "50.01" << false;
    QTest::newRow("analog ignores FR") << QStringList{"1=30", "3=2", "17=5000", "18=0"}
                                       << QVector<int>{1, 0, 0, 0, 30, 0, 2} << 1 << "-1" << false;
    QTest::newRow("SVNO unchecked") << QStringList{} << kReplyD1 << 0 << "9" << true;
}

void TestMultiSetPointForm::editCheck() {
    QFETCH(QStringList, monitor);
    QFETCH(QVector<int>, reply);
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    MultiFormFixture f(monitor);
    QVERIFY(f.reply(reply));
    const QString before = f.form->text(field);
    QCOMPARE(f.form->edit(field, text), accepted);
    QCOMPARE(f.form->text(field), accepted ? text : before);
}

void TestMultiSetPointForm::waitsForItsOwnReplyAndItsRange() {
    MultiFormFixture f({"1=4"});
    const auto offNow = [&](const QString& why) {
        QCOMPARE(f.form->waitingFor(), why);
        QVERIFY(!f.form->isOkEnabled());
        for (int field = SpSvNo; field <= SpSv3; ++field)
            QVERIFY(!f.form->isEnabled(field));
        QCOMPARE(OutcomeText(f.form->accept()), "refused -1 " + why);
    };
    offNow("Reading the set values of meter 3 ...");
    QVERIFY(!f.form->edit(SpSv1, "1"));

    // Another meter's reply is not this dialog's.
    QVERIFY(!f.reply(kReplyD1, 1));
    offNow("Reading the set values of meter 3 ...");

    // The row was read with other input settings: its range is scaled otherwise.
    QVERIFY(f.reply(kReplyD1));
    QCOMPARE(f.texts(), (QStringList{"2", "123.4", "0.0", "-1.5"}));
    QCOMPARE(f.form->inputType(), 2);
    offNow("Reading the range of meter 3 ...");

    f.setMonitorRow(0, {"1=2"});
    QCOMPARE(f.form->waitingFor(), QString());
    QVERIFY(f.form->isOkEnabled());
    QVERIFY(f.form->isEnabled(SpSv2));
    QCOMPARE(f.form->decimals(), 1);

    // Until the row has been read in this connection there is no range.
    f.meters.setMeters(f.state.gMeterNo);
    f.setMonitorRow(0, {"1=2", "2=0", "3=0", "15=9999", "16=-1999"});
    offNow("Reading the range of meter 3 ...");
}

// The row's range registers are scaled by the row's INP, UNIT and DP-P: they apply only while each of
// the three agrees with the reply's.
void TestMultiSetPointForm::rowReadWithOtherInputSettings_data() {
    QTest::addColumn<QStringList>("monitor");
    QTest::addColumn<QVector<int>>("reply");
    QTest::addColumn<QString>("outcome");
    const QString waits = "refused -1 Reading the range of meter 3 ...";
    const QStringList analog{"1=30", "2=0", "3=2", "17=5000", "18=0"};
    QTest::newRow("INP differs") << QStringList{"1=3"} << kReplyD1 << waits;
    QTest::newRow("UNIT differs") << QStringList{"2=1"} << kReplyD1 << waits;
    QTest::newRow("DP-P differs") << analog << QVector<int>{1, 2500, 0, 0, 30, 0, 1} << waits;
    QTest::newRow("all three agree") << analog << QVector<int>{1, 2500, 0, 0, 30, 0, 2}
                                     << "129 0 - 1,2500,0,0";
}

void TestMultiSetPointForm::rowReadWithOtherInputSettings() {
    QFETCH(QStringList, monitor);
    QFETCH(QVector<int>, reply);
    QFETCH(QString, outcome);
    MultiFormFixture f(monitor);
    QVERIFY(f.reply(reply));
    QCOMPARE(OutcomeText(f.form->accept()), outcome);
    QCOMPARE(f.form->isOkEnabled(), outcome.startsWith("129"));
}

// The engine gives the read up: another meter's give-up is not this dialog's, its own ends the wait
// with a word for the operator, and a reply after it fills nothing.
void TestMultiSetPointForm::givenUpReadIsTold() {
    MultiFormFixture f({"1=4"});
    f.form->readGivenUp(1);
    QCOMPARE(f.form->waitingFor(), QString("Reading the set values of meter 3 ..."));
    f.form->readGivenUp(0);
    const QString why = "Meter 3 did not answer. Close and open the dialog again.";
    QCOMPARE(f.form->waitingFor(), why);
    QVERIFY(!f.form->isOkEnabled());
    QVERIFY(!f.form->isEnabled(SpSv1));
    QCOMPARE(OutcomeText(f.form->accept()), "refused -1 " + why);
    QVERIFY(!f.reply(kReplyD1));
    QCOMPARE(f.texts(), (QStringList{"", "", "", ""}));
}

void TestMultiSetPointForm::closedTakesNoLateReply() {
    MultiFormFixture f;
    QVERIFY(f.form->close());
    QVERIFY(!f.reply(kReplyD1));
    QCOMPARE(f.texts(), (QStringList{"", "", "", ""}));
    QCOMPARE(f.form->waitingFor(), QString("The dialog is closed."));
    QVERIFY(!f.form->accept().request);
}

QTEST_MAIN(TestMultiSetPointForm)
#include "tst_multi_set_point_form.moc"
