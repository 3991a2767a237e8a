#include "monitor/link/protocols/pc_link.h"

#include "monitor/link/frame.h"
#include "monitor/link/hex_text.h"
#include "monitor/link/protocols/pc_link_frames.h"

namespace kq {

namespace {

// A reply's fields begin with ",OK"; a read's values follow as ",VVVV" each, an identification's
// answer after ",OK,".
constexpr qsizetype kOkFieldBytes = 3;
constexpr qsizetype kValueFieldBytes = 5;
constexpr qsizetype kValueDigits = 4;

// Where the four digits of the `k`th value of a read reply begin: after the value's comma.
qsizetype ValueDigitsAt(const Framing& framing, int k) {
    return framing.fieldsAt() + kOkFieldBytes + kValueFieldBytes * k + 1;
}

const char* CommandOf(RequestPlan::Kind kind) {
    return kind == RequestPlan::Identify ? "WHO" : kind == RequestPlan::Read ? "DRR" : "DWR";
}

// The reply rules of one request: the station as two digits and the command letters, then ",OK" and
// the fields, framed by the row.
struct PcLinkReplyRules {
    const Framing& framing;
    const ExpectedReply& expected;
    Verdict overflow = Verdict::PcLinkRefusal;

    bool headerMatches(const QByteArray& frame) const {
        const char* command = CommandOf(expected.kind);
        const char header[5] = {char('0' + expected.station / 10 % 10), char('0' + expected.station % 10),
                                command[0], command[1], command[2]};
        const qsizetype first = framing.startBytes();
        for (qsizetype i = first; i < frame.size() && i < first + qsizetype(sizeof header); ++i) {
            if (frame[i] != header[i - first])
                return false;
        }
        return true;
    }

    bool lengthFits(const QByteArray& frame) const {
        if (expected.kind == RequestPlan::Identify)
            return frame.size() >= framing.framedBytes(kOkFieldBytes);
        return frame.size() == framing.longestReplyBytes(expected.kind, expected.count);
    }

    // Every value of a read reply is four uppercase hex digits: the meters send no lowercase letter,
    // and one read as a digit would make up a value.
    bool valuesAreHex(const QByteArray& frame) const {
        if (expected.kind != RequestPlan::Read)
            return true;
        for (int k = 0; k < expected.count; ++k) {
            const qsizetype at = ValueDigitsAt(framing, k);
            for (qsizetype i = at; i < at + kValueDigits; ++i) {
                if (HexDigitValue(frame[i], false) < 0)
                    return false;
            }
        }
        return true;
    }

    Collected judge(const QByteArray& frame) const {
        if (!framing.checksumPasses(frame))
            return {Verdict::ChecksumFailure, frame};
        if (!frame.contains("OK"))
            return {Verdict::NoOk, frame};
        if (!lengthFits(frame))
            return {};
        // A value that is not uppercase hex was damaged on the line: under STD nothing else shows it, and
        // under SUM a meter may have summed the damage. Taken, it would read as another value.
        if (!valuesAreHex(frame))
            return {Verdict::ChecksumFailure, frame};
        return {Verdict::Good, frame};
    }

    // Only the newest byte can complete an "NG".
    bool refusesAt(const QByteArray& frame) const {
        const qsizetype size = frame.size();
        return frame[size - 1] == 'G' && size >= 2 && frame[size - 2] == 'N';
    }
};

} // namespace

Frame PcLinkProtocol::build(int station, const RequestPlan& plan) const {
    switch (plan.kind) {
    case RequestPlan::Identify:
        return BuildPcLinkWho(station, framing());
    case RequestPlan::Read:
        return BuildPcLinkReadRandom(station, plan.count, plan.registers, framing());
    case RequestPlan::Write:
        return BuildPcLinkWriteRandom(station, plan.count, plan.registers, plan.values, framing());
    case RequestPlan::Nothing:
        break;
    }
    return Frame::refused(QStringLiteral("nothing to send"));
}

// A write's reply has one length: the port reports it whole.
int PcLinkProtocol::receiveThreshold(const RequestPlan& plan) const {
    return plan.kind == RequestPlan::Write ? int(longestReplyBytes(plan)) : 1;
}

// A read reply carries the values, a write reply nothing but "OK".
bool PcLinkProtocol::repliesAlike(const ExpectedReply& a, const ExpectedReply& b) const {
    return a.station == b.station && a.kind == b.kind && (a.kind != RequestPlan::Read || a.count == b.count);
}

Collected PcLinkProtocol::collect(ReplyCollector& collector, const QByteArray& input) const {
    return collector.feedText(input, framing(), PcLinkReplyRules{framing(), collector.expected()});
}

std::optional<QVector<int>> PcLinkProtocol::replyRegisters(const RequestPlan& plan,
                                                           const QByteArray& frame) const {
    if (plan.kind != RequestPlan::Read)
        return std::nullopt;
    QVector<int> values;
    values.reserve(plan.count);
    for (int k = 0; k < plan.count; ++k) {
        const qsizetype at = ValueDigitsAt(framing(), k);
        if (at + kValueDigits > frame.size())
            return std::nullopt;
        values.append(HexToSigned16(QByteArrayView(frame.constData() + at, kValueDigits)));
    }
    return values;
}

MeterIdentity PcLinkProtocol::identity(const QByteArray& frame) const {
    // The answer runs from after ",OK," to the end bytes (the SUM included).
    const qsizetype from = framing().fieldsAt() + kOkFieldBytes + 1;
    const QString answer = QString::fromLatin1(
        frame.mid(from, qMax<qsizetype>(0, frame.size() - from - framing().endBytes().size())));
    const bool isNew = answer.size() > 18;
    return {answer.left(3), isNew, answer.mid(isNew ? 9 : 6, 4)};
}

} // namespace kq
