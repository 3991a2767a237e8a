#include "engine_fixture.h"

#include "monitor/link/protocols/protocol_list.h"
#include "monitor/link/request_builders.h"
#include "monitor/link/request_chains.h"
#include "tests/support/protocol_names.h"

#include <QtTest>

using namespace kq;

namespace {

const QString kStd = kProtocolPcLinkStd;
const QString kSum = kProtocolPcLinkSum;
const QString kRtu = kProtocolModbusRtu;
const QString kAscii = kProtocolModbusAscii;

// A request as a short literal: PC-LINK text between STX and CR LF (SUM removed); MODBUS the hex of
// station, function, start and count (and the values of a write), without checksum.
QString Describe(const QString& protocol, const QByteArray& frame) {
    if (protocol == kStd || protocol == kSum) {
        QByteArray text = frame.mid(1, frame.size() - 3);
        if (protocol == kSum)
            text.chop(2);
        return QString::fromLatin1(text);
    }
    const QByteArray pdu =
        protocol == kRtu ? frame.left(frame.size() - 2) : QByteArray::fromHex(frame.mid(1, frame.size() - 5));
    return QString::fromLatin1(pdu.toHex().toUpper());
}

// A PID write of the values 1..27 to station 1 and its four MODBUS blocks.
ValueList PidValues() {
    ValueList values;
    for (int v = 1; v <= 27; ++v)
        values << v;
    return values;
}
QStringList PidFrames() {
    return {"01100068000102"
            "0001",
            "01100136000912"
            "000200030004000500060007000800090"
            "00A",
            "01100140000912"
            "000B000C000D000E000F0010001100120013",
            "0110014A000810"
            "00140015001600170018001900"
            "1A001B"};
}

QStringList DescribeAll(const QString& protocol, const QVector<QByteArray>& frames) {
    QStringList list;
    for (const QByteArray& frame : frames)
        list << Describe(protocol, frame);
    return list;
}

} // namespace

class TestPollingEngine : public QObject {
    Q_OBJECT
private slots:
    void connectionPass_data();
    void connectionPass();
    void portOpenForgetsWhoAnsweredBefore();
    void everyMeterSilentClosesThePort();
    void garbageAnsweringMeterIsGivenUp_data();
    void garbageAnsweringMeterIsGivenUp();
    void readChainFrames_data();
    void readChainFrames();
    void monitorCycleFillsGrid_data();
    void monitorCycleFillsGrid();
    void writeChains_data();
    void writeChains();
    void toggleAtBuildsItsOwnValue_data();
    void toggleAtBuildsItsOwnValue();
    void verdicts_data();
    void verdicts();
    void timeoutsThenGoodReplyStartCountAfresh();
    void silentMonitorBlockIsNoGiveUp_data();
    void silentMonitorBlockIsNoGiveUp();
    void postsRunInOrderWithTheirOwnLists();
    void postWaitsForRunningWriteChain();
    void meterBoundCodeIsDroppedNotRedirected();
    void postedRequestGetsItsOwnTries_data();
    void postedRequestGetsItsOwnTries();
    void givenUpMultiReadResumesAtTheNextAnsweringMeter_data();
    void givenUpMultiReadResumesAtTheNextAnsweringMeter();
    void writeStaysWithTheMeterItWasPostedFor_data();
    void writeStaysWithTheMeterItWasPostedFor();
    void parameterReplyGoesToTheMeterAddressed();
    void marksGoToTheAddressedMeter();
    void rtuReplyCollectedAcrossReceiveEvents();
    void timeoutDuringReceiveWaitIsTakenAfterIt();
    void foreignFramesAreNotJudged_data();
    void foreignFramesAreNotJudged();
    void portCloseBeforeAndAfterFirstAnswer();
    void closeTellsOfEveryWriteItCutShort_data();
    void closeTellsOfEveryWriteItCutShort();
    void confirmedWriteOfTheSameRegistersEndsTheNotice_data();
    void confirmedWriteOfTheSameRegistersEndsTheNotice();
    void portOpenRefused_data();
    void portOpenRefused();
    void portOpenFailureIsReported();
    void failedWriteTakesTheWindowOffline();
    void parameterStoreTracksStationAndCompleteness();
    void parameterReadsAreNumberedAsTheyStart();
    void writeOfInputSettingsForgetsTheDecimals_data();
    void writeOfInputSettingsForgetsTheDecimals();
    void portOpenClearsWhatTheMonitorReadLeaves();
    void refusedValueIsNotSent();
    void replyTimeoutFollowsBaudRate();
    void liveWindowIsOnePollingRound_data();
    void liveWindowIsOnePollingRound();
    void stationThatCannotBeAskedIsPassedOver();
    void setPointReplyReachesWaitingDialog_data();
    void setPointReplyReachesWaitingDialog();
    void setPointReadEndsWithItsDialog_data();
    void setPointReadEndsWithItsDialog();
    void waitingReadIsNotQueuedAgain_data();
    void waitingReadIsNotQueuedAgain();
    void replyWithoutEveryRegisterIsNone_data();
    void replyWithoutEveryRegisterIsNone();
    void replyToAnotherRequestIsNotTaken_data();
    void replyToAnotherRequestIsNotTaken();
    void writeGoingOutLeavesTheStoreNotCurrent();
    void lateReplyLikeTheNextIsNotTaken_data();
    void lateReplyLikeTheNextIsNotTaken();
    void lostReplyCostsOneTry_data();
    void lostReplyCostsOneTry();
    void repeatedReplyBeforeTheNextCouldComeIsNotTaken_data();
    void repeatedReplyBeforeTheNextCouldComeIsNotTaken();
    void strayBytesBeforeTheSendDoNotPlaceTheReply_data();
    void strayBytesBeforeTheSendDoNotPlaceTheReply();
    void lookAlikeAfterAGiveUp_data();
    void lookAlikeAfterAGiveUp();
};

// ---- Connection pass --------------------------------------------------------------------------

void TestPollingEngine::connectionPass_data() {
    QTest::addColumn<QString>("protocol");
    for (const QString& p : {kStd, kSum, kRtu, kAscii})
        QTest::newRow(qPrintable(p)) << p;
}

void TestPollingEngine::connectionPass() {
    QFETCH(QString, protocol);
    EngineFixture f(protocol, {1, 2, 3}, {1, 3});
    QSignalSpy online(f.engine.get(), &PollingEngine::onlineStateChanged);
    QSignalSpy messages(f.engine.get(), &PollingEngine::statusMessage);
    QVERIFY(f.engine->PortOpen());
    QVERIFY(f.runUntilCode(ReqReadParams, 20));

    QCOMPARE(f.engine->metersOnline(), (QVector<bool>{true, false, true}));
    QCOMPARE(f.state.gStation, 1);
    QCOMPARE(f.state.gSelMeter, 0);
    QVERIFY(f.engine->meterPicked());
    QCOMPARE(online.count(), 1);
    QCOMPARE(online.first().first().toBool(), true);
    QVERIFY(messages.contains(QVariantList{"Meter [2] ==> Communication Error."}));
    QCOMPARE(f.sts(1), QString("OK"));
    QCOMPARE(f.grids.sprdStatus.backColor(1, StatusSts), kColourGreen);
    QCOMPARE(f.sts(2), QString("NG"));
    QCOMPARE(f.grids.sprdStatus.backColor(2, StatusSts), kColourBlack);
    QCOMPARE(f.count(2, CountTimeOver), QString("3"));
    QCOMPARE(f.count(1, CountOk), QString("1"));
    QCOMPARE(f.count(3, CountOk), QString("1"));
    // One check per answering meter, three for the silent one.
    QCOMPARE(f.sim.requestCount(1), 1);
    QCOMPARE(f.sim.requestCount(3), 1);
    QCOMPARE(f.sent.size(), 5);
    if (protocol == kRtu || protocol == kAscii) {
        QCOMPARE(f.grids.sprdStatus.text(1, StatusModel), QString("?"));
        QCOMPARE(f.grids.sprdStatus.text(1, StatusNewOld), QString("New"));
        QCOMPARE(Describe(protocol, f.sent[0]), QString("010301"
                                                        "2C"
                                                        "0001"));
    } else {
        QCOMPARE(Describe(protocol, f.sent[0]), QString("01WHO"));
        QVERIFY(!f.grids.sprdStatus.text(1, StatusModel).isEmpty());
    }
    // The polling position starts at the first answering meter.
    QCOMPARE(f.engine->currentMeter(), 0);
}

// Which meters answer is known only from the pass of the connection: a meter that answered before a
// Port Close is not polled, nor clickable, until the next pass has found it again.
void TestPollingEngine::portOpenForgetsWhoAnsweredBefore() {
    EngineFixture f(kStd, {1, 2, 3}, {1, 3});
    QVERIFY(f.engine->PortOpen());
    QVERIFY(f.runUntilCode(ReqReadParams, 20));
    QCOMPARE(f.engine->metersOnline(), (QVector<bool>{true, false, true}));
    f.engine->ClosePort();

    f.state.gMeterNo = {3, 1};
    f.state.gMeterLast = 1;
    QVERIFY(f.engine->PortOpen());
    QCOMPARE(f.engine->metersOnline(), (QVector<bool>{false, false}));
    QVERIFY(f.runUntilCode(ReqReadParams, 20));
    QCOMPARE(f.engine->metersOnline(), (QVector<bool>{true, true}));
}

void TestPollingEngine::everyMeterSilentClosesThePort() {
    EngineFixture f(kSum, {1, 2}, {});
    QSignalSpy online(f.engine.get(), &PollingEngine::onlineStateChanged);
    QSignalSpy port(f.engine.get(), &PollingEngine::portStateChanged);
    f.engine->PortOpen();
    f.run(20);
    QCOMPARE(f.sent.size(), 6);
    QVERIFY(!f.port.isOpen());
    QVERIFY(!f.engine->tmrSend.isActive());
    QVERIFY(!f.engine->tmrRecvErr.isActive());
    QCOMPARE(online.count(), 1);
    QCOMPARE(online.first().first().toBool(), false);
    QCOMPARE(port.last().first().toBool(), false);
    QCOMPARE(f.state.gStation, 0);
}

void TestPollingEngine::garbageAnsweringMeterIsGivenUp_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("counter");
    QTest::newRow("sum bad checksum") << kSum << int(sim::Fault::BadChecksum) << int(CountCrcError);
    QTest::newRow("rtu bad crc") << kRtu << int(sim::Fault::BadChecksum) << int(CountCrcError);
    QTest::newRow("ascii bad lrc") << kAscii << int(sim::Fault::BadChecksum) << int(CountCrcError);
    QTest::newRow("std refusal") << kStd << int(sim::Fault::Refuse) << int(CountNg);
    QTest::newRow("rtu exception") << kRtu << int(sim::Fault::Refuse) << int(CountNg);
}

void TestPollingEngine::garbageAnsweringMeterIsGivenUp() {
    QFETCH(QString, protocol);
    QFETCH(int, fault);
    QFETCH(int, counter);
    EngineFixture f(protocol, {1, 2}, {1, 2});
    f.sim.setFault(1, sim::Fault(fault));
    f.engine->PortOpen();
    QVERIFY(f.runUntilCode(ReqReadParams, 20));
    // Three bad replies in a row count as a meter that does not answer; the pass goes on.
    QCOMPARE(f.engine->metersOnline(), (QVector<bool>{false, true}));
    QCOMPARE(f.count(1, CounterColumn(counter)), QString("3"));
    QCOMPARE(f.count(1, CountTimeOver), QString());
    QCOMPARE(f.state.gStation, 2);
}

