/*
 * Checks PC link request building and reply reading without a live peer. Golden rows pin exact
 * frames for the WHO, DRR and DWR builders, in both the plain and the SUM framing, and further
 * rows pin frame sizes and the inputs the builders refuse. LinkFixture drives the real senders to
 * check the receive threshold, the log and what reaches the line, including a refused request and
 * a closed port. The rest feeds ready-made frames to the checksum test, to WHO model
 * identification and to the reply collector, which must judge bad hex digits the way it judges a
 * wrong SUM.
 */
#include "link_fixture.h"
#include "monitor/link/protocols/framing_rows.h"
#include "monitor/link/protocols/pc_link_frames.h"
#include "monitor/link/protocols/protocol_list.h"
#include "monitor/link/protocols/reply_collector.h"
#include "tests/support/protocol_names.h"
#include "tests/support/test_bytes.h"

#include <QtTest>

// Lets Verdict serve as a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(kq::Verdict)

class TestPcLink : public QObject {
    Q_OBJECT
private slots:
    void goldenFrames_data();
    void goldenFrames();
    void frameLengths();
    void refusedRequests_data();
    void refusedRequests();
    void sendersUseThresholdAndKeepCallerLists();
    void refusedRequestIsNeitherLoggedNorSent();
    void closedPortLogsButSendsNothing();
    void checkSum_data();
    void checkSum();
    void whoAnswerNamesTheModel_data();
    void whoAnswerNamesTheModel();
    void readReplyDigits_data();
    void readReplyDigits();
};

// Stations and register numbers are written as decimal digits (610 becomes 0610), and values as
// four hex digits (-1 becomes FFFF). A SUM is the low byte of the characters' sum after STX: for
// "01WHO", 0x30+0x31+0x57+0x48+0x4F = 0x14F, which gives 4F.
void TestPcLink::goldenFrames_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("station");
    QTest::addColumn<QVector<int>>("registers");
    QTest::addColumn<QVector<qint64>>("values");
    QTest::addColumn<int>("sum");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("who std") << "WHO" << 1 << QVector<int>{} << QVector<qint64>{} << 0
                             << PcLinkFrame("01WHO");
    QTest::newRow("who sum") << "WHO" << 1 << QVector<int>{} << QVector<qint64>{} << 2
                             << PcLinkFrame("01WHO4F");
    QTest::newRow("drr std") << "DRR" << 1 << QVector<int>{1, 2} << QVector<qint64>{} << 0
                             << PcLinkFrame("01DRR,02,0001,0002");
    QTest::newRow("drr sum") << "DRR" << 1 << QVector<int>{1, 2} << QVector<qint64>{} << 2
                             << PcLinkFrame("01DRR,02,0001,0002B2");
    QTest::newRow("dwr std") << "DWR" << 5 << QVector<int>{300} << QVector<qint64>{-1} << 0
                             << PcLinkFrame("05DWR,01,0300,FFFF");
    QTest::newRow("dwr sum") << "DWR" << 5 << QVector<int>{300} << QVector<qint64>{-1} << 2
                             << PcLinkFrame("05DWR,01,0300,FFFF12");
    QTest::newRow("digits") << "DRR" << 7 << QVector<int>{5, 610} << QVector<qint64>{} << 0
                            << PcLinkFrame("07DRR,02,0005,0610");
    QTest::newRow("station 99") << "WHO" << 99 << QVector<int>{} << QVector<qint64>{} << 0
                                << PcLinkFrame("99WHO");
    QTest::newRow("dwr values") << "DWR" << 12 << QVector<int>{1, 2, 3, 4, 5}
                                << QVector<qint64>{0, 255, -32768, -1, 65535} << 0
                                << PcLinkFrame("12DWR,05,0001,0000,0002,00FF,0003,8000,0004,FFFF,0005,FFFF");
}

