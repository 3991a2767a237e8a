#pragma once

#include "monitor/link/kq_state.h"

#include <QMetaType>
#include <QString>

namespace kq {

// What one meter said, as the connection check's good reply names it.
struct MeterIdentity {
    QString model; // the model code; "?" where the protocol does not say
    bool isNew = false;
    QString option; // the option code; "?" where the protocol does not say
};

// How one exchange with one meter ended, as the engine reports it to whoever keeps or shows meter
// values. A good read reply carries the registers it read: their list, or a block of
// `values.size()` registers from `start`.
struct MeterOutcome {
    enum Kind : quint8 {
        Good,       // a reply, and a read reply with every register asked for
        Ng,         // a reply the meter marked bad, or one short of registers
        TimeOut,    // no complete reply in time
        CheckError, // the checksum or CRC did not match, or a value came damaged
        Refused,    // a PC-LINK refusal
    };
    int meter = 0; // index into gMeterNo
    int code = 0;  // the request code
    Kind kind = Good;
    RegisterList registers; // the registers of a read, in the order of `values`; may be left empty
    int start = 0;          // when `registers` is empty: the first register of the block read
    QVector<int> values;    // a good read reply's values, in the order of the request
    // A parameter read that also carries the meter's monitor values (they refresh its row).
    bool alsoMonitorValues = false;
    // A parameter read of the meter whose parameters the store keeps.
    bool forStore = false;
    // A good reply to the connection check.
    bool identified = false;
    MeterIdentity identity;

    int registerAt(int k) const { return registers.isEmpty() ? start + k : registers.value(k, -1); }
};

} // namespace kq

Q_DECLARE_METATYPE(kq::MeterOutcome)
