/*
 * Checks kq::ChooseValueTicks, which takes a value range and a count of decimals and returns the
 * range to show, the step, and the tick values with their labels. In the rows below each step is
 * 1, 2 or 5 times a power of ten. Ticks stand on multiples of the step, and a range with too few
 * ticks inside is widened to reach them. Far from zero the step goes no finer than the ninth
 * significant digit and long labels take an exponent. Every label parses back exactly to its
 * value.
 */
#include "common/value_ticks.h"

#include <QtTest>

#include <cmath>
#include <limits>

class TestValueTicks : public QObject {
    Q_OBJECT
private slots:
    void ticks_data();
    void ticks();
    void farFromZeroEnds();
    void labelsKeepABoundedWidth_data();
    void labelsKeepABoundedWidth();
};

void TestValueTicks::ticks_data() {
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("shownLower");
    QTest::addColumn<double>("shownUpper");
    QTest::addColumn<double>("step");
    QTest::addColumn<QStringList>("labels");

    // With 0 decimals the step is one unit, and 249 and 250 are the whole numbers inside the
    // range; the shown range keeps the data's own ends.
    QTest::newRow("248.53..250.07, 0")
        << 248.53 << 250.07 << 0 << 248.53 << 250.07 << 1.0 << QStringList{"249", "250"};
    // The step is 0.5, where steps of 0.1 or 0.2 would put 15 or 8 ticks inside 248.53..250.07.
    QTest::newRow("248.53..250.07, 1")
        << 248.53 << 250.07 << 1 << 248.53 << 250.07 << 0.5 << QStringList{"249.0", "249.5", "250.0"};
    QTest::newRow("248.53..250.07, 2")
        << 248.53 << 250.07 << 2 << 248.53 << 250.07 << 0.5 << QStringList{"249.00", "249.50", "250.00"};
    QTest::newRow("248.53..250.07, 3")
        << 248.53 << 250.07 << 3 << 248.53 << 250.07 << 0.5 << QStringList{"249.000", "249.500", "250.000"};

    // One whole number inside: widened to the next one below.
    QTest::newRow("249.9..250.0, 0") << 249.9 << 250.0 << 0 << 249.0 << 250.0 << 1.0
                                     << QStringList{"249", "250"};
    // With one decimal, a step of 0.1 already puts two ticks inside, so nothing is widened.
    QTest::newRow("249.9..250.0, 1") << 249.9 << 250.0 << 1 << 249.9 << 250.0 << 0.1
                                     << QStringList{"249.9", "250.0"};
    // A step of 0.02 gives six ticks from 249.90 to 250.00; a third decimal only adds a zero to
    // each label, not a finer step.
    QTest::newRow("249.9..250.0, 2") << 249.9 << 250.0 << 2 << 249.9 << 250.0 << 0.02
                                     << QStringList{"249.90", "249.92", "249.94",
                                                    "249.96", "249.98", "250.00"};
    QTest::newRow("249.9..250.0, 3") << 249.9 << 250.0 << 3 << 249.9 << 250.0 << 0.02
                                     << QStringList{"249.900", "249.920", "249.940",
                                                    "249.960", "249.980", "250.000"};

    QTest::newRow("0..1, 0") << 0.0 << 1.0 << 0 << 0.0 << 1.0 << 1.0 << QStringList{"0", "1"};
    // The step is 0.2, giving six ticks, rather than 0.1, which would give eleven.
    QTest::newRow("0..1, 1") << 0.0 << 1.0 << 1 << 0.0 << 1.0 << 0.2
                             << QStringList{"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"};
    QTest::newRow("0..1, 2") << 0.0 << 1.0 << 2 << 0.0 << 1.0 << 0.2
                             << QStringList{"0.00", "0.20", "0.40", "0.60", "0.80", "1.00"};
    QTest::newRow("0..1, 3") << 0.0 << 1.0 << 3 << 0.0 << 1.0 << 0.2
                             << QStringList{"0.000", "0.200", "0.400", "0.600", "0.800", "1.000"};

    // A range of nothing: one unit on either side when it stands on a value, else the two around it.
    QTest::newRow("250..250, 1") << 250.0 << 250.0 << 1 << 249.9 << 250.1 << 0.1
                                 << QStringList{"249.9", "250.0", "250.1"};
    // With no decimals, 250 stands on a whole number, so the range grows by one unit each way to
    // 249..251.
    QTest::newRow("250..250, 0") << 250.0 << 250.0 << 0 << 249.0 << 251.0 << 1.0
                                 << QStringList{"249", "250", "251"};
    // 249.95 lies between two ticks, so the range becomes the two ticks around it, 249.9 and
    // 250.0.
    QTest::newRow("249.95..249.95, 1")
        << 249.95 << 249.95 << 1 << 249.9 << 250.0 << 0.1 << QStringList{"249.9", "250.0"};

    // 0.28 is 28.000000000000004 hundredths and 0.29 is 28.999999999999996: both are ticks all the same.
    QTest::newRow("0.28..0.29, 2") << 0.28 << 0.29 << 2 << 0.28 << 0.29 << 0.01
                                   << QStringList{"0.28", "0.29"};
    // The tick at zero is labelled "0", not "-0". The range already holds two ticks, so the lower
    // end stays at -0.3.
    QTest::newRow("zero without a sign") << -0.3 << 1.0 << 0 << -0.3 << 1.0 << 1.0 << QStringList{"0", "1"};
    // Even with 2 decimals the step is 1.0 over this 4.5-wide range, giving ticks from -1 to 2.
    QTest::newRow("across zero") << -1.875 << 2.625 << 2 << -1.875 << 2.625 << 1.0
                                 << QStringList{"-1.00", "0.00", "1.00", "2.00"};
    QTest::newRow("0..100, 1") << 0.0 << 100.0 << 1 << 0.0 << 100.0 << 20.0
                               << QStringList{"0.0", "20.0", "40.0", "60.0", "80.0", "100.0"};
    // Ends given with the upper one first are swapped.
    QTest::newRow("reversed ends") << 1.0 << 0.0 << 0 << 0.0 << 1.0 << 1.0 << QStringList{"0", "1"};
    const double inf = std::numeric_limits<double>::infinity();
    // An infinite end gives back the range unchanged, with a step of 0 and no ticks.
    QTest::newRow("not finite") << 0.0 << inf << 1 << 0.0 << inf << 0.0 << QStringList{};

    // Far from zero the ticks stand on the ninth digit at the finest, and labels too long to write out
    // are written with an exponent.
    QTest::newRow("a data file's -9e98..1e99, with margins")
        << -9.95e98 << 1.095e99 << 1 << -9.95e98 << 1.095e99 << 5e98
        << QStringList{"-5e+98", "0", "5e+98", "1e+99"};
    // 1e23 and the next double differ only beyond the ninth significant digit. So the step is
    // 1e15, the ninth digit, and the range widens by one step each way.
    QTest::newRow("1e23 at both ends")
        << 1e23 << std::nextafter(1e23, inf) << 1 << 9.9999999e22 << 1.00000001e23 << 1e15
        << QStringList{"9.9999999e+22", "1e+23", "1.00000001e+23"};
    // Five ticks in steps of 5e307 reach both ends of the widest range.
    QTest::newRow("-1e308..1e308") << -1e308 << 1e308 << 0 << -1e308 << 1e308 << 5e307
                                   << QStringList{"-1e+308", "-5e+307", "0", "5e+307", "1e+308"};
    // 123456789 already has nine digits, so the step stays at 1 whatever the decimals; the four
    // decimals show only in the labels.
    QTest::newRow("nine digits and four decimals")
        << 123456789.0 << 123456790.0 << 4 << 123456789.0 << 123456790.0 << 1.0
        << QStringList{"123456789.0000", "123456790.0000"};
    // With ten digits the ninth digit is the tens, so the range is widened out to multiples of 10.
    QTest::newRow("ten digits: steps of ten")
        << 1234567891.0 << 1234567892.0 << 0 << 1234567890.0 << 1234567900.0 << 10.0
        << QStringList{"1234567890", "1234567900"};
    // "1000000000000" has 13 characters, within the width, so it is written out in full rather
    // than with an exponent; a step of 5e4 gives five ticks.
    QTest::newRow("twelve digits written out")
        << 1e12 << 1.0000002e12 << 0 << 1e12 << 1.0000002e12 << 5e4
        << QStringList{"1000000000000", "1000000050000", "1000000100000", "1000000150000", "1000000200000"};
}