void TestPcLink::goldenFrames() {
    QFETCH(QString, kind);
    QFETCH(int, station);
    QFETCH(QVector<int>, registers);
    QFETCH(QVector<qint64>, values);
    QFETCH(int, sum);
    QFETCH(QByteArray, expected);
    // Any non-zero sum picks the SUM framing.
    const kq::Framing& framing = sum ? kq::kPcLinkSumFraming : kq::kPcLinkStdFraming;
    kq::Frame frame;
    // The count passed is always the list's own size, so these rows never test a count that
    // differs from the lists.
    if (kind == "WHO")
        frame = kq::BuildPcLinkWho(station, framing);
    else if (kind == "DRR")
        frame = kq::BuildPcLinkReadRandom(station, int(registers.size()), registers, framing);
    else
        frame = kq::BuildPcLinkWriteRandom(station, int(registers.size()), registers, values, framing);
    // On refusal, frame.error carries the reason, which appears in the failure message.
    QVERIFY2(frame.ok(), qPrintable(frame.error));
    QCOMPARE(frame.bytes, expected);
}

void TestPcLink::frameLengths() {
    // Nineteen registers, numbered 0..18.
    kq::RegisterList monitor(19);
    for (int i = 0; i < 19; ++i)
        monitor[i] = i;
    // Plain: STX (1) + "01DRR" (5) + ",19" (3) + 19 x ",NNNN" (95) + CR LF (2) = 106. SUM framing
    // adds two digits, giving 108.
    QCOMPARE(kq::BuildPcLinkReadRandom(1, 19, monitor, kq::kPcLinkStdFraming).bytes.size(), 106);
    QCOMPARE(kq::BuildPcLinkReadRandom(1, 19, monitor, kq::kPcLinkSumFraming).bytes.size(), 108);
    const kq::ValueList values(19, 1);
    // STX, "01DWR", ",19" and CR LF make 11 bytes; each ",RRRR,VVVV" pair makes 10, so 190 for 19
    // pairs; the SUM adds 2.
    QCOMPARE(kq::BuildPcLinkWriteRandom(1, 19, monitor, values, kq::kPcLinkSumFraming).bytes.size(),
             11 + 190 + 2);
}

// Each row steps just outside one accepted range: values -32768..65535, stations 0 and 100, counts
// 0 and 100, a count longer than either list, and register numbers -1 and 10000.
void TestPcLink::refusedRequests_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("station");
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<int>>("registers");
    QTest::addColumn<QVector<qint64>>("values");
    QTest::newRow("value 65536") << "DWR" << 1 << 1 << QVector<int>{300} << QVector<qint64>{65536};
    QTest::newRow("value -32769") << "DWR" << 1 << 1 << QVector<int>{300} << QVector<qint64>{-32769};
    QTest::newRow("value 70000 second")
        << "DWR" << 1 << 2 << QVector<int>{300, 301} << QVector<qint64>{1, 70000};
    QTest::newRow("station 0") << "WHO" << 0 << 0 << QVector<int>{} << QVector<qint64>{};
    QTest::newRow("station 100") << "DRR" << 100 << 1 << QVector<int>{1} << QVector<qint64>{};
    QTest::newRow("count 0") << "DRR" << 1 << 0 << QVector<int>{} << QVector<qint64>{};
    QTest::newRow("count 100") << "DRR" << 1 << 100 << QVector<int>(100, 1) << QVector<qint64>{};
    QTest::newRow("count beyond list") << "DRR" << 1 << 3 << QVector<int>{1, 2} << QVector<qint64>{};
    QTest::newRow("count beyond values") << "DWR" << 1 << 2 << QVector<int>{1, 2} << QVector<qint64>{5};
    QTest::newRow("register 10000") << "DRR" << 1 << 1 << QVector<int>{10000} << QVector<qint64>{};
    QTest::newRow("register -1") << "DWR" << 1 << 1 << QVector<int>{-1} << QVector<qint64>{0};
}