// ---- Request frames ------------------------------------------------------------------------------

void TestPollingEngine::readChainFrames_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QStringList>("frames");
    QTest::newRow("pc-link")
        << kSum
        << QStringList{"01DRR,28,0001,0002,0003,0004,0005,0006,0007,0008,0009,0010,0011,0012,0013,0014,"
                       "0015,0016,0017,0018,0100,0101,0102,0103,0104,0106,0107,0108,0109,0110",
                       "01DRR,32,0300,0301,0302,0303,0305,0306,0310,0311,0312,0313,0314,0315,0316,0317,"
                       "0318,0320,0321,0322,0323,0324,0325,0326,0327,0328,0330,0331,0332,0333,0334,0335,"
                       "0336,0337",
                       "01DRR,22,0400,0401,0402,0410,0411,0412,0413,0414,0415,0416,0417,0418,0500,0501,"
                       "0502,0510,0511,0512,0513,0514,0515,0516",
                       "01DRR,19,0600,0601,0602,0603,0604,0605,0606,0607,0608,0610,0611,0612,0613,0614,"
                       "0615,0616,0617,0618,0619",
                       "01DRR,19,0610,0611,0614,0001,0002,0003,0004,0005,0008,0009,0017,0018,0300,0612,"
                       "0613,0615,0616,0006,0007"};
    const QStringList modbus{"010300010012", "01030064000B", "0103012C0013", "010301400012", "010301900013",
                             "010301F40011", "010302580014", "010302620007", "010300010012"};
    QTest::newRow("rtu") << kRtu << modbus;
    QTest::newRow("ascii") << kAscii << modbus;
}

void TestPollingEngine::readChainFrames() {
    QFETCH(QString, protocol);
    QFETCH(QStringList, frames);
    EngineFixture f(protocol, {1}, {1});
    f.openAndPass();
    f.sent.clear();
    for (int i = 0; i < frames.size(); ++i)
        f.step();
    QCOMPARE(DescribeAll(protocol, f.sent), frames);
    QVERIFY(f.state.storeComplete);
    QCOMPARE(f.state.storeStation, 1);
    if (protocol == kSum)
        QCOMPARE(f.engine->requestOnLine().registers.size(), 19); // the last list sent
}

void TestPollingEngine::monitorCycleFillsGrid_data() {
    QTest::addColumn<QString>("protocol");
    for (const QString& p : {kStd, kSum, kRtu, kAscii})
        QTest::newRow(qPrintable(p)) << p;
}

void TestPollingEngine::monitorCycleFillsGrid() {
    QFETCH(QString, protocol);
    EngineFixture f(protocol, {1, 2, 3}, {1, 3});
    f.sim.setReg(3, 1, -1);    // NPV
    f.sim.setReg(3, 6, 455);   // CH1OUT
    f.sim.setReg(3, 610, 4);   // INP
    f.sim.setReg(3, 18, 0x21); // MODSTS
    f.openAndPass();
    QVERIFY(f.runUntilCode(ReqMonitor, 20));
    f.run(8); // a few monitor cycles
    QCOMPARE(f.grids.sprdMon.text(3, MonNpv), QString("-1"));
    QCOMPARE(f.grids.sprdMon.text(3, MonCh1Out), QString("455"));
    QCOMPARE(f.grids.sprdMon.text(3, MonInp), QString("4"));
    QCOMPARE(f.grids.sprdMon.text(3, MonModSts), QString("33"));
    QCOMPARE(f.grids.sprdMon.text(3, MonComSts), QString("OK"));
    QCOMPARE(f.grids.sprdMon.text(2, MonNpv), QString()); // silent meter stays out of the cycle
    QCOMPARE(f.grids.sprdMon.text(1, MonComSts), QString("OK"));
    const bool pcLink = protocol == kStd || protocol == kSum;
    // MODBUS meters have no monitor read of SVNO; PC-LINK reads it with the other values.
    QCOMPARE(f.grids.sprdMon.text(3, MonSvNo).isEmpty(), !pcLink);
}

void TestPollingEngine::writeChains_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<int>("code");
    QTest::addColumn<QVector<qint64>>("values");
    QTest::addColumn<QVector<int>>("registers");
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<int>("followUp");
    QTest::newRow("control rtu") << kRtu << int(ReqWriteControl) << QVector<qint64>{1, 2, 3, 4, 5, 6, 7}
                                 << QVector<int>{}
                                 << QStringList{"01100066000204"
                                                "00010002",
                                                "0110006A000204"
                                                "00030004",
                                                "0110006C000306"
                                                "000500060007"}
                                 << int(ReqReadParams);
    QTest::newRow("control no zone ascii")
        << kAscii << int(ReqWriteControlNoZone) << QVector<qint64>{1, 2, 3, 4, 5} << QVector<int>{}
        << QStringList{"0110006A000204"
                       "00010002",
                       "0110006C000306"
                       "000300040005"}
        << int(ReqReadParams);
    QTest::newRow("input rtu") << kRtu << int(ReqWriteInput) << QVector<qint64>{1, 1000, -100, 5, -3, 0}
                               << QVector<int>{}
                               << QStringList{"01100263000306"
                                              "000103E8FF9C",
                                              "01100269000306"
                                              "0005FFFD0000"}
                               << int(ReqReadParams);
    QTest::newRow("alarms rtu") << kRtu << int(ReqWriteAlarms) << QVector<qint64>{10, 20, 30, 40}
                                << QVector<int>{}
                                << QStringList{"0110019D00050A"
                                               "000A00140000001E0028"}
                                << int(ReqReadParams);
    QTest::newRow("sv std") << kStd << int(ReqWriteSv) << QVector<qint64>{2, 1000, -50, 0} << QVector<int>{}
                            << QStringList{"01DWR,04,0300,0002,0301,03E8,0302,FFCE,0303,0000"}
                            << int(ReqMonitor);
    QTest::newRow("pid sum one frame")
        << kSum << int(ReqWritePid) << PidValues() << QVector<int>{}
        << QStringList{"01DWR,27,0104,0001,0310,0002,0311,0003,0312,0004,0313,0005,0314,0006,0315,0007,0316,"
                       "0008,"
                       "0317,0009,0318,000A,0320,000B,0321,000C,0322,000D,0323,000E,0324,000F,0325,0010,0326,"
                       "0011,"
                       "0327,0012,0328,0013,0330,0014,0331,0015,0332,0016,0333,0017,0334,0018,0335,0019,0336,"
                       "001A,"
                       "0337,001B"}
        << int(ReqReadParams);
    QTest::newRow("output rtu") << kRtu << int(ReqWriteOutput) << QVector<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9}
                                << QVector<int>{}
                                << QStringList{"01100258000912"
                                               "000100020003000400050006000700080009"}
                                << int(ReqReadParams);
    QTest::newRow("auto-tuning std") << kStd << int(ReqWriteAutoTuning) << QVector<qint64>{1, 4}
                                     << QVector<int>{} << QStringList{"01DWR,02,0305,0001,0306,0004"}
                                     << int(ReqReadParams);
    QTest::newRow("hba ascii") << kAscii << int(ReqWriteHba) << QVector<qint64>{50, 2} << QVector<int>{}
                               << QStringList{"01100190000204"
                                              "00320002"}
                               << int(ReqReadParams);
    QTest::newRow("sv param rtu") << kRtu << int(ReqWriteSvParam) << QVector<qint64>{1, 2500, 0, -1}
                                  << QVector<int>{}
                                  << QStringList{"0110012C000408"
                                                 "000109C40000FFFF"}
                                  << int(ReqReadParams);
    QTest::newRow("list rtu one block") << kRtu << int(ReqWriteList) << QVector<qint64>{1, 2, 3, 4, 5, 6, 7}
                                        << QVector<int>{612, 613, 614, 615, 616, 617, 618}
                                        << QStringList{"0110026400070E"
                                                       "0001000200030004000500060007"}
                                        << int(ReqReadParams);
    QTest::newRow("list sum") << kSum << int(ReqWriteList) << QVector<qint64>{5, -1} << QVector<int>{610, 401}
                              << QStringList{"01DWR,02,0610,0005,0401,FFFF"} << int(ReqReadParams);
}

void TestPollingEngine::writeChains() {
    QFETCH(QString, protocol);
    QFETCH(int, code);
    QFETCH(QVector<qint64>, values);
    QFETCH(QVector<int>, registers);
    QFETCH(QStringList, frames);
    QFETCH(int, followUp);
    EngineFixture f(protocol, {1}, {1});
    f.openAndPass();
    QVERIFY(f.runUntilCode(ReqMonitor, 20));
    f.engine->post(code == ReqWriteList ? RegisterListWrite(registers, values, -1)
                                        : BlockWrite(code, values, -1));
    f.sent.clear();
    for (int i = 0; i < frames.size(); ++i)
        f.step();
    QCOMPARE(DescribeAll(protocol, f.sent), frames);
    QCOMPARE(f.engine->currentCode(), followUp);
}

void TestPollingEngine::toggleAtBuildsItsOwnValue_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<bool>("lampLit");
    QTest::addColumn<QString>("frame");
    QTest::newRow("std start") << kStd << false << "01DWR,01,0306,0004";
    QTest::newRow("std stop") << kStd << true << "01DWR,01,0306,0000";
    QTest::newRow("rtu start") << kRtu << false
                               << "01100132000102"
                                  "0004";
}

void TestPollingEngine::toggleAtBuildsItsOwnValue() {
    QFETCH(QString, protocol);
    QFETCH(bool, lampLit);
    QFETCH(QString, frame);
    EngineFixture f(protocol, {1}, {1});
    f.openAndPass();
    QVERIFY(f.runUntilCode(ReqMonitor, 20));
    f.engine->setAutoTuningLit(lampLit);
    f.engine->post(PlainRequest(ReqToggleAt, -1));
    f.sent.clear();
    f.step();
    QCOMPARE(DescribeAll(protocol, f.sent), QStringList{frame});
    QCOMPARE(f.engine->currentCode(), int(ReqMonitor));
}

// ---- Verdicts -------------------------------------------------------------------------------------

void TestPollingEngine::verdicts_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("sts");
    QTest::addColumn<int>("counter");
    QTest::newRow("sum checksum") << kSum << int(sim::Fault::BadChecksum) << "NG" << int(CountCrcError);
    QTest::newRow("rtu crc") << kRtu << int(sim::Fault::BadChecksum) << "NG" << int(CountCrcError);
    QTest::newRow("ascii lrc") << kAscii << int(sim::Fault::BadChecksum) << "NG" << int(CountCrcError);
    QTest::newRow("std value digit not hex")
        << kStd << int(sim::Fault::BadDigit) << "NG" << int(CountCrcError);
    QTest::newRow("sum value digit not hex, SUM over it")
        << kSum << int(sim::Fault::BadDigit) << "NG" << int(CountCrcError);
    QTest::newRow("pc-link NG") << kStd << int(sim::Fault::Refuse) << "불량" << int(CountNg);
    QTest::newRow("pc-link without OK") << kSum << int(sim::Fault::NoOk) << "NG" << int(CountNg);
    QTest::newRow("rtu exception") << kRtu << int(sim::Fault::Refuse) << "NG" << int(CountNg);
    QTest::newRow("ascii exception") << kAscii << int(sim::Fault::Refuse) << "NG" << int(CountNg);
    QTest::newRow("silent") << kRtu << int(sim::Fault::Silent) << "NG" << int(CountTimeOver);
}