void TestValueTicks::ticks() {
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(int, decimals);
    QFETCH(double, shownLower);
    QFETCH(double, shownUpper);
    QFETCH(double, step);
    QFETCH(QStringList, labels);
    const kq::ValueTicks ticks = kq::ChooseValueTicks(lower, upper, decimals);
    QCOMPARE(ticks.shown.lower, shownLower);
    QCOMPARE(ticks.shown.upper, shownUpper);
    QCOMPARE(ticks.step, step);
    QCOMPARE(ticks.labels, labels);
    // Each label names the value at its tick.
    QCOMPARE(ticks.values.size(), labels.size());
    for (int i = 0; i < labels.size(); ++i)
        QCOMPARE(ticks.values[i], labels[i].toDouble());
}

// Ranges as wide as the viewer's axes take still end in a few ticks.
void TestValueTicks::farFromZeroEnds() {
    // The widest range with the most decimals must still end with no more than kMaxValueTicks
    // ticks.
    const kq::ValueTicks ticks = kq::ChooseValueTicks(-1e100, 1e100, 15);
    QVERIFY2(ticks.values.size() >= 2 && ticks.values.size() <= kq::kMaxValueTicks,
             qPrintable(ticks.labels.join(u' ')));
    QStringList labels = ticks.labels;
    // removeDuplicates returns how many entries it removed, so 0 means every label is distinct.
    QCOMPARE(labels.removeDuplicates(), 0);
}

