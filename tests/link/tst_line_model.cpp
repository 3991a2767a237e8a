#include "monitor/link/kq_state.h"
#include "monitor/link/protocols/line_model.h"
#include "monitor/link/protocols/protocol_list.h"
#include "tests/support/protocol_names.h"

#include <QtTest>

#include <algorithm>

using namespace kq;

namespace {

// Every try is waited for this long; the send tick and the receive wait as the engine has them.
constexpr qint64 kTimeoutMs = 1050;
constexpr qint64 kSendTickMs = 50;
constexpr qint64 kReceiveWaitMs = 100;
constexpr int kTries = 3;
constexpr qsizetype kRequestBytes = 30;
constexpr qsizetype kReplyBytes = 20; // 50 bytes at 9600,N,8,1 cross the line in 52 ms

// The requests of the rows, all to station 1 but Q. Under PC-LINK every write to a meter and every
// read of as many values look alike; under MODBUS writes of one block and reads of one count.
ExpectedReply RequestNamed(QChar name) {
    switch (name.unicode()) {
    case 'S': // auto-tuning stopped
        return {1, RequestPlan::Write, 306, 1, {306}, {0}};
    case 'A': // auto-tuning started
        return {1, RequestPlan::Write, 306, 1, {306}, {4}};
    case 'R': // the parameter read's last frame
        return {1, RequestPlan::Read, 600, 4, {600, 601, 602, 603}, {}};
    case 'M': // the monitor read, as many values as R
        return {1, RequestPlan::Read, 100, 4, {100, 101, 102, 103}, {}};
    case 'K': // another read of as many values
        return {1, RequestPlan::Read, 200, 4, {200, 201, 202, 203}, {}};
    case 'Q': // the monitor read of meter 2
        return {2, RequestPlan::Read, 100, 4, {100, 101, 102, 103}, {}};
    }
    return {};
}

// A frame that passes the checks of a reply to `request`: a write's reply is the same for every write
// that looks alike; a read's carries values of its own.
QByteArray ReplyFrame(QChar name, int tryNo, const ExpectedReply& request) {
    if (request.kind == RequestPlan::Write)
        return QByteArray("OK ") + QByteArray::number(request.station) + ' ' +
               QByteArray::number(request.start);
    return QByteArray("values of ") + QString(name).toLatin1() + QByteArray::number(tryNo);
}

struct Arrival {
    qint64 endMs = 0;
    QByteArray frame;
    ExpectedReply from;
    int tryNo = 0; // the try it answers, counted over the row from 1
};

// What the meter does with each try, in the order sent: "lost" (the request or the reply), "ng" (a bad
// reply: the try ends at once and owes nothing), or the milliseconds after the send at which the
// reply ends, with "+N" for a copy of it the line repeats N ms later.
struct Fate {
    enum Kind { Lost, Bad, Answered } kind = Lost;
    qint64 afterMs = 0;
    qint64 repeatAfterMs = -1;
};

Fate ParseFate(const QString& text) {
    if (text == QLatin1String("lost"))
        return {};
    if (text == QLatin1String("ng"))
        return {Fate::Bad};
    const QStringList parts = text.split(u'+');
    return {Fate::Answered, parts[0].toLongLong(), parts.size() > 1 ? parts[1].toLongLong() : -1};
}

// Runs the requests named in `requests` one after another as the engine does (each tried until a
// reply is taken, three times at the most) through the line model, with the meter answering as
// `fates` says. Returns per request "name:T/F": taken on its try T by the reply to the row's try F,
// or "name:-": given up (for a write: "not confirmed").
QString Run(const QString& protocolName, const QString& requests, const QString& fates, bool bursts,
            bool fast) {
    KqState state;
    state.commSettings.protocol = protocolName;
    const Protocol& protocol = *ProtocolOf(state);
    const auto alike = [&protocol](const ExpectedReply& a, const ExpectedReply& b) {
        return protocol.repliesAlike(a, b);
    };
    const QStringList fateTexts = fates.split(u' ', Qt::SkipEmptyParts);
    const auto endOf = [&](qint64 endMs) { return bursts ? (endMs + 15) / 16 * 16 : endMs; };
    LineModel line;
    QVector<Arrival> arrivals;
    QStringList results;
    qint64 now = 0;
    int tryCount = 0;
    for (const QString& name : requests.split(u' ', Qt::SkipEmptyParts)) {
        const ExpectedReply request = RequestNamed(name[0]);
        QString result = name + QStringLiteral(":-");
        for (int tryNo = 1; tryNo <= kTries; ++tryNo) {
            const qint64 sentAt = now;
            const int rowTry = ++tryCount;
            line.sent(request, alike, TryTiming{sentAt, kRequestBytes, LineSettings()}, kTimeoutMs);
            // Sending discards what came before.
            arrivals.erase(std::remove_if(arrivals.begin(), arrivals.end(),
                                          [&](const Arrival& a) { return a.endMs <= sentAt; }),
                           arrivals.end());
            const Fate fate = ParseFate(fateTexts.value(rowTry - 1, QStringLiteral("lost")));
            if (fate.kind == Fate::Answered) {
                // On a fast line a reply crosses it in no time; the model sees that from its times.
                const qint64 after = fast ? 1 : fate.afterMs;
                const QByteArray frame = ReplyFrame(name[0], tryNo, request);
                arrivals.append({endOf(sentAt + after), frame, request, rowTry});
                if (fate.repeatAfterMs >= 0)
                    arrivals.append({endOf(sentAt + after + fate.repeatAfterMs), frame, request, rowTry});
                std::stable_sort(arrivals.begin(), arrivals.end(),
                                 [](const Arrival& a, const Arrival& b) { return a.endMs < b.endMs; });
            }
            if (fate.kind == Fate::Bad) {
                now = sentAt + 60 + kReceiveWaitMs + kSendTickMs;
                continue;
            }
            bool taken = false;
            while (!arrivals.isEmpty() && arrivals.first().endMs <= sentAt + kTimeoutMs) {
                const Arrival arrival = arrivals.takeFirst();
                // Frames that fail the checks are skipped unjudged.
                if (!arrival.from.sameRequest(request) && !protocol.repliesAlike(arrival.from, request))
                    continue;
                if (line.place(arrival.frame, arrival.endMs) == LineModel::Owner::ThisRequest) {
                    result = QStringLiteral("%1:%2/%3").arg(name).arg(tryNo).arg(arrival.tryNo);
                    now = arrival.endMs + kReceiveWaitMs + kSendTickMs;
                    taken = true;
                    break;
                }
            }
            if (taken)
                break;
            line.timedOut();
            now = sentAt + kTimeoutMs + kSendTickMs;
        }
        results.append(result);
    }
    return results.join(u' ');
}

} // namespace

