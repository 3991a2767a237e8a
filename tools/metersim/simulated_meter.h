#pragma once

#include "tools/metersim/protocol.h"

#include <QByteArray>
#include <QVector>

namespace kq::sim {

// What a meter tells about itself in its PC-LINK "WHO" answer.
struct MeterIdentity {
    QByteArray model = "KQ2";   // three characters
    bool newModel = true;       // the newer answer layout (longer, option word further back)
    QByteArray option = "0001"; // option word, four hex characters
};

// One temperature controller: its register table and how PV follows the set point.
// The defaults are those of a K thermocouple input with one decimal, set to 250.0 ℃, PV a little below.
class SimulatedMeter {
public:
    static constexpr int kRegisterCount = 700;

    // Register numbers the simulation itself moves.
    static constexpr int kPv = 1;
    static constexpr int kSvInEffect = 2;
    static constexpr int kRampSv = 3;
    static constexpr int kStartSv = 4;
    static constexpr int kMv = 5;
    static constexpr int kOut1 = 6;
    static constexpr int kSvNumber = 300;
    static constexpr int kSv1 = 301;
    static constexpr int kSv3 = 303;

    SimulatedMeter(int station, Protocol protocol);

    static bool isRegister(int address) { return address >= 0 && address < kRegisterCount; }

    // 0 outside the table.
    qint16 reg(int address) const;
    // Stores the value as it is; outside the table nothing happens.
    void setReg(int address, qint16 value);
    // A write received from the line: the value is stored, and a new set point or set-point number
    // takes effect at once, as on the meter.
    void writeFromLine(int address, qint16 value);

    // PV moves towards the set point in effect with a first-order lag; MV follows the deviation.
    void advance(double seconds);

    const MeterIdentity& identity() const { return identity_; }
    void setIdentity(const MeterIdentity& identity) { identity_ = identity; }

private:
    void applySetPoint();
    void updateOutputs();

    QVector<qint16> registers_;
    double pvFraction_ = 0.0;
    MeterIdentity identity_;
};

} // namespace kq::sim