void TestValueTicks::labelsKeepABoundedWidth_data() {
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("1e23 at both ends") << 1e23 << std::nextafter(1e23, inf);
    QTest::newRow("1e308 at both ends") << 1e308 << std::nextafter(1e308, -inf);
    QTest::newRow("-1e308..1e308") << -1e308 << 1e308;
    QTest::newRow("-1e308..0") << -1e308 << 0.0;
    QTest::newRow("-1e100..1e100") << -1e100 << 1e100;
    QTest::newRow("-9e98..1e99") << -9e98 << 1e99;
    QTest::newRow("just above 1e99") << 1e99 << std::nextafter(1e99, inf);
    // A negative value with nine whole digits, whose step can go no finer than one unit.
    QTest::newRow("-987654321.123..-987654321.122") << -987654321.123 << -987654321.122;
    QTest::newRow("-32768..32767") << -32768.0 << 32767.0;
    // Values close to the smallest doubles, far below one unit of any decimal count tried.
    QTest::newRow("1e-300..2e-300") << 1e-300 << 2e-300;
}

// Whatever the range and the decimals, an axis has two ticks or more, labels of 16 characters at most,
// none alike, each naming the value at its tick.
void TestValueTicks::labelsKeepABoundedWidth() {
    QFETCH(double, lower);
    QFETCH(double, upper);
    // Each range is tried with no decimals, with one to four, and with 15.
    for (int decimals : {0, 1, 2, 3, 4, 15}) {
        const kq::ValueTicks ticks = kq::ChooseValueTicks(lower, upper, decimals);
        const QString all = QString::number(decimals) + u':' + ticks.labels.join(u' ');
        int inside = 0;
        for (int i = 0; i < ticks.labels.size(); ++i) {
            QVERIFY2(ticks.labels[i].size() <= 16, qPrintable(all));
            QCOMPARE(ticks.values[i], ticks.labels[i].toDouble());
            // A bool adds as 0 or 1, so inside counts the ticks within the shown range; ticks
            // outside it are allowed but do not count toward the two.
            inside += ticks.values[i] >= ticks.shown.lower && ticks.values[i] <= ticks.shown.upper;
        }
        QVERIFY2(inside >= 2, qPrintable(all));
        QStringList labels = ticks.labels;
        QCOMPARE(labels.removeDuplicates(), 0);
    }
}

QTEST_MAIN(TestValueTicks)
#include "tst_value_ticks.moc"
