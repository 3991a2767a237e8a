/*
 * Checks the reply time-out: the time that the request and the longest reply take on the line at
 * the given settings, plus 1000 ms. One data-driven test walks byte counts around one second of
 * transmission for several settings. A second test plans a PC-LINK sum monitor request and
 * confirms that its byte counts give the same figure.
 */
#include "monitor/link/protocols/protocol_list.h"
#include "monitor/link/reply_timeout.h"
#include "monitor/link/request_chains.h"
#include "monitor/link/request_codes.h"
#include "tests/support/protocol_names.h"

#include <QtTest>

using namespace kq;

class TestReplyTimeout : public QObject {
    Q_OBJECT
private slots:
    void timeoutIsTransmissionPlusASecond_data();
    void timeoutIsTransmissionPlusASecond();
    void pcLinkSumMonitorReadAt2400Even();
};

// Around one second of transmission, where a fixed 1000 ms would leave the meter no time to answer.
void TestReplyTimeout::timeoutIsTransmissionPlusASecond_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("requestBytes");
    QTest::addColumn<int>("replyBytes");
    QTest::addColumn<int>("expectedMs");
    // Each expected value fits this rule: bits per character (start, data, parity, stop) times
    // both byte counts, over the baud, rounded up to whole ms, plus 1000. Here 119 × 10 / 1200 =
    // 991.7, so 992 + 1000; at 2400 8E1, 217 × 11 / 2400 = 994.6, so 1995.
    QTest::newRow("1200 8N1 992 ms") << "1200,N,8,1" << 60 << 59 << 1992;
    QTest::newRow("1200 8N1 1000 ms") << "1200,N,8,1" << 60 << 60 << 2000;
    QTest::newRow("1200 8N1 1009 ms") << "1200,N,8,1" << 60 << 61 << 2009;
    QTest::newRow("2400 8E1 995 ms") << "2400,E,8,1" << 109 << 108 << 1995;
    QTest::newRow("2400 8E1 1000 ms") << "2400,E,8,1" << 110 << 108 << 2000;
    QTest::newRow("2400 8E1 1004 ms") << "2400,E,8,1" << 111 << 108 << 2004;
    QTest::newRow("9600 8N1 999 ms") << "9600,N,8,1" << 480 << 479 << 1999;
    QTest::newRow("9600 8N1 1002 ms") << "9600,N,8,1" << 480 << 481 << 2002;
    QTest::newRow("9600 8N1 short") << "9600,N,8,1" << 9 << 64 << 1077;
    QTest::newRow("9600 7E2 short") << "9600,E,7,2" << 9 << 64 << 1084;
}

void TestReplyTimeout::timeoutIsTransmissionPlusASecond() {
    QFETCH(QString, settings);
    QFETCH(int, requestBytes);
    QFETCH(int, replyBytes);
    QFETCH(int, expectedMs);
    const auto line = ParseLineSettings(settings);
    QVERIFY(line);
    QCOMPARE(ReplyTimeoutMs(*line, requestBytes, replyBytes), expectedMs);
}

// 994 ms on the line: a time-out of 1000 ms would end every read before the reply is in.
void TestReplyTimeout::pcLinkSumMonitorReadAt2400Even() {
    const Protocol& sum = *FindProtocol(kProtocolPcLinkSum);
    // Plans the monitor request with no writes; its byte counts are the ones the "2400 8E1 995 ms"
    // row uses.
    const RequestPlan plan = PlanRequest(ReqMonitor, sum, WriteList(), 4);
    QCOMPARE(RequestBytes(sum, plan), 109);
    QCOMPARE(sum.longestReplyBytes(plan), 108);
    QCOMPARE(ReplyTimeoutMs(*ParseLineSettings("2400,E,8,1"), 109, 108), 1995);
}

QTEST_GUILESS_MAIN(TestReplyTimeout)
#include "tst_reply_timeout.moc"
