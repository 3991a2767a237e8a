#pragma once

#include "common/clock.h"
#include "monitor/link/meter_outcome.h"

#include <QVector>

#include <array>
#include <optional>
#include <vector>

namespace kq {

// Every meter in use as the engine's outcomes leave it: whether it answers, the values its monitor
// reads gave (each with when, on the steady clock, and in which connection it was read), its
// decimals, and the parameter store of the selected meter. Windows, the recorder and the grids read
// meters here, never from what a grid shows.
class MeterModel {
public:
    // One register value and when it was read.
    struct Reading {
        int value = 0;
        qint64 atMs = 0;    // steady clock
        int connection = 0; // the connection it was read in (counted from 1); 0: never read
    };

    // The meters in use, by index; every earlier outcome and value is forgotten.
    void setMeters(const QVector<int>& stations);
    int meterCount() const { return int(meters_.size()); }
    int station(int meter) const;

    // Port Open: a new connection starts; no outcome or read of an earlier one counts in it, and a
    // register the protocol's monitor reads (`monitorRegisters`) never fill is forgotten, so that no
    // value read under another protocol stands as one of this connection.
    void startConnection(const RegisterList& monitorRegisters);
    int connection() const { return connection_; }
    // The line is open (values may be live) for liveWindowMs after each read, or closed.
    void setLineOpen(bool open) { lineOpen_ = open; }
    bool lineOpen() const { return lineOpen_; }
    void setLiveWindowMs(qint64 ms) { liveWindowMs_ = ms; }
    qint64 liveWindowMs() const { return liveWindowMs_; }
    // The clock the reads are stamped with; none: the system's steady clock.
    void setClock(const Clock* clock) { clock_ = clock; }

    // One outcome of the engine: noteOutcome, then what a good reply read.
    void take(const MeterOutcome& outcome);

    // The parts of an outcome, one at a time.
    // How the meter's last exchange ended.
    void noteOutcome(int meter, MeterOutcome::Kind kind);
    void setIdentity(int meter, const MeterIdentity& identity);
    // The monitor reads fill two blocks: the input registers (610 to 616) and the values; each block
    // keeps when and in which connection it was last read. Once both are read in this connection, the
    // values count as read, and as live while the older of the two reads is recent enough.
    enum MonitorBlock : quint8 { InputBlock = 1, ValueBlock = 2 };
    void markMonitorRead(int meter, quint8 blocks);
    // A register of the store's meter as a parameter read gave it.
    void keepInStore(int reg, int value);
    // A write to the meter's INP, UNIT or DP-P went out: its decimals are unknown until its input
    // registers are read again.
    void forgetInputRead(int meter);

    // The one test of whether a meter answers: its last exchange got a good reply, and its values are
    // live: both monitor blocks read in this connection, the port still open, and each block read
    // within one polling round, so a block that keeps failing while the other answers ages the
    // meter's values. The connection check answers before any value is read, so a good reply alone
    // is not enough; a meter that has stopped answering, or that the engine has not reached for a
    // round, keeps its last values, so neither are the values.
    bool answers(int meter) const;
    // Both monitor blocks (the input registers and the values) were read in this connection.
    bool valuesRead(int meter) const;
    // The input registers were read in this connection, and not written since.
    bool inputRead(int meter) const;
    // The meter's decimals, known once its input registers are read.
    std::optional<int> decimals(int meter) const;
    // How the meter's last exchange in this connection ended; none before the first.
    std::optional<MeterOutcome::Kind> lastOutcome(int meter) const;
    // What the connection check's reply named; empty before it.
    const MeterIdentity& identity(int meter) const;

    // A monitor register (1..18, 300, 610..616) as last read, from any connection; none if never.
    std::optional<Reading> reading(int meter, int reg) const;
    // Its value; 0 when never read.
    int value(int meter, int reg) const;

    // The parameter store: the registers (0..699) of the store's meter as its parameter reads gave them.
    std::optional<int> storeValue(int reg) const;
    void clearStore();

private:
    static constexpr int kMonitorSlots = 26;
    // When a monitor block was last read (steady clock), and in which connection; 0: never.
    struct BlockRead {
        qint64 atMs = 0;
        int connection = 0;
    };
    struct Meter {
        int station = 0;
        BlockRead input;
        BlockRead values;
        std::optional<MeterOutcome::Kind> last;
        MeterIdentity identity;
        std::array<Reading, kMonitorSlots> readings{};
    };

    qint64 steadyNow() const;
    bool inThisConnection(const BlockRead& read) const { return read.connection == connection_; }
    // When the meter's values were read: the older of its two blocks' reads; none unless both were
    // read in this connection.
    std::optional<qint64> readAtMs(const Meter& meter) const;
    const Meter* meterAt(int meter) const;
    Meter* meterAt(int meter);
    void takeValues(int meter, const MeterOutcome& outcome);
    void keepReading(Meter& meter, int reg, int value, qint64 now);

    std::vector<Meter> meters_;
    std::vector<std::optional<int>> store_ = std::vector<std::optional<int>>(700);
    const Clock* clock_ = nullptr;
    bool lineOpen_ = false;
    qint64 liveWindowMs_ = 0;
    int connection_ = 1;
};

} // namespace kq
