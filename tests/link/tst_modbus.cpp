/*
 * Tests the MODBUS RTU and ASCII code: the request builders against known frames and frame
 * lengths, refusal of requests out of range, the CRC and LRC checks, the reply decoder, signed
 * register words, and the byte counts of a request and its longest reply. BuildModbusRead and
 * BuildModbusWrite take a Framing and return a Frame whose ok() and error tell whether it was
 * built. ParseModbusReply fills its output only when it decodes data. The Protocol found by name
 * combines framing, building, register decoding and length estimates. Expected bytes come from the
 * Hex and AsciiFrame helpers.
 */
#include "link_fixture.h"
#include "monitor/link/protocols/framing_rows.h"
#include "monitor/link/protocols/modbus_frames.h"
#include "monitor/link/protocols/protocol_list.h"
#include "tests/support/protocol_names.h"
#include "tests/support/test_bytes.h"

#include <QtTest>

class TestModbus : public QObject {
    Q_OBJECT
private slots:
    void goldenFrames_data();
    void goldenFrames();
    void frameLengths();
    void refusedRequests_data();
    void refusedRequests();
    void sendersFollowProtocol();
    void crc_data();
    void crc();
    void lrc_data();
    void lrc();
    void decodeRtu_data();
    void decodeRtu();
    void decodeAscii_data();
    void decodeAscii();
    void registerWordsAreSigned_data();
    void registerWordsAreSigned();
    void requestAndReplyLengths_data();
    void requestAndReplyLengths();
};

// values holds the count for a read (function 3) and the words for a write (function 16); expected
// is the whole frame.
void TestModbus::goldenFrames_data() {
    QTest::addColumn<bool>("ascii");
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("station");
    QTest::addColumn<int>("start");
    QTest::addColumn<QVector<qint64>>("values"); // read: one entry, the count
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("rtu read") << false << 3 << 1 << 610 << QVector<qint64>{7} << Hex("010302620007A46E");
    QTest::newRow("ascii read") << true << 3 << 1 << 610 << QVector<qint64>{7}
                                << AsciiFrame("010302620007"
                                              "91");
    QTest::newRow("rtu write -1") << false << 16 << 5 << 300 << QVector<qint64>{-1}
                                  << Hex("0510012C000102FFFF824C");
    QTest::newRow("ascii write -1") << true << 16 << 5 << 300 << QVector<qint64>{-1}
                                    << AsciiFrame("0510012C000102FFFF"
                                                  "BD");
    // The classic example of the MODBUS serial line guide.
    QTest::newRow("rtu guide") << false << 3 << 17 << 107 << QVector<qint64>{3} << Hex("1103006B00037687");
    QTest::newRow("ascii guide") << true << 3 << 17 << 107 << QVector<qint64>{3}
                                 << AsciiFrame("1103006B0003"
                                               "7E");
    // -32768 and 65535 are both accepted and sent as the words 8000 and FFFF; the row gives only
    // the data bytes, marked by the trailing "CRC".
    QTest::newRow("rtu -32768") << false << 16 << 1 << 0 << QVector<qint64>{-32768, 65535}
                                << QByteArray::fromHex("01100000000204"
                                                       "8000FFFF") +
                                       "CRC";
    QTest::newRow("ascii -32768") << true << 16 << 1 << 0 << QVector<qint64>{-32768, 65535}
                                  << AsciiFrame("01100000000204"
                                                "8000FFFF"
                                                "6B");
}

