#include "monitor/link/protocols/pc_link.h"

#include "monitor/link/mdl_kq.h"
#include "monitor/link/mdl_pclink.h"
#include "monitor/link/protocols/protocol.h"

namespace kq {

namespace {

constexpr char kStx = 2;
constexpr int kSumDigits = 2;
// An identification answer has no fixed length; this is more than any meter sends.
constexpr qsizetype kLongestWhoAnswer = 64;

const char* CommandOf(RequestPlan::Kind kind) {
    return kind == RequestPlan::Identify ? "WHO" : kind == RequestPlan::Read ? "DRR" : "DWR";
}

// The reply rules of one request: STX, the station as two digits, the command letters, then
// ",OK" and the fields; SUM (when in use) and CR LF close it.
struct PcLinkReplyRules {
    const ExpectedReply& expected;
    int sumLength;
    char start = kStx;
    Verdict overflow = Verdict::PcLinkRefusal;

    bool headerMatches(const QByteArray& frame) const {
        const qsizetype size = frame.size();
        const char station[2] = {char('0' + expected.station / 10 % 10), char('0' + expected.station % 10)};
        const char* command = CommandOf(expected.kind);
        for (qsizetype i = 1; i < size && i <= 2; ++i) {
            if (frame[i] != station[i - 1])
                return false;
        }
        for (qsizetype i = 3; i < size && i <= 5; ++i) {
            if (frame[i] != command[i - 3])
                return false;
        }
        return true;
    }

    bool lengthFits(const QByteArray& frame) const {
        // STX, station, command, ",OK" and CR LF, plus the values and the SUM.
        const int bare = 11 + sumLength;
        if (expected.kind == RequestPlan::Read)
            return frame.size() == bare + 5 * expected.count;
        if (expected.kind == RequestPlan::Write)
            return frame.size() == bare;
        return frame.size() >= bare;
    }

    Collected judge(const QByteArray& frame) const {
        if (!CheckPcLinkSum(frame, sumLength))
            return {Verdict::ChecksumFailure, frame};
        if (!frame.contains("OK"))
            return {Verdict::NoOk, frame};
        if (!lengthFits(frame))
            return {};
        return {Verdict::Good, frame};
    }

    // Only the newest byte can complete an "NG".
    bool refusesAt(const QByteArray& frame) const {
        const qsizetype size = frame.size();
        return frame[size - 1] == 'G' && size >= 2 && frame[size - 2] == 'N';
    }
};

// PC-LINK STD and SUM: the same frames, SUM adding two checksum digits before CR LF.
class PcLink final : public Protocol {
public:
    explicit PcLink(const QString& name) : name_(name), sumLength_(PcLinkSumLength(name)) {}

    const QString& name() const override { return name_; }
    RegisterAccess access() const override { return RegisterAccess::Lists; }

    RequestPlan checkPlan() const override { return IdentifyPlan(); }

    Frame build(int station, const RequestPlan& plan) const override {
        switch (plan.kind) {
        case RequestPlan::Identify:
            return BuildPcLinkWho(station, sumLength_);
        case RequestPlan::Read:
            return BuildPcLinkReadRandom(station, plan.count, plan.registers, sumLength_);
        case RequestPlan::Write:
            return BuildPcLinkWriteRandom(station, plan.count, plan.registers, plan.values, sumLength_);
        case RequestPlan::Nothing:
            break;
        }
        return Frame::refused(QStringLiteral("nothing to send"));
    }

    int receiveThreshold(const RequestPlan& plan) const override {
        return plan.kind == RequestPlan::Write ? PcLinkWriteThreshold(sumLength_) : 1;
    }

    qsizetype requestBytes(const RequestPlan& plan) const override {
        switch (plan.kind) {
        case RequestPlan::Identify:
            return 8 + sumLength_;
        case RequestPlan::Read:
            return 11 + 5 * plan.count + sumLength_;
        case RequestPlan::Write:
            return 11 + 10 * plan.count + sumLength_;
        case RequestPlan::Nothing:
            break;
        }
        return 0;
    }

    qsizetype longestReplyBytes(const RequestPlan& plan) const override {
        switch (plan.kind) {
        case RequestPlan::Identify:
            return kLongestWhoAnswer + sumLength_;
        case RequestPlan::Read:
            return 11 + 5 * plan.count + sumLength_;
        case RequestPlan::Write:
            return 11 + sumLength_;
        case RequestPlan::Nothing:
            break;
        }
        return 0;
    }

    // A read reply carries the values, a write reply nothing but "OK".
    bool repliesAlike(const ExpectedReply& a, const ExpectedReply& b) const override {
        return a.station == b.station && a.kind == b.kind &&
               (a.kind != RequestPlan::Read || a.count == b.count);
    }

    Collected collect(ReplyCollector& collector, const QByteArray& input) const override {
        return collector.feedText(input, PcLinkReplyRules{collector.expected(), sumLength_});
    }

    std::optional<QVector<int>> replyRegisters(const RequestPlan& plan,
                                               const QByteArray& frame) const override {
        if (plan.kind != RequestPlan::Read)
            return std::nullopt;
        QVector<int> values;
        values.reserve(plan.count);
        for (int k = 0; k < plan.count; ++k) {
            const qsizetype at = 10 + 5 * k;
            if (at + 4 > frame.size())
                return std::nullopt;
            values.append(HexToSigned16(QByteArrayView(frame.constData() + at, 4)));
        }
        return values;
    }

    MeterIdentity identity(const QByteArray& frame) const override {
        // The answer runs from the 11th character to the one before CR LF (the SUM included).
        const QString answer = QString::fromLatin1(frame.mid(10, qMax<qsizetype>(0, frame.size() - 12)));
        const bool isNew = answer.size() > 18;
        return {answer.left(3), isNew, answer.mid(isNew ? 9 : 6, 4)};
    }

private:
    QString name_;
    int sumLength_;
};

} // namespace

const Protocol& PcLinkStdProtocol() {
    static const PcLink protocol(kProtocolPcLinkStd);
    return protocol;
}

const Protocol& PcLinkSumProtocol() {
    static const PcLink protocol(kProtocolPcLinkSum);
    return protocol;
}

int PcLinkSumLength(const QString& protocolName) {
    return protocolName == kProtocolPcLinkSum ? kSumDigits : 0;
}

} // namespace kq
