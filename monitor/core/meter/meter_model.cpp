/*
 * Keeps each meter's state from the engine's outcomes. take routes an outcome: its kind goes to
 * noteOutcome, and a good reply sets the identity, refreshes monitor readings through takeValues
 * and keepReading, and may fill the shared parameter store. Each reading and each monitor block
 * read is stamped with the steady time and the connection counter, which startConnection bumps. So
 * answers, valuesRead and inputRead see only reads of the current connection, while reading still
 * returns older values.
 */
#include "monitor/core/meter/meter_model.h"

#include "monitor/core/meter/decimal_places.h"
#include "monitor/link/meter_registers.h"
#include "monitor/link/request_codes.h"

namespace kq {

namespace {

// The slot of a monitor register in a meter's readings: the values, SVNO, then the input registers;
// -1 for any other register.
constexpr int kSvNoSlot = RegModSts - RegNpv + 1;

// Slots run over the value registers first, then SVNO at kSvNoSlot, then the input registers from
// RegInp. A register outside these ranges gets no slot and is not kept.
int SlotOf(int reg) {
    if (reg >= RegNpv && reg <= RegModSts)
        return reg - RegNpv;
    if (reg == RegSvNo)
        return kSvNoSlot;
    if (reg >= RegInp && reg <= RegSlL)
        return kSvNoSlot + 1 + reg - RegInp;
    return -1;
}

// Inverse of SlotOf: slots below kSvNoSlot are value registers, and later ones count up from
// RegInp.
int RegisterOfSlot(int slot) {
    if (slot < kSvNoSlot)
        return RegNpv + slot;
    return slot == kSvNoSlot ? RegSvNo : RegInp + slot - kSvNoSlot - 1;
}

// The registers the monitor reads fill: PC-LINK reads its list in one go (no 10 to 16), MODBUS its two
// blocks (no 300).
} // namespace

void MeterModel::setMeters(const QVector<int>& stations) {
    // Replaces every meter, dropping outcomes, readings and identities; the connection counter is
    // left as it is.
    meters_.assign(size_t(stations.size()), Meter());
    for (int i = 0; i < stations.size(); ++i)
        meters_[size_t(i)].station = stations[i];
}

int MeterModel::station(int meter) const {
    const Meter* m = meterAt(meter);
    return m ? m->station : 0;
}

void MeterModel::startConnection(const RegisterList& monitorRegisters) {
    // Bumping the counter makes every stamped block read belong to an earlier connection. No meter
    // counts as read until both its blocks are read again.
    ++connection_;
    for (Meter& m : meters_) {
        m.last.reset();
        for (int slot = 0; slot < kMonitorSlots; ++slot) {
            // Readings of registers the new protocol's monitor reads never fill drop to connection
            // 0, so reading() reports them as never read. The other readings stay available,
            // stamped with their earlier connection.
            if (!monitorRegisters.contains(RegisterOfSlot(slot)))
                m.readings[size_t(slot)] = Reading();
        }
    }
}

void MeterModel::take(const MeterOutcome& outcome) {
    if (!meterAt(outcome.meter))
        return;
    // Recorded before the kind check, so a failure also becomes the meter's last outcome.
    noteOutcome(outcome.meter, outcome.kind);
    if (outcome.kind != MeterOutcome::Good)
        return;
    if (outcome.identified)
        setIdentity(outcome.meter, outcome.identity);
    takeValues(outcome.meter, outcome);
    if (outcome.forStore) {
        for (int k = 0; k < outcome.values.size(); ++k)
            keepInStore(outcome.registerAt(k), outcome.values[k]);
    }
}

void MeterModel::noteOutcome(int meter, MeterOutcome::Kind kind) {
    if (Meter* m = meterAt(meter))
        m->last = kind;
}

void MeterModel::setIdentity(int meter, const MeterIdentity& identity) {
    if (Meter* m = meterAt(meter))
        m->identity = identity;
}

void MeterModel::keepReading(Meter& m, int reg, int value, qint64 now) {
    const int slot = SlotOf(reg);
    if (slot >= 0)
        m.readings[size_t(slot)] = Reading{value, now, connection_};
}

void MeterModel::markMonitorRead(int meter, quint8 blocks) {
    Meter* m = meterAt(meter);
    if (!m)
        return;
    const BlockRead read{steadyNow(), connection_};
    if (blocks & InputBlock)
        m->input = read;
    if (blocks & ValueBlock)
        m->values = read;
}

void MeterModel::keepInStore(int reg, int value) {
    if (reg >= 0 && reg < int(store_.size()))
        store_[size_t(reg)] = value;
}

void MeterModel::takeValues(int meter, const MeterOutcome& outcome) {
    const bool monitorRead = outcome.code == ReqMonitor || outcome.code == ReqMonitor2;
    if (!monitorRead && !outcome.alsoMonitorValues)
        return; // only the monitor reads (and a parameter read that carries them) refresh the values

    // A monitor read with INP has read the input block, one with PV the value block.
    quint8 blocks = 0;
    Meter& m = meters_[size_t(meter)];
    const qint64 now = steadyNow();
    // A parameter read that carries monitor values updates the readings but sets no block. It
    // therefore never makes a meter's values count as live.
    for (int k = 0; k < outcome.values.size(); ++k) {
        const int reg = outcome.registerAt(k);
        keepReading(m, reg, outcome.values[k], now);
        if (monitorRead && reg == RegInp)
            blocks |= InputBlock;
        else if (monitorRead && reg == RegNpv)
            blocks |= ValueBlock;
    }
    markMonitorRead(meter, blocks);
}

void MeterModel::forgetInputRead(int meter) {
    if (Meter* m = meterAt(meter))
        m->input = BlockRead();
}

std::optional<qint64> MeterModel::readAtMs(const Meter& m) const {
    if (!inThisConnection(m.input) || !inThisConnection(m.values))
        return std::nullopt;
    // The older stamp decides: an input read at 10000 ms and a values read at 12000 ms give 10000.
    return qMin(m.input.atMs, m.values.atMs);
}

bool MeterModel::answers(int meter) const {
    const Meter* m = meterAt(meter);
    if (!m || !lineOpen_ || m->last != MeterOutcome::Good)
        return false;
    const std::optional<qint64> readAt = readAtMs(*m);
    // With a 3000 ms window, a read at 10000 ms still counts as live at 13000 ms but not at 13500
    // ms.
    return readAt && steadyNow() - *readAt <= liveWindowMs_;
}

bool MeterModel::valuesRead(int meter) const {
    const Meter* m = meterAt(meter);
    return m && readAtMs(*m).has_value();
}

bool MeterModel::inputRead(int meter) const {
    const Meter* m = meterAt(meter);
    return m && inThisConnection(m->input);
}

std::optional<int> MeterModel::decimals(int meter) const {
    if (!inputRead(meter))
        return std::nullopt;
    return GetDecimalPlaces(value(meter, RegInp), value(meter, RegUnit), value(meter, RegDpP));
}

std::optional<MeterOutcome::Kind> MeterModel::lastOutcome(int meter) const {
    const Meter* m = meterAt(meter);
    return m ? m->last : std::nullopt;
}

const MeterIdentity& MeterModel::identity(int meter) const {
    static const MeterIdentity none;
    const Meter* m = meterAt(meter);
    return m ? m->identity : none;
}

std::optional<MeterModel::Reading> MeterModel::reading(int meter, int reg) const {
    const Meter* m = meterAt(meter);
    const int slot = SlotOf(reg);
    // Connection 0 marks a slot never read, or one cleared by startConnection.
    if (!m || slot < 0 || m->readings[size_t(slot)].connection == 0)
        return std::nullopt;
    return m->readings[size_t(slot)];
}

int MeterModel::value(int meter, int reg) const {
    const auto r = reading(meter, reg);
    return r ? r->value : 0;
}

std::optional<int> MeterModel::storeValue(int reg) const {
    if (reg < 0 || reg >= int(store_.size()))
        return std::nullopt;
    return store_[size_t(reg)];
}

void MeterModel::clearStore() {
    std::fill(store_.begin(), store_.end(), std::nullopt);
}

qint64 MeterModel::steadyNow() const {
    static const SystemClock system;
    // With no clock set, a function-local SystemClock stamps the reads.
    return (clock_ ? clock_ : &system)->steadyMs();
}

const MeterModel::Meter* MeterModel::meterAt(int meter) const {
    return meter >= 0 && meter < meterCount() ? &meters_[size_t(meter)] : nullptr;
}

MeterModel::Meter* MeterModel::meterAt(int meter) {
    return meter >= 0 && meter < meterCount() ? &meters_[size_t(meter)] : nullptr;
}

} // namespace kq
