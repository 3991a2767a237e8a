#include "engine_fixture.h"

#include "monitor/link/line_messages.h"
#include "monitor/link/request_builders.h"
#include "tests/support/protocol_names.h"
#include "tests/support/timed_line.h"

#include <QSignalSpy>
#include <QtTest>

#include <optional>

using namespace kq;

namespace {

bool IsWriteTo(const QString& protocol, int station, const QByteArray& request) {
    if (protocol.startsWith(QLatin1String("PC-LINK")))
        return request.mid(1, 2) == QByteArray::number(station).rightJustified(2, '0') &&
               request.contains("DWR");
    return request.size() > 2 && quint8(request[0]) == station && quint8(request[1]) == 0x10;
}

// The engine polling meters 1 and 3 on a 9600 baud line that takes its time, meter 1 answering as the
// test says.
struct LateMeterFixture {
    EngineFixture f;
    TimedLine line;
    QStringList messages;
    int writesGivenUp = 0;

    explicit LateMeterFixture(const QString& protocol)
        : f(protocol, {1, 3}, {1, 3}), line(*f.engine, f.port, f.clock, [this](const QByteArray& request) {
              return f.sim.answer(request);
          }) {
        QObject::connect(f.engine.get(), &PollingEngine::statusMessage,
                         [this](const QString& text) { messages.append(text); });
        QObject::connect(f.engine.get(), &PollingEngine::requestGivenUp, [this](int, int, bool write) {
            if (write)
                ++writesGivenUp;
        });
        f.engine->PortOpen();
        line.runFor(4000);
    }

    bool told(const QString& text) const { return messages.contains(text); }
};

} // namespace

class TestLateMeter : public QObject {
    Q_OBJECT
private slots:
    void lostWriteIsNotConfirmedByALateReply_data();
    void lostWriteIsNotConfirmedByALateReply();
    void lateEpisodeEndsWithIt_data();
    void lateEpisodeEndsWithIt();
};

void TestLateMeter::lostWriteIsNotConfirmedByALateReply_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<qint64>("lateMs");
    QTest::addColumn<qint64>("burstMs");
    for (const QString& protocol : {kProtocolPcLinkSum, kProtocolModbusRtu}) {
        const QByteArray p = protocol.toLatin1();
        for (const qint64 late : {1100, 1200, 1300}) {
            QTest::addRow("%s, late by %lld ms", p.constData(), late) << protocol << late << qint64(0);
            QTest::addRow("%s, late by %lld ms, 16 ms bursts", p.constData(), late)
                << protocol << late << qint64(16);
        }
    }
}

// Meter 1 answers every request late, just past the time-out, from the first write on, and every try
// of the second write is lost on the line. Auto-tuning is stopped, then started at once. The late reply
// to the stop's second try comes while the start waits: it must not confirm the start.
void TestLateMeter::lostWriteIsNotConfirmedByALateReply() {
    QFETCH(QString, protocol);
    QFETCH(qint64, lateMs);
    QFETCH(qint64, burstMs);
    LateMeterFixture m(protocol);
    QCOMPARE(m.f.engine->metersOnline(), QVector<bool>({true, true}));
    m.f.sim.setReg(1, 306, 4);
    std::optional<QByteArray> stop;
    m.line.setBurstMs(burstMs);
    m.line.setAnswerAfter([&](const QByteArray& request) -> std::optional<qint64> {
        const bool toMeter1 = protocol.startsWith(QLatin1String("PC-LINK")) ? request.mid(1, 2) == "01"
                                                                            : quint8(request[0]) == 1;
        if (!toMeter1)
            return 5;
        if (IsWriteTo(protocol, 1, request)) {
            if (!stop)
                stop = request;
            if (request != *stop)
                return std::nullopt;
        }
        return lateMs;
    });
    m.f.engine->post(BlockWrite(ReqWriteAt, {0}, 0));
    m.f.engine->post(BlockWrite(ReqWriteAt, {4}, 0));
    m.line.runFor(15000);
    QCOMPARE(int(m.f.sim.reg(1, 306)), 0);
    QCOMPARE(m.writesGivenUp, 1);
    QVERIFY(m.told(UnconfirmedWriteText(1)));
}

void TestLateMeter::lateEpisodeEndsWithIt_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<qint64>("lateMs");
    QTest::addColumn<qint64>("phaseMs"); // when in the monitor cycle the writes are posted
    for (const QString& protocol : {kProtocolPcLinkSum, kProtocolModbusRtu}) {
        const QByteArray p = protocol.toLatin1();
        for (const qint64 late : {1300, 2350}) {
            for (const qint64 phase : {0, 60, 120, 180, 240})
                QTest::addRow("%s, late by %lld ms, writes at +%lld ms", p.constData(), late, phase)
                    << protocol << late << phase;
        }
    }
}

// Meter 1 answers late for 10 s, then in time for 4 s; then auto-tuning is stopped and started back to
// back, the first try of each lost. What was learnt of the late meter has ended with the episode:
// both writes are confirmed on their second try.
void TestLateMeter::lateEpisodeEndsWithIt() {
    QFETCH(QString, protocol);
    QFETCH(qint64, lateMs);
    QFETCH(qint64, phaseMs);
    LateMeterFixture m(protocol);
    const qint64 lateUntil = m.line.now() + 10000;
    QVector<QByteArray> writesSeen;
    m.line.setAnswerAfter([&](const QByteArray& request) -> std::optional<qint64> {
        if (IsWriteTo(protocol, 1, request)) {
            const bool first = !writesSeen.contains(request);
            writesSeen.append(request);
            if (first)
                return std::nullopt;
        }
        return m.line.now() < lateUntil ? lateMs : 5;
    });
    m.line.runFor(14000 + phaseMs);
    m.messages.clear();
    const int timeOutsBefore = m.f.count(1, CountTimeOver).toInt();
    m.f.engine->post(BlockWrite(ReqWriteAt, {0}, 0));
    m.f.engine->post(BlockWrite(ReqWriteAt, {4}, 0));
    m.line.runFor(8000);
    QCOMPARE(m.writesGivenUp, 0);
    QVERIFY(!m.told(UnconfirmedWriteText(1)));
    QCOMPARE(int(m.f.sim.reg(1, 306)), 4);
    // Each lost request cost one time-out and one try.
    QCOMPARE(m.f.count(1, CountTimeOver).toInt(), timeOutsBefore + 2);
}

QTEST_GUILESS_MAIN(TestLateMeter)
#include "tst_late_meter.moc"