void TestModbus::goldenFrames() {
    QFETCH(bool, ascii);
    QFETCH(int, function);
    QFETCH(int, station);
    QFETCH(int, start);
    QFETCH(QVector<qint64>, values);
    QFETCH(QByteArray, expected);
    // Function 3 builds a read with values[0] as its count; any other function builds a write of
    // all the values.
    const kq::Framing& framing = ascii ? kq::kModbusAsciiFraming : kq::kModbusRtuFraming;
    const kq::Frame frame = function == 3
                                ? kq::BuildModbusRead(framing, station, start, int(values[0]))
                                : kq::BuildModbusWrite(framing, station, start, int(values.size()), values);
    QVERIFY2(frame.ok(), qPrintable(frame.error));
    if (expected.endsWith("CRC")) {
        // Only the data part is given; the CRC is checked by the CRC cases.
        expected.chop(3);
        // The row's bytes must match all but the last two of the frame, and the whole frame must
        // then pass the RTU CRC check.
        QCOMPARE(frame.bytes.left(frame.bytes.size() - 2), expected);
        QVERIFY(kq::kModbusRtuFraming.checksumPasses(frame.bytes));
    } else {
        QCOMPARE(frame.bytes, expected);
    }
}

// RTU write of 9: station, function, start (2), count (2), byte count and 18 data bytes make 25,
// plus a 2-byte CRC is 27. In ASCII the 25 bytes plus the LRC are 26 bytes, sent as 52 digits,
// with ':' and CR LF added that makes 55. A read is 6 bytes plus CRC (8), or 7 bytes as 14 digits
// plus 3 (17).
void TestModbus::frameLengths() {
    const kq::ValueList nine(9, 1);
    QCOMPARE(kq::BuildModbusWrite(kq::kModbusRtuFraming, 1, 300, 9, nine).bytes.size(), 27);
    QCOMPARE(kq::BuildModbusWrite(kq::kModbusAsciiFraming, 1, 300, 9, nine).bytes.size(), 55);
    QCOMPARE(kq::BuildModbusRead(kq::kModbusRtuFraming, 1, 0, 19).bytes.size(), 8);
    QCOMPARE(kq::BuildModbusRead(kq::kModbusAsciiFraming, 1, 0, 19).bytes.size(), 17);
}

// A write value must lie in -32768..65535, and a write needs as many values as its count. These
// rows also refuse counts 0, 124 for a write and 126 for a read, stations 0 and 248, a start
// outside 0..65535, and a block that runs past 65535.
void TestModbus::refusedRequests_data() {
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("station");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<qint64>>("values");
    QTest::newRow("value 65536") << 16 << 1 << 300 << 1 << QVector<qint64>{65536};
    QTest::newRow("value -32769") << 16 << 1 << 300 << 1 << QVector<qint64>{-32769};
    QTest::newRow("third value too big") << 16 << 1 << 300 << 3 << QVector<qint64>{1, 2, 100000};
    QTest::newRow("count beyond values") << 16 << 1 << 300 << 2 << QVector<qint64>{1};
    QTest::newRow("write count 0") << 16 << 1 << 300 << 0 << QVector<qint64>{};
    QTest::newRow("write count 124") << 16 << 1 << 0 << 124 << QVector<qint64>(124, 0);
    QTest::newRow("read count 0") << 3 << 1 << 0 << 0 << QVector<qint64>{};
    QTest::newRow("read count 126") << 3 << 1 << 0 << 126 << QVector<qint64>{};
    QTest::newRow("station 0") << 3 << 0 << 0 << 1 << QVector<qint64>{};
    QTest::newRow("station 248") << 3 << 248 << 0 << 1 << QVector<qint64>{};
    QTest::newRow("start 65536") << 3 << 1 << 65536 << 1 << QVector<qint64>{};
    QTest::newRow("block past 65535") << 3 << 1 << 65535 << 2 << QVector<qint64>{};
    QTest::newRow("start -1") << 16 << 1 << -1 << 1 << QVector<qint64>{0};
}

void TestModbus::refusedRequests() {
    QFETCH(int, function);
    QFETCH(int, station);
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(QVector<qint64>, values);
    // Each row is refused under both framings, and a refused frame has no bytes.
    for (const kq::Framing* framing : {&kq::kModbusRtuFraming, &kq::kModbusAsciiFraming}) {
        const kq::Frame frame = function == 3 ? kq::BuildModbusRead(*framing, station, start, count)
                                              : kq::BuildModbusWrite(*framing, station, start, count, values);
        QVERIFY(!frame.ok());
        QVERIFY(frame.bytes.isEmpty());
    }
}

