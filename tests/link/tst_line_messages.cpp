#include "monitor/link/line_messages.h"

#include <QtTest>

using namespace kq;

// What the engine's panel of the status bar says of writes that failed together.
class TestLineMessages : public QObject {
    Q_OBJECT
private slots:
    void failedWrites_data();
    void failedWrites();
};

void TestLineMessages::failedWrites_data() {
    QTest::addColumn<QVector<int>>("unconfirmed"); // stations of writes a frame of which went out
    QTest::addColumn<QVector<int>>("unsent");      // stations of writes still waiting, in post order
    QTest::addColumn<int>("newer");                // a station a later message is about (0: none)
    QTest::addColumn<QString>("text");
    QTest::newRow("one waiting") << QVector<int>{} << QVector<int>{1} << 0
                                 << "The write to meter 1 was not sent: the port was closed.";
    QTest::newRow("one on its way, one waiting")
        << QVector<int>{3} << QVector<int>{1} << 0
        << "The write to meter 3 was not confirmed. The write to meter 1 was not sent: the port was closed.";
    QTest::newRow("waiting for two meters")
        << QVector<int>{} << QVector<int>{5, 1, 5} << 0
        << "3 writes to meters 1 and 5 were not sent: the port was closed.";
    QTest::newRow("waiting for one meter") << QVector<int>{} << QVector<int>{2, 2} << 0
                                           << "2 writes to meter 2 were not sent: the port was closed.";
    QTest::newRow("waiting for three meters")
        << QVector<int>{} << QVector<int>{12, 3, 1} << 0
        << "3 writes to meters 1, 3 and 12 were not sent: the port was closed.";
    QTest::newRow("later news of a meter waited for")
        << QVector<int>{3} << QVector<int>{1, 5} << 5
        << "The write to meter 3 was not confirmed. The write to meter 1 was not sent: the port was closed. "
           "Meter [5] ==> Communication Error.";
    QTest::newRow("later news of the meter written to")
        << QVector<int>{3} << QVector<int>{1} << 3
        << "The write to meter 1 was not sent: the port was closed. Meter [3] ==> Communication Error.";
}

// The writes cut short by one close, and a message after it: one write is named, more are counted with
// their meters; a message about a meter ends what was told of its writes; a new connection ends all.
void TestLineMessages::failedWrites() {
    QFETCH(QVector<int>, unconfirmed);
    QFETCH(QVector<int>, unsent);
    QFETCH(int, newer);
    QFETCH(QString, text);
    QVector<LineMessages::FailedWrite> failed;
    for (int station : unconfirmed)
        failed.append({station, true, {}});
    for (int station : unsent)
        failed.append({station, false, {}});
    LineMessages messages;
    messages.tell("Connection checking ...");
    messages.writesFailed(failed);
    if (newer != 0)
        messages.tell(CommunicationErrorText(newer), newer);
    QCOMPARE(messages.text(), text);
    messages.clear();
    QCOMPARE(messages.text(), QString());
}

QTEST_MAIN(TestLineMessages)
#include "tst_line_messages.moc"
