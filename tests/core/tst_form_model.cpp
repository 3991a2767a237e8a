/*
 * Tests that FormModel::accept(), at OK, checks each field again against the limits in force at
 * that moment, not the limits of when it was typed. A small probe form with a scaled value, a
 * disabled field and a two-entry combo serves as the dialog. A refusal names the field and gives
 * the message, and a posted request carries the combo's code.
 */
#include "monitor/core/forms/form_model.h"

#include <QtTest>

using namespace kq;

namespace {

// A dialog with a scaled value whose limits follow a decimal-point setting, and a direction combo.
class ProbeForm : public FormModel {
public:
    // Count is also the field count given to FormModel and the size of the names table.
    enum Field { Value, Direction, Disabled, Count };
    ProbeForm() : FormModel(Count) {}

    // Public, so a test can move the decimal point after the texts are set, as a later DP-P change
    // would.
    int decimals = 1;
    void set(int field, const QString& text) { setText(field, text); }

    bool isEnabled(int field) const override { return field != Disabled; }
    // With 1 decimal the range is -199.9..999.9, and with 3 it is -1.999..9.999. Disabled has
    // limits too, but the row that types 99999 into it still posts, since isEnabled() is false for
    // it.
    std::optional<FieldLimits> limits(int field) const override {
        if (field == Value || field == Disabled)
            return FieldLimits{-1999 / std::pow(10.0, decimals), 9999 / std::pow(10.0, decimals)};
        return std::nullopt;
    }
    QString fieldName(int field) const override {
        static const char* const names[Count] = {"BIAS", "O.ACT", "FILT"};
        return QLatin1String(names[field]);
    }
    // The limits are checked before the combo, so a value outside its limits is reported even when
    // the combo text is also wrong. comboCode holds either the code, REV → 0 and DIR → 1, or the
    // refusal to return.
    FormOutcome accept() const override {
        if (const auto refused = refuseOutsideLimits())
            return *refused;
        const auto code = comboCode(Direction, CodeList{{"REV", "DIR"}, 0, 0});
        if (const auto* refused = std::get_if<FormOutcome>(&code))
            return *refused;
        return FormOutcome::post(PostedRequest{std::get<int>(code), 0, WriteList{}});
    }
};

} // namespace

class TestFormModel : public QObject {
    Q_OBJECT
private slots:
    void okChecksEveryFieldAgain_data();
    void okChecksEveryFieldAgain();
};

void TestFormModel::okChecksEveryFieldAgain_data() {
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<int>("refusedField"); // -1: posted
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("code");
    QTest::newRow("upper end stands") << 1 << "999.9"
                                      << "DIR" << -1 << "" << 1;
    QTest::newRow("lower end stands") << 1 << "-199.9"
                                      << "REV" << -1 << "" << 0;
    // The value was typed at one decimal; the decimal point moved to three afterwards.
    QTest::newRow("left outside by a later DP-P change")
        << 3 << "100.0"
        << "DIR" << int(ProbeForm::Value) << "BIAS must lie between -1.999 and 9.999." << 0;
    QTest::newRow("one step past the lower end")
        << 1 << "-200.0"
        << "DIR" << int(ProbeForm::Value) << "BIAS must lie between -199.9 and 999.9." << 0;
    // Combo texts must match an entry exactly; lower-case "dir" and an empty text are both refused
    // with the list of entries.
    QTest::newRow("typed text outside the list")
        << 1 << "0"
        << "dir" << int(ProbeForm::Direction) << "O.ACT: choose one of REV, DIR." << 0;
    QTest::newRow("empty combo text")
        << 1 << "0"
        << "" << int(ProbeForm::Direction) << "O.ACT: choose one of REV, DIR." << 0;
}

void TestFormModel::okChecksEveryFieldAgain() {
    QFETCH(int, decimals);
    QFETCH(QString, value);
    QFETCH(QString, direction);
    QFETCH(int, refusedField);
    QFETCH(QString, message);
    QFETCH(int, code);
    ProbeForm form;
    form.set(ProbeForm::Value, value);
    form.set(ProbeForm::Direction, direction);
    form.set(ProbeForm::Disabled, "99999"); // disabled fields are written back as read, unchecked
    form.decimals = decimals;
    // The texts are set before decimals changes, so accept() is the only place the new limits can
    // be applied.
    const FormOutcome outcome = form.accept();
    if (refusedField < 0) {
        QVERIFY(outcome.request);
        QCOMPARE(outcome.request->code, code);
    } else {
        QVERIFY(!outcome.request);
        QCOMPARE(outcome.refusedField, refusedField);
        QCOMPARE(outcome.message, message);
    }
}

QTEST_GUILESS_MAIN(TestFormModel)
#include "tst_form_model.moc"
