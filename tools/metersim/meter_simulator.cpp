/*
 * Bytes from the line go through a RequestScanner, which cuts them into complete frames. Each
 * frame is parsed by the line's protocol and then answered from the addressed station's
 * SimulatedMeter. Each station's meter, fault, delay, request count and one pending lost write are
 * kept in a map keyed by station number. The station's fault first shapes the reply text and then
 * decides how the reply is cut into timed chunks. Frames that fail parsing are counted as
 * rejected, and frames to absent or Silent stations produce no chunks.
 */
#include "tools/metersim/meter_simulator.h"

namespace kq::sim {

namespace {

// Line noise in front of a reply: none of it is a start character, CR, LF or a letter of "OK"/"NG".
const QByteArray kGarbage("\xFF\xFE\x7F", 3);

// Example: a 13-byte frame with Split and 200 ms gives 6 bytes at once and the other 7 bytes 200
// ms later. Only Split, Late and GarbageBefore act here; the other faults have already changed the
// reply text.
QVector<Chunk> Chunks(const QByteArray& frame, Fault fault, int delayMs) {
    switch (fault) {
    case Fault::Split: {
        const qsizetype half = frame.size() / 2;
        return {Chunk{0, frame.left(half)}, Chunk{delayMs, frame.mid(half)}};
    }
    case Fault::Late:
        return {Chunk{delayMs, frame}};
    case Fault::GarbageBefore:
        return {Chunk{0, kGarbage + frame}};
    default:
        return {Chunk{0, frame}};
    }
}

} // namespace

MeterSimulator::MeterSimulator(Protocol protocol) : protocol_(protocol), scanner_(protocol) {}

void MeterSimulator::addStation(int station) {
    if (station < 1 || station > 99)
        return;
    // insert replaces any existing entry, so the station's registers, fault, counts and pending
    // lost write all start over.
    meters_.insert(station, Station{SimulatedMeter(station, protocol_)});
}

void MeterSimulator::removeStation(int station) {
    meters_.remove(station);
}

void MeterSimulator::setFault(int station, Fault fault, int delayMs) {
    auto it = meters_.find(station);
    if (it == meters_.end())
        return;
    it->fault = fault;
    it->delayMs = delayMs;
}

Fault MeterSimulator::fault(int station) const {
    const auto it = meters_.constFind(station);
    return it == meters_.constEnd() ? Fault::None : it->fault;
}

void MeterSimulator::setIdentity(int station, const MeterIdentity& identity) {
    auto it = meters_.find(station);
    if (it != meters_.end())
        it->meter.setIdentity(identity);
}

void MeterSimulator::loseNextWrite(int station, int reg) {
    auto it = meters_.find(station);
    if (it != meters_.end())
        it->lostWriteRegister = reg;
}

// The pending loss is used up only by a request that writes that register. A read, or a write of
// other registers, leaves it waiting; -1 means nothing is pending.
bool MeterSimulator::losesWrite(int stationNumber, const QVector<int>& registers) {
    auto it = meters_.find(stationNumber);
    if (it == meters_.end() || it->lostWriteRegister < 0 || !registers.contains(it->lostWriteRegister))
        return false;
    it->lostWriteRegister = -1;
    return true;
}

qint16 MeterSimulator::reg(int station, int address) const {
    const auto it = meters_.constFind(station);
    return it == meters_.constEnd() ? 0 : it->meter.reg(address);
}

void MeterSimulator::setReg(int station, int address, qint16 value) {
    auto it = meters_.find(station);
    if (it != meters_.end())
        it->meter.setReg(address, value);
}

QVector<Chunk> MeterSimulator::feed(const QByteArray& lineBytes) {
    QVector<Chunk> chunks;
    // One call may complete several frames or none; each complete frame is answered in turn and
    // its chunks appended in order.
    for (const QByteArray& frame : scanner_.take(lineBytes))
        chunks += respond(frame);
    return chunks;
}

QByteArray MeterSimulator::answer(const QByteArray& lineBytes) {
    QByteArray bytes;
    // The delays are dropped here; only the order of the bytes is kept.
    for (const Chunk& chunk : feed(lineBytes))
        bytes += chunk.bytes;
    return bytes;
}

void MeterSimulator::advance(double seconds) {
    for (Station& station : meters_)
        station.meter.advance(seconds);
}

int MeterSimulator::requestCount(int station) const {
    const auto it = meters_.constFind(station);
    return it == meters_.constEnd() ? 0 : it->requests;
}

QVector<Chunk> MeterSimulator::respond(const QByteArray& frame) {
    QByteArray reply;
    Station* station = nullptr;
    // Both branches follow the same order: parse, check for a lost write, count the request, then
    // build the reply.
    if (IsPcLink(protocol_)) {
        const std::optional<PcLinkRequest> request =
            ParsePcLinkRequest(frame, protocol_ == Protocol::PcLinkSum);
        if (!request) {
            ++rejectedLayouts_;
            return {};
        }
        // Only DWR carries written registers, so other commands pass an empty list and are never
        // lost. A lost write returns before acceptRequest, so it is neither counted nor stored as
        // the last request.
        if (losesWrite(request->station, request->command == "DWR" ? request->registers : QVector<int>()))
            return {};
        station = acceptRequest(frame, request->station);
        if (station)
            reply = pcLinkReply(*station, *request);
    } else {
        const std::optional<ModbusRequest> request = ParseModbusRequest(frame, protocol_);
        if (!request) {
            ++rejectedLayouts_;
            return {};
        }
        if (losesWrite(request->station, ModbusWrittenRegisters(*request)))
            return {};
        station = acceptRequest(frame, request->station);
        if (station)
            reply = modbusReply(*station, *request);
    }
    // Covers both an unknown station and a Silent one; the Silent station's request has still been
    // counted.
    if (!station)
        return {};
    return Chunks(reply, station->fault, station->delayMs);
}

// lastRequest_ is set before the station lookup, so a valid request to a station that was never
// added still becomes the last request.
MeterSimulator::Station* MeterSimulator::acceptRequest(const QByteArray& frame, int stationNumber) {
    lastRequest_ = frame;
    auto it = meters_.find(stationNumber);
    if (it == meters_.end())
        return nullptr;
    ++it->requests;
    // For a Silent station the count goes up, but the null result makes the caller treat it like
    // an absent station.
    return it->fault == Fault::Silent ? nullptr : &*it;
}

QByteArray MeterSimulator::pcLinkReply(Station& station, const PcLinkRequest& request) const {
    const bool withSum = protocol_ == Protocol::PcLinkSum;
    switch (station.fault) {
    case Fault::Refuse:
        // Refuse and NoOk never call PcLinkReplyText, so the values of a DWR are not written.
        return FramePcLink(PcLinkRefusalText(request, kPcLinkNgRefused), withSum, false);
    case Fault::NoOk:
        return FramePcLink(PcLinkNotOkText(request), withSum, false);
    case Fault::BadDigit: {
        // Example: a read whose reply text is "01DRR,OK,01F4" has '1' at position 10, which
        // becomes 't'. The check leaves NG replies and replies without a value untouched.
        QByteArray text = PcLinkReplyText(station.meter, request);
        // "NNDRR,OK,V?VV": the first value's second digit.
        constexpr qsizetype kDigit = 10;
        if (request.command == "DRR" && text.mid(5, 4) == ",OK," && text.size() > kDigit)
            text[kDigit] = 't';
        return FramePcLink(text, withSum, false);
    }
    default:
        // The spoiled SUM only shows under PcLinkSum; without a sum, BadChecksum sends a good
        // reply.
        return FramePcLink(PcLinkReplyText(station.meter, request), withSum,
                           station.fault == Fault::BadChecksum);
    }
}

QByteArray MeterSimulator::modbusReply(Station& station, const ModbusRequest& request) const {
    // Refuse skips ModbusReplyPdu, so a function 16 write is not done. NoOk and BadDigit fall
    // through to the normal reply.
    const QByteArray pdu = station.fault == Fault::Refuse ? ModbusExceptionPdu(request, kModbusDeviceFailure)
                                                          : ModbusReplyPdu(station.meter, request);
    return FrameModbus(request.station, pdu, protocol_, station.fault == Fault::BadChecksum);
}

} // namespace kq::sim