// sendRequest returns an empty string when the frame goes out. Under RTU the receive threshold
// ends at 1 whatever it was before, and the receive timer starts.
void TestModbus::sendersFollowProtocol() {
    LinkFixture rtu(kq::kProtocolModbusRtu);
    rtu.port.setRThreshold(9);
    QCOMPARE(rtu.sendRequest(1, kq::ReadBlockPlan(610, 7)), QString());
    QCOMPARE(rtu.port.line(), Hex("010302620007A46E"));
    QCOMPARE(rtu.port.rThreshold(), 1);
    QVERIFY(rtu.recvTimer.isActive());

    LinkFixture ascii(kq::kProtocolModbusAscii);
    QCOMPARE(ascii.sendRequest(5, kq::WriteBlockPlan(300, 1, {-1})), QString());
    QCOMPARE(ascii.port.line(), AsciiFrame("0510012C000102FFFFBD"));
    // The ASCII frame is logged one character a column, starting with ':' and then the station
    // digits.
    QCOMPARE(ascii.logRow(1).mid(0, 4), (QStringList{"SEND", ":", "0", "5"}));

    // A value of 65536 makes the send fail with an error text, and nothing is written to the log,
    // so it keeps one row.
    QVERIFY(!ascii.sendRequest(5, kq::WriteBlockPlan(300, 1, {65536})).isEmpty());
    QCOMPARE(ascii.commLog.maxRows(), 1);
}

