/*
 * Checks the number helpers against tables of inputs: reading a leading decimal number from text
 * whatever the C locale, rounding halves to the even neighbour, showing a scaled integer as
 * decimal text together with its value, and turning cell text into a clamped int. Each _data
 * function fills rows that its paired slot fetches by column name, so every row must keep the
 * column order and types declared there. The integer case runs each row twice, once on a bare
 * string and once on the same text set into a GridData cell, and expects both to agree.
 */
#include "common/cell_number.h"
#include "common/numbers.h"

#include <QtTest>

#include <climits>
#include <clocale>

class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    void readNumber_data();
    void readNumber();
    void readNumberIgnoresLocale();
    void roundHalfEven_data();
    void roundHalfEven();
    void formatScaled_data();
    void formatScaled();
    void cellInteger_data();
    void cellInteger();
};

void TestNumbers::readNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("integer") << "123" << 123.0;
    QTest::newRow("decimal") << "12.5" << 12.5;
    // Only a point marks decimals: reading stops at the comma, so "12,5" gives 12, and a blank
    // inside the number stops it the same way.
    QTest::newRow("comma stops") << "12,5" << 12.0;
    QTest::newRow("trailing letters") << "12abc" << 12.0;
    QTest::newRow("leading blanks") << "  -3.25" << -3.25;
    QTest::newRow("plus sign") << "+7" << 7.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("trailing point") << "5." << 5.0;
    QTest::newRow("exponent") << "1E+308" << 1e308;
    QTest::newRow("small exponent") << "2.5e-3" << 0.0025;
    // An 'e' with no digits after it is not taken as an exponent; the value read so far, 12,
    // stands.
    QTest::newRow("exponent without digits") << "12e" << 12.0;
    QTest::newRow("unit after value") << "25.0℃" << 25.0;
    QTest::newRow("blank inside stops") << "1 2" << 1.0;
}

void TestNumbers::readNumber() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(kq::ReadNumber(text), expected);
}

void TestNumbers::readNumberIgnoresLocale() {
    // A German numeric locale would read "12.5" as 12 with strtod.
    const char* old = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    const double value = kq::ReadNumber(u"12.5");
    if (old)
        std::setlocale(LC_NUMERIC, "C");
    QCOMPARE(value, 12.5);
}

void TestNumbers::roundHalfEven_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<qlonglong>("expected");
    QTest::newRow("0.5") << 0.5 << 0LL;
    QTest::newRow("1.5") << 1.5 << 2LL;
    QTest::newRow("2.5") << 2.5 << 2LL;
    QTest::newRow("3.5") << 3.5 << 4LL;
    QTest::newRow("-0.5") << -0.5 << 0LL;
    QTest::newRow("-2.5") << -2.5 << -2LL;
    QTest::newRow("-3.5") << -3.5 << -4LL;
    QTest::newRow("2.4") << 2.4 << 2LL;
    QTest::newRow("2.6") << 2.6 << 3LL;
    // 12.3 has no exact binary value, so the product is only near 123; the row shows that such a
    // near-integer still rounds to 123.
    QTest::newRow("12.3 x 10") << 12.3 * 10 << 123LL;
    // NaN gives 0, and a value beyond the 64-bit range gives the largest qlonglong rather than
    // overflowing.
    QTest::newRow("nan") << std::nan("") << 0LL;
    QTest::newRow("huge") << 1e300 << 9223372036854775807LL;
}

void TestNumbers::roundHalfEven() {
    QFETCH(double, value);
    QFETCH(qlonglong, expected);
    QCOMPARE(kq::RoundHalfEven(value), expected);
}

void TestNumbers::formatScaled_data() {
    QTest::addColumn<qlonglong>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<double>("number");
    QTest::newRow("d0") << 1234LL << 0 << "1234" << 1234.0;
    QTest::newRow("d1") << 1234LL << 1 << "123.4" << 123.4;
    QTest::newRow("d3") << 1234LL << 3 << "1.234" << 1.234;
    QTest::newRow("d3 small") << 5LL << 3 << "0.005" << 0.005;
    QTest::newRow("negative tenth") << -5LL << 1 << "-0.5" << -0.5;
    QTest::newRow("negative d2") << -1234LL << 2 << "-12.34" << -12.34;
    QTest::newRow("zero d1") << 0LL << 1 << "0.0" << 0.0;
    QTest::newRow("zero d0") << 0LL << 0 << "0" << 0.0;
    QTest::newRow("min register") << -32768LL << 1 << "-3276.8" << -3276.8;
    // Negative decimals scale up: 12 with -2 gets two zeros appended, giving 1200.
    QTest::newRow("negative decimals") << 12LL << -2 << "1200" << 1200.0;
    // -30 asks for thirty zeros, but at most eighteen are appended: "12" followed by 18 zeros,
    // whose number is 1.2e19.
    QTest::newRow("at most 18 zeros") << 12LL << -30 << "12000000000000000000" << 1.2e19;
}

// The text, and the number it shows.
void TestNumbers::formatScaled() {
    QFETCH(qlonglong, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QFETCH(double, number);
    QCOMPARE(kq::FormatScaled(value, decimals), expected);
    QCOMPARE(kq::ScaledValue(value, decimals), number);
}

void TestNumbers::cellInteger_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("non-numeric") << "NG" << 0;
    QTest::newRow("signed register") << "-15" << -15;
    QTest::newRow("leading number") << "12abc" << 12;
    QTest::newRow("comma is no point") << "7,9" << 7;
    QTest::newRow("half down to even") << "2.5" << 2;
    QTest::newRow("half up to even") << "3.5" << 4;
    QTest::newRow("negative half") << "-2.5" << -2;
    // Values past the int range clamp to INT_MAX or INT_MIN instead of wrapping.
    QTest::newRow("above int") << "1e12" << INT_MAX;
    QTest::newRow("below int") << "-1e12" << INT_MIN;
}

void TestNumbers::cellInteger() {
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(kq::CellInteger(text), expected);
    // The grid overload reads the text of cell (2, 1) as set here, so both ways of reading must
    // give the same result for every row.
    kq::GridData grid(2, 2);
    grid.setText(2, 1, text);
    QCOMPARE(kq::CellInteger(grid, 2, 1), expected);
}

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
