#include "monitor/link/protocols/modbus.h"

namespace kq {

namespace {

// MODBUS RTU: binary frames closed by the CRC; a frame ends at the length its function announces.
class ModbusRtu final : public ModbusProtocol {
public:
    ModbusRtu() : ModbusProtocol(ModbusFraming::Rtu) {}

    const QString& name() const override { return kProtocolModbusRtu; }
    int dataBits() const override { return 8; }
    bool logsBytesAsHex() const override { return true; }

    Collected collect(ReplyCollector& collector, const QByteArray& input) const override {
        const ExpectedReply& expected = collector.expected();
        QByteArray& frame = collector.pending();
        frame.append(input);
        const int function = FunctionOf(expected.kind);
        while (!frame.isEmpty()) {
            // Skip to a byte that can start our reply: our station, then our function (or its exception).
            if (quint8(frame[0]) != expected.station) {
                frame.remove(0, 1);
                continue;
            }
            if (frame.size() < 2)
                return {};
            const int answered = quint8(frame[1]);
            if (answered != function && answered != (function | 0x80)) {
                frame.remove(0, 1);
                continue;
            }
            qsizetype length = 5; // an exception: station, function, exception code, CRC
            if (!(answered & 0x80)) {
                const qsizetype answering = ModbusAnsweringBytes(expected.kind);
                if (frame.size() < answering)
                    return {};
                // A reply to another request (a late one to the request before) is not ours.
                if (!ModbusReplyAnswers(expected, frame.left(answering))) {
                    frame.remove(0, 1);
                    continue;
                }
                // Function 16 echoes start and count; function 3 carries the byte count's bytes.
                length = function == 3 ? 5 + quint8(frame[2]) : 8;
            }
            if (frame.size() < length)
                return {};
            const QByteArray candidate = frame.left(length);
            if (!CheckModbusCrc(candidate))
                return {Verdict::ChecksumFailure, candidate};
            if (!(answered & 0x80) && collector.passesOverAsLate()) {
                frame.remove(0, length);
                continue;
            }
            return {(answered & 0x80) ? Verdict::Exception : Verdict::Good, candidate};
        }
        return {};
    }

protected:
    // The CRC follows the bytes.
    qsizetype framedBytes(qsizetype pduBytes) const override { return pduBytes + 2; }
    bool readData(const QByteArray& frame, QByteArray& data) const override {
        return ParseModbusRtuReply(3, frame, data);
    }
};

} // namespace

const Protocol& ModbusRtuProtocol() {
    static const ModbusRtu protocol;
    return protocol;
}

} // namespace kq