void TestPcLink::refusedRequests() {
    QFETCH(QString, kind);
    QFETCH(int, station);
    QFETCH(int, count);
    QFETCH(QVector<int>, registers);
    QFETCH(QVector<qint64>, values);
    // All refusals are tried with the SUM framing; the framing is not what is being refused here.
    kq::Frame frame;
    if (kind == "WHO")
        frame = kq::BuildPcLinkWho(station, kq::kPcLinkSumFraming);
    else if (kind == "DRR")
        frame = kq::BuildPcLinkReadRandom(station, count, registers, kq::kPcLinkSumFraming);
    else
        frame = kq::BuildPcLinkWriteRandom(station, count, registers, values, kq::kPcLinkSumFraming);
    // A refused frame must also carry no bytes, so a caller that ignores ok() still sends nothing.
    QVERIFY(!frame.ok());
    QVERIFY(frame.bytes.isEmpty());
}

void TestPcLink::sendersUseThresholdAndKeepCallerLists() {
    LinkFixture f(kq::kProtocolPcLinkSum);
    const kq::RegisterList registers{300, 301};
    const kq::ValueList values{-1, 2};
    // The write sets the port's receive threshold to 13; the read and WHO that follow each set it
    // back to 1.
    QCOMPARE(f.sendRequest(5, kq::WritePlan(registers, values, 2)), QString());
    QCOMPARE(f.port.rThreshold(), 13);
    // The caller's value list must come back unchanged after sending.
    QCOMPARE(values, (kq::ValueList{-1, 2}));
    QCOMPARE(f.sendRequest(5, kq::ReadPlan(registers)), QString());
    QCOMPARE(f.port.rThreshold(), 1);
    QCOMPARE(f.sendRequest(5, kq::IdentifyPlan()), QString());
    QCOMPARE(f.port.rThreshold(), 1);
    // The line collects the three frames in send order, each with its own SUM.
    QCOMPARE(f.port.line(), PcLinkFrame("05DWR,02,0300,FFFF,0301,0002F1") +
                                PcLinkFrame("05DRR,02,0300,0301BA") + PcLinkFrame("05WHO53"));
}

void TestPcLink::refusedRequestIsNeitherLoggedNorSent() {
    LinkFixture f;
    // The default fixture accepts the request plan, and the 65536 is caught when the frame is
    // built; the error text must name the value.
    const QString error = f.sendRequest(1, kq::WritePlan({300}, {65536}, 1));
    QVERIFY(error.contains("65536"));
    QVERIFY(f.port.line().isEmpty());
    // A refused request leaves no log row and does not arm the reply timer.
    QCOMPARE(f.commLog.maxRows(), 0);
    QVERIFY(!f.recvTimer.isActive());
}

void TestPcLink::closedPortLogsButSendsNothing() {
    // The second argument leaves the port closed.
    LinkFixture f(kq::kProtocolPcLinkStd, false);
    QCOMPARE(f.sendRequest(1, kq::ReadPlan({1, 2})), QString());
    // The frame is still logged one character per cell, with control bytes by name, even though
    // the closed port sends nothing.
    QCOMPARE(f.logRow(1).mid(0, 7), (QStringList{"SEND", "STX", "0", "1", "D", "R", "R"}));
    QCOMPARE(f.logRow(1).mid(f.logRow(1).size() - 2), (QStringList{"CR", "LF"}));
    QVERIFY(f.port.line().isEmpty());
    // With nothing sent, no reply is awaited.
    QVERIFY(!f.recvTimer.isActive());
}

