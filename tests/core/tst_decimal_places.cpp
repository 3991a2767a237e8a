/*
 * Table test for GetDecimalPlaces(inp, unit, dp). In these rows, inputs below 30 give 1 or 0
 * depending on inp and unit, whatever dp is. Inputs of 30 and above give back dp, as in 30,0,3 →
 * 3, 31,1,2 → 2 and 33,1,0 → 0.
 */
#include "monitor/core/meter/decimal_places.h"

#include <QtTest>

class TestDecimalPlaces : public QObject {
    Q_OBJECT
private slots:
    void decimalPlaces_data();
    void decimalPlaces();
};

// Row names list inp, unit and dp; the names with only two numbers have a dp of 0.
void TestDecimalPlaces::decimalPlaces_data() {
    QTest::addColumn<int>("inp");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("dp");
    QTest::addColumn<int>("expected");
    QTest::newRow("4,0,3") << 4 << 0 << 3 << 1;
    QTest::newRow("4,1,3") << 4 << 1 << 3 << 0;
    QTest::newRow("20,1,0") << 20 << 1 << 0 << 1;
    QTest::newRow("1,0,2") << 1 << 0 << 2 << 0;
    QTest::newRow("30,0,3") << 30 << 0 << 3 << 3;
    QTest::newRow("33,1,0") << 33 << 1 << 0 << 0;
    QTest::newRow("2,0") << 2 << 0 << 0 << 1;
    QTest::newRow("3,0") << 3 << 0 << 0 << 1;
    QTest::newRow("5,0") << 5 << 0 << 0 << 1;
    QTest::newRow("9,0") << 9 << 0 << 0 << 1;
    QTest::newRow("11,0") << 11 << 0 << 0 << 1;
    QTest::newRow("21,0") << 21 << 0 << 0 << 1;
    QTest::newRow("21,1") << 21 << 1 << 0 << 0;
    QTest::newRow("20,0") << 20 << 0 << 0 << 1;
    QTest::newRow("6,0") << 6 << 0 << 2 << 0;
    QTest::newRow("29,0") << 29 << 0 << 2 << 0;
    QTest::newRow("31,1,2") << 31 << 1 << 2 << 2;
}

void TestDecimalPlaces::decimalPlaces() {
    QFETCH(int, inp);
    QFETCH(int, unit);
    QFETCH(int, dp);
    QFETCH(int, expected);
    QCOMPARE(kq::GetDecimalPlaces(inp, unit, dp), expected);
}

QTEST_GUILESS_MAIN(TestDecimalPlaces)
#include "tst_decimal_places.moc"