// The MODBUS CRC starts at FFFF, so "FFFF" alone passes as the CRC of no data. Frames under two
// bytes fail, and so do swapped CRC bytes, because their order counts.
void TestModbus::crc_data() {
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("expected");
    QTest::newRow("read request") << Hex("010302620007A46E") << true;
    QTest::newRow("write request") << Hex("0510012C000102FFFF824C") << true;
    QTest::newRow("crc bytes swapped") << Hex("0103026200076EA4") << false;
    QTest::newRow("data byte changed") << Hex("010302620008A46E") << false;
    QTest::newRow("crc of nothing") << Hex("FFFF") << true;
    QTest::newRow("one byte") << Hex("FF") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestModbus::crc() {
    QFETCH(QByteArray, frame);
    QFETCH(bool, expected);
    QCOMPARE(kq::kModbusRtuFraming.checksumPasses(frame), expected);
}

// A frame must start with ':', end with CR LF and hold an even number of hex digits in either
// case. The LRC of no data is 00.
void TestModbus::lrc_data() {
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("expected");
    QTest::newRow("read request") << AsciiFrame("01030262000791") << true;
    QTest::newRow("write request") << AsciiFrame("0510012C000102FFFFBD") << true;
    QTest::newRow("lrc of nothing") << AsciiFrame("00") << true;
    QTest::newRow("lowercase hex") << AsciiFrame("0510012c000102ffffbd") << true;
    QTest::newRow("wrong lrc") << AsciiFrame("01030262000792") << false;
    QTest::newRow("data changed") << AsciiFrame("01030262000891") << false;
    QTest::newRow("four characters") << QByteArray(":0\r\n") << false;
    QTest::newRow("odd digits") << AsciiFrame("010302620007910") << false;
    QTest::newRow("non-hex digit") << AsciiFrame("0103026G000791") << false;
    QTest::newRow("no colon") << QByteArray("X01030262000791\r\n") << false;
    QTest::newRow("no CR LF") << QByteArray(":01030262000791xx") << false;
}

void TestModbus::lrc() {
    QFETCH(QByteArray, frame);
    QFETCH(bool, expected);
    QCOMPARE(kq::kModbusAsciiFraming.checksumPasses(frame), expected);
}

// data is what the decoder leaves in its output; "old" means the output was not touched.
void TestModbus::decodeRtu_data() {
    QTest::addColumn<int>("function");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("data");
    // The CRC is not the decoder's business; "CCCC" stands for it.
    QTest::newRow("two registers") << 3 << Hex("010304FFFF0064CCCC") << true << Hex("FFFF0064");
    QTest::newRow("count 14") << 3
                              << Hex("01030E"
                                     "0102030405060708090A0B0C0D0E"
                                     "CCCC")
                              << true << Hex("0102030405060708090A0B0C0D0E");
    // A register reply's byte count must be non-zero and even, and it must match exactly the bytes
    // between it and the last two.
    QTest::newRow("count 0") << 3 << Hex("010300CCCC") << false << QByteArray("old");
    QTest::newRow("shorter than count") << 3 << Hex("01030400CCCC") << false << QByteArray("old");
    QTest::newRow("longer than count") << 3 << Hex("0103020001CCCC00") << false << QByteArray("old");
    QTest::newRow("odd count") << 3 << Hex("010303010203CCCC") << false << QByteArray("old");
    QTest::newRow("two bytes") << 3 << Hex("0103") << false << QByteArray("old");
    // Function 1 (coils) accepts an odd byte count.
    QTest::newRow("coils odd count") << 1
                                     << Hex("010101"
                                            "05"
                                            "CCCC")
                                     << true << Hex("05");
    // A reply to a write returns true but decodes nothing, so the output keeps "old".
    QTest::newRow("write reply not decoded") << 16 << Hex("0110012C0001CCCC") << true << QByteArray("old");
}

void TestModbus::decodeRtu() {
    QFETCH(int, function);
    QFETCH(QByteArray, frame);
    QFETCH(bool, ok);
    QFETCH(QByteArray, data);
    // The output starts as "old" so the test can tell whether the decoder wrote to it.
    QByteArray decoded("old");
    QCOMPARE(kq::ParseModbusReply(kq::kModbusRtuFraming, function, frame, decoded), ok);
    QCOMPARE(decoded, data);
}

// The rows decode even though their last two digits are not hex, so the decoder does not check the
// LRC. Digits in either case become bytes, and a non-hex digit in the count or the data fails the
// decode.
void TestModbus::decodeAscii_data() {
    QTest::addColumn<int>("function");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("two registers") << 3
                                   << AsciiFrame("010304FFFF0064"
                                                 "LL")
                                   << true << Hex("FFFF0064");
    QTest::newRow("lowercase") << 3
                               << AsciiFrame("010302abcd"
                                             "LL")
                               << true << Hex("ABCD");
    QTest::newRow("count 0") << 3
                             << AsciiFrame("010300"
                                           "LL")
                             << false << QByteArray("old");
    QTest::newRow("shorter than count") << 3
                                        << AsciiFrame("0103040001"
                                                      "LL")
                                        << false << QByteArray("old");
    QTest::newRow("non-hex data") << 3
                                  << AsciiFrame("0103020G01"
                                                "LL")
                                  << false << QByteArray("old");
    QTest::newRow("non-hex count") << 3
                                   << AsciiFrame("01030X0001"
                                                 "LL")
                                   << false << QByteArray("old");
    // Too short to hold a byte count, or empty, fails without touching the output.
    QTest::newRow("too short for count") << 3 << QByteArray(":0103") << false << QByteArray("old");
    QTest::newRow("empty") << 3 << QByteArray() << false << QByteArray("old");
}

void TestModbus::decodeAscii() {
    QFETCH(int, function);
    QFETCH(QByteArray, frame);
    QFETCH(bool, ok);
    QFETCH(QByteArray, data);
    QByteArray decoded("old");
    QCOMPARE(kq::ParseModbusReply(kq::kModbusAsciiFraming, function, frame, decoded), ok);
    QCOMPARE(decoded, data);
}

// A register word above 7FFF is negative: the reply's words decoded at the edges of both halves.
void TestModbus::registerWordsAreSigned_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("value");
    const QString rtu = kq::kProtocolModbusRtu, ascii = kq::kProtocolModbusAscii;
    QTest::newRow("rtu 7FFF") << rtu << Hex("0103027FFFD834") << 32767;
    QTest::newRow("rtu 8000") << rtu << Hex("0103028000D984") << -32768;
    QTest::newRow("rtu 7FFE") << rtu << Hex("0103027FFE19F4") << 32766;
    QTest::newRow("rtu 8001") << rtu << Hex("01030280011844") << -32767;
    QTest::newRow("ascii 7FFF") << ascii << AsciiFrame("0103027FFF7C") << 32767;
    QTest::newRow("ascii 8000") << ascii << AsciiFrame("01030280007A") << -32768;
    QTest::newRow("ascii 7FFE") << ascii << AsciiFrame("0103027FFE7D") << 32766;
    QTest::newRow("ascii 8001") << ascii << AsciiFrame("010302800179") << -32767;
}