void TestPcLink::checkSum_data() {
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("sumLength");
    QTest::addColumn<bool>("expected");
    QTest::newRow("request passes") << PcLinkFrame("01DRR,02,0001,0002B2") << 2 << true;
    QTest::newRow("reply passes") << PcLinkFrame("01WHO4F") << 2 << true;
    // The data changes while the SUM stays B2, so the SUM no longer matches.
    QTest::newRow("summed byte changed") << PcLinkFrame("01DRR,02,0001,0003B2") << 2 << false;
    QTest::newRow("sum digit wrong") << PcLinkFrame("01WHO4E") << 2 << false;
    // Only uppercase hex SUM digits pass.
    QTest::newRow("lowercase sum") << PcLinkFrame("05DWR,01,0300,FFFF1a") << 2 << false;
    QTest::newRow("non-hex sum") << PcLinkFrame("01WHO4G") << 2 << false;
    // A sumLength of 0 selects the plain framing, which passes any bytes, even a lone "x".
    QTest::newRow("anything without sum") << QByteArray("x") << 0 << true;
    QTest::newRow("empty") << QByteArray() << 2 << false;
    // Under the SUM framing, frames shorter than 5 bytes fail before any sum is formed.
    QTest::newRow("three bytes") << QByteArray("\x02\r\n") << 2 << false;
    QTest::newRow("four bytes") << QByteArray("\x02"
                                              "0\r\n")
                                << 2 << false;
    // STX, SUM of nothing, CR LF: the smallest frame that can carry a SUM.
    QTest::newRow("five bytes") << QByteArray("\x02"
                                              "00\r\n")
                                << 2 << true;
}

void TestPcLink::checkSum() {
    QFETCH(QByteArray, frame);
    QFETCH(int, sumLength);
    QFETCH(bool, expected);
    const kq::Framing& framing = sumLength ? kq::kPcLinkSumFraming : kq::kPcLinkStdFraming;
    QCOMPARE(framing.checksumPasses(frame), expected);
}

// The WHO answer runs from the character after "OK," to CR LF, SUM digits included: up to 18
// characters it is the old model, whose option stands at its 7th character; from 19 on the new one,
// whose option stands at its 10th.
void TestPcLink::whoAnswerNamesTheModel_data() {
    // The rows run across the 18/19-character boundary for both framings, and the SUM rows count
    // their two SUM digits in the length.
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("isNew");
    QTest::addColumn<QString>("option");
    const QString std = kq::kProtocolPcLinkStd, sum = kq::kProtocolPcLinkSum;
    QTest::newRow("std 10") << std << PcLinkFrame("01WHO,OK,KQ1,1,00A3") << "KQ1" << false << "00A3";
    QTest::newRow("std 17") << std << PcLinkFrame("01WHO,OK,KQ1,1,00A3,123456") << "KQ1" << false << "00A3";
    QTest::newRow("std 18") << std << PcLinkFrame("01WHO,OK,KQ1,1,00A3,1234567") << "KQ1" << false << "00A3";
    // "KQ2,0120,0001,00001" has 19 characters, so it is the new model, and its 10th character
    // begins the option "0001". In the old form "KQ1,1,00A3", the 7th character begins "00A3".
    QTest::newRow("std 19") << std << PcLinkFrame("01WHO,OK,KQ2,0120,0001,00001") << "KQ2" << true << "0001";
    QTest::newRow("std 20") << std << PcLinkFrame("01WHO,OK,KQ2,0120,0001,000001") << "KQ2" << true << "0001";
    QTest::newRow("sum 16 + 2") << sum << PcLinkFrame("01WHO,OK,KQ1,1,00A3,1234596") << "KQ1" << false
                                << "00A3";
    QTest::newRow("sum 17 + 2") << sum << PcLinkFrame("01WHO,OK,KQ2,0120,0001,000A7") << "KQ2" << true
                                << "0001";
}

void TestPcLink::whoAnswerNamesTheModel() {
    QFETCH(QString, protocol);
    QFETCH(QByteArray, frame);
    QFETCH(QString, model);
    QFETCH(bool, isNew);
    QFETCH(QString, option);
    // The protocol names in the table are assumed to be registered, since the result is
    // dereferenced without a check.
    const kq::Protocol& pcLink = *kq::FindProtocol(protocol);
    // The frame must pass its own framing first, so a failure below points at identity parsing,
    // not at the test data.
    QVERIFY(pcLink.framing().checksumPasses(frame));
    const kq::MeterIdentity identity = pcLink.identity(frame);
    QCOMPARE(identity.model, model);
    QCOMPARE(identity.isNew, isNew);
    QCOMPARE(identity.option, option);
}