class TestLineModel : public QObject {
    Q_OBJECT
private slots:
    void repliesAreCharged_data();
    void repliesAreCharged();
    void fastLineOwesTheTwoNewestTriesOnly();
};

void TestLineModel::repliesAreCharged_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("requests");
    QTest::addColumn<QString>("fates");
    QTest::addColumn<bool>("bursts"); // the bytes arrive in 16 ms bursts
    QTest::addColumn<QString>("outcome");
    for (const QString& protocol : {kProtocolPcLinkSum, kProtocolModbusRtu}) {
        const QByteArray p = protocol.toLatin1();
        const auto row = [&](const char* name) -> QTestData& {
            return QTest::addRow("%s, %s", p.constData(), name);
        };
        for (const bool bursts : {false, true}) {
            const char* b = bursts ? ", 16 ms bursts" : "";
            // A meter late by 1.2 s: the stop's first reply comes during its second try and is taken;
            // the second try's reply comes during the start's first try, whose request is lost. It
            // cannot be told from the start's own reply: the start is not confirmed.
            QTest::addRow("%s, late by 1.2 s, the start lost%s", p.constData(), b)
                << protocol << "S A"
                << "1283 1251 lost lost lost" << bursts << "S:2/1 A:-";
            // Back to back, the first tries lost, nothing late: both confirmed on their second try.
            QTest::addRow("%s, first tries lost%s", p.constData(), b)
                << protocol << "S A"
                << "lost 60 lost 60" << bursts << "S:2/2 A:2/4";
        }
        row("in time, 0.2 s") << protocol << "S A"
                              << "200 200" << false << "S:1/1 A:1/2";
        // The second try's reply to R, as late as the first, comes during M: not taken as M's.
        row("late by 1.15 s, reads") << protocol << "R M K"
                                     << "1150 1150 1150 1150 1150 1150" << false << "R:2/1 M:2/3 K:2/5";
        row("late by 1.3 s, writes") << protocol << "S A"
                                     << "1300 1300 1300 1300" << false << "S:2/1 A:2/3";
        // Later than two time-outs: every try of the stop owes a reply.
        row("late by 2.21 s, writes") << protocol << "S A"
                                      << "2210 2210 2210 2210 2210 2210" << false << "S:3/1 A:3/4";
        row("late by 2.4 s, writes") << protocol << "S A"
                                     << "2400 2400 2400 2400 2400 2400" << false << "S:3/1 A:3/4";
        row("late by 2.4 s, reads") << protocol << "R M"
                                    << "2400 2400 2400 2400 2400 2400" << false << "R:3/1 M:3/4";
        // A meter late throughout: every request is confirmed by its first try's late reply.
        row("late by 1.12 s throughout")
            << protocol << "S A S A"
            << "1120 1120 1120 1120 1120 1120 1120 1120" << false << "S:2/1 A:2/3 S:2/5 A:2/7";
        // Lost replies, nothing late: each costs a read one time-out and one try.
        row("reads losing their first replies") << protocol << "R M K"
                                                << "lost 60 lost 60 lost 60" << false << "R:2/2 M:2/4 K:2/6";
        // A read given up, the meter never seen late: the next look-alike read's own reply is taken.
        row("read given up, then a look-alike") << protocol << "R M"
                                                << "lost lost lost 60" << false << "R:- M:1/4";
        // The late episode ends with it: once the meter answers in time again, the writes of the row
        // before give no false "not confirmed".
        row("late by 2.35 s, then in time") << protocol << "M M M M S A"
                                            << "2350 2350 2350 2350 2350 2350 60 60 lost 60 lost 60" << false
                                            << "M:3/1 M:3/4 M:1/7 M:1/8 S:2/10 A:2/12";
        // Another meter's requests in between change nothing.
        row("late by 1.2 s, meter 2 in between")
            << protocol << "S Q A"
            << "1283 1251 60 lost lost lost" << false << "S:2/1 Q:1/3 A:-";
        // A relay repeats the parameter read's last reply 0.3 s later, after the monitor read's own
        // reply could have ended: the repeat is not the monitor's values.
        row("read repeated 0.3 s later") << protocol << "R M"
                                         << "60+300 160" << false << "R:1/1 M:1/2";
        // The same write posted twice: the first's reply repeated 10 ms after the second goes out
        // cannot be the second's.
        row("write repeated before the next could answer") << protocol << "S S"
                                                           << "60+160 lost lost lost" << false << "S:1/1 S:-";
        // What cannot be told apart: a write's reply repeated when the next write's own could have
        // come confirms the next.
        row("write repeated 0.3 s later") << protocol << "S A"
                                          << "60+300 lost lost lost" << false << "S:1/1 A:1/1";
        // A write given up owes the try that timed out, not those with a bad reply: a reply it could
        // still send (the meter not seen late, for three time-outs) does not confirm the next write,
        // and once one has come the next write's own is taken.
        row("given up after a time-out and two bad replies") << protocol << "S A"
                                                             << "lost ng ng 60 60 60" << false << "S:- A:2/5";
    }
}