void TestModbus::registerWordsAreSigned() {
    QFETCH(QString, protocol);
    QFETCH(QByteArray, frame);
    QFETCH(int, value);
    // Each frame must pass its checksum first, so that a failure seen below comes from the
    // decoding alone.
    QVERIFY(kq::FindProtocol(protocol)->framing().checksumPasses(frame));
    // replyRegisters gives nothing for a reply it rejects, otherwise one int for each register of
    // the read.
    const auto values = kq::FindProtocol(protocol)->replyRegisters(kq::ReadBlockPlan(300, 1), frame);
    QVERIFY(values);
    QCOMPARE(*values, QVector<int>{value});
}

// The bytes of a request and of the longest good reply to it, which the reply time-out is made of.
// RTU: station, function, fields, CRC. ASCII: ":", each of those bytes as two digits, LRC, CR LF.
// A read asks with start and count and is answered by a byte count and the words; a write sends
// start, count, byte count and words and is answered by start and count.
void TestModbus::requestAndReplyLengths_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<bool>("write");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("requestBytes");
    QTest::addColumn<int>("replyBytes");
    const QString rtu = kq::kProtocolModbusRtu, ascii = kq::kProtocolModbusAscii;
    // ASCII read of 1: the reply's station, function, byte count, 2 data bytes and LRC are 6
    // bytes, sent as 12 digits, with ':' and CR LF added that makes 15.
    QTest::newRow("ascii read 1") << ascii << false << 1 << 17 << 15;
    // With 7 registers the reply carries 14 data bytes, so it is 18 bytes, sent as 36 digits, plus
    // 3 that makes 39.
    QTest::newRow("ascii read 7") << ascii << false << 7 << 17 << 39;
    QTest::newRow("ascii read 19") << ascii << false << 19 << 17 << 87;
    // A write reply repeats station, function, start and count, with the LRC 7 bytes, so 14 digits
    // plus 3 is 17 whatever the count.
    QTest::newRow("ascii write 1") << ascii << true << 1 << 23 << 17;
    QTest::newRow("ascii write 4") << ascii << true << 4 << 35 << 17;
    QTest::newRow("ascii write 9") << ascii << true << 9 << 55 << 17;
    // RTU read of 7: the reply's 3 header bytes, 14 data bytes and 2 CRC bytes make 19; the RTU
    // write reply is 6 bytes plus its CRC, 8.
    QTest::newRow("rtu read 7") << rtu << false << 7 << 8 << 19;
    QTest::newRow("rtu write 9") << rtu << true << 9 << 27 << 8;
}

void TestModbus::requestAndReplyLengths() {
    QFETCH(QString, protocol);
    QFETCH(bool, write);
    QFETCH(int, count);
    QFETCH(int, requestBytes);
    QFETCH(int, replyBytes);
    const kq::Protocol& modbus = *kq::FindProtocol(protocol);
    const kq::RequestPlan plan =
        write ? kq::WriteBlockPlan(300, count, kq::ValueList(count, 1)) : kq::ReadBlockPlan(300, count);
    QCOMPARE(modbus.requestBytes(plan), qsizetype(requestBytes));
    QCOMPARE(modbus.longestReplyBytes(plan), qsizetype(replyBytes));
    // The frame really built must be as long as requestBytes says, so the time-out worked out from
    // it matches what is sent.
    QCOMPARE(modbus.build(1, plan).bytes.size(), qsizetype(requestBytes));
}

QTEST_GUILESS_MAIN(TestModbus)
#include "tst_modbus.moc"