void TestPollingEngine::verdicts() {
    QFETCH(QString, protocol);
    QFETCH(int, fault);
    QFETCH(QString, sts);
    QFETCH(int, counter);
    EngineFixture f(protocol, {1, 2}, {1, 2});
    f.openAndPass();
    QVERIFY(f.runUntilCode(ReqMonitor, 20));
    f.sim.setFault(2, sim::Fault(fault));
    // Meter 1, then meter 2 once.
    while (!(f.engine->currentCode() == ReqMonitor && f.engine->currentMeter() == 1))
        f.step();
    f.step();
    QCOMPARE(f.sts(2), sts);
    QCOMPARE(f.grids.sprdStatus.backColor(2, StatusSts), kColourBlack);
    QCOMPARE(f.grids.sprdMon.text(2, MonComSts), QString("NG"));
    QCOMPARE(f.count(2, CounterColumn(counter)), QString("1"));
    QCOMPARE(f.engine->failuresInARow(), 1);
    // Nothing of the reply is taken.
    QVERIFY(!f.meters.reading(1, 610));
    QVERIFY(!f.meters.reading(1, 1));
    // The same request goes out again to the same meter.
    QCOMPARE(f.engine->currentCode(), int(ReqMonitor));
    QCOMPARE(f.engine->currentMeter(), 1);
    const QByteArray failed = f.sent.last();
    f.step();
    QCOMPARE(f.sent.last(), failed);
}

void TestPollingEngine::timeoutsThenGoodReplyStartCountAfresh() {
    EngineFixture f(kStd, {1, 2}, {1, 2});
    f.openAndPass();
    QVERIFY(f.runUntilCode(ReqMonitor, 20));
    while (f.engine->currentMeter() != 1)
        f.step();
    f.sim.setFault(2, sim::Fault::Silent);
    f.step();
    f.step();
    QCOMPARE(f.engine->failuresInARow(), 2);
    f.sim.setFault(2, sim::Fault::None);
    f.step(); // good reply: the polling position moves on
    QCOMPARE(f.engine->failuresInARow(), 0);
    while (f.engine->currentMeter() != 1)
        f.step();
    f.sim.setFault(2, sim::Fault::Silent);
    f.step();
    QCOMPARE(f.engine->failuresInARow(), 1);
    QCOMPARE(f.engine->currentMeter(), 1); // not given up
    QCOMPARE(f.count(2, CountTimeOver), QString("3"));
    QVERIFY(f.engine->metersOnline().value(1));
}

// A monitor block that goes unanswered three times is no give-up, whichever block of the chain it
// is: nothing is said, no window is told, the meter stays in the cycle and polling goes on with the
// next answering meter from its first block.
void TestPollingEngine::silentMonitorBlockIsNoGiveUp_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<bool>("secondBlock");
    QTest::addColumn<QString>("silentFrame");
    QTest::addColumn<QString>("nextFrame");
    QTest::newRow("rtu first block") << kRtu << false << "010302620007"
                                     << "020302620007";
    QTest::newRow("rtu second block") << kRtu << true << "010300010012"
                                      << "020302620007";
    QTest::newRow("ascii second block") << kAscii << true << "010300010012"
                                        << "020302620007";
}

void TestPollingEngine::silentMonitorBlockIsNoGiveUp() {
    QFETCH(QString, protocol);
    QFETCH(bool, secondBlock);
    QFETCH(QString, silentFrame);
    QFETCH(QString, nextFrame);
    EngineFixture f(protocol, {1, 2}, {1, 2});
    f.openAndPass();
    QVERIFY(f.runUntilCode(ReqMonitor, 20));
    QCOMPARE(f.engine->currentMeter(), 0);
    if (secondBlock)
        f.step();
    QCOMPARE(f.engine->currentCode(), int(secondBlock ? ReqMonitor2 : ReqMonitor));
    f.sim.setFault(1, sim::Fault::Silent);
    QSignalSpy messages(f.engine.get(), &PollingEngine::statusMessage);
    QSignalSpy givenUp(f.engine.get(), &PollingEngine::requestGivenUp);
    f.sent.clear();
    for (int i = 0; i < 4; ++i)
        f.step();
    QCOMPARE(DescribeAll(protocol, f.sent), QStringList(3, silentFrame) << nextFrame);
    QCOMPARE(messages.count(), 0);
    QCOMPARE(givenUp.count(), 0);
    QCOMPARE(f.engine->metersOnline(), (QVector<bool>{true, true}));
}

// ---- Posts ----------------------------------------------------------------------------------------

void TestPollingEngine::postsRunInOrderWithTheirOwnLists() {
    EngineFixture f(kStd, {1, 2}, {1, 2});
    f.openAndPass();
    QVERIFY(f.runUntilCode(ReqMonitor, 20));
    f.engine->post(BlockWrite(ReqWriteSv, {2, 100, 200, 300}, -1));
    f.engine->post(BlockWrite(ReqWriteHba, {1, 0}, -1)); // a second post does not replace the first
    f.engine->post(BlockWrite(ReqWriteAt, {0}, 1));      // for meter index 1, station 2
    f.sent.clear();
    f.step();
    f.step();
    QCOMPARE(DescribeAll(kStd, f.sent), (QStringList{"01DWR,04,0300,0002,0301,0064,0302,00C8,0303,012C",
                                                     "01DWR,02,0400,0001,0401,0000"}));
    // The HBA write is done; its parameter read gives way to the next post.
    QCOMPARE(f.engine->currentCode(), int(ReqReadParams));
    f.step();
    QCOMPARE(Describe(kStd, f.sent.last()), QString("02DWR,01,0306,0000"));
    QCOMPARE(f.engine->currentMeter(), 1);
    QCOMPARE(f.engine->currentCode(), int(ReqMonitor));
    f.step(); // monitoring goes on from the meter the code moved to
    QCOMPARE(Describe(kStd, f.sent.last()).left(6), QString("02DRR,"));
}

void TestPollingEngine::postWaitsForRunningWriteChain() {
    EngineFixture f(kRtu, {1}, {1});
    f.openAndPass();
    QVERIFY(f.runUntilCode(ReqMonitor, 20));
    f.engine->post(BlockWrite(ReqWritePid, PidValues(), -1));
    f.sent.clear();
    f.step(); // block 1 of 4
    f.engine->post(BlockWrite(ReqWriteSv, {7, 100, 200, 300}, -1));
    f.step();
    f.step();
    f.step(); // blocks 2..4 still go out first
    f.step();
    QCOMPARE(DescribeAll(kRtu, f.sent).mid(0, 5), PidFrames() + QStringList{"0110012C000408"
                                                                            "0007006400C8012C"});
}

void TestPollingEngine::meterBoundCodeIsDroppedNotRedirected() {
    EngineFixture f(kStd, {1, 2, 3}, {1, 2, 3});
    f.openAndPass();
    QVERIFY(f.runUntilCode(ReqMonitor, 20));
    f.sim.setFault(2, sim::Fault::Silent);
    const int waiter = f.state.openWaiter();
    QSignalSpy givenUp(f.engine.get(), &PollingEngine::requestGivenUp);
    f.engine->post(PlainRequest(ReqReadSvMulti, 1, waiter));
    f.sent.clear();
    for (int i = 0; i < 3; ++i)
        f.step();
    QCOMPARE(DescribeAll(kStd, f.sent), QStringList(3, "02DRR,07,0300,0301,0302,0303,0610,0611,0614"));
    // Given up after the third failure: monitoring goes on, the dialog is told.
    QCOMPARE(f.engine->currentCode(), int(ReqMonitor));
    QCOMPARE(givenUp, (QList<QVariantList>{{waiter, 1, false}}));
    for (int i = 0; i < 6; ++i)
        f.step();
    for (const QByteArray& frame : f.sent.mid(3))
        QVERIFY2(!Describe(kStd, frame).contains("0300,0301,0302,0303,0610"), frame.constData());
}

// Monitor reads of the selected meter have just failed twice when a window's request is taken: the
// request still gets three tries of its own, and is confirmed by an answer to the third.
void TestPollingEngine::postedRequestGetsItsOwnTries_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("answersThirdTry");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QList<QVariantList>>("givenUp"); // waiter 1 stands for the window's id
    const QString write = "01DWR,04,0300,0002,0301,0064,0302,00C8,0303,012C";
    const QString read = "01DRR,04,0300,0301,0302,0303";
    QTest::newRow("write, silent throughout")
        << int(ReqWriteSv) << false << write << QList<QVariantList>{{1, 0, true}};
    QTest::newRow("write, answered at the third try")
        << int(ReqWriteSv) << true << write << QList<QVariantList>{};
    QTest::newRow("set value read, silent throughout")
        << int(ReqReadSv) << false << read << QList<QVariantList>{{1, 0, false}};
    QTest::newRow("set value read, answered at the third try")
        << int(ReqReadSv) << true << read << QList<QVariantList>{};
}

void TestPollingEngine::postedRequestGetsItsOwnTries() {
    QFETCH(int, code);
    QFETCH(bool, answersThirdTry);
    QFETCH(QString, frame);
    QFETCH(QList<QVariantList>, givenUp);
    EngineFixture f(kStd, {1, 2}, {1, 2});
    f.openAndPass();
    QVERIFY(f.runUntilCode(ReqMonitor, 20));
    QCOMPARE(f.engine->currentMeter(), 0);
    f.sim.setFault(1, sim::Fault::Silent);
    f.step();
    f.step();
    QCOMPARE(f.engine->failuresInARow(), 2);

    const int waiter = f.state.openWaiter();
    QCOMPARE(waiter, 1);
    QSignalSpy givenUpSpy(f.engine.get(), &PollingEngine::requestGivenUp);
    QSignalSpy mainSv(f.engine.get(), &PollingEngine::mainSetPointReply);
    PostedRequest request =
        code == ReqWriteSv ? BlockWrite(ReqWriteSv, {2, 100, 200, 300}, -1) : PlainRequest(ReqReadSv, -1);
    request.waiter = waiter;
    f.engine->post(request);
    f.sent.clear();
    f.step();
    f.step();
    if (answersThirdTry)
        f.sim.setFault(1, sim::Fault::None);
    f.step();
    QCOMPARE(DescribeAll(kStd, f.sent), QStringList(3, frame));
    QCOMPARE(givenUpSpy, givenUp);
    QCOMPARE(mainSv.count(), code == ReqReadSv && answersThirdTry ? 1 : 0);
    QCOMPARE(f.engine->currentCode(), int(ReqMonitor));
}

// A Multi Control set value read given up after its third try: polling goes on with the answering
// meter after the silent one (a meter out of use at the connection check is passed over), wrapping
// round to the first.
void TestPollingEngine::givenUpMultiReadResumesAtTheNextAnsweringMeter_data() {
    QTest::addColumn<QVector<int>>("inUse");
    QTest::addColumn<QVector<int>>("answering");
    QTest::addColumn<int>("meter"); // index of the meter that falls silent
    QTest::addColumn<QString>("next");
    QTest::newRow("middle meter") << QVector<int>{1, 2, 3} << QVector<int>{1, 2, 3} << 1 << "03DRR,19,0610";
    QTest::newRow("last meter") << QVector<int>{1, 2, 3} << QVector<int>{1, 2, 3} << 2 << "01DRR,19,0610";
    QTest::newRow("meter after it not answering")
        << QVector<int>{1, 2, 3, 4} << QVector<int>{1, 2, 4} << 1 << "04DRR,19,0610";
}

