/*
 * Checks how the frame sender logs frames to the Communication Data View and drives the port, all
 * on LinkFixture's in-memory port. The log tests write frames with logFrame and read them back
 * with logRow. The RTS tests compare the fake port's event log. The send-tail tests look at the
 * reply time-out timer, the receive threshold and any input already waiting when a frame goes out.
 */
#include "link_fixture.h"
#include "tests/support/protocol_names.h"

#include <QtTest>

class TestFrameSender : public QObject {
    Q_OBJECT
private slots:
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

void TestFrameSender::logShowsTextProtocolBytesByName() {
    LinkFixture f(kq::kProtocolPcLinkStd);
    f.logFrame(u"SEND", QByteArray("\x02"
                                   "01DRR\t \x7F\x80\r\n",
                                   12));
    QCOMPARE(f.commLog.maxRows(), 1);
    // Row 1 is the first logged row. Cell 0 holds the direction, then there is one cell per byte:
    // control bytes appear by name, 0x7F as DEL and 0x80 as hex.
    QCOMPARE(f.logRow(1),
             (QStringList{"SEND", "STX", "0", "1", "D", "R", "R", "TAB", " ", "DEL", "80", "CR", "LF"}));
    QCOMPARE(f.commLog.activeRow(), 1);
    QCOMPARE(f.commLog.activeCol(), 0);
    f.logFrame(u"RECV", QByteArray(1, '\0'));
    QCOMPARE(f.logRow(2), (QStringList{"RECV", "NUL"}));
}

void TestFrameSender::logShowsRtuBytesAsHex() {
    LinkFixture f(kq::kProtocolModbusRtu);
    // QByteArray::fromHex skips the space, so eight bytes are logged, each as two hex digits.
    f.logFrame(u"SEND", QByteArray::fromHex("0103026200 07A46E"));
    QCOMPARE(f.logRow(1), (QStringList{"SEND", "01", "03", "02", "62", "00", "07", "A4", "6E"}));
}

void TestFrameSender::logKeepsTheLatest500Rows() {
    LinkFixture f;
    // This is one frame past the 500-row cap. Odd frames are RECV, so frame 1 is RECV and frame
    // 500 is SEND, with its text "500" taking three cells.
    for (int i = 0; i < 501; ++i)
        f.logFrame(i % 2 ? u"RECV" : u"SEND", QByteArray::number(i));
    QCOMPARE(f.commLog.maxRows(), 500);
    // Frame 0 was pushed out: the first row shows frame 1, the last frame 500.
    QCOMPARE(f.logRow(1), (QStringList{"RECV", "1"}));
    QCOMPARE(f.logRow(500), (QStringList{"SEND", "5", "0", "0"}));
    QCOMPARE(f.commLog.activeRow(), 500);
}

void TestFrameSender::logCutsLongFramesAt512Bytes() {
    LinkFixture f;
    // Only the first 512 of the 600 bytes are kept, in columns 1 to 512 after the direction cell.
    f.logFrame(u"RECV", QByteArray(600, 'A'));
    QCOMPARE(f.commLog.text(1, 512), QString("A"));
    QCOMPARE(f.commLog.text(1, 513), QString());
    QCOMPARE(f.commLog.maxCols(), 512);
}

void TestFrameSender::rtsSwitching_data() {
    QTest::addColumn<QString>("rts");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("off") << "OFF" << QStringList{"WRITE 02 30 31 57 48 4F 0D 0A"};
    // With RTS ON the frame is wrapped in RTS ON, a 00 byte, a drain and RTS OFF. The match is
    // case-sensitive, so "on" behaves as OFF.
    QTest::newRow("on") << "ON"
                        << QStringList{"RTS ON", "WRITE 02 30 31 57 48 4F 0D 0A", "WRITE 00", "DRAIN",
                                       "RTS OFF"};
    QTest::newRow("lowercase is off") << "on" << QStringList{"WRITE 02 30 31 57 48 4F 0D 0A"};
}

void TestFrameSender::rtsSwitching() {
    QFETCH(QString, rts);
    QFETCH(QStringList, events);
    LinkFixture f;
    f.state.commSettings.rts = rts;
    // The second argument ends up as the port's receive threshold, as the closed-port test shows
    // with 13.
    f.sender.send(QByteArray("\x02"
                             "01WHO\r\n"),
                  1);
    QCOMPARE(f.port.events(), events);
}

// RTS drops only once the frame has left the line, and nothing waits for that: the send returns at once
// and the port's own timer looks at the line again after the time the queued bytes need.
void TestFrameSender::rtsDropsAfterTheFrameWithoutWaiting() {
    LinkFixture f;
    f.state.commSettings.rts = "ON";
    f.port.setUnsentMs(2300); // a PID write at 1200 baud
    const QByteArray frame("\x02"
                           "01WHO\r\n");
    f.sender.send(frame, 1);
    const QStringList sent{"RTS ON", "WRITE 02 30 31 57 48 4F 0D 0A", "WRITE 00"};
    QCOMPARE(f.port.events(), sent);
    // Dropping RTS is left to tmrRtsDrop, armed for the unsent time the port reports.
    QVERIFY(f.port.tmrRtsDrop.isActive());
    QCOMPARE(f.port.tmrRtsDrop.interval(), 2300);

    f.port.setUnsentMs(3); // nearly out
    // Firing the slot by hand with 3 ms still unsent: it only rearms itself for that time and logs
    // no event.
    f.port.tmrRtsDrop_Timer();
    QCOMPARE(f.port.events(), sent);
    QCOMPARE(f.port.tmrRtsDrop.interval(), 3);

    f.port.setUnsentMs(0);
    // With nothing left unsent, it drains, drops RTS and stops the timer.
    f.port.tmrRtsDrop_Timer();
    QCOMPARE(f.port.events(), (sent + QStringList{"DRAIN", "RTS OFF"}));
    QVERIFY(!f.port.tmrRtsDrop.isActive());
}

void TestFrameSender::sendTailWithPortClosedOnlyLogs() {
    // The port stays closed: the frame is still logged and the threshold still set, but there are
    // no port events and no time-out.
    LinkFixture f(kq::kProtocolPcLinkStd, false);
    f.state.commSettings.rts = "ON";
    f.sender.send(QByteArray("\x02"
                             "01WHO\r\n"),
                  13);
    QCOMPARE(f.logRow(1).first(), QString("SEND"));
    QVERIFY(f.port.events().isEmpty());
    QVERIFY(!f.recvTimer.isActive());
    QCOMPARE(f.port.rThreshold(), 13);
}

void TestFrameSender::sendTailDiscardsStaleInputAndStartsTimeout() {
    LinkFixture f;
    // Input already waiting before the send: the send must empty the input buffer, write only the
    // frame and start the reply timer.
    f.port.setRThreshold(0);
    f.port.inject("stale");
    f.sender.send(QByteArray("\x02"
                             "01WHO\r\n"),
                  1);
    QCOMPARE(f.port.inBufferCount(), 0);
    QVERIFY(f.recvTimer.isActive());
    QCOMPARE(f.port.line(), QByteArray("\x02"
                                       "01WHO\r\n"));
}

QTEST_GUILESS_MAIN(TestFrameSender)
#include "tst_frame_sender.moc"