// Each row runs requests through the model of the line as the engine would, the meter answering late,
// losing requests or replies, or its replies repeated: which try's reply each request is taken with,
// and which requests are given up (for a write, reported not confirmed).
void TestLineModel::repliesAreCharged() {
    QFETCH(QString, protocol);
    QFETCH(QString, requests);
    QFETCH(QString, fates);
    QFETCH(bool, bursts);
    QFETCH(QString, outcome);
    QCOMPARE(Run(protocol, requests, fates, bursts, false), outcome);
}

// On a line faster than its baud rate times tell nothing: a write given up owes its last two tries,
// a read passes over only what a reply has shown late.
void TestLineModel::fastLineOwesTheTwoNewestTriesOnly() {
    QCOMPARE(Run(kProtocolPcLinkSum, "M S A", "60 lost lost lost 60 60 60", false, true), "M:1/1 S:- A:3/7");
    QCOMPARE(Run(kProtocolPcLinkSum, "M S A", "60 lost ng ng 60 60 60", false, true), "M:1/1 S:- A:2/6");
    QCOMPARE(Run(kProtocolPcLinkSum, "R M", "lost lost lost 60", false, true), "R:- M:1/4");
}

QTEST_GUILESS_MAIN(TestLineModel)
#include "tst_line_model.moc"