void TestPollingEngine::givenUpMultiReadResumesAtTheNextAnsweringMeter() {
    QFETCH(QVector<int>, inUse);
    QFETCH(QVector<int>, answering);
    QFETCH(int, meter);
    QFETCH(QString, next);
    EngineFixture f(kStd, inUse, answering);
    f.openAndPass();
    QVERIFY(f.runUntilCode(ReqMonitor, 20));
    const int station = inUse[meter];
    f.sim.setFault(station, sim::Fault::Silent);
    const int waiter = f.state.openWaiter();
    QSignalSpy givenUp(f.engine.get(), &PollingEngine::requestGivenUp);
    f.engine->post(PlainRequest(ReqReadSvMulti, meter, waiter));
    f.sent.clear();
    for (int i = 0; i < 4; ++i)
        f.step();
    const QString read =
        QString("%1DRR,07,0300,0301,0302,0303,0610,0611,0614").arg(station, 2, 10, QChar('0'));
    const QStringList frames = DescribeAll(kStd, f.sent);
    QCOMPARE(frames.mid(0, 3), QStringList(3, read));
    QCOMPARE(frames.value(3).left(13), next);
    QCOMPARE(givenUp, (QList<QVariantList>{{waiter, meter, false}}));
}

// When the operator selects another meter while a write for the selected one is under way, the write
// (every block, every retry) still goes to the meter it was posted for; the selection takes effect after.
enum class SelectWhen { BeforeSend, AfterFirstBlock, AfterTimeout };

void TestPollingEngine::writeStaysWithTheMeterItWasPostedFor_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<int>("code");
    QTest::addColumn<QVector<qint64>>("values");
    QTest::addColumn<int>("when");
    QTest::addColumn<QStringList>("frames");
    QTest::newRow("rtu pid chain") << kRtu << int(ReqWritePid) << PidValues()
                                   << int(SelectWhen::AfterFirstBlock) << PidFrames();
    QTest::newRow("std set values posted")
        << kStd << int(ReqWriteSvParam) << QVector<qint64>{1, 2500, 0, -1} << int(SelectWhen::BeforeSend)
        << QStringList{"01DWR,04,0300,0001,0301,09C4,0302,0000,0303,FFFF"};
    QTest::newRow("std hba retried") << kStd << int(ReqWriteHba) << QVector<qint64>{1, 0}
                                     << int(SelectWhen::AfterTimeout)
                                     << QStringList(2, "01DWR,02,0400,0001,0401,0000");
}

void TestPollingEngine::writeStaysWithTheMeterItWasPostedFor() {
    QFETCH(QString, protocol);
    QFETCH(int, code);
    QFETCH(QVector<qint64>, values);
    QFETCH(int, when);
    QFETCH(QStringList, frames);
    EngineFixture f(protocol, {1, 2, 3}, {1, 2, 3});
    f.sim.setReg(1, 610, 4);
    f.sim.setReg(3, 610, 7);
    f.openAndPass();
    QVERIFY(f.runUntilCode(ReqMonitor, 20));
    QCOMPARE(f.state.gStation, 1);
    f.engine->post(BlockWrite(code, values, -1));
    f.sent.clear();
    switch (SelectWhen(when)) {
    case SelectWhen::BeforeSend:
        f.engine->sprdStatus_Click(1, 3);
        break;
    case SelectWhen::AfterFirstBlock:
        f.step();
        f.engine->sprdStatus_Click(1, 3);
        break;
    case SelectWhen::AfterTimeout:
        f.sim.setFault(1, sim::Fault::Silent);
        f.step();
        QCOMPARE(f.count(1, CountTimeOver), QString("1"));
        f.engine->sprdStatus_Click(1, 3);
        f.sim.setFault(1, sim::Fault::None);
        break;
    }
    while (f.sent.size() < frames.size())
        f.step();
    QCOMPARE(DescribeAll(protocol, f.sent), frames);

    // Then the selection: the parameters of station 3, and only its values in the store.
    QVERIFY(f.runUntilCode(ReqMonitor, 20));
    for (const QByteArray& frame : f.sent.mid(frames.size()))
        QVERIFY2(Describe(protocol, frame).startsWith("03"), frame.constData());
    QCOMPARE(f.state.storeStation, 3);
    QVERIFY(f.state.storeComplete);
    QCOMPARE(f.grids.sprdMap.text(RegisterRow(610), RegisterCol(610)), QString("7"));
}

// A parameter reply that arrives after another meter has been selected belongs to the meter it came
// from: its own sprdMon row, and not the new meter's store.
void TestPollingEngine::parameterReplyGoesToTheMeterAddressed() {
    EngineFixture f(kRtu, {1, 3}, {1, 3});
    f.sim.setReg(1, 1, 111); // NPV
    f.sim.setReg(3, 1, 333);
    f.openAndPass();
    QVERIFY(f.runUntilCode(ReqMonitor, 20));
    f.run(4);
    QCOMPARE(f.grids.sprdMon.text(2, MonNpv), QString("333"));
    f.engine->post(PlainRequest(ReqReadParams, f.state.gSelMeter));
    f.engine->tmrSend_Timer(); // 21 to station 1 is on the line
    QCOMPARE(Describe(kRtu, f.sent.last()), QString("010300010012"));
    f.sim.setReg(1, 1, 112);
    f.engine->sprdStatus_Click(1, 2);
    f.sent.clear();
    f.deliver();
    QCOMPARE(f.count(1, CountOk).isEmpty(), false);
    QCOMPARE(f.grids.sprdMon.text(1, MonNpv), QString("111"));
    QCOMPARE(f.grids.sprdMon.text(2, MonNpv), QString("333"));
    QCOMPARE(f.state.storeStation, 3);
    QCOMPARE(f.grids.sprdMap.text(RegisterRow(1), RegisterCol(1)), QString());
    // The read of the meter selected now follows and fills the store.
    QVERIFY(f.runUntilCode(ReqMonitor, 20));
    QCOMPARE(Describe(kRtu, f.sent.first()), QString("030300010012"));
    QCOMPARE(f.grids.sprdMap.text(RegisterRow(1), RegisterCol(1)), QString("333"));
    QVERIFY(f.state.storeComplete);
}

void TestPollingEngine::marksGoToTheAddressedMeter() {
    EngineFixture f(kStd, {1, 2, 3}, {1, 2, 3});
    f.openAndPass();
    QVERIFY(f.runUntilCode(ReqMonitor, 20));
    f.engine->sprdStatus_Click(1, 3); // select station 3
    QVERIFY(f.runUntilCode(ReqMonitor, 20));
    while (f.engine->currentMeter() != 0)
        f.step();
    f.sim.setFault(3, sim::Fault::Silent);
    f.engine->post(BlockWrite(ReqWriteHba, {1, 0}, -1));
    const QString row1Before = f.count(1, CountTimeOver);
    f.step();
    QCOMPARE(Describe(kStd, f.sent.last()), QString("03DWR,02,0400,0001,0401,0000"));
    QCOMPARE(f.count(3, CountTimeOver), QString("1"));
    QCOMPARE(f.sts(3), QString("NG"));
    QCOMPARE(f.count(1, CountTimeOver), row1Before);
    QCOMPARE(f.sts(1), QString("OK"));
}

// ---- Reception --------------------------------------------------------------------------------

void TestPollingEngine::rtuReplyCollectedAcrossReceiveEvents() {
    EngineFixture f(kRtu, {1}, {1});
    f.openAndPass();
    f.engine->tmrSend_Timer();
    const QByteArray reply = f.port.takePending();
    f.port.inject(reply.left(5));
    f.engine->ReceiveWaitOver();
    QVERIFY(f.engine->awaitingReply());
    QCOMPARE(f.count(1, CountCrcError), QString());
    f.port.inject(reply.mid(5));
    f.engine->ReceiveWaitOver();
    QVERIFY(!f.engine->awaitingReply());
    QCOMPARE(f.count(1, CountOk), QString("2"));
    QCOMPARE(f.engine->currentCode(), int(ReqReadParamsPart2));
}

void TestPollingEngine::timeoutDuringReceiveWaitIsTakenAfterIt() {
    EngineFixture f(kSum, {1}, {1});
    f.openAndPass();
    // A complete reply during the wait: the time-out that fell due is not counted.
    f.engine->tmrSend_Timer();
    f.port.inject(f.port.takePending());
    QVERIFY(f.engine->tmrRecvWait.isActive());
    f.engine->tmrRecvErr_Timer();
    QCOMPARE(f.count(1, CountTimeOver), QString());
    f.engine->ReceiveWaitOver();
    QCOMPARE(f.count(1, CountTimeOver), QString());
    QCOMPARE(f.engine->currentCode(), int(ReqReadParamsSvPid));
    // Half a reply during the wait: the time-out is taken after the wait.
    f.engine->tmrSend_Timer();
    f.port.inject(f.port.takePending().left(10));
    f.engine->tmrRecvErr_Timer();
    f.engine->ReceiveWaitOver();
    QCOMPARE(f.count(1, CountTimeOver), QString("1"));
    QVERIFY(f.engine->tmrSend.isActive());
}

void TestPollingEngine::foreignFramesAreNotJudged_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<int>("code"); // the request on the line: a parameter read, or the write posted
    QTest::addColumn<QByteArray>("foreign");
    const int read = ReqReadParams;
    QTest::newRow("pc-link other station") << kStd << read
                                           << QByteArray("\x02"
                                                         "02DRR,OK,0001\r\n");
    QTest::newRow("pc-link other command") << kStd << read
                                           << QByteArray("\x02"
                                                         "01DWR,OK\r\n");
    QTest::newRow("pc-link NG of other station") << kStd << read
                                                 << QByteArray("\x02"
                                                               "02DRR,NG,01\r\n");
    QTest::newRow("pc-link dwr longer than expected") << kStd << int(ReqWriteSv)
                                                      << QByteArray("\x02"
                                                                    "01DWR,OK3C\r\n");
    QTest::newRow("rtu other station") << kRtu << read << QByteArray::fromHex("020302000179840000");
    QTest::newRow("rtu wrong byte count") << kRtu << read << QByteArray::fromHex("01030400010002");
    QTest::newRow("ascii other function") << kAscii << read << QByteArray(":0110012C0001C1\r\n");
    QTest::newRow("junk without start") << kSum << read << QByteArray("garbage NG here\r\n");
}

