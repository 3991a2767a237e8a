#include "monitor/link/protocols/modbus.h"

namespace kq {

namespace {

// The reply rules of one request: ":" station function, the fields as hex pairs, LRC, CR LF.
struct AsciiReplyRules {
    const ExpectedReply& expected;
    int function;
    char start = ':';
    Verdict overflow = Verdict::AsciiOverflow;

    bool headerMatches(const QByteArray& frame) const {
        const qsizetype size = frame.size();
        if (size >= 3 && HexPairAt(frame, 1, true) != expected.station)
            return false;
        if (size >= 5) {
            const int answered = HexPairAt(frame, 3, true);
            return answered == function || answered == (function | 0x80);
        }
        return true;
    }

    bool lengthFits(const QByteArray& frame) const {
        if (function == 3)
            return frame.size() == 11 + 2 * HexPairAt(frame, 5, true);
        // Function 16 echoes start and count: ":", 12 digits, LRC, CR LF.
        return frame.size() == 17;
    }

    // Whether the frame answers the request in flight rather than another one (a late reply to the
    // request before).
    bool answers(const QByteArray& frame) const {
        QByteArray pdu;
        for (qsizetype k = 0; k < ModbusAnsweringBytes(expected.kind); ++k) {
            const int byte = HexPairAt(frame, 1 + 2 * k, true);
            if (byte < 0)
                return false;
            pdu.append(char(byte));
        }
        return ModbusReplyAnswers(expected, pdu);
    }

    Collected judge(const QByteArray& frame) const {
        if (!CheckModbusLrc(frame))
            return {Verdict::ChecksumFailure, frame};
        if (HexPairAt(frame, 3, true) >= 0x80)
            return {Verdict::Exception, frame};
        if (!lengthFits(frame) || !answers(frame))
            return {};
        return {Verdict::Good, frame};
    }

    bool refusesAt(const QByteArray&) const { return false; }
};

// MODBUS ASCII: every byte as two hex digits between ":" and LRC CR LF, on seven data bits.
class ModbusAscii final : public ModbusProtocol {
public:
    ModbusAscii() : ModbusProtocol(ModbusFraming::Ascii) {}

    const QString& name() const override { return kProtocolModbusAscii; }
    int dataBits() const override { return 7; }

    Collected collect(ReplyCollector& collector, const QByteArray& input) const override {
        const ExpectedReply& expected = collector.expected();
        return collector.feedText(input, AsciiReplyRules{expected, FunctionOf(expected.kind)});
    }

protected:
    // ":", two digits a byte, the LRC's two digits, CR LF.
    qsizetype framedBytes(qsizetype pduBytes) const override { return 1 + 2 * pduBytes + 2 + 2; }
    bool readData(const QByteArray& frame, QByteArray& data) const override {
        return ParseModbusAsciiReply(3, frame, data);
    }
};

} // namespace

const Protocol& ModbusAsciiProtocol() {
    static const ModbusAscii protocol;
    return protocol;
}

} // namespace kq
