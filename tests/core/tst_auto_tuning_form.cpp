/*
 * Tests that the auto-tuning form, loaded from a store holding AT.M (register 305) and AT (306),
 * posts ReqWriteAutoTuning with both values to the selected meter, or refuses the field whose text
 * is not one of its choices. Each row gives the store, the texts typed into the two boxes, and
 * either the expected values or the refused field with its message.
 */
#include "monitor/core/forms/auto_tuning_form.h"
#include "monitor/link/request_codes.h"
#include "store_fixture.h"

#include <QtTest>

using namespace kq;

using Values = QList<qlonglong>;

class TestAutoTuningForm : public QObject {
    Q_OBJECT
private slots:
    void ok_data();
    void ok();
};

// (store AT.M and AT, texts the operator leaves) -> the two values of ReqWriteAutoTuning, or the
// refusal that names the field.
void TestAutoTuningForm::ok_data() {
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<QString>("mode"); // empty: as loaded; a blank empties the box
    QTest::addColumn<QString>("start");
    QTest::addColumn<Values>("values");
    QTest::addColumn<int>("refusedField");
    QTest::addColumn<QString>("message");

    const int none = -1;
    const QString modeChoice = "AT.M: choose one of STD, LOW.";
    const QString startChoice = "AT: choose one of OFF, 1, 2, 3, AUTO.";
    QTest::newRow("unchanged STD OFF") << QStringList{"305=0", "306=0"} << ""
                                       << "" << Values{0, 0} << none << "";
    QTest::newRow("unchanged LOW 2") << QStringList{"305=1", "306=2"} << ""
                                     << "" << Values{1, 2} << none << "";
    // The map shows any code past 3 as AUTO, and AUTO is written as 4.
    QTest::newRow("AT 5 shown AUTO writes 4") << QStringList{"305=7", "306=5"} << ""
                                              << "" << Values{1, 4} << none << "";
    // A negative AT is shown as AUTO too, and written as 4.
    QTest::newRow("AT -1 shown AUTO writes 4") << QStringList{"305=0", "306=-1"} << ""
                                               << "" << Values{0, 4} << none << "";
    QTest::newRow("chosen LOW and 3") << QStringList{"305=0", "306=0"} << "LOW"
                                      << "3" << Values{1, 3} << none << "";
    QTest::newRow("chosen STD and OFF stops") << QStringList{"305=1", "306=4"} << "STD"
                                              << "OFF" << Values{0, 0} << none << "";
    QTest::newRow("chosen AUTO") << QStringList{"305=0", "306=0"} << ""
                                 << "AUTO" << Values{0, 4} << none << "";
    // A typed text outside the list would write 0: for AT that stops a running auto-tuning.
    QTest::newRow("typed auto refused") << QStringList{"305=0", "306=4"} << ""
                                        << "auto" << Values{} << int(AutoTuningForm::AtStart) << startChoice;
    QTest::newRow("typed 2.5 refused") << QStringList{"305=0", "306=4"} << ""
                                       << "2.5" << Values{} << int(AutoTuningForm::AtStart) << startChoice;
    // A text must match a choice exactly: "1 " with its trailing blank is refused.
    QTest::newRow("typed 1 with blank refused")
        << QStringList{"305=0", "306=4"} << ""
        << "1 " << Values{} << int(AutoTuningForm::AtStart) << startChoice;
    QTest::newRow("typed low refused") << QStringList{"305=0", "306=0"} << "low"
                                       << "" << Values{} << int(AutoTuningForm::AtMode) << modeChoice;
    // The mode text is trimmed before the edit, so " " empties the box, and an empty mode is
    // refused.
    QTest::newRow("emptied mode refused") << QStringList{"305=1", "306=0"} << " "
                                          << "" << Values{} << int(AutoTuningForm::AtMode) << modeChoice;
}

void TestAutoTuningForm::ok() {
    QFETCH(QStringList, store);
    QFETCH(QString, mode);
    QFETCH(QString, start);
    QFETCH(Values, values);
    QFETCH(int, refusedField);
    QFETCH(QString, message);
    StoreFixture f;
    f.setStore(store);
    AutoTuningForm form(f.store(), f.state);
    form.load();
    // An empty column leaves the loaded text alone; only the mode is trimmed, and the start text
    // goes in as given.
    if (!mode.isEmpty())
        QVERIFY(form.edit(AutoTuningForm::AtMode, mode.trimmed()));
    if (!start.isEmpty())
        QVERIFY(form.edit(AutoTuningForm::AtStart, start));

    const FormOutcome out = form.accept();
    QCOMPARE(out.refusedField, refusedField);
    QCOMPARE(out.message, message);
    // A refusal must carry no request.
    if (refusedField >= 0) {
        QVERIFY(!out.request);
        return;
    }
    QVERIFY(out.request);
    QCOMPARE(out.request->code, int(ReqWriteAutoTuning));
    // Meter 1 is the fixture's selected meter index.
    QCOMPARE(out.request->meter, 1);
    QCOMPARE(Values(out.request->writes.values.begin(), out.request->writes.values.end()), values);
    QCOMPARE(out.request->writes.registers, (RegisterList{305, 306}));
}

QTEST_MAIN(TestAutoTuningForm)
#include "tst_auto_tuning_form.moc"
