#pragma once

#include "monitor/core/meter/meter_model.h"
#include "monitor/link/kq_state.h"
#include "monitor/link/meter_registers.h"

#include <QString>

namespace kq {

// Read-only view of the parameter store (the meter model's typed registers) as the parameter screens
// use it. It reads the model at every call, so it always answers for what the store holds now.
class ParameterStoreView {
public:
    ParameterStoreView(const MeterModel& meters, const KqState& state) : meters_(meters), state_(state) {}

    // The register as the store holds it; none before any read covered it.
    std::optional<int> value(int reg) const;
    // The same as a whole number (empty before any read covered it).
    QString text(int reg) const;
    // The register's value; one no read covered reads 0.
    int raw(int reg) const;
    // Decimal places of the meter's values, from the store's INP, UNIT and DP-P.
    int decimals() const;
    // Whether the selected meter named itself a new model in the connection check.
    bool isNewModel() const;

    // The station whose registers the store holds, and whether its last parameter read came in whole.
    int station() const { return state_.storeStation; }
    bool isComplete() const { return state_.storeComplete; }
    // True when the store holds a completed read of this station: only then may its values be used
    // to scale or limit what is written to that station.
    bool isFor(int station) const { return isComplete() && this->station() == station; }
    // The number of parameter reads started so far; a window notes it when it opens.
    int readsStarted() const { return state_.storeReadsStarted; }
    // True when the store is complete from a read that started after `readsStarted` reads had: a
    // read begun before a window opened may predate a change made at the meter since.
    bool isCompleteSince(int readsStarted) const {
        return isComplete() && state_.storeReadCompleted > readsStarted;
    }

private:
    const MeterModel& meters_;
    const KqState& state_;
};

} // namespace kq
