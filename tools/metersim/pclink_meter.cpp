/*
 * Parses PC-LINK request text: a two-digit station, a three-letter command, and for DRR or DWR a
 * count followed by register entries. It builds the reply text against a SimulatedMeter and frames
 * it with STX, an optional hex SUM and CR LF. Each reply begins with the station and command,
 * followed by OK with data or NG with a code. A bad layout makes parsing fail outright. A layout
 * that parses but names an unknown command or register gets an NG reply instead.
 */
#include "tools/metersim/pclink_meter.h"

#include "tools/metersim/checksums.h"

namespace kq::sim {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of `width` decimal digits at `pos`, or -1.
int DecimalAt(const QByteArray& text, qsizetype pos, int width) {
    // Reads exactly `width` characters, so callers check the text length first. Example: "0042"
    // with width 4 gives 42.
    int value = 0;
    for (int i = 0; i < width; ++i) {
        const char c = text[pos + i];
        if (!IsDigit(c))
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The register value of four uppercase hex digits at `pos`, or nothing.
std::optional<qint16> WordAt(const QByteArray& text, qsizetype pos) {
    int value = 0;
    for (int i = 0; i < 4; ++i) {
        // Example: "01F4" gives 500, and "FFFF" gives -1 after the cast to qint16.
        const int digit = HexDigit(text[pos + i], false);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + digit;
    }
    return qint16(quint16(value));
}

QByteArray Header(const PcLinkRequest& request) {
    // The station is padded to two digits, so 1 becomes "01".
    QByteArray header = QByteArray::number(request.station).rightJustified(2, '0');
    return header + request.command;
}

// Reads the ",nn" count and the entries of a "DRR" (5 characters each) or "DWR" (10 characters each).
bool ParseEntries(const QByteArray& text, bool withValues, PcLinkRequest& request) {
    // Example: "01DRR,02,0001,0002" is 8 + 2 × 5 = 18 characters. A DWR entry such as ",0001,01F4"
    // takes 10.
    if (text.size() < 8 || text[5] != ',')
        return false;
    const int count = DecimalAt(text, 6, 2);
    const int entrySize = withValues ? 10 : 5;
    // Requiring the exact length rules out extra or missing characters. A count of 0 parses here
    // but is refused later as not understood.
    if (count < 0 || text.size() != 8 + qsizetype(entrySize) * count)
        return false;
    for (int k = 0; k < count; ++k) {
        const qsizetype pos = 8 + qsizetype(entrySize) * k;
        // Each entry must start with a comma; a missing comma or a non-digit rejects the whole
        // frame.
        const int address = text[pos] == ',' ? DecimalAt(text, pos + 1, 4) : -1;
        if (address < 0)
            return false;
        request.registers.append(address);
        if (!withValues)
            continue;
        const std::optional<qint16> value = text[pos + 5] == ',' ? WordAt(text, pos + 6) : std::nullopt;
        if (!value)
            return false;
        request.values.append(*value);
    }
    return true;
}

bool AllRegistersExist(const PcLinkRequest& request) {
    for (const int address : request.registers) {
        if (!SimulatedMeter::isRegister(address))
            return false;
    }
    return true;
}

} // namespace

std::optional<PcLinkRequest> ParsePcLinkRequest(const QByteArray& frame, bool withSum) {
    // Drops the STX at the front and the CR LF at the end, plus the two SUM digits when they are
    // present.
    const QByteArray text = frame.mid(1, frame.size() - 3 - (withSum ? 2 : 0));
    if (text.size() < 5)
        return std::nullopt;
    const int station = DecimalAt(text, 0, 2);
    if (station < 0)
        return std::nullopt;
    PcLinkRequest request;
    request.station = station;
    request.command = text.mid(2, 3);
    // The command must be three uppercase letters.
    for (const char c : request.command) {
        if (c < 'A' || c > 'Z')
            return std::nullopt;
    }
    if (request.command == "WHO")
        return text.size() == 5 ? std::optional<PcLinkRequest>(request) : std::nullopt;
    if (request.command == "DRR" || request.command == "DWR")
        return ParseEntries(text, request.command == "DWR", request) ? std::optional<PcLinkRequest>(request)
                                                                     : std::nullopt;
    // Any other well-formed command parses, so it gets an NG "not understood" reply rather than no
    // reply.
    return request;
}

QByteArray PcLinkReplyText(SimulatedMeter& meter, const PcLinkRequest& request) {
    if (request.command == "WHO")
        return Header(request) + ",OK," + PcLinkIdentity(meter.identity(), request.station);
    // An unknown command and an empty register list are both refused.
    if ((request.command != "DRR" && request.command != "DWR") || request.registers.isEmpty())
        return PcLinkRefusalText(request, kPcLinkNgNotUnderstood);
    // The existence check runs before any write, so a DWR with one bad address writes nothing.
    if (!AllRegistersExist(request))
        return PcLinkRefusalText(request, kPcLinkNgBadRegister);
    QByteArray text = Header(request) + ",OK";
    // A DWR reply is just the header and OK. A DRR reply adds one hex word per register, in
    // request order.
    for (int k = 0; k < request.registers.size(); ++k) {
        if (request.command == "DWR")
            meter.writeFromLine(request.registers[k], request.values[k]);
        else
            text += ',' + HexWord(meter.reg(request.registers[k]));
    }
    return text;
}

QByteArray PcLinkRefusalText(const PcLinkRequest& request, const QByteArray& code) {
    return Header(request) + ",NG," + code;
}

QByteArray PcLinkNotOkText(const PcLinkRequest& request) {
    return Header(request) + ",ER";
}

QByteArray PcLinkIdentity(const MeterIdentity& identity, int station) {
    // The old model sends model, "1" and option. The new model sends "0120" where the old one
    // sends "1", and appends the station padded to six digits, so station 7 gives "000007".
    if (!identity.newModel)
        return identity.model + ",1," + identity.option;
    return identity.model + ",0120," + identity.option + ',' +
           QByteArray::number(station).rightJustified(6, '0');
}

QByteArray FramePcLink(const QByteArray& text, bool withSum, bool spoilSum) {
    // The SUM covers the text only, not the STX. Spoiling it adds one, which wraps at 0xFF.
    QByteArray frame = '\x02' + text;
    if (withSum)
        frame += HexByte(quint8(PcLinkSum(text) + (spoilSum ? 1 : 0)));
    return frame + "\r\n";
}

} // namespace kq::sim