void TestPollingEngine::foreignFramesAreNotJudged() {
    QFETCH(QString, protocol);
    QFETCH(int, code);
    QFETCH(QByteArray, foreign);
    EngineFixture f(protocol, {1}, {1});
    f.openAndPass();
    if (code != ReqReadParams) {
        QVERIFY(f.runUntilCode(ReqMonitor, 20));
        f.engine->post(BlockWrite(code, {1, 2, 3, 4}, -1));
    }
    const QString okBefore = f.count(1, CountOk);
    f.engine->tmrSend_Timer();
    const QByteArray reply = f.port.takePending();
    f.port.inject(foreign);
    f.engine->ReceiveWaitOver();
    QVERIFY(f.engine->awaitingReply());
    QCOMPARE(f.count(1, CountOk), okBefore);
    QCOMPARE(f.count(1, CountNg), QString());
    QCOMPARE(f.count(1, CountCrcError), QString());
    // Logged all the same.
    QCOMPARE(f.grids.sprdCommD.text(f.grids.sprdCommD.maxRows(), 0), QString("RECV"));
    // The real reply after it is still taken.
    f.port.inject(reply);
    f.engine->ReceiveWaitOver();
    QVERIFY(!f.engine->awaitingReply());
    QCOMPARE(f.count(1, CountOk), QString::number(okBefore.toInt() + 1));
}

// ---- Port Open and Close ------------------------------------------------------------------------

void TestPollingEngine::portCloseBeforeAndAfterFirstAnswer() {
    {
        EngineFixture f(kStd, {1}, {});
        QSignalSpy port(f.engine.get(), &PollingEngine::portStateChanged);
        f.engine->PortOpen();
        f.step();
        f.engine->PortClose(); // nobody has answered yet: closed at once
        QVERIFY(!f.port.isOpen());
        QCOMPARE(port.last().first().toBool(), false);
        QVERIFY(!f.engine->tmrSend.isActive());
        QVERIFY(!f.engine->tmrRecvErr.isActive());
    }
    EngineFixture f(kStd, {1}, {1});
    f.openAndPass();
    f.engine->tmrSend_Timer(); // a request is out
    QVERIFY(f.engine->tmrRecvErr.isActive());
    QSignalSpy online(f.engine.get(), &PollingEngine::onlineStateChanged);
    f.engine->PortClose();
    QVERIFY(f.port.isOpen()); // graceful: completes at the next turn
    QVERIFY(!f.engine->tmrRecvErr.isActive());
    f.deliver(); // the reply arrives: logged, not judged, and the close completes
    QVERIFY(!f.port.isOpen());
    QCOMPARE(f.count(1, CountOk), QString("1"));
    QCOMPARE(f.count(1, CountTimeOver), QString());
    QCOMPARE(online.count(), 1);

    // Port Open starts the failure count afresh and discards what was posted while closed.
    f.engine->post(BlockWrite(ReqWriteSv, {1, 2, 3, 4}, -1));
    QVERIFY(f.engine->PortOpen());
    QCOMPARE(f.engine->failuresInARow(), 0);
    QVERIFY(f.engine->requests().isEmpty());
    QCOMPARE(f.engine->currentCode(), int(ReqCheckMeter));
    QCOMPARE(f.count(1, CountOk), QString());
    QCOMPARE(f.grids.sprdCommD.maxRows(), 0);
}

void TestPollingEngine::closeTellsOfEveryWriteItCutShort_data() {
    QTest::addColumn<bool>("lost"); // the device went away instead of Port Close
    QTest::addColumn<QString>("status");
    QTest::newRow("Port Close") << false
                                << "The write to meter 3 was not confirmed. The write to meter 1 was not "
                                   "sent: the port was closed.";
    QTest::newRow("port lost") << true
                               << "The write to meter 3 was not confirmed. The write to meter 1 was not "
                                  "sent: the port was closed. The port failed and was closed: Input/output "
                                  "error";
}

// Auto-tuning is written to station 3, which has stopped answering, and then to station 1, each for a
// window of its own. The port closes during the first write's tries: the status bar names both, each
// window is told of its own, and neither goes out afterwards, not even after Port Open.
void TestPollingEngine::closeTellsOfEveryWriteItCutShort() {
    QFETCH(bool, lost);
    QFETCH(QString, status);
    EngineFixture f(kStd, {1, 3}, {1, 3});
    f.openAndPass();
    QVERIFY(f.runUntilCode(ReqMonitor, 20));
    f.sim.setFault(3, sim::Fault::Silent);
    PostedRequest toSilent = BlockWrite(ReqWriteAt, {1}, 1);
    PostedRequest waiting = BlockWrite(ReqWriteAt, {1}, 0);
    toSilent.waiter = f.state.openWaiter();
    waiting.waiter = f.state.openWaiter();
    QVERIFY(f.engine->post(toSilent));
    QVERIFY(f.engine->post(waiting));
    QSignalSpy messages(f.engine.get(), &PollingEngine::statusMessage);
    QSignalSpy cut(f.engine.get(), &PollingEngine::writeCutShort);
    f.sent.clear();
    f.step();
    f.step();
    QCOMPARE(DescribeAll(kStd, f.sent), QStringList(2, "03DWR,01,0306,0001"));

    if (lost) {
        f.port.vanish("Input/output error");
    } else {
        f.engine->PortClose();
        f.engine->tmrSend_Timer();
    }
    QVERIFY(!f.port.isOpen());
    QCOMPARE(messages.last().first().toString(), status);
    QCOMPARE(cut, (QList<QVariantList>{{toSilent.waiter, 1, true}, {waiting.waiter, 0, false}}));

    f.sim.setFault(3, sim::Fault::None);
    QVERIFY(f.engine->PortOpen());
    f.run(30);
    QCOMPARE(DescribeAll(kStd, f.sent).filter("DWR"), QStringList(2, "03DWR,01,0306,0001"));
    QCOMPARE(f.sim.reg(1, 306), qint16(0));
}

// A write to meter 1 given up is told until a write of every register it carried is confirmed by
// meter 1: the operator's second try, or a write of more registers. A write of only some of them, of
// other registers or to another meter leaves it told.
void TestPollingEngine::confirmedWriteOfTheSameRegistersEndsTheNotice_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<int>("failedCode");
    QTest::addColumn<QVector<qint64>>("failedValues");
    QTest::addColumn<int>("confirmedCode");
    QTest::addColumn<QVector<qint64>>("confirmedValues");
    QTest::addColumn<int>("confirmedMeter"); // meter index: 0 is meter 1
    QTest::addColumn<int>("firstRegister");  // the confirmed write's, which takes its first value
    QTest::addColumn<QString>("status");     // what the status bar says after the confirmed write
    const QString told = "The write to meter 1 was not confirmed.";
    const QVector<qint64> sv = {2, 100, 200, 300};
    QTest::newRow("same values again")
        << kStd << int(ReqWriteSv) << sv << int(ReqWriteSv) << sv << 0 << 300 << "";
    QTest::newRow("same registers, other values")
        << kSum << int(ReqWriteSv) << sv << int(ReqWriteSv) << QVector<qint64>{1, 5, 6, 7} << 0 << 300 << "";
    QTest::newRow("same registers in four blocks")
        << kRtu << int(ReqWritePid) << PidValues() << int(ReqWritePid) << PidValues() << 0 << 104 << "";
    QTest::newRow("more registers") << kAscii << int(ReqWriteAt) << QVector<qint64>{4}
                                    << int(ReqWriteAutoTuning) << QVector<qint64>{1, 4} << 0 << 305 << "";
    QTest::newRow("some of its registers") << kStd << int(ReqWriteAutoTuning) << QVector<qint64>{1, 4}
                                           << int(ReqWriteAt) << QVector<qint64>{4} << 0 << 306 << told;
    QTest::newRow("other registers") << kRtu << int(ReqWriteSv) << sv << int(ReqWriteHba)
                                     << QVector<qint64>{1, 2} << 0 << 400 << told;
    QTest::newRow("same registers to another meter")
        << kStd << int(ReqWriteSv) << sv << int(ReqWriteSv) << sv << 1 << 300 << told;
}

void TestPollingEngine::confirmedWriteOfTheSameRegistersEndsTheNotice() {
    QFETCH(QString, protocol);
    QFETCH(int, failedCode);
    QFETCH(QVector<qint64>, failedValues);
    QFETCH(int, confirmedCode);
    QFETCH(QVector<qint64>, confirmedValues);
    QFETCH(int, confirmedMeter);
    QFETCH(int, firstRegister);
    QFETCH(QString, status);
    EngineFixture f(protocol, {1, 2}, {1, 2});
    f.paceLine();
    f.openAndPass();
    QVERIFY(f.runUntilCode(ReqMonitor, 20));
    QSignalSpy givenUp(f.engine.get(), &PollingEngine::requestGivenUp);
    QSignalSpy messages(f.engine.get(), &PollingEngine::statusMessage);
    f.sim.setFault(1, sim::Fault::Silent);
    f.engine->post(BlockWrite(failedCode, failedValues, 0));
    for (int i = 0; i < 10 && givenUp.isEmpty(); ++i)
        f.step();
    QCOMPARE(givenUp.count(), 1);
    QCOMPARE(messages.last().first().toString(), QString("The write to meter 1 was not confirmed."));

    f.sim.setFault(1, sim::Fault::None);
    f.engine->post(BlockWrite(confirmedCode, confirmedValues, confirmedMeter));
    for (int i = 0; i < 12; ++i)
        f.step();
    QCOMPARE(givenUp.count(), 1);
    QCOMPARE(qint64(f.sim.reg(confirmedMeter + 1, firstRegister)), confirmedValues.first());
    QCOMPARE(messages.last().first().toString(), status);
}

void TestPollingEngine::portOpenRefused_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QVector<int>>("meters");
    QTest::newRow("no meter") << kStd << QVector<int>{};
    QTest::newRow("unknown protocol") << "PC-LINK" << QVector<int>{1};
}

void TestPollingEngine::portOpenRefused() {
    QFETCH(QString, protocol);
    QFETCH(QVector<int>, meters);
    EngineFixture f(kStd, meters, {});
    f.state.commSettings.protocol = protocol;
    QSignalSpy failed(f.engine.get(), &PollingEngine::portOpenFailed);
    QVERIFY(!f.engine->PortOpen());
    QCOMPARE(failed.count(), 1);
    QVERIFY(!f.port.isOpen());
    QVERIFY(!f.engine->tmrSend.isActive());
}

void TestPollingEngine::portOpenFailureIsReported() {
    EngineFixture f(kStd, {1}, {1});
    f.port.failNextOpen(kSerialInvalidPort);
    QSignalSpy failed(f.engine.get(), &PollingEngine::portOpenFailed);
    QVERIFY(!f.engine->PortOpen());
    QCOMPARE(failed.first().first().toString(), QString("Invalid Port Number"));
    QVERIFY(!f.engine->tmrSend.isActive());
    QVERIFY(!f.engine->commStopped()); // lowered by Port Open before the attempt, and left so
}

void TestPollingEngine::failedWriteTakesTheWindowOffline() {
    EngineFixture f(kStd, {1}, {1});
    f.openAndPass();
    QVERIFY(f.runUntilCode(ReqMonitor, 20));
    QSignalSpy online(f.engine.get(), &PollingEngine::onlineStateChanged);
    QSignalSpy port(f.engine.get(), &PollingEngine::portStateChanged);
    QSignalSpy messages(f.engine.get(), &PollingEngine::statusMessage);
    f.port.failWrites("Input/output error");
    f.engine->tmrSend_Timer();
    QVERIFY(!f.port.isOpen());
    QCOMPARE(port.last().first().toBool(), false);
    QCOMPARE(online.last().first().toBool(), false);
    QCOMPARE(messages.last().first().toString(),
             QString("The port failed and was closed: Input/output error"));
    // Nothing is left running that would try the line again.
    QVERIFY(!f.engine->tmrSend.isActive());
    QVERIFY(!f.engine->tmrRecvErr.isActive());
    QVERIFY(!f.engine->awaitingReply());

    f.port.failWrites(QString());
    QVERIFY(f.engine->PortOpen());
    QVERIFY(f.runUntilCode(ReqMonitor, 20));
    QCOMPARE(online.last().first().toBool(), true);
}