// Station 1's reply to a read of registers 1 and 2. A character that cannot be a hex digit where one
// belongs is damage on the line, judged like a wrong SUM; sound digits read as they always have
// (lowercase letters count 0).
void TestPcLink::readReplyDigits_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<kq::Verdict>("verdict");
    QTest::addColumn<QVector<int>>("values");
    const QString std = kq::kProtocolPcLinkStd, sum = kq::kProtocolPcLinkSum;
    const auto good = kq::Verdict::Good, damaged = kq::Verdict::ChecksumFailure;
    // 0A0F reads as 2575, and FFFF as -1, using two's complement over 16 bits.
    QTest::newRow("std sound") << std << PcLinkFrame("01DRR,OK,0A0F,FFFF") << good << QVector<int>{2575, -1};
    QTest::newRow("std signed bounds")
        << std << PcLinkFrame("01DRR,OK,8000,7FFF") << good << QVector<int>{-32768, 32767};
    QTest::newRow("sum sound") << sum << PcLinkFrame("01DRR,OK,0A0F,006418") << good
                               << QVector<int>{2575, 100};
    // Each damaged row puts one non-hex or lowercase character where a digit belongs. It expects
    // ChecksumFailure and no values.
    QTest::newRow("std letter in a digit")
        << std << PcLinkFrame("01DRR,OK,0t0F,0064") << damaged << QVector<int>{};
    QTest::newRow("std G in the first digit")
        << std << PcLinkFrame("01DRR,OK,GA0F,0064") << damaged << QVector<int>{};
    QTest::newRow("std space as the last digit")
        << std << PcLinkFrame("01DRR,OK,0A0F,006 ") << damaged << QVector<int>{};
    QTest::newRow("std sign in the second value")
        << std << PcLinkFrame("01DRR,OK,0A0F,-064") << damaged << QVector<int>{};
    QTest::newRow("std comma for a digit")
        << std << PcLinkFrame("01DRR,OK,0A0,,0064") << damaged << QVector<int>{};
    // The SUM is correct over the damaged text, so only the digit check can reject the frame.
    QTest::newRow("sum letter in a digit, SUM over it")
        << sum << PcLinkFrame("01DRR,OK,0t0F,00644B") << damaged << QVector<int>{};
    QTest::newRow("std lowercase") << std << PcLinkFrame("01DRR,OK,0a0f,0064") << damaged << QVector<int>{};
    QTest::newRow("std lowercase in the second value")
        << std << PcLinkFrame("01DRR,OK,0A0F,00c8") << damaged << QVector<int>{};
    QTest::newRow("sum lowercase, SUM over it")
        << sum << PcLinkFrame("01DRR,OK,0a0f,006458") << damaged << QVector<int>{};
    // A bad character among the SUM digits is also judged as damage.
    QTest::newRow("sum SUM digit not hex")
        << sum << PcLinkFrame("01DRR,OK,0A0F,00641X") << damaged << QVector<int>{};
}

void TestPcLink::readReplyDigits() {
    QFETCH(QString, protocol);
    QFETCH(QByteArray, reply);
    QFETCH(kq::Verdict, verdict);
    QFETCH(QVector<int>, values);
    const kq::Protocol& pcLink = *kq::FindProtocol(protocol);
    const kq::RequestPlan plan = kq::ReadPlan({1, 2});
    kq::ReplyCollector collector;
    // The collector is told which reply to expect from station 1 for this plan; the empty braces
    // pass no further setting.
    collector.start(kq::ExpectedReplyTo(1, plan), {});
    // collect returns both a verdict and the frame it took, which must be the whole reply.
    const kq::Collected collected = pcLink.collect(collector, reply);
    QCOMPARE(collected.verdict, verdict);
    QCOMPARE(collected.frame, reply);
    // Register values are checked only for Good replies, since damaged rows carry none;
    // replyRegisters returns an optional that must hold exactly these values.
    if (verdict == kq::Verdict::Good)
        QCOMPARE(pcLink.replyRegisters(plan, reply), std::optional<QVector<int>>(values));
}

// Runs the suite without a GUI application.
QTEST_GUILESS_MAIN(TestPcLink)
#include "tst_pclink.moc"
