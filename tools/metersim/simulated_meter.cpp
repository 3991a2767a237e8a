#include "tools/metersim/simulated_meter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kq::sim {

namespace {

// Time constant of the simulated furnace: slow enough to watch, fast enough for a demo.
constexpr double kLagSeconds = 60.0;

// Register defaults other than 0. Values are register integers (one decimal: 2500 is 250.0).
const std::pair<int, qint16> kDefaults[] = {
    {2, 2500},   {3, 2500},    {4, 2500},    {8, 1},                // SV in effect, NRSV, S.SV, PIDNO
    {104, 1000}, {107, 40},                                         // ARW 100.0 %, ALPHA
    {300, 1},    {301, 2500},  {302, 1000},  {303, 500},            // SVNO, SV1..SV3
    {310, 50},   {311, 240},   {312, 60},    {313, 500}, {314, 50}, // 1.P .. 1.Pc
    {315, 240},  {316, 60},                                         // 1.Ic, 1.Dc
    {320, 50},   {321, 240},   {322, 60},    {323, 500}, {324, 50}, // group 2
    {325, 240},  {326, 60},                                         //
    {330, 50},   {331, 240},   {332, 60},    {333, 500}, {334, 50}, // group 3
    {335, 240},  {336, 60},                                         //
    {410, 1},    {411, 2},     {413, 20},    {414, 20},  {416, 100},
    {417, 100},                                                       // alarm types, dead bands, limits
    {501, 9999}, {502, -1999},                                        // RET.H, RET.L
    {511, 4},    {513, 1},     {514, 8},                              // 9600 baud, 1 stop bit, 8 data bits
    {600, 1},    {602, 20},    {603, 2},     {604, 5},   {607, 1000}, // OUT, CT, CTC, HYS, OL-H
    {610, 2},    {612, 9999},  {613, -1999}, {614, 1},                // INP K2, FR-H, FR-L, DP-P
    {615, 9999}, {616, -1999},                                        // SL-H, SL-L
};

qint16 ProtocolSetting(Protocol protocol) {
    switch (protocol) {
    case Protocol::PcLinkStd:
        return 0;
    case Protocol::PcLinkSum:
        return 1;
    case Protocol::ModbusAscii:
        return 2;
    case Protocol::ModbusRtu:
        return 3;
    }
    return 0;
}

} // namespace

SimulatedMeter::SimulatedMeter(int station, Protocol protocol) : registers_(kRegisterCount, 0) {
    for (const auto& [address, value] : kDefaults)
        registers_[address] = value;
    registers_[510] = ProtocolSetting(protocol); // P-RS
    registers_[515] = qint16(station);           // ADR
    // Each station a little below the set point, so that several meters show different values.
    registers_[kPv] = qint16(registers_[kSvInEffect] - 10 * (1 + station % 10));
    updateOutputs();
}

qint16 SimulatedMeter::reg(int address) const {
    return isRegister(address) ? registers_[address] : 0;
}

void SimulatedMeter::setReg(int address, qint16 value) {
    if (isRegister(address))
        registers_[address] = value;
}

void SimulatedMeter::writeFromLine(int address, qint16 value) {
    setReg(address, value);
    if (address >= kSvNumber && address <= kSv3)
        applySetPoint();
}

void SimulatedMeter::applySetPoint() {
    const int number = registers_[kSvNumber];
    if (number < 1 || number > 3)
        return;
    const qint16 sv = registers_[kSv1 + number - 1];
    registers_[kSvInEffect] = sv;
    registers_[kRampSv] = sv;
    registers_[kStartSv] = sv;
}

void SimulatedMeter::advance(double seconds) {
    if (seconds <= 0)
        return;
    const double target = registers_[kSvInEffect];
    double pv = registers_[kPv] + pvFraction_;
    pv += (target - pv) * (1.0 - std::exp(-seconds / kLagSeconds));
    const double whole = std::nearbyint(pv);
    registers_[kPv] = qint16(whole);
    pvFraction_ = pv - whole;
    updateOutputs();
}

void SimulatedMeter::updateOutputs() {
    // A proportional band that makes MV (tenths of a per cent) 100 % at 35.0 degrees below the set point.
    const int deviation = registers_[kSvInEffect] - registers_[kPv];
    const qint16 mv = qint16(std::clamp(300 + 2 * deviation, 0, 1000));
    registers_[kMv] = mv;
    registers_[kOut1] = mv;
}

} // namespace kq::sim