// ---- Parameter store ------------------------------------------------------------------------------

void TestPollingEngine::parameterStoreTracksStationAndCompleteness() {
    EngineFixture f(kRtu, {1, 2}, {1, 2});
    f.sim.setReg(1, 610, 4);
    f.sim.setReg(2, 610, 7);
    // Every completed read is told, whether or not a window waits for it.
    QSignalSpy completed(f.engine.get(), &PollingEngine::parameterStoreComplete);
    QSignalSpy mapRefresh(f.engine.get(), &PollingEngine::parameterMapRefresh);
    f.openAndPass();
    QVERIFY(!f.state.storeComplete);
    QVERIFY(f.runUntilCode(ReqMonitor, 20));
    QVERIFY(f.state.storeComplete);
    QCOMPARE(completed, (QList<QVariantList>{{1}}));
    QCOMPARE(mapRefresh.count(), 0);
    QCOMPARE(f.state.storeStation, 1);
    QCOMPARE(f.grids.sprdMap.text(RegisterRow(610), RegisterCol(610)), QString("4"));
    QCOMPARE(f.grids.sprdMap.text(RegisterRow(105), RegisterCol(105)).isEmpty(), false);

    f.engine->sprdStatus_Click(1, 2); // another meter: the old values go at once
    QVERIFY(!f.state.storeComplete);
    QCOMPARE(f.state.storeStation, 2);
    QCOMPARE(f.grids.sprdMap.text(RegisterRow(610), RegisterCol(610)), QString());
    QVERIFY(f.runUntilCode(ReqMonitor, 20));
    QVERIFY(f.state.storeComplete);
    QCOMPARE(f.grids.sprdMap.text(RegisterRow(610), RegisterCol(610)), QString("7"));
    QCOMPARE(completed, (QList<QVariantList>{{1}, {2}}));

    f.engine->post(BlockWrite(ReqWriteSvMulti, {1, 2, 3, 4}, 0)); // another meter: this store stays current
    QVERIFY(f.state.storeComplete);
    f.engine->post(BlockWrite(ReqWriteHba, {1, 2}, -1));
    QVERIFY(!f.state.storeComplete); // from the post on, until the read after the write is complete
    f.step();
    f.step();
    QVERIFY(!f.state.storeComplete);
    QCOMPARE(f.grids.sprdMap.text(RegisterRow(610), RegisterCol(610)), QString("7"));
}

// A window opened when n reads had started trusts only the completion of a later one.
void TestPollingEngine::parameterReadsAreNumberedAsTheyStart() {
    EngineFixture f(kSum, {1}, {1});
    f.openAndPass();
    QCOMPARE(f.state.storeReadsStarted, 0);
    f.step(); // 21 goes out
    QCOMPARE(f.state.storeReadsStarted, 1);
    QCOMPARE(f.state.storeReadCompleted, 0);
    QVERIFY(f.runUntilCode(ReqMonitor, 20));
    QCOMPARE(f.state.storeReadCompleted, 1);

    // A chain cut short by a new read: the store is complete from the read that restarted.
    f.engine->post(PlainRequest(ReqReadParams, -1));
    f.step();
    f.step(); // 22 out
    f.engine->post(PlainRequest(ReqReadParams, -1));
    QVERIFY(f.runUntilCode(ReqMonitor, 20));
    QCOMPARE(f.state.storeReadsStarted, 3);
    QCOMPARE(f.state.storeReadCompleted, 3);
}

void TestPollingEngine::writeOfInputSettingsForgetsTheDecimals_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<int>("code");
    QTest::addColumn<QVector<int>>("registers");
    QTest::addColumn<bool>("forgotten");
    QTest::newRow("list with DP-P") << kSum << int(ReqWriteList) << QVector<int>{612, 613, 614} << true;
    QTest::newRow("list with INP") << kStd << int(ReqWriteList) << QVector<int>{610} << true;
    QTest::newRow("list with UNIT") << kSum << int(ReqWriteList) << QVector<int>{611, 612} << true;
    QTest::newRow("list without them") << kSum << int(ReqWriteList) << QVector<int>{612, 613, 615} << false;
    QTest::newRow("MODBUS block 612..618")
        << kRtu << int(ReqWriteList) << QVector<int>{612, 613, 614, 615, 616, 617, 618} << true;
    QTest::newRow("MODBUS input write 611..613") << kRtu << int(ReqWriteInput) << QVector<int>{} << true;
    QTest::newRow("MODBUS block 615..616") << kRtu << int(ReqWriteList) << QVector<int>{615, 616} << false;
    QTest::newRow("set values") << kSum << int(ReqWriteSv) << QVector<int>{} << false;
}

// Until the meter's next monitor read its row holds the decimals from before the write.
void TestPollingEngine::writeOfInputSettingsForgetsTheDecimals() {
    QFETCH(QString, protocol);
    QFETCH(int, code);
    QFETCH(QVector<int>, registers);
    QFETCH(bool, forgotten);
    EngineFixture f(protocol, {1, 2}, {1, 2});
    f.openAndPass();
    QVERIFY(f.runUntilCode(ReqMonitor, 20));
    for (int i = 0; i < 6; ++i)
        f.step();
    QVERIFY(f.meters.valuesRead(0));
    QVERIFY(f.meters.inputRead(1));

    ValueList values(registers.isEmpty() ? 6 : registers.size(), 1);
    if (code == ReqWriteSv)
        values = {1, 0, 0, 0};
    f.engine->post(registers.isEmpty()
                       ? BlockWrite(code, values, 0)
                       : RegisterListWrite(RegisterList(registers.begin(), registers.end()), values, 0));
    f.engine->tmrSend_Timer();
    QVERIFY(f.engine->awaitingReply());
    QCOMPARE(f.meters.inputRead(0), !forgotten);
    QCOMPARE(f.meters.valuesRead(0), !forgotten);
    QVERIFY(f.meters.inputRead(1));

    // The meter's next monitor read gives its decimals again.
    f.deliver();
    QVERIFY(f.runUntilCode(ReqMonitor, 30));
    for (int i = 0; i < 6 && !f.meters.inputRead(0); ++i)
        f.step();
    QVERIFY(f.meters.inputRead(0));
}

// SVNO (column 14) is read under PC-LINK only: after a PC-LINK connection, Port Open under MODBUS
// leaves no set-point number of the other connection standing; under PC-LINK nothing is cleared.
void TestPollingEngine::portOpenClearsWhatTheMonitorReadLeaves() {
    EngineFixture f(kSum, {1}, {1});
    f.sim.setReg(1, 300, 2);
    f.openAndPass();
    QVERIFY(f.runUntilCode(ReqMonitor, 20));
    f.step();
    QCOMPARE(f.grids.sprdMon.text(1, MonSvNo), QString("2"));
    QCOMPARE(f.grids.sprdMon.text(1, MonNpv).isEmpty(), false);
    f.engine->PortClose();
    f.engine->tmrSend_Timer();
    QVERIFY(!f.port.isOpen());

    QVERIFY(f.engine->PortOpen()); // the same protocol: the row stays until it is read again
    QCOMPARE(f.grids.sprdMon.text(1, MonSvNo), QString("2"));
    f.engine->PortClose();
    f.engine->tmrSend_Timer();

    f.state.commSettings.protocol = kRtu;
    QVERIFY(f.engine->PortOpen());
    QCOMPARE(f.grids.sprdMon.text(1, MonSvNo), QString());
    QCOMPARE(f.grids.sprdMon.text(1, MonInp).isEmpty(), false);
    QCOMPARE(f.grids.sprdMon.text(1, MonNpv).isEmpty(), false);
    QCOMPARE(f.grids.sprdMon.text(1, MonCh2Out).isEmpty(), false);
}

void TestPollingEngine::refusedValueIsNotSent() {
    EngineFixture f(kRtu, {1}, {1});
    f.openAndPass();
    QVERIFY(f.runUntilCode(ReqMonitor, 20));
    QSignalSpy refused(f.engine.get(), &PollingEngine::requestRefused);
    f.engine->post(BlockWrite(ReqWriteSv, {1, 70000, 0, 0}, -1));
    const int before = int(f.sent.size());
    f.engine->tmrSend_Timer();
    QCOMPARE(f.sent.size(), before);
    QCOMPARE(refused.count(), 1);
    QVERIFY(!f.engine->awaitingReply());
    QCOMPARE(f.engine->currentCode(), int(ReqMonitor));
    QVERIFY(f.engine->tmrSend.isActive());
}

void TestPollingEngine::replyTimeoutFollowsBaudRate() {
    EngineFixture f(kStd, {1}, {1});
    f.state.commSettings.baud = "1200";
    f.openAndPass();
    f.engine->tmrSend_Timer(); // "DRR" of 28: 151 bytes + NUL room out, 151 back, 10 bits each
    QCOMPARE(f.engine->tmrRecvErr.interval(), 3525);
    EngineFixture g(kStd, {1}, {1});
    g.engine->PortOpen();
    g.engine->tmrSend_Timer(); // "WHO" at 9600: 9 bytes out, 64 at most back
    QCOMPARE(g.engine->tmrRecvErr.interval(), 1077);
}

// How long a meter's values count as live: every meter in use once round the monitor cycle, each
// monitor request of it with three time-outs, send ticks and receive waits.
void TestPollingEngine::liveWindowIsOnePollingRound_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QVector<int>>("meters");
    QTest::addColumn<QVector<int>>("timeouts"); // of the monitor requests, as the engine arms them
    QTest::addColumn<int>("windowMs");
    // 2 x 3 x (1222 + 50 + 100)
    QTest::newRow("std, two meters") << kStd << QVector<int>{1, 2} << QVector<int>{1222} << 8232;
    // 3 x 3 x (1030 + 150 + 1053 + 150)
    QTest::newRow("rtu, three meters") << kRtu << QVector<int>{1, 2, 3} << QVector<int>{1030, 1053} << 21447;
}

void TestPollingEngine::liveWindowIsOnePollingRound() {
    QFETCH(QString, protocol);
    QFETCH(QVector<int>, meters);
    QFETCH(QVector<int>, timeouts);
    QFETCH(int, windowMs);
    EngineFixture f(protocol, meters, meters);
    f.openAndPass();
    QVERIFY(f.runUntilCode(ReqMonitor, 20));
    QVector<int> armed;
    for (int i = 0; i < timeouts.size(); ++i) {
        f.engine->tmrSend_Timer();
        armed << f.engine->tmrRecvErr.interval();
        f.deliver();
    }
    QCOMPARE(armed, timeouts);
    QCOMPARE(f.meters.liveWindowMs(), qint64(windowMs));
}

void TestPollingEngine::stationThatCannotBeAskedIsPassedOver() {
    // Station 120 does not fit a PC-LINK frame: the pass goes on with the others.
    EngineFixture f(kStd, {1, 120, 3}, {1, 3});
    QSignalSpy messages(f.engine.get(), &PollingEngine::statusMessage);
    f.engine->PortOpen();
    QVERIFY(f.runUntilCode(ReqReadParams, 20));
    QCOMPARE(f.engine->metersOnline(), (QVector<bool>{true, false, true}));
    QVERIFY(messages.contains(QVariantList{"Meter [120] ==> Communication Error."}));
    QCOMPARE(DescribeAll(kStd, f.sent), (QStringList{"01WHO", "03WHO"}));
}

