#pragma once

#include "tools/metersim/fault.h"
#include "tools/metersim/modbus_meter.h"
#include "tools/metersim/pclink_meter.h"
#include "tools/metersim/protocol.h"
#include "tools/metersim/request_scanner.h"
#include "tools/metersim/simulated_meter.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QVector>

namespace kq::sim {

// A piece of a reply: the bytes go on the line delayMs after the previous piece (or the request).
struct Chunk {
    int delayMs = 0;
    QByteArray bytes;
};

// Meters on one serial line, all speaking one protocol. Bytes from the line go in through feed();
// what the meters answer comes back as chunks. Stations that were not added stay silent, as do
// requests that fail their checksum or layout (see RequestScanner, ParsePcLinkRequest,
// ParseModbusRequest); those are counted in rejectedCount().
class MeterSimulator {
public:
    explicit MeterSimulator(Protocol protocol);

    Protocol protocol() const { return protocol_; }

    // Stations 1..99; adding one again resets it to the defaults.
    void addStation(int station);
    void removeStation(int station);
    bool hasStation(int station) const { return meters_.contains(station); }
    QList<int> stations() const { return meters_.keys(); }

    // delayMs is the pause of a Split or Late reply.
    void setFault(int station, Fault fault, int delayMs = 0);
    Fault fault(int station) const;

    void setIdentity(int station, const MeterIdentity& identity);

    // The next write to `station` that sets register `reg` is lost on the line: the meter neither
    // takes, answers nor counts it. The writes after it go through.
    void loseNextWrite(int station, int reg);

    // 0 for a station or register that does not exist.
    qint16 reg(int station, int address) const;
    void setReg(int station, int address, qint16 value);

    // Takes bytes from the line and returns the replies to the requests they complete, in order.
    QVector<Chunk> feed(const QByteArray& lineBytes);
    // The same, all reply bytes joined (for tests in memory).
    QByteArray answer(const QByteArray& lineBytes);

    // Lets PV of every station move towards its set point.
    void advance(double seconds);

    // Requests that passed their checks and were addressed to the station (answered or not).
    int requestCount(int station) const;
    // The last request that passed its checks, to whichever station.
    QByteArray lastRequest() const { return lastRequest_; }
    // Requests ignored for a failed checksum, length or layout.
    int rejectedCount() const { return scanner_.rejectedCount() + rejectedLayouts_; }

private:
    struct Station {
        SimulatedMeter meter;
        Fault fault = Fault::None;
        int delayMs = 0;
        int requests = 0;
        int lostWriteRegister = -1;
    };

    QVector<Chunk> respond(const QByteArray& frame);
    Station* acceptRequest(const QByteArray& frame, int stationNumber);
    // Whether the write of `registers` to the station is the one to lose (and loses it).
    bool losesWrite(int stationNumber, const QVector<int>& registers);
    QByteArray pcLinkReply(Station& station, const PcLinkRequest& request) const;
    QByteArray modbusReply(Station& station, const ModbusRequest& request) const;

    Protocol protocol_;
    RequestScanner scanner_;
    QMap<int, Station> meters_;
    QByteArray lastRequest_;
    int rejectedLayouts_ = 0;
};

} // namespace kq::sim
