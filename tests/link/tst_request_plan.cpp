/*
 * Checks how register lists and request codes become block requests under MODBUS RTU.
 * SplitIntoBlocks is tested directly against the meter's read and write spans. Read chains and
 * write lists are run through ChainLength and PlanRequest part by part and printed as compact
 * frame text, so each row states a whole chain in one string. A further test ties the read rows to
 * ReadChainCodes, so a read chain without a row fails.
 */
#include "monitor/link/protocols/protocol_list.h"
#include "monitor/link/register_blocks.h"
#include "monitor/link/request_builders.h"
#include "monitor/link/request_chains.h"
#include "monitor/link/request_codes.h"
#include "monitor/link/request_plan.h"
#include "tests/support/protocol_names.h"

#include <QtTest>

#include <algorithm>

using namespace kq;

class TestRequestPlan : public QObject {
    Q_OBJECT
private slots:
    void splitIntoBlocks_data();
    void splitIntoBlocks();
    void readChainsFitTheMeterBlocks_data();
    void readChainsFitTheMeterBlocks();
    void everyReadChainIsChecked();
    void writeBlocksFollowThePairs_data();
    void writeBlocksFollowThePairs();
};

namespace {

const Protocol& Rtu() {
    return *FindProtocol(kProtocolModbusRtu);
}

// Blocks as "first-last", joined by spaces; "none" for no blocks at all.
QString Text(const std::optional<QVector<RegisterSpan>>& blocks) {
    // An absent result, a list that fits no span, prints as "none". An empty list of blocks prints
    // as the empty string, as in the "nothing" row.
    if (!blocks)
        return QStringLiteral("none");
    QStringList parts;
    for (const RegisterSpan& block : *blocks)
        parts << QStringLiteral("%1-%2").arg(block.first).arg(block.last);
    return parts.join(u' ');
}

// The frames of a chain under `protocol` as "start+count" (writes ": values"), or the refusal.
QString Frames(int code, const Protocol& protocol, const WriteList& writes) {
    QStringList frames;
    // Each part of the chain is planned on its own. The first part that plans nothing ends the
    // text, so a refusal in any part shows as the whole chain's result.
    for (int part = 0; part < ChainLength(code, protocol, writes); ++part) {
        const RequestPlan plan = PlanRequest(code, protocol, writes, 4, part);
        // A Nothing plan that carries refusal text prints "refused"; one without it prints
        // "nothing".
        if (plan.kind == RequestPlan::Nothing)
            return plan.refusal.isEmpty() ? QStringLiteral("nothing") : QStringLiteral("refused");
        // Reads print as start+count, so "610+7" means seven registers from 610; writes add their
        // values after a colon.
        QString frame = QStringLiteral("%1+%2").arg(plan.start()).arg(plan.count);
        if (plan.kind == RequestPlan::Write) {
            QStringList values;
            for (qint64 value : plan.values)
                values << QString::number(value);
            frame += u':' + values.join(u',');
        }
        frames << frame;
    }
    return frames.join(u' ');
}

} // namespace

// One function splits every register list: writes by runs of consecutive registers, reads across the
// registers between, both within the spans the meter takes as one block.
void TestRequestPlan::splitIntoBlocks_data() {
    QTest::addColumn<QVector<int>>("registers");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("blocks");
    // Write rows split at each break in a run and at each edge of a write span: 106 to 110 is
    // consecutive, yet it goes out as 106-107 and 108-110.
    QTest::newRow("write run") << QVector<int>{612, 613, 614, 615, 616, 617, 618} << false << "612-618";
    QTest::newRow("write gap") << QVector<int>{330, 331, 332, 333, 334, 335, 337} << false
                               << "330-335 337-337";
    QTest::newRow("write ramp settings apart")
        << QVector<int>{106, 107, 108, 109, 110} << false << "106-107 108-110";
    QTest::newRow("write backwards") << QVector<int>{401, 400} << false << "401-401 400-400";
    QTest::newRow("write outside every span") << QVector<int>{300, 419} << false << "none";
    // Read rows cover the gaps between listed registers, reading 300 to 310 as one block, but
    // never cross a span edge, as 318 and 320 show.
    QTest::newRow("read across a gap") << QVector<int>{300, 301, 305, 310} << true << "300-310";
    QTest::newRow("read ramp settings together") << QVector<int>{106, 108} << true << "106-108";
    QTest::newRow("read across spans") << QVector<int>{318, 320} << true << "318-318 320-320";
    // The given order is kept: a list that runs backwards yields one block per register, in the
    // order listed.
    QTest::newRow("read backwards") << QVector<int>{612, 610} << true << "612-612 610-610";
    QTest::newRow("read beyond the table") << QVector<int>{1, 700} << true << "none";
    // An empty list gives an empty set of blocks, not the absent result.
    QTest::newRow("nothing") << QVector<int>{} << true << "";
}

void TestRequestPlan::splitIntoBlocks() {
    QFETCH(QVector<int>, registers);
    QFETCH(bool, read);
    QFETCH(QString, blocks);
    QCOMPARE(Text(SplitIntoBlocks(registers, read ? MeterReadSpans() : MeterWriteSpans(), read)), blocks);
}