void TestPollingEngine::setPointReplyReachesWaitingDialog_data() {
    QTest::addColumn<QString>("protocol");
    QTest::newRow("std") << kStd;
    QTest::newRow("rtu") << kRtu;
}

void TestPollingEngine::setPointReplyReachesWaitingDialog() {
    QFETCH(QString, protocol);
    EngineFixture f(protocol, {1, 2}, {1, 2});
    for (int station : {1, 2}) {
        f.sim.setReg(station, 610, 4); // one decimal
        f.sim.setReg(station, 611, 0);
        f.sim.setReg(station, 300, qint16(station));
        f.sim.setReg(station, 301, 1234);
        f.sim.setReg(station, 302, -5);
        f.sim.setReg(station, 303, 0);
    }
    f.openAndPass();
    QVERIFY(f.runUntilCode(ReqMonitor, 20));
    QSignalSpy mainSv(f.engine.get(), &PollingEngine::mainSetPointReply);
    QSignalSpy multiSv(f.engine.get(), &PollingEngine::multiSetPointReply);
    // For station 2 while station 1 is selected: the registers as read, the meter they came from and
    // the window that waits for them.
    const int waiter = f.state.openWaiter();
    f.engine->post(PlainRequest(ReqReadSv, 1, waiter));
    f.step();
    QCOMPARE(mainSv.count(), 1);
    QCOMPARE(mainSv.first().at(0).value<QVector<int>>(), (QVector<int>{2, 1234, -5, 0}));
    QCOMPARE(mainSv.first().at(1).toInt(), 1);
    QCOMPARE(mainSv.first().at(2).toInt(), waiter);

    f.engine->post(PlainRequest(ReqReadSvMulti, 1, waiter));
    f.run(protocol == kRtu ? 2 : 1);
    QCOMPARE(multiSv.count(), 1);
    const auto multi = multiSv.first().first().value<SetPointReply>();
    QVERIFY(multi.complete);
    QCOMPARE(multi.values, (QVector<int>{2, 1234, -5, 0}));
    QCOMPARE(multi.input.inp, 4);
    QCOMPARE(multiSv.first().at(1).toInt(), 1);
    QCOMPARE(multiSv.first().at(2).toInt(), waiter);
    QCOMPARE(f.engine->currentCode(), int(ReqMonitor));
}

// The set values are read for the dialog alone: once it has gone, however far its read had come,
// the line goes back to monitoring and nothing is delivered.
enum class DialogGone { NeverWaited, BeforeSent, WhileRepeated, WithReplyOnItsWay };

void TestPollingEngine::setPointReadEndsWithItsDialog_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<int>("gone");
    QTest::newRow("std never waited") << kStd << int(DialogGone::NeverWaited);
    QTest::newRow("std before sent") << kStd << int(DialogGone::BeforeSent);
    QTest::newRow("std while repeated") << kStd << int(DialogGone::WhileRepeated);
    QTest::newRow("rtu while repeated") << kRtu << int(DialogGone::WhileRepeated);
    QTest::newRow("std reply on its way") << kStd << int(DialogGone::WithReplyOnItsWay);
}

void TestPollingEngine::setPointReadEndsWithItsDialog() {
    QFETCH(QString, protocol);
    QFETCH(int, gone);
    EngineFixture f(protocol, {1, 2}, {1, 2});
    f.openAndPass();
    QVERIFY(f.runUntilCode(ReqMonitor, 20));
    QSignalSpy mainSv(f.engine.get(), &PollingEngine::mainSetPointReply);
    const QString svRead = protocol == kStd ? "01DRR,04,0300,0301,0302,0303" : "0103012C0004";
    const QString monitorRead = protocol == kStd ? "01DRR,19,0610" : "010302620007";
    const int waiter = gone == int(DialogGone::NeverWaited) ? 0 : f.state.openWaiter();
    f.engine->post(PlainRequest(ReqReadSv, -1, waiter));
    f.sent.clear();
    switch (DialogGone(gone)) {
    case DialogGone::NeverWaited:
        break;
    case DialogGone::BeforeSent:
        f.state.closeWaiter(waiter);
        break;
    case DialogGone::WhileRepeated:
        f.sim.setFault(1, sim::Fault::Silent);
        for (int i = 0; i < 2; ++i)
            f.step();
        QCOMPARE(DescribeAll(protocol, f.sent), QStringList(2, svRead));
        f.sim.setFault(1, sim::Fault::None);
        f.state.closeWaiter(waiter);
        break;
    case DialogGone::WithReplyOnItsWay:
        f.engine->tmrSend_Timer();
        QCOMPARE(DescribeAll(protocol, f.sent), QStringList{svRead});
        f.state.closeWaiter(waiter);
        f.deliver();
        break;
    }
    const qsizetype before = f.sent.size();
    f.step();
    f.step();
    const QStringList after = DescribeAll(protocol, f.sent.mid(before));
    QCOMPARE(after.size(), 2);
    QVERIFY2(after.first().startsWith(monitorRead), qPrintable(after.join(' ')));
    QVERIFY2(!after.contains(svRead), qPrintable(after.join(' ')));
    QCOMPARE(mainSv.count(), 0);
    QCOMPARE(f.engine->failuresInARow(), 0);
}

// Reads posted again while the same read still waits are not queued twice; a write between them
// keeps the later read, which reads what the write changed.
void TestPollingEngine::waitingReadIsNotQueuedAgain_data() {
    QTest::addColumn<QStringList>("posts"); // "code meter"
    QTest::addColumn<QVector<int>>("taken");
    QTest::newRow("five refreshes") << QStringList{"21 0", "21 0", "21 0", "21 0", "21 0"}
                                    << QVector<int>{ReqReadParams};
    QTest::newRow("set values then parameters, twice")
        << QStringList{"50 0", "21 0", "50 0", "21 0"} << QVector<int>{ReqReadSv, ReqReadParams};
    QTest::newRow("another meter") << QStringList{"21 0", "21 1"}
                                   << QVector<int>{ReqReadParams, ReqReadParams};
    QTest::newRow("write between") << QStringList{"21 0", "104 0", "21 0", "21 0"}
                                   << QVector<int>{ReqReadParams, ReqWriteHba, ReqReadParams};
}

void TestPollingEngine::waitingReadIsNotQueuedAgain() {
    QFETCH(QStringList, posts);
    QFETCH(QVector<int>, taken);
    KqState state;
    state.gMeterNo = {1, 2};
    PollingEngine engine(state);
    engine.setCommStopped(false);
    for (const QString& post : posts) {
        const int code = post.section(' ', 0, 0).toInt();
        const int meter = post.section(' ', 1, 1).toInt();
        engine.post(IsWriteCode(code) ? BlockWrite(code, {1, 0}, meter) : PlainRequest(code, meter));
    }
    QVector<int> codes;
    while (!engine.requests().isEmpty())
        codes << engine.requests().take().code;
    QCOMPARE(codes, taken);
}

// A read reply must carry every register asked for: one the decoder cannot fill is no reply at all.
void TestPollingEngine::replyWithoutEveryRegisterIsNone_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("registers");                                  // -1: none
    const QByteArray rtuTwo = QByteArray::fromHex("0103040002000A0000"); // CRC not looked at here
    QTest::newRow("rtu four") << kRtu << QByteArray::fromHex("0103080002000AFFFB00000000") << 4;
    QTest::newRow("rtu two of four") << kRtu << rtuTwo << -1;
    QTest::newRow("ascii two of four") << kAscii << QByteArray(":0103040002000AEC\r\n") << -1;
    QTest::newRow("std four") << kStd
                              << QByteArray("\x02"
                                            "01DRR,OK,0002,000A,FFFB,0000\r\n")
                              << 4;
    QTest::newRow("std cut short") << kStd
                                   << QByteArray("\x02"
                                                 "01DRR,OK,0002,000A\r\n")
                                   << -1;
}

void TestPollingEngine::replyWithoutEveryRegisterIsNone() {
    QFETCH(QString, protocol);
    QFETCH(QByteArray, frame);
    QFETCH(int, registers);
    KqState state;
    state.commSettings.protocol = protocol;
    const Protocol& inUse = *ProtocolOf(state);
    const RequestPlan plan = PlanRequest(ReqReadSv, inUse, WriteList(), 4);
    const auto values = inUse.replyRegisters(plan, frame);
    QCOMPARE(values ? int(values->size()) : -1, registers);
    if (values)
        QCOMPARE(*values, (QVector<int>{2, 10, -5, 0}));
}

void TestPollingEngine::replyToAnotherRequestIsNotTaken_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<int>("code");         // posted after the connection pass; 0: the parameter read
    QTest::addColumn<int>("framesBefore"); // frames of the code answered before the one in question
    QTest::addColumn<QByteArray>("other"); // a good reply, but to another request
    // The PID write's last block writes 0x014A, eight registers; the block before 0x0136, nine.
    QTest::newRow("rtu echo of another start")
        << kRtu << int(ReqWritePid) << 3 << QByteArray::fromHex("011001360009E1FD");
    QTest::newRow("rtu echo of another count")
        << kRtu << int(ReqWritePid) << 3 << QByteArray::fromHex("0110014A00092025");
    QTest::newRow("ascii echo of another start")
        << kAscii << int(ReqWritePid) << 3 << QByteArray(":011001360009AF\r\n");
    // The parameter read's first block is 18 registers; a monitor block of 7 answers another request.
    QTest::newRow("ascii read of another count")
        << kAscii << 0 << 0 << QByteArray(":01030E0001000100010001000100010001E7\r\n");
    QTest::newRow("pc-link read of another count") << kStd << 0 << 0
                                                   << QByteArray("\x02"
                                                                 "01DRR,OK,0001,0002\r\n");
}

// A late reply to the request before is not taken as the reply to the one in flight: the wait goes on
// to the time-out and the request goes out again; a late reply to its own earlier try confirms it.
void TestPollingEngine::replyToAnotherRequestIsNotTaken() {
    QFETCH(QString, protocol);
    QFETCH(int, code);
    QFETCH(int, framesBefore);
    QFETCH(QByteArray, other);
    EngineFixture f(protocol, {1}, {1});
    f.openAndPass();
    if (code != 0) {
        QVERIFY(f.runUntilCode(ReqMonitor, 20));
        f.engine->post(BlockWrite(code, PidValues(), -1));
    }
    for (int i = 0; i < framesBefore; ++i)
        f.step();
    const QString okBefore = f.count(1, CountOk);

    f.engine->tmrSend_Timer();
    const QByteArray request = f.sent.last();
    const QByteArray ownReply = f.port.takePending();
    f.port.inject(other);
    f.engine->ReceiveWaitOver();
    QVERIFY(f.engine->awaitingReply());
    QCOMPARE(f.count(1, CountOk), okBefore);
    QCOMPARE(f.count(1, CountCrcError), QString());
    QCOMPARE(f.count(1, CountNg), QString());

    f.engine->tmrRecvErr_Timer();
    QCOMPARE(f.count(1, CountTimeOver), QString("1"));
    f.engine->tmrSend_Timer();
    QCOMPARE(f.sent.last(), request);
    f.port.takePending();
    f.port.inject(ownReply);
    f.engine->ReceiveWaitOver();
    QVERIFY(!f.engine->awaitingReply());
    QCOMPARE(f.count(1, CountOk), QString::number(okBefore.toInt() + 1));
}

