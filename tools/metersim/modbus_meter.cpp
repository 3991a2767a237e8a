/*
 * Turns a checked MODBUS frame into a request and computes the reply PDU against a SimulatedMeter.
 * Function 3 reads holding registers and function 16 writes several. The reply is then framed for
 * RTU or ASCII, with registers sent as big-endian 16-bit words. Parsing checks only lengths;
 * counts and addresses are checked while replying, where a bad value gives an exception PDU
 * instead of silence.
 */
#include "tools/metersim/modbus_meter.h"

#include "tools/metersim/checksums.h"

namespace kq::sim {

namespace {

constexpr quint8 kReadHolding = 3;
constexpr quint8 kWriteMultiple = 16;

// The high byte comes first, so bytes 0x01 0x2C give 300. Callers must make sure pos + 1 lies
// inside the data.
int WordAt(const QByteArray& data, qsizetype pos) {
    return quint8(data[pos]) * 256 + quint8(data[pos + 1]);
}

void AppendWord(QByteArray& bytes, qint16 value) {
    const quint16 word = quint16(value);
    bytes.append(char(word >> 8));
    bytes.append(char(word & 0xFF));
}

// Checking only the first and last address covers the whole block, because the registers form a
// single range.
bool BlockExists(int start, int count) {
    return SimulatedMeter::isRegister(start) && SimulatedMeter::isRegister(start + count - 1);
}

} // namespace

std::optional<ModbusRequest> ParseModbusRequest(const QByteArray& frame, Protocol protocol) {
    QByteArray bytes;
    if (protocol == Protocol::ModbusAscii) {
        // ":" hex pairs, LRC, CR LF; the framing checks passed, so the hex reads.
        if (!DecodeHex(frame.mid(1, frame.size() - 5), true, bytes))
            return std::nullopt;
    } else {
        // Under RTU the last two bytes are the CRC.
        bytes = frame.left(frame.size() - 2);
    }
    // Station and function must both be present; the data may be empty for functions other than 3
    // and 16.
    if (bytes.size() < 2)
        return std::nullopt;
    ModbusRequest request;
    request.station = quint8(bytes[0]);
    request.function = quint8(bytes[1]);
    request.data = bytes.mid(2);
    if (request.function == kReadHolding && request.data.size() != 4)
        return std::nullopt;
    // Function 16 data is start (2 bytes), count (2), byte count (1), then that many value bytes.
    // Example: writing 2 registers needs 5 + 4 = 9 bytes. The size check comes first so that
    // data[4] exists.
    if (request.function == kWriteMultiple &&
        (request.data.size() < 5 || request.data.size() != 5 + quint8(request.data[4])))
        return std::nullopt;
    return request;
}

QVector<int> ModbusWrittenRegisters(const ModbusRequest& request) {
    QVector<int> registers;
    // The size check keeps WordAt inside the data. The count is taken from bytes 2 and 3 as it
    // stands and is not compared with the value bytes.
    if (request.function != kWriteMultiple || request.data.size() < 4)
        return registers;
    const int start = WordAt(request.data, 0);
    for (int k = 0; k < WordAt(request.data, 2); ++k)
        registers << start + k;
    return registers;
}

QByteArray ModbusReplyPdu(SimulatedMeter& meter, const ModbusRequest& request) {
    if (request.function != kReadHolding && request.function != kWriteMultiple)
        return ModbusExceptionPdu(request, kModbusIllegalFunction);
    // At this point the data holds at least 4 bytes for either function, because the parser
    // enforced it.
    const int start = WordAt(request.data, 0);
    const int count = WordAt(request.data, 2);
    QByteArray pdu(1, char(request.function));
    if (request.function == kReadHolding) {
        if (count < 1 || count > 125)
            return ModbusExceptionPdu(request, kModbusIllegalValue);
        if (!BlockExists(start, count))
            return ModbusExceptionPdu(request, kModbusIllegalAddress);
        // The byte count comes first, then the words. Example: count 2 gives byte count 4 and four
        // value bytes.
        pdu.append(char(2 * count));
        for (int i = 0; i < count; ++i)
            AppendWord(pdu, meter.reg(start + i));
        return pdu;
    }
    // The byte count must be exactly twice the count; a request that fails here writes nothing.
    if (count < 1 || count > 123 || quint8(request.data[4]) != 2 * count)
        return ModbusExceptionPdu(request, kModbusIllegalValue);
    if (!BlockExists(start, count))
        return ModbusExceptionPdu(request, kModbusIllegalAddress);
    // Every check happens before the first write, so a refused request leaves the meter unchanged.
    for (int i = 0; i < count; ++i)
        meter.writeFromLine(start + i, qint16(quint16(WordAt(request.data, 5 + 2 * i))));
    // The reply to a write echoes the start and count it received.
    return pdu + request.data.left(4);
}

QByteArray ModbusExceptionPdu(const ModbusRequest& request, quint8 code) {
    QByteArray pdu;
    // Example: function 3 with code 2 gives 0x83 0x02.
    pdu.append(char(request.function | 0x80));
    pdu.append(char(code));
    return pdu;
}

QByteArray FrameModbus(int station, const QByteArray& pdu, Protocol protocol, bool spoilCheck) {
    const QByteArray bytes = char(station) + pdu;
    // A spoiled check is one too high; the cast to quint8 wraps 0xFF to 0x00.
    const int spoil = spoilCheck ? 1 : 0;
    if (protocol == Protocol::ModbusAscii) {
        QByteArray frame(1, ':');
        for (const char b : bytes)
            frame += HexByte(quint8(b));
        // The LRC is computed over the binary bytes, not over the hex text.
        return frame + HexByte(quint8(ModbusLrc(bytes) + spoil)) + "\r\n";
    }
    const quint16 crc = ModbusCrc(bytes);
    QByteArray frame = bytes;
    // The CRC is sent low byte first, the reverse of the data words.
    frame.append(char(quint8((crc & 0xFF) + spoil)));
    frame.append(char(crc >> 8));
    return frame;
}

} // namespace kq::sim