void TestRequestPlan::readChainsFitTheMeterBlocks_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("frames");      // under a block protocol
    // Compared with the PC-LINK sum request of the same code: that request lists 300, which the
    // block monitor chain leaves out.
    QTest::addColumn<QVector<int>>("unread"); // registers of the list frame a block protocol leaves out
    QTest::newRow("monitor") << int(ReqMonitor) << "610+7 1+18" << QVector<int>{300};
    QTest::newRow("parameters") << int(ReqReadParams) << "1+18 100+11" << QVector<int>{};
    QTest::newRow("set values and PID") << int(ReqReadParamsSvPid) << "300+19 320+18" << QVector<int>{};
    QTest::newRow("alarms and retransmission")
        << int(ReqReadParamsAlmRet) << "400+19 500+17" << QVector<int>{};
    QTest::newRow("output and input") << int(ReqReadParamsOutIn) << "600+20" << QVector<int>{};
    QTest::newRow("set values") << int(ReqReadSv) << "300+4" << QVector<int>{};
    QTest::newRow("multi set values") << int(ReqReadSvMulti) << "610+5 300+4" << QVector<int>{};
}

// Each register the chain needs is read once, by a block that lies within a span the meter answers,
// and the chain has one request code per block.
void TestRequestPlan::readChainsFitTheMeterBlocks() {
    QFETCH(int, code);
    QFETCH(QString, frames);
    QFETCH(QVector<int>, unread);
    QCOMPARE(Frames(code, Rtu(), WriteList()), frames);

    RegisterList read;
    QVector<int> codes;
    for (int part = 0; part < ChainLength(code, Rtu()); ++part) {
        const RequestPlan plan = PlanRequest(code, Rtu(), WriteList(), 4, part);
        // The block runs from the first to the last register the plan lists, and both ends must
        // lie in one read span.
        const RegisterSpan block{plan.registers.first(), plan.registers.last()};
        const auto& spans = MeterReadSpans();
        QVERIFY2(std::any_of(spans.cbegin(), spans.cend(),
                             [&](const RegisterSpan& span) {
                                 return span.contains(block.first) && span.contains(block.last);
                             }),
                 qPrintable(QStringLiteral("block %1-%2").arg(block.first).arg(block.last)));
        read += plan.registers;
        codes << ChainCode(code, part);
    }
    // Each register that BlockReadRegisters names for the code must be read exactly once over the
    // chain, so no two blocks overlap on it.
    for (int reg : BlockReadRegisters(code))
        QVERIFY2(read.count(reg) == 1, qPrintable(QStringLiteral("register %1").arg(reg)));
    // Each register the PC-LINK sum request lists is either read by the chain or listed in unread,
    // never both and never neither.
    for (int reg : PlanRequest(code, *FindProtocol(kProtocolPcLinkSum), WriteList(), 4).registers)
        QVERIFY2(read.contains(reg) != unread.contains(reg),
                 qPrintable(QStringLiteral("register %1").arg(reg)));
    // Sorting and then finding no equal neighbours shows that each part's ChainCode is distinct.
    std::sort(codes.begin(), codes.end());
    QVERIFY(std::adjacent_find(codes.cbegin(), codes.cend()) == codes.cend());
}

void TestRequestPlan::everyReadChainIsChecked() {
    // Must name the same codes as the rows of readChainsFitTheMeterBlocks_data. A code added to
    // ReadChainCodes fails here until a row for it is added there.
    QCOMPARE(ReadChainCodes(),
             (QVector<int>{ReqMonitor, ReqReadParams, ReqReadParamsSvPid, ReqReadParamsAlmRet,
                           ReqReadParamsOutIn, ReqReadSv, ReqReadSvMulti}));
}

// A block protocol's write blocks follow the posted pairs: a list that is no single block goes out in
// the blocks it holds, and one the meter takes in no block is refused before any frame is built.
void TestRequestPlan::writeBlocksFollowThePairs_data() {
    QTest::addColumn<QVector<int>>("registers"); // empty: the code's own registers
    QTest::addColumn<int>("code");
    QTest::addColumn<QVector<qint64>>("values");
    QTest::addColumn<QString>("frames");
    QTest::newRow("list of two blocks")
        << QVector<int>{610, 401} << int(ReqWriteList) << QVector<qint64>{5, -1} << "610+1:5 401+1:-1";
    QTest::newRow("list with a gap") << QVector<int>{500, 502} << int(ReqWriteList) << QVector<qint64>{1, 2}
                                     << "500+1:1 502+1:2";
    QTest::newRow("list in no block")
        << QVector<int>{419} << int(ReqWriteList) << QVector<qint64>{1} << "refused";
    QTest::newRow("list beyond the table")
        << QVector<int>{612, 700} << int(ReqWriteList) << QVector<qint64>{1, 2} << "refused";
    // Four alarm values go out as five registers from 413, with a 0 in third place.
    QTest::newRow("alarms with A3DB")
        << QVector<int>{} << int(ReqWriteAlarms) << QVector<qint64>{1, 2, 3, 4} << "413+5:1,2,0,3,4";
    // Three values for this code give two frames, 106+2 and 108+3; the second frame's count covers
    // three registers while it carries the one value left.
    QTest::newRow("values short of the registers")
        << QVector<int>{} << int(ReqWriteControlNoZone) << QVector<qint64>{1, 2, 3} << "106+2:1,2 108+3:3";
}

void TestRequestPlan::writeBlocksFollowThePairs() {
    QFETCH(QVector<int>, registers);
    QFETCH(int, code);
    QFETCH(QVector<qint64>, values);
    QFETCH(QString, frames);
    // ReqWriteList rows post their own registers; other codes post only values and take their
    // registers from the code.
    const PostedRequest posted =
        code == ReqWriteList ? RegisterListWrite(registers, values, 0) : BlockWrite(code, values, 0);
    QCOMPARE(Frames(posted.code, Rtu(), posted.writes), frames);
}

QTEST_GUILESS_MAIN(TestRequestPlan)
#include "tst_request_plan.moc"