// A parameter read that ends after a write was posted does not leave the store current once the write
// goes out: given up, it may have changed the meter all the same.
void TestPollingEngine::writeGoingOutLeavesTheStoreNotCurrent() {
    EngineFixture f(kRtu, {1}, {1});
    f.openAndPass();
    QVERIFY(f.runUntilCode(ReqReadParamsOutIn, 20));
    f.engine->tmrSend_Timer();
    f.engine->post(BlockWrite(ReqWritePid, PidValues(), -1));
    f.deliver();
    QVERIFY(f.state.storeComplete);
    f.sim.setFault(1, sim::Fault::Silent);
    QSignalSpy givenUp(f.engine.get(), &PollingEngine::requestGivenUp);
    f.run(3);
    QCOMPARE(givenUp.count(), 1);
    QCOMPARE(Describe(kRtu, f.sent.last()), PidFrames().first());
    QVERIFY(!f.state.storeComplete);
}

void TestPollingEngine::lateReplyLikeTheNextIsNotTaken_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<bool>("writes"); // set values written twice; else the parameter read, then monitoring
    QTest::addColumn<bool>("paced");  // the line takes its time; else every reply arrives as it is sent
    for (const bool paced : {false, true}) {
        const char* line = paced ? ", paced" : "";
        // Under PC-LINK a read reply carries values, not registers: the parameter read's last frame and
        // the monitor read both get 19. A write reply is "OK" alone.
        QTest::addRow("pc-link parameter read, monitor read%s", line) << kStd << false << paced;
        QTest::addRow("pc-link two writes%s", line) << kSum << true << paced;
        // The echo of a write of the same block tells nothing of the values written.
        QTest::addRow("rtu two writes of one block%s", line) << kRtu << true << paced;
    }
}

// The first request is confirmed on its second try by the late reply to its first; the late reply to
// its second, which comes while the next request waits and would pass for its reply, is not taken.
void TestPollingEngine::lateReplyLikeTheNextIsNotTaken() {
    QFETCH(QString, protocol);
    QFETCH(bool, writes);
    QFETCH(bool, paced);
    EngineFixture f(protocol, {1}, {1});
    if (paced)
        f.paceLine();
    f.sim.setReg(1, 603, 777);
    f.openAndPass();
    if (writes) {
        QVERIFY(f.runUntilCode(ReqMonitor, 20));
        f.engine->post(BlockWrite(ReqWriteSv, {1, 1000, 0, 0}, -1));
    } else {
        QVERIFY(f.runUntilCode(ReqReadParamsOutIn, 20));
    }
    f.send();
    const QByteArray firstTry = f.port.takePending();
    f.timeOut();
    f.send();
    const QByteArray secondTry = f.port.takePending();
    f.arrive(firstTry);
    QCOMPARE(f.engine->currentCode(), int(ReqMonitor));

    if (writes)
        f.engine->post(BlockWrite(ReqWriteSv, {1, 2000, 0, 0}, -1));
    f.send();
    const QString next = Describe(protocol, f.sent.last());
    f.arrive(secondTry);
    QVERIFY2(f.engine->awaitingReply(), qPrintable(next));
    f.deliver();
    QVERIFY(!f.engine->awaitingReply());
    QCOMPARE(f.count(1, CountTimeOver), QString("1"));
    if (!writes)
        QCOMPARE(f.grids.sprdMon.text(1, MonNpv), QString("2480"));
}

// The same requests on a line that takes its time, the replies lost instead of late: the first try of
// each request is lost, the second answered. The request before owes no reply, so the next one's is
// taken: each lost reply costs one time-out and one try, and the second write is confirmed.
void TestPollingEngine::lostReplyCostsOneTry_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<bool>("writes");
    QTest::newRow("pc-link parameter read, monitor read") << kStd << false;
    QTest::newRow("pc-link two writes") << kSum << true;
    QTest::newRow("rtu two writes of one block") << kRtu << true;
}

void TestPollingEngine::lostReplyCostsOneTry() {
    QFETCH(QString, protocol);
    QFETCH(bool, writes);
    EngineFixture f(protocol, {1}, {1});
    f.paceLine();
    f.openAndPass();
    if (writes) {
        QVERIFY(f.runUntilCode(ReqMonitor, 20));
        f.engine->post(BlockWrite(ReqWriteSv, {1, 1000, 0, 0}, -1));
    } else {
        QVERIFY(f.runUntilCode(ReqReadParamsOutIn, 20));
    }
    QSignalSpy givenUp(f.engine.get(), &PollingEngine::requestGivenUp);
    QSignalSpy messages(f.engine.get(), &PollingEngine::statusMessage);
    const QString okBefore = f.count(1, CountOk);
    for (int request = 1; request <= 2; ++request) {
        if (writes && request == 2)
            f.engine->post(BlockWrite(ReqWriteSv, {1, 2000, 0, 0}, -1));
        f.send();
        f.port.takePending();
        f.timeOut();
        f.send();
        f.deliver();
        QVERIFY2(!f.engine->awaitingReply(), qPrintable(Describe(protocol, f.sent.last())));
    }
    QCOMPARE(f.count(1, CountTimeOver), QString("2"));
    QCOMPARE(f.count(1, CountOk), QString::number(okBefore.toInt() + 2));
    QCOMPARE(givenUp.count(), 0);
    for (const QList<QVariant>& message : messages)
        QVERIFY(message.first().toString() != UnconfirmedWriteText(1));
    if (writes)
        QCOMPARE(int(f.sim.reg(1, 301)), 2000);
}

// A reply the line repeats (a relay sending the parameter read's last frame again 0.3 s later) ends
// before the monitor read's own reply could have crossed the line: it is passed over, and the monitor
// shows the meter's PV and SV, not the output registers 603 and 604 that the repeated frame carries
// where the monitor read has them.
void TestPollingEngine::repeatedReplyBeforeTheNextCouldComeIsNotTaken_data() {
    QTest::addColumn<QString>("protocol");
    QTest::newRow("pc-link std") << kStd;
    QTest::newRow("pc-link sum") << kSum;
}

void TestPollingEngine::repeatedReplyBeforeTheNextCouldComeIsNotTaken() {
    QFETCH(QString, protocol);
    EngineFixture f(protocol, {1}, {1});
    f.paceLine();
    f.sim.setReg(1, 603, 777);
    f.sim.setReg(1, 604, 888);
    f.openAndPass();
    QVERIFY(f.runUntilCode(ReqReadParamsOutIn, 20));
    f.send();
    const QByteArray outIn = f.paced->deliver();
    const qint64 endedAt = f.clock.steadyMs() - PollingEngine::kReceiveWaitMs;
    f.send();
    QCOMPARE(f.engine->currentCode(), int(ReqMonitor));
    f.clock.advanceMs(endedAt + 300 - f.clock.steadyMs());
    f.arrive(outIn);
    QVERIFY(f.engine->awaitingReply());
    f.deliver();
    QVERIFY(!f.engine->awaitingReply());
    QCOMPARE(f.grids.sprdMon.text(1, MonNpv), QString("2480"));
    QCOMPARE(f.count(1, CountTimeOver), QString());
}

// Two writes of one register back to back, the second's reply the same bytes as the first's. In the
// send tick before the second goes out, the line repeats the first's reply: the send discards those
// bytes, and when they came tells nothing of when the second's reply ended. That is taken, not passed
// over as the first's repeated.
void TestPollingEngine::strayBytesBeforeTheSendDoNotPlaceTheReply_data() {
    QTest::addColumn<QString>("protocol");
    QTest::newRow("pc-link sum") << kSum;
    QTest::newRow("rtu") << kRtu;
}

void TestPollingEngine::strayBytesBeforeTheSendDoNotPlaceTheReply() {
    QFETCH(QString, protocol);
    EngineFixture f(protocol, {1}, {1});
    f.paceLine();
    f.openAndPass();
    QVERIFY(f.runUntilCode(ReqMonitor, 20));
    f.engine->post(BlockWrite(ReqWriteAt, {0}, 0));
    f.engine->post(BlockWrite(ReqWriteAt, {4}, 0));
    f.send();
    const QByteArray reply = f.paced->deliver();
    QVERIFY(!f.engine->awaitingReply());
    // 10 ms before the tick is over, the repeat arrives.
    f.clock.advanceMs(PollingEngine::kSendTickMs - 10);
    f.port.inject(reply);
    f.paced->send(10);
    QCOMPARE(int(f.sim.reg(1, 306)), 4);
    QCOMPARE(f.paced->deliver(), reply);
    QVERIFY(!f.engine->awaitingReply());
    QCOMPARE(f.count(1, CountTimeOver), QString());
}

// After a request given up (three tries, any of whose replies may still come, late) on a line whose
// times tell nothing: a look-alike read is taken at once, as no reply has shown the meter late; a
// look-alike write is never confirmed by a reply the tries given up could have sent, and passes over
// two (the two newest are owed): it is confirmed on its third try.
void TestPollingEngine::lookAlikeAfterAGiveUp_data() {
    QTest::addColumn<bool>(
        "writes"); // a write given up, then another; else the parameter read, then monitoring
    QTest::addColumn<int>("takenOnTry");
    QTest::newRow("read after a read") << false << 1;
    QTest::newRow("write after a write") << true << 3;
}

void TestPollingEngine::lookAlikeAfterAGiveUp() {
    QFETCH(bool, writes);
    QFETCH(int, takenOnTry);
    EngineFixture f(kStd, {1}, {1});
    f.openAndPass();
    if (writes) {
        QVERIFY(f.runUntilCode(ReqMonitor, 20));
        f.engine->post(BlockWrite(ReqWriteSv, {1, 1000, 0, 0}, -1));
    } else {
        QVERIFY(f.runUntilCode(ReqReadParamsOutIn, 20));
    }
    f.sim.setFault(1, sim::Fault::Silent);
    QSignalSpy givenUp(f.engine.get(), &PollingEngine::requestGivenUp);
    f.run(3);
    QCOMPARE(givenUp.count(), 1);
    QCOMPARE(f.engine->currentCode(), int(ReqMonitor));
    f.sim.setFault(1, sim::Fault::None);
    if (writes)
        f.engine->post(BlockWrite(ReqWriteSv, {1, 2000, 0, 0}, -1));
    const QString okBefore = f.count(1, CountOk);
    for (int tryNo = 1; tryNo <= takenOnTry; ++tryNo) {
        f.engine->tmrSend_Timer();
        QCOMPARE(f.engine->currentCode(), int(writes ? ReqWriteSv : ReqMonitor));
        f.deliver();
        QCOMPARE(f.engine->awaitingReply(), tryNo < takenOnTry);
        if (tryNo < takenOnTry)
            f.engine->tmrRecvErr_Timer();
    }
    QCOMPARE(f.count(1, CountOk), QString::number(okBefore.toInt() + 1));
    QCOMPARE(f.count(1, CountTimeOver), QString::number(3 + takenOnTry - 1));
}

QTEST_GUILESS_MAIN(TestPollingEngine)
#include "tst_polling_engine.moc"
