/*
 * Checks the hex text helpers against tabled values. ToHex2 and ToHexN write negatives in two's
 * complement and widen, rather than cut, values that need more digits. HexToSigned16 reads four
 * upper-case hex digits as a signed 16-bit value.
 */
#include "monitor/link/hex_text.h"

#include <QtTest>

// The hex texts of the PC-LINK frames and the Communication Data View.
class TestHexText : public QObject {
    Q_OBJECT
private slots:
    void toHex_data();
    void toHex();
    void hexToSigned16_data();
    void hexToSigned16();
};

void TestHexText::toHex_data() {
    QTest::addColumn<qlonglong>("value");
    QTest::addColumn<int>("width"); // 0 means ToHex2
    QTest::addColumn<QString>("expected");
    QTest::newRow("hex2 10") << 10LL << 0 << "0A";
    // A negative keeps only as many digits as the width, while a positive keeps every digit it
    // needs: 300 gives 12C.
    QTest::newRow("hex2 -1") << -1LL << 0 << "FF";
    QTest::newRow("hex2 300 not cut") << 300LL << 0 << "12C";
    QTest::newRow("hex2 0") << 0LL << 0 << "00";
    QTest::newRow("hexN -1") << -1LL << 4 << "FFFF";
    QTest::newRow("hexN 26") << 26LL << 4 << "001A";
    QTest::newRow("hexN 70000 not cut") << 70000LL << 4 << "11170";
    QTest::newRow("hexN -32768") << -32768LL << 4 << "8000";
}

void TestHexText::toHex() {
    QFETCH(qlonglong, value);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(width == 0 ? kq::ToHex2(value) : kq::ToHexN(value, width), expected);
}

void TestHexText::hexToSigned16_data() {
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<int>("expected");
    QTest::newRow("7FFF") << QByteArray("7FFF") << 32767;
    QTest::newRow("8000") << QByteArray("8000") << -32768;
    QTest::newRow("FFFF") << QByteArray("FFFF") << -1;
    QTest::newRow("0064") << QByteArray("0064") << 100;
    // Any character other than 0-9 and A-F counts as 0. So "ffff" gives 0, "0G1Z" reads as 0010,
    // which is 16, and empty input gives 0.
    QTest::newRow("lowercase counts 0") << QByteArray("ffff") << 0;
    QTest::newRow("other characters count 0") << QByteArray("0G1Z") << 16;
    QTest::newRow("empty") << QByteArray() << 0;
}

void TestHexText::hexToSigned16() {
    QFETCH(QByteArray, hex);
    QFETCH(int, expected);
    QCOMPARE(kq::HexToSigned16(hex), expected);
}

QTEST_GUILESS_MAIN(TestHexText)
#include "tst_hex_text.moc"
