/*
 * Tests the two text-to-register conversions. FieldToRegister turns a typed number into an integer
 * according to its FieldKind and decimal count. CodeToRegister maps a list entry to its register
 * value.
 */
#include "monitor/core/meter/field_value.h"

#include <QtTest>

using namespace kq;

class TestFieldValue : public QObject {
    Q_OBJECT
private slots:
    void fieldToRegister_data();
    void fieldToRegister();
    void codeToRegister_data();
    void codeToRegister();
};

void TestFieldValue::fieldToRegister_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<qlonglong>("expected");
    // The column holds int, so each kind is cast once here and cast back in fieldToRegister().
    const int dec = int(FieldKind::Dec), one = int(FieldKind::One), raw = int(FieldKind::Raw);
    QTest::newRow("dec 12.3 d1") << dec << "12.3" << 1 << 123LL;
    QTest::newRow("dec half to even down") << dec << "12.25" << 1 << 122LL;
    QTest::newRow("dec half to even up") << dec << "12.75" << 1 << 128LL;
    QTest::newRow("dec negative half") << dec << "-12.25" << 1 << -122LL;
    QTest::newRow("dec small negative half") << dec << "-0.05" << 1 << 0LL;
    // Binary multiplication gives 101.49999999999999 here and would round down.
    QTest::newRow("dec decimal half d2") << dec << "1.015" << 2 << 102LL;
    QTest::newRow("dec decimal half d1") << dec << "0.35" << 1 << 4LL;
    QTest::newRow("dec d3") << dec << "-32.768" << 3 << -32768LL;
    QTest::newRow("dec d0 keeps whole") << dec << "1370" << 0 << 1370LL;
    QTest::newRow("dec d0 half") << dec << "2.5" << 0 << 2LL;
    QTest::newRow("dec empty") << dec << "" << 2 << 0LL;
    QTest::newRow("dec trailing text") << dec << "12abc" << 1 << 120LL;
    QTest::newRow("dec huge clamps up") << dec << "1e999" << 1 << LLONG_MAX;
    QTest::newRow("dec huge clamps down") << dec << "-1e999" << 0 << LLONG_MIN;
    QTest::newRow("dec scaled past range") << dec << "1e300" << 10 << LLONG_MAX;
    QTest::newRow("one") << one << "2.5" << 3 << 25LL;
    QTest::newRow("one half") << one << "0.25" << 0 << 2LL;
    QTest::newRow("raw half down") << raw << "2.5" << 3 << 2LL;
    QTest::newRow("raw half up") << raw << "3.5" << 3 << 4LL;
    QTest::newRow("raw non-numeric") << raw << "abc" << 0 << 0LL;
}

void TestFieldValue::fieldToRegister() {
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(qlonglong, expected);
    QCOMPARE(FieldToRegister(FieldKind(kind), text, decimals), expected);
}

void TestFieldValue::codeToRegister_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("first") << "PV" << 1;
    QTest::newRow("last") << "SPS" << 4;
    QTest::newRow("case counts") << "pv" << -1;
    QTest::newRow("blank counts") << "PV " << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestFieldValue::codeToRegister() {
    QFETCH(QString, text);
    QFETCH(int, expected);
    // The entry at position i gives the second value plus i, so "PV" → 1 and "SPS" → 4. A text
    // that matches no entry exactly gives -1.
    const CodeList codes{{"PV", "SV", "MV", "SPS"}, 1, -1};
    QCOMPARE(CodeToRegister(text, codes), expected);
}

QTEST_GUILESS_MAIN(TestFieldValue)
#include "tst_field_value.moc"
