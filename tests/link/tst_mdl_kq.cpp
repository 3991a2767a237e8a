/*
 * Tests kq helpers through a LinkFixture, whose state, fake port, comm log and receive timer the
 * functions act on: decimal places, hex text both ways, rows of the communication log, and what
 * SendFrame does on the port around a frame. The log tests read rows back with logRow and the
 * log's cells. The send tests compare the port's list of events: RTS changes, writes as hex bytes,
 * drains. They also check the RTS drop timer, the receive threshold and the receive timer.
 */
#include "link_fixture.h"

#include <QtTest>

class TestMdlKq : public QObject {
    Q_OBJECT
private slots:
    void decimalPlaces_data();
    void decimalPlaces();
    void toHex_data();
    void toHex();
    void hexToSigned16_data();
    void hexToSigned16();
    void logShowsTextProtocolBytesByName();
    void logShowsRtuBytesAsHex();
    void logKeepsTheLatest500Rows();
    void logCutsLongFramesAt512Bytes();
    void rtsSwitching_data();
    void rtsSwitching();
    void rtsDropsAfterTheFrameWithoutWaiting();
    void sendTailWithPortClosedOnlyLogs();
    void sendTailDiscardsStaleInputAndStartsTimeout();
};

// Columns are inp, unit, dp and the expected count; rows named with two numbers leave dp at 0.
void TestMdlKq::decimalPlaces_data() {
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

void TestMdlKq::decimalPlaces() {
    QFETCH(int, inp);
    QFETCH(int, unit);
    QFETCH(int, dp);
    QFETCH(int, expected);
    QCOMPARE(kq::GetDecimalPlaces(inp, unit, dp), expected);
}

// Rows show that ToHex2 and ToHexN pad to their width but never cut a wider value ("12C",
// "11170"), and write negatives as two's complement in that width: -1 gives FF or FFFF, -32768 at
// width 4 gives 8000.
void TestMdlKq::toHex_data() {
    QTest::addColumn<qlonglong>("value");
    QTest::addColumn<int>("width"); // 0 means ToHex2
    QTest::addColumn<QString>("expected");
    QTest::newRow("hex2 10") << 10LL << 0 << "0A";
    QTest::newRow("hex2 -1") << -1LL << 0 << "FF";
    QTest::newRow("hex2 300 not cut") << 300LL << 0 << "12C";
    QTest::newRow("hex2 0") << 0LL << 0 << "00";
    QTest::newRow("hexN -1") << -1LL << 4 << "FFFF";
    QTest::newRow("hexN 26") << 26LL << 4 << "001A";
    QTest::newRow("hexN 70000 not cut") << 70000LL << 4 << "11170";
    QTest::newRow("hexN -32768") << -32768LL << 4 << "8000";
}

void TestMdlKq::toHex() {
    QFETCH(qlonglong, value);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(width == 0 ? kq::ToHex2(value) : kq::ToHexN(value, width), expected);
}

// Four uppercase hex digits are read as a signed word, so 8000 and above are negative; a lowercase
// or non-hex character counts as digit 0, so "0G1Z" is read as 0010, which is 16.
void TestMdlKq::hexToSigned16_data() {
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<int>("expected");
    QTest::newRow("7FFF") << QByteArray("7FFF") << 32767;
    QTest::newRow("8000") << QByteArray("8000") << -32768;
    QTest::newRow("FFFF") << QByteArray("FFFF") << -1;
    QTest::newRow("0064") << QByteArray("0064") << 100;
    QTest::newRow("lowercase counts 0") << QByteArray("ffff") << 0;
    QTest::newRow("other characters count 0") << QByteArray("0G1Z") << 16;
    QTest::newRow("empty") << QByteArray() << 0;
}

void TestMdlKq::hexToSigned16() {
    QFETCH(QByteArray, hex);
    QFETCH(int, expected);
    QCOMPARE(kq::HexToSigned16(hex), expected);
}

// Under PC-LINK each byte takes a column after the direction: control bytes by name, printable
// ones as themselves, and 0x80 as two hex digits; the first frame leaves row 1 active at column 0.
void TestMdlKq::logShowsTextProtocolBytesByName() {
    LinkFixture f(kq::kProtocolPcLinkStd);
    kq::LogCommFrame(f.state, u"SEND",
                     QByteArray("\x02"
                                "01DRR\t \x7F\x80\r\n",
                                12));
    QCOMPARE(f.commLog.maxRows(), 1);
    QCOMPARE(f.logRow(1),
             (QStringList{"SEND", "STX", "0", "1", "D", "R", "R", "TAB", " ", "DEL", "80", "CR", "LF"}));
    QCOMPARE(f.commLog.activeRow(), 1);
    QCOMPARE(f.commLog.activeCol(), 0);
    // A frame of one zero byte is logged as NUL in the next row.
    kq::LogCommFrame(f.state, u"RECV", QByteArray(1, '\0'));
    QCOMPARE(f.logRow(2), (QStringList{"RECV", "NUL"}));
}

// QByteArray::fromHex skips the space in the literal; under MODBUS RTU every byte is logged as two
// hex digits.
void TestMdlKq::logShowsRtuBytesAsHex() {
    LinkFixture f(kq::kProtocolModbusRtu);
    kq::LogCommFrame(f.state, u"SEND", QByteArray::fromHex("0103026200 07A46E"));
    QCOMPARE(f.logRow(1), (QStringList{"SEND", "01", "03", "02", "62", "00", "07", "A4", "6E"}));
}

// Even frames are SEND and odd ones RECV; the log holds 500 rows, so the 501st frame pushes out
// the oldest.
void TestMdlKq::logKeepsTheLatest500Rows() {
    LinkFixture f;
    for (int i = 0; i < 501; ++i)
        kq::LogCommFrame(f.state, i % 2 ? u"RECV" : u"SEND", QByteArray::number(i));
    QCOMPARE(f.commLog.maxRows(), 500);
    // Frame 0 was pushed out: the first row shows frame 1, the last frame 500.
    QCOMPARE(f.logRow(1), (QStringList{"RECV", "1"}));
    // Frame 500 is even, so SEND, and its text "500" takes three columns.
    QCOMPARE(f.logRow(500), (QStringList{"SEND", "5", "0", "0"}));
    QCOMPARE(f.commLog.activeRow(), 500);
}

// Column 0 holds the direction, so column 512 holds byte 512 of the 600; nothing goes past column
// 512.
void TestMdlKq::logCutsLongFramesAt512Bytes() {
    LinkFixture f;
    kq::LogCommFrame(f.state, u"RECV", QByteArray(600, 'A'));
    QCOMPARE(f.commLog.text(1, 512), QString("A"));
    QCOMPARE(f.commLog.text(1, 513), QString());
    QCOMPARE(f.commLog.maxCols(), 512);
}

// Only the exact text "ON" switches RTS: the frame's bytes are then wrapped by RTS ON, a write of
// 00, a drain and RTS OFF; "OFF" and "on" write the frame alone.
void TestMdlKq::rtsSwitching_data() {
    QTest::addColumn<QString>("rts");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("off") << "OFF" << QStringList{"WRITE 02 30 31 57 48 4F 0D 0A"};
    QTest::newRow("on") << "ON"
                        << QStringList{"RTS ON", "WRITE 02 30 31 57 48 4F 0D 0A", "WRITE 00", "DRAIN",
                                       "RTS OFF"};
    QTest::newRow("lowercase is off") << "on" << QStringList{"WRITE 02 30 31 57 48 4F 0D 0A"};
}

void TestMdlKq::rtsSwitching() {
    QFETCH(QString, rts);
    QFETCH(QStringList, events);
    LinkFixture f;
    f.state.commSettings.rts = rts;
    kq::SendFrame(f.state,
                  QByteArray("\x02"
                             "01WHO\r\n"),
                  1);
    QCOMPARE(f.port.events(), events);
}

// RTS drops only once the frame has left the line, and nothing waits for that: the send returns at once
// and the port's own timer looks at the line again after the time the queued bytes need.
void TestMdlKq::rtsDropsAfterTheFrameWithoutWaiting() {
    LinkFixture f;
    f.state.commSettings.rts = "ON";
    f.port.setUnsentMs(2300); // a PID write at 1200 baud
    const QByteArray frame("\x02"
                           "01WHO\r\n");
    kq::SendFrame(f.state, frame, 1);
    const QStringList sent{"RTS ON", "WRITE 02 30 31 57 48 4F 0D 0A", "WRITE 00"};
    QCOMPARE(f.port.events(), sent);
    // The drop timer is armed for exactly the time the port reports its queued bytes still need.
    QVERIFY(f.port.tmrRtsDrop.isActive());
    QCOMPARE(f.port.tmrRtsDrop.interval(), 2300);

    f.port.setUnsentMs(3); // nearly out
    // While bytes remain, the timer rearms with the new remaining time and no event is added.
    f.port.tmrRtsDrop_Timer();
    QCOMPARE(f.port.events(), sent);
    QCOMPARE(f.port.tmrRtsDrop.interval(), 3);

    f.port.setUnsentMs(0);
    // With nothing left, the drain and RTS OFF follow and the timer stops.
    f.port.tmrRtsDrop_Timer();
    QCOMPARE(f.port.events(), (sent + QStringList{"DRAIN", "RTS OFF"}));
    QVERIFY(!f.port.tmrRtsDrop.isActive());
}

// A closed port (the fixture's second argument) still gets the SEND row but no port events and no
// receive timer; the threshold passed, 13, is still the port's.
void TestMdlKq::sendTailWithPortClosedOnlyLogs() {
    LinkFixture f(kq::kProtocolPcLinkStd, false);
    f.state.commSettings.rts = "ON";
    kq::SendFrame(f.state,
                  QByteArray("\x02"
                             "01WHO\r\n"),
                  13);
    QCOMPARE(f.logRow(1).first(), QString("SEND"));
    QVERIFY(f.port.events().isEmpty());
    QVERIFY(!f.recvTimer.isActive());
    QCOMPARE(f.port.rThreshold(), 13);
}

// Input waiting before the send is discarded, the frame goes out unchanged and the receive timer
// starts.
void TestMdlKq::sendTailDiscardsStaleInputAndStartsTimeout() {
    LinkFixture f;
    f.port.setRThreshold(0);
    f.port.inject("stale");
    kq::SendFrame(f.state,
                  QByteArray("\x02"
                             "01WHO\r\n"),
                  1);
    QCOMPARE(f.port.inBufferCount(), 0);
    QVERIFY(f.recvTimer.isActive());
    QCOMPARE(f.port.line(), QByteArray("\x02"
                                       "01WHO\r\n"));
}

QTEST_GUILESS_MAIN(TestMdlKq)
#include "tst_mdl_kq.moc"
